// Where each role starts, and the fall-throughs when a rule's right or card is missing.
import { describe, expect, it } from 'vitest';
import { startRoute } from './start-route';

describe('startRoute', () => {
  it.each([
    [
      'finance with the desk',
      ['finance'],
      ['core.accountable.view', 'core.payroll.view'],
      null,
      '/money/accountable',
    ],
    [
      'admin with the desk',
      ['admin'],
      ['core.accountable.view', 'core.setting.view'],
      null,
      '/money/accountable',
    ],
    [
      'finance and timekeeper',
      ['finance', 'timekeeper'],
      ['core.accountable.view', 'core.timesheet.view'],
      null,
      '/money/accountable',
    ],
    ['director', ['management'], ['core.payroll.view', 'core.accountable.view'], null, '/payroll/summary'],
    [
      'deputy head',
      ['operations'],
      ['core.payroll.view', 'core.payroll.second_approve'],
      null,
      '/payroll/sheets',
    ],
    [
      'deputy head without the sheets right',
      ['operations'],
      ['core.payroll.second_approve', 'core.employee.view'],
      null,
      '/people/employees',
    ],
    ['recruiter', ['recruiter'], ['hiring.candidate.view'], null, '/hiring/candidates'],
    ['timekeeper', ['timekeeper'], ['core.timesheet.view', 'core.employee.view'], null, '/payroll/timesheet'],
    ['HR', ['hr'], ['core.employee.view', 'hiring.candidate.view'], null, '/people/employees'],
    ['guard', ['guard'], ['core.payslip.view_own'], 'e-17', '/people/employees/r/e-17?tab=payslip'],
    [
      'guard with an odd id',
      ['guard'],
      ['core.payslip.view_own'],
      'a/b?c',
      '/people/employees/r/a%2Fb%3Fc?tab=payslip',
    ],
    [
      'guard with a second role',
      ['guard', 'site_senior'],
      ['core.payslip.view_own', 'core.timesheet.view'],
      'e-17',
      '/payroll/timesheet',
    ],
    ['guard without a card', ['guard'], ['core.payslip.view_own'], null, null],
    ['nobody', [], [], null, null],
  ])('%s', (_name, roles, permissions, employeeId, expected) => {
    expect(startRoute({ roles, permissions, employee_id: employeeId })).toBe(expected);
  });
});
