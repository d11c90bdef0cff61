// The payslip module of the server interface: two documents that explain why a person received
// what they received — the payslip of one month in parts (one part per pay sheet) and the
// settlement document over several months and sites in blocks, with the gaps that keep hours from
// becoming money and the step that closes each gap. Both are built and summed by the server.
// Decisions:
// - Neither document has one total over several legal entities: each pays separately, so one
//   number would prove false at the cash desk. The payslip says so in `total_note`; the settlement
//   gives one totals row per legal entity.
// - Keys hidden from a role are absent (the official split), so "not shown" and "not paid" are told
//   apart by the missing key, never by a zero; optional members here mean exactly that.
// - `hours_filled` false and `calculated` false mean unknown, not zero.
// - `PayslipPeriodBlock.rate` arrives as a JSON number of roubles an hour (the server's format);
//   it is typed as a number and is for display only — money is never computed from it.
// - Queries go in the order of the documents' parameters; absent bounds are not sent, so the
//   server chooses them. The export of the settlement is passed the bounds the screen showed.
// - Path parameters are percent-encoded; only `fetchPayslipPeriod` takes an abort signal; no call
//   sends an idempotency key.
// - Both documents are read by their shapes (./shapes/payslip): a missing list reads as empty and
//   an answer that deviated is never stored, so a bad figure fails its own line, not the tab.
import { request, requestFile } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import type { DecimalString, FileResponse, Kopecks } from '@/shared/api/types';
import { payslipPeriodShape, payslipShape } from './shapes/payslip';

const seg = (id: string) => encodeURIComponent(id);

// ── Shared pieces ─────────────────────────────────────────────────────────────────────────

export interface PayslipTariffLine {
  post_name?: string | null;
  row_type: string;
  hours?: DecimalString | null;
  norm_hours?: DecimalString | null;
  rate?: DecimalString | null;
  period_amount?: Kopecks | null;
  accrued: Kopecks;
  is_excluded: boolean;
  exclusion_basis?: string | null;
}

/** A deduction, also used for the accruals outside the tariff. */
export interface PayslipDeduction {
  column_code: string;
  column_title: string;
  amount: Kopecks;
  /** Not everyone sees the basis; the person's own payslip has none. */
  basis?: string | null;
}

export interface PayslipDebt {
  debt_type: string;
  debt_type_title: string;
  description?: string | null;
  initial_amount: Kopecks;
  outstanding: Kopecks;
  schedule_value?: number | null;
  schedule_note?: string;
  note?: string | null;
}

// ── Payslip of a month ────────────────────────────────────────────────────────────────────

export interface PayslipAdvancePayout {
  happened_on: string;
  amount: Kopecks;
  title?: string | null;
}

export interface PayslipAdvance {
  period_year: number;
  period_month: number;
  amount: Kopecks;
  legal_entity_name: string;
  payouts: PayslipAdvancePayout[];
}

/** The part of the payslip that comes from one sheet. */
export interface PayslipPart {
  payroll_id: string;
  payroll_employee_id: string;
  legal_entity_id: string;
  legal_entity_name: string;
  site_name?: string | null;
  status: string;
  number?: string | null;
  hours_fact: DecimalString;
  hours_norm?: DecimalString | null;
  /** False: hours not entered yet (not zero hours). Absent reads as entered. */
  hours_filled?: boolean;
  /** False: the sums are unknown, not zeros. */
  calculated?: boolean;
  not_counted?: string | null;
  accruals_total: Kopecks;
  /** Sent to every role: without it the payslip does not add up. */
  official_total: Kopecks;
  /** Absent for roles from which the split is hidden. */
  official_paid?: Kopecks;
  official_rest?: Kopecks;
  advance_total: Kopecks;
  total_payout: Kopecks;
  zeroed_by_cascade: boolean;
  unexplained: Kopecks;
  tariff_lines: PayslipTariffLine[];
  deductions: PayslipDeduction[];
}

export interface PayslipOut {
  employee_id: string;
  employee_name: string;
  period_year: number;
  period_month: number;
  parts: PayslipPart[];
  debts: PayslipDebt[];
  advances: PayslipAdvance[];
  /** The words that stand instead of a total over legal entities. */
  total_note?: string | null;
}

export type PayslipParams = { year: number; month: number };

// ── Settlement document ───────────────────────────────────────────────────────────────────

export interface PayslipPeriodPerson {
  employee_id: string;
  name: string;
  status: string;
  status_title: string;
  /** The last working day; null: not dismissed. */
  fired_at?: string | null;
}

