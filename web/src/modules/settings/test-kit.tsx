// What the settings section's component tests share: a signed-in person with chosen rights, a
// scripted server behind the request door, a render under a router with a fresh cache, and the
// records several tests draw (an account, the jacket of the uniform catalog).
// Decisions:
// - The server is the shared scripted fetch: a test names the routes it answers and asserts on
//   what left the door; an unscripted call answers 404, so an unexpected request fails loudly.
// - A loaded machine draws the forms many times slower than a quiet one; the waits below only
//   bound a hang, nothing waits on a time.
// Used by tests only; product code never imports it.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { configure, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { vi } from 'vitest';
import type { UniformItem } from '@/shared/api/endpoints/losses';
import type { UserOut } from '@/shared/api/endpoints/users';
import { installScriptedFetch, testQueryClient } from '@/shared/api/scripted-fetch';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';

configure({ asyncUtilTimeout: 20_000 });

// jsdom draws nothing and has no scrolling; the select's list scrolls its chosen item into view.
if (typeof Element !== 'undefined' && !Element.prototype.scrollIntoView) {
  Element.prototype.scrollIntoView = () => undefined;
}

/** An account as the list answers it: a guard with a phrase, no card and no phone code. */
export const учётная = (id: string, extra: Partial<UserOut> = {}): UserOut => ({
  id,
  login: id.replace('u-', ''),
  display_name: `Человек ${id}`,
  is_active: true,
  employee_id: null,
  employee_name: null,
  roles: ['guard'],
  site_ids: [],
  site_names: [],
  created_at: '2026-01-01T00:00:00Z',
  has_password: true,
  cabinet_access: false,
  bot_chats: [],
  invite_live: false,
  archived_at: null,
  ...extra,
});

/** The catalog's first item, given out three times. */
export const КУРТКА: UniformItem = {
  id: 'ui-1',
  code: 'jacket',
  title: 'Куртка утеплённая',
  price: kopecks(450_000),
  sort_order: 10,
  price_since: '2026-03-01',
  is_active: true,
  issues_count: 3,
};

export const АДМИН = [
  'core.setting.view',
  'core.setting.edit',
  'core.dictionary.view',
  'core.dictionary.edit',
  'core.dictionary.manage',
  'core.user.view',
  'core.content_report.manage',
  'core.audit.view',
];

export function signIn(permissions: readonly string[]) {
  useAuthStore.setState({
    user: {
      id: 'u-admin',
      display_name: 'Волков Дмитрий',
      login: 'admin',
      employee_id: null,
      roles: ['admin'],
      permissions: [...permissions],
      hidden_fields: [],
    },
    permissions: Object.freeze([...permissions]),
    status: 'authenticated',
    accessToken: 't',
  });
}

export function scriptedServer() {
  return installScriptedFetch(vi.stubGlobal);
}

export const list = <T,>(items: T[]) => ({
  items,
  total: items.length,
  generated_at: '2026-12-16T09:30:00Z',
});

function AddressProbe() {
  const l = useLocation();
  return <output data-testid="адрес">{l.pathname + l.search}</output>;
}

/** Renders under a router at `path` with a fresh cache (or the one given). */
export function renderAt(
  ui: ReactNode,
  path = '/settings/general',
  client: QueryClient = testQueryClient().client,
) {
  const element = (
    <>
      {ui}
      <AddressProbe />
    </>
  );
  const router = createMemoryRouter(
    [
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
