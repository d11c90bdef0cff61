// The fake server's phones of the accounts and the test of notifications, with the routes of the
// devices module.
// Demo data: one to three phones for most accounts of the mobile app (guards, site seniors), some
// detached, some with an address the push service no longer takes.
// Decisions:
// - The delivery address of a phone is kept here and never answered: it is a key to the person's
//   phone, and whoever holds it can send anything there in the system's name.
// - The test answers per phone with a code from the closed list and a sentence; it detaches nobody.
//   It runs at most once in ten seconds per account (429 otherwise, the earlier results stay where
//   the caller shows them) and answers 404 for an account outside the caller's scope.
import type { DeviceOut, DeviceTestItem, DeviceTestResult } from '@/shared/api/endpoints/devices';
import { defineArea } from '../core/area';
import { HttpError } from '../core/http';
import type { FakeState } from '../core/state';
import type { Rng } from '../core/rng';
import { addDays, momentOn, stamp } from '../core/calendar';
import { findAccount } from './users-kit/rules';

export interface DeviceRecord extends DeviceOut {
  user_id: string;
  /** Never answered. */
  push_address: string | null;
  /** What the test would meet on this phone. */
  outcome: DeviceTestResult;
}

export interface DevicesStore {
  devices: DeviceRecord[];
  /** The moment of the last test by account id (milliseconds). */
  lastTest: Record<string, number>;
}

export const TEST_PAUSE_MS = 10_000;

const MESSAGES: Record<DeviceTestResult, string> = {
  sent: 'Доставлено: телефон принял тестовое уведомление',
  address_outdated: 'Адрес телефона устарел: приложение переустановили или давно не открывали',
  wrong_environment:
    'Телефон зарегистрирован в тестовой сборке приложения, боевые уведомления до него не дойдут',
  not_configured: 'Уведомления для этой платформы на сервере не настроены',
  server_key_problem: 'Служба уведомлений не приняла ключ сервера',
  network: 'Служба уведомлений не ответила: сбой сети',
  rate_limited: 'Служба уведомлений просит подождать: слишком много отправок',
  inactive: 'Телефон отвязан: уведомления на него не отправляются',
  unsupported: 'Версия приложения слишком старая для уведомлений',
  failed: 'Отправка не удалась по неизвестной причине',
};

function seedDevices(state: FakeState, rng: Rng): DevicesStore {
  const store: DevicesStore = { devices: [], lastTest: {} };
  const mobile = state.store('auth').accounts.filter((a) => a.user.employee_id);
  mobile.forEach((account, i) => {
    const count = i % 4 === 3 ? 0 : 1 + (i % 3);
    for (let k = 0; k < count; k++) {
      const platform = (i + k) % 3 === 0 ? 'ios' : (i + k) % 3 === 1 ? 'android' : 'web';
      const active = !(k === 2 || (i % 5 === 2 && k === 1));
      const outcome: DeviceTestResult = !active
        ? 'inactive'
        : k === 1 && i % 2 === 0
          ? 'address_outdated'
          : i % 7 === 4
            ? 'wrong_environment'
            : 'sent';
      store.devices.push({
        id: `dev-${String(store.devices.length + 1).padStart(3, '0')}`,
        user_id: account.user.id,
        platform,
        app_version: k === 1 && i % 3 === 0 ? null : `1.${(i + k) % 4}.${k}`,
        device_name:
          platform === 'ios'
            ? 'iPhone'
            : platform === 'android'
              ? ['Redmi Note 12', 'Samsung Galaxy A54', 'Honor X8'][i % 3]!
              : null,
        is_active: active,
        registered_at: momentOn(addDays(state.today, -200 + i * 3 + k), 19),
        last_seen_at: momentOn(addDays(state.today, -(i % 20) - k * 10), 8, k * 7),
        push_address: active ? Buffer.from(Array.from({ length: 24 }, () => rng.int(0, 255))).toString('base64url') : null,
        outcome,
      });
    }
  });
  return store;
}

declare module '../core/area' {
  interface AreaStores {
    devices: DevicesStore;
  }
}

export default defineArea({
  name: 'devices',
  dependsOn: ['auth', 'users'],
  seed({ state, rng }) {
    state.init('devices', seedDevices(state, rng));
  },
  routes(router) {
    const store = (state: FakeState) => state.store('devices');
    const wire = ({ user_id: _u, push_address: _p, outcome: _o, ...device }: DeviceRecord): DeviceOut =>
      device;

    router.get('/api/v1/users/:id/devices', (ctx) => {
      ctx.requireAny('core.user.view');
      const account = findAccount(ctx, ctx.params.id!);
      return store(ctx.state)
        .devices.filter((d) => d.user_id === account.user.id)
        .sort((a, b) => b.last_seen_at.localeCompare(a.last_seen_at))
        .map(wire);
    });
    router.post('/api/v1/users/:id/devices/test', (ctx) => {
      ctx.requireAny('core.user.manage', 'core.user.access');
      const account = findAccount(ctx, ctx.params.id!);
      const devices = store(ctx.state);
      const now = Date.now();
      const last = devices.lastTest[account.user.id];
      if (last !== undefined && now - last < TEST_PAUSE_MS) {
        const wait = Math.ceil((TEST_PAUSE_MS - (now - last)) / 1000);
        throw new HttpError(
          429,
          {
            code: 'rate_limited',
            message: 'Проверку уведомлений запускают не чаще раза в десять секунд',
            hint: `Следующая проверка — через ${wait} с`,
            next_action: 'Подождите и нажмите ещё раз',
          },
          { 'Retry-After': String(wait) },
        );
      }
      devices.lastTest[account.user.id] = now;
      const own = devices.devices.filter((d) => d.user_id === account.user.id);
      const items: DeviceTestItem[] = own.map((d) => ({
        ...wire(d),
        result: d.outcome,
        message: MESSAGES[d.outcome],
      }));
      const sent = items.filter((i) => i.result === 'sent').length;
      const live = items.filter((i) => i.is_active).length;
      const summary =
        items.length === 0
          ? 'У человека нет ни одного телефона: приложение на телефоне ни разу не входило'
          : `Доставлено на ${sent} из ${live} подключённых телефонов`;
      const next =
        items.length === 0
          ? 'Попросите человека войти в мобильное приложение по коду приглашения'
          : sent < live
            ? 'Попросите человека открыть приложение на телефоне: адрес обновится сам'
            : null;
      return {
        test_id: `T-${stamp(ctx.state).slice(0, 10).replace(/-/g, '')}-${ctx.state.nextId('test').slice(-4)}`,
        summary,
        next_action: next,
        devices: items,
      };
    });
  },
});
