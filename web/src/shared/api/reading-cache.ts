// The query cache that remembers which queries were read and when, so a screen that fell while
// drawing can name the answers it was drawing.
// Decision: a render that throws never subscribes its queries (effects do not run), so "the active
// queries" at the moment of the failure are not the ones the screen read; every read of a query
// during render passes through the cache's `build`, which this cache stamps.
// Decision: a query's next answer lifts its mark of an answer a screen fell on (`markUnpersistable`).
// Decision: a query that leaves the cache (collected, cleared at sign-out) takes its stamp and its
// mark along: kept by hash in module-level maps, they once outlived every query ever read, keys
// with a passport number among them.
import { QueryCache, type Query, type QueryClient } from '@tanstack/react-query';
import { clearUnpersistable } from './не-хранить';

const reads = new Map<string, number>();

/** The moment to compare reads with. */
export const readClock = () => (typeof performance !== 'undefined' ? performance.now() : Date.now());

/** A query cache whose every read during render is stamped. */
export function createReadingQueryCache(): QueryCache {
  const cache = new QueryCache();
  const build = cache.build.bind(cache);
  cache.build = ((...args: Parameters<typeof build>) => {
    const query = build(...args);
    reads.set(query.queryHash, readClock());
    return query;
  }) as QueryCache['build'];
  // A query a screen fell on may be stored again once another answer has come.
  cache.subscribe((event) => {
    if (event.type === 'updated' && event.action.type === 'success')
      clearUnpersistable(event.query.queryHash);
    if (event.type === 'removed') {
      reads.delete(event.query.queryHash);
      clearUnpersistable(event.query.queryHash);
    }
  });
  return cache;
}

/** The queries of this client read by a render since the moment given. */
export function readSince(client: QueryClient, since: number): Query[] {
  return client
    .getQueryCache()
    .getAll()
    .filter((q) => (reads.get(q.queryHash) ?? -Infinity) >= since);
}
