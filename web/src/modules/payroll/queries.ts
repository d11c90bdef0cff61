// The payroll section's hooks beyond the pay sheets that several views, or other sections, read:
// the timesheet (periods, grid, cell and month edits, schedule, closing and reopening), the people
// on shift without an assignment with their bulk extension, the debts registry (debts, repayments,
// schedules, the opening-balance transfer and its cancellation), the summary's reports, the payout
// marks and the month's deductions. The person card reads `useEmployeeMonths`, the sites
// `useStaffing`. A hook only one view calls and nobody else names lives in that view's folder
// (`./debts/queries`, `./summary/queries`).
// Decisions:
// - Each hook wraps one endpoint and adds only its key, when it may ask, whether the previous
//   answer stays on screen, what goes stale after a change and the toast. The previous slice shows
//   at once and a fresh one replaces it with no spinner over a number already shown: a time-keeper
//   edits cell after cell, and a grid that flickered after every edit would stop the work.
// - Two roots: `timesheet` (one key factory, `timesheetKeys`) and `payroll`, written out in each
//   hook and shared with the pay-sheet cache, so whatever resets the pay sheets resets the debts
//   registry, staffing, the summary's reports and the deductions too. The people on shift without
//   an assignment live under `timesheet`: an extension rebuilds the timesheet, and both must go
//   stale by the same one invalidation.
// - A report's scope enters its key as legal entity, customer and site, each null when absent: two
//   scopes are two questions and never share an answer. The month enters as year then month.
// - A report hook takes `включено`: the rights to the summary's blocks differ, and a block the
//   person may not see must not send its request at all (a refusal would show as a red failure
//   for data that is simply not theirs).
// - A timesheet write that answers with the whole grid puts it into the cache (no second request
//   after every edit) and makes only the small periods list stale; one that answers with a report
//   (copying a day, building the schedule, filling by plan) makes the whole timesheet root stale.
// - A refusal with 409 on a timesheet write guarded by the month's version (status, close, reopen)
//   makes that grid stale at once: the grid counts as fresh for thirty seconds, and the repeat
//   would carry the same outdated version and meet the same refusal. The note's 409 reads nothing
//   by itself: a grid read at once brought the other person's note into the field over what was
//   typed, so its refusal offers the other version (`useReadGridAgain`) and the person asks.
// - Single edits are silent (the result is where the person looks); a press that changed much is
//   counted by what was sent or what the answer says; closing and reopening confirm with a phrase.
// - The bulk payment mark counts what it marked, 0 included ("0 выплат отмечено"): a press that
//   marked nobody must not pass in silence, and the bar says beside it why. A single mark says only
//   "Выплата отмечена": it may be partial or a top-up. No payment hook touches the cache before the
//   server answers, since a paid mark shown too early would be untrue about money.
// - Only the single payment mark carries an idempotency key, the caller's one per form: a second
//   mark for the same person can be legal, and only the key tells a repeat from a second payment.
//   A 409 on either mark reads the sheets again at once instead of leaving a live button on an old
//   state for half a minute.
// - Other sections' roots are made stale by their literal words, never by importing their code.
import {
  keepPreviousData,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import * as losses from '@/shared/api/endpoints/losses';
import * as payouts from '@/shared/api/endpoints/payouts';
import {
  extendAssignmentsBulk,
  fetchOnShiftUnassigned,
  type BulkExtendIn,
} from '@/shared/api/endpoints/people';
import * as reports from '@/shared/api/endpoints/reports';
import * as timesheet from '@/shared/api/endpoints/timesheet';
import type {
  CellIn,
  EntryMode,
  GridOut,
  MonthTotalIn,
  ShiftTypeIn,
  TimesheetNoteIn,
} from '@/shared/api/endpoints/timesheet';
import { ApiError } from '@/shared/errors/api-error';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import { подтверждение } from '@/shared/ui/toast/подтверждение';

const НЕТ = 'нет';

export const timesheetKeys = {
  все: ['timesheet'] as const,
  периоды: (период: Period, q?: string) =>
    ['timesheet', 'periods', период.year, период.month, q ?? ''] as const,
  сетка: (siteId: string, период: Period) =>
    ['timesheet', 'grid', siteId, период.year, период.month] as const,
  месяцыЧеловека: (employeeId: string) => ['timesheet', 'employee-months', employeeId] as const,
  безПоста: (siteId: string | null) => ['timesheet', 'on-shift-unassigned', siteId ?? 'all'] as const,
};

/** A report's scope in its key: legal entity, customer, site, each null when absent. */
export function ключОтбора(scope: reports.ReportScope = {}) {
  return [scope.legal_entity_id ?? null, scope.customer_id ?? null, scope.site_id ?? null] as const;
}

// ── Timesheet reads ───────────────────────────────────────────────────────────────────────

/** People on shift with no current or future assignment; all sites when no site is given. */
export function useOnShiftUnassigned(siteId: string | null, enabled = true) {
  return useQuery({
    queryKey: timesheetKeys.безПоста(siteId),
    queryFn: ({ signal }) => fetchOnShiftUnassigned({ siteId }, signal),
    enabled,
  });
}

/** The month's timesheets, one per site the person may see. */
export function usePeriods(период: Period, q?: string) {
  return useQuery({
    queryKey: timesheetKeys.периоды(период, q),
    queryFn: () => timesheet.fetchPeriods(период, q ? { q } : {}),
    placeholderData: keepPreviousData,
  });
}

/** A person's months across sites; nothing is asked without a person. */
export function useEmployeeMonths(employeeId: string | null) {
  return useQuery({
    queryKey: timesheetKeys.месяцыЧеловека(employeeId ?? НЕТ),
    queryFn: () => timesheet.fetchEmployeeMonths(employeeId!),
    enabled: employeeId !== null,
  });
}

/** One site's timesheet of a month; nothing is asked without a site. */
export function useGrid(siteId: string | null, период: Period) {
  return useQuery({
    queryKey: timesheetKeys.сетка(siteId ?? НЕТ, период),
    queryFn: () => timesheet.fetchGrid(siteId!, период),
    placeholderData: keepPreviousData,
    enabled: siteId !== null,
  });
}

// ── Debts registry ────────────────────────────────────────────────────────────────────────

export type DebtsRegistryFilter = Pick<
  losses.DebtsQuery,
  'legal_entity_id' | 'debt_type' | 'status' | 'only_active'
>;

/** The debts of the whole organisation (not one person's: that lives under `people`). */
export function useDebtsRegistry(filter: DebtsRegistryFilter = {}) {
  const { legal_entity_id, debt_type, status } = filter;
  const only_active = filter.only_active ?? false;
  return useQuery({
    queryKey: [
      'payroll',
      'debts-registry',
      legal_entity_id ?? null,
      debt_type ?? null,
      status ?? null,
      only_active,
    ],
    // The switch off is the same question as no switch: one key, and one request that says so in
    // words (`only_active=false`), never by leaving the flag out for the server to guess.
    queryFn: () => losses.fetchDebts({ legal_entity_id, debt_type, status, only_active }),
    placeholderData: keepPreviousData,
  });
}

export function useRepayments(debtId: string) {
  return useQuery({
    queryKey: ['payroll', 'repayments', debtId],
    queryFn: () => losses.fetchRepayments(debtId),
  });
}

// ── The summary's reports ─────────────────────────────────────────────────────────────────

/** A report of the summary: the previous answer stays while the next loads; switched off, nothing is asked. */
function useReport<T>(queryKey: QueryKey, queryFn: () => Promise<T>, включено: boolean) {
  return useQuery({ queryKey, queryFn, placeholderData: keepPreviousData, enabled: включено });
}

/** Staffing; with no month, today's heads on posts (the sites section asks so). */
export function useStaffing(params: reports.StaffingParams = {}, включено = true) {
  return useReport(
    ['payroll', 'staffing', params.year ?? null, params.month ?? null, ...ключОтбора(params)],
    () => reports.fetchStaffing(params),
    включено,
  );
}

export function usePayrollSummary(
  year: number,
  month: number,
  scope: reports.ReportScope = {},
  включено = true,
) {
  return useReport(
    ['payroll', 'summary', year, month, ...ключОтбора(scope)],
    () => reports.fetchPayrollSummary({ year, month, ...scope }),
    включено,
  );
}

/** Twelve months up to the given one. */
export function usePayrollTrend(
  year: number,
  month: number,
  scope: reports.ReportScope = {},
  включено = true,
) {
  return useReport(
    ['payroll', 'trend', year, month, ...ключОтбора(scope)],
    () => reports.fetchPayrollTrend({ year, month, months: 12, ...scope }),
    включено,
  );
}

export function usePayoutRegister(
  year: number,
  month: number,
  scope: reports.ReportScope = {},
  включено = true,
) {
  return useReport(
    ['payroll', 'payout-register', year, month, ...ключОтбора(scope)],
    () => reports.fetchPayoutRegister({ year, month, ...scope }),
    включено,
  );
}

export function useDebtsReport(year: number, month: number, legalEntityId?: string, включено = true) {
  return useReport(
    ['payroll', 'debts', year, month, legalEntityId ?? null],
    () => reports.fetchDebtsReport({ year, month, legal_entity_id: legalEntityId }),
    включено,
  );
}

export function useLossesReport(year: number, month: number, включено = true) {
  return useReport(['payroll', 'losses', year, month], () => losses.fetchLosses({ year, month }), включено);
}

export function useDeductions(период: Period, legalEntityId: string | undefined) {
  return useQuery({
    queryKey: ['payroll', 'deductions', период.year, период.month, legalEntityId ?? null],
    queryFn: () =>
      reports.fetchDeductions({ year: период.year, month: период.month, legal_entity_id: legalEntityId }),
    placeholderData: keepPreviousData,
  });
}

// ── After a change ────────────────────────────────────────────────────────────────────────

function устарели(client: QueryClient, ...ключи: QueryKey[]): void {
  for (const queryKey of ключи) void client.invalidateQueries({ queryKey });
}

/** The grid of the answer goes into the cache; only the periods list is asked again. */
function usePutGrid(siteId: string, период: Period) {
  const client = useQueryClient();
  return (сетка: GridOut) => {
    client.setQueryData(timesheetKeys.сетка(siteId, период), сетка);
    устарели(client, ['timesheet', 'periods']);
  };
}

/** The whole timesheet goes stale: it feeds the pay sheets and the summary. */
function useResetTimesheet() {
  const client = useQueryClient();
  return () => устарели(client, timesheetKeys.все);
}

/** On a 409 the grid is read again at once, so the repeat carries the month's fresh version. */
function useStaleVersionRefetch(siteId: string, период: Period) {
  const client = useQueryClient();
  return (error: unknown) => {
    if (ApiError.is(error) && error.status === 409)
      устарели(client, timesheetKeys.сетка(siteId, период), ['timesheet', 'periods']);
  };
}

/** The payroll root is read again at once after a 409 on a payment mark. */
function приКонфликтеВыплаты(client: QueryClient) {
  return (error: unknown) => {
    if (ApiError.is(error) && error.status === 409) устарели(client, ['payroll']);
  };
}

const сколько =
  <I, R>(число: (input: I, result: R) => number, формы: PluralForms) =>
  (input: I, result: R) =>
    countLabel(число(input, result), формы);

// ── Timesheet writes ──────────────────────────────────────────────────────────────────────

/** Extends many assignments; the panel keeps the result with the skipped people, so no toast. */
export function useExtendAssignmentsBulk() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: BulkExtendIn) => extendAssignmentsBulk(body),
    onSuccess: () => устарели(client, timesheetKeys.все, ['people'], ['org'], ['cases']),
  });
}

