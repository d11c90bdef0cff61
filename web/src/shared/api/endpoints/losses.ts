// The losses module of the server interface: a person's debts to the company with their schedules
// and repayments, debt types and schedule types, a debt created by hand, the decisions on debts at
// dismissal (the final-settlement block), writing a debt off as a loss and the report of losses,
// debts from before the system (opening balances, pasted as a sheet), the uniform catalog with its
// prices in time and the issue of uniform, and the travel ticket with early leave. One module, one
// namespace: import it as `* as losses`.
// Decisions:
// - A decision on a debt is recorded, never implied: decisions, write-offs, schedule changes, price
//   cancellations and the early-leave record require their text (basis or reason) as an argument.
// - `schedule_value` is never shown alone (a six-month schedule's 6 would print as 6 roubles a
//   month); screens show `schedule_note`, built by the server, and use the value only to prefill.
// - Every write that creates or decides takes its form's idempotency key and the door refuses the
//   call without one: the uniform issue (a double press once gave two debts for one jacket), a
//   manual debt, a decision on a debt, a write-off and the early-leave mark. A repeat after a
//   broken connection makes one deduction from pay, not two.
// - Opening balances and their cancellation are planned with `dry_run` true (nothing is written)
//   and sent again with `dry_run` false; the body carries the flag, the function adds nothing.
// - `include_hidden` travels only as "true" when asked: the catalog for issuing never shows items
//   taken out, only the settings ask for them.
// - Every read's answer is read by its record's shape (./shapes/losses): a missing list reads as
//   empty and an answer that deviated is kept out of the stored cache, so a bad debt fails its
//   row, not the debts tab, and not again at the next start.
// - A new uniform item, a new price line and the cancellation of one require the settings form's
//   key: a retry after a lost answer once made the item twice.
// - No call of this module takes an abort signal; path parameters are percent-encoded; failures
//   arrive as the door's `ApiError` untouched.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { Kopecks, ListResponse } from '@/shared/api/types';
import * as shapes from './shapes/losses';

const seg = encodeURIComponent;

/** A read: the answer of `path` as its shape reads it. */
const read = async <T>(path: string, shape: Shape, what: string): Promise<T> =>
  conformAnswer(shape, await request<T>(path), what);

export type DebtDecisionKind = 'deduct_from_final' | 'write_off' | 'keep_active' | 'external_collection';

export type OpeningBalanceRowState = 'ready' | 'written' | 'not_found' | 'ambiguous' | 'repeated' | 'exists';

export interface DebtOut {
  id: string;
  employee_id: string;
  employee_name: string;
  legal_entity_id: string;
  debt_type: string;
  /** The titles live in the server's contract, not on the screen. */
  debt_type_title: string;
  description?: string | null;
  initial_amount: Kopecks;
  outstanding: Kopecks;
  /** `per_payroll`, `equal_parts`, `percent_of_payout`, `full_at_once` or `manual`. */
  schedule_type: string;
  schedule_type_title: string;
  /** In the units of its type; only for prefilling the schedule form, never shown alone. */
  schedule_value?: number | null;
  /** The schedule in words, built by the server: this is what is shown. */
  schedule_note: string;
  /** Null: cannot be said in advance (a percentage of the payout); zero: not withheld. */
  month_plan?: Kopecks | null;
  status: string;
  status_title: string;
  origin: string;
  basis?: string | null;
  created_at: string;
  /** In force with an outstanding sum. */
  is_blocking: boolean;
}

export interface DebtTypeNameOut {
  code: string;
  title: string;
  /** Withheld a month by default; null: never withheld without an explicit schedule. */
  default_schedule_value?: Kopecks | null;
}

export interface DebtScheduleTypeOut {
  code: string;
  title: string;
  value_kind: 'kopecks' | 'months' | 'percent' | 'none';
  value_label: string;
  hint: string;
}

export interface DebtIn {
  employee_id: string;
  legal_entity_id: string;
  debt_type: string;
  initial_amount: Kopecks;
  /** Without it the server takes a fixed sum a month. */
  schedule_type?: string;
  schedule_value?: number | null;
  description?: string | null;
  basis?: string | null;
}

