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
// - Everything stands inside the first-time hints coordinator, one per mount of the shell: it
//   chooses the one hint of this shell among the rail's and the section's bubbles.
// - The live channel of the session runs here and nowhere else, so it lives exactly as long as the
//   shell and a signed-in session, and no screen opens a socket of its own.
// - Loading the shell registers the notifications panel, so `?p=notifications:all` opens on every
//   screen, and the what's-new panels.
// - The shell tells the one-time what's-new story after an update (here and not at the root: the
//   story is for a person who has signed in; with an expired session it waits for the sign-in).
import { useLayoutEffect } from 'react';
import { Outlet, useLocation } from 'react-router';
import { ПодсказкиНаЭкране } from '@/shared/hints/Подсказка';
import { useRealtimeChannel } from '@/shared/notifications/queries';
import { PANEL_NOTIFICATIONS, панельУведомлений } from '@/shared/notifications/register';
import { DemoBanner } from './DemoBanner';
import { registerPanel } from './panel-registry';
import { PanelStack } from './PanelStack';
import { SectionRail } from './SectionRail';
import { ПоставщикРазделов, type РеестрРазделов } from './section-registry';
import { useРассказОбОбновлении } from './ЧтоНового';
import './ЧтоНового/панели';

registerPanel(PANEL_NOTIFICATIONS, панельУведомлений);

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
  useRealtimeChannel();
  useРассказОбОбновлении();

  useLayoutEffect(() => {
    const корень = document.documentElement;
    if (естьСтрока(pathname)) корень.setAttribute('data-строка', 'есть');
    else корень.removeAttribute('data-строка');
  }, [pathname]);
  useLayoutEffect(() => () => document.documentElement.removeAttribute('data-строка'), []);

  return (
    <ПоставщикРазделов разделы={разделы}>
      <ПодсказкиНаЭкране>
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
      </ПодсказкиНаЭкране>
    </ПоставщикРазделов>
  );
}