export function useSetCell(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (cell: CellIn) => timesheet.setCell(siteId, период, cell),
    onSuccess: положить,
  });
}

const СМЕНЫ_ОТМЕЧЕНЫ = ['смена отмечена', 'смены отмечены', 'смен отмечено'] as const;

export function useSetCells(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (cells: CellIn[]) => timesheet.setCells(siteId, период, cells),
    meta: подтверждение(сколько((cells: CellIn[]) => cells.length, СМЕНЫ_ОТМЕЧЕНЫ)),
    onSuccess: положить,
  });
}

export function useSetMonthTotals(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (totals: MonthTotalIn[]) => timesheet.setMonthTotals(siteId, период, totals),
    meta: подтверждение(
      сколько(
        (totals: MonthTotalIn[]) => totals.length,
        ['итог записан', 'итога записано', 'итогов записано'],
      ),
    ),
    onSuccess: положить,
  });
}

export function useSetEntryMode(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (mode: EntryMode) => timesheet.setEntryMode(siteId, период, mode),
    onSuccess: положить,
  });
}

export function useSetShiftType(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (body: ShiftTypeIn) => timesheet.setShiftType(siteId, период, body),
    onSuccess: положить,
  });
}

/** Silent: the screen shows the answer's own numbers in a line above the grid. */
export function useCopyDay(siteId: string, период: Period) {
  const сброс = useResetTimesheet();
  return useMutation({
    mutationFn: (sourceDate?: string) => timesheet.copyDay(siteId, период, sourceDate ?? null),
    onSuccess: сброс,
  });
}

