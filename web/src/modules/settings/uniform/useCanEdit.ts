// Whether the signed-in person may change the uniform catalog.
// Decision: the right is read where a change is pressed, and a press without it is refused in
// words beside the action; the buttons stand for everyone who sees the block.
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { ПРАВО_СПЕЦОДЕЖДЫ } from './checks';

export function useCanEdit(): boolean {
  return can(
    useAuthStore((s) => s.permissions),
    ПРАВО_СПЕЦОДЕЖДЫ,
  );
}
