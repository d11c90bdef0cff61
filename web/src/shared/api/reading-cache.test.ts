// @vitest-environment node
// The reading cache: renders' reads are found by moment, and a query that leaves the cache leaves
// nothing of itself behind: neither its stamp (measured as the memory its key held) nor its mark
// of an answer a screen fell on.
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { markUnpersistable, persistable } from './не-хранить';
import { createReadingQueryCache, readClock, readSince } from './reading-cache';

setFlagsFromString('--expose-gc');
const collect = runInNewContext('gc') as () => void;

const client = () => new QueryClient({ queryCache: createReadingQueryCache() });
const build = (c: QueryClient, key: readonly unknown[]) => c.getQueryCache().build(c, { queryKey: key });

describe('reading cache', () => {
  it('finds the queries read since a moment, and no query that has left the cache', () => {
    const c = client();
    build(c, ['people', 'early']);
    const since = readClock();
    build(c, ['people', 'late']);
    build(c, ['people', 'gone']);
    c.removeQueries({ queryKey: ['people', 'gone'] });
    expect(readSince(c, since).map((q) => q.queryKey)).toEqual([['people', 'late']]);
  });

  it('a query cleared at sign-out keeps no mark: the same key read again later may be stored', () => {
    const c = client();
    const hash = build(c, ['people', 'duplicate', '4510 123456']).queryHash;
    markUnpersistable([hash]);
    c.clear();
    expect(persistable(hash)).toBe(true);
  });

  it('queries that leave the cache free the memory their keys held', () => {
    const c = client();
    const long = 'паспорт'.repeat(600); // each query's hash is a new string of about 8 KB
    const heapAfter = (count: number) => {
      for (let i = 0; i < count; i++) build(c, ['people', 'duplicate', i, long]);
      c.clear();
      collect();
      return process.memoryUsage().heapUsed;
    };
    const before = heapAfter(100);
    const after = heapAfter(3000);
    // 3000 hashes of 8 KB would keep 24 MB; a few MB is the allocator's own slack.
    expect((after - before) / 2 ** 20).toBeLessThan(6);
  });
});