export interface StatusVariables {
  status: 'draft' | 'review';
  version: number;
}

export function useSetTimesheetStatus(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  const приОтказе = useStaleVersionRefetch(siteId, период);
  return useMutation({
    mutationFn: ({ status, version }: StatusVariables) =>
      timesheet.setTimesheetStatus(siteId, период, status, version),
    onSuccess: положить,
    onError: приОтказе,
  });
}

export function useSetTimesheetNote(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  return useMutation({
    mutationFn: (body: TimesheetNoteIn) => timesheet.setTimesheetNote(siteId, период, body),
    onSuccess: положить,
  });
}

/** Reads the site's grid again when the person asks: the note's conflict shows the other version. */
export function useReadGridAgain(siteId: string, период: Period) {
  const client = useQueryClient();
  return () => устарели(client, timesheetKeys.сетка(siteId, период));
}

/** Counted by what was built: an empty site and a site with sixty shifts must not read alike. */
export function useGenerate(siteId: string, период: Period) {
  const сброс = useResetTimesheet();
  return useMutation({
    mutationFn: () => timesheet.generateSchedule(siteId, период),
    meta: подтверждение(
      сколько(
        (_: void, ответ: timesheet.GenerateOut) => ответ.created,
        ['смена в графике', 'смены в графике', 'смен в графике'],
      ),
    ),
    onSuccess: сброс,
  });
}

