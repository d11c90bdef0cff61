// The payroll module of the server interface: the monthly pay sheets by site and legal entity,
// their template columns, tariff rows and per-person calculations, the person's summary of a
// month, and every action on a sheet (create, generate, recalculate, type cells, one-off
// deductions, rows and row tariffs, templates, the four life-cycle steps).
// Decisions:
// - A column carries two titles: `title` is the company's printed word and is never rewritten
//   here; on the company's site sheet "Официально получать" holds what was already paid and
//   "Официально выдано" the rest, so the meaning travels in `source_note`, and the official split
//   is named by meaning (`official_paid`, `official_rest`), never by the form's titles.
// - Deductions hang on the person, accruals on the row: `PayrollRowOut.amounts` and
//   `PayrollEmployeeOut.amounts` are two maps that must never be added together.
// - `calculated` false is kept apart from a calculated zero: a pay decision is taken on that cell.
// - Money is whole kopecks (`Kopecks`); rates (six decimals), hours (two) and norms (one) travel as
//   decimal text, since a rate read as a float turns 85 000 for 558 hours into 84 816.
// - Path parameters are percent-encoded, one segment each: an id is never allowed to add a segment.
// - Reads take the door's options last, to carry the caller's abort signal; writes take none.
//   Every answer, of a read or a write, is read by its record's shape (`shapes/payroll`): the
//   person a cell save or a one-off deduction answers is written into the cached grid (a person
//   that came without `review_notes` once took the person panel down on `.length`), and the
//   reports of the other writes are drawn in result lines, whose figures show the marker.
// - Every call that creates requires the form's idempotency key: generation (a double press must
//   not create a second batch of sheets), a single sheet (the administrative sheet cannot be
//   deleted) and a row added to a sheet (a second row would pay the person twice). Recalculations
//   send none on purpose (a repeat after filling a tariff must recalculate, not replay), nor do the
//   edits and life-cycle steps, which the version and the expected total guard. The four life-cycle
//   steps send `{}` when the caller gives no body, so the server always gets a JSON object.
import { request, requestFile, type RequestOptions } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import type { DecimalString, FileResponse, Kopecks, ListResponse } from '@/shared/api/types';
import {
  EMPLOYEE,
  EMPLOYEE_CARD,
  GENERATE,
  GRID,
  PAYROLL,
  PAYROLL_STATUSES,
  RECALC,
  RECALC_PERIOD,
  REGISTRY,
  ROW,
  SITE_TEMPLATE,
  TEMPLATE,
  TEMPLATE_LIST,
  type COLUMN_BEHAVIOURS,
  type COLUMN_KINDS,
  type RATE_MODES,
  type ROW_TYPES,
} from './shapes/payroll';

/** What a read may carry through the door: the caller's abort signal. */
export type ReadOptions = Pick<RequestOptions, 'signal'>;

const seg = (id: string) => encodeURIComponent(id);

// ── Code lists ────────────────────────────────────────────────────────────────────────────

export { COLUMN_BEHAVIOURS, COLUMN_KINDS, PAYROLL_STATUSES, RATE_MODES, ROW_TYPES } from './shapes/payroll';

export type ColumnBehaviour = (typeof COLUMN_BEHAVIOURS)[number];
export type ColumnKind = (typeof COLUMN_KINDS)[number];
export type PayrollStatus = (typeof PAYROLL_STATUSES)[number];
export function isPayrollStatus(value: unknown): value is PayrollStatus {
  return typeof value === 'string' && (PAYROLL_STATUSES as readonly string[]).includes(value);
}
export type RowType = (typeof ROW_TYPES)[number];
export type RateMode = (typeof RATE_MODES)[number];

// Column codes whose value lies in a field of its own rather than in `amounts`.
export const COLUMN_HOURS = 'hours';
export const COLUMN_RATE = 'rate';
export const COLUMN_ACCRUED = 'accrued';
/** The person's `advance_total`; `amounts.advance` may be larger (advances carried from earlier months). */
export const COLUMN_ADVANCE = 'advance';
export const COLUMN_OFFICIAL_PAID = 'official_paid';
export const COLUMN_OFFICIAL_REST = 'official_rest';
export const COLUMN_TOTAL = 'total';

// ── Records of a sheet ────────────────────────────────────────────────────────────────────

