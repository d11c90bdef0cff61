// The areas' own tests' kit: a seeded server for a test file, and a small HTTP client that signs in
// as a seeded account and sends JSON with its token, optionally with an idempotency key, answering
// the status and the parsed body (or, for a file, its bytes).
// Decisions:
// - POST and PUT take a key, since money records are POSTs with a key and the timesheet's month
//   total of one person is a PUT with a key.
// - One server per test file, started before its tests and closed after them; by default each
//   test starts from freshly seeded data (a reset), so no test sees another's writes.
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { createFakeServer, type FakeServer, type FakeServerOptions } from '../server';

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- tests read answers loosely
export type Json = any;

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- tests read answers loosely
export interface Answer<T = any> {
  status: number;
  body: T;
  headers: Headers;
}

export function testClient(server: FakeServer) {
  async function send(
    method: string,
    path: string,
    token: string | null,
    body?: unknown,
    key?: string,
  ): Promise<Answer> {
    const headers: Record<string, string> = {};
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (token) headers.Authorization = `Bearer ${token}`;
    if (key) headers['Idempotency-Key'] = key;
    const response = await fetch(`${server.url}${path}`, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    let parsed: unknown = text;
    try {
      parsed = text ? JSON.parse(text) : null;
    } catch {
      // a file: keep the text
    }
    return { status: response.status, body: parsed, headers: response.headers };
  }
  return {
    /** Signs in as a seeded account ("director", "hr", "senior"…) and answers its calls. */
    async as(login: string) {
      const signed = await send('POST', '/api/v1/auth/login', null, {
        login,
        password: `zarn-${login}`,
        device_kind: 'web',
      });
      if (signed.status !== 200)
        throw new Error(`cannot sign in as ${login}: ${JSON.stringify(signed.body)}`);
      const token = signed.body.access_token as string;
      return {
        user: signed.body.user as { id: string; employee_id: string | null },
        get: (path: string) => send('GET', path, token),
        post: (path: string, body?: unknown, key?: string) => send('POST', path, token, body, key),
        put: (path: string, body?: unknown, key?: string) => send('PUT', path, token, body, key),
        patch: (path: string, body?: unknown) => send('PATCH', path, token, body),
        delete: (path: string) => send('DELETE', path, token),
        /** A file download: the status, the headers and the bytes as they came. */
        file: async (path: string) => {
          const response = await fetch(`${server.url}${path}`, { headers: { Authorization: `Bearer ${token}` } });
          return { status: response.status, headers: response.headers, data: Buffer.from(await response.arrayBuffer()) };
        },
      };
    },
  };
}

/**
 * A seeded server for the tests of one file (the demo seed on 2026-08-14 unless told otherwise),
 * reset before each test unless `reset` is false, with the sign-in of its accounts.
 */
export function serverForTests(
  options: FakeServerOptions = { seed: 1, today: '2026-08-14' },
  { reset = true }: { reset?: boolean } = {},
) {
  let server: FakeServer | null = null;
  let client: ReturnType<typeof testClient> | null = null;
  beforeAll(async () => {
    server = await createFakeServer(options);
    client = testClient(server);
  });
  afterAll(() => server?.close());
  if (reset) beforeEach(() => server!.reset());
  return {
    get server(): FakeServer {
      if (!server) throw new Error('the test server starts before the tests of the file');
      return server;
    },
    /** Signs in as a seeded account ("director", "hr", "senior"…) and answers its calls. */
    as: (login: string) => client!.as(login),
  };
}
