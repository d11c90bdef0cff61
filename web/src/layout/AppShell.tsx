// The skeleton of the protected area, one for all sections: the demonstration strip across the
// top, then the section rail and the section area, with the panel stack over the section area.
// Decisions:
// - Below 480 points only a notice shows: a strip beside another program holds neither a surname
//   with its badge nor a pay sheet. The shell stays mounted under the notice and is only hidden
//   by style, so widening the window brings it back with everything as it was, half-typed forms
//   included.
// - The mark `data-строка` on the root says whether the path holds a selected row ("/r/" and at
//   least one character other than "/"): in the narrow class one surface shows at a time, list or
//   card, and an attribute changes that by style without rebuilding the tree on every move along
//   a list.
// - The shell is handed the registry of the sections' icons and screens by the application and
//   offers it to everything inside (rail, section screen): the frame never imports a section.
// - The first-time hints coordinator, the live channel of the session and the one-time what's-new
//   story after an update have their places here and arrive with their own issues; the shell
//   registers the notifications and what's-new panels the same way when those land.
import { useLayoutEffect } from 'react';
import { Outlet, useLocation } from 'react-router';
import { DemoBanner } from './DemoBanner';
import { PanelStack } from './PanelStack';
import { SectionRail } from './SectionRail';
import { ПоставщикРазделов, type РеестрРазделов } from './section-registry';

/** Whether a path holds a selected row. */
function естьСтрока(pathname: string): boolean {
  return /\/r\/[^/]/.test(pathname);
}

export interface AppShellProps {
  /** The sections' icons and screens, handed over by the application. */
  разделы: РеестрРазделов;
}

export function AppShell({ разделы }: AppShellProps) {
  const { pathname } = useLocation();

  useLayoutEffect(() => {
    const корень = document.documentElement;
    if (естьСтрока(pathname)) корень.setAttribute('data-строка', 'есть');
    else корень.removeAttribute('data-строка');
  }, [pathname]);
  useLayoutEffect(() => () => document.documentElement.removeAttribute('data-строка'), []);

  return (
    <ПоставщикРазделов разделы={разделы}>
      <div
        data-узкое-окно=""
        className="hidden h-full flex-col items-center justify-center gap-2 bg-bg-weak-50 p-6 text-center мало:flex"
      >
        <p className="text-label-md text-text-strong-950">Здесь слишком узко для кабинета</p>
        <p className="max-w-prose text-paragraph-sm text-text-sub-600">
          В такую полосу не помещается даже фамилия с меткой, а ведомость — тем более. Разверните окно на
          половину экрана или на весь.
        </p>
      </div>
      <div
        className="flex h-full min-h-0 flex-col bg-bg-white-0 тач:pt-[env(safe-area-inset-top)] мало:hidden"
        data-оболочка=""
      >
        <DemoBanner />
        <div className="flex min-h-0 flex-1">
          <SectionRail />
          <main className="relative flex min-h-0 min-w-0 flex-1 flex-col overflow-hidden">
            <Outlet />
            <PanelStack />
          </main>
        </div>
      </div>
    </ПоставщикРазделов>
  );
}