/** Totals of a sheet; zero means computed and zero, never unknown. */
export interface PayrollTotalsOut {
  employees_count: number;
  rows_count: number;
  excluded_rows: number;
  accrued: Kopecks;
  total_payout: Kopecks;
}

/** A sheet with its header, state and totals; `site_id` null is the administrative sheet. */
export interface PayrollOut {
  id: string;
  site_id: string | null;
  site_name: string | null;
  site_city?: string | null;
  legal_entity_id: string;
  legal_entity_name: string;
  period_year: number;
  period_month: number;
  period_title: string;
  number: string | null;
  status: string;
  status_title: string;
  is_administrative: boolean;
  template_id: string | null;
  template_title: string | null;
  totals: PayrollTotalsOut;
  /** How many people really were calculated; never derived from the totals. */
  calculated_employees: number;
  blocking_employees: number;
  rows_without_hours: number;
  rows_without_rate: number;
  timesheet_status?: string | null;
  zero_reason?: string | null;
  version: number;
  can_edit: boolean;
  blocked_reason?: string | null;
  norm_hours?: DecimalString | null;
  fact_hours?: DecimalString | null;
  official_period_id?: string | null;
  prepared_at?: string | null;
  approved_at?: string | null;
  second_approved_at?: string | null;
  paid_at?: string | null;
}

/** A template column: `title` is the company's printed word, `catalog_title` the catalog's. */
export interface PayrollColumnOut {
  code: string;
  title: string;
  catalog_title: string;
  is_overridden: boolean;
  /** The title set in this template; null inherits the catalog's (kept apart from `title`). */
  title_override: string | null;
  kind: string;
  kind_title: string;
  behaviour: string;
  behaviour_hint: string | null;
  lock_reason: string | null;
  source_note: string | null;
  requires_basis: boolean;
  schedule_default: Kopecks | null;
  sort_order: number;
  is_visible: boolean;
}

export interface PayrollTemplateOut {
  id: string;
  code: string;
  title: string;
  is_administrative: boolean;
  is_default: boolean;
  is_active: boolean;
  version: number;
  columns?: PayrollColumnOut[];
  columns_count: number;
  sites_count: number;
  site_types_count: number;
}

export interface TemplateBriefOut {
  id: string;
  code: string;
  title: string;
  is_administrative: boolean;
}

/** A tariff row; it carries no deductions (those hang on the person). */
export interface PayrollRowOut {
  id: string;
  assignment_id: string | null;
  post_name: string | null;
  row_type: string;
  row_type_title: string;
  hours: DecimalString | null;
  /** Six decimals; rounding to roubles is for display only. */
  rate: DecimalString | null;
  period_amount: Kopecks | null;
  norm_hours: DecimalString | null;
  accrued: Kopecks;
  accrued_before_penalty?: Kopecks | null;
  rate_mode?: string | null;
  rate_mode_title?: string | null;
  target_amount?: Kopecks | null;
  rate_change_basis?: string | null;
  rate_displayed?: number | null;
  is_excluded: boolean;
  exclusion_basis: string | null;
  /** The row's accruals by column; never to be added to the person's `amounts`. */
  amounts?: Record<string, Kopecks>;
  sort_order: number;
  version: number;
}

export interface DeductionOverrideOut {
  amount: Kopecks;
  basis: string;
}

/** Another sheet of the same person, month and legal entity. */
export interface MonthSiblingOut {
  payroll_id: string;
  payroll_employee_id: string;
  site_name: string | null;
  status: string;
  status_title: string;
  accruals_total: Kopecks;
  official_paid: Kopecks | null;
  official_rest: Kopecks | null;
  advance_total: Kopecks;
  amounts: Record<string, Kopecks>;
  total_payout: Kopecks;
  calculated_at: string | null;
}

export interface ExplainStepOut {
  step: number;
  code: string;
  title: string;
  text: string;
  amount?: Kopecks | null;
  running_total?: Kopecks | null;
  /** From the server, never derived from `code` (debt steps build their codes from the debt type). */
  direction?: 'accrual' | 'deduction' | 'total' | 'info' | string;
}