/** A new schedule never touches the debt's amount. */
export interface DebtScheduleIn {
  schedule_type: string;
  schedule_value?: number | null;
  basis: string;
}

export interface RepaymentOut {
  id: string;
  debt_id: string;
  amount: Kopecks;
  /** Null: withheld outside a sheet, with a basis. */
  payroll_employee_id?: string | null;
  created_at: string;
  created_by?: string | null;
}

export interface DebtsQuery {
  employee_id?: string;
  legal_entity_id?: string;
  debt_type?: string;
  status?: string;
  /** The quick switch for unpaid debts, not the exact state filter. */
  only_active?: boolean;
}

export interface LossType {
  loss_type: string;
  title: string;
  cases: number;
  people: number;
  amount: Kopecks;
  /** Filled when the line is about one debt rather than a total by type. */
  debt_id?: string | null;
}

export interface FinalSettlementOut {
  employee_id: string;
  is_fired: boolean;
  /** The settlement waits for decisions. */
  blocked: boolean;
  pending: LossType[];
  decided: number;
  reason?: string | null;
}

export interface DecisionOut {
  debt_id: string;
  employee_id: string;
  decision: DebtDecisionKind;
  basis: string;
  amount: Kopecks;
  loss_id?: string | null;
  decided_at: string;
}

export interface LossCut {
  key: string | null;
  title: string;
  cases: number;
  amount: Kopecks;
}

/** There is no cut by site: a loss belongs to a person, not to a site. */
export interface LossesReportOut {
  period_from: string;
  period_to: string;
  items: LossType[];
  total_amount: Kopecks;
  total_cases: number;
  by_employee?: LossCut[];
  by_decider?: LossCut[];
  total_all_time?: Kopecks;
  generated_at: string;
}

export interface OpeningBalancesOut {
  /** An empty list looks the same when nobody owes and when nothing was migrated yet. */
  migrated: boolean;
  /** Only for those who see everybody's debts. */
  debts?: number | null;
  migrated_at?: string | null;
  total?: Kopecks | null;
}

export interface OpeningBalanceRowIn {
  /** The line as pasted; it goes into the report and into the debt's description. */
  line: string;
  /** Surname and initials from the sheet. */
  name: string;
  debt_type: string;
  amount: Kopecks;
  /** The person chosen among namesakes; empty: search by surname. */
  employee_id?: string | null;
}

export interface OpeningBalancesIn {
  legal_entity_id: string;
  basis: string;
  dry_run: boolean;
  rows: OpeningBalanceRowIn[];
}

export interface OpeningBalanceCandidate {
  employee_id: string;
  label: string;
}

export interface OpeningBalanceRowOut {
  /** The row's position in the sent `rows`, from 0. */
  index: number;
  line: string;
  state: OpeningBalanceRowState;
  employee_id?: string | null;
  employee_name?: string | null;
  debt_type: string;
  debt_type_title: string;
  amount: Kopecks;
  reason?: string | null;
  candidates: OpeningBalanceCandidate[];
}

export interface OpeningBalanceTypeOut {
  debt_type: string;
  title: string;
  count: number;
  total: Kopecks;
  /** Withheld by itself: its type has a default monthly sum. */
  withheld_by_default: boolean;
}

export interface OpeningBalancesPlanOut {
  dry_run: boolean;
  rows: OpeningBalanceRowOut[];
  ready: number;
  ready_total: Kopecks;
  by_type: OpeningBalanceTypeOut[];
  summary: string;
}

export interface OpeningBalanceKept {
  employee_name: string;
  debt_type_title: string;
  reason: string;
  outstanding: Kopecks;
}

export interface OpeningBalancesCancelOut {
  dry_run: boolean;
  cancelled: number;
  cancelled_total: Kopecks;
  kept: OpeningBalanceKept[];
  summary: string;
}

export interface UniformItem {
  id: string;
  code: string;
  title: string;
  /** The price in force. */
  price: Kopecks;
  sort_order: number;
  /** Null: no price history. */
  price_since?: string | null;
  /** False: taken out of issue; stays in history and in existing debts. */
  is_active?: boolean;
  /** Only with the settings' catalog. */
  issues_count?: number;
}

