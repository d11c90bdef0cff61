// The customer card in the detail column of the customers view: what the customer does, whom to
// call, its contracts and its sites, and the way to its sites and to a new site of its own.
// Decisions:
// - The server has no read of one customer, so the card takes its row from the customers read
//   under the list column's very key (the same search text): no second request goes out. A list
//   that came without this customer says so instead of showing an empty card.
// - A contract's edit stands in its row, since a button in the header would not say which
//   contract; edits are shown only to a holder of `core.dictionary.edit`.
// - A site row leads to the site's card in the objects view with the current search as it stands
//   (its text, sort, filters and open panels): the links once dropped it for a filter of their
//   own, and the person came back to a different screen than the one left.
// - The sites group counts the answer's `total`, not the rows shown.
import { RiBriefcaseLine, RiPencilLine, RiSearchLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { ApiError } from '@/shared/errors/api-error';
import { DetailPane } from '@/layout/DetailPane';
import type { ContractOut } from '@/shared/api/endpoints/org';
import { useContractsQuery, useCustomersQuery, useSitesQuery } from '@/shared/org/queries';
import { formatPhone } from '@/shared/text/phone';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ErrorState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';
import { ОБЪЕКТЫ } from '../components/слова';
import {
  FILTER_CUSTOMER,
  openEditContractHref,
  openEditCustomerHref,
  openNewSiteForCustomerHref,
  sitesHref,
  type SitesRoute,
} from '../route';

/** The note of a contract row: when it was signed and until when it runs. */
export function срокДоговора(c: Pick<ContractOut, 'signed_at' | 'date_to'>): string {
  const части: string[] = [];
  if (c.signed_at) части.push(`подписан ${formatDateOnly(c.signed_at)}`);
  части.push(c.date_to ? `по ${formatDateOnly(c.date_to)}` : 'без срока окончания');
  return части.join(' · ');
}

const текст = (v: string | null | undefined) => (v != null && v.trim() !== '' ? v : null);

export function CustomerCard({ customerId, route }: { customerId: string; route: SitesRoute }) {
  const query = route.search.q ? { q: route.search.q } : {};
  const заказчики = useCustomersQuery(query);
  const можноПравить = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const заказчик = заказчики.data?.items.find((c) => c.id === customerId);
  const объектыЗаказчика = sitesHref('objects', {
    filters: { [FILTER_CUSTOMER]: customerId },
    panels: [],
    ...(route.search.sort ? { sort: route.search.sort } : {}),
  });

  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiBriefcaseLine className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <span className="truncate">{заказчик?.name ?? 'Заказчик'}</span>
        </span>
      }
      actions={
        заказчик ? (
          <>
            {можноПравить && (
              <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                <Link to={openEditCustomerHref(route, customerId)}>
                  <Button.Icon as={RiPencilLine} />
                  Править
                </Link>
              </Button.Root>
            )}
            <Button.Root variant="primary" mode="filled" size="small" asChild>
              <Link to={объектыЗаказчика}>Объекты заказчика</Link>
            </Button.Root>
          </>
        ) : undefined
      }
    >
      <ScreenState
        data={заказчики.data}
        error={заказчики.error as ApiError | null}
        subject="карточка заказчика"
        isEmpty={() => !заказчик}
        onRetry={() => void заказчики.refetch()}
        loading={
          <div className="p-5">
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiSearchLine}
            title="Этого заказчика нет в текущей выборке"
            description="Ссылка ведёт на заказчика, который не попал в список из-за поиска — либо его завели после того, как страница открылась. Очистите поиск, и он появится."
          />
        }
      >
        {() =>
          заказчик && (
            <div className="flex flex-col gap-4 p-5 узко:p-4">
              <FieldList title="Чем занимается">
                <FieldRow label="Отрасль" value={текст(заказчик.industry)} missing="отрасль не указана" />
                <FieldRow label="Регион" value={текст(заказчик.region)} missing="регион не указан" />
                <FieldRow label="ИНН" value={текст(заказчик.inn)} missing="ИНН не указан" />
              </FieldList>
              <FieldList title="С кем связываться">
                <FieldRow
                  label="Контактное лицо"
                  value={текст(заказчик.contact_person)}
                  missing="контактное лицо не указано"
                />
                <FieldRow
                  label="Телефон"
                  value={formatPhone(текст(заказчик.contact_phone))}
                  missing="телефон не указан"
                />
                <FieldRow label="Состояние" value={заказчик.is_active ? 'действует' : 'не действует'} />
              </FieldList>
              <ContractsGroup customerId={customerId} route={route} можноПравить={можноПравить} />
              <SitesGroup customerId={customerId} route={route} />
              <div>
                <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                  <Link to={openNewSiteForCustomerHref(route, customerId)}>Новый объект этого заказчика</Link>
                </Button.Root>
              </div>
            </div>
          )
        }
      </ScreenState>
    </DetailPane>
  );
}

function Группа({ title, children }: { title: string; children: ReactNode }) {
  return <FieldList title={title}>{children}</FieldList>;
}

function СтрокаЗагрузки() {
  return (
    <div className="py-2">
      <Skeleton className="h-5 w-1/2" />
    </div>
  );
}

function ContractsGroup({
  customerId,
  route,
  можноПравить,
}: {
  customerId: string;
  route: SitesRoute;
  можноПравить: boolean;
}) {
  const договоры = useContractsQuery({ customer_id: customerId });
  return (
    <Группа title="Договоры">
      {договоры.data ? (
        договоры.data.items.length === 0 ? (
          <FieldRow
            label="Договоров нет"
            value={null}
            missing="объект привязывается к договору, поэтому объекты этого заказчика завести не выйдет"
          />
        ) : (
          договоры.data.items.map((c) => (
            <FieldRow
              key={c.id}
              label={c.number ? `№ ${c.number}` : 'Без номера'}
              value={
                <span className="flex flex-wrap items-baseline gap-x-3">
                  <span>{c.legal_entity_name}</span>
                  {можноПравить && (
                    <LinkButton.Root variant="primary" size="small" underline asChild>
                      <Link to={openEditContractHref(route, c.id)}>Править договор</Link>
                    </LinkButton.Root>
                  )}
                </span>
              }
              note={срокДоговора(c)}
            />
          ))
        )
      ) : договоры.error ? (
        <ErrorState
          subject="список договоров"
          error={договоры.error}
          onRetry={() => void договоры.refetch()}
        />
      ) : (
        <СтрокаЗагрузки />
      )}
    </Группа>
  );
}

function SitesGroup({ customerId, route }: { customerId: string; route: SitesRoute }) {
  const объекты = useSitesQuery({ customer_id: customerId });
  const data = объекты.data;
  return (
    <Группа title={data ? `Объекты · ${countLabel(data.total, ОБЪЕКТЫ)}` : 'Объекты'}>
      {data ? (
        data.items.length === 0 ? (
          <FieldRow
            label="Объектов нет"
            value={null}
            missing="ни один объект этого заказчика ещё не заведён"
          />
        ) : (
          data.items.map((s) => (
            <FieldRow
              key={s.id}
              label={s.name}
              value={
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={sitesHref('objects', route.search, s.id)}>
                    {текст(s.city) ?? текст(s.region) ?? 'открыть карточку'}
                  </Link>
                </LinkButton.Root>
              }
              note={s.is_active ? undefined : 'объект закрыт'}
            />
          ))
        )
      ) : объекты.error ? (
        <ErrorState subject="список объектов" error={объекты.error} onRetry={() => void объекты.refetch()} />
      ) : (
        <СтрокаЗагрузки />
      )}
    </Группа>
  );
}
