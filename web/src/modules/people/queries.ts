// The people section's one door to server data (for the register, the employee card and the
// panels on an employee): keys under "people", read hooks, change hooks with their confirmations.
// Decisions:
// - Rows shown stay while a new filter loads; a skeleton only with no data at all. A search asks
//   for its answer at the press, so the request travels while the list redraws.
// - A change makes whole roots stale, never one list, after success only and unawaited; moves
//   between posts (placing, batch, transfer, close, extension) also stale "payroll", whose staffing
//   summary the sites section reads. Other sections' roots are literals, never imports.
// - Changes are never retried; a failed one invalidates nothing and shows no toast.
// - The duplicate check (passport in its key) stays in memory, never in the stored cache; the
//   create change writes the one-time warning under ["people", "duplicate-warning", id].
// - Toasts follow the answer's stored state; no extension toast with a warning or a repeated day.
// - A payslip month without a calculation ("not found") is a state, asked once.
// - Creating and deciding changes take the form's key (`СКлючом`); edit and extension take none.
// - Card hours by month use the timesheet's own key ["timesheet", "employee-months", id].
import {
  keepPreviousData,
  skipToken,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { useLocation } from 'react-router';
import { uploadFile } from '@/shared/api/endpoints/accountable';
import * as losses from '@/shared/api/endpoints/losses';
import * as payouts from '@/shared/api/endpoints/payouts';
import * as payslip from '@/shared/api/endpoints/payslip';
import * as people from '@/shared/api/endpoints/people';
import { fetchEmployeeMonths } from '@/shared/api/endpoints/timesheet';
import type {
  AssignmentIn,
  BulkAssignmentIn,
  BulkStatusIn,
  DocumentIn,
  DuplicateReport,
  DuplicatesQuery,
  EmployeeIn,
  EmployeePatch,
  EmployeesQuery,
  ExtendIn,
  FireIn,
  RateChangeIn,
  StatusChangeIn,
  TransferIn,
} from '@/shared/api/endpoints/people';
import { НЕ_ХРАНИТЬ } from '@/shared/api/не-хранить';
import { ключДолгов } from '@/shared/debts/queries';
import { вСозданнуюВедомость } from '@/shared/people/последний-день';
import { parsePath } from '@/shared/routing/paths';
import { подтверждение, type Объявление, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import { bulkChangeToast, stateChangeToast } from './registry-tabs';
import { SECTION, STATUS_ALL, type RegistryTab } from './route';

export { newIdempotencyKey } from '@/shared/api/idempotency';

/** The key of a query that is switched off: the text "нет" stands where the id would. */
const НЕТ = 'нет';

export const peopleKeys = {
  all: ['people'] as const,
  employees: (query: EmployeesQuery) => ['people', 'employees', query] as const,
  employee: (employeeId: string) => ['people', 'employee', employeeId] as const,
  views: () => ['people', 'views'] as const,
  documents: (employeeId: string) => ['people', 'documents', employeeId] as const,
  statusHistory: (employeeId: string) => ['people', 'status-history', employeeId] as const,
  assignments: (employeeId: string) => ['people', 'assignments', employeeId] as const,
  rateChanges: (assignmentId: string) => ['people', 'rate-changes', assignmentId] as const,
  duplicates: (query: DuplicatesQuery) => ['people', 'duplicates', query] as const,
  payouts: (employeeId: string) => ['people', 'payouts', employeeId] as const,
  payoutFacts: (employeeId: string) => ['people', 'payout-facts', employeeId] as const,
  payslip: (employeeId: string, year: number, month: number) =>
    ['people', 'payslip', employeeId, year, month] as const,
  duplicateWarning: (employeeId: string) => ['people', 'duplicate-warning', employeeId] as const,
};

/** Keys of this module outside the factory. */
const ключ = {
  finalSettlement: (employeeId: string) => ['people', 'final-settlement', employeeId] as const,
  ticket: (employeeId: string) => ['people', 'ticket', employeeId] as const,
  uniformItems: ['uniform', 'items'] as const,
  uniformIssues: (employeeId: string) => ['uniform', 'issues', employeeId] as const,
};

/** Roots of other sections made stale here, as agreed literals. */
const ORG = ['org'] as const;
const TIMESHEET = ['timesheet'] as const;
const CASES = ['cases'] as const;
const PAYROLL = ['payroll'] as const;

const ПЯТЬ_МИНУТ = 5 * 60_000;

// ---------------------------------------------------------------------------------------------
// Reads
// ---------------------------------------------------------------------------------------------

const employeesQuery = (query: EmployeesQuery) => ({
  queryKey: peopleKeys.employees(query),
  queryFn: ({ signal }: { signal: AbortSignal }) => people.listEmployees(query, signal),
});

export function useEmployeesQuery(query: EmployeesQuery) {
  return useQuery({ ...employeesQuery(query), placeholderData: keepPreviousData });
}

/** Starts reading the register for a query about to be shown; the list's own read then joins it. */
export function usePrefetchEmployees(): (query: EmployeesQuery) => void {
  const client = useQueryClient();
  return (query) => void client.prefetchQuery(employeesQuery(query));
}

export function useEmploymentViewsQuery() {
  return useQuery({
    queryKey: peopleKeys.views(),
    queryFn: ({ signal }) => people.listEmploymentViews(signal),
    placeholderData: keepPreviousData,
  });
}

/** One card; null asks nothing. */
export function useEmployeeQuery(employeeId: string | null) {
  return useQuery({
    queryKey: peopleKeys.employee(employeeId ?? НЕТ),
    queryFn: employeeId === null ? skipToken : ({ signal }) => people.getEmployee(employeeId, signal),
  });
}

export function useDocumentsQuery(employeeId: string) {
  return useQuery({
    queryKey: peopleKeys.documents(employeeId),
    queryFn: ({ signal }) => people.listDocuments(employeeId, signal),
  });
}

export function useStatusHistoryQuery(employeeId: string) {
  return useQuery({
    queryKey: peopleKeys.statusHistory(employeeId),
    queryFn: ({ signal }) => people.listStatusHistory(employeeId, signal),
  });
}

/** One person's assignments; null asks nothing. */
export function useAssignmentsQuery(employeeId: string | null) {
  return useQuery({
    queryKey: peopleKeys.assignments(employeeId ?? НЕТ),
    queryFn:
      employeeId === null ? skipToken : ({ signal }) => people.listEmployeeAssignments(employeeId, signal),
  });
}

/** One person's hours by month and site, from the timesheet; null asks nothing. */
export function useEmployeeMonthsQuery(employeeId: string | null) {
  return useQuery({
    queryKey: ['timesheet', 'employee-months', employeeId ?? НЕТ] as const,
    queryFn: employeeId === null ? skipToken : () => fetchEmployeeMonths(employeeId),
  });
}

export function useRateChangesQuery(assignmentId: string, enabled = true) {
  return useQuery({
    queryKey: peopleKeys.rateChanges(assignmentId),
    queryFn: ({ signal }) => people.listRateChanges(assignmentId, signal),
    enabled,
  });
}

/** The duplicate check; the caller decides when it runs. Never stored: it holds passport numbers. */
export function useDuplicatesQuery(query: DuplicatesQuery, enabled: boolean) {
  return useQuery({
    queryKey: peopleKeys.duplicates(query),
    queryFn: ({ signal }) => people.checkDuplicates(query, signal),
    enabled,
    meta: НЕ_ХРАНИТЬ,
  });
}

/** The warning the create change left for the new card; never fetched. */
export function useDuplicateWarning(employeeId: string): DuplicateReport | undefined {
  return useQuery<DuplicateReport>({ queryKey: peopleKeys.duplicateWarning(employeeId), queryFn: skipToken })
    .data;
}

export function usePayoutApplicationsQuery(employeeId: string) {
  return useQuery({
    queryKey: peopleKeys.payouts(employeeId),
    queryFn: () => payouts.fetchApplications({ employee_id: employeeId }),
  });
}

export function usePayoutFactsQuery(employeeId: string) {
  return useQuery({
    queryKey: peopleKeys.payoutFacts(employeeId),
    queryFn: () => payouts.fetchFacts({ employee_id: employeeId }),
  });
}

export function usePayslipQuery(employeeId: string, year: number, month: number) {
  return useQuery({
    queryKey: peopleKeys.payslip(employeeId, year, month),
    queryFn: () => payslip.fetchPayslip(employeeId, { year, month }),
    retry: false,
  });
}

export function useFinalSettlement(employeeId: string) {
  return useQuery({
    queryKey: ключ.finalSettlement(employeeId),
    queryFn: () => losses.fetchFinalSettlement(employeeId),
  });
}

export function useUniformItems() {
  return useQuery({
    queryKey: ключ.uniformItems,
    queryFn: () => losses.fetchUniformItems(false),
    staleTime: ПЯТЬ_МИНУТ,
  });
}

export function useUniformIssues(employeeId: string) {
  return useQuery({
    queryKey: ключ.uniformIssues(employeeId),
    queryFn: () => losses.fetchUniformIssues(employeeId),
  });
}

export function useTicketState(employeeId: string) {
  return useQuery({
    queryKey: ключ.ticket(employeeId),
    queryFn: () => losses.fetchTicketState(employeeId),
  });
}

/**
 * The assignment a panel was opened for, read from the card it was opened over: the employee is the
 * open row of a people address. With the same keys and calls as the card itself, so no second
 * request is made and both update after a change. Over anything else both reads are off.
 */
export function useAssignmentInOpenCard(assignmentId: string) {
  const { pathname } = useLocation();
  const path = parsePath(pathname);
  const employeeId = path?.section === SECTION && path.rowId ? path.rowId : null;
  const assignments = useAssignmentsQuery(employeeId);
  const employee = useEmployeeQuery(employeeId);
  return {
    assignment: assignments.data?.items.find((a) => a.id === assignmentId),
    employee: employee.data,
  };
}

// ---------------------------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------------------------

type Корень = readonly unknown[];

function освежить(client: QueryClient, корни: readonly Корень[]) {
  for (const queryKey of корни) void client.invalidateQueries({ queryKey });
}

/** A change with its confirmation and the roots it makes stale after success. */
function useChange<V, R>(
  mutationFn: (variables: V) => Promise<R>,
  объявление: { подтверждение: Объявление } | undefined,
  корни: readonly Корень[],
  послеУспеха?: (client: QueryClient, result: R) => void,
) {
  const client = useQueryClient();
  return useMutation<R, Error, V>({
    mutationFn,
    ...(объявление ? { meta: объявление } : {}),
    onSuccess: (result) => {
      послеУспеха?.(client, result);
      освежить(client, корни);
    },
  });
}

/** A form's body with the idempotency key the form keeps until a success. */
export interface СКлючом<T> {
  тело: T;
  ключПовтора: string;
}

function вычислено<V, R>(посчитать: (input: V, result: R) => Подтверждение | null) {
  return {
    подтверждение: { посчитать: (input: unknown, result: unknown) => посчитать(input as V, result as R) },
  };
}

export function useCreateEmployeeMutation() {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<EmployeeIn>) => people.createEmployee(тело, ключПовтора),
    подтверждение(
      'Человек заведён в состоянии «Резерв»',
      'Перевести на вахту можно кнопкой «Сменить статус»',
    ),
    [peopleKeys.all],
    (client, card) => {
      if (card.duplicate_warning?.found)
        client.setQueryData(peopleKeys.duplicateWarning(card.id), card.duplicate_warning);
    },
  );
}

