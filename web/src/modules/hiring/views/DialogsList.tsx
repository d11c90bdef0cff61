// The list column of the view «Переписка»: the conversations with applicants that the job board's
// messaging brings in, by state and account. Nobody creates one by hand: the first reply of an
// applicant to a vacancy does.
// Decisions:
// - `dialogsQueryFromRoute` is the only place where the address becomes this view's query; the
//   detail column reads the same cache entry to tell an empty list from an unchosen row, so it
//   sends no request of its own.
// - The applicant's name is never in the list: the title is the word «Соискатель» with the time
//   of the last message, HH:MM for today and the date otherwise, so an old conversation never
//   looks like today's. The chat's id stands only in the card's header.
// - The subtitle puts the waiting work first and the account last, so a narrow column cuts the
//   account's title first. «передан человеку» is left out under the status `waiting_operator`,
//   whose badge already says it.
// - The state filter needs titles before any row exists, so it takes them from the dictionary;
//   rows show the service's own `status_title`.
// - Filter changes replace the history entry and keep the open row; the previous rows stay on
//   screen while new filters load.
// - A row one server version off reads field by field: a count that is no whole number says
//   nothing, a missing account title is the dash, a status title that is missing shows the status
//   code as it came (grey), a last-message time that is no text is no time.
import { RiFilterOffLine } from '@remixicon/react';
import { ListPane } from '@/layout/ListPane';
import type { SearchState } from '@/shared/routing/search';
import { pluralRu } from '@/shared/text/plural';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';
import { formatDateDMY, formatTimeHM } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import { EmptyState } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { DIALOG_STATUSES, type DialogRow, type DialogStatus } from '../api/dialogs';
import { DIALOG_FORMS, DIALOG_STATUS_TITLES, type BadgeColor } from '../dictionaries';
import { useAccountsQuery, useDialogsQuery, type DialogsParams } from '../queries';
import { FILTER_ACCOUNT, FILTER_STATUS, filterValue, type HiringRoute } from '../route';
import { RecordList, useSetFilter } from '../components/RecordList';
import { моментИз } from '../components/когда';
import {
  drawField,
  isCount,
  listCaption,
  optionalText,
  serviceCode,
  sliceTime,
} from '../components/read-fields';

export const DIALOG_STATUS_COLORS: Readonly<Record<DialogStatus, BadgeColor>> = {
  awaiting_first_reply: 'gray',
  assistant: 'blue',
  waiting_operator: 'orange',
  operator: 'purple',
  paused: 'orange',
  finished: 'green',
};

/** The badge colour of a conversation's status; grey for a status outside the six. */
export function dialogStatusColor(status: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(DIALOG_STATUS_COLORS, status)
    ? DIALOG_STATUS_COLORS[status as DialogStatus]
    : 'gray';
}

/** The address as the conversations query: the state and the account. */
export function dialogsQueryFromRoute(search: SearchState): DialogsParams {
  const params: DialogsParams = {};
  const status = filterValue(search, FILTER_STATUS);
  const account = filterValue(search, FILTER_ACCOUNT);
  if (status) params.status = status;
  if (account) params.account_id = account;
  return params;
}

function тотЖеДень(а: Date, б: Date): boolean {
  return а.getFullYear() === б.getFullYear() && а.getMonth() === б.getMonth() && а.getDate() === б.getDate();
}

/** "Соискатель · 14:32" today, "Соискатель · 13.08.2026" before, bare without a readable moment. */
export function заголовокПереписки(lastMessageAt: unknown, сейчас: Date = new Date()): string {
  const момент = моментИз(lastMessageAt);
  if (!момент) return 'Соискатель';
  return `Соискатель · ${тотЖеДень(момент, сейчас) ? formatTimeHM(момент) : formatDateDMY(момент)}`;
}

const ОТВЕТЫ = ['ответ', 'ответа', 'ответов'] as const;

