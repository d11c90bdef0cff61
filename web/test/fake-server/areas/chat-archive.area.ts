// The fake server's archive of the company's former messenger correspondence about money, read
// only, with the routes of the archive module: search, chats, authors.
// Demo data: three chats of about four hundred messages over the year before the system, authors
// as they are signed in the export (first names, nicknames, phone numbers), sums in the text, some
// messages edited after sending and some without a time.
// Decisions:
// - Read only: there is no route that writes into the archive.
// - The search matches words of the body without regard to case; paging by `limit` (at most 200,
//   more is refused) and `offset`; `summary` says how many were found and how many are shown over
//   the pages read so far («Нашлось 120 сообщений, показаны с 1 по 100»).
// - Two chats' files are named after the chat (one with the messenger's prefix), the third is not,
//   so both forms of a hit's source caption occur. Some messages are advance lists of six or seven
//   lines, as the chats write them.
// - Authors are listed most frequent first, within a chat when one is given.
import type { ArchiveChat, ArchiveMessage } from '@/shared/api/endpoints/chat-archive';
import { defineArea } from '../core/area';
import { fail } from '../core/http';
import type { FakeState } from '../core/state';
import { queryInt } from '../core/forms';
import { addDays } from '../core/calendar';

export interface ChatArchiveStore {
  messages: ArchiveMessage[];
}

const CHATS: [name: string, file: string, authors: string[]][] = [
  [
    'Деньги объектов Москва',
    'Деньги объектов Москва.txt',
    ['Ира бухгалтерия', 'Паша Громов', 'Серёга Иванов КПП', '+7 916 555-10-20', 'Марина Л.'],
  ],
  ['Подотчёт Урал', 'WhatsApp Chat - Подотчёт Урал.txt', ['Игорь В.', 'Захаров', 'Бухгалтерия Екб', '+7 912 600-70-80']],
  ['Касса Казань', 'kazan_2024.txt', ['Ренат', 'Алсу касса', 'Олег охрана']],
];

const PHRASES = [
  (n: number) => `Выдала ${n} на бензин, чек потом скину`,
  (n: number) => `Получил ${n} наличными, расписался`,
  (n: number) => `Кто брал ${n} на хозтовары? Отчёта нет`,
  (n: number) => `Перевела ${n} на карту, подтверди`,
  (n: number) => `Вернул остаток ${n}`,
  (n: number) => `Аванс ребятам на вахту ${n}, список в личке`,
  (n: number) => `Чек за ремонт шлагбаума ${n}, фото выше`,
  (n: number) => `Недостача ${n}, разбираемся`,
];

const SURNAMES = ['Громов', 'Иванов', 'Захаров', 'Петров', 'Сафин', 'Орлов', 'Белов', 'Юсупов'];

/** An advance list as the chats write it: a heading and one line per guard (five or six of them). */
function advanceList(k: number, n: number): string {
  const lines = 5 + (k % 2);
  const people = Array.from({ length: lines }, (_, i) => `${SURNAMES[(k + i) % SURNAMES.length]} ${n + i * 500}`);
  return [`Аванс на вахту, итого ${n * lines + 500 * ((lines * (lines - 1)) / 2)}:`, ...people].join('\n');
}

/** "1 240": digits grouped by threes, as the server writes its sentences. */
const grouped = (n: number) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ' ');

function seedArchive(state: FakeState): ChatArchiveStore {
  const messages: ArchiveMessage[] = [];
  const start = addDays(state.today, -730);
  let line = 1;
  CHATS.forEach(([chat, fileName, authors], ci) => {
    for (let k = 0; k < 130 + ci * 10; k++) {
      const n = ((k * 7919 + ci * 104729) % 95) * 500 + 1000;
      const day = addDays(start, Math.floor((k * 365) / 140) + ci);
      line += 1 + (k % 4);
      messages.push({
        id: `am-${ci + 1}-${String(k + 1).padStart(4, '0')}`,
        source_chat: chat,
        author: authors[(k * 7 + ci) % authors.length]!,
        sent_on: day,
        sent_at:
          k % 11 === 5
            ? null
            : `${String(8 + (k % 12)).padStart(2, '0')}:${String((k * 17) % 60).padStart(2, '0')}`,
        body: (k % 17 === 3 ? advanceList(k, n) : PHRASES[(k + ci) % PHRASES.length]!(n)).replace(
          /(\d)(?=(\d{3})+\b)/g,
          '$1 ',
        ),
        source_ref: `${fileName}:${line}`,
        edited: k % 13 === 7,
      });
    }
  });
  return { messages };
}

