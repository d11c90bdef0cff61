// How long a dictionary counts as fresh. Dictionaries change with a release or by an administrator,
// not during a shift, so ten minutes of reuse spares a request on every form without showing a
// stale title for long.
export const DICTIONARY_STALE_MS = 10 * 60_000;
