// The complaints block: a card's line of facts, a decision that leaves the list, a failed decision
// that stays with its error under that complaint only, and one busy mark for the whole block.
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ЖалобыНаПереписку, ИДЁТ_РЕШЕНИЕ } from './ЖалобыНаПереписку';
import type { Жалоба } from './complaints';
import { АДМИНИСТРАТОР } from './test-kit';

const жалоба = (id: string, extra: Partial<Жалоба> = {}): Жалоба => ({
  id,
  message_id: `m-${id}`,
  reason: 'offensive',
  note: null,
  snapshot: 'Текст сообщения',
  source: 'app',
  created_at: '2026-12-15T07:42:00Z',
  reported_by_name: 'Кузнецов Андрей',
  author_name: 'Лапин Олег',
  ...extra,
});

const ОТКРЫТЫЕ = [
  жалоба('a', {
    reason: 'impersonation',
    source: 'filter',
    reported_by_name: null,
    snapshot: 'Строка один\nстрока два',
  }),
  жалоба('b', { note: 'Третий раз' }),
];

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  signIn(['core.content_report.manage'], АДМИНИСТРАТОР);
  server = scriptedServer();
  server.on('GET /api/v1/chat/reports', { items: ОТКРЫТЫЕ, total: 2 });
});
afterEach(() => vi.unstubAllGlobals());

const карточка = (id: string) => document.querySelector<HTMLElement>(`[data-жалоба="${id}"]`)!;
const reads = () => server.callsTo('GET /api/v1/chat/reports');

describe('the complaints about correspondence', () => {
  it('lists the open ones with their facts: an unknown reason by its code, the filter and no complainant', async () => {
    renderAt('/settings/general', <ЖалобыНаПереписку />);
    expect(await screen.findByText('Неразобранных: 2. Обещанный срок ответа — сутки')).toBeInTheDocument();
    expect(reads()[0]!.query.get('open_only')).toBe('true');
    const a = карточка('a');
    expect(a).toHaveTextContent('impersonation · 15.12.2026 · поймал отсев · автор: Лапин Олег');
    expect(a).not.toHaveTextContent('пожаловался');
    expect(within(a).getByText(/Строка один/).textContent).toBe('Строка один\nстрока два');
    expect(карточка('b')).toHaveTextContent(
      'Оскорбление или угроза · 15.12.2026 · автор: Лапин Олег · пожаловался: Кузнецов Андрей',
    );
    expect(карточка('b')).toHaveTextContent('Пояснение: Третий раз');
  });

  it('sends the decision and fetches the list again, where the resolved one is gone', async () => {
    server.on('POST /api/v1/chat/reports/a/resolve', {});
    renderAt('/settings/general', <ЖалобыНаПереписку />);
    await screen.findByText(/Неразобранных: 2/);
    server.on('GET /api/v1/chat/reports', { items: [ОТКРЫТЫЕ[1]], total: 1 });
    await userEvent.click(within(карточка('a')).getByRole('button', { name: 'Убрать сообщение' }));
    await waitFor(() => expect(карточка('a')).toBeNull());
    expect(server.callsTo('POST /api/v1/chat/reports/a/resolve')[0]!.body).toEqual({ resolution: 'removed' });
    expect(screen.getByText('Неразобранных: 1. Обещанный срок ответа — сутки')).toBeInTheDocument();
  });

  /** Draws the list, then decides «b» as needing nothing against the server's refusal. */
  async function отказаноПоB(code: string, message: string, status: number, потом?: () => void) {
    server.on('POST /api/v1/chat/reports/b/resolve', { code, message }, status);
    renderAt('/settings/general', <ЖалобыНаПереписку />);
    await screen.findByText(/Неразобранных: 2/);
    потом?.();
    await userEvent.click(within(карточка('b')).getByRole('button', { name: 'Повода нет' }));
  }

  it('shows a failed decision under that complaint only, and the complaint stays to be decided again', async () => {
    await отказаноПоB('forbidden', 'Недостаточно прав', 403);
    expect(await within(карточка('b')).findByText('Недостаточно прав')).toBeInTheDocument();
    await waitFor(() => expect(reads()).toHaveLength(2));
    expect(within(карточка('a')).queryByRole('status')).toBeNull();
    expect(within(карточка('b')).getByRole('button', { name: 'Повода нет' })).toBeEnabled();
  });

  it('a decision the server says was already made counts as done, sent with its key, the list read again', async () => {
    await отказаноПоB('already_resolved', 'По этой жалобе уже решили', 409, () =>
      server.on('GET /api/v1/chat/reports', { items: [ОТКРЫТЫЕ[0]], total: 1 }),
    );
    await waitFor(() => expect(карточка('b')).toBeNull());
    expect(screen.queryByText('По этой жалобе уже решили')).toBeNull();
    expect(server.callsTo('POST /api/v1/chat/reports/b/resolve')[0]!.headers.get('Idempotency-Key')).toBeTruthy();
  });

  it('holds one decision at a time: the busy card’s buttons wait, another card’s press is refused', async () => {
    let release!: () => void;
    server.on('POST /api/v1/chat/reports/a/resolve', () => new Promise((r) => (release = () => r({}))));
    renderAt('/settings/general', <ЖалобыНаПереписку />);
    await screen.findByText(/Неразобранных: 2/);
    await userEvent.click(within(карточка('a')).getByRole('button', { name: 'Предупредить автора' }));
    await waitFor(() =>
      expect(within(карточка('a')).getByRole('button', { name: 'Повода нет' })).toBeDisabled(),
    );
    await userEvent.click(within(карточка('b')).getByRole('button', { name: 'Повода нет' }));
    expect(within(карточка('b')).getByRole('status')).toHaveTextContent(ИДЁТ_РЕШЕНИЕ);
    expect(server.calls.filter((c) => c.method === 'POST')).toHaveLength(1);
    release();
    await waitFor(() =>
      expect(within(карточка('a')).getByRole('button', { name: 'Повода нет' })).toBeEnabled(),
    );
  });

  it('says an empty list is the normal state', async () => {
    server.on('GET /api/v1/chat/reports', { items: [], total: 0 });
    renderAt('/settings/general', <ЖалобыНаПереписку />);
    expect(await screen.findByText(/Пусто — и это нормальное состояние/)).toBeInTheDocument();
    expect(screen.getByText('Неразобранных нет')).toBeInTheDocument();
  });
});
