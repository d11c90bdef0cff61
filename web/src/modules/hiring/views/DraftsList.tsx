// The list column of the view «Предложения»: the proposals a language model made from messenger
// exports, each waiting for a person's decision. A proposal is no entry, so it has its own view
// instead of being a filter of the blacklist: a count over a mix of entries and proposals would
// mean nothing.
// Decisions:
// - `draftsQueryFromRoute` is the only place where the address becomes this view's query; the
//   list and the proposal card both use it, so they share one cache entry and the card never makes
//   a request of its own (the service has no route for one proposal).
// - The numbers of an export live in the filter's hint under the chosen export, not in the option
//   labels: the select stays readable.
// - The empty list says which of three things it is, in order: no export was ever accepted (said
//   only once the exports have arrived, never while they load), a filter emptied it, or exports
//   were accepted but none parsed yet.
// - An unrecognised name is an ordinary outcome of parsing, not a failure, and is said so.
// - Filter changes replace the history entry and keep the open row.
import { RiFilterOffLine, RiInbox2Line, RiUpload2Line } from '@remixicon/react';
import { Link } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { SearchState } from '@/shared/routing/search';
import { formatDateOnly } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import type { BlacklistDraftOut, MessengerImportOut } from '../api/blacklist';
import { непусто } from '../components/когда';
import {
  DRAFT_FORMS,
  DRAFT_VERDICT_COLORS,
  DRAFT_VERDICT_TITLES,
  IMPORT_STATUS_TITLES,
  MESSENGER_GROUP_TITLES,
} from '../dictionaries';
import { useDraftsQuery, useImportsQuery, type DraftsParams } from '../queries';
import {
  BLANK,
  FILTER_IMPORT,
  FILTER_VERDICT,
  filterValue,
  hiringHref,
  openPanelHref,
  PANEL_NEW_IMPORT,
  type HiringRoute,
} from '../route';
import { RecordList, useSetFilter } from '../components/RecordList';
import { listCaption, sliceTime } from '../components/read-fields';

/** The address as the proposals query: the export and the verdict. */
export function draftsQueryFromRoute(search: SearchState): DraftsParams {
  const params: DraftsParams = {};
  const imp = filterValue(search, FILTER_IMPORT);
  const verdict = filterValue(search, FILTER_VERDICT);
  if (imp) params.import_id = imp;
  if (verdict) params.verdict = verdict;
  return params;
}

const поКоду = (таблица: Readonly<Record<string, string>>, код: string) =>
  Object.prototype.hasOwnProperty.call(таблица, код) ? таблица[код]! : код;

export const groupTitle = (code: string) => поКоду(MESSENGER_GROUP_TITLES, code);
export const importStatusTitle = (code: string) => поКоду(IMPORT_STATUS_TITLES, code);

/** "Нарушители, 08.08.2026": the group and the date part of the moment as sent. */
export function подписьВыгрузки(imp: Pick<MessengerImportOut, 'group_kind' | 'created_at'>): string {
  return `${groupTitle(imp.group_kind)}, ${formatDateOnly(imp.created_at)}`;
}

export function описаниеВыгрузки(
  imp: Pick<MessengerImportOut, 'status' | 'messages_total' | 'drafts_total' | 'pending'>,
): string {
  return `${importStatusTitle(imp.status)}. Разобрано сообщений: ${imp.messages_total}, предложений: ${imp.drafts_total}, ждут решения: ${imp.pending}.`;
}

export function имяПредложения(d: Pick<BlacklistDraftOut, 'full_name'>): string {
  return непусто(d.full_name) ? d.full_name.trim() : 'Имя не распознано';
}

export function подписьПредложения(
  d: Pick<BlacklistDraftOut, 'phone_normalized' | 'suggested_reason_title'>,
): string {
  return [
    непусто(d.phone_normalized) ? d.phone_normalized.trim() : 'телефон не распознан',
    непусто(d.suggested_reason_title) ? d.suggested_reason_title.trim() : 'причина не предложена',
  ].join(' · ');
}

