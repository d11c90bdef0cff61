// The record shapes of the losses module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - `schedule_value` is a plain number whose unit depends on the schedule (kopecks, months or a
//   percent), so it is checked as a number, never as kopecks.
// - A loss cut's `key` is null for a row of nobody (a loss bound to no person): null is an answer,
//   not a missing field.
// - The shapes import the module's types only: the module imports these shapes, and an import
//   back would be a cycle.
import { s } from '@/shared/api/shape';
import type * as losses from '../losses';

export const debtShape = s.object<losses.DebtOut>({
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

export const lossTypeShape = s.object<losses.LossType>({
  loss_type: s.text,
  title: s.text,
  cases: s.integer,
  people: s.integer,
  amount: s.kopecks,
  debt_id: s.optional(s.nullable(s.text)),
});

export const decisionShape = s.object<losses.DecisionOut>({
  debt_id: s.text,
  employee_id: s.text,
  decision: s.literal('deduct_from_final', 'write_off', 'keep_active', 'external_collection'),
  basis: s.text,
  amount: s.kopecks,
  loss_id: s.optional(s.nullable(s.text)),
  decided_at: s.moment,
});

export const lossCutShape = s.object<losses.LossCut>({
  key: s.nullable(s.string),
  title: s.text,
  cases: s.integer,
  amount: s.kopecks,
});

export const uniformItemShape = s.object<losses.UniformItem>({
  id: s.text,
  code: s.text,
  title: s.text,
  price: s.kopecks,
  sort_order: s.integer,
  price_since: s.optional(s.nullable(s.date)),
  is_active: s.optional(s.boolean),
  issues_count: s.optional(s.integer),
});

export const uniformIssueShape = s.object<losses.UniformIssueOut>({
  id: s.text,
  employee_id: s.text,
  legal_entity_id: s.text,
  issued_at: s.moment,
  total_amount: s.kopecks,
  debt_id: s.optional(s.nullable(s.text)),
  lines: s.array(
    s.object<losses.UniformLine>({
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

export const ticketShape = s.object<losses.TicketState>({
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

const planRow = s.object<losses.OpeningBalanceRowOut>({
  index: s.integer,
  line: s.string,
  state: s.literal('ready', 'written', 'not_found', 'ambiguous', 'repeated', 'exists'),
  employee_id: s.optional(s.nullable(s.text)),
  employee_name: s.optional(s.nullable(s.string)),
  debt_type: s.string,
  debt_type_title: s.string,
  amount: s.kopecks,
  reason: s.optional(s.nullable(s.string)),
  candidates: s.array(s.object<losses.OpeningBalanceCandidate>({ employee_id: s.text, label: s.text })),
});

export const finalSettlementShape = s.object<losses.FinalSettlementOut>({
  employee_id: s.text,
  is_fired: s.boolean,
  blocked: s.boolean,
  pending: s.array(lossTypeShape),
  decided: s.integer,
  reason: s.optional(s.nullable(s.string)),
});

export const lossesReportShape = s.object<losses.LossesReportOut>({
  period_from: s.date,
  period_to: s.date,
  items: s.array(lossTypeShape),
  total_amount: s.kopecks,
  total_cases: s.integer,
  by_employee: s.optional(s.array(lossCutShape)),
  by_decider: s.optional(s.array(lossCutShape)),
  total_all_time: s.optional(s.kopecks),
  generated_at: s.moment,
});

export const scheduleTypeListShape = s.list(
  s.object<losses.DebtScheduleTypeOut>({
    code: s.text,
    title: s.text,
    value_kind: s.literal('kopecks', 'months', 'percent', 'none'),
    value_label: s.string,
    hint: s.string,
  }),
);

export const debtTypeListShape = s.list(
  s.object<losses.DebtTypeNameOut>({
    code: s.text,
    title: s.text,
    default_schedule_value: s.optional(s.nullable(s.kopecks)),
  }),
);

/** A person's debts, or the registry. */
export const debtListShape = s.list(debtShape);

export const repaymentListShape = s.list(
  s.object<losses.RepaymentOut>({
    id: s.text,
    debt_id: s.text,
    amount: s.kopecks,
    payroll_employee_id: s.optional(s.nullable(s.text)),
    created_at: s.moment,
    created_by: s.optional(s.nullable(s.string)),
  }),
);

export const openingBalancesShape = s.object<losses.OpeningBalancesOut>({
  migrated: s.boolean,
  debts: s.optional(s.nullable(s.integer)),
  migrated_at: s.optional(s.nullable(s.moment)),
  total: s.optional(s.nullable(s.kopecks)),
});

/** The plan (or, sent for real, the result) of carrying a pasted sheet over. */
export const openingPlanShape = s.object<losses.OpeningBalancesPlanOut>({
  dry_run: s.boolean,
  rows: s.array(planRow, { nonEmpty: true }),
  ready: s.integer,
  ready_total: s.kopecks,
  by_type: s.array(
    s.object<losses.OpeningBalanceTypeOut>({
      debt_type: s.text,
      title: s.text,
      count: s.integer,
      total: s.kopecks,
      withheld_by_default: s.boolean,
    }),
  ),
  summary: s.text,
});

/** The plan (or the result) of cancelling a carry-over. */
export const openingCancelShape = s.object<losses.OpeningBalancesCancelOut>({
  dry_run: s.boolean,
  cancelled: s.integer,
  cancelled_total: s.kopecks,
  kept: s.array(
    s.object<losses.OpeningBalanceKept>({
      employee_name: s.text,
      debt_type_title: s.text,
      reason: s.text,
      outstanding: s.kopecks,
    }),
  ),
  summary: s.text,
});

export const uniformItemListShape = s.list(uniformItemShape);

export const uniformPriceListShape = s.list(
  s.object<losses.UniformPrice>({
    id: s.text,
    price: s.kopecks,
    effective_from: s.date,
    basis: s.optional(s.nullable(s.string)),
    created_at: s.moment,
    author: s.optional(s.nullable(s.string)),
    cancelled: s.optional(s.boolean),
    cancel_reason: s.optional(s.nullable(s.string)),
  }),
);

export const uniformIssueListShape = s.list(uniformIssueShape);
