// Contract rows of the reports module: the management reports and their files.
// Decisions:
// - Queries keep the caller's order; the rows give the scope before or after the month on purpose.
// - Fallback file names write the month with two digits ("03.2026"), the cash-flow and
//   reconciliation files fall back to the door's "file".
// - `percent` of staffing and cash flow is a JSON number computed by the server; hours are decimal
//   text and may be null, never zero in their place.
import * as reports from '../reports';
import { defineContract, resolvesFile } from './harness';
import { s } from '@/shared/api/shape';

const k = s.kopecks;
const hours = s.optional(s.nullable(s.decimal));

const group = s.object<reports.StaffingGroup>({
  key: s.text,
  title: s.text,
  sites: s.integer,
  required: s.integer,
  assigned: s.integer,
  deficit: s.integer,
  norm_hours: hours,
  fact_hours: hours,
  deficit_hours: hours,
});

const staffingShape = s.object<reports.StaffingOut>({
  items: s.array(
    s.object<reports.SiteStaffing>({
      site_id: s.text,
      site_name: s.text,
      customer_name: s.optional(s.nullable(s.text)),
      city: s.optional(s.nullable(s.text)),
      legal_entity_id: s.text,
      legal_entity_name: s.text,
      required: s.integer,
      assigned: s.integer,
      deficit: s.integer,
      percent: s.optional(s.nullable(s.number)),
      norm_hours: hours,
      fact_hours: hours,
      deficit_hours: hours,
    }),
    { nonEmpty: true },
  ),
  total_required: s.integer,
  total_assigned: s.integer,
  total_deficit: s.integer,
  understaffed_sites: s.integer,
  by_customer: s.optional(s.array(group)),
  by_legal_entity: s.optional(s.array(group)),
  total_norm_hours: hours,
  total_fact_hours: hours,
  total_deficit_hours: hours,
  total_net_hours: hours,
  generated_at: s.moment,
});

const summaryShape = s.object<reports.PayrollSummaryOut>({
  period_year: s.integer,
  period_month: s.integer,
  total_employees: s.integer,
  items: s.array(
    s.object<reports.SitePayroll>({
      payroll_id: s.text,
      site_id: s.optional(s.nullable(s.text)),
      site_name: s.optional(s.nullable(s.text)),
      legal_entity_id: s.text,
      legal_entity_name: s.text,
      status: s.text,
      status_title: s.text,
      employees: s.integer,
      hours_fact: s.decimal,
      calculated: s.optional(s.boolean),
      unknown_employees: s.optional(s.integer),
      accrued: k,
      official_total: k,
      advance_total: k,
      advance_withheld: k,
      deductions_total: k,
      total_payout: k,
    }),
    { nonEmpty: true },
  ),
  total_accrued: k,
  total_official: k,
  total_advance: k,
  total_advance_withheld: k,
  total_deductions: k,
  total_payout: k,
  total_unknown_employees: s.optional(s.integer),
  generated_at: s.moment,
});

const deductionsShape = s.object<reports.DeductionsReportOut>({
  period_year: s.integer,
  period_month: s.integer,
  kinds: s.array(s.object<reports.DeductionKindOut>({ code: s.text, title: s.text, total: k, people: s.integer }), { nonEmpty: true }),
  items: s.array(
    s.object<reports.DeductionPersonOut>({
      employee_id: s.text,
      employee_name: s.text,
      sites: s.array(s.text),
      amounts: s.record(k),
      total: k,
    }),
    { nonEmpty: true },
  ),
  total: k,
  sheets: s.integer,
  sheets_calculated: s.integer,
  generated_at: s.moment,
});

const debtsShape = s.object<reports.DebtsReportOut>({
  period_from: s.date,
  period_to: s.date,
  items: s.array(
    s.object<reports.DebtTypeRow>({
      debt_type: s.text,
      title: s.text,
      people: s.integer,
      debts: s.integer,
      initial_total: k,
      outstanding_total: k,
      repaid_in_period: k,
    }),
    { nonEmpty: true },
  ),
  total_outstanding: k,
  total_repaid: k,
  leaving_with_debt: s.array(
    s.object<reports.LeavingDebtor>({ employee_id: s.text, employee_name: s.text, debts: s.integer, outstanding: k }),
  ),
  generated_at: s.moment,
});

const registerShape = s.object<reports.PayoutRegisterOut>({
  period_year: s.integer,
  period_month: s.integer,
  items: s.array(
    s.object<reports.PayoutRegisterRow>({
      employee_id: s.text,
      employee_name: s.text,
      legal_entity_id: s.text,
      legal_entity_name: s.text,
      total_payout: k,
      payout_last4: s.optional(s.nullable(s.text)),
      payout_method: s.optional(s.nullable(s.literal('card', 'sbp'))),
      is_paid: s.boolean,
    }),
    { nonEmpty: true },
  ),
  total_employees: s.integer,
  paid_employees: s.integer,
  total_payout: k,
  paid_total: k,
  generated_at: s.moment,
});

const cashFlowShape = s.object<reports.CashFlowReportOut>({
  period_from: s.date,
  period_to: s.date,
  items: s.array(
    s.object<reports.CategoryFlowRow>({
      category_id: s.text,
      category_code: s.text,
      category_title: s.text,
      claims: s.integer,
      amount: k,
      percent: s.number,
    }),
  ),
  total_amount: k,
  total_claims: s.integer,
  issued_total: s.optional(s.nullable(k)),
  issued_count: s.optional(s.nullable(s.integer)),
  returned_total: s.optional(s.nullable(k)),
  left_total: s.optional(s.nullable(k)),
  generated_at: s.moment,
});

