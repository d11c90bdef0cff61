// What the people section's component tests share: a fresh query cache and a fresh store of
// presses (a remembered press of one test must not meet the next; a test of a reopened panel keeps
// the store of the one it closed), a signed-in person with the
// given rights, and a router over the section's routes whose current address the test can read.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { configure, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { forgetActions } from '@/shared/forms';

// A screen of this section renders a whole list column and a form at a time; on a loaded machine
// that takes longer than the library's default second to appear, so waits may last longer.
configure({ asyncUtilTimeout: 20_000 });

// The select's list scrolls its chosen option into view, which jsdom does not implement.
if (typeof Element !== 'undefined' && !Element.prototype.scrollIntoView) {
  Element.prototype.scrollIntoView = () => undefined;
}

export function signIn(permissions: string[]) {
  useAuthStore.getState().setSession({
    accessToken: 't',
    expiresInSeconds: 600,
    user: {
      id: 'u-test',
      display_name: 'Тест',
      login: 'test',
      employee_id: null,
      roles: [],
      permissions,
      hidden_fields: [],
    } as UserPayload,
  });
}

let where = '';
function Where() {
  const l = useLocation();
  where = decodeURIComponent(l.pathname + l.search);
  return null;
}

/** The address the router stands at now, percent-decoded so tests read it as a person would. */
export const address = () => where;

/**
 * Gives elements a size, so the register's virtualised list draws its rows in jsdom (which lays
 * nothing out): the scrolling column is 800 tall and every row 57.
 */
export function giveElementsSize() {
  const size = (value: number) => ({ configurable: true, get: () => value });
  Object.defineProperty(HTMLElement.prototype, 'clientHeight', size(800));
  Object.defineProperty(HTMLElement.prototype, 'clientWidth', size(416));
  Object.defineProperty(HTMLElement.prototype, 'offsetHeight', size(57));
}

/**
 * Renders the element at the address over a fresh cache. The store of presses is emptied first
 * unless `keepPresses` is given: a test of a reopened panel renders it again over the presses of
 * the one it closed.
 */
export function renderAt(path: string, element: ReactNode, { keepPresses = false } = {}) {
  if (!keepPresses) forgetActions();
  const client = new QueryClient({
    defaultOptions: { queries: { retry: false }, mutations: { retry: false } },
  });
  const page = (
    <>
      <Where />
      {element}
    </>
  );
  const router = createMemoryRouter(
    [
      { path: '/:section', element: page },
      { path: '/:section/:view', element: page },
      { path: '/:section/:view/r/:rowId', element: page },
    ],
    { initialEntries: [path] },
  );
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { ...view, client, router };
}