/** The calculation of one person in one sheet; the cascade of deductions applies here once. */
export interface PayrollEmployeeOut {
  id: string;
  employee_id: string;
  employee_name: string;
  employee_status: string | null;
  accruals_total: Kopecks;
  /** Null: hidden from the role (the key is still there). */
  official_paid: Kopecks | null;
  official_rest: Kopecks | null;
  unofficial_base: Kopecks;
  advance_total: Kopecks;
  /** Negative: the accruals fall short of the advance. */
  after_advance: Kopecks;
  total_payout: Kopecks;
  flag_zeroed_by_cascade: boolean;
  no_official_row: boolean;
  flags: string[];
  review_notes: string[];
  explain?: ExplainStepOut[];
  amounts?: Record<string, Kopecks>;
  rows?: PayrollRowOut[];
  deduction_overrides?: Record<string, DeductionOverrideOut>;
  /** Null: not calculated yet, the sums are unknown rather than zero. */
  calculated_at: string | null;
  payout_fact_id: string | null;
  payout_last4: string | null;
  payout_method: string | null;
  paid_at: string | null;
  /** The last mark only. */
  paid_amount: Kopecks | null;
  paid_method: string | null;
  /** All active marks; what is still owed is read from here, never from `paid_amount`. */
  paid_total: Kopecks;
  version: number;
  month_siblings?: MonthSiblingOut[];
  month_siblings_hidden?: boolean;
}

/** Everything the sheet screen needs in one answer, so the counters never disagree with the grid. */
export interface PayrollGridOut {
  payroll: PayrollOut;
  template: TemplateBriefOut | null;
  columns?: PayrollColumnOut[];
  employees?: PayrollEmployeeOut[];
  totals: PayrollTotalsOut;
  /** False: the sums are still zeros, not zero to pay. */
  calculated: boolean;
  status_options?: Record<string, string>;
}

// ── Summary by person ─────────────────────────────────────────────────────────────────────

export interface EmployeePayrollBriefOut {
  payroll_id: string;
  site_id: string | null;
  site_name: string | null;
  period_year: number;
  period_month: number;
  period_title: string;
  status: string;
  status_title: string;
  number: string | null;
  accrued: Kopecks;
  total_payout: Kopecks;
  rows_count: number;
}

export interface EmployeeEntityOut {
  legal_entity_id: string;
  legal_entity_name: string;
  accrued: Kopecks;
  total_payout: Kopecks;
  payrolls: EmployeePayrollBriefOut[];
}

/** The person's sheets of a month by legal entity; sums of different entities are never added. */
export interface EmployeePayrollsOut {
  employee_id: string;
  employee_name: string;
  employee_status: string | null;
  period_year: number | null;
  period_month: number | null;
  entities?: EmployeeEntityOut[];
  entities_count: number;
  note: string | null;
}

// ── Queries ───────────────────────────────────────────────────────────────────────────────

export type RegistryFilter = {
  year?: number;
  month?: number;
  status?: string;
  legal_entity_id?: string;
  site_id?: string;
  /** A sheet stores no customer: the server filters through the customer's sites. */
  customer_id?: string;
  administrative_only?: boolean;
};

export type EmployeeCardParams = { year?: number; month?: number };

/** The two forms of the sheet file: as on screen, or the printed form people sign. */
export type PayrollExportForm = 'sheet' | 'signing';

// ── Bodies and answers of the actions ─────────────────────────────────────────────────────

export interface SalaryRowIn {
  employee_id: string;
  amount: Kopecks;
  post_name?: string | null;
}

export interface PayrollIn {
  year: number;
  month: number;
  site_id?: string | null;
  legal_entity_id?: string | null;
  payroll_template_id?: string | null;
  salary_rows?: SalaryRowIn[];
}

export interface TemplateColumnIn {
  column_code: string;
  is_visible?: boolean;
  title_override?: string | null;
}

export interface TemplateColumnsIn {
  /** The whole set, in its order. */
  columns: TemplateColumnIn[];
  version?: number | null;
}

/** One typed cell; only columns of behaviour `input` are accepted (bonus, other bonuses, fine). */
export interface CellIn {
  column_code: string;
  /** A sheet has no negative sums. */
  amount: Kopecks;
  basis?: string | null;
}

/** One person's cells, recalculated as one unit (the cascade applies once over all rows). */
export interface CellsIn {
  cells: CellIn[];
  version?: number | null;
}

