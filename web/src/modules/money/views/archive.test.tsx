// The correspondence archive: pages of fifty appended with «Показать ещё», the server's summary of
// the last page, bodies folded above six lines, bodies shown as text and never as markup, the
// source caption, the chosen author kept first, the two empty screens, and a cleared date leaving
// the address.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ArchiveMessage } from '@/shared/api/endpoints/chat-archive';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { MoneySection } from '../MoneySection';
import { сообщениеАрхива, ВСЕ_ПРАВА } from '../test-kit';
import { ChatArchive } from './ChatArchive';
import { авторыДляВыбора, подписьИсточника, сворачивается } from './архив';

/** A search of `всего` messages answered page by page from the offset asked. */
function архив(всего: ArchiveMessage[]) {
  return (call: ScriptedCall) => {
    const offset = Number(call.query.get('offset') ?? 0);
    const limit = Number(call.query.get('limit'));
    const items = всего.slice(offset, offset + limit);
    return {
      items,
      total: всего.length,
      offset,
      limit,
      summary: `Нашлось ${всего.length}, показаны с 1 по ${offset + items.length}`,
    };
  };
}

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/chat-archive/chats', {
    items: [
      { source_chat: 'Авансы', messages: 120, first_on: '2024-01-01', last_on: '2025-12-01', authors: 3 },
    ],
    total: 1,
  });
  server.on('GET /api/v1/chat-archive/authors', { items: ['Ира бухгалтерия', 'Паша'], total: 2 });
});
afterEach(() => vi.unstubAllGlobals());

const hits = () => within(screen.getByRole('list', { name: 'Найденные сообщения' })).getAllByRole('listitem');

describe('paging', () => {
  it('120 hits come as pages of 50 appended, with the last page’s summary, until none is left', async () => {
    server.on(
      'GET /api/v1/chat-archive',
      архив(Array.from({ length: 120 }, (_, i) => сообщениеАрхива(i + 1))),
    );
    renderAt(
      '/money/archive?q=бензин',
      <ChatArchive
        search={{ q: 'бензин', filters: {}, panels: [] }}
        onFilter={() => {}}
        onQuery={() => {}}
      />,
    );
    await screen.findByText('Нашлось 120, показаны с 1 по 50');
    expect(hits()).toHaveLength(50);
    fireEvent.click(screen.getByRole('button', { name: 'Показать ещё' }));
    await screen.findByText('Нашлось 120, показаны с 1 по 100');
    fireEvent.click(screen.getByRole('button', { name: 'Показать ещё' }));
    await screen.findByText('Нашлось 120, показаны с 1 по 120');
    expect(hits()).toHaveLength(120);
    expect(screen.queryByRole('button', { name: 'Показать ещё' })).toBeNull();
    const calls = server.callsTo('GET /api/v1/chat-archive');
    expect(calls.map((c) => [c.query.get('offset'), c.query.get('limit'), c.query.get('query')])).toEqual([
      ['0', '50', 'бензин'],
      ['50', '50', 'бензин'],
      ['100', '50', 'бензин'],
    ]);
    // A hundred and twenty rows in the test DOM take long on a loaded machine.
  }, 90_000);

  it('while the next page loads the button says so and refuses a second press', async () => {
    const все = Array.from({ length: 60 }, (_, i) => сообщениеАрхива(i + 1));
    let отпустить: () => void = () => {};
    server.on('GET /api/v1/chat-archive', (call: ScriptedCall) =>
      call.query.get('offset') === '0'
        ? архив(все)(call)
        : new Promise((resolve) => {
            отпустить = () => resolve(архив(все)(call));
          }),
    );
    renderAt('/money/archive', <MoneySection />);
    fireEvent.click(await screen.findByRole('button', { name: 'Показать ещё' }));
    const busy = await screen.findByRole('button', { name: 'Читаем архив…' });
    expect(busy).toBeDisabled();
    fireEvent.click(busy);
    отпустить();
    await waitFor(() => expect(hits()).toHaveLength(60));
    expect(server.callsTo('GET /api/v1/chat-archive')).toHaveLength(2);
  });
});

