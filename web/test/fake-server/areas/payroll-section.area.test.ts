// @vitest-environment node
// Every read the payroll section's hooks make answers the demo month over real HTTP, for the role
// that does that work, so the demo server shows each view of «Расчёт» working; and a role without
// the section's rights is refused rather than answered.
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';

const fake = serverForTests({ seed: 1, today: '2026-08-14' }, { reset: false });
const { as } = fake;

const JULY = 'year=2026&month=7';

describe('the section reads answer the demo month', () => {
  it.each([
    ['findir', `/api/v1/payroll?${JULY}`],
    ['findir', `/api/v1/payroll?${JULY}&administrative_only=true`],
    ['findir', '/api/v1/payroll/pr-2026-07-site-001'],
    ['findir', `/api/v1/payroll/employees/emp-0001?${JULY}`],
    ['findir', '/api/v1/payroll/employees/emp-0001'],
    ['findir', `/api/v1/assignments/incomplete-rate?${JULY}`],
    ['findir', '/api/v1/employees/emp-0001/assignments'],
    ['timekeeper', `/api/v1/timesheets?${JULY}`],
    ['timekeeper', `/api/v1/timesheets/site-001/grid?${JULY}`],
    ['timekeeper', '/api/v1/timesheets/employees/emp-0001/months'],
    ['timekeeper', '/api/v1/assignments/on-shift-unassigned'],
    ['findir', '/api/v1/debts'],
    ['findir', '/api/v1/debts?only_active=true'],
    ['findir', '/api/v1/debts/debt-001/repayments'],
    ['findir', '/api/v1/reports/staffing'],
    ['findir', `/api/v1/reports/staffing?${JULY}`],
    ['findir', `/api/v1/reports/payroll-summary?${JULY}`],
    ['findir', `/api/v1/reports/payroll-trend?${JULY}&months=12`],
    ['findir', `/api/v1/reports/payouts?${JULY}`],
    ['findir', `/api/v1/reports/debts?${JULY}`],
    ['findir', `/api/v1/reports/losses?${JULY}`],
    ['findir', `/api/v1/reports/deductions?${JULY}`],
  ])('%s: %s', async (login, path) => {
    const answer = await (await as(login)).get(path);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    expect(answer.body).toBeTypeOf('object');
  });
});

describe('a role without the section', () => {
  it.each([
    `/api/v1/payroll?${JULY}`,
    '/api/v1/payroll/pr-2026-07-site-001',
    `/api/v1/reports/payroll-summary?${JULY}`,
  ])('the guard is refused %s', async (path) => {
    expect((await (await as('guard')).get(path)).status).toBe(403);
  });
});
