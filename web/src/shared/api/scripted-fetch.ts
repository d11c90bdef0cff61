// Test support: a scripted stand-in for `fetch` that records what left the request door and
// answers by method and path, and a query client to render hooks with, for tests of query hooks
// with a real query client. Imported only by tests; nothing in the product reaches it.
// Decisions:
// - Answers are matched on "METHOD /path" without the query, so a test names the route it means
//   and reads the query from the record; an unscripted call answers 404 with the server's envelope,
//   so a request a test did not expect fails loudly instead of hanging.
// - An answer may be a promise, so a test can hold a request open and look at the pending state.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { createElement, type ReactNode } from 'react';
import { SERVER_ADDRESS_KEY } from './server-address';

export interface ScriptedCall {
  method: string;
  path: string;
  query: URLSearchParams;
  body: unknown;
  /** The request's headers, such as Idempotency-Key. */
  headers: Headers;
}

export type ScriptedAnswer = unknown | ((call: ScriptedCall) => unknown);

export interface ScriptedFetch {
  calls: ScriptedCall[];
  /** Sets the JSON answer of a route ("GET /api/v1/sites"); a function gets the call. */
  on(route: string, answer: ScriptedAnswer, status?: number): void;
  /** The calls made to a route so far. */
  callsTo(route: string): ScriptedCall[];
}

const BASE = 'http://scripted.test';

/** Installs the scripted fetch as the global one; undo with `vi.unstubAllGlobals()`. */
export function installScriptedFetch(stub: (name: 'fetch', value: unknown) => void): ScriptedFetch {
  localStorage.setItem(SERVER_ADDRESS_KEY, BASE);
  const routes = new Map<string, { answer: ScriptedAnswer; status: number }>();
  const calls: ScriptedCall[] = [];
  stub('fetch', async (url: string, init: RequestInit = {}) => {
    const parsed = new URL(url);
    const call: ScriptedCall = {
      method: init.method ?? 'GET',
      path: decodeURIComponent(parsed.pathname),
      query: parsed.searchParams,
      body: typeof init.body === 'string' ? JSON.parse(init.body) : init.body,
      headers: new Headers(init.headers),
    };
    calls.push(call);
    const route = routes.get(`${call.method} ${call.path}`);
    if (!route) {
      return Response.json(
        { code: 'not_found', message: `нет ответа на ${call.method} ${call.path}` },
        { status: 404 },
      );
    }
    const value = await (typeof route.answer === 'function' ? route.answer(call) : route.answer);
    return Response.json(value, { status: route.status });
  });
  return {
    calls,
    on(route, answer, status = 200) {
      routes.set(route, { answer, status });
    },
    callsTo(route) {
      return calls.filter((c) => `${c.method} ${c.path}` === route);
    },
  };
}

export interface TestQueryClient {
  client: QueryClient;
  /** Provides the client to the hooks under test. */
  wrapper: (props: { children: ReactNode }) => ReactNode;
  /** The keys of every query in the cache, in the order they were made. */
  keys: () => unknown[][];
}

/** A query client for a test (no retry, so a failure shows at once) and a wrapper that provides it. */
export function testQueryClient(): TestQueryClient {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return {
    client,
    wrapper: ({ children }) => createElement(QueryClientProvider, { client }, children),
    keys: () =>
      client
        .getQueryCache()
        .getAll()
        .map((q) => [...q.queryKey]),
  };
}
