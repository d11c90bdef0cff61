// The rights the sites section reads: whether the signed-in person holds one, and what a form says
// to a person without it.
// Decisions:
// - A missing right never disables a button: the form stays pressable, a warning stands above it
//   from the start and a press is refused in words (the shared form frame draws both). The words
//   are the screen's own sentences, which name who may do it.
// - Hiding is navigation, not protection: the server refuses what the right does not allow.
import type { NoRight } from '@/shared/forms';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';

/** Creating and editing customers, contracts, sites and posts. */
export const ПРАВО_СПРАВОЧНИКОВ = 'core.dictionary.edit';
/** Setting the manual norm of a month. */
export const ПРАВО_ТАБЕЛЯ = 'core.timesheet.edit';

/** Whether the signed-in person holds the right. */
export function useCan(code: string): boolean {
  const permissions = useAuthStore((s) => s.permissions);
  return can(permissions, code);
}

/** The form's words for a person without the dictionary right, or null for one who holds it. */
export function useNoDictionaryRight(warning: string, refusal: string): NoRight | null {
  return useCan(ПРАВО_СПРАВОЧНИКОВ) ? null : { warning, refusal };
}
