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
// - Each field, contract and site reads its own values: one the server sent as something else
//   shows the marker in its row, the rest of the card works; names are isolated for direction.
import { RiBriefcaseLine, RiPencilLine, RiSearchLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { ApiError } from '@/shared/errors/api-error';
import { DetailPane } from '@/layout/DetailPane';
import type { ContractOut, SiteOut } from '@/shared/api/endpoints/org';
import { nameInText } from '@/shared/org/names';
import { useContractsQuery, useCustomersQuery, useSitesQuery } from '@/shared/org/queries';
import { formatPhone } from '@/shared/text/phone';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ErrorState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';
import { ОБЪЕКТЫ } from '../components/слова';
import {
  idЗаписи,
  Имя,
  нарисовать,
  нужныйТекст,
  СтрокаИлиМетка,
  текстИлиНет,
  текстПоля,
  флаг,
  этоСчёт,
} from '../components/чтение';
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
  const подписан = текстИлиНет(c.signed_at, 'signed_at');
  const по = текстИлиНет(c.date_to, 'date_to');
  const части: string[] = [];
  if (подписан) части.push(`подписан ${formatDateOnly(подписан)}`);
  части.push(по ? `по ${formatDateOnly(по)}` : 'без срока окончания');
  return части.join(' · ');
}

export function CustomerCard({ customerId, route }: { customerId: string; route: SitesRoute }) {
  const query = route.search.q ? { q: route.search.q } : {};
  const заказчики = useCustomersQuery(query);
  const можноПравить = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const заказчик = заказчики.data?.items.find((c) => idЗаписи(c) === customerId);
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
          <Имя className="truncate">
            {заказчик ? нарисовать(() => нужныйТекст(заказчик.name, 'name'), customerId) : 'Заказчик'}
          </Имя>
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
              <СтрокаИлиМетка record={заказчик} id={customerId} className="py-2">
                <FieldList title="Чем занимается">
                  <FieldRow
                    label="Отрасль"
                    value={текстПоля(заказчик.industry, 'industry', customerId)}
                    missing="отрасль не указана"
                  />
                  <FieldRow
                    label="Регион"
                    value={текстПоля(заказчик.region, 'region', customerId)}
                    missing="регион не указан"
                  />
                  <FieldRow
                    label="ИНН"
                    value={текстПоля(заказчик.inn, 'inn', customerId)}
                    missing="ИНН не указан"
                  />
                </FieldList>
                <FieldList title="С кем связываться">
                  <FieldRow
                    label="Контактное лицо"
                    value={текстПоля(заказчик.contact_person, 'contact_person', customerId)}
                    missing="контактное лицо не указано"
                  />
                  <FieldRow
                    label="Телефон"
                    value={текстПоля(заказчик.contact_phone, 'contact_phone', customerId, formatPhone)}
                    missing="телефон не указан"
                  />
                  <FieldRow
                    label="Состояние"
                    value={нарисовать(
                      () => (флаг(заказчик.is_active, 'is_active') ? 'действует' : 'не действует'),
                      customerId,
                    )}
                  />
                </FieldList>
              </СтрокаИлиМетка>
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
          договоры.data.items.map((c, i) => (
            <СтрокаИлиМетка key={idЗаписи(c) ?? i} record={c} id={idЗаписи(c)} className="py-2">
              <СтрокаДоговора договор={c} route={route} можноПравить={можноПравить} />
            </СтрокаИлиМетка>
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
    <Группа
      title={
        data ? `Объекты · ${этоСчёт(data.total) ? countLabel(data.total, ОБЪЕКТЫ) : UNREADABLE}` : 'Объекты'
      }
    >
      {data ? (
        data.items.length === 0 ? (
          <FieldRow
            label="Объектов нет"
            value={null}
            missing="ни один объект этого заказчика ещё не заведён"
          />
        ) : (
          data.items.map((s, i) => (
            <СтрокаИлиМетка key={idЗаписи(s) ?? i} record={s} id={idЗаписи(s)} className="py-2">
              <СтрокаОбъекта site={s} route={route} />
            </СтрокаИлиМетка>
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

function СтрокаДоговора({
  договор: c,
  route,
  можноПравить,
}: {
  договор: ContractOut;
  route: SitesRoute;
  можноПравить: boolean;
}) {
  const id = нужныйТекст(c.id, 'id');
  const номер = текстИлиНет(c.number, 'number');
  return (
    <FieldRow
      label={номер ? `№ ${nameInText(номер)}` : 'Без номера'}
      value={
        <span className="flex min-w-0 flex-wrap items-baseline gap-x-3">
          {нарисовать(
            () => (
              <Имя>{нужныйТекст(c.legal_entity_name, 'legal_entity_name')}</Имя>
            ),
            id,
          )}
          {можноПравить && (
            <LinkButton.Root variant="primary" size="small" underline asChild>
              <Link to={openEditContractHref(route, id)}>Править договор</Link>
            </LinkButton.Root>
          )}
        </span>
      }
      note={нарисовать(() => срокДоговора(c), id)}
    />
  );
}

function СтрокаОбъекта({ site: s, route }: { site: SiteOut; route: SitesRoute }) {
  const id = нужныйТекст(s.id, 'id');
  return (
    <FieldRow
      label={nameInText(нужныйТекст(s.name, 'name'))!}
      value={
        <LinkButton.Root variant="primary" size="medium" underline asChild>
          <Link to={sitesHref('objects', route.search, id)}>
            {нарисовать(
              () => (
                <Имя>
                  {текстИлиНет(s.city, 'city') ?? текстИлиНет(s.region, 'region') ?? 'открыть карточку'}
                </Имя>
              ),
              id,
            )}
          </Link>
        </LinkButton.Root>
      }
      note={s.is_active === false ? 'объект закрыт' : undefined}
    />
  );
}