const asFile = { file: { disposition: null } };

const table = defineContract({
  module: 'reports',
  helpers: ['monthStamp'],
  ids: { legalEntity: 'le-1', site: 'site-001', person: 'ap-001' },
  cases: [
    {
      name: 'fetchStaffing without arguments sends no query string',
      call: () => reports.fetchStaffing(),
      method: 'GET',
      path: '/api/v1/reports/staffing',
      shape: staffingShape,
    },
    {
      name: 'fetchStaffing sends the scope and the month in the caller order',
      call: (id) => reports.fetchStaffing({ site_id: id.site, year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/staffing',
      query: '?site_id=site%2F1%20%3F%23&year=2026&month=7',
    },
    {
      name: 'exportStaffing sends the month and falls back to its own name',
      call: () => reports.exportStaffing({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/staffing/export',
      query: '?year=2026&month=7',
      reply: asFile,
      result: resolvesFile('Укомплектованность.xlsx'),
    },
    {
      name: 'fetchPayrollSummary',
      call: (id) => reports.fetchPayrollSummary({ year: 2026, month: 7, legal_entity_id: id.legalEntity }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary',
      query: '?year=2026&month=7&legal_entity_id=legalEntity%2F1%20%3F%23',
      shape: summaryShape,
    },
    {
      name: 'fetchPayrollSummary of the whole company',
      call: () => reports.fetchPayrollSummary({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary',
      query: '?year=2026&month=7',
      shape: summaryShape,
    },
    {
      name: 'exportPayrollSummary falls back to the month with two digits',
      call: () => reports.exportPayrollSummary({ year: 2026, month: 3 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary/export',
      query: '?year=2026&month=3',
      reply: asFile,
      result: resolvesFile('Сводка 03.2026.xlsx'),
    },
    {
      name: 'fetchDeductions',
      call: () => reports.fetchDeductions({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/deductions',
      query: '?year=2026&month=7',
      shape: deductionsShape,
    },
    {
      name: 'fetchDebtsReport',
      call: () => reports.fetchDebtsReport({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/debts',
      query: '?year=2026&month=7',
      shape: debtsShape,
    },
    {
      name: 'exportDebts falls back to the month with two digits',
      call: (id) => reports.exportDebts({ year: 2026, month: 1, legal_entity_id: id.legalEntity }),
      method: 'GET',
      path: '/api/v1/reports/debts/export',
      query: '?year=2026&month=1&legal_entity_id=legalEntity%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('Реестр долгов 01.2026.xlsx'),
    },
    {
      name: 'fetchPayoutRegister',
      call: () => reports.fetchPayoutRegister({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/payouts',
      query: '?year=2026&month=7',
      shape: registerShape,
    },
    {
      name: 'exportPayoutRegister falls back to the month with two digits',
      call: () => reports.exportPayoutRegister({ year: 2025, month: 12 }),
      method: 'GET',
      path: '/api/v1/reports/payouts/export',
      query: '?year=2025&month=12',
      reply: asFile,
      result: resolvesFile('Реестр выплат 12.2025.xlsx'),
    },
    {
      name: 'fetchCashFlow sends latest_if_empty when asked',
      call: () => reports.fetchCashFlow({ year: 2026, month: 7, latest_if_empty: true }),
      method: 'GET',
      path: '/api/v1/reports/cash-flow',
      query: '?year=2026&month=7&latest_if_empty=true',
      shape: cashFlowShape,
    },
    {
      name: 'exportCashFlow falls back to the door default name',
      call: (id) => reports.exportCashFlow({ year: 2026, month: 7, accountable_person_id: id.person }),
      method: 'GET',
      path: '/api/v1/reports/cash-flow/export',
      query: '?year=2026&month=7&accountable_person_id=person%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('file'),
    },
    {
      name: 'fetchPayrollTrend',
      call: () => reports.fetchPayrollTrend({ year: 2026, month: 7, months: 6 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-trend',
      query: '?year=2026&month=7&months=6',
      shape: s.object<reports.PayrollTrendOut>({
        items: s.array(
          s.object<reports.PayrollMonthRow>({
            period_year: s.integer,
            period_month: s.integer,
            label: s.text,
            employees: s.integer,
            accrued: k,
            official_total: k,
            deductions_total: k,
            total_payout: k,
          }),
          { nonEmpty: true },
        ),
        months: s.integer,
        generated_at: s.moment,
      }),
    },
    {
      name: 'fetchCashTrend',
      call: () => reports.fetchCashTrend({ days: 10 }),
      method: 'GET',
      path: '/api/v1/reports/cash-trend',
      query: '?days=10',
      shape: s.object<reports.CashTrendOut>({
        period_from: s.date,
        period_to: s.date,
        items: s.array(s.object<reports.CashDayRow>({ day: s.date, issued: k, returned: k, spent: k }), { nonEmpty: true }),
        total_issued: k,
        total_returned: k,
        total_spent: k,
        generated_at: s.moment,
      }),
    },
    {
      name: 'exportReconciliation of one person falls back to the door default name',
      call: (id) => reports.exportReconciliation({ accountable_person_id: id.person }),
      method: 'GET',
      path: '/api/v1/reports/accountable/export',
      query: '?accountable_person_id=person%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('file'),
    },
  ],
});

export default table;
