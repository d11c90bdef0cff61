// The record shapes of the reports module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - `percent` of staffing and of cash flow is a JSON number the server computed; hours are decimal
//   text and may be null or absent, never zero in their place.
// - The shapes import the module's types only: the module imports these shapes, and an import
//   back would be a cycle.
import { s } from '@/shared/api/shape';
import type * as reports from '../reports';

const k = s.kopecks;
const hours = s.optional(s.nullable(s.decimal));

export const staffingGroupShape = s.object<reports.StaffingGroup>({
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

export const staffingShape = s.object<reports.StaffingOut>({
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
  by_customer: s.optional(s.array(staffingGroupShape)),
  by_legal_entity: s.optional(s.array(staffingGroupShape)),
  total_norm_hours: hours,
  total_fact_hours: hours,
  total_deficit_hours: hours,
  total_net_hours: hours,
  generated_at: s.moment,
});

export const payrollSummaryShape = s.object<reports.PayrollSummaryOut>({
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

export const deductionsShape = s.object<reports.DeductionsReportOut>({
  period_year: s.integer,
  period_month: s.integer,
  kinds: s.array(
    s.object<reports.DeductionKindOut>({ code: s.text, title: s.text, total: k, people: s.integer }),
    { nonEmpty: true },
  ),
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

export const debtsReportShape = s.object<reports.DebtsReportOut>({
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
    s.object<reports.LeavingDebtor>({
      employee_id: s.text,
      employee_name: s.text,
      debts: s.integer,
      outstanding: k,
    }),
  ),
  generated_at: s.moment,
});

export const payoutRegisterShape = s.object<reports.PayoutRegisterOut>({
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

export const cashFlowShape = s.object<reports.CashFlowReportOut>({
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

export const payrollTrendShape = s.object<reports.PayrollTrendOut>({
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
});

export const cashTrendShape = s.object<reports.CashTrendOut>({
  period_from: s.date,
  period_to: s.date,
  items: s.array(s.object<reports.CashDayRow>({ day: s.date, issued: k, returned: k, spent: k }), {
    nonEmpty: true,
  }),
  total_issued: k,
  total_returned: k,
  total_spent: k,
  generated_at: s.moment,
});
