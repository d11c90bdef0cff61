// The official module of the server interface: the official payroll contour, kept in periods from
// the 15th to the 15th — periods, the grid with its review panel, rows and the tranches that repay
// them, writ orders, pasting sums from the company's own book with name matching, bulk states and
// bulk payment, closing with carry-over and reopening, a person's history, and the export.
// Decisions:
// - `date_to` is an exclusive boundary and `last_day` the day shown; the client never subtracts a
//   day, and `title` comes ready. The linked payroll month is a server setting, never computed here.
// - A row's `paid`, `planned` and `balance` travel together: an entered but unpaid tranche does not
//   lower the balance, and without `planned` on screen the money would seem lost.
// - The deduction percentage is decimal text (half a kopeck is decided on it); sums are kopecks.
// - Pasted lines travel as typed (`MatchLineIn.amount` is the text as pasted): the server parses.
// - A call that creates a record requires the form's idempotency key: a period, a tranche, the
//   reversing record of a tranche, a writ order. A repeat after a lost answer must return the
//   record made by the first press, not make a second one. No other call sends a key. A tranche is
//   never edited; a reversal is a counter-record with a basis.
// - Reads take the door's options last (the abort signal); writes take none. Path parameters are
//   percent-encoded. `payTranche` always sends `paid_at`, null when none is given.
// - Every read, and every write that answers the grid the screen draws, is read by its record's
//   shape (./shapes/official): a missing list reads as empty and an answer that deviated is never
//   written to the stored cache, so a bad row fails its own cells, not the period's screen.
import { request, requestFile, type RequestOptions } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { DecimalString, FileResponse, Kopecks, ListResponse } from '@/shared/api/types';
import * as shapes from './shapes/official';

/** What a read may carry through the door: the caller's abort signal. */
export type ReadOptions = Pick<RequestOptions, 'signal'>;

const seg = (id: string) => encodeURIComponent(id);

/** An answer taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

// ── Code lists ────────────────────────────────────────────────────────────────────────────

export const ROW_STATES = [
  'can_pay',
  'paid',
  'check_details',
  'via_cashbox',
  'check_with_responsible',
] as const;
export type RowState = (typeof ROW_STATES)[number];
export function isRowState(value: unknown): value is RowState {
  return typeof value === 'string' && (ROW_STATES as readonly string[]).includes(value);
}

/** A carry-over is created only by closing a period, never by hand. */
export const TRANCHE_KINDS = ['main', 'weekly', 'carry_over'] as const;
export type TrancheKind = (typeof TRANCHE_KINDS)[number];

export const MANUAL_TRANCHE_KINDS = ['main', 'weekly'] as const;
export type ManualTrancheKind = (typeof MANUAL_TRANCHE_KINDS)[number];

export const ROW_FLAGS = ['carried_in', 'overpaid', 'unpaid_tranches', 'carry_refused'] as const;
export type RowFlag = (typeof ROW_FLAGS)[number];

export const MATCH_VERDICTS = ['exact', 'fuzzy', 'ambiguous', 'not_found'] as const;
export type MatchVerdict = (typeof MATCH_VERDICTS)[number];

// ── Records ───────────────────────────────────────────────────────────────────────────────

/** Totals of a period; zero means computed and zero. */
export interface OfficialTotalsOut {
  rows_count: number;
  carried_in_rows: number;
  unsettled_rows: number;
  overpaid_rows: number;
  unpaid_tranches: number;
  refused_rows: number;
  gross_official: Kopecks;
  writ_amount: Kopecks;
  payable: Kopecks;
  paid: Kopecks;
  planned: Kopecks;
  carried_out: Kopecks;
  balance: Kopecks;
  unsettled_total: Kopecks;
  /** Positive; never added to the unsettled total. */
  overpaid_total: Kopecks;
  unpaid_total: Kopecks;
}

export interface OfficialPeriodOut {
  id: string;
  date_from: string;
  /** Exclusive: this day belongs to the next period. */
  date_to: string;
  /** Inclusive, for display. */
  last_day: string;
  title: string;
  payroll_year: number;
  payroll_month: number;
  status: string;
  status_title: string;
  closed_at: string | null;
  closed_by_name: string | null;
  version: number;
  totals: OfficialTotalsOut;
  can_edit: boolean;
  blocked_reason: string | null;
}

