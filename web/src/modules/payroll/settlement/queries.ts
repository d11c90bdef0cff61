// The settlement's reads and its one write: the person's settlement document, the people to choose
// from, the chosen person's card record, and the month's hours typed into a gap.
// Decisions:
// - The document lives under the `payroll` root, so a recalculation, an approval or a payment mark
//   (each makes `payroll` stale) fetches it again: the screen never shows the money of a
//   superseded calculation. Its key carries the person and both bounds as year-month (null when
//   the server chooses), so going back to a period already seen is answered from the cache.
// - The previous document stays on screen only for the same person (the third element of the
//   previous key): stepping a month dims the old figures while the new ones load, choosing another
//   person never shows the first person's money under the second name, not even for a frame.
// - The choice list asks on every keystroke, with no pause, and passes the abort signal: a change
//   of the text cancels the request of the previous text, so its late answer can never replace the
//   list of the newer one. The previous list stays under the cursor while the next loads.
// - The person's record shares the employee card's key, so a settlement opened from the card has
//   the name from the first frame.
// - Entering hours invalidates `payroll` (the document, the sheets), `timesheet` (the grid and the
//   list of periods, which hold the month's hours too) and `people` (the card's hours by month); a
//   timesheet opened after the entry once showed the old hours for half a minute. It changes no
//   money, so its toast says when the sheet is still to be recalculated.
import { keepPreviousData, useMutation, useQuery, useQueryClient, skipToken } from '@tanstack/react-query';
import { fetchPayslipPeriod, type PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { getEmployee, listEmployees, type EmployeesQuery } from '@/shared/api/endpoints/people';
import { setPersonMonthHours, type PersonMonthHoursOut } from '@/shared/api/endpoints/timesheet';
import type { DecimalString } from '@/shared/api/types';
import { formatPeriodKey, type Period } from '@/shared/time/period';
import { подтверждение } from '@/shared/ui/toast/подтверждение';
import { ПОТОЛОК_ВЫБОРА, уволенныеПервыми } from './тексты';

const месяцКлюча = (п: Period | null) => (п ? formatPeriodKey(п) : null);

export const ключРасчёта = (employeeId: string, от: Period | null, до: Period | null) =>
  ['payroll', 'settlement', employeeId, месяцКлюча(от), месяцКлюча(до)] as const;

export function useРасчётСотрудника(employeeId: string | null, от: Period | null, до: Period | null) {
  return useQuery<PayslipPeriodOut>({
    queryKey: ключРасчёта(employeeId ?? '', от, до),
    queryFn:
      employeeId === null
        ? skipToken
        : ({ signal }) =>
            fetchPayslipPeriod(
              employeeId,
              {
                ...(от ? { year_from: от.year, month_from: от.month } : {}),
                ...(до ? { year_to: до.year, month_to: до.month } : {}),
              },
              signal,
            ),
    placeholderData: (прежний, прежнийЗапрос) =>
      прежнийЗапрос && прежнийЗапрос.queryKey[2] === employeeId ? прежний : undefined,
  });
}

/** The request of the choice list for a typed text: only the fired while it is empty. */
export function запросВыбора(текст: string): EmployeesQuery {
  const т = текст.trim();
  return т ? { q: т, limit: ПОТОЛОК_ВЫБОРА } : { status: 'fired', limit: ПОТОЛОК_ВЫБОРА };
}

// Declared once, so the selection is not recomputed on every render.
const выбратьУволенныхПервыми = <T extends { items: { status: string }[] }>(ответ: T): T => ({
  ...ответ,
  items: уволенныеПервыми(ответ.items),
});

export function useЛюдиДляРасчёта(текст: string) {
  const запрос = запросВыбора(текст);
  return useQuery({
    queryKey: ['people', 'lookup', запрос, 'settlement'] as const,
    queryFn: ({ signal }) => listEmployees(запрос, signal),
    select: выбратьУволенныхПервыми,
    placeholderData: keepPreviousData,
  });
}

export function useЧеловек(employeeId: string | null) {
  return useQuery({
    queryKey: ['people', 'employee', employeeId ?? ''] as const,
    queryFn: employeeId === null ? skipToken : ({ signal }) => getEmployee(employeeId, signal),
  });
}

export interface ВводЧасов {
  siteId: string;
  employeeId: string;
  период: Period;
  /** A decimal with a point, "60" or "60.5"; hours never travel as a float. */
  часы: DecimalString;
  ключ: string;
}

export function подробностьЧасов(ответ: PersonMonthHoursOut): string | null {
  if (ответ.warnings.length > 0) return ответ.warnings[0]!;
  if (ответ.payroll?.recalc_needed) return 'ведомость ещё не пересчитана';
  return null;
}

export function useВнестиЧасы() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (в: ВводЧасов) => setPersonMonthHours(в.siteId, в.employeeId, в.период, в.часы, в.ключ),
    meta: подтверждение<ВводЧасов, PersonMonthHoursOut>('Часы внесены', (_, ответ) =>
      подробностьЧасов(ответ),
    ),
    onSuccess: () => {
      for (const root of ['payroll', 'timesheet', 'people'])
        void client.invalidateQueries({ queryKey: [root] });
    },
  });
}
