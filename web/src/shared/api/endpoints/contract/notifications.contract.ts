// Contract rows of the notifications module: the feed and its read marks. The shapes are the
// product's own (`../shapes/notifications`), the ones the endpoints read by.
import * as notifications from '../notifications';
import { notificationFeedShape, readResultShape } from '../shapes/notifications';
import { defineContract } from './harness';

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
      shape: notificationFeedShape(),
    },
    {
      name: 'markNotificationsRead sends the ids',
      call: (id) => notifications.markNotificationsRead([id.item]),
      method: 'POST',
      path: '/api/v1/notifications/read',
      body: { ids: ['item/1 ?#'] },
      shape: readResultShape,
    },
    {
      name: 'markAllNotificationsRead sends no body',
      call: () => notifications.markAllNotificationsRead(),
      method: 'POST',
      path: '/api/v1/notifications/read-all',
      shape: readResultShape,
    },
  ],
});
