// The record shapes of the accountable-money answers, in one place for the two that read them: the
// endpoint module reads every answer through them leniently (lists repaired, deviations told, a
// deviating answer kept out of the stored cache), and the contract table checks the fake server's
// answers against them strictly.
// Decisions:
// - The frozen code lists of these records live here and the endpoint module takes its types from
//   them: the shapes need the lists while the module is still loading, and a list kept in the module
//   would be read before it exists.
// - The shapes are typed by the module's records (`s.object<T>`), so a field added to a record
//   without its shape fails the type-check.
// - `nonEmpty` marks only what the contract test demands of its fixtures; the lenient reading
//   accepts an empty list, which is an answer.
import { s } from '@/shared/api/shape';
import type * as accountable from '../accountable';

export const CASH_METHODS = ['cash', 'transfer'] as const;
export const ACCOUNTABLE_LEVELS = ['primary', 'field'] as const;
export const CLAIM_STATUSES = ['draft', 'submitted', 'accepted', 'rejected', 'returned', 'reversed'] as const;
export const TRANSFER_STATUSES = ['pending', 'accepted', 'declined', 'reversed'] as const;

type KpiFields = { state: unknown; amount: unknown; count: unknown; reason: unknown; expected_from: unknown };

export const KPI = s.oneOf(
  s.object<KpiFields>({
    state: s.literal('value'),
    amount: s.nullable(s.kopecks),
    count: s.nullable(s.integer),
    reason: s.nullable(s.string),
    expected_from: s.literal(null),
  }),
  s.object<KpiFields>({
    state: s.literal('zero'),
    amount: s.nullable(s.kopecks),
    count: s.nullable(s.integer),
    reason: s.text,
    expected_from: s.literal(null),
  }),
  s.object<KpiFields>({
    state: s.literal('unknown'),
    amount: s.literal(null),
    count: s.literal(null),
    reason: s.text,
    expected_from: s.text,
  }),
);

export const DASHBOARD = s.object<accountable.DashboardOut>({
  unconfirmed_total: KPI,
  people_with_balance: KPI,
  debts_total: KPI,
  debts_to_withhold: KPI,
  understaffed_sites: KPI,
  understaffed_hours: KPI,
  payable_total: KPI,
  unconfirmed_by_age: s.array(
    s.object<accountable.AgeBucketOut>({
      code: s.literal('fresh', 'week', 'month', 'stale'),
      title: s.text,
      amount: s.kopecks,
      people: s.integer,
    }),
    { nonEmpty: true },
  ),
  period_from: s.date,
  period_to: s.date,
  period_title: s.text,
  generated_at: s.moment,
});

const BALANCE = s.object<accountable.BalanceOut>({
  issued: s.kopecks,
  written_off: s.kopecks,
  confirmed: s.kopecks,
  under_review: s.kopecks,
  rejected: s.kopecks,
  unconfirmed_balance: s.kopecks,
  not_reported: s.kopecks,
  in_transit_out: s.kopecks,
  in_transit_in: s.kopecks,
  company_owes: s.boolean,
  explanation: s.text,
});

const PERSON_FIELDS = {
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  level: s.literal(...ACCOUNTABLE_LEVELS),
  is_active: s.boolean,
  soft_limit: s.nullable(s.kopecks),
  over_soft_limit: s.boolean,
  balance: BALANCE,
  oldest_unreported_days: s.nullable(s.integer),
};

export const PERSON = s.object<accountable.PersonOut>(PERSON_FIELDS);

export const PERSON_CARD = s.object<accountable.PersonCardOut>({
  ...PERSON_FIELDS,
  invariant_ok: s.boolean,
  invariant_text: s.text,
  invariant_delta: s.kopecks,
  carried_to_debt: s.optional(s.nullable(s.kopecks)),
});

export const CATEGORY = s.object<accountable.CategoryOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  kind: s.literal('expense', 'transfer'),
  needs_recipient: s.boolean,
  creates_debt: s.boolean,
  creates_debt_type: s.nullable(s.text),
  link_to_advance: s.boolean,
  sort_order: s.integer,
  is_active: s.boolean,
});

export const ISSUE = s.object<accountable.IssueOut>({
  id: s.text,
  accountable_person_id: s.text,
  employee_name: s.text,
  legal_entity_id: s.text,
  number: s.nullable(s.string),
  amount: s.kopecks,
  method: s.literal(...CASH_METHODS),
  purpose: s.nullable(s.string),
  status: s.literal('posted', 'reversed'),
  issued_at: s.moment,
  issued_on: s.optional(s.nullable(s.date)),
  reversal_of_id: s.nullable(s.text),
  reversal_basis: s.nullable(s.string),
  created_at: s.moment,
  balance_after: s.nullable(s.kopecks),
  warning: s.nullable(s.string),
  idempotent_replay: s.boolean,
});

