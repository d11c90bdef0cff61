// Every endpoint function of every table, called against a recording fetch: what leaves the door
// (method, path, query order, JSON body or multipart fields, Idempotency-Key by policy, content
// type) must be exactly what the table's row fixes, and the function must resolve with what the
// row expects of the answer (nothing for 204, the fallback name of a file).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { encodedIds, expectedRequest, keyRuns, recordingFetch, recordingIds } from './harness';
import { CONTRACT_TABLES } from './tables';

const MODULES = import.meta.glob<Record<string, unknown>>(['../*.ts', '!../*.test.ts'], { eager: true });

afterEach(() => {
  vi.unstubAllGlobals();
});

describe.each(CONTRACT_TABLES.map((t) => [t.module, t] as const))('contract of %s', (_module, table) => {
  const ids = recordingIds(table.ids);
  const encoded = encodedIds(ids);
  const rows = table.cases.flatMap((row) =>
    keyRuns(row.idempotency).map(
      (key) =>
        [
          `${row.name}${key ? ' (with key)' : row.idempotency === 'optional' ? ' (without key)' : ''}`,
          row,
          key,
        ] as const,
    ),
  );

  it.each(rows)('%s', async (_name, row, key) => {
    const recorder = recordingFetch(row.reply);
    vi.stubGlobal('fetch', recorder.fetch);
    const signal = new AbortController().signal;
    const result = await row.call(ids, key, signal);
    expect(recorder.requests).toHaveLength(1);
    expect(recorder.requests[0]).toStrictEqual(expectedRequest(row, encoded, key));
    expect(
      recorder.signals[0],
      row.signal ? "the caller's signal must reach the network call" : 'no signal belongs here',
    ).toBe(row.signal ? signal : undefined);
    row.result?.(result);
  });

  it('covers every function of the module once at least', () => {
    const mod = MODULES[`../${table.module}.ts`];
    expect(mod, `no module endpoints/${table.module}.ts`).toBeDefined();
    const helpers = new Set(table.helpers ?? []);
    const functions = Object.entries(mod!)
      .filter(([name, value]) => typeof value === 'function' && !helpers.has(name))
      .map(([name]) => name)
      .sort();
    const called = new Set(table.cases.map((row) => row.name.split(/[\s:(]/, 1)[0]));
    expect(functions.filter((name) => !called.has(name))).toEqual([]);
  });
});
