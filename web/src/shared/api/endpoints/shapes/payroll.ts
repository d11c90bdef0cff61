// The record shapes of the payroll answers, in one place for the two that read them: the endpoint
// module reads every answer of a sheet, a template and a person's month through them leniently
// (lists repaired, deviations told, a deviating answer kept out of the stored cache), and the
// contract table checks the fake server's answers against them strictly.
// Decisions:
// - The frozen code lists of these records live here and the endpoint module re-exports them: the
//   shapes need the lists while the endpoint module is still loading, and a list kept there would
//   be read before it exists.
// - The shapes are typed by the endpoint module's records (`s.object<T>`), so a field added to a
//   record without its shape fails the type-check.
// - `nonEmpty` marks only what the contract test demands of its fixtures; the lenient reading
//   accepts an empty list, which is an answer (a sheet with nobody in it).
import { s } from '@/shared/api/shape';
import type * as payroll from '../payroll';

/** How a cell behaves on the server. The data grid has its own words (`linked`, `blocked`). */
export const COLUMN_BEHAVIOURS = ['input', 'computed', 'foreign', 'locked'] as const;
export const COLUMN_KINDS = ['accrual', 'deduction', 'official_split', 'service', 'total'] as const;
export const PAYROLL_STATUSES = ['draft', 'review', 'approved', 'paid', 'closed'] as const;
export const ROW_TYPES = ['hourly', 'salary'] as const;
/** The three tariff modes, in the payroll's order (the people module lists them otherwise). */
export const RATE_MODES = ['by_period', 'by_target', 'direct'] as const;
/** The two payout methods a calculation's requisites and marks name. */
const METHODS = ['card', 'sbp'] as const;

export const TOTALS = s.object<payroll.PayrollTotalsOut>({
  employees_count: s.integer,
  rows_count: s.integer,
  excluded_rows: s.integer,
  accrued: s.kopecks,
  total_payout: s.kopecks,
});

export const PAYROLL = s.object<payroll.PayrollOut>({
  id: s.text,
  site_id: s.nullable(s.text),
  site_name: s.nullable(s.text),
  site_city: s.optional(s.nullable(s.text)),
  legal_entity_id: s.text,
  legal_entity_name: s.text,
  period_year: s.integer,
  period_month: s.integer,
  period_title: s.text,
  number: s.nullable(s.text),
  status: s.literal(...PAYROLL_STATUSES),
  status_title: s.text,
  is_administrative: s.boolean,
  template_id: s.nullable(s.text),
  template_title: s.nullable(s.text),
  totals: TOTALS,
  calculated_employees: s.integer,
  blocking_employees: s.integer,
  rows_without_hours: s.integer,
  rows_without_rate: s.integer,
  timesheet_status: s.optional(s.nullable(s.text)),
  zero_reason: s.optional(s.nullable(s.text)),
  version: s.integer,
  can_edit: s.boolean,
  blocked_reason: s.optional(s.nullable(s.text)),
  norm_hours: s.optional(s.nullable(s.decimal)),
  fact_hours: s.optional(s.nullable(s.decimal)),
  official_period_id: s.optional(s.nullable(s.text)),
  prepared_at: s.optional(s.nullable(s.moment)),
  approved_at: s.optional(s.nullable(s.moment)),
  second_approved_at: s.optional(s.nullable(s.moment)),
  paid_at: s.optional(s.nullable(s.moment)),
});

export const COLUMN = s.object<payroll.PayrollColumnOut>({
  code: s.text,
  title: s.text,
  catalog_title: s.text,
  is_overridden: s.boolean,
  title_override: s.nullable(s.text),
  kind: s.literal(...COLUMN_KINDS),
  kind_title: s.text,
  behaviour: s.literal(...COLUMN_BEHAVIOURS),
  behaviour_hint: s.nullable(s.text),
  lock_reason: s.nullable(s.text),
  source_note: s.nullable(s.text),
  requires_basis: s.boolean,
  schedule_default: s.nullable(s.kopecks),
  sort_order: s.integer,
  is_visible: s.boolean,
});

export const TEMPLATE = s.object<payroll.PayrollTemplateOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  is_administrative: s.boolean,
  is_default: s.boolean,
  is_active: s.boolean,
  version: s.integer,
  columns: s.optional(s.array(COLUMN, { nonEmpty: true })),
  columns_count: s.integer,
  sites_count: s.integer,
  site_types_count: s.integer,
});