export function useFillByPlan(siteId: string, период: Period) {
  const сброс = useResetTimesheet();
  return useMutation({
    mutationFn: () => timesheet.fillByPlan(siteId, период),
    meta: подтверждение(сколько((_: void, ответ: timesheet.FillOut) => ответ.filled, СМЕНЫ_ОТМЕЧЕНЫ)),
    onSuccess: сброс,
  });
}

export function useClosePeriod(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  const приОтказе = useStaleVersionRefetch(siteId, период);
  return useMutation({
    mutationFn: (version: number) => timesheet.closePeriod(siteId, период, version),
    meta: подтверждение('Табель закрыт', 'Правка ячеек больше не принимается'),
    onSuccess: положить,
    onError: приОтказе,
  });
}

export interface ReopenVariables {
  version: number;
  basis: string;
}

export function useReopenPeriod(siteId: string, период: Period) {
  const положить = usePutGrid(siteId, период);
  const приОтказе = useStaleVersionRefetch(siteId, период);
  return useMutation({
    mutationFn: ({ version, basis }: ReopenVariables) =>
      timesheet.reopenPeriod(siteId, период, version, basis),
    meta: подтверждение('Табель открыт заново', 'Основание записано в журнал'),
    onSuccess: положить,
    onError: приОтказе,
  });
}