/** An amount entered and, apart, the fact of its payment. */
export interface TrancheOut {
  id: string;
  official_row_id: string;
  kind: string;
  week_no: number | null;
  label: string;
  /** Negative on a reversal. */
  amount: Kopecks;
  paid_at: string | null;
  is_paid: boolean;
  is_reversed: boolean;
  reversal_of_id: string | null;
  reversal_basis: string | null;
  version: number;
}

export interface OfficialRowOut {
  id: string;
  official_period_id: string;
  employee_id: string;
  employee_name: string;
  employee_status: string | null;
  gross_official: Kopecks;
  writ_percent: DecimalString | null;
  writ_amount: Kopecks;
  payable: Kopecks;
  paid: Kopecks;
  /** Entered as tranches without a date; does not reduce the balance. */
  planned: Kopecks;
  carried_out: Kopecks;
  /** Negative is an overpayment, neither zero nor an error. */
  balance: Kopecks;
  state: string;
  state_title: string;
  note: string | null;
  is_carried_in: boolean;
  carried_from_period_id: string | null;
  carried_from_title: string | null;
  carry_refused_basis: string | null;
  flags: string[];
  review_reason: string | null;
  tranche_count: number;
  version: number;
  tranches: TrancheOut[];
}

/** An item that did not go in, named one by one with the reason. */
export interface SkippedOut {
  id?: string | null;
  label: string;
  reason: string;
}

export interface StateOptionOut {
  code: string;
  title: string;
}

export interface ReviewPanelOut {
  carried_in_rows: number;
  overpaid_rows: number;
  unpaid_tranches: number;
  refused_rows: number;
  no_details_rows: number;
  carried_in_total: Kopecks;
  overpaid_total: Kopecks;
  unpaid_total: Kopecks;
  refused_total: Kopecks;
  /** Kept apart from the zeros: checked and clean must be said in words. */
  nothing_to_check: boolean;
  summary: string;
}

/** Everything the period screen needs in one answer. */
export interface OfficialGridOut {
  period: OfficialPeriodOut;
  rows: OfficialRowOut[];
  weeks: number[];
  states: StateOptionOut[];
  /** Rows after the filter. */
  rows_shown: number;
  /** All rows of the period: tells an empty period from a filter that found nothing. */
  rows_total: number;
  review: ReviewPanelOut;
  can_edit: boolean;
  blocked_reason: string | null;
}

export interface WritOrderOut {
  id: string;
  employee_id: string;
  employee_name: string;
  percent: DecimalString;
  document_number: string | null;
  basis: string;
  date_from: string;
  date_to: string | null;
  is_active: boolean;
}

export interface WritOrderIn {
  employee_id: string;
  percent: DecimalString;
  basis: string;
  date_from: string;
  date_to?: string | null;
  document_number?: string | null;
}

export interface EmployeeCircuitOut {
  employee_id: string;
  employee_name: string;
  rows: OfficialRowOut[];
  totals: OfficialTotalsOut;
  writ_orders: WritOrderOut[];
}

export interface ClosePreviewOut {
  rows_total: number;
  settled_rows: number;
  carry_rows: number;
  carry_people: number;
  refused_rows: number;
  overpaid_rows: number;
  unpaid_tranches: number;
  carry_total: Kopecks;
  refused_total: Kopecks;
  overpaid_total: Kopecks;
  unpaid_total: Kopecks;
  /** Null: the next period will be created by closing. */
  next_period_id: string | null;
  next_period_title: string;
  /** Empty: closing is allowed. */
  blockers: string[];
  summary: string;
}

export interface CloseOut {
  period: OfficialPeriodOut;
  carried_rows: number;
  carried_people: number;
  carried_total: Kopecks;
  next_period_id: string;
  next_period_title: string;
}

export interface ReopenPreviewOut {
  carried_rows: number;
  carried_total: Kopecks;
  paid_rows: number;
  paid_total: Kopecks;
  paid_people: string[];
  blockers: string[];
  summary: string;
}

export interface ReopenOut {
  period: OfficialPeriodOut;
  reverted_rows: number;
  reverted_total: Kopecks;
}

/** One pasted line as it is; never parsed on the client. */
export interface MatchLineIn {
  name: string;
  /** As pasted: "51 869,40", "51869.4", "51 869", or empty. */
  amount: string;
}

export interface EmployeeCandidateOut {
  employee_id: string;
  employee_name: string;
  status: string | null;
  status_title?: string | null;
}

export interface MatchRowOut {
  line: number;
  raw_name: string;
  /** Null when the amount could not be read (`amount_error` says why). */
  amount: Kopecks | null;
  amount_error: string | null;
  verdict: string;
  employee_id: string | null;
  employee_name: string | null;
  note: string | null;
  candidates?: EmployeeCandidateOut[];
}