export const ISSUE_LIST = s.object<accountable.IssueListOut>({
  items: s.array(ISSUE, { nonEmpty: true }),
  total: s.integer,
  generated_at: s.moment,
  total_amount: s.kopecks,
  period_from: s.nullable(s.date),
  period_to: s.nullable(s.date),
});

export const RETURN = s.object<accountable.ReturnOut>({
  id: s.text,
  accountable_person_id: s.text,
  employee_name: s.text,
  amount: s.kopecks,
  method: s.literal(...CASH_METHODS),
  returned_at: s.moment,
  created_at: s.moment,
  balance_after: s.nullable(s.kopecks),
  warning: s.nullable(s.string),
  idempotent_replay: s.boolean,
  status: s.literal('posted', 'reversed'),
  reversal_of_id: s.nullable(s.text),
  reversal_basis: s.nullable(s.string),
});

export const TRANSFER = s.object<accountable.TransferOut>({
  id: s.text,
  from_person_id: s.text,
  to_person_id: s.text,
  from_employee_name: s.text,
  to_employee_name: s.text,
  amount: s.kopecks,
  status: s.literal(...TRANSFER_STATUSES),
  basis: s.nullable(s.string),
  transferred_at: s.moment,
  confirmed_at: s.nullable(s.moment),
  confirmed_by: s.nullable(s.string),
  declined_at: s.nullable(s.moment),
  decline_reason: s.nullable(s.string),
  created_at: s.moment,
  sender_balance_after: s.nullable(s.kopecks),
  receiver_balance_after: s.nullable(s.kopecks),
  idempotent_replay: s.boolean,
});

const RECEIPT = s.object<accountable.ReceiptOut>({
  id: s.text,
  expense_claim_id: s.text,
  file_id: s.text,
  url: s.text,
  thumb_url: s.text,
  fiscal_fingerprint: s.nullable(s.string),
  fiscal_sum: s.nullable(s.kopecks),
  fiscal_at: s.nullable(s.moment),
  uploaded_at: s.moment,
});

export const CLAIM = s.object<accountable.ClaimOut>({
  id: s.text,
  accountable_person_id: s.text,
  person_name: s.text,
  expense_category_id: s.text,
  category_code: s.text,
  category_title: s.text,
  legal_entity_id: s.text,
  site_id: s.nullable(s.text),
  recipient_employee_id: s.nullable(s.text),
  recipient_name: s.nullable(s.string),
  title: s.text,
  amount: s.kopecks,
  spent_at: s.nullable(s.date),
  status: s.literal(...CLAIM_STATUSES),
  no_receipt: s.boolean,
  receipts: s.array(RECEIPT),
  submitted_at: s.nullable(s.moment),
  accepted_at: s.nullable(s.moment),
  decided_at: s.nullable(s.moment),
  decided_by: s.nullable(s.string),
  reject_reason: s.nullable(s.string),
  supersedes_claim_id: s.nullable(s.text),
  reversal_of_id: s.nullable(s.text),
  reversal_basis: s.nullable(s.string),
  created_at: s.moment,
  debt_id: s.nullable(s.text),
  debt_annulled: s.boolean,
  debt_repaid: s.nullable(s.kopecks),
  advance_linked: s.boolean,
  balance_after: s.nullable(s.kopecks),
  warning: s.nullable(s.string),
  idempotent_replay: s.boolean,
});

export const FILE = s.object<accountable.FileOut>({
  id: s.text,
  kind: s.text,
  mime_type: s.nullable(s.string),
  size_bytes: s.nullable(s.integer),
  original_name: s.nullable(s.string),
  uploaded_at: s.moment,
  url: s.text,
  thumb_url: s.text,
  deduplicated: s.boolean,
});

export const BULK_ACCEPT = s.object<accountable.BulkAcceptOut>({
  accepted: s.integer,
  accepted_amount: s.kopecks,
  skipped: s.integer,
  skipped_reasons: s.record(s.text),
  debts_created: s.integer,
});

export const PERSON_LIST = s.list(PERSON);
export const CATEGORY_LIST = s.list(CATEGORY);
export const RETURN_LIST = s.list(RETURN);
export const TRANSFER_LIST = s.list(TRANSFER);
export const CLAIM_LIST = s.list(CLAIM);
