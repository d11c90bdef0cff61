// A new idempotency key for a form that creates or changes a record, and the rule for when a form
// takes the next one.
// Decisions:
// - One key lives as long as the form that uses it, not as long as a request: a double press and a
//   repeat after a broken connection must arrive with the same key so the server creates one
//   record. The form/action layer (`shared/forms`) keeps the key; this module only makes one and
//   says when it is renewed. Where the web view offers no cryptographic UUID (an insecure origin),
//   the key is "zarn-", the time in base 36, a hyphen and eight random base-36 characters.
// - After a failure the key is kept unless the answer proves that nothing was made: no answer or a
//   5xx may hide a record the server did create, and only the same key returns it instead of a
//   second one. A 409 is kept too: a server answers it for a request with this key still being
//   processed, and a new key on the next press would make a second record.
// - Any other answered 4xx (fields, rights) made nothing: keeping its key would let a server that
//   remembers refusals answer the corrected form with the old refusal, or refuse the key as used
//   with another body.
import { ApiError } from '@/shared/errors/api-error';

export function newIdempotencyKey(): string {
  const source = globalThis.crypto as Crypto | undefined;
  if (source && typeof source.randomUUID === 'function') return source.randomUUID();
  return `zarn-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
}

/** Whether a form takes a new key after this failure: only after an answered refusal that made nothing. */
export function keyRenewsAfter(error: unknown): boolean {
  return (
    ApiError.is(error) && error.status !== null && error.status >= 400 && error.status < 500 && error.status !== 409
  );
}
