// The record shapes of the payslip module's two documents: the payslip of a month and the
// settlement document over several months. The endpoint module reads both answers by them
// (`conformAnswer`); its contract table checks the fake server's answers with the same definitions.
// Decisions:
// - The step and gap kinds are written here as records over their TypeScript types, not imported
//   from the endpoint module, which imports these shapes (an import back would be a cycle); the
//   record makes the compiler refuse a kind missing or extra.
// - `rate` of a block is a JSON number (the server's format); every money key is whole kopecks.
import { s, type Shape } from '@/shared/api/shape';
import type {
  PayslipAdvance,
  PayslipAdvancePayout,
  PayslipDebt,
  PayslipDeduction,
  PayslipOut,
  PayslipPart,
  PayslipPeriodAdvanceItem,
  PayslipPeriodAdvancesSummary,
  PayslipPeriodBlock,
  PayslipPeriodDebtLine,
  PayslipPeriodFineLine,
  PayslipPeriodGap,
  PayslipPeriodGapKind,
  PayslipPeriodOut,
  PayslipPeriodPayout,
  PayslipPeriodPerson,
  PayslipPeriodRange,
  PayslipPeriodStep,
  PayslipPeriodStepKind,
  PayslipPeriodTotals,
  PayslipPeriodUniformLine,
  PayslipPeriodWarning,
  PayslipTariffLine,
} from '../payslip';

/** One of the codes of a closed list, the list given as a record over its type. */
const одинИз = <T extends string>(коды: Readonly<Record<T, true>>): Shape => s.literal(...Object.keys(коды));

const STEP_KIND: Readonly<Record<PayslipPeriodStepKind, true>> = {
  create_payroll: true,
  open_timesheet: true,
  add_person: true,
  recalculate_payroll: true,
};
const GAP_KIND: Readonly<Record<PayslipPeriodGapKind, true>> = {
  no_payroll: true,
  no_timesheet: true,
  not_in_payroll: true,
  hours_not_in_payroll: true,
};

const tariffLine = s.object<PayslipTariffLine>({
  post_name: s.optional(s.nullable(s.text)),
  row_type: s.text,
  hours: s.optional(s.nullable(s.decimal)),
  norm_hours: s.optional(s.nullable(s.decimal)),
  rate: s.optional(s.nullable(s.decimal)),
  period_amount: s.optional(s.nullable(s.kopecks)),
  accrued: s.kopecks,
  is_excluded: s.boolean,
  exclusion_basis: s.optional(s.nullable(s.text)),
});

const deduction = s.object<PayslipDeduction>({
  column_code: s.text,
  column_title: s.text,
  amount: s.kopecks,
  basis: s.optional(s.nullable(s.text)),
});

const debt = s.object<PayslipDebt>({
  debt_type: s.text,
  debt_type_title: s.text,
  description: s.optional(s.nullable(s.text)),
  initial_amount: s.kopecks,
  outstanding: s.kopecks,
  schedule_value: s.optional(s.nullable(s.number)),
  schedule_note: s.optional(s.text),
  note: s.optional(s.nullable(s.text)),
});

const part = s.object<PayslipPart>({
  payroll_id: s.text,
  payroll_employee_id: s.text,
  legal_entity_id: s.text,
  legal_entity_name: s.text,
  site_name: s.optional(s.nullable(s.text)),
  status: s.text,
  number: s.optional(s.nullable(s.text)),
  hours_fact: s.decimal,
  hours_norm: s.optional(s.nullable(s.decimal)),
  hours_filled: s.optional(s.boolean),
  calculated: s.optional(s.boolean),
  not_counted: s.optional(s.nullable(s.text)),
  accruals_total: s.kopecks,
  official_total: s.kopecks,
  official_paid: s.optional(s.kopecks),
  official_rest: s.optional(s.kopecks),
  advance_total: s.kopecks,
  total_payout: s.kopecks,
  zeroed_by_cascade: s.boolean,
  unexplained: s.kopecks,
  tariff_lines: s.array(tariffLine),
  deductions: s.array(deduction),
});

export const payslipShape = s.object<PayslipOut>({
  employee_id: s.text,
  employee_name: s.text,
  period_year: s.integer,
  period_month: s.integer,
  parts: s.array(part, { nonEmpty: true }),
  debts: s.array(debt),
  advances: s.array(
    s.object<PayslipAdvance>({
      period_year: s.integer,
      period_month: s.integer,
      amount: s.kopecks,
      legal_entity_name: s.text,
      payouts: s.array(
        s.object<PayslipAdvancePayout>({
          happened_on: s.date,
          amount: s.kopecks,
          title: s.optional(s.nullable(s.text)),
        }),
      ),
    }),
  ),
  total_note: s.optional(s.nullable(s.text)),
});

