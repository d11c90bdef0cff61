// What a pay-sheet panel knows of the screen under it: the open sheet named by `f.sheet`, read
// through the screen's own grid query, and the lookups of a tariff row and of a person's
// calculation in it. A panel receives only its id from the address and keeps no copy of the sheet.
// Decisions:
// - The grid comes from the screen's cache entry (the same key, so no second request), and a
//   refresh of the grid after any change redraws every open panel with the new numbers. There is
//   no server call for one row: a copy would one day show a sum the grid no longer has.
// - Without the view right, or without a sheet, the query is off and would stay pending for ever;
//   `nothing` then carries the sentence that keeps a panel from showing a skeleton for ever. The
//   no-sheet sentence asks to choose a sheet and open the row again, since choosing a sheet in the
//   registry empties the panel stack: promising that the panel fills itself would be untrue.
// - While a newly chosen sheet loads, the query keeps the previous sheet's answer on screen. That
//   answer is never handed to a panel: a panel opened together with the change of sheet (a month
//   sibling's link does this) would look its id up in the wrong sheet and flash "not found", or
//   let an edit act on the sheet being left. Until the open sheet's own answer comes the panel is
//   pending (`едет` says why) and shows its skeleton.
// - An error wins over a grid still in the cache: the panel shows the failure with «Повторить»
//   bound to a refetch, so a failed load never leaves reloading the page as the only way out.
// - The lookups read records of another server version without throwing: a person or row that
//   cannot be read is simply not the one looked for.
import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import type { PayrollEmployeeOut, PayrollGridOut, PayrollRowOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { FILTER_SHEET } from '../../route';
import { useSheetGrid } from '../queries';
import { поле } from '../чтение';

/** To see sheets: the same right the screen checks. */
export const VIEW_PERMISSION = 'core.payroll.view';
/** Hours, the salary sum, exclusion, one-off deductions and column amounts. */
export const EDIT_PERMISSION = 'core.payroll.edit';
/** The tariff of a row: its own right, apart from editing the sheet. */
export const RATE_PERMISSION = 'core.rate.edit';

export const НЕТ_ПРАВА_ВИДЕТЬ =
  'Ведомости вам не показываются: их видят финансовый отдел, руководство и администратор.';
export const НЕТ_ВЕДОМОСТИ =
  'Ведомость не выбрана, а панель открывается по ней. Выберите ведомость в списке слева и откройте строку заново.';
export const ЕЩЁ_ЕДЕТ =
  'Ведомость ещё едет: на экране пока цифры предыдущей, действовать по ним нельзя. Обычно это доля секунды.';

/** What `useSheetFromScreen` hands a panel. */
export interface СеткаПанели {
  /** The open sheet's grid; absent until the open sheet's own answer has arrived. */
  grid: PayrollGridOut | undefined;
  /** The open sheet id from the address, or null. */
  sheetId: string | null;
  /** No data of the open sheet yet. */
  isPending: boolean;
  /** The previous sheet's answer is on screen while the open one loads. */
  едет: boolean;
  error: unknown;
  /** Why there is nothing to show, in words; null when all is well. */
  nothing: string | null;
  retry: () => void;
}

/** The open sheet: a non-empty `f.sheet`, else null. */
export function useCurrentSheetId(): string | null {
  const { search } = useLocation();
  return parseSearch(search).filters[FILTER_SHEET] || null;
}

export function useSheetFromScreen(): СеткаПанели {
  const sheetId = useCurrentSheetId();
  const видит = can(
    useAuthStore((s) => s.permissions),
    VIEW_PERMISSION,
  );
  const query = useSheetGrid(sheetId, видит);
  const { refetch } = query;
  const retry = useCallback(() => void refetch(), [refetch]);
  // A grid whose header cannot be read is still the open sheet's once it is no placeholder: the
  // panel then shows its markers instead of a skeleton for ever.
  const id = поле(поле(query.data, 'payroll'), 'id');
  const своя =
    query.data && (id === sheetId || (typeof id !== 'string' && !query.isPlaceholderData))
      ? query.data
      : undefined;
  const nothing = !видит ? НЕТ_ПРАВА_ВИДЕТЬ : sheetId === null ? НЕТ_ВЕДОМОСТИ : null;
  return {
    grid: nothing === null ? своя : undefined,
    sheetId,
    isPending: nothing === null && своя === undefined,
    едет: nothing === null && своя === undefined && query.data !== undefined,
    error: nothing === null ? query.error : null,
    nothing,
    retry,
  };
}

export interface СтрокаСЧеловеком {
  row: PayrollRowOut;
  person: PayrollEmployeeOut;
}

/** The first row with this id, in the grid's order of people and rows, with its person. */
export function findRow(grid: PayrollGridOut, rowId: string): СтрокаСЧеловеком | null {
  for (const person of списком<PayrollEmployeeOut>(grid.employees)) {
    for (const row of списком<PayrollRowOut>(поле(person, 'rows')))
      if (поле(row, 'id') === rowId) return { row, person };
  }
  return null;
}

/** The calculation record with this id (not the employee id), or null. */
export function findEmployee(grid: PayrollGridOut, id: string): PayrollEmployeeOut | null {
  return списком<PayrollEmployeeOut>(grid.employees).find((e) => поле(e, 'id') === id) ?? null;
}

/** A list of the answer, or none when it came as anything else. */
const списком = <T>(value: unknown): readonly T[] => (Array.isArray(value) ? (value as T[]) : []);

/** Puts another panel on the stack, over the one that asks, with the rest of the address kept. */
export function usePushPanel(): (kind: string, id: string) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (kind: string, id: string) =>
      navigate({ pathname, search: buildSearch(pushPanel(parseSearch(search), { view: kind, id })) }),
    [navigate, pathname, search],
  );
}
