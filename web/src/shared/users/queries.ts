// User accounts and roles: one cache for the settings' users list, the card's access tab and the
// bulk invitations, so a role removed in one place is gone in the other.
// Decisions:
// - The accounts are never fresh (stale time 0): every mount asks again. Access data restored from
//   the previous session, or half a minute old, would show a removed role as still there, and the
//   person would remove it twice.
// - With and without removed accounts are two keys, so the two lists never overwrite each other.
// - "Not known yet" and "no account" look different (`undefined` against `null`): otherwise
//   someone creates a second account for a person who has one while the list is still loading.
// - Invalidating the root `ключиУчётных.все` refreshes the lists and the roles.
import { useQuery } from '@tanstack/react-query';
import { listRoles, listUsers, type UserOut } from '@/shared/api/endpoints/users';
import type { ListResponse } from '@/shared/api/types';

export const ключиУчётных = {
  все: ['users'] as const,
  список: (убранные: boolean) => ['users', 'список', { убранные }] as const,
  роли: () => ['users', 'роли'] as const,
};

const items = (ответ: ListResponse<UserOut>) => ответ.items;

/** The user accounts, with the removed ones when asked; asked again on every mount. */
export function useУчётныеЗаписи(включатьУбранных = false) {
  return useQuery({
    queryKey: ключиУчётных.список(включатьУбранных),
    queryFn: ({ signal }) => listUsers({ include_archived: включатьУбранных }, signal),
    select: items,
    staleTime: 0,
  });
}

/** The roles, as the server lists them. */
export function useРоли() {
  return useQuery({ queryKey: ключиУчётных.роли(), queryFn: ({ signal }) => listRoles(signal) });
}

/** The account of a person: undefined while the list loads, null when there is none. */
export function учётнаяЗаписьЧеловека(
  список: readonly UserOut[] | undefined,
  employeeId: string,
): UserOut | null | undefined {
  if (список === undefined) return undefined;
  return список.find((у) => у.employee_id === employeeId) ?? null;
}
