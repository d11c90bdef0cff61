// The server's answers a test builds again and again: a list page, a refusal in the server's
// envelope, and a promise the test settles when it chooses.
// Decisions:
// - A list carries one fixed slice moment, so nothing a screen draws from it depends on the clock.
// - A pending request is held by a `deferred` the test resolves, never by a timer.
import type { Reply } from './fetch';

/** A list answer of these items; `total` is what the server would count beyond this page. */
export const list = <T>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-08-14T09:30:00Z',
});

/** A refusal in the server's envelope: 403 is "forbidden", any other a validation error. */
export const refusal = (status: number, message: string, extra: Record<string, unknown> = {}): Reply => ({
  status,
  json: { code: status === 403 ? 'forbidden' : 'validation_error', message, ...extra },
});

/** A promise the test settles when it chooses: a pending state held by the test, not a timer. */
export interface Deferred<T> {
  promise: Promise<T>;
  resolve: (value: T) => void;
  reject: (error: unknown) => void;
}

export function deferred<T = unknown>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