export interface PayslipPeriodRange {
  year_from: number;
  month_from: number;
  year_to: number;
  month_to: number;
  months: number;
  /** The server chose the bounds because the request gave none. */
  is_default: boolean;
}

export interface PayslipPeriodPayout {
  paid_at: string;
  amount: Kopecks;
}

/** One month of the person on one site. */
export interface PayslipPeriodBlock {
  payroll_id: string;
  payroll_employee_id: string;
  period_year: number;
  period_month: number;
  site_id?: string | null;
  /** Null or absent for the administrative sheet. */
  site_name?: string | null;
  legal_entity_id: string;
  legal_entity_name: string;
  number?: string | null;
  status: string;
  status_title: string;
  /** Approved or later: recalculation no longer changes the sums. */
  is_final: boolean;
  /** Null: hours not entered, which does not mean the person did not work. */
  hours?: DecimalString | null;
  norm_hours?: DecimalString | null;
  /** Given only when the block has one tariff row. */
  period_amount?: Kopecks | null;
  /**
   * Roubles an hour as a JSON number, given only with one tariff row. For display only: a float
   * rate loses kopecks, so no sum is ever computed from it (the block's sums come ready).
   */
  rate?: number | null;
  accrued: Kopecks;
  bonus: Kopecks;
  accruals_total: Kopecks;
  advance: Kopecks;
  advance_carried?: Kopecks;
  official_total: Kopecks;
  official_paid?: Kopecks;
  official_rest?: Kopecks;
  tickets: Kopecks;
  training: Kopecks;
  fine: Kopecks;
  uniform: Kopecks;
  other_deductions: Kopecks;
  deductions_total: Kopecks;
  total_payout: Kopecks;
  /** Positive: deductions did not fit into the accruals; negative: more withheld than the lines show. */
  adjustment: Kopecks;
  adjustment_note?: string | null;
  paid: Kopecks;
  /** Never negative; an overpayment lies in `overpaid`. */
  remaining: Kopecks;
  overpaid: Kopecks;
  paid_note?: string | null;
  payouts: PayslipPeriodPayout[];
  calculated: boolean;
  not_counted?: string | null;
  zeroed_by_cascade: boolean;
  tariff_lines: PayslipTariffLine[];
  accrual_extras: PayslipDeduction[];
  deductions: PayslipDeduction[];
}

export const PAYSLIP_PERIOD_STEP_KINDS = [
  'create_payroll',
  'open_timesheet',
  'add_person',
  'recalculate_payroll',
] as const;
/** The first three lead to a screen the interface addresses; `recalculate_payroll` is an action. */
export type PayslipPeriodStepKind = (typeof PAYSLIP_PERIOD_STEP_KINDS)[number];

export interface PayslipPeriodStep {
  kind: PayslipPeriodStepKind;
  label: string;
  site_id?: string | null;
  year: number;
  month: number;
  payroll_id?: string | null;
}

export const PAYSLIP_PERIOD_GAP_KINDS = [
  'no_payroll',
  'no_timesheet',
  'not_in_payroll',
  'hours_not_in_payroll',
] as const;
export type PayslipPeriodGapKind = (typeof PAYSLIP_PERIOD_GAP_KINDS)[number];

/** A reason why a month of the person has no money. */
export interface PayslipPeriodGap {
  kind: PayslipPeriodGapKind | string;
  period_year: number;
  period_month: number;
  site_id?: string | null;
  site_name?: string | null;
  text: string;
  hint?: string | null;
  step: PayslipPeriodStep;
  timesheet_status?: string | null;
  norm_hours?: DecimalString | null;
  /** "0.00" is an entered zero; null is none entered. */
  timesheet_hours?: DecimalString | null;
  timesheet_hours_by_shifts?: boolean;
  entry_blocked_reason?: string | null;
}

export interface PayslipPeriodAdvanceItem {
  claim_id: string;
  happened_on?: string | null;
  amount: Kopecks;
  title: string;
  issued_by_name?: string | null;
  legal_entity_id?: string | null;
  after_period: boolean;
}

export interface PayslipPeriodAdvancesSummary {
  issued: Kopecks;
  counted: Kopecks;
  difference: Kopecks;
  note?: string | null;
}

export interface PayslipPeriodDebtLine {
  debt_id: string;
  debt_type: string;
  debt_type_title: string;
  happened_on?: string | null;
  amount: Kopecks;
  outstanding: Kopecks;
  status: string;
  status_title: string;
  description?: string | null;
}

