// The gate pieces of the hiring section: whether the signed-in person holds a right, the note that
// stands above a form the person may fill but not send, and the words under a refused press.
// Decisions:
// - A refused press never disables a button: the button stays pressable and the reason is
//   written in words, because a disabled button swallows the press and looks broken.
// - `NoPermissionNote` is said before the form is filled (a status alert above it), `GateNote`
//   after a press (an error hint next to the button). Both say where to go, not only "no".
// - Hiding is navigation, not protection: the service refuses what the right does not allow.
import { RiErrorWarningFill, RiLockLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Hint from '@/shared/ui/hint';

/** Whether the signed-in person holds the right. */
export function useCan(code: string): boolean {
  const permissions = useAuthStore((s) => s.permissions);
  return can(permissions, code);
}

export function NoPermissionNote({ что, кто }: { что: string; кто: string }) {
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status">
      <Alert.Icon as={RiLockLine} />
      <p>
        Права {что} у вас нет: форму можно заполнить, но действие не пройдёт. {кто}
      </p>
    </Alert.Root>
  );
}

export function GateNote({ children }: { children: ReactNode }) {
  return (
    <Hint.Root hasError role="alert" className="items-start">
      <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
      <span>{children}</span>
    </Hint.Root>
  );
}
