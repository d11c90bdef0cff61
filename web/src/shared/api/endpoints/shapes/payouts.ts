// The record shapes of the payouts answers, in one place for the two that read them: the endpoint
// module reads the applications and the marks leniently (lists repaired, deviations told, a
// deviating answer kept out of the stored cache), and the contract table checks the fake server's
// answers against them strictly.
// Decisions:
// - The code list of the methods lives here and the endpoint module re-exports it: the shapes need
//   it while the endpoint module is still loading.
// - No shape declares a full card number: only the last four digits ever come back.
import { s } from '@/shared/api/shape';
import type * as payouts from '../payouts';

/** A bank card, or the fast payment system by phone number; the server accepts no other word. */
export const PAYOUT_METHODS = ['card', 'sbp'] as const;

const METHOD = s.literal(...PAYOUT_METHODS);

export const APPLICATION = s.object<payouts.ApplicationOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  method: METHOD,
  application_date: s.optional(s.nullable(s.date)),
  bank_name: s.optional(s.nullable(s.text)),
  card_last4: s.optional(s.nullable(s.text)),
  phone: s.optional(s.nullable(s.text)),
  recipient_name: s.optional(s.nullable(s.text)),
  bik: s.optional(s.nullable(s.text)),
  corr_account: s.optional(s.nullable(s.text)),
  settlement_account: s.optional(s.nullable(s.text)),
  doc_file_id: s.optional(s.nullable(s.text)),
  is_active: s.boolean,
  created_at: s.moment,
});

export const FACT = s.object<payouts.FactOut>({
  id: s.text,
  payroll_employee_id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  amount: s.kopecks,
  paid_at: s.date,
  method_used: s.optional(s.nullable(METHOD)),
  last4: s.optional(s.nullable(s.text)),
  proof_file_id: s.optional(s.nullable(s.text)),
  reversal_of_id: s.optional(s.nullable(s.text)),
  reversal_basis: s.optional(s.nullable(s.text)),
});

export const APPLICATION_LIST = s.list(APPLICATION);
export const FACT_LIST = s.list(FACT, { mayBeEmpty: true });

export const BULK_FACT = s.object<payouts.BulkFactOut>({
  created: s.integer,
  skipped: s.integer,
  total_amount: s.kopecks,
  rows: s.array(
    s.object<payouts.BulkFactRow>({
      payroll_employee_id: s.text,
      employee_id: s.text,
      employee_name: s.text,
      amount: s.kopecks,
      skipped_reason: s.nullable(s.text),
    }),
    { nonEmpty: true },
  ),
});
