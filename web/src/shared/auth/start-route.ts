// The address a person opens on after signing in, by role and right: the main scenario of the
// product is the finance director's morning with no click between signing in and the desk of
// accountable money.
// Decisions:
// - Each role rule also asks for the right of its screen, so a role that lost a right falls
//   through to the first section the person can see instead of landing on a refusal.
// - The guard's own payslip is his whole work in the program; the rule holds only for exactly the
//   one role "guard" with an employee card. The id is percent-encoded into the path: an id is
//   outside input, and a "/" or "?" inside it must not change which address opens.
// - No visible section gives no route; the shell then explains instead of looping to sign-in.
import { can, defaultViewFor, visibleSections } from '@/shared/rbac/permissions';

export interface StartRoutePerson {
  roles: readonly string[];
  permissions: readonly string[];
  employee_id?: string | null;
}

export function startRoute(person: StartRoutePerson): string | null {
  const roles = person.roles ?? [];
  const permissions = person.permissions ?? [];
  const has = (role: string) => roles.includes(role);
  const holds = (code: string) => can(permissions, code);

  if ((has('finance') || has('admin')) && holds('core.accountable.view')) return '/money/accountable';
  if (has('management') && holds('core.payroll.view')) return '/payroll/summary';
  if (has('operations') && holds('core.payroll.second_approve') && holds('core.payroll.view'))
    return '/payroll/sheets';
  if (has('recruiter') && holds('hiring.candidate.view')) return '/hiring/candidates';
  if (has('timekeeper') && holds('core.timesheet.view')) return '/payroll/timesheet';
  if (roles.length === 1 && has('guard') && person.employee_id && holds('core.payslip.view_own')) {
    return `/people/employees/r/${encodeURIComponent(person.employee_id)}?tab=payslip`;
  }
  const first = visibleSections(permissions)[0];
  return first ? `/${first.slug}/${defaultViewFor(first, permissions)}` : null;
}
