// The fake server's complaints about correspondence in the mobile application, with the two routes
// the settings section calls: the list (open ones only when asked) and the decision on one.
// Demo data: seven complaints of the last days, five of them open ("cr-1"…"cr-5": an insult with a
// complainant, spam caught by the indecency filter with no complainant, a fraud attempt, a reason
// code this program does not know yet, and one of the reason "other" without a copy of the
// message); two resolved earlier.
// Decisions:
// - Only `core.content_report.manage` reads and decides complaints.
// - A decision is one of `removed`, `warned`, `rejected` (else 422 under `resolution`); a complaint
//   decided already answers 409, so a second decision from another window is refused, not
//   silently overwritten. The answer is the decided complaint.
// - Deciding a complaint with the decision `removed` also marks its message as removed; the
//   snapshot in the complaint stays, as the real server keeps it.
import type { Жалоба } from '@/modules/settings/complaints';
import { defineArea } from '../core/area';
import { fail, notFound } from '../core/http';
import { addDays } from '../core/calendar';
import type { FakeState } from '../core/state';

export interface ComplaintRecord extends Жалоба {
  resolution: string | null;
  resolved_at: string | null;
  resolved_by: string | null;
}

export interface ChatReportsStore {
  reports: ComplaintRecord[];
  removedMessages: string[];
}

declare module '../core/area' {
  interface AreaStores {
    'chat-reports': ChatReportsStore;
  }
}

const RESOLUTIONS = ['removed', 'warned', 'rejected'];

function seedReports(state: FakeState): ChatReportsStore {
  const at = (daysBack: number, time: string) => `${addDays(state.today, -daysBack)}T${time}:00Z`;
  const open = (r: Omit<ComplaintRecord, 'resolution' | 'resolved_at' | 'resolved_by'>): ComplaintRecord => ({
    ...r,
    resolution: null,
    resolved_at: null,
    resolved_by: null,
  });
  return {
    removedMessages: [],
    reports: [
      open({
        id: 'cr-1',
        message_id: 'msg-1041',
        reason: 'offensive',
        note: 'Пишет так уже третий раз',
        snapshot: 'Ещё раз опоздаешь на смену —\nпожалеешь, понял?',
        source: 'app',
        created_at: at(0, '07:42'),
        reported_by_name: 'Кузнецов Андрей',
        author_name: 'Лапин Олег',
      }),
      open({
        id: 'cr-2',
        message_id: 'msg-1077',
        reason: 'spam',
        note: null,
        snapshot: 'Кредит без справок за 5 минут! Пишите в личку',
        source: 'filter',
        created_at: at(0, '09:15'),
        reported_by_name: null,
        author_name: 'Неизвестный номер',
      }),
      open({
        id: 'cr-3',
        message_id: 'msg-1102',
        reason: 'fraud',
        note: 'Просит перевести за форму на карту',
        snapshot: 'Скинь 3000 на карту, форму привезу завтра',
        source: 'app',
        created_at: at(1, '18:03'),
        reported_by_name: 'Громова Марина',
        author_name: 'Семёнов Илья',
      }),
      open({
        id: 'cr-4',
        message_id: 'msg-1120',
        reason: 'impersonation',
        note: null,
        snapshot: 'Я из бухгалтерии, пришлите паспорт фото сюда',
        source: 'app',
        created_at: at(1, '20:40'),
        reported_by_name: 'Власов Пётр',
        author_name: null,
      }),
      open({
        id: 'cr-5',
        message_id: null,
        reason: 'other',
        note: 'Сообщение уже удалили, но оно было',
        snapshot: null,
        source: 'app',
        created_at: at(2, '11:00'),
        reported_by_name: 'Кузнецов Андрей',
        author_name: null,
      }),
      {
        id: 'cr-6',
        message_id: 'msg-0990',
        reason: 'spam',
        note: null,
        snapshot: 'Продам шины недорого',
        source: 'filter',
        created_at: at(5, '10:00'),
        reported_by_name: null,
        author_name: 'Лапин Олег',
        resolution: 'removed',
        resolved_at: at(5, '12:00'),
        resolved_by: 'u-admin',
      },
      {
        id: 'cr-7',
        message_id: 'msg-0951',
        reason: 'offensive',
        note: null,
        snapshot: 'Ну ты и тормоз',
        source: 'app',
        created_at: at(6, '16:20'),
        reported_by_name: 'Семёнов Илья',
        author_name: 'Громова Марина',
        resolution: 'warned',
        resolved_at: at(6, '17:00'),
        resolved_by: 'u-admin',
      },
    ],
  };
}

const out = ({ resolution: _r, resolved_at: _a, resolved_by: _b, ...complaint }: ComplaintRecord): Жалоба =>
  complaint;

export default defineArea({
  name: 'chat-reports',
  seed({ state }) {
    state.init('chat-reports', seedReports(state));
  },
  routes(router) {
    router.get('/api/v1/chat/reports', (ctx) => {
      ctx.requireAny('core.content_report.manage');
      const openOnly = ctx.query.get('open_only') === 'true';
      const items = ctx.state
        .store('chat-reports')
        .reports.filter((r) => !openOnly || r.resolution === null)
        .sort((a, b) => b.created_at.localeCompare(a.created_at))
        .map(out);
      return { items, total: items.length };
    });
    router.post('/api/v1/chat/reports/:id/resolve', (ctx) => {
      const user = ctx.requireAny('core.content_report.manage');
      const store = ctx.state.store('chat-reports');
      const report = store.reports.find((r) => r.id === ctx.params.id) ?? notFound('Жалоба не найдена');
      const resolution = ctx.objectBody().resolution;
      if (typeof resolution !== 'string' || !RESOLUTIONS.includes(resolution))
        fail(422, 'validation_error', 'Решение не распознано', {
          fields: { resolution: 'Одно из: убрать сообщение, предупредить автора, повода нет' },
        });
      if (report.resolution !== null)
        fail(409, 'already_resolved', 'По этой жалобе уже решили', {
          hint: 'Её разобрали в другом окне или другой человек.',
        });
      report.resolution = resolution as string;
      report.resolved_at = ctx.state.now();
      report.resolved_by = user.id;
      if (resolution === 'removed' && report.message_id) store.removedMessages.push(report.message_id);
      return { ...out(report), resolution: report.resolution };
    }, { idempotent: true });
  },
});