export function VerdictBadge({ draft }: { draft: Pick<BlacklistDraftOut, 'verdict' | 'verdict_title'> }) {
  const color = Object.prototype.hasOwnProperty.call(DRAFT_VERDICT_COLORS, draft.verdict)
    ? DRAFT_VERDICT_COLORS[draft.verdict]
    : 'gray';
  return (
    <Badge.Root variant="lighter" size="medium" color={color} data-решение={draft.verdict}>
      {draft.verdict_title}
    </Badge.Root>
  );
}

const РЕШЕНИЯ = (Object.keys(DRAFT_VERDICT_TITLES) as (keyof typeof DRAFT_VERDICT_TITLES)[]).map((v) => ({
  value: v,
  label: DRAFT_VERDICT_TITLES[v],
}));

export function DraftsList({ route }: { route: HiringRoute }) {
  const params = draftsQueryFromRoute(route.search);
  const список = useDraftsQuery(params);
  const выгрузки = useImportsQuery();
  const data = список.data;
  const выбранная = params.import_id
    ? выгрузки.data?.items.find((i) => i.id === params.import_id)
    : undefined;

  const поставить = useSetFilter(route);

  const применены = [...(params.import_id ? ['выгрузка'] : []), ...(params.verdict ? ['решение'] : [])];
  const отобрано = Boolean(params.import_id || params.verdict);
  const выгрузокНет = выгрузки.data !== undefined && выгрузки.data.items.length === 0;
  const принять = openPanelHref(route, PANEL_NEW_IMPORT, BLANK);

  return (
    <ListPane
      width="имена"
      caption={listCaption(data, DRAFT_FORMS, 'Предложения')}
      sliceAt={sliceTime(data)}
      filters={
        <>
          <SelectField
            id="drafts-import"
            label="Выгрузка"
            value={params.import_id ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_IMPORT, value === NO_VALUE ? undefined : value)}
            options={(выгрузки.data?.items ?? []).map((i) => ({ value: i.id, label: подписьВыгрузки(i) }))}
            noneLabel="Все выгрузки"
            placeholder="Все выгрузки"
            pending={выгрузки.isPending}
            failed={выгрузки.isError && !выгрузки.data}
            failedError={выгрузки.error}
            emptyNote="Выгрузок ещё не принимали: отбирать предложения не по чему."
            hint={выбранная ? описаниеВыгрузки(выбранная) : undefined}
          />
          <SelectField
            id="drafts-verdict"
            label="Решение"
            value={params.verdict ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_VERDICT, value === NO_VALUE ? undefined : value)}
            options={РЕШЕНИЯ}
            noneLabel="Любое решение"
            placeholder="Любое решение"
          />
        </>
      }
      appliedFilters={применены}
    >
      <RecordList
        route={route}
        list={список}
        subject="предложения из выгрузки мессенджера"
        empty={
          выгрузокНет ? (
            <EmptyState
              icon={RiInbox2Line}
              title="Выгрузок ещё не принимали"
              description="Готового чёрного списка у заказчика нет: он живёт перепиской в группах «Нарушители» и «Кандидаты». Примите выгрузку такой группы — модель разберёт её на предложения, а решение по каждому примете вы."
              action={
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={принять}>Принять выгрузку</Link>
                </LinkButton.Root>
              }
            />
          ) : отобрано ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор предложений нет"
              description="Список пуст из-за выбранной выгрузки или решения, а не потому, что предложений нет вовсе. Снимите отбор — и увидите остальные."
              action={
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={hiringHref(route.view, { ...route.search, filters: {} })} replace>
                    Снять отбор
                  </Link>
                </LinkButton.Root>
              }
            />
          ) : (
            <EmptyState
              icon={RiInbox2Line}
              title="Предложений пока нет"
              description="Выгрузки приняты, но ни одна ещё не разобрана. Выберите выгрузку в отборе выше — справа откроется её карточка с разбором."
            />
          )
        }
        row={(draft) => ({
          title: имяПредложения(draft),
          subtitle: подписьПредложения(draft),
          badge: <VerdictBadge draft={draft} />,
        })}
        сузить="Отберите по выгрузке или по решению — иначе нужное предложение может остаться за пределами страницы."
        footer={
          <div className="px-4 py-3">
            <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
              <Link to={принять}>
                <Button.Icon as={RiUpload2Line} />
                Принять выгрузку
              </Link>
            </Button.Root>
          </div>
        }
      />
    </ListPane>
  );
}
