// The gate of the protected area: by the session's status it sends an anonymous person to the
// sign-in screen, shows a waiting line while the previous session is being raised, and otherwise
// renders the nested routes.
// Decisions:
// - While restoring, the gate waits instead of redirecting: a reload never flickers between the
//   sign-in screen and a section, and the person returns to the same address.
// - The waiting screen is the one the sign-in screen also shows while a kept session is raised:
//   a stored token means "restoring" on every address.
// - The redirect replaces the history entry and carries the whole current location (path, query
//   and the rest) as `from`, so sign-in can bring the person back to it.
import { Navigate, Outlet, useLocation } from 'react-router';
import { useAuthStore } from './store';

/** The full-height waiting line while the previous session is being raised. */
export function ОткрываемСессию() {
  return (
    <div
      className="flex h-full w-full items-center justify-center bg-bg-white-0 text-paragraph-sm text-text-sub-600"
      role="status"
      data-testid="восстановление-сессии"
    >
      Открываем прошлую сессию…
    </div>
  );
}

export function RequireAuth() {
  const status = useAuthStore((s) => s.status);
  const location = useLocation();
  if (status === 'anonymous') return <Navigate to="/login" replace state={{ from: location }} />;
  if (status === 'restoring') return <ОткрываемСессию />;
  return <Outlet />;
}
