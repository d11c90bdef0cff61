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
// - Everything behind the gate is one chunk (`./frame`), read only once the gate lets a person
//   through (the sign-in screen carried it all, a fifth of its script; "/" sends an anonymous
//   person on without it), and from the moment a session is being raised, beside the server.
// - One Suspense boundary above every route, already on screen: signing in is a transition, so the
//   form stays until the frame has come; a reload behind the gate shows the start frame meanwhile.
import { Suspense, use } from 'react';
import { createBrowserRouter, Outlet, type RouteObject } from 'react-router';
import { LoginPage } from '@/modules/login/LoginPage';
import { RequireAuth } from '@/shared/auth/RequireAuth';
import { useAuthStore, type AuthStatus } from '@/shared/auth/store';
import { CrashScreen } from './CrashScreen';
import type * as Frame from './frame';

let загрузка: Promise<typeof Frame> | null = null;

/**
 * The frame's modules: the same promise on every call, marked fulfilled the way React's `use`
 * reads it, so a frame already loaded draws at once; a failed load is asked again next time.
 */
export function загрузитьКадр(): Promise<typeof Frame> {
  if (!загрузка) {
    const обещание: Promise<typeof Frame> = import('./frame').then(
      (m) => {
        Object.assign(обещание, { status: 'fulfilled', value: m });
        return m;
      },
      (причина: unknown) => {
        загрузка = null;
        throw причина;
      },
    );
    загрузка = обещание;
  }
  return загрузка;
}

function загружатьДляСессии(status: AuthStatus) {
  if (status !== 'anonymous') загрузитьКадр().catch(() => {});
}
загружатьДляСессии(useAuthStore.getState().status);
useAuthStore.subscribe((s) => загружатьДляСессии(s.status));

function FrameShell() {
  const { AppShell, РАЗДЕЛЫ } = use(загрузитьКадр());
  return <AppShell разделы={РАЗДЕЛЫ} />;
}
function FrameSection() {
  const { SectionScreen } = use(загрузитьКадр());
  return <SectionScreen />;
}
function FrameStart() {
  const { StartRedirect } = use(загрузитьКадр());
  return <StartRedirect />;
}
function FrameNotFound() {
  const { NotFoundScreen } = use(загрузитьКадр());
  return <NotFoundScreen />;
}

/** The start page's own start frame (its style rules are in index.html). */
function КаркасЗапуска() {
  return (
    <div id="каркас-запуска">
      <img src="/favicon.png" width="48" height="48" alt="" style={{ opacity: 0.55 }} />
    </div>
  );
}

export const routes: RouteObject[] = [
  {
    element: (
      <Suspense fallback={<КаркасЗапуска />}>
        <Outlet />
      </Suspense>
    ),
    children: [
      { path: '/login', element: <LoginPage />, errorElement: <CrashScreen /> },
      {
        element: <RequireAuth />,
        errorElement: <CrashScreen />,
        children: [
          {
            element: <FrameShell />,
            children: [
              { index: true, element: <FrameStart />, errorElement: <CrashScreen /> },
              { path: ':section', element: <FrameSection />, errorElement: <CrashScreen /> },
              { path: ':section/:view', element: <FrameSection />, errorElement: <CrashScreen /> },
              { path: ':section/:view/r/:rowId', element: <FrameSection />, errorElement: <CrashScreen /> },
              { path: '*', element: <FrameNotFound /> },
            ],
          },
        ],
      },
    ],
  },
];

export const router = createBrowserRouter(routes);