// ── Debts ─────────────────────────────────────────────────────────────────────────────────

export interface DebtScheduleVariables {
  debtId: string;
  body: losses.DebtScheduleIn;
}

/**
 * A new repayment schedule: the registry and every person's debts tab go stale (a stale phrase
 * there would read as a failed save), and the person's settlement when the person is known.
 */
export function useSetDebtSchedule(employeeId?: string) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ debtId, body }: DebtScheduleVariables) => losses.setDebtSchedule(debtId, body),
    meta: подтверждение<DebtScheduleVariables, losses.DebtOut>(
      (_, debt) => `Новый график: ${debt.schedule_note}`,
    ),
    onSuccess: () => {
      устарели(client, ['payroll'], ['people', 'debts']);
      if (employeeId !== undefined) устарели(client, ['people', 'final-settlement', employeeId]);
    },
  });
}

/** After the transfer is written, debts change in five places at once; a preview changes nothing. */
function обновитьПослеПереноса(client: QueryClient, ответ: { dry_run: boolean }): void {
  if (ответ.dry_run) return;
  устарели(client, ['payroll'], ['people'], ['debts'], ['money'], ['cases']);
}

export function usePlanOpeningBalances() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: losses.OpeningBalancesIn) => losses.planOpeningBalances(body),
    onSuccess: (ответ) => обновитьПослеПереноса(client, ответ),
  });
}

export function useCancelOpeningBalances() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: losses.OpeningBalancesCancelIn) => losses.cancelOpeningBalances(body),
    onSuccess: (ответ) => обновитьПослеПереноса(client, ответ),
  });
}

// ── Payout marks ──────────────────────────────────────────────────────────────────────────

/** The toast of a whole-sheet mark, 0 included: a press that marked nobody must not pass in silence. */
export function словаОтметкиВедомости(ответ: payouts.BulkFactOut): string {
  return countLabel(ответ.created, ['выплата отмечена', 'выплаты отмечены', 'выплат отмечено']);
}

export function useMarkPaidBulk() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: payouts.BulkFactIn) => payouts.markPaidBulk(body),
    meta: подтверждение<payouts.BulkFactIn, payouts.BulkFactOut>(
      (_, ответ) => словаОтметкиВедомости(ответ),
      'на сумму, которую видно в полосе над сеткой',
    ),
    onSuccess: () => устарели(client, ['payroll'], ['people']),
    onError: приКонфликтеВыплаты(client),
  });
}

export interface ReverseVariables {
  factId: string;
  basis: string;
}

export function useReverseFact() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ factId, basis }: ReverseVariables) => payouts.reverseFact(factId, basis),
    meta: подтверждение('Выплата отменена', 'человек снова в списке «кому перевести»'),
    onSuccess: () => устарели(client, ['payroll'], ['people'], ['payouts']),
  });
}

export type MarkPaidVariables = payouts.FactIn & {
  /** The form's key, kept across failed attempts and renewed only after a success; not part of the body. */
  idempotencyKey: string;
};

export function useMarkPaid() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ idempotencyKey, ...body }: MarkPaidVariables) => payouts.markPaid(body, idempotencyKey),
    meta: подтверждение('Выплата отмечена'),
    onSuccess: () => устарели(client, ['payroll'], ['people']),
    onError: приКонфликтеВыплаты(client),
  });
}