const block = s.object<PayslipPeriodBlock>({
  payroll_id: s.text,
  payroll_employee_id: s.text,
  period_year: s.integer,
  period_month: s.integer,
  site_id: s.optional(s.nullable(s.text)),
  site_name: s.optional(s.nullable(s.text)),
  legal_entity_id: s.text,
  legal_entity_name: s.text,
  number: s.optional(s.nullable(s.text)),
  status: s.text,
  status_title: s.text,
  is_final: s.boolean,
  hours: s.optional(s.nullable(s.decimal)),
  norm_hours: s.optional(s.nullable(s.decimal)),
  period_amount: s.optional(s.nullable(s.kopecks)),
  rate: s.optional(s.nullable(s.number)),
  accrued: s.kopecks,
  bonus: s.kopecks,
  accruals_total: s.kopecks,
  advance: s.kopecks,
  advance_carried: s.optional(s.kopecks),
  official_total: s.kopecks,
  official_paid: s.optional(s.kopecks),
  official_rest: s.optional(s.kopecks),
  tickets: s.kopecks,
  training: s.kopecks,
  fine: s.kopecks,
  uniform: s.kopecks,
  other_deductions: s.kopecks,
  deductions_total: s.kopecks,
  total_payout: s.kopecks,
  adjustment: s.kopecks,
  adjustment_note: s.optional(s.nullable(s.text)),
  paid: s.kopecks,
  remaining: s.kopecks,
  overpaid: s.kopecks,
  paid_note: s.optional(s.nullable(s.text)),
  payouts: s.array(s.object<PayslipPeriodPayout>({ paid_at: s.date, amount: s.kopecks })),
  calculated: s.boolean,
  not_counted: s.optional(s.nullable(s.text)),
  zeroed_by_cascade: s.boolean,
  tariff_lines: s.array(tariffLine),
  accrual_extras: s.array(deduction),
  deductions: s.array(deduction),
});

const step = s.object<PayslipPeriodStep>({
  kind: одинИз(STEP_KIND),
  label: s.text,
  site_id: s.optional(s.nullable(s.text)),
  year: s.integer,
  month: s.integer,
  payroll_id: s.optional(s.nullable(s.text)),
});

const gap = s.object<PayslipPeriodGap>({
  kind: одинИз(GAP_KIND),
  period_year: s.integer,
  period_month: s.integer,
  site_id: s.optional(s.nullable(s.text)),
  site_name: s.optional(s.nullable(s.text)),
  text: s.text,
  hint: s.optional(s.nullable(s.text)),
  step,
  timesheet_status: s.optional(s.nullable(s.text)),
  norm_hours: s.optional(s.nullable(s.decimal)),
  timesheet_hours: s.optional(s.nullable(s.decimal)),
  timesheet_hours_by_shifts: s.optional(s.boolean),
  entry_blocked_reason: s.optional(s.nullable(s.text)),
});

const debtLine = s.object<PayslipPeriodDebtLine>({
  debt_id: s.text,
  debt_type: s.text,
  debt_type_title: s.text,
  happened_on: s.optional(s.nullable(s.date)),
  amount: s.kopecks,
  outstanding: s.kopecks,
  status: s.text,
  status_title: s.text,
  description: s.optional(s.nullable(s.text)),
});

const k = s.kopecks;
const periodTotals = s.object<PayslipPeriodTotals>({
  legal_entity_id: s.text,
  legal_entity_name: s.text,
  blocks: s.integer,
  hours: s.optional(s.nullable(s.decimal)),
  accrued: k,
  bonus: k,
  accruals_total: k,
  advance: k,
  official_total: k,
  tickets: k,
  training: k,
  fine: k,
  uniform: k,
  other_deductions: k,
  deductions_total: k,
  adjustment: k,
  to_issue: k,
  paid: k,
  remaining: k,
  remaining_unapproved: k,
  overpaid: k,
});

export const payslipPeriodShape = s.object<PayslipPeriodOut>({
  person: s.object<PayslipPeriodPerson>({
    employee_id: s.text,
    name: s.text,
    status: s.text,
    status_title: s.text,
    fired_at: s.optional(s.nullable(s.date)),
  }),
  period: s.optional(
    s.nullable(
      s.object<PayslipPeriodRange>({
        year_from: s.integer,
        month_from: s.integer,
        year_to: s.integer,
        month_to: s.integer,
        months: s.integer,
        is_default: s.boolean,
      }),
    ),
  ),
  blocks: s.array(block, { nonEmpty: true }),
  gaps: s.array(gap),
  advances: s.array(
    s.object<PayslipPeriodAdvanceItem>({
      claim_id: s.text,
      happened_on: s.optional(s.nullable(s.date)),
      amount: k,
      title: s.text,
      issued_by_name: s.optional(s.nullable(s.text)),
      legal_entity_id: s.optional(s.nullable(s.text)),
      after_period: s.boolean,
    }),
  ),
  advances_summary: s.optional(
    s.nullable(
      s.object<PayslipPeriodAdvancesSummary>({
        issued: k,
        counted: k,
        difference: k,
        note: s.optional(s.nullable(s.text)),
      }),
    ),
  ),
  uniform: s.array(
    s.object<PayslipPeriodUniformLine>({
      debt_id: s.text,
      title: s.text,
      issued_on: s.optional(s.nullable(s.date)),
      price: k,
      amount: k,
      quantity: s.integer,
    }),
  ),
  tickets: s.array(debtLine),
  training: s.array(debtLine),
  fines: s.array(
    s.object<PayslipPeriodFineLine>({
      period_year: s.integer,
      period_month: s.integer,
      site_name: s.optional(s.nullable(s.text)),
      amount: k,
      basis: s.optional(s.nullable(s.text)),
    }),
  ),
  debts: s.array(debt),
  totals: s.array(periodTotals, { nonEmpty: true }),
  warnings: s.array(
    s.object<PayslipPeriodWarning>({
      code: s.text,
      text: s.text,
      period_year: s.optional(s.nullable(s.integer)),
      period_month: s.optional(s.nullable(s.integer)),
    }),
  ),
  notes: s.array(s.text),
  is_preliminary: s.boolean,
  preliminary_reasons: s.array(s.text),
  empty_reason: s.optional(s.nullable(s.text)),
});
