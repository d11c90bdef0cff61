// The list column of the candidates view: the funnel by stage, owner, city and tag, with search.
// Decisions:
// - The whole filter goes to the service (`queryFromRoute` is the one place where the address
//   becomes the request): a filter that only decorated the screen would make the count above the
//   list a lie. The caption counts the answer's `total`, not the rows shown, and the slice time is
//   the answer's `generated_at`, not the browser's clock.
// - A filter change replaces the history entry: one step back per filtering, not twenty.
// - The tag filter has no control of its own here (a tag comes by link from a card), but a filter
//   in force must be removable where the list is shortened: the line "Только с меткой" with
//   "Снять" stands above the list while it is in force.
// - The empty list says whether a filter emptied it; a city from a link filters too, so it counts
//   as a filter although no city control is shown.
// - A row's subtitle puts the blacklist warning first (it changes the decision), the phone last
//   (it is cut first when space runs out). A row keeps the whole search state of the screen.
// - Names, cities and tags are the applicants' own text and are shown as text only. Each field is
//   read where it is drawn (`../components/read-fields`): a row whose name or stage cannot be read shows
//   the marker in its place; a caption whose total is no count says so; no slice time, no "now".
// - The "Новый кандидат" button stands under the rows only: neither empty state carries an action,
//   the invitation to create a candidate stands in the detail column.
import { RiFilterOffLine } from '@remixicon/react';
import { Link, useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { SearchState } from '@/shared/routing/search';
import { formatPhone } from '@/shared/text/phone';
import * as Button from '@/shared/ui/button';
import { EmptyState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { CANDIDATE_STATUSES, type CandidateBrief, type CandidatesQuery } from '../api/candidates';
import { useCan } from '../components/gate';
import { OwnerFilter } from '../components/OwnerFilter';
import { StageBadge } from '../components/StageBadge';
import { CANDIDATE_FORMS, CANDIDATE_STATUS_TITLES, checkResultTitle } from '../dictionaries';
import { useCandidatesQuery } from '../queries';
import {
  BLANK,
  FILTER_CITY,
  FILTER_OWNER,
  FILTER_STATUS,
  FILTER_TAG,
  filterValue,
  withSearchText,
  hiringHref,
  openPanelHref,
  PANEL_NEW_CANDIDATE,
  type HiringRoute,
} from '../route';
import { RecordList, useSetFilter } from '../components/RecordList';
import { listCaption, sliceTime, requiredText, optionalText } from '../components/read-fields';
import { wordsIsolated } from '../components/candidate-name';

/** The address as the list request: every filter of the view and the search, no paging. */
export function queryFromRoute(search: SearchState): CandidatesQuery {
  const query: CandidatesQuery = {};
  const status = filterValue(search, FILTER_STATUS);
  const owner = filterValue(search, FILTER_OWNER);
  const city = filterValue(search, FILTER_CITY);
  const tag = filterValue(search, FILTER_TAG);
  if (status) query.status = status;
  if (owner) query.owner_user_id = owner;
  if (city) query.city = city;
  if (tag) query.tag = tag;
  if (search.q) query.q = search.q;
  return query;
}

/** The row's second line: the blacklist warning, the city, the phone. */
export function подписьКандидата(c: CandidateBrief): string {
  const части: string[] = [];
  if (c.blacklist_result === 'exact' || c.blacklist_result === 'possible') {
    части.push(checkResultTitle(c.blacklist_result).toLocaleLowerCase('ru'));
  }
  части.push(optionalText(c.city, 'city') ?? 'город не указан');
  части.push(formatPhone(optionalText(c.phone_normalized, 'phone_normalized')) ?? 'телефона нет');
  return части.join(' · ');
}

const СТАДИИ = CANDIDATE_STATUSES.map((s) => ({ value: s, label: CANDIDATE_STATUS_TITLES[s] }));

export function CandidatesList({ route }: { route: HiringRoute }) {
  const navigate = useNavigate();
  const можноПравить = useCan('hiring.candidate.edit');
  const query = queryFromRoute(route.search);
  const список = useCandidatesQuery(query);
  const data = список.data;

  const заменить = (search: SearchState) =>
    navigate(hiringHref(route.view, search, route.rowId), { replace: true });
  const поставить = useSetFilter(route);

  const метка = query.tag;
  const применены = [
    ...(query.status ? ['этап'] : []),
    ...(query.owner_user_id ? ['ответственный'] : []),
    ...(метка ? [`метка «${метка}»`] : []),
  ];
  const отобрано = Boolean(query.q || query.status || query.owner_user_id || query.city || query.tag);

  return (
    <ListPane
      width="имена"
      caption={listCaption(data, CANDIDATE_FORMS, 'Кандидаты')}
      sliceAt={sliceTime(data)}
      search={
        <SearchFilter
          label="Поиск кандидата по фамилии, имени или телефону"
          placeholder="Фамилия, имя, телефон"
          value={route.search.q ?? ''}
          onApply={(text) => заменить(withSearchText(route.search, text))}
        />
      }
      note={
        метка ? (
          <div className="flex min-w-0 items-center justify-between gap-3 text-paragraph-sm text-text-sub-600">
            <span className="min-w-0 truncate">Только с меткой «{метка}»</span>
            <Button.Root
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              type="button"
              onClick={() => поставить(FILTER_TAG, undefined)}
            >
              Снять
            </Button.Root>
          </div>
        ) : undefined
      }
      filters={
        <>
          <SelectField
            id="hiring-stage"
            label="Этап воронки"
            value={query.status ?? NO_VALUE}
            onChange={(value) => поставить(FILTER_STATUS, value === NO_VALUE ? undefined : value)}
            options={СТАДИИ}
            noneLabel="Любой этап"
            placeholder="Любой этап"
          />
          <OwnerFilter value={query.owner_user_id} onChange={(value) => поставить(FILTER_OWNER, value)} />
        </>
      }
      appliedFilters={применены}
    >
      <RecordList
        route={route}
        list={список}
        subject="воронку кандидатов"
        empty={
          отобрано ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор кандидатов нет"
              description="Список пуст из-за наложенного отбора, а не потому, что кандидатов нет вовсе. Снимите поиск, этап или ответственного."
            />
          ) : (
            <EmptyState
              illustration="люди"
              title="В воронке пока никого нет"
              description="Кандидаты появляются двумя путями: откликом с площадки «Авито» и заведением руками. Первый работает сам, как только у учётной записи площадки есть доступы."
            />
          )
        }
        row={(c) => ({
          title: wordsIsolated(requiredText(c.display_name, 'display_name')),
          subtitle: подписьКандидата(c),
          badge: <StageBadge status={c.status} />,
        })}
        сузить="Сузьте отбор — иначе человек, которого вы ищете, может остаться за пределами страницы."
        footer={
          можноПравить && (
            <div className="px-4 py-3">
              <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
                <Link to={openPanelHref(route, PANEL_NEW_CANDIDATE, BLANK)}>Новый кандидат</Link>
              </Button.Root>
            </div>
          )
        }
      />
    </ListPane>
  );
}
