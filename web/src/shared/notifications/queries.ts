// The notification feed of the signed-in person in the query cache, its read marks, and the live
// channel's one effect: making cached data stale.
// Decisions:
// - The feed is asked every minute and on focus, fresh or not: the minute is the fallback when
//   the channel never comes up (an old proxy, a corporate network, a sleeping laptop).
// - The channel is opened here once per session, never by screens, so no screen repeats (or
//   forgets) the refresh rule. A frame only makes roots stale ("notifications", "money", "cases").
// - The channel lives while an access token is held; a refresh never reopens it.
// - Marking read applies at once, since an old count after the press reads as a failed press:
//   queries in flight are cancelled first, a refusal restores every snapshot exactly (never a
//   computed reverse), and either way the root goes stale. The callbacks live on the mutation, so
//   they run after the panel has closed.
// - A feed one server version off is read as it can be: an unread count that is no count is no
//   badge, a list item that is no record is left as it came by the read marks.
import {
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import { useCallback, useEffect } from 'react';
import {
  fetchNotifications,
  markAllNotificationsRead,
  markNotificationsRead,
  type NotificationFeed,
  type ReadResult,
} from '@/shared/api/endpoints/notifications';
import { isCount, readList } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { openRealtimeChannel } from '@/shared/realtime/channel';

export const notificationKeys = {
  all: ['notifications'] as const,
  feed: (onlyUnread: boolean) => ['notifications', 'feed', onlyUnread] as const,
};

/** The roots a `notifications` frame makes stale, in this order. */
export const КОРНИ_НОВОСТЕЙ: readonly QueryKey[] = [['notifications'], ['money'], ['cases']];

export const ЛЕНТА_РАЗ_В_МС = 60_000;
export const ЛЕНТА_ПРЕДЕЛ = 50;

export function useNotificationFeed(onlyUnread = false) {
  return useQuery({
    queryKey: notificationKeys.feed(onlyUnread),
    queryFn: ({ signal }) => fetchNotifications({ only_unread: onlyUnread, limit: ЛЕНТА_ПРЕДЕЛ }, signal),
    refetchInterval: ЛЕНТА_РАЗ_В_МС,
    refetchOnWindowFocus: 'always',
  });
}

/** The number of unread notifications; 0 while nothing is known. */
export function useUnreadCount(): number {
  const n = useNotificationFeed(false).data?.unread;
  return isCount(n) ? n : 0;
}

type Цель = 'все' | ReadonlySet<string>;

/** The feed with the targeted unread items read now and the count lowered by as many. */
export function отметитьВЛенте(лента: NotificationFeed, цель: Цель, сейчас: string): NotificationFeed {
  let отмечено = 0;
  const items = readList(лента.items).map((item) => {
    if (typeof item !== 'object' || item === null) return item;
    if (item.read_at || (цель !== 'все' && !цель.has(item.id))) return item;
    отмечено += 1;
    return { ...item, read_at: сейчас };
  });
  if (отмечено === 0) return лента;
  return {
    ...лента,
    items,
    unread: isCount(лента.unread) ? Math.max(0, лента.unread - отмечено) : лента.unread,
  };
}

function этоЛента(data: unknown): data is NotificationFeed {
  return typeof data === 'object' && data !== null && Array.isArray((data as NotificationFeed).items);
}

type Снимки = [QueryKey, unknown][];

async function отметитьСразу(client: QueryClient, цель: Цель): Promise<Снимки> {
  await client.cancelQueries({ queryKey: notificationKeys.all });
  const снимки = client.getQueriesData({ queryKey: notificationKeys.all });
  const сейчас = new Date().toISOString();
  for (const [key, data] of снимки)
    if (этоЛента(data)) client.setQueryData(key, отметитьВЛенте(data, цель, сейчас));
  return снимки;
}

function useMarkMutation<V>(send: (v: V) => Promise<ReadResult>, цельИз: (v: V) => Цель) {
  const client = useQueryClient();
  return useMutation<ReadResult, unknown, V, Снимки>({
    mutationFn: (v: V) => send(v),
    onMutate: (v) => отметитьСразу(client, цельИз(v)),
    onError: (_error, _v, снимки) => {
      for (const [key, data] of снимки ?? []) client.setQueryData(key, data);
    },
    onSettled: () => client.invalidateQueries({ queryKey: notificationKeys.all }),
  });
}

/** Marks the given items read; resolves with the server's `ReadResult`. */
export function useMarkRead(): (ids: string[]) => Promise<ReadResult> {
  const { mutateAsync } = useMarkMutation(markNotificationsRead, (ids: string[]) => new Set(ids));
  return mutateAsync;
}

/** Marks every item read. */
export function useMarkAllRead(): () => Promise<ReadResult> {
  const { mutateAsync } = useMarkMutation(
    () => markAllNotificationsRead(),
    (): Цель => 'все',
  );
  return useCallback(() => mutateAsync(undefined), [mutateAsync]);
}

/** Keeps the live channel open while the person is signed in; called once by the protected shell. */
export function useRealtimeChannel(): void {
  const client = useQueryClient();
  const вошёл = useAuthStore((s) => s.accessToken !== null);
  useEffect(() => {
    if (!вошёл) return;
    const канал = openRealtimeChannel(() => useAuthStore.getState().accessToken, {
      onNews: () => {
        for (const queryKey of КОРНИ_НОВОСТЕЙ) void client.invalidateQueries({ queryKey });
      },
    });
    return () => канал.close();
  }, [вошёл, client]);
}
