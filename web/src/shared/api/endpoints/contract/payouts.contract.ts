// Contract rows of the payouts module: payout-details applications and payout marks.
// Decisions:
// - One payout mark is a money record and requires a key; an application sends the key it is
//   given; the bulk mark and the reversal send none.
// - The full card number leaves only inside the application body; no answer shape declares it.
import { kopecks } from '@/shared/api/types';
import * as payouts from '../payouts';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const method = s.literal(...payouts.PAYOUT_METHODS);

const application = s.object<payouts.ApplicationOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  method,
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

const fact = s.object<payouts.FactOut>({
  id: s.text,
  payroll_employee_id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  amount: s.kopecks,
  paid_at: s.date,
  method_used: s.optional(s.nullable(method)),
  last4: s.optional(s.nullable(s.text)),
  proof_file_id: s.optional(s.nullable(s.text)),
  reversal_of_id: s.optional(s.nullable(s.text)),
  reversal_basis: s.optional(s.nullable(s.text)),
});

const table = defineContract({
  module: 'payouts',
  ids: {
    employee: 'emp-0001',
    calculation: 'pe-2026-07-site-005-1',
    approvedPayroll: 'pr-2026-07-site-005',
    fact: 'pf-2026-06-site-001-1',
  },
  cases: [
    {
      name: 'fetchApplications sends only_active as text',
      call: (id) => payouts.fetchApplications({ employee_id: id.employee, only_active: false }),
      method: 'GET',
      path: '/api/v1/payouts/applications',
      query: '?employee_id=employee%2F1%20%3F%23&only_active=false',
      shape: s.list(application),
    },
    {
      name: 'createApplication sends the full card number once',
      call: (id, key) =>
        payouts.createApplication(
          {
            employee_id: id.employee,
            method: 'card',
            bank_name: 'Банк',
            card_number: '2200 0000 0000 1234',
            recipient_name: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/payouts/applications',
      body: {
        employee_id: 'employee/1 ?#',
        method: 'card',
        bank_name: 'Банк',
        card_number: '2200 0000 0000 1234',
        recipient_name: null,
      },
      idempotency: 'required',
      shape: application,
    },
    {
      name: 'fetchFacts sends the calculation',
      call: (id) => payouts.fetchFacts({ payroll_employee_id: id.calculation }),
      method: 'GET',
      path: '/api/v1/payouts/facts',
      query: '?payroll_employee_id=calculation%2F1%20%3F%23',
      shape: s.list(fact, { mayBeEmpty: true }),
    },
    {
      name: 'reverseFact sends the basis and no key',
      call: (id) => payouts.reverseFact(id.fact, 'Перевод не дошёл'),
      method: 'POST',
      path: (id) => `/api/v1/payouts/facts/${id.fact}/reverse`,
      body: { basis: 'Перевод не дошёл' },
      shape: fact,
    },
    {
      name: 'markPaidBulk sends the sheet and no key',
      call: (id) => payouts.markPaidBulk({ payroll_id: id.approvedPayroll, paid_on: null }),
      method: 'POST',
      path: '/api/v1/payouts/facts/bulk',
      body: { payroll_id: 'approvedPayroll/1 ?#', paid_on: null },
      shape: s.object<payouts.BulkFactOut>({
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
      }),
    },
    {
      name: 'markPaid carries the form key',
      call: (id, key) =>
        payouts.markPaid(
          {
            payroll_employee_id: id.calculation,
            amount: kopecks(1_500_000),
            method_used: 'sbp',
            paid_on: '2026-08-10',
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/payouts/facts',
      body: {
        payroll_employee_id: 'calculation/1 ?#',
        amount: 1_500_000,
        method_used: 'sbp',
        paid_on: '2026-08-10',
      },
      idempotency: 'required',
      shape: fact,
    },
  ],
});

export default table;