export interface UniformPrice {
  id: string;
  price: Kopecks;
  effective_from: string;
  basis?: string | null;
  created_at: string;
  author?: string | null;
  /** Removed as a mistake: out of the price on a date, kept in the history. */
  cancelled?: boolean;
  cancel_reason?: string | null;
}

export interface UniformPriceIn {
  price: Kopecks;
  /** Putting today in its place would lie about yesterday. */
  effective_from: string;
  basis?: string;
}

export interface UniformItemIn {
  title: string;
  price: Kopecks;
  /** Never sent by the interface; kept for migrating the company's own codes. */
  code?: string;
  sort_order?: number;
  /** The first price's starting day; absent is today. */
  price_since?: string;
}

export interface UniformItemPatch {
  title?: string;
  price?: Kopecks;
  sort_order?: number;
  is_active?: boolean;
}

export interface UniformLine {
  id: string;
  uniform_item_id?: string | null;
  title: string;
  quantity: number;
  price: Kopecks;
  amount: Kopecks;
}

export interface UniformIssueOut {
  id: string;
  employee_id: string;
  legal_entity_id: string;
  issued_at: string;
  total_amount: Kopecks;
  /** The debt the issue created. */
  debt_id?: string | null;
  lines: UniformLine[];
}

/** Either a catalog item, or a title and a price for an item outside the catalog. */
export interface UniformLineIn {
  quantity: number;
  uniform_item_id?: string;
  title_manual?: string;
  price_manual?: Kopecks;
}

export interface UniformIssueIn {
  employee_id: string;
  /** Absent: the legal entity of the person's assignment in force. */
  legal_entity_id?: string;
  lines: UniformLineIn[];
}

export interface TicketState {
  employee_id: string;
  has_ticket: boolean;
  debt_id?: string | null;
  price: Kopecks;
  outstanding: Kopecks;
  compensation_used: boolean;
  compensation_applied: boolean;
  compensation_amount: Kopecks;
  /** Withheld in full at once: the person left and will have no next calculation. */
  deduct_at_once: boolean;
  left_early: boolean;
  reason_confirmed: boolean;
  explanation: string;
}

export interface EarlyLeaveIn {
  left_at: string;
  reason: string;
  reason_confirmed: boolean;
}

export interface OpeningBalancesCancelIn {
  basis: string;
  dry_run: boolean;
}

export function fetchFinalSettlement(employeeId: string): Promise<FinalSettlementOut> {
  return read(
    `/api/v1/employees/${seg(employeeId)}/final-settlement`,
    shapes.finalSettlementShape,
    'fetchFinalSettlement',
  );
}

export function decideDebt(
  debtId: string,
  decision: DebtDecisionKind,
  basis: string,
  idempotencyKey: string,
): Promise<DecisionOut> {
  return request(`/api/v1/debts/${seg(debtId)}/decision`, {
    method: 'POST',
    body: { decision, basis },
    idempotencyKey,
    keyRequired: true,
  });
}

/** The only money action that returns nothing and is confirmed by no second party. */
export function writeOffDebt(debtId: string, basis: string, idempotencyKey: string): Promise<DecisionOut> {
  return request(`/api/v1/debts/${seg(debtId)}/write-off`, {
    method: 'POST',
    body: { basis },
    idempotencyKey,
    keyRequired: true,
  });
}

export function fetchLosses(params: { year: number; month: number }): Promise<LossesReportOut> {
  return read(
    `/api/v1/reports/losses${queryString({ year: params.year, month: params.month })}`,
    shapes.lossesReportShape,
    'fetchLosses',
  );
}

export function fetchDebtScheduleTypes(): Promise<ListResponse<DebtScheduleTypeOut>> {
  return read('/api/v1/debt-schedule-types', shapes.debtScheduleTypeListShape, 'fetchDebtScheduleTypes');
}

export function fetchDebtTypes(): Promise<ListResponse<DebtTypeNameOut>> {
  return read('/api/v1/debt-types', shapes.debtTypeListShape, 'fetchDebtTypes');
}