/** Lower case with the spaces inside numbers removed, so "5000" finds "5 000". */
const plural = (n: number) => {
  const d = n % 100;
  const u = n % 10;
  if (d >= 11 && d <= 14) return 'сообщений';
  return u === 1 ? 'сообщение' : u >= 2 && u <= 4 ? 'сообщения' : 'сообщений';
};

const digitsJoined = (text: string) => text.toLowerCase().replace(/(\d) (?=\d)/g, '$1');

declare module '../core/area' {
  interface AreaStores {
    'chat-archive': ChatArchiveStore;
  }
}

export default defineArea({
  name: 'chat-archive',
  seed({ state }) {
    state.init('chat-archive', seedArchive(state));
  },
  routes(router) {
    const store = (state: FakeState) => state.store('chat-archive');
    router.get('/api/v1/chat-archive', (ctx) => {
      ctx.requireAny('core.chat_archive.view');
      const q = ctx.query;
      const limit = queryInt(q, 'limit', 50)!;
      const offset = Math.max(0, queryInt(q, 'offset', 0)!);
      if (limit < 1 || limit > 200)
        fail(422, 'validation_error', 'За раз показывается не больше 200 сообщений', {
          fields: { limit: 'От 1 до 200' },
        });
      const words = (q.get('query') ?? '').trim().toLowerCase().split(/\s+/).filter(Boolean);
      const from = q.get('date_from');
      const to = q.get('date_to');
      const found = store(ctx.state)
        .messages.filter(
          (m) =>
            (!q.get('chat') || m.source_chat === q.get('chat')) &&
            (!q.get('author') || m.author === q.get('author')) &&
            (!from || m.sent_on >= from) &&
            (!to || m.sent_on <= to) &&
            words.every((w) => digitsJoined(m.body).includes(digitsJoined(w))),
        )
        .sort((a, b) => b.sent_on.localeCompare(a.sent_on) || b.id.localeCompare(a.id));
      const items = found.slice(offset, offset + limit);
      // The sentence counts over the pages read so far: from the first message to the last one sent.
      const summary =
        found.length === 0
          ? 'Ничего не найдено'
          : items.length === 0
            ? `Нашлось ${grouped(found.length)}, дальше сообщений нет`
            : `Нашлось ${grouped(found.length)} ${plural(found.length)}, показаны с 1 по ${grouped(offset + items.length)}`;
      return { items, total: found.length, offset, limit, summary };
    });
    router.get('/api/v1/chat-archive/chats', (ctx) => {
      ctx.requireAny('core.chat_archive.view');
      const messages = store(ctx.state).messages;
      const items: ArchiveChat[] = CHATS.map(([chat]) => {
        const own = messages.filter((m) => m.source_chat === chat);
        const days = own.map((m) => m.sent_on).sort();
        return {
          source_chat: chat,
          messages: own.length,
          first_on: days[0]!,
          last_on: days[days.length - 1]!,
          authors: new Set(own.map((m) => m.author)).size,
        };
      });
      return { items, total: items.length };
    });
    router.get('/api/v1/chat-archive/authors', (ctx) => {
      ctx.requireAny('core.chat_archive.view');
      const chat = ctx.query.get('chat');
      const counts = new Map<string, number>();
      for (const m of store(ctx.state).messages)
        if (!chat || m.source_chat === chat) counts.set(m.author, (counts.get(m.author) ?? 0) + 1);
      const items = [...counts.entries()]
        .sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0], 'ru'))
        .map(([author]) => author);
      return { items, total: items.length };
    });
  },
});
