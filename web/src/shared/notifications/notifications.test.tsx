// The feed's rules as the person meets them: where a notification leads, the bell's badge, marking
// read at once with an exact restore on refusal, and the live channel that refreshes the feed, the
// money desk and the cases queue while the person is signed in.
import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import { act, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type * as Endpoints from '@/shared/api/endpoints/notifications';
import type { NotificationFeed, NotificationItem } from '@/shared/api/endpoints/notifications';
import { useAuthStore } from '@/shared/auth/store';
import type { ChannelHandlers } from '@/shared/realtime/channel';
import { Tooltip } from '@/shared/ui/tooltip';
import { адресУведомления } from './адрес';
import { NotificationsBell, значокНепрочитанных } from './NotificationsBell';
import { NotificationsPanel } from './NotificationsPanel';
import { notificationKeys, useMarkRead, useRealtimeChannel } from './queries';

const api = vi.hoisted(() => ({
  fetchNotifications: vi.fn(),
  markNotificationsRead: vi.fn(),
  markAllNotificationsRead: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/notifications', async (original) => ({
  ...(await original<typeof Endpoints>()),
  ...api,
}));
const каналы = vi.hoisted(() => ({
  открыто: 0,
  всего: 0,
  handlers: [] as ChannelHandlers[],
  токен: [] as (() => string | null)[],
}));
vi.mock('@/shared/realtime/channel', () => ({
  openRealtimeChannel: (getToken: () => string | null, handlers: ChannelHandlers) => {
    каналы.открыто += 1;
    каналы.всего += 1;
    каналы.handlers.push(handlers);
    каналы.токен.push(getToken);
    return { close: () => (каналы.открыто -= 1) };
  },
}));

const пункт = (id: string, read: boolean, extra: Partial<NotificationItem> = {}): NotificationItem => ({
  id,
  seq: Number(id.slice(1)),
  type_code: 'expense_claim',
  type_title: 'Отчёт на проверке',
  title: `Отчёт ${id}`,
  body: null,
  entity: 'expense_claim',
  entity_id: `cl-${id}`,
  created_at: '2026-05-14T09:00:00Z',
  read_at: read ? '2026-05-14T10:00:00Z' : null,
  ...extra,
});

const ЛЕНТА: NotificationFeed = {
  items: [пункт('n3', false), пункт('n2', false), пункт('n1', true)],
  unread: 2,
  high_water: 3,
  generated_at: '2026-05-14T11:00:00Z',
};

function клиент() {
  return new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
}

function withClient(client: QueryClient) {
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
}

function показать(элемент: ReactNode, client = клиент(), path = '/payroll/sheets') {
  const router = createMemoryRouter(
    [{ path: '*', element: <Tooltip.Provider>{элемент}</Tooltip.Provider> }],
    {
      initialEntries: [path],
    },
  );
  render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return router;
}

beforeEach(() => {
  for (const f of Object.values(api)) f.mockReset();
  Object.assign(каналы, { открыто: 0, всего: 0, handlers: [], токен: [] });
});
afterEach(() => {
  act(() => useAuthStore.setState({ user: null, permissions: [], status: 'anonymous', accessToken: null }));
});

describe('where a notification leads', () => {
  it.each([
    ['expense_claim', 'cl-7', '/money/claims?p=claim:cl-7'],
    ['expense_claim', 'a:b,c d', '/money/claims?p=claim:a%3Ab%2Cc%20d'],
    ['expense_claim', null, '/money/claims'],
    ['cash_request', 'r1', '/money/accountable'],
    ['cash_issue', 'i1', '/money/accountable'],
    ['cash_transfer', 't1', '/money/accountable'],
    ['accountable_person', 'p1', '/money/accountable'],
    ['payroll', 'p1', '/payroll/sheets'],
    ['debt', 'd1', '/people/employees?f.debt=true'],
    ['system', null, null],
    [null, null, null],
    ['__proto__', 'x', null],
  ])('%s %s → %s', (entity, entity_id, адрес) => {
    expect(адресУведомления({ entity, entity_id })).toBe(адрес);
  });
});

describe('bell', { timeout: 20_000 }, () => {
  it.each([
    [0, null],
    [7, '7'],
    [99, '99'],
    [100, '99+'],
    [-1, null],
    [Number.NaN, null],
  ])('badge of %s is %s', (n, text) => {
    expect(значокНепрочитанных(n)).toBe(text);
  });

  it('names the count, and opens the feed panel on the current address as a new entry', async () => {
    api.fetchNotifications.mockResolvedValue({ ...ЛЕНТА, unread: 120 });
    const router = показать(<NotificationsBell />, клиент(), '/payroll/sheets?q=Ив');
    const кнопка = await screen.findByRole('button', { name: 'Уведомления, непрочитанных 120' });
    expect(кнопка).toHaveTextContent('99+');
    fireEvent.click(кнопка);
    expect(router.state.location.pathname + router.state.location.search).toBe(
      '/payroll/sheets?q=%D0%98%D0%B2&p=notifications:all',
    );
    expect(router.state.historyAction).toBe('PUSH');
    expect(api.fetchNotifications).toHaveBeenCalledWith({ only_unread: false, limit: 50 }, expect.anything());
  });
});

describe('marking read', { timeout: 20_000 }, () => {
  it('lowers the count at once and restores the exact previous feed when the server refuses', async () => {
    const client = клиент();
    client.setQueryData(notificationKeys.feed(false), ЛЕНТА);
    let отказать!: (e: unknown) => void;
    api.markNotificationsRead.mockReturnValue(new Promise((_, reject) => (отказать = reject)));
    api.fetchNotifications.mockReturnValue(new Promise(() => {}));
    const { result } = renderHook(() => useMarkRead(), { wrapper: withClient(client) });

    let итог!: Promise<unknown>;
    act(() => {
      итог = result.current(['n3', 'n1']).catch((e: unknown) => e);
    });
    await waitFor(() =>
      expect(client.getQueryData<NotificationFeed>(notificationKeys.feed(false))?.unread).toBe(1),
    );
    const сейчас = client.getQueryData<NotificationFeed>(notificationKeys.feed(false))!;
    expect(сейчас.items.map((i) => Boolean(i.read_at))).toEqual([true, false, true]);
    expect(сейчас.items[2]).toBe(ЛЕНТА.items[2]);
    expect(api.markNotificationsRead).toHaveBeenCalledWith(['n3', 'n1']);

    await act(async () => {
      отказать(new Error('отказ'));
      await итог;
    });
    expect(client.getQueryData(notificationKeys.feed(false))).toStrictEqual(ЛЕНТА);
    expect(client.getQueryState(notificationKeys.feed(false))?.isInvalidated).toBe(true);
  });

  it('turns the header into "Всё прочитано" at once on "Прочитано всё"', async () => {
    api.fetchNotifications.mockResolvedValueOnce(ЛЕНТА).mockReturnValue(new Promise(() => {}));
    api.markAllNotificationsRead.mockReturnValue(new Promise(() => {}));
    показать(<NotificationsPanel onClose={() => {}} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Прочитано всё' }));
    expect(await screen.findByText('Всё прочитано')).toBeInTheDocument();
    expect(api.markAllNotificationsRead).toHaveBeenCalledOnce();
  });

  it('marks an unread row read when it is followed, and leaves a row without a target as text', async () => {
    api.fetchNotifications.mockResolvedValueOnce({
      ...ЛЕНТА,
      items: [
        ...ЛЕНТА.items,
        пункт('n0', false, { entity: 'system', entity_id: null, title: 'Новая версия' }),
      ],
      unread: 3,
    });
    api.fetchNotifications.mockReturnValue(new Promise(() => {}));
    api.markNotificationsRead.mockResolvedValue({ marked: 1, unread: 2 });
    const router = показать(<NotificationsPanel onClose={() => {}} />);
    expect((await screen.findByText('Новая версия')).closest('a')).toBeNull();
    fireEvent.click(screen.getByText('Отчёт n1'));
    expect(api.markNotificationsRead).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Отчёт n3'));
    expect(router.state.location.pathname + router.state.location.search).toBe('/money/claims?p=claim:cl-n3');
    await waitFor(() => expect(api.markNotificationsRead).toHaveBeenCalledWith(['n3']));
  });
});

describe('live channel', { timeout: 20_000 }, () => {
  function Watcher({ ключ }: { ключ: string[] }) {
    useQuery({ queryKey: ключ, queryFn: () => ключ.join('/') });
    return null;
  }

  it('opens one channel while signed in, reads the current token, and closes on sign-out', () => {
    useAuthStore.setState({ accessToken: 'a1', status: 'authenticated' });
    const client = клиент();
    render(
      <StrictMode>
        <QueryClientProvider client={client}>
          <Channel />
        </QueryClientProvider>
      </StrictMode>,
    );
    expect(каналы.открыто).toBe(1);
    const всего = каналы.всего;
    act(() => useAuthStore.setState({ accessToken: 'a2' }));
    expect([каналы.открыто, каналы.всего]).toEqual([1, всего]);
    expect(каналы.токен.at(-1)!()).toBe('a2');
    act(() => useAuthStore.setState({ accessToken: null, status: 'anonymous' }));
    expect(каналы.открыто).toBe(0);
  });

  it('refetches the feed, the money desk and the cases queue on a notifications frame', async () => {
    useAuthStore.setState({ accessToken: 'a1', status: 'authenticated' });
    api.fetchNotifications.mockResolvedValue(ЛЕНТА);
    const client = клиент();
    const запросы: string[] = [];
    const следить = (ключ: string[]) => <Watcher ключ={ключ} />;
    client.getQueryCache().subscribe((e) => {
      if (e.type === 'updated' && e.action.type === 'fetch') запросы.push(e.query.queryKey.join('/'));
    });
    render(
      <QueryClientProvider client={client}>
        <Channel />
        {следить(['money', 'dashboard'])}
        {следить(['cases', 'accountable'])}
        {следить(['payroll', 'sheets'])}
        <Feed />
      </QueryClientProvider>,
    );
    await waitFor(() => expect(запросы).toHaveLength(4));
    запросы.length = 0;
    act(() => каналы.handlers.at(-1)!.onNews(7));
    await waitFor(() =>
      expect([...запросы].sort()).toEqual([
        'cases/accountable',
        'money/dashboard',
        'notifications/feed/false',
      ]),
    );
  });
});

function Channel() {
  useRealtimeChannel();
  return null;
}

function Feed() {
  useQuery({
    queryKey: notificationKeys.feed(false),
    queryFn: () => api.fetchNotifications(),
  });
  return null;
}
