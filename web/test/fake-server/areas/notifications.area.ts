// The fake server's notification feed of every account, with the routes of the notifications
// module and a control route that adds a notification (for tests of the feed and the live channel).
// Demo data: a dozen notifications per office account (money requests, claims to check, pay sheets,
// issues), the older ones read; delivery numbers with a gap, as the real feed has.
// Decisions:
// - Each person has their own delivery numbers (`seq`), increasing with gaps; `high_water` is the
//   person's highest number, zero for somebody who has none yet.
// - `since_seq` answers only what came after that number, oldest first (catching up); otherwise
//   the newest come first.
// - Read marks are kept and apply only to the person's own items; `marked` counts the newly marked.
// - POST /__fake/notifications {login, title, body?, type_code?, entity?, entity_id?, silent?} adds
//   one to a person's feed, signals it with a "notifications" frame on that person's live channel
//   (as the real server does; `silent: true` leaves the channel quiet, for tests of the fallback
//   fetch) and answers the item with the number of sockets that got the frame.
import type { NotificationItem } from '@/shared/api/endpoints/notifications';
import { defineArea } from '../core/area';
import { fail } from '../core/http';
import type { FakeState } from '../core/state';
import { broadcast } from './realtime-kit/rules';
import { check, queryFlag, queryInt } from '../core/forms';
import { stamp } from '../core/calendar';

export interface StoredNotification extends NotificationItem {
  user_id: string;
}

export interface NotificationsStore {
  items: StoredNotification[];
  highWater: Record<string, number>;
}

const TYPES: [
  code: string,
  title: string,
  entity: string | null,
  text: (n: number) => [string, string | null],
][] = [
  [
    'cash_request',
    'Запрос денег',
    'cash_request',
    (n) => [
      `Старший объекта просит ${(n % 9) + 2} 000 ₽ на топливо`,
      'Патрульная машина, неделя до конца месяца',
    ],
  ],
  [
    'expense_claim',
    'Отчёт на проверке',
    'expense_claim',
    (n) => [`Новый отчёт на ${(n % 7) + 1} 500 ₽ ждёт проверки`, null],
  ],
  [
    'payroll',
    'Ведомость',
    'payroll',
    (n) => [
      n % 2 ? 'Ведомость отправлена на согласование' : 'Ведомость утверждена',
      'Объект «Склад „Меридиан“ на Складочной»',
    ],
  ],
  ['cash_issue', 'Выдача под отчёт', 'cash_issue', (n) => [`Выдано под отчёт ${(n % 5) + 1} 000 ₽`, null]],
  [
    'system',
    'Система',
    null,
    () => ['Вышла новая версия программы', 'Обновление установится при следующем запуске'],
  ],
];

export function addNotification(
  state: FakeState,
  userId: string,
  fields: Partial<NotificationItem> & { title: string },
): StoredNotification {
  const store = state.store('notifications');
  const seq = (store.highWater[userId] ?? 0) + 1;
  store.highWater[userId] = seq;
  const type = TYPES.find((t) => t[0] === fields.type_code) ?? TYPES[4]!;
  const item: StoredNotification = {
    id: state.nextId('ntf'),
    seq,
    type_code: type[0],
    type_title: type[1],
    body: null,
    payload: null,
    entity: null,
    entity_id: null,
    created_at: stamp(state),
    read_at: null,
    ...fields,
    user_id: userId,
  };
  store.items.push(item);
  return item;
}

