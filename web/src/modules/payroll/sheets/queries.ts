// The pay sheets in the query cache: the month's registry, one sheet's grid, one person's sheets,
// the worklist of assignments without a tariff and a person's assignments, and the fifteen actions
// on sheets with their confirmations. Screens and panels never call the payroll endpoints for
// these themselves.
// Decisions:
// - The previous slice stays on screen: the registry, the grid and the person keep the previous
//   answer while the next key loads. The finance director walks through sixty sites in a row, and
//   a grid blanked into a skeleton at every switch takes away exactly the numbers he came for. A
//   sheet's grid is asked for at the press on its registry row, so the answer travels while the
//   screen redraws for the new address.
// - After an action the whole section is reset, not patched: every success invalidates the root
//   `['payroll']` without waiting for the refetch (the previous numbers stay until fresh ones come).
//   Only the recalculated person answered by a cell save or a one-off deduction is written into the
//   cached grid first, so the person's own row changes at once; patching more would make a second
//   place where a sum lives, and a row that is new under a total that is old. Nothing is changed
//   before the server has answered; a person that deviated from its record (read by its shape)
//   keeps the grid it joins out of the stored cache, like a deviating grid.
// - A refusal with 409 (the version changed) resets the root at once on the actions guarded by a
//   version: a sheet reopened within thirty seconds would come from the cache with the outdated
//   version, and the repeat would meet the same refusal. Recalculations have no such guard and do
//   not reset on a 409. The error still reaches the caller, who shows it.
// - The edits (cells, deductions, rows, tariffs, recalculating a sheet) carry the mutation key
//   `['payroll']`, which the life-cycle bar counts so it never approves numbers the server does not
//   hold yet. The key names no sheet: an edit of any sheet in flight counts.
// - Bulk creation resets on failure too: after a red message the first question is whether the
//   sheets were created, and only fresh state answers it.
// - A bulk creation counts what it created, 0 included ("Ведомостей создано: 0"): a press that
//   made nothing must not pass in silence, and the creation panel tells beside it why.
// - Bulk tariffs make the worklist and the people root stale before the reset: a filled tariff
//   changes what a recalculation will show, and a registry left with its old zeros would tell the
//   person the work did not arrive.
// - Every creation carries the caller's idempotency key (bulk creation one per fingerprint of its
//   content, a single sheet and an added row the form's): a double press or a repeat after a lost
//   answer must not make a second administrative sheet or a second row. Recalculations and bulk
//   tariffs carry none (repeating them is meaningful); row changes and the life-cycle steps are
//   guarded by versions and the expected total. The hooks add no version: callers put the one
//   they showed into the body.
// - A sheet or person hook given no id sends nothing and carries the word "нет" in its key.
import {
  keepPreviousData,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import * as payroll from '@/shared/api/endpoints/payroll';
import type {
  CellsIn,
  DeductionOverrideIn,
  GenerateIn,
  GenerateOut,
  LifecycleIn,
  PayrollEmployeeOut,
  PayrollGridOut,
  PayrollIn,
  PayrollRowIn,
  PayrollRowPatchIn,
  RecalcOut,
  RecalcPeriodIn,
  RecalcPeriodOut,
  ReturnToWorkIn,
  RowRateIn,
} from '@/shared/api/endpoints/payroll';
import {
  changeRateBulk,
  fetchIncompleteRate,
  listEmployeeAssignments,
  type BulkRateIn,
  type BulkRateOut,
  type IncompleteRateListOut,
} from '@/shared/api/endpoints/people';
import { answerPersistable, markAnswerUnpersistable } from '@/shared/api/не-хранить';
import { ApiError } from '@/shared/errors/api-error';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import { подтверждение } from '@/shared/ui/toast/подтверждение';

/** The registry's filters besides the month. */
export interface RegistryFilterState {
  status?: string;
  legal_entity_id?: string;
  customer_id?: string;
  /** `admin`: only the management-staff sheet; `site`: only site sheets. */
  kind?: string;
}

const НЕТ = 'нет';
const ВСЕ = 'все';

export const payrollKeys = {
  /** The root; also the mutation key of the edits. */
  все: ['payroll'] as const,
  реестр: (месяц: Period, отбор: RegistryFilterState = {}) =>
    [
      'payroll',
      'registry',
      месяц.year,
      месяц.month,
      отбор.status ?? '',
      отбор.legal_entity_id ?? '',
      отбор.customer_id ?? '',
      отбор.kind ?? '',
    ] as const,
  сетка: (sheetId: string | null) => ['payroll', 'grid', sheetId ?? НЕТ] as const,
  человек: (employeeId: string | null, месяц: Period | null) =>
    ['payroll', 'employee', employeeId ?? НЕТ, месяц?.year ?? ВСЕ, месяц?.month ?? ВСЕ] as const,
};

const КЛЮЧ_ПРАВОК = payrollKeys.все;

/** Empty text counts as not given: the server must not be asked for a state named "". */
const заданное = (значение: string | undefined) => (значение ? значение : undefined);

// ── Reads ─────────────────────────────────────────────────────────────────────────────────

/** The month's sheets, administrative ones included; `kind` = `site` is applied by the screen. */
export function useRegistry(месяц: Period, отбор: RegistryFilterState = {}, включено = true) {
  return useQuery({
    queryKey: payrollKeys.реестр(месяц, отбор),
    queryFn: ({ signal }) =>
      payroll.fetchRegistry(
        {
          year: месяц.year,
          month: месяц.month,
          status: заданное(отбор.status),
          legal_entity_id: заданное(отбор.legal_entity_id),
          customer_id: заданное(отбор.customer_id),
          administrative_only: отбор.kind === 'admin' ? true : undefined,
        },
        { signal },
      ),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

const sheetGrid = (sheetId: string) => ({
  queryKey: payrollKeys.сетка(sheetId),
  queryFn: ({ signal }: { signal: AbortSignal }) => payroll.fetchGrid(sheetId, { signal }),
});

/** The whole sheet in one answer; nothing is asked without a sheet. */
export function useSheetGrid(sheetId: string | null, включено = true) {
  return useQuery({
    ...sheetGrid(sheetId ?? ''),
    queryKey: payrollKeys.сетка(sheetId),
    placeholderData: keepPreviousData,
    enabled: sheetId !== null && включено,
  });
}

/** Starts reading a sheet's grid about to be opened; the screen's own read then joins it. */
export function usePrefetchSheetGrid(): (sheetId: string) => void {
  const client = useQueryClient();
  return (sheetId) => void client.prefetchQuery(sheetGrid(sheetId));
}

/** One person's sheets of a month (or the server's latest month) by legal entity. */
export function useEmployeeCard(employeeId: string | null, месяц: Period | null) {
  return useQuery({
    queryKey: payrollKeys.человек(employeeId, месяц),
    queryFn: ({ signal }) =>
      payroll.fetchEmployeeCard(employeeId!, месяц ? { year: месяц.year, month: месяц.month } : {}, {
        signal,
      }),
    placeholderData: keepPreviousData,
    enabled: employeeId !== null,
  });
}

/** The month's assignments with nothing to accrue from; its own key, since tariffs change it, not recalculations. */
export function useIncompleteRate(месяц: Period, siteId: string | null) {
  return useQuery<IncompleteRateListOut, ApiError>({
    queryKey: ['payroll', 'incomplete-rate', месяц.year, месяц.month, siteId ?? ВСЕ] as const,
    queryFn: ({ signal }) => fetchIncompleteRate({ year: месяц.year, month: месяц.month, siteId }, signal),
  });
}

/** A person's assignments, under the people section's own key: one request and one answer for both. */
export function useAssignmentsForPayroll(employeeId: string | null) {
  return useQuery({
    queryKey: ['people', 'assignments', employeeId ?? НЕТ] as const,
    queryFn: ({ signal }) => listEmployeeAssignments(employeeId!, signal),
    enabled: employeeId !== null,
  });
}

// ── What every action does after the server's answer ─────────────────────────────────────

/** Makes every payroll query stale without waiting for the refetch. */
function сбросить(client: QueryClient): void {
  void client.invalidateQueries({ queryKey: payrollKeys.все });
}

/** On a 409 the section is read again at once, so the repeat carries the fresh version. */
function приКонфликте(client: QueryClient) {
  return (error: unknown) => {
    if (ApiError.is(error) && error.status === 409) сбросить(client);
  };
}

/**
 * Writes a recalculated person into the cached grid of the sheet; no grid cached, nothing written.
 * A person that deviated from its record keeps the grid it joins out of the stored cache.
 */
function положитьЧеловека(client: QueryClient, sheetId: string, человек: PayrollEmployeeOut): void {
  let неХранить = !answerPersistable(человек);
  const записано = client.setQueryData<PayrollGridOut>(payrollKeys.сетка(sheetId), (сетка) => {
    if (!сетка?.employees) return сетка;
    неХранить ||= !answerPersistable(сетка);
    return { ...сетка, employees: сетка.employees.map((e) => (e?.id === человек.id ? человек : e)) };
  });
  // The cache keeps a structurally shared copy, so the mark goes on what it holds.
  if (неХранить && записано) markAnswerUnpersistable(записано);
}

// ── Creation, bulk tariffs, recalculating a period ────────────────────────────────────────

export interface CreateVariables {
  body: PayrollIn;
  /** The form's key. */
  idempotencyKey: string;
}

export function useCreatePayroll() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ body, idempotencyKey }: CreateVariables) => payroll.createPayroll(body, idempotencyKey),
    meta: подтверждение('Ведомость создана'),
    onSuccess: () => сбросить(client),
  });
}

