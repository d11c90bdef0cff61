// The accounts and sessions of the fake server as other areas use them: the account record, the
// permission codes of each role, and issuing and ending sessions in the auth area's store.
// Decisions:
// - Permission sets are built from the codes the interface knows and arrive ready with the
//   person; roles only label them. The accounts area recomputes an account's codes from here when
//   its roles change, so the role table has one copy.
// - A session is a token pair in the auth store, reached by name (`state.store('auth')`): the
//   accounts area signs a person in again after a change of pass phrase and ends every session of
//   a disabled account without importing the auth area.
import { randomBytes } from 'node:crypto';
import type { FakeUser } from '../../core/http';
import type { FakeState } from '../../core/state';

export interface FakeAccount {
  user: FakeUser;
  /** Null: the account cannot sign in by name (the demonstration guest). */
  password: string | null;
  active: boolean;
}

export interface SessionEntry {
  userId: string;
  expiresAt: number;
}

const VIEW_CORE = ['core.employee.view', 'core.dictionary.view', 'core.rate.view'];

const ACCOUNTABLE = [
  'core.accountable.view',
  'core.accountable.issue',
  'core.accountable.return',
  'core.accountable.transfer',
  'core.accountable.reverse',
  'core.accountable.claim_create',
  'core.accountable.claim_accept',
  'core.accountable.claim_reject',
  'core.chat_archive.view',
];

const PAYROLL_VIEW = [
  'core.payroll.view',
  'core.timesheet.view',
  'core.official.view',
  'core.dashboard.view',
  'core.report.view',
];

const DEBTS = ['core.debt.view', 'core.debt.edit', 'core.loss.view'];

/** Permission codes by role; an account holds the union over its roles. */
export const ROLE_PERMISSIONS: Record<string, readonly string[]> = {
  management: [
    ...VIEW_CORE,
    ...PAYROLL_VIEW,
    'core.accountable.view',
    'core.chat_archive.view',
    'core.payroll.approve',
    'core.payroll.second_approve',
    'core.payroll.reverse_approval',
    'core.payout.reverse',
    'core.report.export',
    'core.debt.view',
    'core.debt.decide',
    'core.debt.write_off',
    'core.loss.view',
    'core.audit.view',
    'core.user.view',
    'core.setting.view',
    'hiring.candidate.view',
    'hiring.blacklist.view',
  ],
  finance: [
    ...VIEW_CORE,
    ...PAYROLL_VIEW,
    ...ACCOUNTABLE,
    ...DEBTS,
    'core.payroll.edit',
    // Finance types a leaver's missing month hours from the settlement, as the time-keeper does.
    'core.timesheet.edit',
    'core.payroll.submit',
    'core.payroll.approve',
    'core.payroll.mark_paid',
    'core.payout.edit',
    'core.payout.mark_fact',
    'core.payout.reverse',
    'core.official.edit',
    'core.official.close_period',
    'core.official.reopen_period',
    'core.official.reverse_tranche',
    'core.debt.write_off',
    'core.rate.edit',
    'core.report.export',
    'core.audit.view_own',
    'hiring.blacklist.view',
    'hiring.blacklist.check',
  ],
  operations: [
    ...VIEW_CORE,
    'core.employee.edit',
    'core.dictionary.edit',
    'core.rate.edit',
    'core.payroll.view',
    'core.payroll.second_approve',
    'core.timesheet.view',
    'core.timesheet.edit',
    'core.dashboard.view',
    'core.report.view',
    'core.debt.view',
    'core.audit.view_own',
  ],
  hr: [
    ...VIEW_CORE,
    'core.employee.edit',
    'core.user.view',
    'core.user.invite',
    'core.user.access',
    'core.debt.view',
    'core.report.export',
    'core.audit.view_own',
    'hiring.candidate.view',
    'hiring.candidate.edit',
    'hiring.candidate.promote',
    'hiring.blacklist.view',
    'hiring.blacklist.check',
    'hiring.blacklist.edit',
  ],
  recruiter: [
    'hiring.candidate.view',
    'hiring.candidate.edit',
    'hiring.candidate.funnel',
    'hiring.candidate.manage',
    'hiring.blacklist.view',
    'hiring.blacklist.check',
    'hiring.blacklist.edit',
    // The recruiter accepts messenger exports and decides their proposals (view «Предложения»).
    'hiring.blacklist.review',
    'hiring.avito.view',
    'hiring.avito.publish',
    'hiring.assistant.view',
    'hiring.assistant.operate',
    'core.audit.view_own',
  ],
  timekeeper: [
    'core.employee.view',
    'core.dictionary.view',
    'core.timesheet.view',
    'core.timesheet.edit',
    'core.timesheet.close',
    // Reopening is the administrator's alone, as the closed timesheet says («Переоткрыть может
    // только администратор»); the time-keeper once held it and reopened against those words.
    'core.audit.view_own',
  ],
  field_manager: [
    'core.employee.view',
    'core.dictionary.view',
    'core.timesheet.view',
    'core.timesheet.edit',
    'core.accountable.claim_create',
    'core.audit.view_own',
  ],
  admin: [
    ...VIEW_CORE,
    ...PAYROLL_VIEW,
    ...ACCOUNTABLE,
    ...DEBTS,
    'core.employee.edit',
    'core.dictionary.edit',
    'core.dictionary.manage',
    'core.payroll.edit',
    'core.payroll.submit',
    'core.payroll.approve',
    'core.payroll.second_approve',
    'core.payroll.mark_paid',
    'core.payroll.reverse_approval',
    'core.payout.edit',
    'core.payout.mark_fact',
    'core.payout.reverse',
    'core.official.edit',
    'core.official.close_period',
    'core.official.reopen_period',
    'core.official.reverse_tranche',
    'core.timesheet.edit',
    'core.timesheet.close',
    'core.timesheet.reopen',
    'core.debt.decide',
    'core.debt.write_off',
    'core.rate.edit',
    'core.report.export',
    'core.audit.view',
    'core.audit.view_own',
    'core.user.view',
    'core.user.manage',
    'core.user.invite',
    'core.user.access',
    'core.user.delete',
    'core.role.assign',
    'core.setting.view',
    'core.setting.edit',
    'core.content_report.manage',
    'hiring.candidate.view',
    'hiring.candidate.edit',
    'hiring.candidate.funnel',
    'hiring.candidate.manage',
    'hiring.candidate.promote',
    'hiring.blacklist.view',
    'hiring.blacklist.check',
    'hiring.blacklist.edit',
    'hiring.blacklist.manage',
    'hiring.blacklist.review',
    'hiring.avito.view',
    'hiring.avito.publish',
    'hiring.avito.manage_accounts',
    'hiring.assistant.view',
    'hiring.assistant.operate',
    'hiring.assistant.configure',
  ],
  guard: ['core.payslip.view_own', 'core.audit.view_own'],
  /** The demonstration guest of the finance department: it looks, it changes nothing. */
  demo_finance: [
    ...VIEW_CORE,
    ...PAYROLL_VIEW,
    'core.accountable.view',
    'core.chat_archive.view',
    'core.debt.view',
    'hiring.blacklist.view',
  ],
};

