// A new idempotency key for a form that creates or changes a record.
// Decision: one key lives as long as the form that uses it, not as long as a request: a double
// press and a repeat after a broken connection must arrive with the same key so the server
// creates one record. The caller keeps the key; this module only makes one. Where the web view
// offers no cryptographic UUID (an insecure origin), the key is "zarn-", the time in base 36, a
// hyphen and eight random base-36 characters: unique enough for one person's forms.
export function newIdempotencyKey(): string {
  const source = globalThis.crypto as Crypto | undefined;
  if (source && typeof source.randomUUID === 'function') return source.randomUUID();
  return `zarn-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
}