export interface GenerateVariables {
  body: GenerateIn;
  /** The creation form's key, kept across retries of one content. */
  idempotencyKey: string;
}

/** The toast of a bulk creation, a count of 0 included. */
export function словаСоздания(ответ: GenerateOut): string {
  return ответ.created === 1 ? 'Ведомость создана' : `Ведомостей создано: ${ответ.created}`;
}

export function useGeneratePayrolls() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ body, idempotencyKey }: GenerateVariables) =>
      payroll.generatePayrolls(body, idempotencyKey),
    meta: подтверждение<GenerateVariables, GenerateOut>((_, ответ) => словаСоздания(ответ)),
    onSettled: () => сбросить(client),
  });
}

export function useChangeRateBulk() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: BulkRateIn) => changeRateBulk(body),
    meta: подтверждение<BulkRateIn, BulkRateOut>((_, ответ) => ответ.summary),
    onSuccess: () => {
      void client.invalidateQueries({ queryKey: ['payroll', 'incomplete-rate'] });
      void client.invalidateQueries({ queryKey: ['people'] });
      сбросить(client);
    },
  });
}

const ОБЪЕКТЫ = ['объекте', 'объектах', 'объектах'] as const;

/** The toast of a period recalculation: about money, not about how many sheets were recalculated. */
export function словаПересчётаПериода(ответ: RecalcPeriodOut): string {
  return ответ.sheets_with_money > 0
    ? `Деньги появились на ${countLabel(ответ.sheets_with_money, ОБЪЕКТЫ)}`
    : 'Пересчитали, но денег не появилось: смотрите, чего не хватает';
}

