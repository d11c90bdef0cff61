// The uniform catalog as the administrator keeps it: the list with its removed items counted, a new
// item with its dated price, the in-row removal that names how often the item was issued, and the
// price history with its withdrawal rules.
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { UniformItem, UniformPrice } from '@/shared/api/endpoints/losses';
import { kopecks } from '@/shared/api/types';
import { todayIso } from '@/shared/ui/date-field';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt, testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { СправочникСпецодежды } from './UniformCatalog';
import { КУРТКА, АДМИНИСТРАТОР } from './test-kit';
import { ТЕКСТЫ } from './uniform/checks';

const ПОЗИЦИИ: UniformItem[] = [
  КУРТКА,
  {
    id: 'ui-2',
    code: 'cap',
    title: 'Кепи',
    price: kopecks(45_000),
    sort_order: 20,
    price_since: null,
    is_active: true,
    issues_count: 0,
  },
  {
    id: 'ui-3',
    code: 'badge',
    title: 'Нагрудный знак',
    price: kopecks(25_000),
    sort_order: 30,
    price_since: null,
    is_active: false,
    issues_count: 1,
  },
];
const цена = (id: string, extra: Partial<UniformPrice> = {}): UniformPrice => ({
  id,
  price: kopecks(380_000),
  effective_from: '2025-01-01',
  created_at: '2025-01-01T09:00:00Z',
  author: null,
  cancelled: false,
  ...extra,
});

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  server = scriptedServer();
  server.on('GET /api/v1/uniform/items', list(ПОЗИЦИИ));
});
afterEach(() => vi.unstubAllGlobals());

const позиция = (id: string) => document.querySelector<HTMLElement>(`[data-позиция="${id}"]`)!;
const дождаться = (id: string) =>
  waitFor(() => {
    const e = позиция(id);
    if (!e) throw new Error(`нет позиции ${id}`);
    return e;
  });
const sent = (method: string) => server.calls.filter((c) => c.method === method);

describe('the uniform catalog', () => {
  it('lists the items in issue with their price and day, and counts the removed ones until shown', async () => {
    signIn(['core.dictionary.view', 'core.dictionary.edit'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <СправочникСпецодежды />);
    await screen.findByText('Куртка утеплённая');
    expect(server.callsTo('GET /api/v1/uniform/items')[0]!.query.get('include_hidden')).toBe('true');
    expect(позиция('ui-1')).toHaveTextContent('4 500 ₽действует с 01.03.2026');
    expect(позиция('ui-2')).toHaveTextContent('дата начала неизвестна');
    expect(позиция('ui-3')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: /Убрано из выдачи: 1/ }));
    expect(screen.getByText('Нагрудный знак')).toHaveClass('line-through');
    expect(within(позиция('ui-3')).getByText('убрана из выдачи, в истории осталась')).toBeInTheDocument();
    await userEvent.click(within(позиция('ui-3')).getByRole('button', { name: 'Вернуть' }));
    await waitFor(() => expect(sent('PATCH')).toHaveLength(1));
    expect(sent('PATCH')[0]).toMatchObject({ path: '/api/v1/uniform/items/ui-3', body: { is_active: true } });
    expect(screen.getByRole('button', { name: 'Скрыть убранные' })).toBeInTheDocument();
  });

  it('makes a new item with its price in kopecks and its start day, then refreshes the card’s list and people', async () => {
    signIn(['core.dictionary.view', 'core.dictionary.edit'], АДМИНИСТРАТОР);
    server.on('POST /api/v1/uniform/items', ПОЗИЦИИ[1]);
    const { client } = testQueryClient();
    client.setQueryData(['uniform', 'items'], list([]));
    client.setQueryData(['people', 'list'], list([]));
    renderAt('/settings/general', <СправочникСпецодежды />, { client });
    await userEvent.click(await screen.findByRole('button', { name: 'Завести позицию' }));
    const форма = screen.getByRole('form', { name: 'Новая позиция спецодежды' });
    expect(within(форма).getByLabelText('Цена действует с')).toHaveValue(
      todayIso().split('-').reverse().join('.'),
    );
    await userEvent.type(within(форма).getByLabelText('Название'), ' Ботинки зимние ');
    await userEvent.type(within(форма).getByLabelText('Цена'), '16 140,50');
    const дата = within(форма).getByLabelText('Цена действует с');
    await userEvent.clear(дата);
    await userEvent.click(within(форма).getByRole('button', { name: 'Завести' }));
    expect(within(форма).getByRole('status')).toHaveTextContent(ТЕКСТЫ.новаяБезДаты);
    await userEvent.type(дата, '01022025');
    await userEvent.click(within(форма).getByRole('button', { name: 'Завести' }));
    await waitFor(() => expect(sent('POST')).toHaveLength(1));
    expect(sent('POST')[0]!.body).toEqual({
      title: 'Ботинки зимние',
      price: kopecks(1_614_100),
      price_since: '2025-02-01',
    });
    await waitFor(() => expect(screen.queryByRole('form', { name: 'Новая позиция спецодежды' })).toBeNull());
    expect(client.getQueryState(['uniform', 'items'])?.isInvalidated).toBe(true);
    expect(client.getQueryState(['people', 'list'])?.isInvalidated).toBe(true);
  });

  it.each([
    ['ui-1', 'выдавали 3 раза', 'Убрать из выбора'],
    ['ui-2', 'ещё никому не выдавали', 'Убрать'],
  ])('the removal of %s says it was %s and offers «%s»', async (id, слова, кнопка) => {
    signIn(['core.dictionary.view', 'core.dictionary.edit'], АДМИНИСТРАТОР);
    server.on(`PATCH /api/v1/uniform/items/${id}`, { ...ПОЗИЦИИ[0], is_active: false });
    renderAt('/settings/general', <СправочникСпецодежды />);
    await userEvent.click(within(await дождаться(id)).getByRole('button', { name: 'Удалить' }));
    expect(позиция(id)).toHaveTextContent(слова);
    await userEvent.click(within(позиция(id)).getByRole('button', { name: кнопка }));
    await waitFor(() => expect(sent('PATCH')).toHaveLength(1));
    expect(sent('PATCH')[0]!.body).toEqual({ is_active: false });
    await waitFor(() => expect(within(позиция(id)).queryByRole('button', { name: 'Не убирать' })).toBeNull());
  });

  it('without the right says so on pressing and opens nothing', async () => {
    signIn(['core.dictionary.view'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <СправочникСпецодежды />);
    await userEvent.click(within(await дождаться('ui-1')).getByRole('button', { name: 'Удалить' }));
    expect(within(позиция('ui-1')).getByRole('status')).toHaveTextContent(ТЕКСТЫ.убратьБезПрава);
    expect(within(позиция('ui-1')).queryByRole('button', { name: 'Не убирать' })).toBeNull();
  });
});