export const ROW = s.object<payroll.PayrollRowOut>({
  id: s.text,
  assignment_id: s.nullable(s.text),
  post_name: s.nullable(s.text),
  row_type: s.literal(...ROW_TYPES),
  row_type_title: s.text,
  hours: s.nullable(s.decimal),
  rate: s.nullable(s.decimal),
  period_amount: s.nullable(s.kopecks),
  norm_hours: s.nullable(s.decimal),
  accrued: s.kopecks,
  accrued_before_penalty: s.optional(s.nullable(s.kopecks)),
  rate_mode: s.optional(s.nullable(s.literal(...RATE_MODES))),
  rate_mode_title: s.optional(s.nullable(s.text)),
  target_amount: s.optional(s.nullable(s.kopecks)),
  rate_change_basis: s.optional(s.nullable(s.text)),
  rate_displayed: s.optional(s.nullable(s.integer)),
  is_excluded: s.boolean,
  exclusion_basis: s.nullable(s.text),
  amounts: s.optional(s.record(s.kopecks)),
  sort_order: s.integer,
  version: s.integer,
});

const SIBLING = s.object<payroll.MonthSiblingOut>({
  payroll_id: s.text,
  payroll_employee_id: s.text,
  site_name: s.nullable(s.text),
  status: s.literal(...PAYROLL_STATUSES),
  status_title: s.text,
  accruals_total: s.kopecks,
  official_paid: s.nullable(s.kopecks),
  official_rest: s.nullable(s.kopecks),
  advance_total: s.kopecks,
  amounts: s.record(s.kopecks),
  total_payout: s.kopecks,
  calculated_at: s.nullable(s.moment),
});

const EXPLAIN_STEP = s.object<payroll.ExplainStepOut>({
  step: s.integer,
  code: s.text,
  title: s.text,
  text: s.text,
  amount: s.optional(s.nullable(s.kopecks)),
  running_total: s.optional(s.nullable(s.kopecks)),
  direction: s.optional(s.literal('accrual', 'deduction', 'total', 'info')),
});

/** One person's calculation in a sheet: in the grid, and as the answer of a cell save or a one-off deduction. */
export const EMPLOYEE = s.object<payroll.PayrollEmployeeOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  employee_status: s.nullable(s.text),
  accruals_total: s.kopecks,
  official_paid: s.nullable(s.kopecks),
  official_rest: s.nullable(s.kopecks),
  unofficial_base: s.kopecks,
  advance_total: s.kopecks,
  after_advance: s.kopecks,
  total_payout: s.kopecks,
  flag_zeroed_by_cascade: s.boolean,
  no_official_row: s.boolean,
  flags: s.array(s.text),
  review_notes: s.array(s.text),
  explain: s.optional(s.array(EXPLAIN_STEP)),
  amounts: s.optional(s.record(s.kopecks)),
  rows: s.optional(s.array(ROW)),
  deduction_overrides: s.optional(
    s.record(s.object<payroll.DeductionOverrideOut>({ amount: s.kopecks, basis: s.text })),
  ),
  calculated_at: s.nullable(s.moment),
  payout_fact_id: s.nullable(s.text),
  payout_last4: s.nullable(s.text),
  payout_method: s.nullable(s.literal(...METHODS)),
  paid_at: s.nullable(s.date),
  paid_amount: s.nullable(s.kopecks),
  paid_method: s.nullable(s.literal(...METHODS)),
  paid_total: s.kopecks,
  version: s.integer,
  month_siblings: s.optional(s.array(SIBLING)),
  month_siblings_hidden: s.optional(s.boolean),
});

export const GRID = s.object<payroll.PayrollGridOut>({
  payroll: PAYROLL,
  template: s.nullable(
    s.object<payroll.TemplateBriefOut>({
      id: s.text,
      code: s.text,
      title: s.text,
      is_administrative: s.boolean,
    }),
  ),
  columns: s.optional(s.array(COLUMN, { nonEmpty: true })),
  employees: s.optional(s.array(EMPLOYEE, { nonEmpty: true })),
  totals: TOTALS,
  calculated: s.boolean,
  status_options: s.optional(s.record(s.text)),
});

