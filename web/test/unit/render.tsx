// Rendering a screen for a component test: a fresh query cache, a memory router over the frame's
// address shapes, and the address the router stands at, readable by the test.
// Decisions:
// - The cache never retries and keeps what it read for the whole test, and its writes run whether
//   or not the document thinks it is online, as the program's own cache does: a failure shows at
//   once and a held request is never paused.
// - The remembered presses are forgotten before every render, so one test's panel never tells the
//   next what became of its write; `keepPresses` renders again over the presses of a panel the
//   test closed, as a person reopening it would.
// - `gate` puts the screen behind the session gate, with the sign-in screen at /login, for the
//   cases where the session ends while a screen is open.
// - The address is read two ways: `address()` percent-decoded, as a person reads it, and the
//   hidden probe `адрес` as the router holds it, for a case about how the address is encoded.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation, type RouteObject } from 'react-router';
import { RequireAuth } from '@/shared/auth/RequireAuth';
import { forgetActions } from '@/shared/forms';

/** A query cache for one test. */
export function newClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { retry: false, gcTime: Infinity },
      mutations: { retry: false, networkMode: 'always' },
    },
  });
}

export interface TestQueryClient {
  client: QueryClient;
  /** Provides the client to the hooks or the tree under test. */
  wrapper: (props: { children: ReactNode }) => ReactNode;
  /** The keys of every query in the cache, in the order they were made. */
  keys: () => unknown[][];
}

/** A fresh cache and a wrapper that provides it, for `renderHook` and hand-built trees. */
export function testQueryClient(client: QueryClient = newClient()): TestQueryClient {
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

let where = '';

function decoded(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

function AddressProbe() {
  const l = useLocation();
  where = decoded(l.pathname + l.search);
  return (
    <output data-testid="адрес" hidden>
      {l.pathname + l.search}
    </output>
  );
}

/** The address the router of the last render stands at, percent-decoded. */
export const address = () => where;

export interface RenderOptions {
  /** The cache to render over; a fresh one by default. */
  client?: QueryClient;
  /** Behind the session gate, with the sign-in screen at /login. */
  gate?: boolean;
  /** Keeps the remembered presses of the screens rendered before. */
  keepPresses?: boolean;
}

/** Renders `element` at `path` under a memory router matched as the frame matches sections. */
export function renderAt(
  path: string,
  element: ReactNode,
  { client = newClient(), gate = false, keepPresses = false }: RenderOptions = {},
) {
  if (!keepPresses) forgetActions();
  where = decoded(path);
  const page = (
    <>
      {element}
      <AddressProbe />
    </>
  );
  const shapes: RouteObject[] = [
    { path: '/:section', element: page },
    { path: '/:section/:view', element: page },
    { path: '/:section/:view/r/:rowId', element: page },
    { path: '*', element: page },
  ];
  const routes: RouteObject[] = gate
    ? [
        {
          path: '/login',
          element: (
            <>
              <p>Экран входа</p>
              <AddressProbe />
            </>
          ),
        },
        { element: <RequireAuth />, children: shapes },
      ]
    : shapes;
  const router = createMemoryRouter(routes, { initialEntries: [path] });
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { ...view, client, router };
}