describe('the price history of an item', () => {
  async function открытьЦены(строки: UniformPrice[]) {
    signIn(['core.dictionary.view', 'core.dictionary.edit'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/uniform/items/ui-1/prices', list(строки));
    renderAt('/settings/general', <СправочникСпецодежды />);
    await userEvent.click(within(await дождаться('ui-1')).getByRole('button', { name: 'Цена и история' }));
    return строки.length > 0 ? screen.findByRole('list', { name: 'История цен' }) : undefined;
  }

  it('names who entered a row, or the data transfer; the only row in force is explained, not opened', async () => {
    const история = (await открытьЦены([
      цена('p2', {
        price: kopecks(450_000),
        effective_from: '2026-03-01',
        basis: 'Новый договор',
        author: 'Лебедева М. С.',
      }),
      цена('p1', { cancelled: true, cancel_reason: 'ошиблись датой' }),
    ]))!;
    const [новая, старая] = within(история).getAllByRole('listitem');
    expect(новая).toHaveTextContent('4 500 ₽ с 01.03.2026 · Новый договор · Лебедева М. С.');
    expect(старая).toHaveTextContent('3 800 ₽ с 01.01.2025 · перенос данных · убрана: ошиблись датой');
    expect(within(старая!).queryByRole('button', { name: 'Убрать' })).toBeNull();
    await userEvent.click(within(новая!).getByRole('button', { name: 'Убрать' }));
    expect(within(новая!).getByRole('status')).toHaveTextContent(ТЕКСТЫ.единственнаяСтрока);
    expect(within(новая!).queryByLabelText('Почему убираем')).toBeNull();
  });

  it('with two rows in force opens the withdrawal, refuses three letters and sends four', async () => {
    server.on('POST /api/v1/uniform/items/ui-1/prices/p1/cancel', ПОЗИЦИИ[0]);
    const история = (await открытьЦены([цена('p2', { author: 'Лебедева М. С.' }), цена('p1')]))!;
    const строка = within(история).getAllByRole('listitem')[1]!;
    await userEvent.click(within(строка).getByRole('button', { name: 'Убрать' }));
    const причина = within(строка).getByLabelText('Почему убираем');
    await userEvent.type(причина, 'абв');
    await userEvent.click(within(строка).getByRole('button', { name: 'Убрать строку' }));
    expect(within(строка).getByRole('status')).toHaveTextContent(ТЕКСТЫ.причина);
    expect(sent('POST')).toEqual([]);
    await userEvent.type(причина, 'г');
    await userEvent.click(within(строка).getByRole('button', { name: 'Убрать строку' }));
    await waitFor(() => expect(sent('POST')).toHaveLength(1));
    expect(sent('POST')[0]!.body).toEqual({ reason: 'абвг' });
  });

  it('records a new price from its day with the reason, the current price as the start', async () => {
    server.on('POST /api/v1/uniform/items/ui-1/prices', ПОЗИЦИИ[0]);
    await открытьЦены([]);
    expect(await screen.findByText(/Цену этой позиции ещё не меняли/)).toBeInTheDocument();
    const поле = screen.getByLabelText('Новая цена');
    expect(поле).toHaveValue('4\u00a0500');
    await userEvent.clear(поле);
    await userEvent.type(поле, '4 800');
    await userEvent.type(screen.getByLabelText('Почему поменяли'), ' подорожал поставщик ');
    await userEvent.click(screen.getByRole('button', { name: 'Записать цену' }));
    await waitFor(() => expect(sent('POST')).toHaveLength(1));
    expect(sent('POST')[0]!.body).toEqual({
      price: kopecks(480_000),
      effective_from: todayIso(),
      basis: 'подорожал поставщик',
    });
  });
});