/** Matching writes nothing: the person decides after seeing the report. */
export interface MatchOut {
  rows: MatchRowOut[];
  exact_count: number;
  fuzzy_count: number;
  ambiguous_count: number;
  not_found_count: number;
  ready_count: number;
  ready_total: Kopecks;
  summary: string;
}

export interface ImportRowIn {
  employee_id: string;
  gross_official: Kopecks;
}

/** Overwrites that person's row of the period whole (amount, percent, state, note). */
export interface RowIn {
  employee_id: string;
  gross_official: Kopecks;
  writ_percent?: DecimalString | null;
  /** Empty leaves the state. */
  state?: string | null;
  note?: string | null;
}

export interface RowsLoadedOut {
  loaded: number;
  skipped: SkippedOut[];
  grid: OfficialGridOut;
}

export interface BulkStateOut {
  changed: number;
  skipped: SkippedOut[];
  grid: OfficialGridOut;
}

export interface BulkPayOut {
  paid: number;
  already_paid: number;
  skipped: SkippedOut[];
  grid: OfficialGridOut;
}

export interface TrancheIn {
  kind: ManualTrancheKind;
  /** Strictly positive. */
  amount: Kopecks;
  week_no?: number | null;
  /** Empty: entered, not yet paid. */
  paid_at?: string | null;
}

export type PeriodsParams = { year?: number };
export type GridParams = { state?: string; q?: string };
export type WritOrdersParams = { employee_id?: string; active_only?: boolean };

// ── Reads ─────────────────────────────────────────────────────────────────────────────────

/** Newest period first. */
export function fetchPeriods(
  params: PeriodsParams = {},
  options?: ReadOptions,
): Promise<ListResponse<OfficialPeriodOut>> {
  return read(
    shapes.periodListShape,
    'fetchPeriods',
    request(`/api/v1/official/periods${queryString(params)}`, { signal: options?.signal }),
  );
}

/** The server filters `rows`; `rows_total`, the totals and the review counters cover the period. */
export function fetchGrid(
  periodId: string,
  params: GridParams = {},
  options?: ReadOptions,
): Promise<OfficialGridOut> {
  return read(
    shapes.gridShape,
    'fetchGrid',
    request(`/api/v1/official/periods/${seg(periodId)}/grid${queryString(params)}`, {
      signal: options?.signal,
    }),
  );
}

export function fetchClosePreview(periodId: string, options?: ReadOptions): Promise<ClosePreviewOut> {
  return read(
    shapes.closePreviewShape,
    'fetchClosePreview',
    request(`/api/v1/official/periods/${seg(periodId)}/close-preview`, { signal: options?.signal }),
  );
}

export function fetchReopenPreview(periodId: string, options?: ReadOptions): Promise<ReopenPreviewOut> {
  return read(
    shapes.reopenPreviewShape,
    'fetchReopenPreview',
    request(`/api/v1/official/periods/${seg(periodId)}/reopen-preview`, { signal: options?.signal }),
  );
}

export function fetchEmployeeCircuit(employeeId: string, options?: ReadOptions): Promise<EmployeeCircuitOut> {
  return read(
    shapes.circuitShape,
    'fetchEmployeeCircuit',
    request(`/api/v1/official/employees/${seg(employeeId)}`, { signal: options?.signal }),
  );
}

export function fetchWritOrders(
  params: WritOrdersParams = {},
  options?: ReadOptions,
): Promise<ListResponse<WritOrderOut>> {
  return read(
    shapes.writListShape,
    'fetchWritOrders',
    request(`/api/v1/official/writ-orders${queryString(params)}`, { signal: options?.signal }),
  );
}

// ── Writes ────────────────────────────────────────────────────────────────────────────────