export interface PayslipPeriodUniformLine {
  debt_id: string;
  title: string;
  issued_on?: string | null;
  price: Kopecks;
  amount: Kopecks;
  quantity: number;
}

export interface PayslipPeriodFineLine {
  period_year: number;
  period_month: number;
  site_name?: string | null;
  amount: Kopecks;
  /** Seen only by those who review settlements. */
  basis?: string | null;
}

/** The totals of one legal entity; there is no sum over entities. */
export interface PayslipPeriodTotals {
  legal_entity_id: string;
  legal_entity_name: string;
  blocks: number;
  hours?: DecimalString | null;
  accrued: Kopecks;
  bonus: Kopecks;
  accruals_total: Kopecks;
  advance: Kopecks;
  official_total: Kopecks;
  tickets: Kopecks;
  training: Kopecks;
  fine: Kopecks;
  uniform: Kopecks;
  other_deductions: Kopecks;
  deductions_total: Kopecks;
  adjustment: Kopecks;
  to_issue: Kopecks;
  paid: Kopecks;
  remaining: Kopecks;
  /** The part of `remaining` in sheets still in work, where the sum may still change. */
  remaining_unapproved: Kopecks;
  overpaid: Kopecks;
}

export interface PayslipPeriodWarning {
  code: string;
  text: string;
  period_year?: number | null;
  period_month?: number | null;
}

export interface PayslipPeriodOut {
  person: PayslipPeriodPerson;
  /** Null when the person has no sheet at all (`empty_reason` says so). */
  period?: PayslipPeriodRange | null;
  blocks: PayslipPeriodBlock[];
  gaps: PayslipPeriodGap[];
  advances: PayslipPeriodAdvanceItem[];
  advances_summary?: PayslipPeriodAdvancesSummary | null;
  uniform: PayslipPeriodUniformLine[];
  tickets: PayslipPeriodDebtLine[];
  training: PayslipPeriodDebtLine[];
  fines: PayslipPeriodFineLine[];
  debts: PayslipDebt[];
  totals: PayslipPeriodTotals[];
  warnings: PayslipPeriodWarning[];
  notes: string[];
  is_preliminary: boolean;
  preliminary_reasons: string[];
  empty_reason?: string | null;
}

/** Without bounds the server takes the person's first sheet to the month of dismissal. */
export type PayslipPeriodParams = {
  year_from?: number;
  month_from?: number;
  year_to?: number;
  month_to?: number;
};

// ── Calls ─────────────────────────────────────────────────────────────────────────────────

const monthQuery = (p: PayslipParams) => queryString({ year: p.year, month: p.month });

const boundsQuery = (p: PayslipPeriodParams) =>
  queryString({ year_from: p.year_from, month_from: p.month_from, year_to: p.year_to, month_to: p.month_to });

/** An error with code "not_found" when the month has no calculation for the person: a state, not a failure. */
export async function fetchPayslip(employeeId: string, params: PayslipParams): Promise<PayslipOut> {
  const answer = await request<PayslipOut>(`/api/v1/payslip/${seg(employeeId)}${monthQuery(params)}`);
  return conformAnswer(payslipShape, answer, 'fetchPayslip');
}

/** The payslip file needs no right to company reports: a person saves their own payslip. */
export function exportPayslip(employeeId: string, params: PayslipParams): Promise<FileResponse> {
  return requestFile(`/api/v1/payslip/${seg(employeeId)}/export${monthQuery(params)}`);
}

/** 404 when the person does not exist or is outside the viewer's scope. */
export async function fetchPayslipPeriod(
  employeeId: string,
  params: PayslipPeriodParams = {},
  signal?: AbortSignal,
): Promise<PayslipPeriodOut> {
  const answer = await request<PayslipPeriodOut>(
    `/api/v1/payslip/${seg(employeeId)}/period${boundsQuery(params)}`,
    {
      signal,
    },
  );
  return conformAnswer(payslipPeriodShape, answer, 'fetchPayslipPeriod');
}

/**
 * The settlement as a file, built from the same document as the screen. Pass the bounds the shown
 * document had: without them the server would choose anew and the file could differ from the screen.
 */
export function exportPayslipPeriod(
  employeeId: string,
  params: PayslipPeriodParams = {},
): Promise<FileResponse> {
  return requestFile(`/api/v1/payslip/${seg(employeeId)}/period/export${boundsQuery(params)}`);
}
