// The list column of the objects view: the registry of sites, searched by name, with the
// active-only switch and the one-customer filter.
// Decisions:
// - The address becomes the request in one place (`запросОбъектов`); the caption counts `total`,
//   the slice time is `generated_at`.
// - Search and filter changes replace the history entry and keep the row, so one step back undoes
//   a whole series of filtering.
// - A row's second line names the customer unless the site bears its very name, and the city when
//   known (never "город не указан"); the time zone lives in the card.
// - A row reads its own fields (the marker for a bad one); names are isolated for direction.
// - The empty list says whether a filter emptied it; both empty states offer the new site.
import { RiBuilding4Line, RiFilterOffLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link, useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { ApiError } from '@/shared/errors/api-error';
import type { SiteOut, SitesQuery } from '@/shared/api/endpoints/org';
import { nameInText } from '@/shared/org/names';
import { useSitesQuery } from '@/shared/org/queries';
import type { SearchState } from '@/shared/routing/search';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import * as Switch from '@/shared/ui/switch';
import { ОБЪЕКТЫ } from '../components/слова';
import {
  idЗаписи,
  нарисовать,
  нужныйТекст,
  подписьСписка,
  срезСписка,
  СтрокаИлиМетка,
  текстИлиНет,
  флаг,
} from '../components/чтение';
import {
  FILTER_ACTIVE,
  FILTER_CUSTOMER,
  openNewSiteHref,
  setFilter,
  sitesHref,
  фильтр,
  type SitesRoute,
} from '../route';

/** The address as the list request. */
export function запросОбъектов(search: SearchState): SitesQuery {
  const query: SitesQuery = {};
  if (фильтр(search, FILTER_ACTIVE) === 'true') query.active = true;
  const customer = фильтр(search, FILTER_CUSTOMER);
  if (customer) query.customer_id = customer;
  if (search.q) query.q = search.q;
  return query;
}

/** The second line of a site row: the customer unless it is the site's own name, the city. */
export function подписьОбъекта(название: unknown, заказчик: unknown, город: unknown): string | null {
  const части: string[] = [];
  const кто = текстИлиНет(заказчик, 'customer_name');
  const где = текстИлиНет(город, 'city');
  if (кто !== null && кто !== название) части.push(nameInText(кто)!);
  if (где !== null) части.push(nameInText(где)!);
  return части.length > 0 ? части.join(' · ') : null;
}

export function ЗакрытБейдж() {
  return (
    <Badge.Root color="gray" variant="lighter" size="medium">
      закрыт
    </Badge.Root>
  );
}

export function ObjectsList({ route, viewSwitcher }: { route: SitesRoute; viewSwitcher: ReactNode }) {
  const navigate = useNavigate();
  const query = запросОбъектов(route.search);
  const список = useSitesQuery(query);
  const data = список.data;

  const заменить = (search: SearchState) =>
    navigate(sitesHref(route.view, search, route.rowId), { replace: true });
  const поставить = (key: string, value: string | undefined) => заменить(setFilter(route.search, key, value));

  const толькоДействующие = query.active === true;
  const одинЗаказчик = query.customer_id !== undefined;
  const применены = [
    ...(толькоДействующие ? ['только действующие'] : []),
    ...(одинЗаказчик ? ['один заказчик'] : []),
  ];
  const отобрано = Boolean(query.q || толькоДействующие || одинЗаказчик);
  const новый = (
    <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
      <Link to={openNewSiteHref(route)}>Новый объект</Link>
    </Button.Root>
  );

  return (
    <ListPane
      width="имена"
      caption={подписьСписка(data, ОБЪЕКТЫ, 'Объекты')}
      sliceAt={срезСписка(data)}
      viewSwitcher={viewSwitcher}
      search={
        <SearchFilter
          label="Поиск объекта по названию"
          placeholder="Название объекта"
          value={route.search.q ?? ''}
          onApply={(text) => {
            const q = text.trim();
            const { q: _q, ...rest } = route.search;
            заменить(q ? { ...rest, q } : rest);
          }}
        />
      }
      filters={
        <>
          <label htmlFor="sites-active" className="flex cursor-pointer items-center gap-2">
            <Switch.Root
              id="sites-active"
              checked={толькоДействующие}
              onCheckedChange={(on) => поставить(FILTER_ACTIVE, on ? 'true' : undefined)}
            />
            <span className="text-paragraph-sm text-text-strong-950">Только действующие</span>
          </label>
          {одинЗаказчик && (
            <Button.Root
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              type="button"
              className="self-start"
              onClick={() => поставить(FILTER_CUSTOMER, undefined)}
            >
              Показаны объекты одного заказчика · снять
            </Button.Root>
          )}
        </>
      }
      appliedFilters={применены}
    >
      <ScreenState
        data={data}
        error={список.error as ApiError | null}
        subject="список объектов"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void список.refetch()}
        loading={<ListSkeleton />}
        empty={
          отобрано ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор объектов нет"
              description="Список пуст из-за наложенного отбора, а не потому, что объектов нет вовсе. Снимите поиск и фильтр — увидите весь реестр."
              action={новый}
            />
          ) : (
            <EmptyState
              icon={RiBuilding4Line}
              title="Объектов пока нет"
              description="Реестр объектов пуст: ни один объект ещё не заведён. Начните с заказчика и юрлица — они нужны объекту при создании."
              action={новый}
            />
          )
        }
      >
        {(d) => (
          <>
            {d.items.map((s, i) => (
              <СтрокаИлиМетка key={idЗаписи(s) ?? i} record={s} id={idЗаписи(s)}>
                <СтрокаОбъекта site={s} route={route} />
              </СтрокаИлиМетка>
            ))}
            <div className="px-4 py-3">{новый}</div>
          </>
        )}
      </ScreenState>
    </ListPane>
  );
}

/** One site of the registry; a field it cannot draw fails this row only. */
function СтрокаОбъекта({ site: s, route }: { site: SiteOut; route: SitesRoute }) {
  const id = нужныйТекст(s.id, 'id');
  const название = нужныйТекст(s.name, 'name');
  return (
    <ListRow
      to={sitesHref(route.view, route.search, id)}
      selected={route.rowId === id}
      title={nameInText(название)!}
      subtitle={нарисовать(() => подписьОбъекта(название, s.customer_name, s.city), id)}
      badge={нарисовать(() => (флаг(s.is_active, 'is_active') ? undefined : <ЗакрытБейдж />), id)}
    />
  );
}
