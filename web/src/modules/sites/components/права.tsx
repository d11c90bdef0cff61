// The gate pieces of the sites section: whether the signed-in person holds a right, the warning
// that stands above a form the person may fill but not save, and the words under a refused press.
// Decisions:
// - A refused press never disables a button: the button stays pressable and the reason is written
//   in words, because a disabled button swallows the press and looks broken.
// - The warning above a form is said before the form is filled, the refusal after a press; both
//   are the screen's own sentences, which name who may do it.
// - Hiding is navigation, not protection: the server refuses what the right does not allow.
import { RiErrorWarningFill, RiLockLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Hint from '@/shared/ui/hint';

/** Creating and editing customers, contracts, sites and posts. */
export const ПРАВО_СПРАВОЧНИКОВ = 'core.dictionary.edit';
/** Setting the manual norm of a month. */
export const ПРАВО_ТАБЕЛЯ = 'core.timesheet.edit';

/** Whether the signed-in person holds the right. */
export function useCan(code: string): boolean {
  const permissions = useAuthStore((s) => s.permissions);
  return can(permissions, code);
}

/** The warning above a form the person may fill but not save. */
export function ПредупреждениеПрава({ children }: { children: ReactNode }) {
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status">
      <Alert.Icon as={RiLockLine} />
      <p>{children}</p>
    </Alert.Root>
  );
}

/** The words under a refused press. */
export function Отказ({ children }: { children: ReactNode }) {
  return (
    <Hint.Root hasError role="alert" className="items-start">
      <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
      <span>{children}</span>
    </Hint.Root>
  );
}