export function usePatchEmployeeMutation(employeeId: string) {
  return useChange(
    (body: EmployeePatch) => people.patchEmployee(employeeId, body),
    подтверждение('Карточка сохранена'),
    [peopleKeys.all],
  );
}

export function useStatusMutation(employeeId: string, tab: RegistryTab = STATUS_ALL) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<StatusChangeIn>) =>
      people.changeEmployeeStatus(employeeId, тело, ключПовтора),
    вычислено<СКлючом<StatusChangeIn>, people.EmployeeOut>((_input, card) =>
      stateChangeToast(tab, card.status),
    ),
    [peopleKeys.all],
  );
}

export function useFireMutation(employeeId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<FireIn>) => people.fireEmployee(employeeId, тело, ключПовтора),
    подтверждение('Увольнение оформлено', 'Теперь человек во вкладке «Уволены»'),
    [peopleKeys.all],
  );
}

export function useAddDocumentMutation(employeeId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<DocumentIn>) => people.addDocument(employeeId, тело, ключПовтора),
    подтверждение('Документ добавлен'),
    [peopleKeys.all],
  );
}

export function useBulkStatusMutation(tab: RegistryTab = STATUS_ALL) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<BulkStatusIn>) => people.bulkStatus(тело, ключПовтора),
    вычислено<СКлючом<BulkStatusIn>, people.BulkResult>((input, result) =>
      bulkChangeToast(tab, input.тело.status, result.updated, result.skipped),
    ),
    [peopleKeys.all],
  );
}

