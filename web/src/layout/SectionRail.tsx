// The section rail on the left of the shell: the brand, one link per section the person may see,
// the tools under them and the person's line at the bottom.
// Decisions:
// - 240 points on a computer, 72 in the narrow and medium classes (a tablet in either
//   orientation), with the caption under the icon there: a tablet has no tooltips, so a bare
//   icon would say nothing. The switch is made by style, never by re-rendering.
// - A section is current on every view and row of it, not only on the default view its link
//   leads to: a time-keeper on "/payroll/timesheet" sees «Расчёт» marked although the link leads
//   to the view his rights open first.
// - Hidden sections do not show at all; hiding is navigation, not protection.
// - The rail never prints: on a narrow sheet it would take a quarter of the width and tell the
//   reader nothing.
// - The person's name gives way to the word "Вход" below the widest class: a name does not fit 72
//   points, and a truncated surname says nothing. A long name is cut in the wide rail too, so the
//   whole name heads its tooltip in every class, above what the button does.
// - Signing out runs once: a second press while it is under way does nothing, and the line
//   "Выходим…" says why; whatever happens, the person lands on the sign-in screen with the history
//   entry replaced, also when the server is down.
// - Under the sections stand the tools: the command palette's trigger (the assistant is a tool, not
//   a section), then the update badge, which stays while a new version waits (the bottom bar goes
//   away for two hours on "Позже", the badge does not).
// - "Мой вход" carries the version line with the update history: every role sees that dialog,
//   while the settings are not open to all.
// - The person's line holds the notifications bell, the name as the door to "Мой вход" (the only
//   place from which every role can change its own phrase: the settings are not open to all), the
//   theme switch and signing out. The first-time hints of the palette and the theme are anchored to
//   their buttons by reference.
// - The own-account dialogs never stand one over the other: opening the closing of the account or
//   the update history closes "Мой вход" first, since two questions stacked read as one and get
//   confirmed blindly. After the account is closed the person is signed out exactly as by "Выйти"
//   (the keys are already dead on the server; this removes them from the machine).
// - The person is named by the name, else the sign-in name, else the dash: a session answer one
//   version off with a name that is no text must never take the frame down nor read "undefined".
import { RiLogoutBoxRLine } from '@remixicon/react';
import { useMemo, useRef, useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import { logout } from '@/shared/auth/session';
import { useAuthStore } from '@/shared/auth/store';
import { Подсказка } from '@/shared/hints/Подсказка';
import { NotificationsBell } from '@/shared/notifications/NotificationsBell';
import { Палитра, type ЗначкиРазделов } from '@/shared/palette/Палитра';
import { defaultViewFor, visibleSections } from '@/shared/rbac/permissions';
import { SECTIONS } from '@/shared/rbac/sections';
import { ThemeSwitch } from '@/shared/theme/ThemeSwitch';
import { zarnMark } from '@/shared/ui/brand';
import { CompactButton } from '@/shared/ui/compact-button';
import { Tooltip } from '@/shared/ui/tooltip';
import { cn } from '@/utils/cn';
import { useSectionRegistry } from './section-registry';
import { ЗакрытьСвоюЗаписьДиалог } from './ЗакрытьСвоюЗаписьДиалог';
import { МойВходДиалог } from './МойВходДиалог';
import { ЗначокОбновления, useОткрытьИсторию } from './ЧтоНового';

/** Whether the path lies in the section with this slug. */
function разделТекущий(pathname: string, slug: string): boolean {
  return pathname === `/${slug}` || pathname.startsWith(`/${slug}/`);
}

export function SectionRail() {
  const location = useLocation();
  const navigate = useNavigate();
  const permissions = useAuthStore((s) => s.permissions);
  const user = useAuthStore((s) => s.user);
  const [выходим, setВыходим] = useState(false);
  const идёт = useRef(false);
  const разделы = visibleSections(permissions);
  const реестр = useSectionRegistry();
  const значки = useMemo(
    () => Object.fromEntries(SECTIONS.map((s) => [s.slug, реестр[s.slug].значок])) as ЗначкиРазделов,
    [реестр],
  );
  const [мойВход, setМойВход] = useState(false);
  const [закрытие, setЗакрытие] = useState(false);
  const кнопкаПалитры = useRef<HTMLButtonElement>(null);
  const кнопкаТемы = useRef<HTMLButtonElement>(null);
  const открытьИсторию = useОткрытьИсторию();

  const выйти = async () => {
    if (идёт.current) return;
    идёт.current = true;
    setВыходим(true);
    await logout().catch(() => {});
    идёт.current = false;
    setВыходим(false);
    navigate('/login', { replace: true });
  };

  const имя = имяСессии(user);
  const login = typeof user?.login === 'string' ? user.login : '';

  return (
    <Tooltip.Provider delayDuration={400}>
      <aside
        data-печать="скрыть"
        aria-label="Полоса разделов"
        className="flex w-rail shrink-0 flex-col border-r border-stroke-soft-200 bg-bg-white-0 тесно:w-rail-tight"
      >
        <div className="flex shrink-0 items-center gap-3 px-5 py-4 тесно:justify-center тесно:px-2">
          <img src={zarnMark} alt="" className="h-8 w-auto" />
          <div className="min-w-0 тесно:hidden">
            <p className="text-label-md text-text-strong-950">Зарн</p>
            <p className="text-paragraph-xs text-text-sub-600">охранный персонал</p>
          </div>
        </div>

        <nav aria-label="Разделы" className="min-h-0 flex-1 overflow-y-auto px-3 pb-3 тесно:px-2">
          <ul className="flex flex-col gap-1">
            {разделы.map((раздел) => {
              const Значок = реестр[раздел.slug].значок;
              const текущий = разделТекущий(location.pathname, раздел.slug);
              return (
                <li key={раздел.slug}>
                  <Link
                    to={`/${раздел.slug}/${defaultViewFor(раздел, permissions)}`}
                    aria-current={текущий ? 'page' : undefined}
                    data-раздел={раздел.slug}
                    className={cn(
                      'цель-тача group relative flex h-10 items-center gap-2 rounded-lg px-3 text-label-sm transition duration-200 ease-out focus:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base',
                      'тесно:h-auto тесно:min-h-14 тесно:flex-col тесно:justify-center тесно:gap-1 тесно:px-1 тесно:py-2 тесно:text-center тесно:text-subheading-2xs',
                      текущий
                        ? 'bg-bg-weak-50 text-text-strong-950'
                        : 'text-text-sub-600 hover:bg-bg-weak-50 hover:text-text-strong-950',
                    )}
                  >
                    <Значок
                      aria-hidden="true"
                      className={cn('size-5 shrink-0', текущий && 'text-primary-base')}
                    />
                    <span className="min-w-0 truncate тесно:whitespace-normal тесно:break-words">
                      {раздел.title}
                    </span>
                  </Link>
                </li>
              );
            })}
          </ul>
        </nav>

        <div
          data-инструменты=""
          className="flex shrink-0 flex-col gap-2 border-t border-stroke-soft-200 px-3 py-2 тесно:px-2"
        >
          <Палитра значки={значки} ref={кнопкаПалитры} />
          <Подсказка урок="помощник" якорь={кнопкаПалитры} />
          <ЗначокОбновления />
        </div>

        <div className="flex shrink-0 items-center gap-2 border-t border-stroke-soft-200 px-3 py-3 тач:pb-[max(0.75rem,env(safe-area-inset-bottom))] тач:pl-[max(0.75rem,env(safe-area-inset-left))] тесно:flex-col тесно:px-2">
          <NotificationsBell />
          <div className="flex min-w-0 flex-1 flex-col тесно:flex-none тесно:items-center">
            {имя == null || user == null ? (
              <span className="text-label-sm text-text-strong-950" data-пользователь="">
                —
              </span>
            ) : (
              <Tooltip.Root>
                <Tooltip.Trigger asChild>
                  <button
                    type="button"
                    data-пользователь=""
                    onClick={() => setМойВход(true)}
                    className="цель-тача min-w-0 truncate rounded text-left text-label-sm text-text-strong-950 hover:underline focus:outline-none focus-visible:ring-2 focus-visible:ring-primary-base тесно:text-subheading-2xs"
                  >
                    <span className="[unicode-bidi:isolate] тесно:hidden">{имя}</span>
                    <span className="hidden тесно:inline">Вход</span>
                  </button>
                </Tooltip.Trigger>
                <Tooltip.Content side="top" className="flex flex-col">
                  <span className="[overflow-wrap:anywhere] [unicode-bidi:isolate]">{имя}</span>
                  <span>Мой вход: имя и фраза</span>
                </Tooltip.Content>
              </Tooltip.Root>
            )}
            {выходим && (
              <span role="status" className="text-paragraph-xs text-text-sub-600">
                Выходим…
              </span>
            )}
          </div>
          <ThemeSwitch ref={кнопкаТемы} />
          <Подсказка урок="тема-оформления" якорь={кнопкаТемы} />
          <Tooltip.Root>
            <Tooltip.Trigger asChild>
              <CompactButton.Root
                variant="ghost"
                className="size-8 rounded-lg"
                aria-label="Выйти"
                onClick={выйти}
              >
                <CompactButton.Icon as={RiLogoutBoxRLine} />
              </CompactButton.Root>
            </Tooltip.Trigger>
            <Tooltip.Content side="top">Выйти</Tooltip.Content>
          </Tooltip.Root>
        </div>
      </aside>
      {user && (
        <>
          <МойВходДиалог
            open={мойВход}
            onClose={() => setМойВход(false)}
            login={login}
            onOpenClosing={() => {
              setМойВход(false);
              setЗакрытие(true);
            }}
            onOpenHistory={() => {
              setМойВход(false);
              открытьИсторию();
            }}
          />
          <ЗакрытьСвоюЗаписьДиалог
            open={закрытие}
            onClose={() => setЗакрытие(false)}
            login={login}
            onClosed={() => {
              setЗакрытие(false);
              void выйти();
            }}
          />
        </>
      )}
    </Tooltip.Provider>
  );
}

/** The signed-in person's name as the rail shows it: the name, else the sign-in name, else none. */
function имяСессии(user: { display_name?: unknown; login?: unknown } | null): string | null {
  for (const имя of [user?.display_name, user?.login])
    if (typeof имя === 'string' && имя.trim() !== '') return имя.trim();
  return null;
}
