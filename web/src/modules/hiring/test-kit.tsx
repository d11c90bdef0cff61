// What the hiring section's component tests share: a signed-in person with chosen rights, a fresh
// query cache, a memory router at an address, and a fake hiring service answering by route.
// Decisions:
// - The service stand-in answers by method and path pattern from a small table and records every
//   request (method, path, query, body, idempotency key), so a test asserts on what left the door
//   rather than on how a hook was called.
// - An unanswered route fails loudly with a 599 envelope: a screen that asks for something the
//   test did not expect must not pass by showing nothing.
// - A route may answer with a promise the test resolves later: a pending state held by the test,
//   not by a timer.
// - Signing in forgets every remembered press: one test's panel must not tell the next one
//   what became of its write.
// Used by tests only; product code never imports it.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { configure, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { vi } from 'vitest';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { forgetActions } from '@/shared/forms';

export interface Sent {
  method: string;
  path: string;
  query: URLSearchParams;
  body: unknown;
  key: string | null;
}

export type Answer = unknown | { status: number; json: unknown } | Promise<{ status: number; json: unknown }>;
export type Routes = Record<string, (sent: Sent) => Answer>;

const HIRING = '/api/v1/hiring';

// A loaded machine (two cores, other suites running) draws a form with its selects ten times
// slower than a quiet one: the library's one-second wait and the runner's five seconds a test
// would turn that into a red run. Both only bound a hang here; nothing waits on a time.
configure({ asyncUtilTimeout: 20_000 });
vi.setConfig({ testTimeout: 60_000 });

// jsdom draws nothing and has no scrolling; the select's list scrolls its chosen item into view.
if (typeof Element !== 'undefined' && !Element.prototype.scrollIntoView) {
  Element.prototype.scrollIntoView = () => undefined;
}

export const ME: UserPayload = {
  id: 'u-recruiter',
  display_name: 'Морозова Ирина Павловна',
  login: 'recruiter',
  roles: ['recruiter'],
  permissions: [],
  hidden_fields: [],
};

export function signIn(permissions: string[], user: Partial<UserPayload> = {}) {
  const payload = { ...ME, ...user, permissions };
  forgetActions();
  useAuthStore.setState({
    user: payload,
    permissions: Object.freeze([...permissions]),
    status: 'authenticated',
    accessToken: 't',
  });
}

function matches(pattern: string, path: string): boolean {
  const a = pattern.split('/');
  const b = path.split('/');
  return a.length === b.length && a.every((part, i) => part.startsWith(':') || part === b[i]);
}

const isReply = (v: unknown): v is { status: number; json: unknown } =>
  typeof v === 'object' && v !== null && 'status' in v && 'json' in v && Object.keys(v).length === 2;

/** Stubs fetch with the routes ("GET /candidates" relative to the hiring base, or a full path). */
export function fakeService(routes: Routes) {
  const sent: Sent[] = [];
  const fetchStub = vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
    const method = (init.method ?? 'GET').toUpperCase();
    const headers = new Headers(init.headers);
    const item: Sent = {
      method,
      path: decodeURIComponent(url.pathname),
      query: url.searchParams,
      body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined,
      key: headers.get('Idempotency-Key'),
    };
    sent.push(item);
    const entry = Object.entries(routes).find(([name]) => {
      const [m, p] = name.split(' ');
      const full = p!.startsWith('/api/') ? p! : `${HIRING}${p}`;
      return m === method && matches(full, item.path);
    });
    let answer: unknown = entry
      ? entry[1](item)
      : { status: 599, json: { code: 'unexpected', message: `нет ответа на ${method} ${item.path}` } };
    answer = await answer;
    const reply = isReply(answer) ? answer : { status: 200, json: answer };
    return new Response(reply.status === 204 ? null : JSON.stringify(reply.json), {
      status: reply.status,
      headers: { 'Content-Type': 'application/json' },
    });
  });
  vi.stubGlobal('fetch', fetchStub);
  return {
    sent,
    /** The requests to a path (relative to the hiring base) and method. */
    to: (method: string, path: string) =>
      sent.filter(
        (s) => s.method === method && matches(path.startsWith('/api/') ? path : `${HIRING}${path}`, s.path),
      ),
  };
}

export function newClient(): QueryClient {
  return new QueryClient({
    defaultOptions: { queries: { retry: false, gcTime: Infinity }, mutations: { networkMode: 'always' } },
  });
}

function AddressProbe() {
  const l = useLocation();
  return <output data-testid="адрес">{l.pathname + l.search}</output>;
}

/** Renders under a router at `path` (matched as the frame does) with a fresh cache. */
export function renderAt(ui: ReactNode, path = '/hiring/candidates', client = newClient()) {
  const element = (
    <>
      {ui}
      <AddressProbe />
    </>
  );
  const router = createMemoryRouter(
    [
      { path: '/:section/:view/r/:rowId', element },
      { path: '/:section/:view', element },
      { path: '*', element },
    ],
    { initialEntries: [path] },
  );
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { ...view, router, client };
}

/** A promise the test resolves when it chooses: a pending state held by the test, not a timer. */
export function deferred<T>() {
  let resolve!: (v: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

export const list = <T,>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-08-14T09:30:00Z',
});

/** The one refusal line inside a part of the screen (it fails on none or on two). */
export function refusalIn(scope: HTMLElement = document.body): HTMLElement {
  const lines = scope.querySelectorAll<HTMLElement>('[data-отказ]');
  if (lines.length !== 1) throw new Error(`expected one refusal line, found ${lines.length}`);
  return lines[0]!;
}
