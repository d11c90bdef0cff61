// The record shapes of the losses module's answers: debts and their repayments, debt and schedule
// types, the final-settlement block, the losses report, the opening-balance flag, the uniform
// catalog with its prices and issues, and the ticket state. The endpoint module reads every answer
// of a read by them (`conformAnswer`); its contract table checks the fake server's answers with the
// same definitions.
// Decision: a shape holds what the record declares and nothing about fixtures; how many items a
// fixture must carry is the contract row's business.
import { s } from '@/shared/api/shape';
import type {
  DebtOut,
  DebtScheduleTypeOut,
  DebtTypeNameOut,
  FinalSettlementOut,
  LossCut,
  LossesReportOut,
  LossType,
  OpeningBalancesOut,
  RepaymentOut,
  TicketState,
  UniformIssueOut,
  UniformItem,
  UniformLine,
  UniformPrice,
} from '../losses';

export const debtShape = s.object<DebtOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  legal_entity_id: s.text,
  debt_type: s.text,
  debt_type_title: s.text,
  description: s.optional(s.nullable(s.string)),
  initial_amount: s.kopecks,
  outstanding: s.kopecks,
  schedule_type: s.literal('per_payroll', 'equal_parts', 'percent_of_payout', 'full_at_once', 'manual'),
  schedule_type_title: s.text,
  schedule_value: s.optional(s.nullable(s.number)),
  schedule_note: s.text,
  month_plan: s.optional(s.nullable(s.kopecks)),
  status: s.text,
  status_title: s.text,
  origin: s.text,
  basis: s.optional(s.nullable(s.string)),
  created_at: s.moment,
  is_blocking: s.boolean,
});

export const lossTypeShape = s.object<LossType>({
  loss_type: s.text,
  title: s.text,
  cases: s.integer,
  people: s.integer,
  amount: s.kopecks,
  debt_id: s.optional(s.nullable(s.text)),
});

export const finalSettlementShape = s.object<FinalSettlementOut>({
  employee_id: s.text,
  is_fired: s.boolean,
  blocked: s.boolean,
  pending: s.array(lossTypeShape),
  decided: s.integer,
  reason: s.optional(s.nullable(s.string)),
});

const cut = s.object<LossCut>({
  key: s.nullable(s.string),
  title: s.text,
  cases: s.integer,
  amount: s.kopecks,
});

export const lossesReportShape = s.object<LossesReportOut>({
  period_from: s.date,
  period_to: s.date,
  items: s.array(lossTypeShape),
  total_amount: s.kopecks,
  total_cases: s.integer,
  by_employee: s.optional(s.array(cut)),
  by_decider: s.optional(s.array(cut)),
  total_all_time: s.optional(s.kopecks),
  generated_at: s.moment,
});

export const debtScheduleTypeShape = s.object<DebtScheduleTypeOut>({
  code: s.text,
  title: s.text,
  value_kind: s.literal('kopecks', 'months', 'percent', 'none'),
  value_label: s.string,
  hint: s.string,
});

export const debtTypeShape = s.object<DebtTypeNameOut>({
  code: s.text,
  title: s.text,
  default_schedule_value: s.optional(s.nullable(s.kopecks)),
});

export const repaymentShape = s.object<RepaymentOut>({
  id: s.text,
  debt_id: s.text,
  amount: s.kopecks,
  payroll_employee_id: s.optional(s.nullable(s.text)),
  created_at: s.moment,
  created_by: s.optional(s.nullable(s.string)),
});

export const openingBalancesShape = s.object<OpeningBalancesOut>({
  migrated: s.boolean,
  debts: s.optional(s.nullable(s.integer)),
  migrated_at: s.optional(s.nullable(s.moment)),
  total: s.optional(s.nullable(s.kopecks)),
});

export const uniformItemShape = s.object<UniformItem>({
  id: s.text,
  code: s.text,
  title: s.text,
  price: s.kopecks,
  sort_order: s.integer,
  price_since: s.optional(s.nullable(s.date)),
  is_active: s.optional(s.boolean),
  issues_count: s.optional(s.integer),
});

export const uniformPriceShape = s.object<UniformPrice>({
  id: s.text,
  price: s.kopecks,
  effective_from: s.date,
  basis: s.optional(s.nullable(s.string)),
  created_at: s.moment,
  author: s.optional(s.nullable(s.string)),
  cancelled: s.optional(s.boolean),
  cancel_reason: s.optional(s.nullable(s.string)),
});

export const uniformIssueShape = s.object<UniformIssueOut>({
  id: s.text,
  employee_id: s.text,
  legal_entity_id: s.text,
  issued_at: s.moment,
  total_amount: s.kopecks,
  debt_id: s.optional(s.nullable(s.text)),
  lines: s.array(
    s.object<UniformLine>({
      id: s.text,
      uniform_item_id: s.optional(s.nullable(s.text)),
      title: s.text,
      quantity: s.integer,
      price: s.kopecks,
      amount: s.kopecks,
    }),
    { nonEmpty: true },
  ),
});

export const ticketShape = s.object<TicketState>({
  employee_id: s.text,
  has_ticket: s.boolean,
  debt_id: s.optional(s.nullable(s.text)),
  price: s.kopecks,
  outstanding: s.kopecks,
  compensation_used: s.boolean,
  compensation_applied: s.boolean,
  compensation_amount: s.kopecks,
  deduct_at_once: s.boolean,
  left_early: s.boolean,
  reason_confirmed: s.boolean,
  explanation: s.text,
});

/** The list answers of the module's reads. */
export const debtListShape = s.list(debtShape, { mayBeEmpty: true });
export const debtScheduleTypeListShape = s.list(debtScheduleTypeShape, { mayBeEmpty: true });
export const debtTypeListShape = s.list(debtTypeShape, { mayBeEmpty: true });
export const repaymentListShape = s.list(repaymentShape, { mayBeEmpty: true });
export const uniformItemListShape = s.list(uniformItemShape, { mayBeEmpty: true });
export const uniformPriceListShape = s.list(uniformPriceShape, { mayBeEmpty: true });
export const uniformIssueListShape = s.list(uniformIssueShape, { mayBeEmpty: true });