export function useRecalcPeriod() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: RecalcPeriodIn) => payroll.recalculatePeriod(body),
    meta: подтверждение<RecalcPeriodIn, RecalcPeriodOut>((_, ответ) => словаПересчётаПериода(ответ)),
    onSuccess: () => сбросить(client),
  });
}

// ── Edits of one sheet (counted by the life-cycle bar) ────────────────────────────────────

export interface CellsVariables {
  /** The person's employee id, not the calculation id. */
  employeeId: string;
  body: CellsIn;
}

/** Typed cells of one person: silent, the number and the row's new total are on screen at once. */
export function useSetCells(sheetId: string) {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: ({ employeeId, body }: CellsVariables) => payroll.setCells(sheetId, employeeId, body),
    onSuccess: (человек) => {
      положитьЧеловека(client, sheetId, человек);
      сбросить(client);
    },
    onError: приКонфликте(client),
  });
}

export interface DeductionVariables {
  /** The person's employee id, not the calculation id. */
  employeeId: string;
  columnCode: string;
  body: DeductionOverrideIn;
}

/** A one-off deduction: silent, the person panel writes under its button what was set. */
export function useSetDeductionOverride(sheetId: string) {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: ({ employeeId, columnCode, body }: DeductionVariables) =>
      payroll.setDeductionOverride(sheetId, employeeId, columnCode, body),
    onSuccess: (человек) => {
      положитьЧеловека(client, sheetId, человек);
      сбросить(client);
    },
    onError: приКонфликте(client),
  });
}

