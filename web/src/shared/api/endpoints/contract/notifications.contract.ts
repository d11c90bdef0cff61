// Contract rows of the notifications module: the feed and its read marks.
import * as notifications from '../notifications';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const feed = (nonEmpty: boolean) =>
  s.object<notifications.NotificationFeed>({
    items: s.array(
      s.object<notifications.NotificationItem>({
        id: s.text,
        seq: s.integer,
        type_code: s.text,
        type_title: s.text,
        title: s.text,
        body: s.optional(s.nullable(s.string)),
        payload: s.optional(s.nullable(s.record(s.unknown))),
        entity: s.optional(s.nullable(s.string)),
        entity_id: s.optional(s.nullable(s.string)),
        created_at: s.moment,
        read_at: s.optional(s.nullable(s.moment)),
      }),
      { nonEmpty },
    ),
    unread: s.integer,
    high_water: s.integer,
    generated_at: s.moment,
  });

const read = s.object<notifications.ReadResult>({ marked: s.integer, unread: s.integer });

export default defineContract({
  module: 'notifications',
  ids: { item: 'ntf-1' },
  cases: [
    {
      name: 'fetchNotifications sends the catch-up number, the limit and the switch',
      call: () => notifications.fetchNotifications({ only_unread: false, limit: 50, since_seq: 0 }),
      method: 'GET',
      path: '/api/v1/notifications',
      query: '?since_seq=0&limit=50&only_unread=false',
      shape: feed(false),
    },
    {
      name: 'markNotificationsRead sends the ids',
      call: (id) => notifications.markNotificationsRead([id.item]),
      method: 'POST',
      path: '/api/v1/notifications/read',
      body: { ids: ['item/1 ?#'] },
      shape: read,
    },
    {
      name: 'markAllNotificationsRead sends no body',
      call: () => notifications.markAllNotificationsRead(),
      method: 'POST',
      path: '/api/v1/notifications/read-all',
      shape: read,
    },
  ],
});
