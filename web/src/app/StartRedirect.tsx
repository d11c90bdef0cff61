// The screen of "/": it sends the signed-in person on to their start address by role, replacing
// the history entry (Back must not return to "/" and bounce forward again).
// Decision: a person with no section at all is told so here and stays; sending them to the
// sign-in screen would loop, since signing in again changes nothing about their rights.
import { RiLockLine } from '@remixicon/react';
import { Navigate } from 'react-router';
import { startRoute } from '@/shared/auth/start-route';
import { useAuthStore } from '@/shared/auth/store';
import { EmptyState } from '@/shared/ui/screen-state';

export function StartRedirect() {
  const user = useAuthStore((s) => s.user);
  const адрес = user ? startRoute(user) : null;
  if (адрес) return <Navigate to={адрес} replace />;
  return (
    <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      <EmptyState
        icon={RiLockLine}
        title="Разделы не назначены"
        description="Вашей учётной записи не назначен ни один раздел. Попросите администратора выдать права и войдите заново."
      />
    </div>
  );
}
