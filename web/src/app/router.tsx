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
import { createBrowserRouter, type RouteObject } from 'react-router';
import { AppShell } from '@/layout/AppShell';
import { SectionScreen } from '@/layout/SectionScreen';
import { LoginPage } from '@/modules/login/LoginPage';
import { RequireAuth } from '@/shared/auth/RequireAuth';
import { CrashScreen } from './CrashScreen';
import { NotFoundScreen } from './NotFoundScreen';
import { РАЗДЕЛЫ } from './sections';
import { StartRedirect } from './StartRedirect';

export const routes: RouteObject[] = [
  { path: '/login', element: <LoginPage />, errorElement: <CrashScreen /> },
  {
    element: <RequireAuth />,
    errorElement: <CrashScreen />,
    children: [
      {
        element: <AppShell разделы={РАЗДЕЛЫ} />,
        children: [
          { index: true, element: <StartRedirect />, errorElement: <CrashScreen /> },
          { path: ':section', element: <SectionScreen />, errorElement: <CrashScreen /> },
          { path: ':section/:view', element: <SectionScreen />, errorElement: <CrashScreen /> },
          { path: ':section/:view/r/:rowId', element: <SectionScreen />, errorElement: <CrashScreen /> },
          { path: '*', element: <NotFoundScreen /> },
        ],
      },
    ],
  },
];

export const router = createBrowserRouter(routes);
