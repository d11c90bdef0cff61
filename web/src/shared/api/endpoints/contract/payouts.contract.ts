// Contract rows of the payouts module: payout-details applications and payout marks.
// Decisions:
// - A payout mark and an application are records made once and require a key; the bulk mark and
//   the reversal send none.
// - The full card number leaves only inside the application body; no answer shape declares it.
// - The answers are checked against the very shapes the endpoint module reads them by.
import { kopecks } from '@/shared/api/types';
import * as payouts from '../payouts';
import { APPLICATION, APPLICATION_LIST, BULK_FACT, FACT, FACT_LIST } from '../shapes/payouts';
import { defineContract } from './harness';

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
      shape: APPLICATION_LIST,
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
      shape: APPLICATION,
    },
    {
      name: 'fetchFacts sends the calculation',
      call: (id) => payouts.fetchFacts({ payroll_employee_id: id.calculation }),
      method: 'GET',
      path: '/api/v1/payouts/facts',
      query: '?payroll_employee_id=calculation%2F1%20%3F%23',
      shape: FACT_LIST,
    },
    {
      name: 'reverseFact sends the basis and no key',
      call: (id) => payouts.reverseFact(id.fact, 'Перевод не дошёл'),
      method: 'POST',
      path: (id) => `/api/v1/payouts/facts/${id.fact}/reverse`,
      body: { basis: 'Перевод не дошёл' },
      shape: FACT,
    },
    {
      name: 'markPaidBulk sends the sheet and no key',
      call: (id) => payouts.markPaidBulk({ payroll_id: id.approvedPayroll, paid_on: null }),
      method: 'POST',
      path: '/api/v1/payouts/facts/bulk',
      body: { payroll_id: 'approvedPayroll/1 ?#', paid_on: null },
      shape: BULK_FACT,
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
      shape: FACT,
    },
  ],
});

export default table;
