// The correspondence archive: a read-only search over years of the sites' imported chat exports,
// by words, chat, author and dates, page by page, every hit carrying its place in the source.
// Decisions:
// - A search, not a feed: the query lives in the address (`q`, chat, author, dates); pages read
//   and unfolded bodies only on screen, since a link shares what was found, not how far one read.
// - Bodies are third-party text: plain text with line breaks (`pre-wrap`), never HTML or links;
//   past six lines clamped by CSS, unfolding with «Показать целиком».
// - While a new search loads, previous hits stay dimmed, so typing never flashes an empty result.
// - An archive with nothing imported says so with a picture; another empty result names the filter.
// - The summary is the server's cumulative sentence of the last page read, never rebuilt here.
// - A further page that fails keeps the hits read and offers «Показать ещё» again.
// - Each hit stands in its own boundary, a missing field the dash; author and body are isolated
//   for direction, the author cut on its line and the body wrapping anywhere.
import { RiSearchLine } from '@remixicon/react';
import { useState } from 'react';
import type { ArchiveMessage } from '@/shared/api/endpoints/chat-archive';
import type { ApiError } from '@/shared/errors/api-error';
import type { SearchState } from '@/shared/routing/search';
import { текстВнутриФразы } from '@/shared/reports/текст-ошибки';
import { formatDateOnly } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField } from '@/shared/ui/date-field';
import * as Hint from '@/shared/ui/hint';
import { ListSkeleton } from '@/shared/ui/list-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Toolbar } from '@/shared/ui/toolbar';
import { ВНЕШНИЙ_ТЕКСТ, ЗаписьСписка, ключЗаписи, текст } from '../показ';
import { useArchiveAuthors, useArchiveChats, useArchiveSearch } from '../queries';
import { FILTER_ARCHIVE_AUTHOR, FILTER_ARCHIVE_CHAT, FILTER_FROM, FILTER_TO } from '../route';
import { PAGE_SIZE, авторыДляВыбора, подписьИсточника, подписьЧата, сворачивается } from './архив';

export interface ChatArchiveProps {
  search: SearchState;
  onFilter: (key: string, value: string | null) => void;
  /** The search text; an empty text removes it. */
  onQuery: (text: string) => void;
}

const заполнено = (v: string | undefined) => (v === undefined || v === '' ? undefined : v);

/** What the search asks: the address's text, chat, author and dates, each left out when empty. */
export function запросАрхива(search: SearchState) {
  return {
    query: заполнено(search.q?.trim()),
    chat: заполнено(search.filters[FILTER_ARCHIVE_CHAT]),
    author: заполнено(search.filters[FILTER_ARCHIVE_AUTHOR]),
    date_from: заполнено(search.filters[FILTER_FROM]),
    date_to: заполнено(search.filters[FILTER_TO]),
    limit: PAGE_SIZE,
  };
}