/** The server computes the bounds (15th to 15th). */
export function createPeriod(
  body: { year: number; month: number },
  idempotencyKey: string,
): Promise<OfficialPeriodOut> {
  return request('/api/v1/official/periods', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

/** Each row overwrites that person's row of the period whole; no version travels. */
export function upsertRows(periodId: string, rows: RowIn[]): Promise<RowsLoadedOut> {
  return read(
    shapes.rowsLoadedShape,
    'upsertRows',
    request(`/api/v1/official/periods/${seg(periodId)}/rows`, { method: 'PUT', body: { rows } }),
  );
}

/** Matches pasted surnames; writes nothing. */
export function matchNames(periodId: string, lines: MatchLineIn[]): Promise<MatchOut> {
  return read(
    shapes.matchShape,
    'matchNames',
    request(`/api/v1/official/periods/${seg(periodId)}/rows/match`, { method: 'POST', body: { lines } }),
  );
}

export function importRows(periodId: string, rows: ImportRowIn[]): Promise<RowsLoadedOut> {
  return read(
    shapes.rowsLoadedShape,
    'importRows',
    request(`/api/v1/official/periods/${seg(periodId)}/rows/import`, { method: 'POST', body: { rows } }),
  );
}

/** Writes the percents of the valid writ orders into the period's rows (carried-in rows excepted). */
export function applyWrits(periodId: string): Promise<OfficialGridOut> {
  return read(
    shapes.gridShape,
    'applyWrits',
    request(`/api/v1/official/periods/${seg(periodId)}/apply-writs`, { method: 'POST' }),
  );
}

/** `percent` null removes the withholding. */
export function setRowWrit(
  rowId: string,
  percent: DecimalString | null,
  version: number,
): Promise<OfficialRowOut> {
  return request(`/api/v1/official/rows/${seg(rowId)}/writ`, { method: 'PUT', body: { percent, version } });
}

export function setRowState(rowId: string, state: string, version: number): Promise<OfficialRowOut> {
  return request(`/api/v1/official/rows/${seg(rowId)}/state`, { method: 'PUT', body: { state, version } });
}

/** Rows it does not change come back by name in `skipped`. */
export function setStates(periodId: string, rowIds: string[], state: string): Promise<BulkStateOut> {
  return read(
    shapes.bulkStateShape,
    'setStates',
    request(`/api/v1/official/periods/${seg(periodId)}/states`, {
      method: 'POST',
      body: { row_ids: rowIds, state },
    }),
  );
}

/** A repeat with the same key and body answers the same tranche. */
export function addTranche(rowId: string, body: TrancheIn, idempotencyKey: string): Promise<TrancheOut> {
  return request(`/api/v1/official/rows/${seg(rowId)}/tranches`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function payTranche(trancheId: string, paidAt?: string | null): Promise<TrancheOut> {
  return request(`/api/v1/official/tranches/${seg(trancheId)}/pay`, {
    method: 'POST',
    body: { paid_at: paidAt ?? null },
  });
}

/** Pays what can be paid; the already paid are counted apart, the rest named in `skipped`. */
export function payTranches(
  periodId: string,
  trancheIds: string[],
  paidAt?: string | null,
): Promise<BulkPayOut> {
  return read(
    shapes.bulkPayShape,
    'payTranches',
    request(`/api/v1/official/periods/${seg(periodId)}/tranches/pay`, {
      method: 'POST',
      body: { tranche_ids: trancheIds, paid_at: paidAt ?? null },
    }),
  );
}

/** Answers the reversing record; the reversed tranche stays visible, marked `is_reversed`. */
export function reverseTranche(
  trancheId: string,
  basis: string,
  idempotencyKey: string,
): Promise<TrancheOut> {
  return request(`/api/v1/official/tranches/${seg(trancheId)}/reverse`, {
    method: 'POST',
    body: { basis },
    idempotencyKey,
    keyRequired: true,
  });
}

export function refuseCarry(rowId: string, basis: string, version: number): Promise<OfficialRowOut> {
  return request(`/api/v1/official/rows/${seg(rowId)}/refuse-carry`, {
    method: 'POST',
    body: { basis, version },
  });
}

/** Carries the rows not repaid into the next period (created when missing). */
export function closePeriod(periodId: string, version: number): Promise<CloseOut> {
  return request(`/api/v1/official/periods/${seg(periodId)}/close`, { method: 'POST', body: { version } });
}

/** Rolls the carry-over back by reversal, on a written basis. */
export function reopenPeriod(periodId: string, version: number, basis: string): Promise<ReopenOut> {
  return request(`/api/v1/official/periods/${seg(periodId)}/reopen`, {
    method: 'POST',
    body: { version, basis },
  });
}

export function createWritOrder(body: WritOrderIn, idempotencyKey: string): Promise<WritOrderOut> {
  return request('/api/v1/official/writ-orders', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

/** The period as a spreadsheet for reconciliation with the company's own book. */
export function exportOfficialPeriod(periodId: string, title: string): Promise<FileResponse> {
  return requestFile(
    `/api/v1/official/periods/${seg(periodId)}/export`,
    {},
    `Официальный контур ${title}.xlsx`,
  );
}