/** The union of the roles' codes, in a stable order. */
export function permissionsForRoles(roles: readonly string[]): string[] {
  const all = new Set<string>();
  for (const role of roles) for (const code of ROLE_PERMISSIONS[role] ?? []) all.add(code);
  return [...all].sort();
}

export const DEMO_GUEST_ID = 'u-demo';

/** The signed-in person as the interface receives it. */
export function userPayload(user: FakeUser): FakeUser {
  return {
    id: user.id,
    display_name: user.display_name,
    login: user.login,
    employee_id: user.employee_id,
    roles: [...user.roles],
    permissions: [...user.permissions],
    hidden_fields: [...user.hidden_fields],
  };
}

const token = (prefix: string) => `${prefix}_${randomBytes(24).toString('base64url')}`;

/** A new token pair for an account, in the shape of the sign-in answer. */
export function issueSession(state: FakeState, accountToSign: FakeAccount, options: { demo?: boolean } = {}) {
  const store = state.store('auth');
  const now = Date.now();
  const access = token('at');
  const refresh = token('rt');
  store.access.set(access, {
    userId: accountToSign.user.id,
    expiresAt: now + store.settings.accessTtlSeconds * 1000,
  });
  store.refresh.set(refresh, {
    userId: accountToSign.user.id,
    expiresAt: now + store.settings.refreshTtlSeconds * 1000,
  });
  return {
    access_token: access,
    refresh_token: refresh,
    expires_in: store.settings.accessTtlSeconds,
    min_app_version: store.settings.minAppVersion,
    demo_banner: options.demo === true || store.settings.demoBanner,
    user: userPayload(accountToSign.user),
  };
}

/** Ends every session of a person (a change of pass phrase, a disabled account). */
export function revokeSessions(state: FakeState, userId: string): void {
  const store = state.store('auth');
  for (const map of [store.access, store.refresh]) {
    for (const [t, entry] of map) if (entry.userId === userId) map.delete(t);
  }
}
