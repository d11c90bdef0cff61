// The feed and the bell over answers one server version off: a fixed feed of two notifications,
// one field spoiled per row of a table. The feed stays up, no "undefined", "null" or "NaN" reaches
// the page, the marker stands where the bad field was, the other notification reads as usual, and
// a kind without its title shows its code in the badge.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Tooltip } from '@/shared/ui/tooltip';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { NotificationsBell } from './NotificationsBell';
import { NotificationsPanel } from './NotificationsPanel';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;

vi.mock('@/shared/realtime/channel', () => ({ openRealtimeChannel: () => ({ close() {} }) }));

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
});
afterEach(() => vi.unstubAllGlobals());

const пункт = (id: string, title: string, read: boolean) => ({
  id,
  seq: Number(id.slice(1)),
  type_code: 'expense_claim',
  type_title: 'Отчёт на проверке',
  title,
  body: 'Седов прислал отчёт',
  entity: 'expense_claim',
  entity_id: `cl-${id}`,
  created_at: '2026-05-14T09:00:00Z',
  read_at: read ? '2026-05-14T10:00:00Z' : null,
});
const лента = () => ({
  items: [пункт('n2', 'Отчёт на 1 200 ₽', false), пункт('n1', 'Отчёт на 300 ₽', true)],
  unread: 1,
  high_water: 2,
  generated_at: '2026-05-14T11:00:00Z',
});

function показать(элемент: ReactNode, порча: Порча) {
  const answer = structuredClone(лента());
  порча(answer);
  server.on('GET /api/v1/notifications', answer);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  const router = createMemoryRouter([{ path: '*', element: <Tooltip.Provider>{элемент}</Tooltip.Provider> }]);
  render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
}

const строка = (i: number) => screen.getByRole('list', { name: 'Уведомления' }).children[i] as HTMLElement;

function маркер(field: string, внутри: ParentNode) {
  expect(внутри.querySelector(`[data-unreadable="${field}"]`), `a marker for «${field}»`).not.toBeNull();
}

function устоял() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
  expect(screen.queryByText(/не удалось/)).toBeNull();
}

describe('the feed over a spoiled answer', () => {
  it.each<[string, Порча, () => unknown]>([
    ['no title', (a) => delete a.items[0].title, () => маркер('title', строка(0))],
    ['a title that is a number', (a) => (a.items[0].title = 12), () => маркер('title', строка(0))],
    ['a body that is a record', (a) => (a.items[0].body = { text: 'x' }), () => маркер('body', строка(0))],
    [
      'a kind without its title',
      (a) => delete a.items[0].type_title,
      () => expect(строка(0)).toHaveTextContent('expense_claim'),
    ],
    [
      'a moment that is a number',
      (a) => (a.items[0].created_at = 17),
      () => expect(строка(0)).toHaveTextContent('Отчёт на 1 200 ₽'),
    ],
    [
      'an entity id that is a number',
      (a) => (a.items[0].entity_id = 5),
      () => expect(строка(0)).toHaveTextContent('Отчёт на 1 200 ₽'),
    ],
    ['a record that is null', (a) => (a.items[0] = null), () => маркер('', строка(0))],
    ['an unread count as text', (a) => (a.unread = '1'), () => маркер('unread', document)],
    ['an unread count beyond 2^53', (a) => (a.unread = 2 ** 53 + 2), () => маркер('unread', document)],
  ])('%s marks its own place only', async (_n, порча, проверка) => {
    показать(<NotificationsPanel onClose={() => {}} />, порча);
    await screen.findByText('Отчёт на 300 ₽');
    проверка();
    expect(строка(1)).toHaveTextContent('Отчёт на проверке');
    устоял();
  });

  it('an absent list reads as an empty feed', async () => {
    показать(<NotificationsPanel onClose={() => {}} />, (a) => delete a.items);
    await screen.findByText('Уведомлений пока нет');
    устоял();
  });

  it.each<[string, unknown]>([
    ['text', '3'],
    ['a fraction', 1.5],
    ['absent', undefined],
  ])('the bell shows no badge for an unread count that is %s', async (_n, unread) => {
    показать(
      <>
        <NotificationsBell />
        <NotificationsPanel onClose={() => {}} />
      </>,
      (a) => (a.unread = unread),
    );
    await screen.findByText('Отчёт на 300 ₽');
    expect(document.querySelector('[data-непрочитанных]')).toBeNull();
    устоял();
  });
});
