// The crash screen of a route level: what the person sees in place of a screen whose render threw.
// Decisions:
// - Every route level carries its own, so a failure inside a section replaces only the section
//   area and the rail stays: the person leaves for another section with one press instead of
//   reloading. A failure of the shell itself is caught by the gate's level and takes the whole
//   protected area.
// - Errors of server exchanges are not crashes: screens show those through their error states.
import { useRouteError } from 'react-router';
import { СбойОтрисовки } from '@/layout/СбойОтрисовки';

export function CrashScreen() {
  const ошибка = useRouteError();
  return <СбойОтрисовки ошибка={ошибка} />;
}
