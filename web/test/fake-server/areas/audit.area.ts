// The fake server's journal of actions, read only, with the route of the audit module.
// Demo data: about four hundred records of the last months: changes of people, assignments,
// tariffs, money records, sites, users and settings, with who, what and why.
// Decisions:
// - Read only: nothing is written into the journal from the client; it has no writing route.
// - Ids are dense and increasing; paging goes by the cursor `before_id` (records older than it),
//   never by an offset; `total` counts every record the filter matches.
// - `user_name` is the account's name as of today, read when answering, as the server does.
// - A person holding only `core.audit.view_own` sees only their own actions.
// - Other areas write into the journal through the core's `записатьВЖурнал` (core/journal.ts) as
//   part of their own change (the accounts area for every change of an account).
// - The seed speaks the journal's own codes (`app_user`, `app_setting`, `update` of a `status`),
//   with sums in kopecks, sign-ins that the default view leaves out, and transfers whose state
//   moves from `pending` to `accepted`, so every reading of the log has something to show.
import type { AuditEntry } from '@/shared/api/endpoints/audit';
import { defineArea } from '../core/area';
import type { FakeState } from '../core/state';
import { check, queryInt } from '../core/forms';

export interface AuditStore {
  entries: Omit<AuditEntry, 'user_name'>[];
}

type Kind = [
  entity: string,
  action: string,
  field: string | null,
  subject: (name: string, n: number) => string,
  values: (n: number) => [old: string | null, new: string | null],
];

const none = (): [null, null] => [null, null];

const KINDS: Kind[] = [
  ['employee', 'update', 'phone', (name) => `Карточка сотрудника: ${name}`, () => ['было', 'стало']],
  ['employee', 'update', 'status', (name) => `Состояние сотрудника: ${name}`, () => ['reserve', 'on_shift']],
  ['assignment', 'create', null, (name) => `Назначение на пост: ${name}`, none],
  [
    'assignment',
    'update',
    'hourly_rate',
    (name) => `Тариф назначения: ${name}`,
    () => ['230.000000', '250.000000'],
  ],
  [
    'cash_issue',
    'create',
    'amount',
    (name, n) => `Выдача под отчёт ${((n % 40) + 5) * 1000} ₽: ${name}`,
    (n) => [null, String(((n % 40) + 5) * 100_000)],
  ],
  [
    'cash_issue',
    'reverse',
    'status',
    (name, n) => `Сторно выдачи ${((n % 30) + 5) * 1000} ₽: ${name}`,
    () => ['posted', 'reversed'],
  ],
  [
    'expense_claim',
    'update',
    'status',
    (name) => `Отчёт подотчётного лица: ${name}`,
    () => ['submitted', 'accepted'],
  ],
  ['debt', 'write_off', 'status', (name) => `Списание долга: ${name}`, () => ['active', 'written_off']],
  [
    'cash_transfer',
    'update',
    'status',
    (name) => `Передача подотчёта: ${name}`,
    () => ['pending', 'accepted'],
  ],
  ['site', 'update', 'address', () => 'Объект: адрес', () => ['было', 'стало']],
  [
    'app_user',
    'update',
    'roles',
    (name) => `Учётная запись: ${name}`,
    () => ['Охранник', 'Охранник, Старший объекта'],
  ],
  ['app_user', 'login', 'device_kind', () => '', () => [null, 'компьютер']],
  ['app_setting', 'update', null, () => 'Настройка: аванс, % от начислений', () => ['40', '50']],
  ['timesheet', 'update', 'entry_mode', (name) => `Табель: ${name}`, () => ['by_shift', 'month_total']],
];

function seedAudit(state: FakeState): AuditStore {
  const entries: AuditStore['entries'] = [];
  const users = state.store('auth')
    .accounts.filter((a) => !a.user.roles.includes('guard') && a.user.id !== 'u-demo')
    .map((a) => a.user.id);
  const people = state.store('people').employees;
  const start = Date.parse(`${state.today}T00:00:00Z`) - 120 * 86_400_000;
  for (let n = 1; n <= 420; n++) {
    const [entity, action, field, subject, values] = KINDS[(n * 5) % KINDS.length]!;
    const [oldValue, newValue] = values(n);
    const person = people[(n * 13) % people.length]!;
    const at = new Date(start + n * Math.floor((120 * 86_400_000) / 420) + (n % 7) * 60_000).toISOString();
    const entry: Omit<AuditEntry, 'user_name'> = {
      id: n,
      at,
      user_id: n % 17 === 0 ? null : users[n % users.length]!,
      entity,
      entity_id: entity === 'employee' ? person.id : `${entity}-${String(n).padStart(4, '0')}`,
      entity_ref: entity === 'employee' ? person.personnel_no : null,
      subject: n % 23 === 0 ? null : subject(person.display_name, n) || null,
      action,
      field,
      old_value: oldValue,
      new_value: newValue,
      basis: action === 'reverse' || action === 'write_off' ? 'Служебная записка' : null,
      request_id: `req-${(n * 2654435761) % 100000000}`,
      scope_note: n % 31 === 0 ? 'в пределах объектов старшего' : null,
    };
    entries.push(entry);
  }
  return { entries };
}

declare module '../core/area' {
  interface AreaStores {
    audit: AuditStore;
  }
}

export default defineArea({
  name: 'audit',
  dependsOn: ['auth', 'people', 'users'],
  seed({ state }) {
    state.init('audit', seedAudit(state));
  },
  routes(router) {
    router.get('/api/v1/audit', (ctx) => {
      const user = ctx.requireAny('core.audit.view', 'core.audit.view_own');
      const q = ctx.query;
      const limit = queryInt(q, 'limit', 50)!;
      if (limit < 1 || limit > 200) check({ limit: 'От 1 до 200 записей' });
      const before = queryInt(q, 'before_id');
      const entities = q.getAll('entity');
      const actions = q.getAll('action');
      const own = !user.permissions.includes('core.audit.view');
      const since = q.get('since');
      const until = q.get('until');
      const names = new Map(ctx.state.store('auth').accounts.map((a) => [a.user.id, a.user.display_name]));
      const matching = ctx.state
        .store('audit')
        .entries.filter(
          (e) =>
            (!own || e.user_id === user.id) &&
            (entities.length === 0 || entities.includes(e.entity)) &&
            (actions.length === 0 || actions.includes(e.action)) &&
            (!q.get('entity_id') || e.entity_id === q.get('entity_id')) &&
            (!q.get('user_id') || e.user_id === q.get('user_id')) &&
            (!since || e.at >= since) &&
            (!until || e.at.slice(0, until.length) <= until),
        );
      const items = matching
        .filter((e) => before === null || e.id < before)
        .sort((a, b) => b.id - a.id)
        .slice(0, limit)
        .map((e) => ({ ...e, user_name: e.user_id ? (names.get(e.user_id) ?? null) : null }));
      return { items, total: matching.length, generated_at: ctx.state.now() };
    });
  },
});