export function createDebt(body: DebtIn, idempotencyKey: string): Promise<DebtOut> {
  return request('/api/v1/debts', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function setDebtSchedule(debtId: string, body: DebtScheduleIn): Promise<DebtOut> {
  return request(`/api/v1/debts/${seg(debtId)}/schedule`, { method: 'PUT', body });
}

export function fetchEmployeeDebts(employeeId: string): Promise<ListResponse<DebtOut>> {
  return read(`/api/v1/employees/${seg(employeeId)}/debts`, shapes.debtListShape, 'fetchEmployeeDebts');
}

export function fetchDebts(params: DebtsQuery = {}): Promise<ListResponse<DebtOut>> {
  const query = queryString({
    employee_id: params.employee_id,
    legal_entity_id: params.legal_entity_id,
    debt_type: params.debt_type,
    status: params.status,
    only_active: params.only_active,
  });
  return read(`/api/v1/debts${query}`, shapes.debtListShape, 'fetchDebts');
}

export function fetchRepayments(debtId: string): Promise<ListResponse<RepaymentOut>> {
  return read(`/api/v1/debts/${seg(debtId)}/repayments`, shapes.repaymentListShape, 'fetchRepayments');
}

export function fetchOpeningBalances(): Promise<OpeningBalancesOut> {
  return read('/api/v1/debts/opening-balances', shapes.openingBalancesShape, 'fetchOpeningBalances');
}

export function planOpeningBalances(body: OpeningBalancesIn): Promise<OpeningBalancesPlanOut> {
  return request('/api/v1/debts/opening-balances', { method: 'POST', body });
}

export function cancelOpeningBalances(body: OpeningBalancesCancelIn): Promise<OpeningBalancesCancelOut> {
  return request('/api/v1/debts/opening-balances/cancel', { method: 'POST', body });
}

export function fetchUniformItems(includeHidden = false): Promise<ListResponse<UniformItem>> {
  return read(
    `/api/v1/uniform/items${queryString({ include_hidden: includeHidden ? true : undefined })}`,
    shapes.uniformItemListShape,
    'fetchUniformItems',
  );
}

/** A retry of the same form carries the same key, so an answer lost on the way makes no second item. */
export function createUniformItem(body: UniformItemIn, idempotencyKey: string): Promise<UniformItem> {
  return request('/api/v1/uniform/items', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function updateUniformItem(itemId: string, body: UniformItemPatch): Promise<UniformItem> {
  return request(`/api/v1/uniform/items/${seg(itemId)}`, { method: 'PATCH', body });
}

export function fetchUniformPrices(itemId: string): Promise<ListResponse<UniformPrice>> {
  return read(
    `/api/v1/uniform/items/${seg(itemId)}/prices`,
    shapes.uniformPriceListShape,
    'fetchUniformPrices',
  );
}

/** A wrong price is corrected by a second line on the same day. */
export function changeUniformPrice(
  itemId: string,
  body: UniformPriceIn,
  idempotencyKey: string,
): Promise<UniformItem> {
  return request(`/api/v1/uniform/items/${seg(itemId)}/prices`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

/** A wrong line is cancelled, never deleted: it stays struck through in the history. */
export function cancelUniformPrice(
  itemId: string,
  priceId: string,
  reason: string,
  idempotencyKey: string,
): Promise<UniformItem> {
  return request(`/api/v1/uniform/items/${seg(itemId)}/prices/${seg(priceId)}/cancel`, {
    method: 'POST',
    body: { reason },
    idempotencyKey,
    keyRequired: true,
  });
}

export function fetchUniformIssues(employeeId: string): Promise<ListResponse<UniformIssueOut>> {
  return read(
    `/api/v1/employees/${seg(employeeId)}/uniform`,
    shapes.uniformIssueListShape,
    'fetchUniformIssues',
  );
}

export function issueUniform(body: UniformIssueIn, idempotencyKey: string): Promise<UniformIssueOut> {
  return request('/api/v1/uniform/issues', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function fetchTicketState(employeeId: string): Promise<TicketState> {
  return read(`/api/v1/employees/${seg(employeeId)}/ticket`, shapes.ticketShape, 'fetchTicketState');
}

export function registerEarlyLeave(
  employeeId: string,
  body: EarlyLeaveIn,
  idempotencyKey: string,
): Promise<TicketState> {
  return request(`/api/v1/employees/${seg(employeeId)}/early-leave`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}