function seedNotifications(state: FakeState): NotificationsStore {
  const store: NotificationsStore = { items: [], highWater: {} };
  state.init('notifications', store);
  const office = state.store('auth').accounts.filter(
    (a) => !a.user.roles.includes('guard') && a.user.id !== 'u-demo' && !a.user.id.startsWith('u-emp-'),
  );
  const base = Date.parse(`${state.today}T09:00:00Z`);
  for (const [i, account] of office.entries()) {
    let seq = 0;
    for (let k = 0; k < 12; k++) {
      seq += k === 6 ? 3 : 1; // a gap: items another person's rule kept from this one
      const [code, title, entity, text] = TYPES[(k + i) % TYPES.length]!;
      const [head, body] = text(k + i);
      const created = new Date(base - (12 - k) * 9 * 3_600_000).toISOString();
      store.items.push({
        id: `ntf-${account.user.id}-${seq}`,
        seq,
        type_code: code,
        type_title: title,
        title: head,
        body,
        payload: entity ? { source: 'seed' } : null,
        entity,
        entity_id:
          entity === 'expense_claim'
            ? 'cl-001'
            : entity === 'cash_issue'
              ? 'iss-001'
              : entity
                ? `${entity}-${k + 1}`
                : null,
        created_at: created,
        read_at: k < 7 ? new Date(Date.parse(created) + 3_600_000).toISOString() : null,
        user_id: account.user.id,
      });
    }
    store.highWater[account.user.id] = seq;
  }
  return store;
}

declare module '../core/area' {
  interface AreaStores {
    notifications: NotificationsStore;
  }
}

export default defineArea({
  name: 'notifications',
  dependsOn: ['auth', 'users'],
  seed({ state }) {
    seedNotifications(state);
  },
  routes(router) {
    const store = (state: FakeState) => state.store('notifications');
    const wire = ({ user_id: _u, ...item }: StoredNotification): NotificationItem => item;
    const unreadOf = (state: FakeState, userId: string) =>
      store(state).items.filter((i) => i.user_id === userId && !i.read_at).length;

    router.get('/api/v1/notifications', (ctx) => {
      const user = ctx.user();
      const since = queryInt(ctx.query, 'since_seq');
      const limit = queryInt(ctx.query, 'limit', 50)!;
      if (limit < 1 || limit > 200) check({ limit: 'От 1 до 200' });
      const onlyUnread = queryFlag(ctx.query, 'only_unread') === true;
      const own = store(ctx.state).items.filter((i) => i.user_id === user.id && (!onlyUnread || !i.read_at));
      const items =
        since !== null
          ? own
              .filter((i) => i.seq > since)
              .sort((a, b) => a.seq - b.seq)
              .slice(0, limit)
          : own.sort((a, b) => b.seq - a.seq).slice(0, limit);
      return {
        items: items.map(wire),
        unread: unreadOf(ctx.state, user.id),
        high_water: store(ctx.state).highWater[user.id] ?? 0,
        generated_at: ctx.state.now(),
      };
    });
    router.post('/api/v1/notifications/read', (ctx) => {
      const user = ctx.user();
      const ids = ctx.objectBody().ids;
      if (!Array.isArray(ids)) check({ ids: 'Передайте список уведомлений' });
      let marked = 0;
      const now = stamp(ctx.state);
      for (const item of store(ctx.state).items)
        if (item.user_id === user.id && !item.read_at && (ids as unknown[]).includes(item.id)) {
          item.read_at = now;
          marked += 1;
        }
      return { marked, unread: unreadOf(ctx.state, user.id) };
    });
    router.post('/api/v1/notifications/read-all', (ctx) => {
      const user = ctx.user();
      let marked = 0;
      const now = stamp(ctx.state);
      for (const item of store(ctx.state).items)
        if (item.user_id === user.id && !item.read_at) {
          item.read_at = now;
          marked += 1;
        }
      return { marked, unread: 0 };
    });
    router.post('/__fake/notifications', (ctx) => {
      const body = ctx.objectBody();
      const account = ctx.state.store('auth').accounts.find((a) => a.user.login === body.login);
      if (!account) fail(404, 'not_found', 'Нет такой учётной записи');
      if (typeof body.title !== 'string' || !body.title) check({ title: 'Нужен заголовок' });
      const item = addNotification(ctx.state, account.user.id, {
        title: body.title as string,
        ...(typeof body.body === 'string' ? { body: body.body } : {}),
        ...(typeof body.type_code === 'string' ? { type_code: body.type_code } : {}),
        ...(typeof body.entity === 'string' ? { entity: body.entity } : {}),
        ...(typeof body.entity_id === 'string' ? { entity_id: body.entity_id } : {}),
      });
      const signalled =
        body.silent === true || !ctx.state.has('realtime')
          ? 0
          : broadcast(ctx.state, 'notifications', account.user.login);
      return { ...wire(item), signalled };
    });
  },
});
