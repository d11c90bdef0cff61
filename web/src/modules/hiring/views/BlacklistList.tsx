// The list column of the view «Чёрный список»: the single blacklist of the whole group of legal
// entities, searched by surname or phone and narrowed by state and region.
// Decisions:
// - `queryFromRoute` is the one place where the address becomes the request; no limit or offset
//   is sent (the service's page applies) and the caption counts the answer's `total`.
// - The two state titles of the filter are held here: the service gives titles only on rows.
// - The region is free text (the service has no dictionary of regions and compares with what the
//   entry holds); it reaches the address 250 ms after the last letter and only when the trimmed
//   text differs from it, so typing a region is one history step; an address changed from outside
//   (a link, Back) replaces the text.
// - Every change of search or filter replaces the history entry and keeps the open row.
// - A row never repeats the state in its subtitle: the badge says it.
// - The empty list says whether the narrowing emptied it; "Снять отбор" drops the search, the
//   filters and the row and keeps the panels.
import { RiAddLine, RiFilterOffLine, RiUserForbidLine } from '@remixicon/react';
import { useEffect, useRef, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { SearchState } from '@/shared/routing/search';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import type { BlacklistEntryOut, BlacklistQuery } from '../api/blacklist';
import { entryTitle } from '../components/blacklist-entry';
import { EntryStatusBadge } from '../components/EntryStatusBadge';
import { датаИлиНет, непусто } from '../components/когда';
import { ENTRY_FORMS } from '../dictionaries';
import { useBlacklistQuery } from '../queries';
import {
  BLANK,
  FILTER_REGION,
  FILTER_STATUS,
  filterValue,
  withSearchText,
  hiringHref,
  openPanelHref,
  PANEL_NEW_ENTRY,
  type HiringRoute,
} from '../route';
import { RecordList, useSetFilter } from '../components/RecordList';
import { listCaption, sliceTime } from '../components/read-fields';

const ПАУЗА_МС = 250;

export const СОСТОЯНИЯ_ЗАПИСИ = [
  { value: 'active', label: 'Действует' },
  { value: 'lifted', label: 'Снята' },
];

/** The address as the list request: state, region and search; no paging. */
export function queryFromRoute(search: SearchState): BlacklistQuery {
  const query: BlacklistQuery = {};
  const status = filterValue(search, FILTER_STATUS);
  const region = filterValue(search, FILTER_REGION);
  if (status) query.status = status;
  if (region) query.region = region;
  if (search.q) query.q = search.q;
  return query;
}

/** The row's second line: reason, region, retention. */
export function подписьЗаписи(
  e: Pick<BlacklistEntryOut, 'reason_title' | 'region' | 'retention_until'>,
): string {
  const срок = датаИлиНет(e.retention_until);
  return [
    e.reason_title,
    непусто(e.region) ? e.region.trim() : 'регион не указан',
    ...(срок ? [`до ${срок}`] : []),
  ].join(' · ');
}

/** The region field: applies its trimmed text 250 ms after the last letter, when it differs. */
function RegionFilter({ value, onApply }: { value: string; onApply: (text: string | undefined) => void }) {
  const [draft, setDraft] = useState(value);
  const [seen, setSeen] = useState(value);
  const apply = useRef(onApply);
  useEffect(() => {
    apply.current = onApply;
  });
  if (value !== seen) {
    setSeen(value);
    if (value !== draft.trim()) setDraft(value);
  }
  useEffect(() => {
    const text = draft.trim();
    if (text === value) return;
    const t = setTimeout(() => apply.current(text === '' ? undefined : text), ПАУЗА_МС);
    return () => clearTimeout(t);
  }, [draft, value]);
  return (
    <TextField
      id="blacklist-region"
      label="Регион"
      value={draft}
      onChange={setDraft}
      placeholder="Ханты-Мансийский АО"
      hint="Сравнивается с регионом, записанным в самой записи: список общий по всей группе, и один человек может быть внесён в другом регионе."
    />
  );
}

export function BlacklistList({ route }: { route: HiringRoute }) {
  const navigate = useNavigate();
  const query = queryFromRoute(route.search);
  const список = useBlacklistQuery(query);
  const data = список.data;

  const заменить = (search: SearchState) =>
    navigate(hiringHref(route.view, search, route.rowId), { replace: true });
  const поставить = useSetFilter(route);

  const применены = [...(query.status ? ['состояние записи'] : []), ...(query.region ? ['регион'] : [])];
  const отобрано = Boolean(query.q || query.status || query.region);
  const снятьОтбор = hiringHref(route.view, { filters: {}, panels: route.search.panels });

  return (
    <ListPane
      width="имена"
      caption={listCaption(data, ENTRY_FORMS, 'Чёрный список')}
      sliceAt={sliceTime(data)}
      search={
        <SearchFilter
          label="Поиск по чёрному списку: фамилия или телефон"
          placeholder="Фамилия или телефон"
          value={route.search.q ?? ''}
          onApply={(text) => заменить(withSearchText(route.search, text))}
        />
      }
      filters={
        <>
          <SelectField
            id="blacklist-state"
            label="Состояние записи"
            value={query.status ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_STATUS, value === NO_VALUE ? undefined : value)}
            options={СОСТОЯНИЯ_ЗАПИСИ}
            noneLabel="Действующие и снятые"
            placeholder="Действующие и снятые"
            hint={
              query.status === 'lifted'
                ? 'Снятая запись остаётся в списке вместе с причиной снятия: сверка её больше не находит.'
                : undefined
            }
          />
          <RegionFilter value={query.region ?? ''} onApply={(text) => поставить(FILTER_REGION, text)} />
        </>
      }
      appliedFilters={применены}
    >
      <RecordList
        route={route}
        list={список}
        subject="чёрный список"
        empty={
          отобрано ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор записей нет"
              description="Список пуст из-за поиска, состояния или региона, а не потому, что записей нет вовсе. Снимите отбор — и увидите остальные."
              action={
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={снятьОтбор} replace>
                    Снять отбор
                  </Link>
                </LinkButton.Root>
              }
            />
          ) : (
            <EmptyState
              icon={RiUserForbidLine}
              title="В чёрном списке пока никого нет"
              description="Готового чёрного списка заказчик не передавал: список наполняется вручную и разбором выгрузок групп «Нарушители» и «Кандидаты» из мессенджера."
              action={
                <>
                  <LinkButton.Root variant="primary" size="medium" underline asChild>
                    <Link to={openPanelHref(route, PANEL_NEW_ENTRY, BLANK)}>Внести первую запись</Link>
                  </LinkButton.Root>
                  <LinkButton.Root variant="primary" size="medium" underline asChild>
                    <Link to={hiringHref('drafts')}>Принять выгрузку из мессенджера</Link>
                  </LinkButton.Root>
                </>
              }
            />
          )
        }
        row={(e) => ({
          title: entryTitle(e),
          subtitle: подписьЗаписи(e),
          badge: <EntryStatusBadge entry={e} />,
        })}
        сузить="Сузьте отбор — иначе человек, которого вы ищете, может остаться за пределами страницы."
        footer={
          <div className="px-4 py-3">
            <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
              <Link to={openPanelHref(route, PANEL_NEW_ENTRY, BLANK)}>
                <Button.Icon as={RiAddLine} />
                Внести в чёрный список
              </Link>
            </Button.Root>
          </div>
        }
      />
    </ListPane>
  );
}