export function ChatArchive({ search, onFilter, onQuery }: ChatArchiveProps) {
  const запрос = запросАрхива(search);
  const hits = useArchiveSearch(запрос);
  const chats = useArchiveChats();
  const authors = useArchiveAuthors(запрос.chat ?? null);
  const страницы = hits.data?.pages ?? [];
  const сообщения = страницы.flatMap((p) => p.items);
  const последняя = страницы[страницы.length - 1];
  const архивПуст = chats.data !== undefined && chats.data.items.length === 0;
  const прежние = hits.isPlaceholderData;
  const датаИз = (key: string) => (iso: string) => {
    const было = search.filters[key] ?? '';
    if (iso !== было) onFilter(key, iso === '' ? null : iso);
  };

  return (
    <div className="flex min-h-0 min-w-0 flex-1 flex-col" data-вид="archive">
      <Toolbar>
        <div className="w-60">
          <SearchFilter
            label="Поиск по архиву переписки: фамилия, сумма, слово"
            placeholder="Фамилия, сумма, слово"
            value={search.q ?? ''}
            onApply={onQuery}
          />
        </div>
        <div className="w-56">
          <SelectField
            id="archive-chat"
            label="Чат"
            placeholder="все чаты"
            noneLabel="все чаты"
            value={запрос.chat ?? NO_VALUE}
            onChange={(v) => onFilter(FILTER_ARCHIVE_CHAT, v === NO_VALUE ? null : v)}
            options={(chats.data?.items ?? [])
              .filter((c) => typeof c?.source_chat === 'string' && c.source_chat !== '')
              .map((c) => ({
                value: c.source_chat,
                label: подписьЧата(c.source_chat, c.messages),
              }))}
            pending={chats.isPending}
            failed={chats.isError && !chats.data}
            failedError={chats.error as { status?: number | null } | null}
            emptyNote="Чатов в архиве нет."
          />
        </div>
        <div className="w-48">
          <SelectField
            id="archive-author"
            label="Кто писал"
            placeholder="все"
            noneLabel="все"
            value={запрос.author ?? NO_VALUE}
            onChange={(v) => onFilter(FILTER_ARCHIVE_AUTHOR, v === NO_VALUE ? null : v)}
            options={авторыДляВыбора(
              (authors.data?.items ?? []).filter((a) => typeof a === 'string' && a !== ''),
              запрос.author,
            ).map((a) => ({
              value: a,
              label: a,
            }))}
            pending={authors.isPending}
            failed={authors.isError && !authors.data}
            failedError={authors.error as { status?: number | null } | null}
            emptyNote="В этом чате никто не писал."
          />
        </div>
        <div className="w-32">
          <DateField
            id="archive-from"
            label="С даты"
            value={search.filters[FILTER_FROM] ?? ''}
            onChange={датаИз(FILTER_FROM)}
          />
        </div>
        <div className="w-32">
          <DateField
            id="archive-to"
            label="По дату"
            value={search.filters[FILTER_TO] ?? ''}
            onChange={датаИз(FILTER_TO)}
          />
        </div>
      </Toolbar>
      <div className="border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2 узко:px-4">
        <Alert.Root variant="lighter" status="information" size="xsmall" role="note">
          Это архив: только чтение, сообщение само деньгами не становится. Трату отмечают в приложении кнопкой
          «Отчитаться», после приёмки она видна во вкладке «На что потрачено». Выдачу оформляют во вкладке
          «Подотчёт», она видна во вкладке «Кому выдано».
        </Alert.Root>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto bg-bg-weak-50">
        <div
          aria-busy={прежние || undefined}
          className={`mx-auto flex w-full max-w-metrics flex-col gap-3 p-5 узко:p-4 ${прежние ? 'opacity-60' : ''}`}
        >
          <ScreenState
            data={hits.data}
            error={hits.error as ApiError | null}
            subject="архив переписки"
            isEmpty={() => сообщения.length === 0}
            onRetry={() => void hits.refetch()}
            loading={<ListSkeleton rows={3} />}
            empty={
              архивПуст ? (
                <EmptyState
                  illustration="заметки"
                  title="Архив переписки пока пуст"
                  description="Сюда загружается выгрузка чатов Вотсапа. Когда её загрузят, здесь можно будет найти любое сообщение по человеку, дате и словам."
                />
              ) : (
                <EmptyState
                  icon={RiSearchLine}
                  title="За этим отбором сообщений нет"
                  description="Архив только на чтение, и пусто здесь означает ровно одно: таких сообщений в выгрузке не нашлось. Снимите отбор или попробуйте другое слово."
                />
              )
            }
          >
            {() => (
              <>
                {typeof последняя?.summary === 'string' && (
                  <p className={`text-paragraph-sm text-text-sub-600 ${ВНЕШНИЙ_ТЕКСТ}`}>
                    {последняя.summary}
                  </p>
                )}
                <ul
                  aria-label="Найденные сообщения"
                  className="overflow-hidden rounded-2xl border border-stroke-soft-200 bg-bg-white-0 shadow-regular-xs"
                >
                  {сообщения.map((m, i) => (
                    <ЗаписьСписка key={ключЗаписи(m, i)} запись={m} className="px-5 py-3">
                      <Hit сообщение={m} />
                    </ЗаписьСписка>
                  ))}
                </ul>
                {hits.isFetchNextPageError && (
                  <Hint.Root hasError>
                    Следующие сообщения не загрузились: {текстВнутриФразы(hits.error, 'сервер не ответил')}.
                    Нажмите «Показать ещё» ещё раз.
                  </Hint.Root>
                )}
                {hits.hasNextPage && (
                  <div className="flex justify-center">
                    <Button.Root
                      variant="neutral"
                      mode="stroke"
                      size="small"
                      type="button"
                      disabled={hits.isFetchingNextPage}
                      onClick={() => void hits.fetchNextPage()}
                    >
                      {hits.isFetchingNextPage ? 'Читаем архив…' : 'Показать ещё'}
                    </Button.Root>
                  </div>
                )}
              </>
            )}
          </ScreenState>
        </div>
      </div>
    </div>
  );
}

function Hit({ сообщение: m }: { сообщение: ArchiveMessage }) {
  const [целиком, setЦеликом] = useState(false);
  const тело = текст(m.body);
  const автор = текст(m.author);
  const длинное = сворачивается(тело);
  return (
    <li
      className="grid grid-cols-[6rem_10rem_minmax(0,1fr)] gap-x-4 border-b border-stroke-soft-200 px-5 py-3 last:border-b-0 узко:grid-cols-[5.5rem_minmax(0,1fr)]"
      data-находка={m.id}
    >
      <div className="flex flex-col text-paragraph-xs tabular-nums">
        <span className="text-text-strong-950">{formatDateOnly(m.sent_on)}</span>
        <span className="text-text-sub-600">{typeof m.sent_at === 'string' ? m.sent_at : ''}</span>
      </div>
      <div className="truncate text-label-sm text-text-strong-950 [unicode-bidi:isolate]" title={автор}>
        {автор}
      </div>
      <div className="flex min-w-0 flex-col gap-1 узко:col-span-2 узко:col-start-2">
        <p
          className={`whitespace-pre-wrap text-paragraph-sm text-text-strong-950 ${ВНЕШНИЙ_ТЕКСТ} ${
            длинное && !целиком ? 'line-clamp-6' : ''
          }`}
          data-тело=""
        >
          {тело}
        </p>
        {длинное && (
          <LinkButton.Root
            variant="primary"
            size="small"
            type="button"
            className="w-fit"
            aria-expanded={целиком}
            onClick={() => setЦеликом((x) => !x)}
          >
            {целиком ? 'Свернуть' : 'Показать целиком'}
          </LinkButton.Root>
        )}
        <p className="text-paragraph-xs text-text-sub-600">
          {подписьИсточника(текст(m.source_ref), текст(m.source_chat))}
          {m.edited === true ? ' · правили после отправки, сумму стоит сверить' : ''}
        </p>
      </div>
    </li>
  );
}
