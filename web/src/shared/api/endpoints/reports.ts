// The reports module of the server interface: staffing by site (heads and hours), the month's
// pay-sheet summary, deductions by person, debts by type with the dismissed debtors, the payout
// register, cash flow of accountable money with the month's reconciliation, the pay trend by month,
// the cash trend by day, the reconciliation statement, and their spreadsheet files.
// Decisions:
// - Every percentage and every total by a cut comes from the server computed and is never
//   recomputed here: two places dividing the same numbers would one day disagree.
// - Null or an absent key never means zero: `percent` null is a site with no active posts, hours
//   null a month not asked or without a timesheet, `calculated` false a sum not yet known.
// - Queries are built from the caller's parameters in the caller's order; absent values are not
//   sent. The staffing file is asked with the chosen month like the report, so it holds its hours.
// - Fallback file names write the month with two digits ("Сводка 03.2026.xlsx"); the server's
//   `Content-Disposition` name wins when it sends one.
// - No call takes an abort signal or an idempotency key.
// - Every report is read by its record's shape (./shapes/reports): a missing list reads as empty
//   and an answer that deviated is never written to the stored cache, so a bad line fails its own
//   block of the summary, not the screen.
import { requestFile, request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { DecimalString, FileResponse, Kopecks } from '@/shared/api/types';
import * as shapes from './shapes/reports';

/** An answer taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

/** The three filters the reports share; each report has its own period. */
export type ReportScope = {
  legal_entity_id?: string;
  customer_id?: string;
  site_id?: string;
};

export type MonthParams = { year: number; month: number };

// ── Staffing ──────────────────────────────────────────────────────────────────────────────

export interface SiteStaffing {
  site_id: string;
  site_name: string;
  customer_name?: string | null;
  city?: string | null;
  legal_entity_id: string;
  legal_entity_name: string;
  required: number;
  assigned: number;
  deficit: number;
  /** Null when the site has no active posts: nothing to divide by, and zero would be untrue. */
  percent?: number | null;
  norm_hours?: DecimalString | null;
  fact_hours?: DecimalString | null;
  deficit_hours?: DecimalString | null;
}

export interface StaffingGroup {
  key: string;
  title: string;
  sites: number;
  required: number;
  assigned: number;
  deficit: number;
  norm_hours?: DecimalString | null;
  fact_hours?: DecimalString | null;
  deficit_hours?: DecimalString | null;
}

/** The reports module's staffing answer (the organisation module has its own `StaffingOut`). */
export interface StaffingOut {
  items: SiteStaffing[];
  total_required: number;
  total_assigned: number;
  total_deficit: number;
  understaffed_sites: number;
  by_customer?: StaffingGroup[];
  by_legal_entity?: StaffingGroup[];
  total_norm_hours?: DecimalString | null;
  total_fact_hours?: DecimalString | null;
  total_deficit_hours?: DecimalString | null;
  /** Norm minus fact over the sites with known hours; negative is overtime. */
  total_net_hours?: DecimalString | null;
  generated_at: string;
}

export type StaffingParams = ReportScope & { year?: number; month?: number };

// ── Pay-sheet summary ─────────────────────────────────────────────────────────────────────

export interface SitePayroll {
  payroll_id: string;
  site_id?: string | null;
  /** Null for the administrative sheet. */
  site_name?: string | null;
  legal_entity_id: string;
  legal_entity_name: string;
  status: string;
  status_title: string;
  employees: number;
  hours_fact: DecimalString;
  /** At least one person was calculated; a zero of an uncalculated sheet is unknown. */
  calculated?: boolean;
  unknown_employees?: number;
  accrued: Kopecks;
  official_total: Kopecks;
  /** The advance asked to be withheld. */
  advance_total: Kopecks;
  /** What was really withheld. */
  advance_withheld: Kopecks;
  deductions_total: Kopecks;
  total_payout: Kopecks;
}

export interface PayrollSummaryOut {
  period_year: number;
  period_month: number;
  total_employees: number;
  items: SitePayroll[];
  total_accrued: Kopecks;
  total_official: Kopecks;
  total_advance: Kopecks;
  total_advance_withheld: Kopecks;
  total_deductions: Kopecks;
  total_payout: Kopecks;
  /** Above zero: the totals are incomplete. */
  total_unknown_employees?: number;
  generated_at: string;
}

export type PayrollSummaryParams = ReportScope & MonthParams;

// ── Deductions ────────────────────────────────────────────────────────────────────────────

export interface DeductionKindOut {
  code: string;
  title: string;
  total: Kopecks;
  people: number;
}

export interface DeductionPersonOut {
  employee_id: string;
  employee_name: string;
  sites: string[];
  /** Non-zero entries only. */
  amounts: Record<string, Kopecks>;
  total: Kopecks;
}

export interface DeductionsReportOut {
  period_year: number;
  period_month: number;
  kinds: DeductionKindOut[];
  items: DeductionPersonOut[];
  total: Kopecks;
  /** Zero means there are no sheets, not that nothing was withheld. */
  sheets: number;
  sheets_calculated: number;
  generated_at: string;
}

export type EntityMonthParams = MonthParams & { legal_entity_id?: string };

// ── Debts ─────────────────────────────────────────────────────────────────────────────────

export interface DebtTypeRow {
  debt_type: string;
  title: string;
  people: number;
  debts: number;
  initial_total: Kopecks;
  outstanding_total: Kopecks;
  repaid_in_period: Kopecks;
}

export interface LeavingDebtor {
  employee_id: string;
  employee_name: string;
  debts: number;
  outstanding: Kopecks;
}

export interface DebtsReportOut {
  period_from: string;
  period_to: string;
  items: DebtTypeRow[];
  total_outstanding: Kopecks;
  total_repaid: Kopecks;
  leaving_with_debt: LeavingDebtor[];
  generated_at: string;
}

// ── Payout register ───────────────────────────────────────────────────────────────────────

export interface PayoutRegisterRow {
  employee_id: string;
  employee_name: string;
  legal_entity_id: string;
  legal_entity_name: string;
  total_payout: Kopecks;
  /** The last four digits of the card or phone; the full number is never here. */
  payout_last4?: string | null;
  payout_method?: string | null;
  is_paid: boolean;
}

export interface PayoutRegisterOut {
  period_year: number;
  period_month: number;
  items: PayoutRegisterRow[];
  total_employees: number;
  paid_employees: number;
  total_payout: Kopecks;
  paid_total: Kopecks;
  generated_at: string;
}

export type PayoutRegisterParams = ReportScope & MonthParams;

// ── Cash flow ─────────────────────────────────────────────────────────────────────────────

export interface CategoryFlowRow {
  category_id: string;
  category_code: string;
  category_title: string;
  claims: number;
  amount: Kopecks;
  /** The share, computed by the server. */
  percent: number;
}

export interface CashFlowReportOut {
  period_from: string;
  period_to: string;
  items: CategoryFlowRow[];
  total_amount: Kopecks;
  total_claims: number;
  // The month's reconciliation, computed by the server; null or absent for people to whom the
  // cash desk does not issue, under a person filter, and from an older server.
  issued_total?: Kopecks | null;
  issued_count?: number | null;
  /** Null under a legal-entity filter: a return has no legal entity. */
  returned_total?: Kopecks | null;
  /** Below zero: more was spent than issued. */
  left_total?: Kopecks | null;
  generated_at: string;
}

export type CashFlowQuery = {
  year: number;
  month: number;
  legal_entity_id?: string;
  accountable_person_id?: string;
  /** Only when the person chose no month: an empty month answers the latest earlier one. */
  latest_if_empty?: boolean;
};

export type CashFlowExportParams = Omit<CashFlowQuery, 'latest_if_empty'>;

// ── Trends ────────────────────────────────────────────────────────────────────────────────

export interface PayrollMonthRow {
  period_year: number;
  period_month: number;
  label: string;
  employees: number;
  /** `official_total`, `deductions_total` and `total_payout` add up to it exactly. */
  accrued: Kopecks;
  official_total: Kopecks;
  deductions_total: Kopecks;
  total_payout: Kopecks;
}

export interface PayrollTrendOut {
  items: PayrollMonthRow[];
  /** How many months were asked; fewer items means the other months have no sheets. */
  months: number;
  generated_at: string;
}

export type PayrollTrendParams = MonthParams & {
  months?: number;
  legal_entity_id?: string;
  customer_id?: string;
  site_id?: string;
};

export interface CashDayRow {
  day: string;
  issued: Kopecks;
  returned: Kopecks;
  spent: Kopecks;
}

export interface CashTrendOut {
  period_from: string;
  period_to: string;
  /** The days run without gaps; a day without movement comes with zeros. */
  items: CashDayRow[];
  total_issued: Kopecks;
  total_returned: Kopecks;
  total_spent: Kopecks;
  generated_at: string;
}

export type CashTrendParams = { days?: number; legal_entity_id?: string; accountable_person_id?: string };

export type ReconciliationParams = { legal_entity_id?: string; accountable_person_id?: string };

// ── Calls ─────────────────────────────────────────────────────────────────────────────────

/** "{MM}.{YYYY}" with the month in two digits. */
export function monthStamp(year: number, month: number): string {
  return `${String(month).padStart(2, '0')}.${year}`;
}

/** Without a month it counts heads on posts today; with one it adds the month's hours. */
export function fetchStaffing(params: StaffingParams = {}): Promise<StaffingOut> {
  return read(
    shapes.staffingShape,
    'fetchStaffing',
    request(`/api/v1/reports/staffing${queryString(params)}`),
  );
}

export function exportStaffing(params: StaffingParams = {}): Promise<FileResponse> {
  return requestFile(`/api/v1/reports/staffing/export${queryString(params)}`, {}, 'Укомплектованность.xlsx');
}

export function fetchPayrollSummary(params: PayrollSummaryParams): Promise<PayrollSummaryOut> {
  return read(
    shapes.payrollSummaryShape,
    'fetchPayrollSummary',
    request(`/api/v1/reports/payroll-summary${queryString(params)}`),
  );
}

export function exportPayrollSummary(params: PayrollSummaryParams): Promise<FileResponse> {
  return requestFile(
    `/api/v1/reports/payroll-summary/export${queryString(params)}`,
    {},
    `Сводка ${monthStamp(params.year, params.month)}.xlsx`,
  );
}

export function fetchDeductions(params: EntityMonthParams): Promise<DeductionsReportOut> {
  return read(
    shapes.deductionsShape,
    'fetchDeductions',
    request(`/api/v1/reports/deductions${queryString(params)}`),
  );
}

export function fetchDebtsReport(params: EntityMonthParams): Promise<DebtsReportOut> {
  return read(
    shapes.debtsReportShape,
    'fetchDebtsReport',
    request(`/api/v1/reports/debts${queryString(params)}`),
  );
}

/** Two sheets: the totals by type and the dismissed people with unpaid debts. */
export function exportDebts(params: EntityMonthParams): Promise<FileResponse> {
  return requestFile(
    `/api/v1/reports/debts/export${queryString(params)}`,
    {},
    `Реестр долгов ${monthStamp(params.year, params.month)}.xlsx`,
  );
}

export function fetchPayoutRegister(params: PayoutRegisterParams): Promise<PayoutRegisterOut> {
  return read(
    shapes.payoutRegisterShape,
    'fetchPayoutRegister',
    request(`/api/v1/reports/payouts${queryString(params)}`),
  );
}

/** A flat list for passing to the bank's client program by hand. */
export function exportPayoutRegister(params: PayoutRegisterParams): Promise<FileResponse> {
  return requestFile(
    `/api/v1/reports/payouts/export${queryString(params)}`,
    {},
    `Реестр выплат ${monthStamp(params.year, params.month)}.xlsx`,
  );
}

export function fetchCashFlow(params: CashFlowQuery): Promise<CashFlowReportOut> {
  return read(
    shapes.cashFlowShape,
    'fetchCashFlow',
    request(`/api/v1/reports/cash-flow${queryString(params)}`),
  );
}

export function exportCashFlow(params: CashFlowExportParams): Promise<FileResponse> {
  return requestFile(`/api/v1/reports/cash-flow/export${queryString(params)}`);
}

export function fetchPayrollTrend(params: PayrollTrendParams): Promise<PayrollTrendOut> {
  return read(
    shapes.payrollTrendShape,
    'fetchPayrollTrend',
    request(`/api/v1/reports/payroll-trend${queryString(params)}`),
  );
}

export function fetchCashTrend(params: CashTrendParams = {}): Promise<CashTrendOut> {
  return read(
    shapes.cashTrendShape,
    'fetchCashTrend',
    request(`/api/v1/reports/cash-trend${queryString(params)}`),
  );
}

/** Without a person the general statement (the desk's list to sign); with one the personal one. */
export function exportReconciliation(params: ReconciliationParams = {}): Promise<FileResponse> {
  return requestFile(`/api/v1/reports/accountable/export${queryString(params)}`);
}
