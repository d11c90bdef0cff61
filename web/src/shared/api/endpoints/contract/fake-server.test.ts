// @vitest-environment node
// Every row of every contract table, called against the fake server with the table's seeded ids:
// the answer must have the row's shape (exactly the record's keys, money as whole kopecks,
// decimals as decimal text, dates as year-month-day), so the fixtures behind the demo and the
// end-to-end tests speak the same contract as the endpoint functions.
// Decisions:
// - The run signs in as one account that holds every permission, by a token of its own, so that
//   shapes are checked whole; hiding fields from a role is tested by the areas' own tests.
// - The data is reset after each writing row: a row that closes an assignment or fires a person
//   must not change what the next row sees.
// - This test drives the fake server in-process, the one place product-side code reaches into
//   web/test (a test file, not product code).
import { createFakeServer } from '@test/fake-server/server';
import { describeLive } from './runners';
import { CONTRACT_TABLES } from './tables';

/** Every permission code the interface knows, so every answer comes whole. */
const ALL_PERMISSIONS = [
  'core.accountable.claim_accept',
  'core.accountable.claim_create',
  'core.accountable.claim_reject',
  'core.accountable.issue',
  'core.accountable.return',
  'core.accountable.reverse',
  'core.accountable.transfer',
  'core.accountable.view',
  'core.audit.view',
  'core.audit.view_own',
  'core.chat_archive.view',
  'core.content_report.manage',
  'core.dashboard.view',
  'core.debt.decide',
  'core.debt.edit',
  'core.debt.view',
  'core.debt.write_off',
  'core.dictionary.edit',
  'core.dictionary.manage',
  'core.dictionary.view',
  'core.employee.edit',
  'core.employee.view',
  'core.loss.view',
  'core.official.close_period',
  'core.official.edit',
  'core.official.reopen_period',
  'core.official.reverse_tranche',
  'core.official.view',
  'core.payout.edit',
  'core.payout.mark_fact',
  'core.payout.reverse',
  'core.payroll.approve',
  'core.payroll.edit',
  'core.payroll.mark_paid',
  'core.payroll.reverse_approval',
  'core.payroll.second_approve',
  'core.payroll.submit',
  'core.payroll.view',
  'core.payslip.view_own',
  'core.rate.edit',
  'core.rate.view',
  'core.report.export',
  'core.report.view',
  'core.role.assign',
  'core.setting.edit',
  'core.setting.view',
  'core.timesheet.close',
  'core.timesheet.edit',
  'core.timesheet.reopen',
  'core.timesheet.view',
  'core.user.access',
  'core.user.delete',
  'core.user.invite',
  'core.user.manage',
  'core.user.view',
];

describeLive(CONTRACT_TABLES, {
  permissions: ALL_PERMISSIONS,
  start: () => createFakeServer({ seed: 1, today: '2026-08-14' }),
});