export interface DeductionOverrideIn {
  /** Null returns to the schedule; zero withholds nothing in this sheet. */
  amount: Kopecks | null;
  basis: string;
  version?: number | null;
}

export interface PayrollRowPatchIn {
  hours?: DecimalString | null;
  accrued?: Kopecks | null;
  is_excluded?: boolean | null;
  exclusion_basis?: string | null;
  version?: number | null;
}

/** A one-off tariff of one row in this sheet; the assignment's tariff does not change. */
export interface RowRateIn {
  basis: string;
  rate_mode?: RateMode | null;
  period_amount?: Kopecks | null;
  norm_hours?: DecimalString | null;
  target_amount?: Kopecks | null;
  hourly_rate?: DecimalString | null;
  version?: number | null;
}

export interface PayrollRowIn {
  employee_id: string;
  row_type?: RowType;
  assignment_id?: string | null;
  hours?: DecimalString | null;
  accrued?: Kopecks | null;
  sort_order?: number | null;
}

export interface ReviewNoteOut {
  employee_id: string;
  employee_name: string;
  notes?: string[];
}

export interface RecalcOut {
  payroll_id: string;
  employees: number;
  rows: number;
  accrued: Kopecks;
  total_payout: Kopecks;
  config_version: string;
  summary: string;
  review?: ReviewNoteOut[];
  siblings_recalculated?: number;
}

export interface GenerateIn {
  year: number;
  month: number;
  site_ids?: string[];
  legal_entity_id?: string | null;
}

export interface GenerateSiteOut {
  site_id: string;
  site_name: string;
  payroll_id: string | null;
  created: boolean;
  employees: number;
  rows: number;
  norm_hours: DecimalString | null;
  template_title: string | null;
  /** Why the site was skipped; a skip without a reason reads as a failure. */
  reason: string | null;
}

/** The payroll module's generation report (the timesheet module has its own `GenerateOut`). */
export interface GenerateOut {
  year: number;
  month: number;
  created: number;
  skipped: number;
  employees: number;
  rows: number;
  /** A repeat under the same key, answered with the earlier report. */
  repeated: boolean;
  summary: string;
  sites?: GenerateSiteOut[];
}

export interface RecalcPeriodIn {
  year: number;
  month: number;
  site_ids?: string[];
  legal_entity_id?: string | null;
}

export interface RecalcReasonOut {
  /** The interface acts on one code, `rate_missing`. */
  code: string;
  people: number;
  rows: number;
  blocking: boolean;
  text: string;
  next_action: string;
}

export interface RecalcSheetOut {
  payroll_id: string;
  site_name: string;
  status: string;
  recalculated: boolean;
  employees: number;
  accrued: Kopecks;
  total_payout: Kopecks;
  blocking_employees: number;
  reason: string | null;
}

export interface RecalcPeriodOut {
  year: number;
  month: number;
  payrolls: number;
  recalculated: number;
  skipped: number;
  employees: number;
  sheets_with_money: number;
  accrued: Kopecks;
  total_payout: Kopecks;
  rate_pulled: number;
  rate_refreshed?: number;
  blocking_employees: number;
  reasons: RecalcReasonOut[];
  sheets: RecalcSheetOut[];
  summary: string;
}

export interface SiteTemplateIn {
  payroll_template_id?: string | null;
  version?: number | null;
}

export interface SiteTemplateOut {
  site_id: string;
  site_name: string;
  payroll_template_id: string | null;
  template_code: string | null;
  template_title: string | null;
  source?: 'site' | 'site_type' | 'default' | null;
  source_title?: string | null;
  version: number;
}

/** The body of the four life-cycle steps; every key optional. */
export interface LifecycleIn {
  version?: number | null;
  /** The total the person saw; a mismatch stops the approval and names the new number. */
  expected_total_payout?: Kopecks | null;
  /** Marking paid only: the day of the transfer; empty is today. */
  paid_on?: string | null;
}

export interface ReturnToWorkIn {
  basis: string;
}

// ── Reads ─────────────────────────────────────────────────────────────────────────────────

/** The month's registry of sheets, administrative sheets included. */
export async function fetchRegistry(
  params: RegistryFilter = {},
  options?: ReadOptions,
): Promise<ListResponse<PayrollOut>> {
  const answer = await request<ListResponse<PayrollOut>>(`/api/v1/payroll${queryString(params)}`, {
    signal: options?.signal,
  });
  return conformAnswer(REGISTRY, answer, 'payroll registry');
}

