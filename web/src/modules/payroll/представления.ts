// The rules of the section frame, apart from its components so they are tested as tables: which
// view tabs a person's rights show, which screen an address mounts, and what the frame's filter
// setter makes of the address.
// Decisions:
// - Each tab has its own right and the frame only shows or hides: a screen opened by a link
//   without its right gives its own refusal, while its tab is simply absent from the strip.
// - The summary follows the dashboard right, so people without the sheets (a time-keeper sees the
//   understaffing) reach it; the debts registry follows the debts right; the deductions tab needs
//   the pair the server's sheet summary needs (its figures are sums of the same sheets); the
//   settlement of one person is built from the sheets and opens with their right.
// - Any view slug the section does not know, or none, mounts the sheets: an old link lands on the
//   section's main screen rather than on an error.
// - The filter setter closes every open panel: a panel opened for one site or month would speak of
//   another once the timesheet moved on. The search text, sort and card tab stay.
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import {
  VIEW_DEBTS,
  VIEW_DEDUCTIONS,
  VIEW_OFFICIAL,
  VIEW_SETTLEMENT,
  VIEW_SHEETS,
  VIEW_SUMMARY,
  VIEW_TIMESHEET,
  type PayrollView,
} from './route';

export interface Вкладка {
  view: PayrollView;
  подпись: string;
  видна: (права: readonly string[]) => boolean;
}

const сПравом =
  (...коды: string[]) =>
  (права: readonly string[]) =>
    коды.every((код) => can(права, код));

/** The seven views in the order of the strip. */
export const ВКЛАДКИ: readonly Вкладка[] = Object.freeze([
  { view: VIEW_SHEETS, подпись: 'Ведомости', видна: сПравом('core.payroll.view') },
  { view: VIEW_TIMESHEET, подпись: 'Табель', видна: сПравом('core.timesheet.view') },
  { view: VIEW_OFFICIAL, подпись: 'Официально', видна: сПравом('core.official.view') },
  { view: VIEW_SUMMARY, подпись: 'Сводка', видна: сПравом('core.dashboard.view') },
  { view: VIEW_DEBTS, подпись: 'Долги', видна: сПравом('core.debt.view') },
  {
    view: VIEW_DEDUCTIONS,
    подпись: 'Удержания',
    видна: сПравом('core.payroll.view', 'core.report.view'),
  },
  { view: VIEW_SETTLEMENT, подпись: 'Расчёт сотрудника', видна: сПравом('core.payroll.view') },
]);

/** The tabs these rights show, in the strip's order. */
export function вкладкиПоПравам(права: readonly string[]): Вкладка[] {
  return ВКЛАДКИ.filter((в) => в.видна(права));
}

/** The view to mount: the address's segment first, then the shell's; anything unknown is the sheets. */
export function видЭкрана(изАдреса: string | undefined, изОболочки: string | undefined): PayrollView {
  const вид = изАдреса ?? изОболочки;
  return ВКЛАДКИ.find((в) => в.view === вид)?.view ?? VIEW_SHEETS;
}

/** The address after the filter setter: one filter set (null removes it), every panel closed. */
export function сОтбором(поиск: SearchState, ключ: string, значение: string | null): SearchState {
  // Built as own entries, so a key such as "__proto__" can never reach an object's prototype.
  const пары = Object.entries(поиск.filters).filter(([к]) => к !== ключ);
  if (значение !== null) пары.push([ключ, значение]);
  return { ...поиск, filters: Object.fromEntries(пары), panels: [] };
}
