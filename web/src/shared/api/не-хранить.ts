// The marks of queries whose answers must not reach the stored copy of the cache.
// Decisions:
// - The stored copy lives in local storage, readable by any script of the page and left on
// the machine for a day; an answer that holds personal documents (the duplicate check is asked
// with a passport series and number, which end up in its key) is kept in memory only. The query
// declares it in its `meta`, and the cache's dehydration skips it, so no screen has to remember to
// clean up after itself.
// - An answer a screen fell on is not stored either (`markUnpersistable`): one bad record written
//   to storage once brought the screen down again at every start, before the fresh answer could
//   replace it. The mark lasts until the query receives another answer.
// - An answer that deviated from its record's shape (`conformAnswer`) is not stored either: it is
//   drawn with its markers now, and the next start asks again instead of drawing it from storage.
export const НЕ_ХРАНИТЬ = Object.freeze({ неХранить: true as const });

/** Whether a query with this `meta` may be written to the stored copy. */
export function можноХранить(meta: Record<string, unknown> | undefined): boolean {
  return meta?.неХранить !== true;
}

const failed = new Set<string>();

/** Keeps these queries (by hash) out of the stored copy until each receives another answer. */
export function markUnpersistable(hashes: Iterable<string>): void {
  for (const h of hashes) failed.add(h);
}

/** Lifts the mark: the query received another answer. */
export function clearUnpersistable(hash: string): void {
  failed.delete(hash);
}

/** Whether the query of this hash may be written to the stored copy. */
export function persistable(hash: string): boolean {
  return !failed.has(hash);
}

const deviating = new WeakSet<object>();

/** Keeps an answer that deviated from its record's shape out of the stored copy. */
export function markAnswerUnpersistable(answer: unknown): void {
  if (typeof answer === 'object' && answer !== null) deviating.add(answer);
}

/** Whether a query's data may be stored: no answer in it deviated (pages of an endless list too). */
export function answerPersistable(data: unknown): boolean {
  if (typeof data !== 'object' || data === null) return true;
  if (deviating.has(data)) return false;
  const pages = (data as { pages?: unknown }).pages;
  return !Array.isArray(pages) || pages.every((p) => typeof p !== 'object' || p === null || !deviating.has(p));
}