/** The whole sheet in one answer. */
export async function fetchGrid(payrollId: string, options?: ReadOptions): Promise<PayrollGridOut> {
  const answer = await request<PayrollGridOut>(`/api/v1/payroll/${seg(payrollId)}`, {
    signal: options?.signal,
  });
  return conformAnswer(GRID, answer, 'payroll grid');
}

/** Refused with 403 for roles to which templates are not open; callers tell that from a failed load. */
export async function fetchTemplates(options?: ReadOptions): Promise<ListResponse<PayrollTemplateOut>> {
  const answer = await request<ListResponse<PayrollTemplateOut>>('/api/v1/payroll/templates', {
    signal: options?.signal,
  });
  return conformAnswer(TEMPLATE_LIST, answer, 'payroll templates');
}

export async function fetchTemplate(templateId: string, options?: ReadOptions): Promise<PayrollTemplateOut> {
  const answer = await request<PayrollTemplateOut>(`/api/v1/payroll/templates/${seg(templateId)}`, {
    signal: options?.signal,
  });
  return conformAnswer(TEMPLATE, answer, 'payroll template');
}

/** One person's sheets of a month, grouped by legal entity. */
export async function fetchEmployeeCard(
  employeeId: string,
  params: EmployeeCardParams = {},
  options?: ReadOptions,
): Promise<EmployeePayrollsOut> {
  const answer = await request<EmployeePayrollsOut>(
    `/api/v1/payroll/employees/${seg(employeeId)}${queryString(params)}`,
    { signal: options?.signal },
  );
  return conformAnswer(EMPLOYEE_CARD, answer, 'payroll employee card');
}

/** The sheet as a file: "sheet" as on screen, or "signing" with the columns "Дата" and "Подпись". */
export function exportPayroll(payrollId: string, form: PayrollExportForm = 'sheet'): Promise<FileResponse> {
  return requestFile(`/api/v1/payroll/${seg(payrollId)}/export${queryString({ form })}`);
}

// ── Actions ───────────────────────────────────────────────────────────────────────────────

/** One sheet; money reaches it only through recalculation. A repeat under the same key answers the sheet made. */
export async function createPayroll(body: PayrollIn, idempotencyKey: string): Promise<PayrollOut> {
  const answer = await request<PayrollOut>('/api/v1/payroll', { method: 'POST', body, idempotencyKey, keyRequired: true });
  return conformAnswer(PAYROLL, answer, 'payroll');
}