const BRIEF = s.object<payroll.EmployeePayrollBriefOut>({
  payroll_id: s.text,
  site_id: s.nullable(s.text),
  site_name: s.nullable(s.text),
  period_year: s.integer,
  period_month: s.integer,
  period_title: s.text,
  status: s.literal(...PAYROLL_STATUSES),
  status_title: s.text,
  number: s.nullable(s.text),
  accrued: s.kopecks,
  total_payout: s.kopecks,
  rows_count: s.integer,
});

export const EMPLOYEE_CARD = s.object<payroll.EmployeePayrollsOut>({
  employee_id: s.text,
  employee_name: s.text,
  employee_status: s.nullable(s.text),
  period_year: s.nullable(s.integer),
  period_month: s.nullable(s.integer),
  entities: s.optional(
    s.array(
      s.object<payroll.EmployeeEntityOut>({
        legal_entity_id: s.text,
        legal_entity_name: s.text,
        accrued: s.kopecks,
        total_payout: s.kopecks,
        payrolls: s.array(BRIEF, { nonEmpty: true }),
      }),
      { nonEmpty: true },
    ),
  ),
  entities_count: s.integer,
  note: s.nullable(s.text),
});

export const REGISTRY = s.list(PAYROLL);
export const TEMPLATE_LIST = s.list(TEMPLATE);

// ── Answers of the actions (checked by the contract table) ─────────────────────────────────

export const GENERATE = s.object<payroll.GenerateOut>({
  year: s.integer,
  month: s.integer,
  created: s.integer,
  skipped: s.integer,
  employees: s.integer,
  rows: s.integer,
  repeated: s.boolean,
  summary: s.text,
  sites: s.optional(
    s.array(
      s.object<payroll.GenerateSiteOut>({
        site_id: s.text,
        site_name: s.text,
        payroll_id: s.nullable(s.text),
        created: s.boolean,
        employees: s.integer,
        rows: s.integer,
        norm_hours: s.nullable(s.decimal),
        template_title: s.nullable(s.text),
        reason: s.nullable(s.text),
      }),
      { nonEmpty: true },
    ),
  ),
});

export const RECALC = s.object<payroll.RecalcOut>({
  payroll_id: s.text,
  employees: s.integer,
  rows: s.integer,
  accrued: s.kopecks,
  total_payout: s.kopecks,
  config_version: s.text,
  summary: s.text,
  review: s.optional(
    s.array(
      s.object<payroll.ReviewNoteOut>({
        employee_id: s.text,
        employee_name: s.text,
        notes: s.optional(s.array(s.text)),
      }),
    ),
  ),
  siblings_recalculated: s.optional(s.integer),
});

export const RECALC_PERIOD = s.object<payroll.RecalcPeriodOut>({
  year: s.integer,
  month: s.integer,
  payrolls: s.integer,
  recalculated: s.integer,
  skipped: s.integer,
  employees: s.integer,
  sheets_with_money: s.integer,
  accrued: s.kopecks,
  total_payout: s.kopecks,
  rate_pulled: s.integer,
  rate_refreshed: s.optional(s.integer),
  blocking_employees: s.integer,
  reasons: s.array(
    s.object<payroll.RecalcReasonOut>({
      code: s.text,
      people: s.integer,
      rows: s.integer,
      blocking: s.boolean,
      text: s.text,
      next_action: s.text,
    }),
  ),
  sheets: s.array(
    s.object<payroll.RecalcSheetOut>({
      payroll_id: s.text,
      site_name: s.text,
      status: s.literal(...PAYROLL_STATUSES),
      recalculated: s.boolean,
      employees: s.integer,
      accrued: s.kopecks,
      total_payout: s.kopecks,
      blocking_employees: s.integer,
      reason: s.nullable(s.text),
    }),
    { nonEmpty: true },
  ),
  summary: s.text,
});

export const SITE_TEMPLATE = s.object<payroll.SiteTemplateOut>({
  site_id: s.text,
  site_name: s.text,
  payroll_template_id: s.nullable(s.text),
  template_code: s.nullable(s.text),
  template_title: s.nullable(s.text),
  source: s.optional(s.nullable(s.literal('site', 'site_type', 'default'))),
  source_title: s.optional(s.nullable(s.text)),
  version: s.integer,
});