/** The whole sheet; the server's own sentence says what changed, since nothing on screen does. */
export function useRecalculate(sheetId: string) {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: () => payroll.recalculate(sheetId),
    meta: подтверждение<void, RecalcOut>((_, ответ) => ответ.summary || 'Ведомость пересчитана'),
    onSuccess: () => сбросить(client),
  });
}

export interface RowVariables<B> {
  rowId: string;
  body: B;
}

/** Taking a row out must not pass silently: the person stops being paid for that assignment. */
export function словаСтроки(body: PayrollRowPatchIn): string {
  if (body.is_excluded === true) return 'Строка выведена из расчёта';
  if (body.is_excluded === false) return 'Строка возвращена в расчёт';
  return 'Строка изменена';
}

export function useUpdateRow() {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: ({ rowId, body }: RowVariables<PayrollRowPatchIn>) => payroll.updateRow(rowId, body),
    meta: подтверждение<RowVariables<PayrollRowPatchIn>, unknown>(({ body }) => словаСтроки(body)),
    onSuccess: () => сбросить(client),
    onError: приКонфликте(client),
  });
}

/** A month's tariff of one row, with a basis; silence would read as a failed save. */
export function useSetRowRate() {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: ({ rowId, body }: RowVariables<RowRateIn>) => payroll.setRowRate(rowId, body),
    meta: подтверждение('Тариф изменён', 'Основание видно в разборе строки'),
    onSuccess: () => сбросить(client),
    onError: приКонфликте(client),
  });
}

export interface AddRowVariables {
  row: PayrollRowIn;
  /** The form's key: a repeat adds no second row. */
  idempotencyKey: string;
}

/** A row moves to its person, away from where the press was made, so it is announced. */
export function useAddRow(sheetId: string) {
  const client = useQueryClient();
  return useMutation({
    mutationKey: КЛЮЧ_ПРАВОК,
    mutationFn: ({ row, idempotencyKey }: AddRowVariables) => payroll.addRow(sheetId, row, idempotencyKey),
    meta: подтверждение('Строка добавлена'),
    onSuccess: () => сбросить(client),
    onError: приКонфликте(client),
  });
}

// ── The life cycle of a sheet (not counted as edits) ──────────────────────────────────────

function useLifecycleStep<V>(
  запрос: (sheetId: string, body: V) => Promise<unknown>,
  sheetId: string,
  слова: string,
) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (body: V) => запрос(sheetId, body),
    meta: подтверждение(слова),
    onSuccess: () => сбросить(client),
    onError: приКонфликте(client),
  });
}

/** Called with nothing, a step sends an empty JSON object. */
const тело = (body: LifecycleIn | void): LifecycleIn => body ?? {};

export function useSubmitPayroll(sheetId: string) {
  return useLifecycleStep(
    (id, body: LifecycleIn | void) => payroll.submitPayroll(id, тело(body)),
    sheetId,
    'Ведомость отправлена на решение',
  );
}

export function useSecondApprovePayroll(sheetId: string) {
  return useLifecycleStep(
    (id, body: LifecycleIn | void) => payroll.secondApprovePayroll(id, тело(body)),
    sheetId,
    'Ведомость согласована',
  );
}

export function useApprovePayroll(sheetId: string) {
  return useLifecycleStep(
    (id, body: LifecycleIn | void) => payroll.approvePayroll(id, тело(body)),
    sheetId,
    'Ведомость утверждена: деньги проведены',
  );
}

export function useMarkPayrollPaid(sheetId: string) {
  return useLifecycleStep(
    (id, body: LifecycleIn | void) => payroll.markPayrollPaid(id, тело(body)),
    sheetId,
    'Выплата отмечена',
  );
}

export function useReturnPayrollToWork(sheetId: string) {
  return useLifecycleStep(
    (id, body: ReturnToWorkIn) => payroll.returnPayrollToWork(id, body),
    sheetId,
    'Ведомость вернулась в работу',
  );
}
