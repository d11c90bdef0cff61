// Contract rows of the payroll module: the pay sheets, their templates and every action on them.
// Decisions:
// - The three creating calls (generation, a single sheet, an added row) require a key; every
//   other row runs with the policy `none`, so a key sent by mistake (an old answer replayed for a
//   new recalculation) fails.
// - The four life-cycle steps are called without a body and must still send `{}`; the approval
//   row also carries `expected_total_payout` and `version`, the mark-paid row `paid_on`.
// - Registry filters are given in the caller's order and must come out in that order, `false`
//   included; the export sends `form` even for the default form.
import { decimalString, kopecks } from '@/shared/api/types';
import * as payroll from '../payroll';
import { defineContract, fileShape, resolvesFile } from './harness';
import { s } from '@/shared/api/shape';

const totals = s.object<payroll.PayrollTotalsOut>({
  employees_count: s.integer,
  rows_count: s.integer,
  excluded_rows: s.integer,
  accrued: s.kopecks,
  total_payout: s.kopecks,
});

export const payrollShape = s.object<payroll.PayrollOut>({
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
  status: s.literal(...payroll.PAYROLL_STATUSES),
  status_title: s.text,
  is_administrative: s.boolean,
  template_id: s.nullable(s.text),
  template_title: s.nullable(s.text),
  totals,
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

const column = s.object<payroll.PayrollColumnOut>({
  code: s.text,
  title: s.text,
  catalog_title: s.text,
  is_overridden: s.boolean,
  title_override: s.nullable(s.text),
  kind: s.literal(...payroll.COLUMN_KINDS),
  kind_title: s.text,
  behaviour: s.literal(...payroll.COLUMN_BEHAVIOURS),
  behaviour_hint: s.nullable(s.text),
  lock_reason: s.nullable(s.text),
  source_note: s.nullable(s.text),
  requires_basis: s.boolean,
  schedule_default: s.nullable(s.kopecks),
  sort_order: s.integer,
  is_visible: s.boolean,
});

export const templateShape = s.object<payroll.PayrollTemplateOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  is_administrative: s.boolean,
  is_default: s.boolean,
  is_active: s.boolean,
  version: s.integer,
  columns: s.optional(s.array(column, { nonEmpty: true })),
  columns_count: s.integer,
  sites_count: s.integer,
  site_types_count: s.integer,
});

export const rowShape = s.object<payroll.PayrollRowOut>({
  id: s.text,
  assignment_id: s.nullable(s.text),
  post_name: s.nullable(s.text),
  row_type: s.literal(...payroll.ROW_TYPES),
  row_type_title: s.text,
  hours: s.nullable(s.decimal),
  rate: s.nullable(s.decimal),
  period_amount: s.nullable(s.kopecks),
  norm_hours: s.nullable(s.decimal),
  accrued: s.kopecks,
  accrued_before_penalty: s.optional(s.nullable(s.kopecks)),
  rate_mode: s.optional(s.nullable(s.literal(...payroll.RATE_MODES))),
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

const sibling = s.object<payroll.MonthSiblingOut>({
  payroll_id: s.text,
  payroll_employee_id: s.text,
  site_name: s.nullable(s.text),
  status: s.literal(...payroll.PAYROLL_STATUSES),
  status_title: s.text,
  accruals_total: s.kopecks,
  official_paid: s.nullable(s.kopecks),
  official_rest: s.nullable(s.kopecks),
  advance_total: s.kopecks,
  amounts: s.record(s.kopecks),
  total_payout: s.kopecks,
  calculated_at: s.nullable(s.moment),
});

const explainStep = s.object<payroll.ExplainStepOut>({
  step: s.integer,
  code: s.text,
  title: s.text,
  text: s.text,
  amount: s.optional(s.nullable(s.kopecks)),
  running_total: s.optional(s.nullable(s.kopecks)),
  direction: s.optional(s.literal('accrual', 'deduction', 'total', 'info')),
});

export const employeeShape = s.object<payroll.PayrollEmployeeOut>({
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
  explain: s.optional(s.array(explainStep)),
  amounts: s.optional(s.record(s.kopecks)),
  rows: s.optional(s.array(rowShape)),
  deduction_overrides: s.optional(
    s.record(s.object<payroll.DeductionOverrideOut>({ amount: s.kopecks, basis: s.text })),
  ),
  calculated_at: s.nullable(s.moment),
  payout_fact_id: s.nullable(s.text),
  payout_last4: s.nullable(s.text),
  payout_method: s.nullable(s.literal('card', 'sbp')),
  paid_at: s.nullable(s.date),
  paid_amount: s.nullable(s.kopecks),
  paid_method: s.nullable(s.literal('card', 'sbp')),
  paid_total: s.kopecks,
  version: s.integer,
  month_siblings: s.optional(s.array(sibling)),
  month_siblings_hidden: s.optional(s.boolean),
});

const gridShape = s.object<payroll.PayrollGridOut>({
  payroll: payrollShape,
  template: s.nullable(
    s.object<payroll.TemplateBriefOut>({ id: s.text, code: s.text, title: s.text, is_administrative: s.boolean }),
  ),
  columns: s.optional(s.array(column, { nonEmpty: true })),
  employees: s.optional(s.array(employeeShape, { nonEmpty: true })),
  totals,
  calculated: s.boolean,
  status_options: s.optional(s.record(s.text)),
});

const brief = s.object<payroll.EmployeePayrollBriefOut>({
  payroll_id: s.text,
  site_id: s.nullable(s.text),
  site_name: s.nullable(s.text),
  period_year: s.integer,
  period_month: s.integer,
  period_title: s.text,
  status: s.literal(...payroll.PAYROLL_STATUSES),
  status_title: s.text,
  number: s.nullable(s.text),
  accrued: s.kopecks,
  total_payout: s.kopecks,
  rows_count: s.integer,
});

const employeeCard = s.object<payroll.EmployeePayrollsOut>({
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
        payrolls: s.array(brief, { nonEmpty: true }),
      }),
      { nonEmpty: true },
    ),
  ),
  entities_count: s.integer,
  note: s.nullable(s.text),
});

