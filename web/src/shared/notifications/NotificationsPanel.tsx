// The feed of the signed-in person in a panel over the work: read without leaving the screen, the
// address remembers it, Esc closes it.
// Decisions:
// - The screen's four states; while loading a skeleton of five rows.
// - A row that has a target address is a link over the whole row: pressing it marks the item read
//   (only when unread; the badge drops at once), and goes there, which also closes the panel. A row
//   without a target is plain text, never a link to a view that does not exist.
// - The time is the bare HH:MM for today's local calendar day, else the date with the time, and
//   nothing for a moment that does not read.
// - Titles and bodies are the server's text and are drawn as text, isolated for direction, long
//   words wrapped.
// - Each notification stands in its own boundary and reads its fields where it draws them: one
//   without a title shows the marker in its row, a kind without its title shows its code in the
//   badge, and an unread count that is no count marks itself; the rest of the feed stays.
import { RiNotification3Line } from '@remixicon/react';
import { Link } from 'react-router';
import type { NotificationFeed, NotificationItem } from '@/shared/api/endpoints/notifications';
import { isCount, readList, readOptionalText, readText } from '@/shared/api/types';
import type { ApiError } from '@/shared/errors/api-error';
import { DASH } from '@/shared/money/decimal';
import { NAME_BOX } from '@/shared/org/names';
import { formatMomentShort, parseMoment } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { cn } from '@/utils/cn';
import { адресУведомления } from './адрес';
import { useMarkAllRead, useMarkRead, useNotificationFeed } from './queries';

export interface NotificationsPanelProps {
  onClose: () => void;
}

export function NotificationsPanel(_props: NotificationsPanelProps) {
  const лента = useNotificationFeed(false);
  const прочитать = useMarkRead();
  const прочитатьВсё = useMarkAllRead();
  const молча = () => {};

  return (
    <ScreenState
      data={лента.data}
      error={лента.error as ApiError | null}
      subject="ленту уведомлений"
      isEmpty={(data: NotificationFeed) => readList(data.items).length === 0}
      loading={<ListSkeleton rows={5} />}
      empty={
        <EmptyState
          icon={RiNotification3Line}
          title="Уведомлений пока нет"
          description="Здесь появятся просьбы о деньгах, решения по отчётам и движения подотчёта — по мере того, как они происходят."
        />
      }
      onRetry={() => void лента.refetch()}
    >
      {(data) => (
        <div className="-m-4 flex flex-col">
          <div className="flex min-h-12 items-center justify-between gap-3 border-b border-stroke-soft-200 px-4 py-2">
            {data.unread === 0 ? (
              <p className="text-label-sm text-text-sub-600">Всё прочитано</p>
            ) : (
              <>
                <p className="text-label-sm text-text-strong-950">
                  Непрочитанных:{' '}
                  {isCount(data.unread) ? data.unread : <Unreadable field="unread" error="пришло не число" />}
                </p>
                <Button.Root
                  variant="neutral"
                  mode="stroke"
                  size="xsmall"
                  type="button"
                  onClick={() => void прочитатьВсё().catch(молча)}
                >
                  Прочитано всё
                </Button.Root>
              </>
            )}
          </div>
          <ul aria-label="Уведомления">
            {readList(data.items).map((item, i) => (
              <li key={ключ(item, i)} className="border-b border-stroke-soft-200">
                <RecordBoundary record={typeof item?.id === 'string' ? item.id : undefined} resetKey={item}>
                  <Строка
                    item={item}
                    onОткрыть={() => {
                      if (!item.read_at) void прочитать([item.id]).catch(молча);
                    }}
                  />
                </RecordBoundary>
              </li>
            ))}
          </ul>
        </div>
      )}
    </ScreenState>
  );
}

/** A row's key: the notification's id, else its place. */
const ключ = (item: NotificationItem | null, i: number) =>
  typeof item?.id === 'string' && item.id !== '' ? item.id : `#${i}`;

function Строка({ item, onОткрыть }: { item: NotificationItem; onОткрыть: () => void }) {
  readText(item.id, 'id');
  const заголовок = readText(item.title, 'title');
  const текст = readOptionalText(item.body, 'body');
  const видЗаписи =
    readOptionalText(item.type_title, 'type_title') ?? readOptionalText(item.type_code, 'type_code') ?? DASH;
  const непрочитано = !item.read_at;
  const момент = typeof item.created_at === 'string' ? parseMoment(item.created_at) : null;
  const адрес = адресУведомления({
    entity: item.entity,
    entity_id: typeof item.entity_id === 'string' ? item.entity_id : null,
  });
  const тело = (
    <>
      <div className="flex items-baseline justify-between gap-3">
        <p className={cn('min-w-0 text-label-sm text-text-strong-950', NAME_BOX)}>{заголовок}</p>
        {момент && (
          <time
            dateTime={item.created_at}
            className="shrink-0 text-paragraph-xs tabular-nums text-text-soft-400"
          >
            {formatMomentShort(момент)}
          </time>
        )}
      </div>
      {текст && <p className={cn('text-paragraph-xs text-text-sub-600', NAME_BOX)}>{текст}</p>}
      <Badge.Root variant="light" color={непрочитано ? 'blue' : 'gray'} size="small" className="self-start">
        <span className={NAME_BOX}>{видЗаписи}</span>
      </Badge.Root>
    </>
  );
  const вид = cn('flex flex-col gap-1 px-4 py-3', непрочитано && 'bg-bg-weak-50');
  if (!адрес) return <div className={вид}>{тело}</div>;
  return (
    <Link
      to={адрес}
      onClick={onОткрыть}
      data-непрочитано={непрочитано ? '' : undefined}
      className={cn(
        вид,
        'цель-тача transition duration-200 ease-out hover:bg-bg-soft-200 focus:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base',
      )}
    >
      {тело}
    </Link>
  );
}
