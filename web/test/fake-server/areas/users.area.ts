// The fake server's accounts as the administration keeps them, with the users module's routes.
// Decisions:
// - A role is `assignable` only up to the caller's own rank, so nobody hands themselves more.
// - A phrase is never answered (`has_password` only); a full invitation code is in one answer,
//   kept as a fingerprint; a new code kills the earlier ones.
// - Removal keeps the record (the journal and money refer to it), frees the name, ends sessions
//   and codes; one's own account is only closed by oneself.
// - A credentials change asks the current phrase, ends every session and answers a new sign-in.
//   A phrase, one's own or another's, has at least 12 characters; every field at most 128.
// - The access right opens or disables access; every other change is the manage right's, since
//   setting a phrase means being able to sign in as that person. An account may hold no role.
// - Every change is journaled as `app_user` with role titles in words and no secret.
// - Closing one's own account is refused for the demo guest and for the last active administrator.
// - Creating, removing, codes and one's own credentials replay their first answer for a key.
import { createHash, randomBytes } from 'node:crypto';
import type { BulkInviteRow, InviteOut, RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { defineArea } from '../core/area';
import { fail, type FakeUser, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { DEMO_GUEST_ID, issueSession, permissionsForRoles, revokeSessions, type FakeAccount } from './auth-kit/rules';
import { check, type Fields, queryFlag, text } from '../core/forms';
import { addDays, momentOn, stamp } from '../core/calendar';
import { записатьВЖурнал } from '../core/journal';
import { extraOf, findAccount, type AccountExtra } from './users-kit/rules';

/** The shortest new pass phrase the server accepts, and the longest field of one's own sign-in. */
export const OWN_PHRASE_MIN = 12;
export const OWN_FIELD_MAX = 128;

export interface UsersStore {
  accounts: AccountExtra[];
}

export const usersStore = (state: FakeState) => state.store('users');

/** The ladder of seniority: a role may be granted by a person whose rank is not lower. */
export const ROLE_RANK: Record<string, number> = {
  guard: 1,
  field_manager: 2,
  timekeeper: 2,
  recruiter: 2,
  hr: 3,
  operations: 4,
  finance: 4,
  admin: 5,
  management: 6,
};

const ROLES: Omit<RoleOut, 'assignable'>[] = [
  { code: 'management', title: 'Генеральный директор', short: 'Директор', scope: 'вся компания' },
  { code: 'finance', title: 'Финансовый отдел', short: 'Финансы', scope: 'вся компания' },
  { code: 'operations', title: 'Заместитель по охране', short: 'Охрана', scope: 'все объекты' },
  { code: 'hr', title: 'Отдел кадров', short: 'Кадры', scope: 'все сотрудники' },
  { code: 'recruiter', title: 'Подбор персонала', short: 'Подбор', scope: 'кандидаты' },
  { code: 'timekeeper', title: 'Табельщик', short: 'Табель', scope: 'табель объектов' },
  { code: 'field_manager', title: 'Старший объекта', short: 'Старший', scope: 'свои объекты' },
  { code: 'admin', title: 'Администратор', short: 'Админ', scope: 'вся система' },
  { code: 'guard', title: 'Охранник', short: 'Охранник', scope: 'свой расчётный листок' },
];

const BOT_CHATS = ['assistant', 'avito', 'site_leads'];
const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

const fingerprint = (code: string) => createHash('sha256').update(code).digest('hex');

function rankOf(user: FakeUser): number {
  return Math.max(0, ...user.roles.map((r) => ROLE_RANK[r] ?? 0));
}

function assignable(user: FakeUser, role: string): boolean {
  return (
    (user.permissions.includes('core.role.assign') || user.permissions.includes('core.user.manage')) &&
    (ROLE_RANK[role] ?? 99) <= rankOf(user)
  );
}

export function userOut(state: FakeState, account: FakeAccount): UserOut {
  const extra = extraOf(state, account.user.id);
  const org = state.store('org');
  const employee = account.user.employee_id
    ? state.store('people').employees.find((e) => e.id === account.user.employee_id)
    : undefined;
  const live = extra.invite !== null && extra.invite.expires_at > stamp(state);
  return {
    id: account.user.id,
    login: account.user.login,
    display_name: account.user.display_name,
    is_active: account.active,
    employee_id: account.user.employee_id,
    employee_name: employee?.display_name ?? null,
    roles: [...account.user.roles],
    site_ids: [...extra.site_ids],
    site_names: extra.site_ids.map((id) => org.sites.find((s) => s.id === id)?.name ?? id),
    last_login_at: extra.last_login_at,
    created_at: extra.created_at,
    has_password: account.password !== null,
    cabinet_access: extra.cabinet_access,
    bot_chats: [...extra.bot_chats],
    invite_live: live,
    invite_hint: live ? extra.invite!.hint : null,
    invite_expires_at: live ? extra.invite!.expires_at : null,
    archived_at: extra.archived_at,
  };
}

/** A code of ten letters and digits that are not confused with each other, from a secure source. */
function newCode(): string {
  return Array.from(randomBytes(10), (b) => CODE_ALPHABET[b % CODE_ALPHABET.length]).join('');
}

function issueCode(ctx: RequestContext, account: FakeAccount): InviteOut {
  const code = newCode();
  const issued = stamp(ctx.state);
  const expires = new Date(Date.parse(issued) + 7 * 86_400_000).toISOString();
  extraOf(ctx.state, account.user.id).invite = {
    fingerprint: fingerprint(code),
    hint: code.slice(-2),
    expires_at: expires,
  };
  return {
    code,
    code_hint: code.slice(-2),
    expires_at: expires,
    issued_at: issued,
    user_id: account.user.id,
    link: `zarn-mobile://sign-in?code=${code}`,
  };
}

function seedUsers(state: FakeState): UsersStore {
  const store: UsersStore = { accounts: [] };
  state.init('users', store);
  const auth = state.store('auth');
  const people = state.store('people');
  const today = state.today;
  for (const [i, account] of auth.accounts.entries()) {
    const extra = extraOf(state, account.user.id);
    extra.created_at = momentOn(addDays(today, -400 + i * 7), 10);
    extra.last_login_at = momentOn(addDays(today, -(i % 5)), 9, 5 + i);
    extra.cabinet_access = account.user.roles.some((r) => r !== 'guard');
    if (account.user.login === 'senior') extra.site_ids = ['site-001', 'site-002', 'site-003', 'site-004'];
    if (account.user.roles.includes('management') || account.user.roles.includes('finance'))
      extra.bot_chats = ['assistant'];
    if (account.user.roles.includes('recruiter')) extra.bot_chats = ['avito', 'site_leads'];
  }
  // More accounts: the other site seniors and guards who read their payslips in the mobile app.
  const seniors = [
    ...new Set(
      state.store('org')
        .sites.map((s) => s.field_manager_employee_id)
        .filter((id): id is string => Boolean(id) && id !== 'emp-0010'),
    ),
  ];
  const guards = people.employees
    .filter(
      (e) => e.status === 'on_shift' && !seniors.includes(e.id) && !['emp-0004', 'emp-0010'].includes(e.id),
    )
    .slice(0, 14);
  const add = (employeeId: string, roles: string[], n: number) => {
    const e = people.employees.find((x) => x.id === employeeId)!;
    const id = `u-${employeeId}`;
    const login = `${roles[0] === 'guard' ? 'g' : 's'}${employeeId.slice(4)}`;
    auth.accounts.push({
      user: {
        id,
        login,
        display_name: e.display_name,
        employee_id: e.id,
        roles,
        permissions: permissionsForRoles(roles),
        hidden_fields: roles.includes('field_manager')
          ? ['passport_series', 'passport_number', 'birth_date', 'bank_details', 'inn', 'contact_phone']
          : [],
      },
      password: n % 3 === 0 ? null : `zarn-${login}`,
      active: n % 11 !== 7,
    });
    const extra = extraOf(state, id);
    extra.created_at = momentOn(addDays(today, -300 + n * 9), 11);
    extra.last_login_at = n % 4 === 0 ? null : momentOn(addDays(today, -(n % 9)), 20, n % 60);
    if (roles.includes('field_manager')) {
      extra.site_ids = state.store('org')
        .sites.filter((s) => s.field_manager_employee_id === e.id)
        .map((s) => s.id);
      extra.cabinet_access = n % 2 === 0;
    }
    if (n % 5 === 1)
      extra.invite = {
        fingerprint: fingerprint(`seed-${id}`),
        hint: 'K7',
        expires_at: momentOn(addDays(today, 5), 12),
      };
  };
  seniors.forEach((id, n) => add(id, ['field_manager'], n));
  guards.forEach((e, n) => add(e.id, ['guard'], n + seniors.length));
  return store;
}

// ---------------------------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------------------------

const MANAGE = ['core.user.manage'];
const ACCESS = ['core.user.manage', 'core.user.access'];

function loginTaken(ctx: RequestContext, login: string, exceptId: string | null): boolean {
  return ctx.state.store('auth').accounts.some(
    (a) => a.user.login === login && a.user.id !== exceptId && !extraOf(ctx.state, a.user.id).archived_at,
  );
}

function archive(ctx: RequestContext, account: FakeAccount): void {
  const extra = extraOf(ctx.state, account.user.id);
  extra.archived_at = stamp(ctx.state);
  extra.invite = null;
  account.active = false;
  account.password = null;
  revokeSessions(ctx.state, account.user.id);
}

const roleTitles = (roles: readonly string[]) =>
  roles.map((r) => ROLES.find((x) => x.code === r)?.title ?? r).join(', ');

function journal(
  ctx: RequestContext,
  user: FakeUser,
  account: FakeAccount,
  what: string,
  extra: { action?: string; field?: string; old_value?: string | null; new_value?: string | null } = {},
): void {
  записатьВЖурнал(ctx.state, {
    user_id: user.id,
    entity: 'app_user',
    action: extra.action ?? 'update',
    entity_id: account.user.id,
    subject: `${what}: ${account.user.display_name}, вход «${account.user.login}»`,
    field: extra.field ?? null,
    old_value: extra.old_value ?? null,
    new_value: extra.new_value ?? null,
  });
}

function setRoles(ctx: RequestContext, user: FakeUser, account: FakeAccount, roles: unknown): void {
  if (!Array.isArray(roles) || !roles.every((r) => typeof r === 'string' && ROLE_RANK[r] !== undefined))
    check({ roles: 'Неизвестная роль' });
  const refused = (roles as string[]).filter((r) => !assignable(user, r) && !account.user.roles.includes(r));
  if (refused.length > 0)
    fail(403, 'role_not_assignable', 'Эту роль вы выдать не можете', {
      hint: `Роль выше вашей: ${refused.map((r) => ROLES.find((x) => x.code === r)?.title ?? r).join(', ')}`,
      next_action: 'Попросите того, чья роль не ниже',
    });
  account.user.roles = [...new Set(roles as string[])];
  account.user.permissions = permissionsForRoles(account.user.roles);
}

declare module '../core/area' {
  interface AreaStores {
    users: UsersStore;
  }
}

export default defineArea({
  name: 'users',
  dependsOn: ['auth', 'org', 'people'],
  seed({ state }) {
    seedUsers(state);
  },
  routes(router) {
    const accounts = (ctx: RequestContext) => ctx.state.store('auth').accounts;

    router.get('/api/v1/users', (ctx) => {
      ctx.requireAny('core.user.view');
      const q = (ctx.query.get('q') ?? '').trim().toLowerCase();
      const activeOnly = queryFlag(ctx.query, 'active_only') === true;
      const archived = queryFlag(ctx.query, 'include_archived') === true;
      const items = accounts(ctx)
        .filter((a) => a.user.id !== 'u-demo')
        .map((a) => userOut(ctx.state, a))
        .filter(
          (u) =>
            (archived || !u.archived_at) &&
            (!activeOnly || u.is_active) &&
            (!q || `${u.display_name} ${u.login}`.toLowerCase().includes(q)),
        )
        .sort((a, b) => a.display_name.localeCompare(b.display_name, 'ru'));
      return listResponse(ctx.state, items);
    });
    router.get('/api/v1/users/roles', (ctx) => {
      const user = ctx.requireAny('core.user.view');
      return ROLES.map((r) => ({ ...r, assignable: assignable(user, r.code) }));
    });
    router.post('/api/v1/users', (ctx) => {
      const user = ctx.requireAny(...MANAGE);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const login = typeof body.login === 'string' ? body.login.trim() : '';
      if (login.length < 3) fields.login = 'Имя входа — не короче трёх символов';
      else if (loginTaken(ctx, login, null)) fields.login = 'Это имя входа уже занято';
      const name = text(body, 'display_name', fields, 'Укажите, как показывать человека');
      const employee =
        typeof body.employee_id === 'string'
          ? ctx.state.store('people').employees.find((e) => e.id === body.employee_id)
          : undefined;
      if (body.employee_id && !employee) fields.employee_id = 'Сотрудник не найден';
      if (body.password !== undefined && (typeof body.password !== 'string' || body.password.length < 8))
        fields.password = 'Фраза для входа — не короче восьми символов';
      check(fields);
      const id = ctx.state.nextId('u');
      const account: FakeAccount = {
        user: {
          id,
          login,
          display_name: name,
          employee_id: employee?.id ?? null,
          roles: [],
          permissions: [],
          hidden_fields: [],
        },
        password: typeof body.password === 'string' ? body.password : null,
        active: true,
      };
      setRoles(ctx, user, account, body.roles);
      accounts(ctx).push(account);
      const extra = extraOf(ctx.state, id);
      extra.cabinet_access = body.cabinet_access === true;
      if (Array.isArray(body.site_ids))
        extra.site_ids = body.site_ids.filter((s): s is string =>
          ctx.state.store('org').sites.some((x) => x.id === s),
        );
      journal(ctx, user, account, 'Учётная запись заведена', {
        action: 'create',
        field: 'roles',
        new_value: roleTitles(account.user.roles) || null,
      });
      return userOut(ctx.state, account);
    }, { idempotent: true });
    router.patch('/api/v1/users/:id', (ctx) => {
      const user = ctx.requireAny(...ACCESS);
      const account = findAccount(ctx, ctx.params.id!);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const manage = user.permissions.includes('core.user.manage');
      for (const key of ['display_name', 'employee_id', 'password'])
        if (key in body && !manage)
          fail(403, 'forbidden', 'Менять учётную запись вам нельзя', {
            hint: 'Вам доступны вход в программу на компьютере и отключение учётной записи',
          });
      if ('display_name' in body && (typeof body.display_name !== 'string' || !body.display_name.trim()))
        fields.display_name = 'Укажите, как показывать человека';
      const employee =
        typeof body.employee_id === 'string'
          ? ctx.state.store('people').employees.find((e) => e.id === body.employee_id)
          : undefined;
      if (typeof body.employee_id === 'string' && !employee) fields.employee_id = 'Сотрудник не найден';
      if (
        'password' in body &&
        (typeof body.password !== 'string' || [...body.password].length < OWN_PHRASE_MIN)
      )
        fields.password = `Фраза для входа — не короче ${OWN_PHRASE_MIN} знаков`;
      if ('is_active' in body && body.is_active === false && account.user.id === user.id)
        fields.is_active = 'Свою учётную запись не отключают';
      check(fields);
      if (typeof body.display_name === 'string') account.user.display_name = body.display_name.trim();
      if ('employee_id' in body) {
        account.user.employee_id = employee?.id ?? null;
        journal(
          ctx,
          user,
          account,
          employee ? `Связана с карточкой ${employee.display_name}` : 'Карточка отвязана',
        );
      }
      if (typeof body.password === 'string') {
        account.password = body.password;
        revokeSessions(ctx.state, account.user.id);
        journal(ctx, user, account, 'Фраза для входа задана', { action: 'password_reset' });
      }
      if (typeof body.is_active === 'boolean') {
        account.active = body.is_active;
        if (!body.is_active) revokeSessions(ctx.state, account.user.id);
        journal(ctx, user, account, body.is_active ? 'Учётная запись включена' : 'Учётная запись отключена');
      }
      if (typeof body.cabinet_access === 'boolean') {
        extraOf(ctx.state, account.user.id).cabinet_access = body.cabinet_access;
        journal(
          ctx,
          user,
          account,
          body.cabinet_access ? 'Вход в программу открыт' : 'Вход в программу закрыт',
        );
      }
      return userOut(ctx.state, account);
    });
    router.delete('/api/v1/users/:id', (ctx) => {
      const user = ctx.requireAny('core.user.delete');
      const account = findAccount(ctx, ctx.params.id!);
      if (account.user.id === user.id)
        fail(409, 'own_account', 'Свою учётную запись так не удаляют', {
          next_action: 'Закройте её сами в своих настройках',
        });
      archive(ctx, account);
      journal(ctx, user, account, 'Учётная запись убрана из системы');
      return undefined;
    }, { idempotent: true });
    router.put('/api/v1/users/:id/roles', (ctx) => {
      const user = ctx.requireAny('core.role.assign', ...MANAGE);
      const account = findAccount(ctx, ctx.params.id!);
      const before = roleTitles(account.user.roles);
      setRoles(ctx, user, account, ctx.objectBody().roles);
      journal(ctx, user, account, 'Роли учётной записи', {
        field: 'roles',
        old_value: before || null,
        new_value: roleTitles(account.user.roles) || null,
      });
      return userOut(ctx.state, account);
    });
    router.put('/api/v1/users/:id/bot-chats', (ctx) => {
      ctx.requireAny(...MANAGE);
      const account = findAccount(ctx, ctx.params.id!);
      const chats = ctx.objectBody().bot_chats;
      if (!Array.isArray(chats) || !chats.every((c) => BOT_CHATS.includes(c as string)))
        check({ bot_chats: 'Неизвестный служебный чат' });
      extraOf(ctx.state, account.user.id).bot_chats = [...new Set(chats as string[])];
      journal(ctx, ctx.user(), account, 'Служебные переписки учётной записи');
      return userOut(ctx.state, account);
    });
    router.put('/api/v1/users/:id/sites', (ctx) => {
      ctx.requireAny(...MANAGE);
      const account = findAccount(ctx, ctx.params.id!);
      const ids = ctx.objectBody().site_ids;
      const sites = ctx.state.store('org').sites;
      if (!Array.isArray(ids) || !ids.every((id) => sites.some((s) => s.id === id)))
        check({ site_ids: 'Объект не найден' });
      extraOf(ctx.state, account.user.id).site_ids = [...new Set(ids as string[])];
      journal(ctx, ctx.user(), account, 'Объекты старшего');
      return userOut(ctx.state, account);
    });
    router.post('/api/v1/users/invites', (ctx) => {
      const user = ctx.requireAny('core.user.invite');
      const ids = ctx.objectBody().user_ids;
      if (!Array.isArray(ids) || ids.length === 0) check({ user_ids: 'Выберите людей' });
      const rows: BulkInviteRow[] = (ids as unknown[]).map((raw) => {
        const id = String(raw);
        const account = accounts(ctx).find((a) => a.user.id === id);
        const skip = (reason: string): BulkInviteRow => ({
          user_id: id,
          display_name: account?.user.display_name ?? id,
          login: account?.user.login ?? '',
          code: null,
          expires_at: null,
          skipped_reason: reason,
        });
        if (!account || extraOf(ctx.state, id).archived_at) return skip('Учётная запись не найдена');
        if (!account.active) return skip('Учётная запись отключена');
        if (!account.user.employee_id)
          return skip('Нет карточки сотрудника: мобильное приложение показывает свой расчёт');
        const invite = issueCode(ctx, account);
        journal(ctx, user, account, 'Код для телефона выдан', { field: 'invite_code', new_value: 'выдан' });
        return {
          user_id: id,
          display_name: account.user.display_name,
          login: account.user.login,
          code: invite.code,
          expires_at: invite.expires_at,
          skipped_reason: null,
        };
      });
      const issued = rows.filter((r) => r.code).length;
      return { issued, skipped: rows.length - issued, rows };
    }, { idempotent: true });
    router.post('/api/v1/users/:id/invite', (ctx) => {
      const user = ctx.requireAny('core.user.invite');
      const account = findAccount(ctx, ctx.params.id!);
      if (!account.active)
        fail(409, 'account_disabled', 'Учётная запись отключена', { next_action: 'Сначала включите её' });
      const invite = issueCode(ctx, account);
      journal(ctx, user, account, 'Код для телефона выдан', { field: 'invite_code', new_value: 'выдан' });
      return invite;
    }, { idempotent: true });
    router.post('/api/v1/users/:id/invite/revoke', (ctx) => {
      const user = ctx.requireAny('core.user.invite');
      const account = findAccount(ctx, ctx.params.id!);
      const extra = extraOf(ctx.state, account.user.id);
      const revoked = extra.invite && extra.invite.expires_at > stamp(ctx.state) ? 1 : 0;
      extra.invite = null;
      if (revoked > 0)
        journal(ctx, user, account, 'Код для телефона отозван', {
          field: 'invite_code',
          new_value: 'отозван',
        });
      return { revoked, user_id: account.user.id };
    }, { idempotent: true });
    router.patch('/api/v1/users/me/credentials', (ctx) => {
      const user = ctx.user();
      const account = accounts(ctx).find((a) => a.user.id === user.id)!;
      const body = ctx.objectBody();
      const fields: Fields = {};
      if (typeof body.current_password !== 'string' || body.current_password === '')
        fields.current_password = 'Введите нынешнюю фразу для входа';
      const login = typeof body.login === 'string' ? body.login.trim() : null;
      if (login !== null && login.length < 3) fields.login = 'Имя входа — не короче трёх символов';
      else if (login !== null && login.length > OWN_FIELD_MAX)
        fields.login = `Имя входа — не длиннее ${OWN_FIELD_MAX} символов`;
      else if (login !== null && loginTaken(ctx, login, user.id)) fields.login = 'Это имя входа уже занято';
      if (body.password !== undefined) {
        const length = typeof body.password === 'string' ? [...body.password].length : 0;
        if (length < OWN_PHRASE_MIN) fields.password = `Новая фраза — не короче ${OWN_PHRASE_MIN} знаков`;
        else if (length > OWN_FIELD_MAX) fields.password = `Новая фраза — не длиннее ${OWN_FIELD_MAX} знаков`;
      }
      check(fields);
      if (account.password === null || body.current_password !== account.password)
        fail(403, 'wrong_password', 'Нынешняя фраза для входа не та', {
          fields: { current_password: 'Фраза не подошла' },
          next_action: 'Введите нынешнюю фразу ещё раз',
        });
      if (login !== null) account.user.login = login;
      if (typeof body.password === 'string') account.password = body.password;
      revokeSessions(ctx.state, user.id);
      return issueSession(ctx.state, account);
    }, { idempotent: true });
    router.delete('/api/v1/users/me', (ctx) => {
      const user = ctx.user();
      const account = accounts(ctx).find((a) => a.user.id === user.id)!;
      if (user.id === DEMO_GUEST_ID)
        fail(403, 'demo_account', 'Демонстрационную запись закрыть нельзя', {
          hint: 'Ею пользуются все, кто смотрит демонстрацию',
          next_action: 'Просто выйдите из программы',
        });
      const otherAdmins = accounts(ctx).filter(
        (a) => a.user.id !== user.id && a.active && a.user.roles.includes('admin'),
      );
      if (user.roles.includes('admin') && otherAdmins.length === 0)
        fail(409, 'last_admin', 'Вы последний администратор организации', {
          hint: 'Без администратора никто не сможет выдать доступ',
          next_action: 'Сначала назначьте администратором другого человека',
        });
      archive(ctx, account);
      return undefined;
    }, { idempotent: true });
  },
});
