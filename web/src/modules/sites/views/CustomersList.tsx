// The list column of the customers view: the customers, searched by name, with the new-customer
// button always at hand.
// Decisions:
// - "Новый заказчик" stands beside the search and is never hidden with filters: customers are added
//   more than once in the life of the system, not only from an empty list.
// - The caption counts the answer's `total`; the slice time is its `generated_at`. A search change
//   replaces the history entry.
// - A row's second line always names the industry and the region (their absence is worth seeing)
//   and the contact person only when one is given.
// - A row reads its own fields: one it cannot draw shows the marker in the row or in its place,
//   and the words put into the second line are isolated for direction.
import { RiBriefcaseLine, RiFilterOffLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link, useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { ApiError } from '@/shared/errors/api-error';
import type { CustomerOut } from '@/shared/api/endpoints/org';
import { nameInText } from '@/shared/org/names';
import { useCustomersQuery } from '@/shared/org/queries';
import type { SearchState } from '@/shared/routing/search';
import * as Button from '@/shared/ui/button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { ЗАКАЗЧИКИ } from '../components/слова';
import {
  idЗаписи,
  нарисовать,
  нужныйТекст,
  подписьСписка,
  срезСписка,
  СтрокаИлиМетка,
  текстИлиНет,
} from '../components/чтение';
import { openNewCustomerHref, sitesHref, type SitesRoute } from '../route';

/** The second line of a customer row. */
export function подписьЗаказчика(c: Pick<CustomerOut, 'industry' | 'region' | 'contact_person'>): string {
  const контакт = текстИлиНет(c.contact_person, 'contact_person');
  const части = [
    nameInText(текстИлиНет(c.industry, 'industry')) ?? 'отрасль не указана',
    nameInText(текстИлиНет(c.region, 'region')) ?? 'регион не указан',
  ];
  if (контакт !== null) части.push(nameInText(контакт)!);
  return части.join(' · ');
}

export function CustomersList({ route, viewSwitcher }: { route: SitesRoute; viewSwitcher: ReactNode }) {
  const navigate = useNavigate();
  const query = route.search.q ? { q: route.search.q } : {};
  const список = useCustomersQuery(query);
  const data = список.data;

  const заменить = (search: SearchState) =>
    navigate(sitesHref(route.view, search, route.rowId), { replace: true });

  return (
    <ListPane
      width="имена"
      caption={подписьСписка(data, ЗАКАЗЧИКИ, 'Заказчики')}
      sliceAt={срезСписка(data)}
      viewSwitcher={viewSwitcher}
      search={
        <div className="flex items-center gap-2">
          <div className="min-w-0 flex-1">
            <SearchFilter
              label="Поиск заказчика по названию"
              placeholder="Название заказчика"
              value={route.search.q ?? ''}
              onApply={(text) => {
                const q = text.trim();
                const { q: _q, ...rest } = route.search;
                заменить(q ? { ...rest, q } : rest);
              }}
            />
          </div>
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={openNewCustomerHref(route)}>Новый заказчик</Link>
          </Button.Root>
        </div>
      }
    >
      <ScreenState
        data={data}
        error={список.error as ApiError | null}
        subject="список заказчиков"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void список.refetch()}
        loading={<ListSkeleton />}
        empty={
          query.q ? (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот поиск заказчиков нет"
              description="Список пуст из-за поиска, а не потому, что заказчиков нет вовсе. Очистите поле поиска — увидите весь список."
            />
          ) : (
            <EmptyState
              icon={RiBriefcaseLine}
              title="Заказчиков пока нет"
              description="Ни один заказчик ещё не заведён. Заказчик нужен объекту при создании: без него объект завести не выйдет. Кнопка «Новый заказчик» — над списком."
            />
          )
        }
      >
        {(d) =>
          d.items.map((c, i) => (
            <СтрокаИлиМетка key={idЗаписи(c) ?? i} record={c} id={idЗаписи(c)}>
              <СтрокаЗаказчика customer={c} route={route} />
            </СтрокаИлиМетка>
          ))
        }
      </ScreenState>
    </ListPane>
  );
}

/** One customer of the list; a field it cannot draw fails this row only. */
function СтрокаЗаказчика({ customer: c, route }: { customer: CustomerOut; route: SitesRoute }) {
  const id = нужныйТекст(c.id, 'id');
  return (
    <ListRow
      to={sitesHref(route.view, route.search, id)}
      selected={route.rowId === id}
      title={nameInText(нужныйТекст(c.name, 'name'))!}
      subtitle={нарисовать(() => подписьЗаказчика(c), id)}
    />
  );
}