/** The month's sheets at once; a repeat under the same key answers the earlier report (`repeated`). */
export async function generatePayrolls(body: GenerateIn, idempotencyKey: string): Promise<GenerateOut> {
  const answer = await request<GenerateOut>('/api/v1/payroll/generate', {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
  return conformAnswer(GENERATE, answer, 'payroll generation');
}

/** Every sheet of the period; no key: it creates no money records and a repeat makes sense. */
export async function recalculatePeriod(body: RecalcPeriodIn): Promise<RecalcPeriodOut> {
  const answer = await request<RecalcPeriodOut>('/api/v1/payroll/recalculate-period', { method: 'POST', body });
  return conformAnswer(RECALC_PERIOD, answer, 'period recalculation');
}

export async function setTemplateColumns(templateId: string, body: TemplateColumnsIn): Promise<PayrollTemplateOut> {
  const answer = await request<PayrollTemplateOut>(`/api/v1/payroll/templates/${seg(templateId)}/columns`, {
    method: 'PUT',
    body,
  });
  return conformAnswer(TEMPLATE, answer, 'payroll template');
}

export async function setSiteTemplate(siteId: string, body: SiteTemplateIn): Promise<SiteTemplateOut> {
  const answer = await request<SiteTemplateOut>(`/api/v1/payroll/sites/${seg(siteId)}/template`, {
    method: 'PUT',
    body,
  });
  return conformAnswer(SITE_TEMPLATE, answer, 'site template');
}

/**
 * Typed cells of one person (the employee's id, not the calculation's); answers the person
 * recalculated, `explain` filled. 409 when `version` is given and the calculation changed.
 */
export async function setCells(
  payrollId: string,
  employeeId: string,
  body: CellsIn,
): Promise<PayrollEmployeeOut> {
  const answer = await request<PayrollEmployeeOut>(
    `/api/v1/payroll/${seg(payrollId)}/employees/${seg(employeeId)}/cells`,
    { method: 'PUT', body },
  );
  return conformAnswer(EMPLOYEE, answer, 'payroll person');
}

/** A one-off deduction of one debt type in this sheet; answers the person recalculated. */
export async function setDeductionOverride(
  payrollId: string,
  employeeId: string,
  columnCode: string,
  body: DeductionOverrideIn,
): Promise<PayrollEmployeeOut> {
  const answer = await request<PayrollEmployeeOut>(
    `/api/v1/payroll/${seg(payrollId)}/employees/${seg(employeeId)}/deductions/${seg(columnCode)}`,
    { method: 'PUT', body },
  );
  return conformAnswer(EMPLOYEE, answer, 'payroll person');
}

/** The whole sheet, one journal entry; answers a summary, not the grid. */
export async function recalculate(payrollId: string): Promise<RecalcOut> {
  const answer = await request<RecalcOut>(`/api/v1/payroll/${seg(payrollId)}/recalculate`, { method: 'POST' });
  return conformAnswer(RECALC, answer, 'payroll recalculation');
}

export async function updateRow(rowId: string, body: PayrollRowPatchIn): Promise<PayrollRowOut> {
  const answer = await request<PayrollRowOut>(`/api/v1/payroll/rows/${seg(rowId)}`, { method: 'PUT', body });
  return conformAnswer(ROW, answer, 'payroll row');
}

export async function setRowRate(rowId: string, body: RowRateIn): Promise<PayrollRowOut> {
  const answer = await request<PayrollRowOut>(`/api/v1/payroll/rows/${seg(rowId)}/rate`, { method: 'PUT', body });
  return conformAnswer(ROW, answer, 'payroll row');
}

/** A new row of a person; the tariff is taken from the assignment. A repeat under the same key adds no second row. */
export async function addRow(
  payrollId: string,
  body: PayrollRowIn,
  idempotencyKey: string,
): Promise<PayrollRowOut> {
  const answer = await request<PayrollRowOut>(`/api/v1/payroll/${seg(payrollId)}/rows`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
  return conformAnswer(ROW, answer, 'payroll row');
}

/** draft → review: recalculated, checked and sent for approval. */
export async function submitPayroll(payrollId: string, body: LifecycleIn = {}): Promise<PayrollOut> {
  const answer = await request<PayrollOut>(`/api/v1/payroll/${seg(payrollId)}/submit`, { method: 'POST', body });
  return conformAnswer(PAYROLL, answer, 'payroll');
}

/** The second level of approval; the sheet stays in review with `second_approved_at` set. */
export async function secondApprovePayroll(payrollId: string, body: LifecycleIn = {}): Promise<PayrollOut> {
  const answer = await request<PayrollOut>(`/api/v1/payroll/${seg(payrollId)}/second-approve`, { method: 'POST', body });
  return conformAnswer(PAYROLL, answer, 'payroll');
}

/** review → approved; stopped when `expected_total_payout` differs from the server's total. */
export async function approvePayroll(payrollId: string, body: LifecycleIn = {}): Promise<PayrollOut> {
  const answer = await request<PayrollOut>(`/api/v1/payroll/${seg(payrollId)}/approve`, { method: 'POST', body });
  return conformAnswer(PAYROLL, answer, 'payroll');
}

/** approved → paid; everyone without a mark gets one for the whole total on `paid_on`. */
export async function markPayrollPaid(payrollId: string, body: LifecycleIn = {}): Promise<PayrollOut> {
  const answer = await request<PayrollOut>(`/api/v1/payroll/${seg(payrollId)}/mark-paid`, { method: 'POST', body });
  return conformAnswer(PAYROLL, answer, 'payroll');
}

/** approved → back in work on a written basis; the money records are reversed. */
export async function returnPayrollToWork(payrollId: string, body: ReturnToWorkIn): Promise<PayrollOut> {
  const answer = await request<PayrollOut>(`/api/v1/payroll/${seg(payrollId)}/return-to-work`, { method: 'POST', body });
  return conformAnswer(PAYROLL, answer, 'payroll');
}
