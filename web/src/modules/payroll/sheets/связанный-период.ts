// The label of the header's second calendar: which official period the open sheet is linked to, or
// why none is named.
// Decisions:
// - The bounds of an official period are never computed here: the offset between a pay-sheet month
//   and its official period is a server setting, and a browser computation would one day silently
//   disagree with the server.
// - A period found by the month is never presented as the sheet's linked period: the official
//   columns of an unlinked sheet hold zeros because nothing was subtracted, and plausible dates
//   beside them would read as a person not paid officially. The label names the state instead.
// - The notes are short, so the toolbar stays on one line on a laptop; the full sense is the
//   tooltip.
import type { OfficialPeriodOut } from '@/shared/api/endpoints/official';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import type { Period } from '@/shared/time/period';

export interface ПодписьПериода {
  title: string;
  note: string;
}

type Периоды = readonly Pick<OfficialPeriodOut, 'id' | 'title' | 'payroll_year' | 'payroll_month'>[];

/**
 * `периоды`: the list, undefined while unknown, null when the person may not see the official
 * contour; `сбой`: the periods request failed.
 */
export function связанныйПериод(
  периоды: Периоды | null | undefined,
  месяц: Period,
  ведомость: Pick<PayrollOut, 'official_period_id' | 'can_edit'> | null,
  сбой: boolean,
): ПодписьПериода {
  if (периоды === undefined && сбой)
    return {
      title: 'не приехал',
      note: 'официальный контур не ответил; откройте его в соседнем представлении',
    };
  if (периоды === null)
    return {
      title: 'вам не показывается',
      note: 'официальную часть видят финансовый отдел, руководство и администратор',
    };
  if (периоды === undefined)
    return { title: 'считаем…', note: 'границы задаёт официальный контур, а не месяц ведомости' };
  const id = ведомость?.official_period_id;
  const связанный = id ? периоды.find((п) => п.id === id) : undefined;
  if (связанный) return { title: связанный.title, note: 'задаётся настройкой' };
  if (периоды.some((п) => п.payroll_year === месяц.year && п.payroll_month === месяц.month))
    return {
      title: 'не связана',
      note:
        ведомость && !ведомость.can_edit
          ? 'ведомость утвердили до открытия периода: официальная часть в неё не вошла'
          : 'официальная часть не подставляется; пересчитайте ведомость',
    };
  return { title: 'периода нет', note: 'за этот месяц его ещё не завели' };
}
