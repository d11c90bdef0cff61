// The strip of view tabs of the section «Расчёт»: one tab per view the person's rights allow, in
// the fixed order, the current view marked.
// Decisions:
// - A tab strip and not a segmented control: a segmented control shares the width equally and does
//   not wrap, so seven labels would overlap in a narrow column; the strip sizes each label by its
//   words and scrolls sideways.
// - Choosing another tab goes to the bare view address (a new history entry): the month, the site,
//   every filter, the search, the sort and the panels are dropped, because the views' filters mean
//   different things (a timesheet month, an official period from the 15th to the 15th) and a
//   foreign filter carried over would show an empty screen with no explanation. Choosing the
//   current tab does nothing and adds no history entry.
// - A tab switches on a press, not on receiving focus: with switching on focus a click (the press,
//   then the focus it brings) navigated twice and left two history entries for one change, and
//   every arrow key walking along the strip would have added one more.
// - Where the deductions tab stands, the first-time hint about the month's deductions points at
//   it, so the person finds the deduction lines before entering the tab.
// - The strip lines up with the headers of the same column: 20 points at the sides, 16 in a narrow
//   window.
import { useRef } from 'react';
import { useNavigate } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { Подсказка } from '@/shared/hints/Подсказка';
import { buildPath } from '@/shared/routing/paths';
import { TabMenu } from '@/shared/ui/tab-menu-horizontal';
import { VIEW_DEDUCTIONS } from './route';
import { вкладкиПоПравам } from './представления';

export function ПереключательПредставлений({ view }: { view: string }) {
  const права = useAuthStore((s) => s.permissions);
  const navigate = useNavigate();
  const вкладки = вкладкиПоПравам(права);
  const удержания = useRef<HTMLButtonElement>(null);
  const естьУдержания = вкладки.some((в) => в.view === VIEW_DEDUCTIONS);
  const выбрать = (следующий: string) => {
    if (следующий === view) return;
    navigate(buildPath({ section: 'payroll', view: следующий }));
  };
  return (
    <div
      className="flex shrink-0 items-center gap-2 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2 узко:px-4"
      data-печать="скрыть"
    >
      <TabMenu.Root value={view} onValueChange={выбрать} activationMode="manual">
        <TabMenu.List aria-label="Представления расчёта" className="h-10 gap-5 border-y-0">
          {вкладки.map((в) => (
            <TabMenu.Trigger
              key={в.view}
              value={в.view}
              className="h-10 py-2"
              ref={в.view === VIEW_DEDUCTIONS ? удержания : undefined}
            >
              {в.подпись}
            </TabMenu.Trigger>
          ))}
        </TabMenu.List>
      </TabMenu.Root>
      {естьУдержания && <Подсказка урок="удержания-за-месяц" якорь={удержания} />}
    </div>
  );
}