const generateShape = s.object<payroll.GenerateOut>({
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

const recalcShape = s.object<payroll.RecalcOut>({
  payroll_id: s.text,
  employees: s.integer,
  rows: s.integer,
  accrued: s.kopecks,
  total_payout: s.kopecks,
  config_version: s.text,
  summary: s.text,
  review: s.optional(
    s.array(
      s.object<payroll.ReviewNoteOut>({ employee_id: s.text, employee_name: s.text, notes: s.optional(s.array(s.text)) }),
    ),
  ),
  siblings_recalculated: s.optional(s.integer),
});

const recalcPeriodShape = s.object<payroll.RecalcPeriodOut>({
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
      status: s.literal(...payroll.PAYROLL_STATUSES),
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

const siteTemplateShape = s.object<payroll.SiteTemplateOut>({
  site_id: s.text,
  site_name: s.text,
  payroll_template_id: s.nullable(s.text),
  template_code: s.nullable(s.text),
  template_title: s.nullable(s.text),
  source: s.optional(s.nullable(s.literal('site', 'site_type', 'default'))),
  source_title: s.optional(s.nullable(s.text)),
  version: s.integer,
});

const ids = {
  payroll: 'pr-2026-07-site-001',
  draftPayroll: 'pr-2026-07-site-001',
  reviewPayroll: 'pr-2026-07-site-003',
  approvedPayroll: 'pr-2026-07-site-005',
  employee: 'emp-0001',
  template: 'tpl-1',
  site: 'site-001',
  row: 'prr-2026-07-site-001-1',
  assignment: 'as-0001',
  legalEntity: 'le-1',
};

const table = defineContract({
  module: 'payroll',
  helpers: ['isPayrollStatus'],
  ids,
  cases: [
    {
      name: 'fetchRegistry without a filter sends no query string',
      call: () => payroll.fetchRegistry(),
      method: 'GET',
      path: '/api/v1/payroll',
      shape: s.list(payrollShape),
    },
    {
      name: 'fetchRegistry sends the filter in the caller order, false included',
      call: (id) =>
        payroll.fetchRegistry({
          year: 2026,
          month: 7,
          status: 'review',
          legal_entity_id: id.legalEntity,
          customer_id: undefined,
          administrative_only: false,
        }),
      method: 'GET',
      path: '/api/v1/payroll',
      query: '?year=2026&month=7&status=review&legal_entity_id=legalEntity%2F1%20%3F%23&administrative_only=false',
      shape: s.list(payrollShape, { mayBeEmpty: true }),
    },
    {
      name: 'fetchGrid',
      call: (id) => payroll.fetchGrid(id.payroll),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}`,
      shape: gridShape,
    },
    {
      name: 'fetchTemplates',
      call: () => payroll.fetchTemplates(),
      method: 'GET',
      path: '/api/v1/payroll/templates',
      shape: s.list(templateShape),
    },
    {
      name: 'fetchTemplate',
      call: (id) => payroll.fetchTemplate(id.template),
      method: 'GET',
      path: (id) => `/api/v1/payroll/templates/${id.template}`,
      shape: templateShape,
    },
    {
      name: 'fetchEmployeeCard sends the month',
      call: (id) => payroll.fetchEmployeeCard(id.employee, { year: 2026, month: 7 }),
      method: 'GET',
      path: (id) => `/api/v1/payroll/employees/${id.employee}`,
      query: '?year=2026&month=7',
      shape: employeeCard,
    },
    {
      name: 'exportPayroll sends the default form and falls back to the door default name',
      call: (id) => payroll.exportPayroll(id.payroll),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}/export`,
      query: '?form=sheet',
      reply: { file: { disposition: null } },
      result: resolvesFile('file'),
    },
    {
      name: 'exportPayroll of the signing form keeps the server name',
      call: (id) => payroll.exportPayroll(id.payroll, 'signing'),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}/export`,
      query: '?form=signing',
      reply: { file: { disposition: "attachment; filename*=UTF-8''%D0%92%D0%B5%D0%B4.xlsx" } },
      result: resolvesFile('Вед.xlsx'),
      shape: fileShape('Ведомость на подпись Склад «Меридиан» на Складочной 07.2026.xlsx'),
    },
    {
      name: 'createPayroll sends the administrative sheet with its salary rows and the form key',
      call: (id, key) =>
        payroll.createPayroll(
          {
            year: 2026,
            month: 8,
            site_id: null,
            legal_entity_id: id.legalEntity,
            salary_rows: [{ employee_id: id.employee, amount: kopecks(6_000_000), post_name: null }],
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/payroll',
      body: {
        year: 2026,
        month: 8,
        site_id: null,
        legal_entity_id: 'legalEntity/1 ?#',
        salary_rows: [{ employee_id: 'employee/1 ?#', amount: 6_000_000, post_name: null }],
      },
      idempotency: 'required',
      shape: payrollShape,
    },
    {
      name: 'generatePayrolls carries the form key',
      call: (id, key) => payroll.generatePayrolls({ year: 2026, month: 8, site_ids: [id.site], legal_entity_id: null }, key!),
      method: 'POST',
      path: '/api/v1/payroll/generate',
      body: { year: 2026, month: 8, site_ids: ['site/1 ?#'], legal_entity_id: null },
      idempotency: 'required',
      shape: generateShape,
    },
    {
      name: 'recalculatePeriod sends no key',
      call: () => payroll.recalculatePeriod({ year: 2026, month: 7 }),
      method: 'POST',
      path: '/api/v1/payroll/recalculate-period',
      body: { year: 2026, month: 7 },
      shape: recalcPeriodShape,
    },
    {
      name: 'setTemplateColumns sends the whole set in order with the version',
      call: (id) =>
        payroll.setTemplateColumns(id.template, {
          columns: [
            { column_code: 'hours', is_visible: true },
            { column_code: 'official_paid', is_visible: true, title_override: null },
          ],
          version: 1,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/templates/${id.template}/columns`,
      body: {
        columns: [
          { column_code: 'hours', is_visible: true },
          { column_code: 'official_paid', is_visible: true, title_override: null },
        ],
        version: 1,
      },
      shape: templateShape,
    },
    {
      name: 'setSiteTemplate returns the site to its type template with null',
      call: (id) => payroll.setSiteTemplate(id.site, { payroll_template_id: null }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/sites/${id.site}/template`,
      body: { payroll_template_id: null },
      shape: siteTemplateShape,
    },
    {
      name: 'setCells sends the person cells with the calculation version',
      call: (id) =>
        payroll.setCells(id.payroll, id.employee, {
          cells: [
            { column_code: 'bonus', amount: kopecks(500_000), basis: null },
            { column_code: 'fine', amount: kopecks(100_000), basis: 'Опоздание на смену 03.07' },
          ],
          version: null,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/cells`,
      body: {
        cells: [
          { column_code: 'bonus', amount: 500_000, basis: null },
          { column_code: 'fine', amount: 100_000, basis: 'Опоздание на смену 03.07' },
        ],
        version: null,
      },
      shape: employeeShape,
    },
    {
      name: 'setDeductionOverride sends a null amount to return to the schedule',
      call: (id) =>
        payroll.setDeductionOverride(id.payroll, id.employee, 'uniform/x', { amount: null, basis: 'Вернуть по графику' }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/deductions/uniform%2Fx`,
      body: { amount: null, basis: 'Вернуть по графику' },
      skipLive: 'the sample column code is not a seeded deduction',
    },
    {
      name: 'setDeductionOverride of a seeded debt kind',
      call: (id) => payroll.setDeductionOverride(id.payroll, id.employee, 'uniform', { amount: kopecks(0), basis: 'Не удерживать в этом месяце' }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/deductions/uniform`,
      body: { amount: 0, basis: 'Не удерживать в этом месяце' },
      shape: employeeShape,
    },
    {
      name: 'recalculate sends no body',
      call: (id) => payroll.recalculate(id.payroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.payroll}/recalculate`,
      shape: recalcShape,
    },
    {
      name: 'updateRow sends hours as decimal text and the exclusion basis',
      call: (id) =>
        payroll.updateRow(id.row, { hours: decimalString('168.00'), is_excluded: false, exclusion_basis: null }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/rows/${id.row}`,
      body: { hours: '168.00', is_excluded: false, exclusion_basis: null },
      shape: rowShape,
    },
    {
      name: 'setRowRate sends the recovery tariff with its basis',
      call: (id) =>
        payroll.setRowRate(id.row, {
          basis: 'Возмещение недостачи',
          rate_mode: 'by_target',
          target_amount: kopecks(5_000_000),
          hourly_rate: null,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/rows/${id.row}/rate`,
      body: { basis: 'Возмещение недостачи', rate_mode: 'by_target', target_amount: 5_000_000, hourly_rate: null },
      shape: rowShape,
    },
    {
      name: 'addRow takes the tariff from the assignment and carries the form key',
      call: (id, key) =>
        payroll.addRow(id.payroll, { employee_id: id.employee, assignment_id: id.assignment, hours: null }, key!),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.payroll}/rows`,
      body: { employee_id: 'employee/1 ?#', assignment_id: 'assignment/1 ?#', hours: null },
      idempotency: 'required',
      shape: rowShape,
    },
    {
      name: 'submitPayroll sends {} without a body given',
      call: (id) => payroll.submitPayroll(id.draftPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.draftPayroll}/submit`,
      body: {},
      shape: payrollShape,
    },
    {
      name: 'secondApprovePayroll sends {} without a body given',
      call: (id) => payroll.secondApprovePayroll(id.reviewPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/second-approve`,
      body: {},
      shape: payrollShape,
    },
    {
      name: 'approvePayroll sends {} without a body given',
      call: (id) => payroll.approvePayroll(id.reviewPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/approve`,
      body: {},
      skipLive: 'the seeded review sheet waits for its second approval',
    },
    {
      name: 'approvePayroll sends the total the person saw and the version',
      call: (id) => payroll.approvePayroll(id.reviewPayroll, { version: 3, expected_total_payout: kopecks(123_456_00) }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/approve`,
      body: { version: 3, expected_total_payout: 12_345_600 },
    },
    {
      name: 'markPayrollPaid sends {} without a body given',
      call: (id) => payroll.markPayrollPaid(id.approvedPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/mark-paid`,
      body: {},
      shape: payrollShape,
    },
    {
      name: 'markPayrollPaid sends the transfer day',
      call: (id) => payroll.markPayrollPaid(id.approvedPayroll, { paid_on: '2026-08-10' }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/mark-paid`,
      body: { paid_on: '2026-08-10' },
    },
    {
      name: 'returnPayrollToWork sends the basis',
      call: (id) => payroll.returnPayrollToWork(id.approvedPayroll, { basis: 'Неверные часы у двух охранников' }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/return-to-work`,
      body: { basis: 'Неверные часы у двух охранников' },
      shape: payrollShape,
    },
  ],
});

export default table;