export function useCreateAssignmentMutation() {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<AssignmentIn>) => people.createAssignment(тело, ключПовтора),
    undefined,
    [peopleKeys.all, ORG, PAYROLL],
  );
}

export function useCreateAssignmentsBulkMutation() {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<BulkAssignmentIn>) => people.createAssignmentsBulk(тело, ключПовтора),
    undefined,
    [peopleKeys.all, ORG, PAYROLL],
  );
}

export interface CloseAssignmentVariables {
  assignmentId: string;
  /** The last day. */
  dateTo: string;
  /** The form's idempotency key. */
  ключПовтора: string;
}

export function useCloseAssignmentMutation() {
  return useChange(
    ({ assignmentId, dateTo, ключПовтора }: CloseAssignmentVariables) =>
      people.closeAssignment(assignmentId, dateTo, ключПовтора),
    подтверждение('Человек снят с объекта'),
    [peopleKeys.all, ORG, PAYROLL],
  );
}

export interface ExtendAssignmentVariables {
  assignmentId: string;
  body: ExtendIn;
  /** The last day the open card showed when the person pressed; missing when no card was open. */
  было?: string | null;
}

export function extendToast(
  input: ExtendAssignmentVariables,
  result: people.AssignmentOut,
): Подтверждение | null {
  if ((result.warnings?.length ?? 0) > 0) return null;
  if (input.было !== undefined && result.date_to === input.было) return null;
  return { что: 'Назначение продлено', подробность: вСозданнуюВедомость('человек') };
}

