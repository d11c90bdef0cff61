// What the payroll section's tests share: a list answer, a signed-in person with the given rights,
// the toast the last change declared, and whether a change made a cached key stale. Imported only
// by tests.
import type { QueryClient } from '@tanstack/react-query';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { изМеты } from '@/shared/ui/toast/подтверждение';

export const list = <T>(items: T[]) => ({ items, total: items.length, generated_at: '2026-08-01T09:00:00Z' });

/** Signs a test person in with exactly these rights and nothing hidden. */
export function signIn(permissions: string[]) {
  useAuthStore.getState().setSession({
    accessToken: 't',
    expiresInSeconds: 600,
    user: {
      id: 'u',
      display_name: 'Тест',
      login: 't',
      employee_id: null,
      roles: [],
      permissions,
      hidden_fields: [],
    } as UserPayload,
  });
}

/** The confirmation the last change declares, read from its variables and answer; null when silent. */
export function lastToast(client: QueryClient) {
  const m = client.getMutationCache().getAll().at(-1)!;
  return изМеты(m.options.meta, m.state.variables, m.state.data);
}

/** Whether the cached entry under the key was made stale. */
export function isStale(client: QueryClient, key: readonly unknown[]) {
  return client.getQueryState(key)?.isInvalidated;
}
