// The notifications module of the server interface: the notification feed and its read marks. One
// module, one namespace: import it as `* as notifications`.
// Decisions:
// - A frame of the live channel carries no data: it says that something new is there and its
//   highest number, and the content is taken from this feed, so the rule of who sees what lives in
//   one place.
// - `seq` is increasing but not necessarily without gaps: a gap is a reason to fetch the difference
//   (`since_seq`), not a claim that something was lost; `high_water` zero is a first acquaintance.
// - The feed is taken by its record's shape (`conformAnswer`): a feed without its items reads as
//   empty, and a deviating feed is never written to the stored cache; its rows show their markers.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import { notificationFeedShape } from './shapes/notifications';

const FEED = notificationFeedShape();

export interface NotificationItem {
  id: string;
  /** The delivery number. */
  seq: number;
  type_code: string;
  type_title: string;
  title: string;
  body?: string | null;
  payload?: Record<string, unknown> | null;
  /** The kind of record to open: `cash_request`, `expense_claim`, `cash_issue`, `payroll`… */
  entity?: string | null;
  entity_id?: string | null;
  created_at: string;
  read_at?: string | null;
}

export interface NotificationFeed {
  items: NotificationItem[];
  unread: number;
  high_water: number;
  generated_at: string;
}

export interface ReadResult {
  marked: number;
  unread: number;
}

export interface FeedParams {
  /** Catch up: what appeared after this number, in ascending order. */
  since_seq?: number;
  limit?: number;
  only_unread?: boolean;
}

export function fetchNotifications(params: FeedParams = {}, signal?: AbortSignal): Promise<NotificationFeed> {
  const query = queryString({
    since_seq: params.since_seq,
    limit: params.limit,
    only_unread: params.only_unread,
  });
  return request<NotificationFeed>(`/api/v1/notifications${query}`, { signal }).then((answer) =>
    conformAnswer(FEED, answer, 'fetchNotifications'),
  );
}

export function markNotificationsRead(ids: string[]): Promise<ReadResult> {
  return request('/api/v1/notifications/read', { method: 'POST', body: { ids } });
}

export function markAllNotificationsRead(): Promise<ReadResult> {
  return request('/api/v1/notifications/read-all', { method: 'POST' });
}
