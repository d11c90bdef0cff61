// The record shapes of the notification feed's answers: one definition, read by the endpoint
// functions (leniently, through `conformAnswer`) and by the contract table (strictly).
// Decision: the feed may be empty (a person with nothing new); the strict check of a seeded feed
// may ask for items, so the feed shape takes whether it must hold any.
import { s } from '@/shared/api/shape';
import type * as notifications from '../notifications';

export const notificationShape = s.object<notifications.NotificationItem>({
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
});

export const notificationFeedShape = (options: { nonEmpty?: boolean } = {}) =>
  s.object<notifications.NotificationFeed>({
    items: s.array(notificationShape, options),
    unread: s.integer,
    high_water: s.integer,
    generated_at: s.moment,
  });

export const readResultShape = s.object<notifications.ReadResult>({ marked: s.integer, unread: s.integer });