export function useExtendAssignmentMutation() {
  return useChange(
    ({ assignmentId, body }: ExtendAssignmentVariables) => people.extendAssignment(assignmentId, body),
    вычислено(extendToast),
    [peopleKeys.all, ORG, TIMESHEET, CASES, PAYROLL],
  );
}

export function useTransferMutation(assignmentId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<TransferIn>) =>
      people.transferAssignment(assignmentId, тело, ключПовтора),
    подтверждение('Человек переведён'),
    [peopleKeys.all, ORG, PAYROLL],
  );
}

export function useRateChangeMutation(assignmentId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<RateChangeIn>) => people.changeRate(assignmentId, тело, ключПовтора),
    подтверждение('Ставка изменена'),
    [peopleKeys.all],
  );
}

/** The scan of a payout application did not upload: nothing was saved. */
export class ScanUploadFailed extends Error {}

export interface PayoutApplicationVariables {
  тело: Omit<payouts.ApplicationIn, 'doc_file_id'>;
  /** The scan of the signed blank, uploaded before the application; null: none. */
  скан: File | null;
  /** Told when the upload starts and ends, for the button's words. */
  грузим?: (идёт: boolean) => void;
  /** The form's idempotency key: a repeat after a lost answer gets the application made, not a second. */
  key: string;
}

/** The scan first, then the application with its id: an application without its blank is unproven. */
async function createPayoutApplication({ тело, скан, грузим, key }: PayoutApplicationVariables) {
  let doc_file_id: string | null = null;
  if (скан) {
    грузим?.(true);
    try {
      doc_file_id = (await uploadFile(скан, 'document')).id;
    } catch {
      throw new ScanUploadFailed('scan upload failed');
    } finally {
      грузим?.(false);
    }
  }
  return payouts.createApplication({ ...тело, doc_file_id }, key);
}

export function useCreatePayoutApplicationMutation(employeeId: string) {
  return useChange(createPayoutApplication, подтверждение('Заявление о реквизитах сохранено'), [
    peopleKeys.payouts(employeeId),
  ]);
}

export interface DecideDebtVariables {
  debtId: string;
  decision: losses.DebtDecisionKind;
  basis: string;
  /** The block's idempotency key. */
  ключПовтора: string;
}

export function useDecideDebt(employeeId: string) {
  return useChange(
    ({ debtId, decision, basis, ключПовтора }: DecideDebtVariables) =>
      losses.decideDebt(debtId, decision, basis, ключПовтора),
    подтверждение('Решение по долгу записано'),
    [ключ.finalSettlement(employeeId), ключДолгов(employeeId), ключ.ticket(employeeId)],
  );
}

export interface WriteOffDebtVariables {
  debtId: string;
  basis: string;
  /** The dialog's idempotency key. */
  ключПовтора: string;
}

export function useWriteOffDebt(employeeId: string) {
  return useChange(
    ({ debtId, basis, ключПовтора }: WriteOffDebtVariables) =>
      losses.writeOffDebt(debtId, basis, ключПовтора),
    подтверждение('Долг списан: сумма ушла в невозвратные потери'),
    [ключДолгов(employeeId), ключ.finalSettlement(employeeId), PAYROLL],
  );
}

export function useCreateDebt(employeeId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<losses.DebtIn>) => losses.createDebt(тело, ключПовтора),
    подтверждение('Долг заведён'),
    [ключДолгов(employeeId), ключ.finalSettlement(employeeId), PAYROLL],
  );
}

export function useIssueUniform(employeeId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<losses.UniformIssueIn>) => losses.issueUniform(тело, ключПовтора),
    подтверждение('Форма выдана: долг заведён тем же действием'),
    [ключ.uniformIssues(employeeId), ключДолгов(employeeId), ключ.finalSettlement(employeeId)],
  );
}

export function useRegisterEarlyLeave(employeeId: string) {
  return useChange(
    ({ тело, ключПовтора }: СКлючом<losses.EarlyLeaveIn>) =>
      losses.registerEarlyLeave(employeeId, тело, ключПовтора),
    подтверждение('Досрочный отъезд отмечен'),
    [ключ.ticket(employeeId), ключДолгов(employeeId)],
  );
}
