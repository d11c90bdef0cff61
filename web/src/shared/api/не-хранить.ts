// The mark of a query whose answer must never reach the stored copy of the cache.
// Decision: the stored copy lives in local storage, readable by any script of the page and left on
// the machine for a day; an answer that holds personal documents (the duplicate check is asked
// with a passport series and number, which end up in its key) is kept in memory only. The query
// declares it in its `meta`, and the cache's dehydration skips it, so no screen has to remember to
// clean up after itself.
export const НЕ_ХРАНИТЬ = Object.freeze({ неХранить: true as const });

/** Whether a query with this `meta` may be written to the stored copy. */
export function можноХранить(meta: Record<string, unknown> | undefined): boolean {
  return meta?.неХранить !== true;
}