describe('a hit', () => {
  it('folds a body of seven lines, not one of six, and shows markup as text', async () => {
    const шесть = [
      'Аванс:',
      'Громов 5 000',
      'Иванов 5 000',
      'Петров 5 000',
      'Сафин 5 000',
      'Орлов 5 000',
    ].join('\n');
    server.on(
      'GET /api/v1/chat-archive',
      архив([
        сообщениеАрхива(1, { body: шесть }),
        сообщениеАрхива(2, { body: `${шесть}\nБелов 5 000` }),
        сообщениеАрхива(3, {
          body: '<img src=x onerror="window.взломано=1"> https://example.org',
          edited: true,
        }),
      ]),
    );
    renderAt('/money/archive', <MoneySection />);
    await screen.findByText('Нашлось 3, показаны с 1 по 3');
    const [first, second, third] = hits();
    expect(within(first!).queryByRole('button')).toBeNull();
    const unfold = within(second!).getByRole('button', { name: 'Показать целиком' });
    expect(second!.querySelector('[data-тело]')).toHaveClass('line-clamp-6', 'whitespace-pre-wrap');
    fireEvent.click(unfold);
    expect(within(second!).getByRole('button', { name: 'Свернуть' })).toBeInTheDocument();
    expect(second!.querySelector('[data-тело]')).not.toHaveClass('line-clamp-6');

    expect(third!.querySelector('img')).toBeNull();
    expect(third!.querySelector('a')).toBeNull();
    expect(third).toHaveTextContent('<img src=x onerror="window.взломано=1"> https://example.org');
    expect(third).toHaveTextContent('Авансы · строка 1003 · правили после отправки, сумму стоит сверить');
    expect(first).toHaveTextContent('14.03.2025');
    expect(first).toHaveTextContent('09:41');
  });

  it.each([
    ['Авансы.txt:91004', 'Авансы', 'Авансы · строка 91004'],
    ['WhatsApp Chat - Авансы.txt:12', 'Авансы', 'Авансы · строка 12'],
    ['kazan_2024.txt:77', 'Касса Казань', 'Касса Казань · kazan_2024.txt:77'],
    ['Авансы', 'Авансы', 'Авансы · Авансы'],
    ['Авансы.v2.txt:5', 'Авансы', 'Авансы · Авансы.v2.txt:5'],
  ])('%s in the chat «%s» is captioned «%s»', (ref, chat, caption) => {
    expect(подписьИсточника(ref, chat)).toBe(caption);
  });

  it.each([
    ['1\n2\n3\n4\n5\n6', false],
    ['1\n2\n3\n4\n5\n6\n7', true],
    ['одна очень длинная строка '.repeat(40), false],
  ])('%j folds: %s', (body, folds) => {
    expect(сворачивается(body)).toBe(folds);
  });
});

describe('the toolbar', () => {
  it('keeps the chosen author first even when the chat has no message of his', () => {
    expect(авторыДляВыбора(['Паша', 'Ира'], 'Серёга')).toEqual(['Серёга', 'Паша', 'Ира']);
    expect(авторыДляВыбора(['Паша', 'Ира'], 'Ира')).toEqual(['Ира', 'Паша']);
    expect(авторыДляВыбора(['Паша'], undefined)).toEqual(['Паша']);
  });

  it('asks the authors of the chosen chat, and a cleared date leaves the address', async () => {
    server.on('GET /api/v1/chat-archive', архив([сообщениеАрхива(1)]));
    renderAt('/money/archive?f.chat=Авансы&f.from=2025-03-01', <MoneySection />);
    await screen.findByText('Нашлось 1, показаны с 1 по 1');
    expect(server.callsTo('GET /api/v1/chat-archive/authors')[0]!.query.get('chat')).toBe('Авансы');
    expect(server.callsTo('GET /api/v1/chat-archive')[0]!.query.get('date_from')).toBe('2025-03-01');
    fireEvent.change(screen.getByLabelText('С даты'), { target: { value: '' } });
    await waitFor(() => expect(address()).toBe('/money/archive?f.chat=Авансы'));
  });
});

describe('empty', () => {
  it('an archive with no chats at all says nothing was imported', async () => {
    server.on('GET /api/v1/chat-archive/chats', { items: [], total: 0 });
    server.on('GET /api/v1/chat-archive', архив([]));
    renderAt('/money/archive', <MoneySection />);
    expect(await screen.findByText('Архив переписки пока пуст')).toBeInTheDocument();
  });

  it('chats and a search that finds nothing name the filter', async () => {
    server.on('GET /api/v1/chat-archive', архив([]));
    renderAt('/money/archive?q=шлагбаум', <MoneySection />);
    expect(await screen.findByText('За этим отбором сообщений нет')).toBeInTheDocument();
    expect(screen.queryByText('Архив переписки пока пуст')).toBeNull();
  });
});
