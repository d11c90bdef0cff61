// The two runs of the contract tables, for any folder of tables: the recording run (what leaves
// the door for each row) and the live run (the fake server's answer has the row's shape). The
// server interface's own tables and a section's own service calls (the hiring service) run
// through the same code.
// Decisions:
// - The caller hands over its modules (by file name) and, for the live run, how to start the fake
//   server: this file imports nothing of web/test, so product-side code never reaches it.
// - A row whose key is required is also called with an empty key and with none: the door must
//   refuse it before anything leaves (a keyless money record is a second record on a repeat).
// - The live run signs in as one account holding the given permissions, by a token of its own,
//   and resets the data before a row that follows a write, so a row never sees another's changes.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { KEY_REQUIRED, setAccessTokenGetter } from '@/shared/api/client';
import {
  encodedIds,
  expectedRequest,
  keyRuns,
  recordingFetch,
  recordingIds,
  type ContractTable,
} from './harness';
import { shapeErrors } from '@/shared/api/shape';

/** The modules of an `import.meta.glob` by their bare file name ("../users.ts" → "users"). */
export function modulesByName(
  found: Record<string, Record<string, unknown>>,
): Record<string, Record<string, unknown>> {
  const out: Record<string, Record<string, unknown>> = {};
  for (const [file, mod] of Object.entries(found))
    out[file.replace(/^.*\//, '').replace(/\.tsx?$/, '')] = mod;
  return out;
}

/** Every row called against a recording fetch; and every function of each module has a row. */
export function describeRecording(
  tables: ContractTable[],
  modules: Record<string, Record<string, unknown>>,
): void {
  describe.each(tables.map((t) => [t.module, t] as const))('contract of %s', (_module, table) => {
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

    const keyed = table.cases.filter((row) => row.idempotency === 'required');
    if (keyed.length > 0)
      it.each(keyed.map((row) => [row.name, row] as const))(
        '%s sends nothing without its key',
        async (_name, row) => {
          const recorder = recordingFetch(row.reply);
          vi.stubGlobal('fetch', recorder.fetch);
          await expect(row.call(ids, '', new AbortController().signal)).rejects.toThrow(KEY_REQUIRED);
          await expect(row.call(ids, undefined, new AbortController().signal)).rejects.toThrow(KEY_REQUIRED);
          expect(recorder.requests).toHaveLength(0);
        },
      );

    it('covers every function of the module once at least', () => {
      const mod = modules[table.module];
      expect(mod, `no module ${table.module}.ts`).toBeDefined();
      const helpers = new Set(table.helpers ?? []);
      const functions = Object.entries(mod!)
        .filter(([name, value]) => typeof value === 'function' && !helpers.has(name))
        .map(([name]) => name)
        .sort();
      const called = new Set(table.cases.map((row) => row.name.split(/[\s:(]/, 1)[0]));
      expect(functions.filter((name) => !called.has(name))).toEqual([]);
    });
  });
}

/** What the live run needs of the fake server (its own type lives in web/test). */
export interface LiveServer {
  readonly url: string;
  readonly router: { authenticator: Authenticator; setAuthenticator(fn: Authenticator): void };
  reset(): void;
  close(): Promise<void>;
}
// The fake server's authenticator takes its own state and user types, unknown here.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Authenticator = (token: string, state?: any) => any;

const TOKEN = 'contract-test-token';

/** Every row with a shape called against the fake server as one account holding `permissions`. */
export function describeLive(
  tables: ContractTable[],
  options: { permissions: readonly string[]; start: () => Promise<LiveServer> },
): void {
  let server: LiveServer;
  const realFetch = globalThis.fetch;

  beforeAll(async () => {
    server = await options.start();
    const seeded = server.router.authenticator;
    server.router.setAuthenticator((token, state) =>
      token === TOKEN
        ? {
            id: 'contract-user',
            login: 'contract',
            display_name: 'Проверка контракта',
            employee_id: null,
            roles: ['management'],
            permissions: [...options.permissions],
            hidden_fields: [],
          }
        : seeded(token, state),
    );
    // The door sends to the configured address; every request goes to this server instead.
    vi.stubGlobal('fetch', (input: RequestInfo | URL, init?: RequestInit) => {
      const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
      return realFetch(`${server.url}${url.pathname}${url.search}`, init);
    });
    setAccessTokenGetter(() => TOKEN);
  });

  afterAll(async () => {
    vi.unstubAllGlobals();
    await server?.close();
  });

  // Reads leave the data as it was; only a row after a write needs a fresh copy (a reset rebuilds
  // every area's seed, which is the slow part of this test).
  let dirty = true;
  beforeEach(() => {
    if (dirty) server.reset();
    dirty = false;
  });

  describe.each(tables.map((t) => [t.module, t] as const))('fake server answers %s', (_module, table) => {
    const rows = table.cases
      .filter((row) => row.shape && !row.skipLive)
      .map((row) => [row.name, row] as const);
    it.each(rows)('%s', async (_name, row) => {
      const ids = { ...table.ids, ...row.liveIds } as Record<string, string>;
      dirty = row.method !== 'GET';
      const answer = await row.call(
        ids,
        row.idempotency && row.idempotency !== 'none' ? `live-${row.name}` : undefined,
      );
      expect(shapeErrors(row.shape!, answer).slice(0, 12)).toEqual([]);
    });
  });
}
