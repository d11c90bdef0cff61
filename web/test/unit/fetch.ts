// The one stand-in for the server in unit and component tests: a scripted `fetch` that records
// every call that left the request door and answers it by method and path.
// Decisions:
// - A route is "METHOD /path" without the query; a ":name" segment stands for any one segment, a
//   path outside /api/ is read under the server's `base`, and a route in full wins over a pattern.
// - Routes come as a table when the server is made or one by one with `on` (the later replaces):
//   some tests set every answer at once, others change one answer mid-test.
// - An answer is a value (JSON, 200 or the status given to `on`), `{ status, json }`, a function of
//   the call, or a promise of either, so a test holds a request open without a timer.
// - An unscripted call answers 599, naming the call. The product reads a 404 as a state (a month
//   without a pay slip, no compensation applied), so an unexpected call answered 404 could pass as
//   an empty screen; no server sends 599 and every screen shows it as a failure. A test that
//   means a 404 scripts it.
// - The door is pointed at the scripted address unless the test named one first (a case about how
//   a secret travels names an https one), so no call is addressed to a real server.
import { vi } from 'vitest';
import { SERVER_ADDRESS_KEY } from '@/shared/api/server-address';

export interface ScriptedCall {
  method: string;
  /** The path, percent-decoded, without the query. */
  path: string;
  query: URLSearchParams;
  /** The JSON body read back, or the body as sent when it is not JSON text (a form upload). */
  body: unknown;
  headers: Headers;
  /** The call's Idempotency-Key, or null. */
  key: string | null;
}

/** An answer with its status; any other value is sent as JSON. */
export interface Reply {
  status: number;
  json: unknown;
}

/** A plain answer (sent as JSON), a `Reply`, or a promise of either. */
export type ScriptedValue = string | number | boolean | object | null | undefined;
export type ScriptedAnswer = ((call: ScriptedCall) => unknown) | ScriptedValue;
export type Routes = Record<string, ScriptedAnswer>;

export interface ScriptedServer {
  /** Every call so far, in the order made. */
  calls: ScriptedCall[];
  /** Sets the answer of a route ("GET /api/v1/sites/:id"); `status` applies to a plain answer. */
  on(route: string, answer: (call: ScriptedCall) => unknown, status?: number): void;
  on(route: string, answer: unknown, status?: number): void;
  /** The calls so far that a route matches. */
  callsTo(route: string): ScriptedCall[];
}

/** The status a call that no route answers gets: no server sends it. */
export const UNSCRIPTED_STATUS = 599;

const BASE = 'http://scripted.test';

interface Entry {
  method: string;
  segments: string[];
  answer: unknown;
  status: number;
}

const isReply = (v: unknown): v is Reply =>
  typeof v === 'object' && v !== null && 'status' in v && 'json' in v && Object.keys(v).length === 2;

function readBody(body: RequestInit['body']): unknown {
  if (typeof body !== 'string') return body ?? undefined;
  try {
    return JSON.parse(body);
  } catch {
    return body;
  }
}

function answerOf(reply: Reply): Response {
  const empty =
    reply.status === 204 || reply.status === 205 || reply.status === 304 || reply.json === undefined;
  return new Response(empty ? null : JSON.stringify(reply.json), {
    status: reply.status,
    headers: { 'Content-Type': 'application/json' },
  });
}

/**
 * Stubs the global `fetch` with a scripted server answering `routes`; undo with
 * `vi.unstubAllGlobals()`. Relative routes ("GET /candidates") are read under `base`.
 */
export function scriptedServer(routes: Routes = {}, { base = '' }: { base?: string } = {}): ScriptedServer {
  const entries = new Map<string, Entry>();
  const calls: ScriptedCall[] = [];

  const parse = (route: string) => {
    const space = route.indexOf(' ');
    const method = route.slice(0, space).toUpperCase();
    const raw = route.slice(space + 1).trim();
    const path = raw.startsWith('/api/') || !base ? raw : `${base}${raw}`;
    return { method, path, segments: path.split('/') };
  };
  const fits = (segments: string[], path: string) => {
    const parts = path.split('/');
    return parts.length === segments.length && segments.every((s, i) => s.startsWith(':') || s === parts[i]);
  };
  const find = (method: string, path: string): Entry | undefined => {
    const exact = entries.get(`${method} ${path}`);
    if (exact) return exact;
    for (const entry of entries.values())
      if (entry.method === method && fits(entry.segments, path)) return entry;
    return undefined;
  };

  const server: ScriptedServer = {
    calls,
    on(route: string, answer: unknown, status = 200) {
      const { method, path, segments } = parse(route);
      entries.set(`${method} ${path}`, { method, segments, answer, status });
    },
    callsTo(route) {
      const { method, segments } = parse(route);
      return calls.filter((c) => c.method === method && fits(segments, c.path));
    },
  };
  for (const [route, answer] of Object.entries(routes)) server.on(route, answer);

  if (!localStorage.getItem(SERVER_ADDRESS_KEY)) localStorage.setItem(SERVER_ADDRESS_KEY, BASE);
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
      const url = new URL(
        typeof input === 'string' ? input : input instanceof URL ? input.href : input.url,
        BASE,
      );
      const headers = new Headers(init.headers);
      const call: ScriptedCall = {
        method: (init.method ?? 'GET').toUpperCase(),
        path: decodeURIComponent(url.pathname),
        query: url.searchParams,
        body: readBody(init.body),
        headers,
        key: headers.get('Idempotency-Key'),
      };
      calls.push(call);
      const entry = find(call.method, call.path);
      if (!entry) {
        return answerOf({
          status: UNSCRIPTED_STATUS,
          json: { code: 'unscripted', message: `нет ответа на ${call.method} ${call.path}` },
        });
      }
      const value: unknown = await (typeof entry.answer === 'function' ? entry.answer(call) : entry.answer);
      return answerOf(isReply(value) ? value : { status: entry.status, json: value });
    }),
  );
  return server;
}
