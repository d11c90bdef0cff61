// The route table of the interface, with browser-history addresses (every address survives a
// reload: the host answers unknown paths with the start page).
// Decisions:
// - `/:section` accepts any single segment and `/:section/:view` any two, so a single unknown
//   segment reaches the section screen, which explains that there is no such section; only three
//   segments, or four whose third is not "r", reach the not-found screen.
// - Every route level has its own crash screen except the shell and the not-found screen, whose
//   failures the gate's crash screen takes; so a failing view leaves the rail in place.
// - The shell receives the sections' registry here: the application is the one place that knows
//   every section.
// - `/login` is outside the gate and never redirects away, also for a signed-in person.
// - Everything behind the gate (the shell, its rail, palette and panels, the section screen and
//   the registry's icons) is loaded with the first address that needs it, as route modules the
//   router reads before it commits that navigation: the sign-in screen carried the whole frame,
//   a fifth of its script, and a person on the form waited for code they could not yet use. The
//   form stays on screen while the frame loads, so signing in never shows an empty window. A
//   reload at a protected address shows the start frame of the start page until then.
import { createBrowserRouter, type RouteObject } from 'react-router';
import { LoginPage } from '@/modules/login/LoginPage';
import { RequireAuth } from '@/shared/auth/RequireAuth';
import { CrashScreen } from './CrashScreen';

/** The start page's own start frame (its style rules are in index.html). */
function КаркасЗапуска() {
  return (
    <div id="каркас-запуска">
      <img src="/favicon.png" width="48" height="48" alt="" style={{ opacity: 0.55 }} />
    </div>
  );
}

const оболочка = () =>
  Promise.all([import('@/layout/AppShell'), import('./sections')]).then(([{ AppShell }, { РАЗДЕЛЫ }]) => ({
    element: <AppShell разделы={РАЗДЕЛЫ} />,
  }));
const экранРаздела = () =>
  import('@/layout/SectionScreen').then(({ SectionScreen }) => ({ element: <SectionScreen /> }));
const начало = () => import('./StartRedirect').then(({ StartRedirect }) => ({ element: <StartRedirect /> }));
const ненайдено = () =>
  import('./NotFoundScreen').then(({ NotFoundScreen }) => ({ element: <NotFoundScreen /> }));

export const routes: RouteObject[] = [
  { path: '/login', element: <LoginPage />, errorElement: <CrashScreen /> },
  {
    element: <RequireAuth />,
    errorElement: <CrashScreen />,
    HydrateFallback: КаркасЗапуска,
    children: [
      {
        lazy: оболочка,
        children: [
          { index: true, lazy: начало, errorElement: <CrashScreen /> },
          { path: ':section', lazy: экранРаздела, errorElement: <CrashScreen /> },
          { path: ':section/:view', lazy: экранРаздела, errorElement: <CrashScreen /> },
          { path: ':section/:view/r/:rowId', lazy: экранРаздела, errorElement: <CrashScreen /> },
          { path: '*', lazy: ненайдено },
        ],
      },
    ],
  },
];

export const router = createBrowserRouter(routes);