/** The waiting work first, the account's title last. */
export function подписьПереписки(
  row: Pick<DialogRow, 'ждут_подтверждения' | 'открытых_передач' | 'status' | 'account_title'>,
): string {
  const части: string[] = [];
  const ждут = isCount(row.ждут_подтверждения) ? row.ждут_подтверждения : 0;
  if (ждут === 1) части.push('ответ помощника ждёт решения');
  else if (ждут > 1) части.push(`${ждут} ${pluralRu(ждут, ОТВЕТЫ)} ждут решения`);
  const передач = isCount(row.открытых_передач) ? row.открытых_передач : 0;
  if (передач > 0 && row.status !== 'waiting_operator') части.push('передан человеку');
  части.push(
    typeof row.account_title === 'string' && row.account_title.trim() !== ''
      ? isolate(row.account_title)
      : DASH,
  );
  return части.join(' · ');
}

export function DialogStatusBadge({ row }: { row: Pick<DialogRow, 'status' | 'status_title'> }) {
  return drawField(() => {
    const status = serviceCode(row.status, 'status');
    return (
      <Badge.Root variant="lighter" size="medium" color={dialogStatusColor(status)} data-состояние={status}>
        {optionalText(row.status_title, 'status_title') ?? status}
      </Badge.Root>
    );
  }, undefined);
}

const СОСТОЯНИЯ = DIALOG_STATUSES.map((s) => ({ value: s, label: DIALOG_STATUS_TITLES[s] }));

export function DialogsList({ route }: { route: HiringRoute }) {
  const params = dialogsQueryFromRoute(route.search);
  const список = useDialogsQuery(params);
  const записи = useAccountsQuery();
  const data = список.data;

  const поставить = useSetFilter(route);

  const применены = [
    ...(params.status ? ['состояние'] : []),
    ...(params.account_id ? ['учётная запись'] : []),
  ];
  const отобрано = Boolean(params.status || params.account_id);

  return (
    <ListPane
      width="имена"
      caption={listCaption(data, DIALOG_FORMS, 'Переписка')}
      sliceAt={sliceTime(data)}
      filters={
        <>
          <SelectField
            id="dialogs-status"
            label="Состояние переписки"
            value={params.status ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_STATUS, value === NO_VALUE ? undefined : value)}
            options={СОСТОЯНИЯ}
            noneLabel="Любое состояние"
            placeholder="Любое состояние"
            hint={
              params.status === 'waiting_operator'
                ? 'Помощник передал эти переписки человеку и сам в них больше не пишет.'
                : undefined
            }
          />
          <SelectField
            id="dialogs-account"
            label="Учётная запись площадки"
            value={params.account_id ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_ACCOUNT, value === NO_VALUE ? undefined : value)}
            options={(записи.data?.items ?? []).map((a) => ({ value: a.id, label: a.title }))}
            noneLabel="Все записи"
            placeholder="Все записи"
            pending={записи.isPending}
            failed={записи.isError && !записи.data}
            failedError={записи.error}
            emptyNote="Учётных записей площадки нет: переписке неоткуда взяться, пока не заведена хотя бы одна."
          />
        </>
      }
      appliedFilters={применены}
    >
      <RecordList
        route={route}
        list={список}
        subject="список переписок с соискателями"
        empty={
          отобрано ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор переписок нет"
              description="Список пуст из-за наложенного отбора, а не потому, что переписок нет вовсе. Снимите состояние и учётную запись — и увидите все."
            />
          ) : (
            <EmptyState
              illustration="переписка"
              title="Переписок пока нет"
              description="Переписка заводится сама, когда соискатель откликается на вакансию на площадке: первое его сообщение и создаёт диалог. Руками их не заводят."
            />
          )
        }
        row={(row) => ({
          title: заголовокПереписки(row.last_message_at),
          subtitle: подписьПереписки(row),
          badge: <DialogStatusBadge row={row} />,
        })}
        сузить="Сузьте отбор — переписка, которую вы ищете, может остаться за пределами страницы."
      />
    </ListPane>
  );
}
