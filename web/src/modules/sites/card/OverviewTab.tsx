// The overview tab of the site card: who the site belongs to, where it stands, and by which rules
// its pay sheet is counted.
// Decisions:
// - Every row is a card field: the value, or a short missing text with its consequence; a pending
//   value is a skeleton, never grey loading words that read as missing.
// - The point has a one-press way to the outside map, since the server's plausibility frame misses
//   swapped coordinates that still land on a plausible point; it opens without opener or referrer.
// - The template follows `шаблонОбъекта`: while the list travels, an own or inherited template
//   says "назначен", never "шаблон не назначен".
// - The time zone is said as its difference from Moscow.
// - Each row reads its own field (the marker for a bad one); the tab fails in its own place.
import { UnreadableField } from '@/shared/api/types';
import { RiBriefcaseLine, RiMapPin2Line } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { SiteOut } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { useContractsQuery, useLegalEntitiesQuery, usePayrollTemplatesQuery } from '@/shared/org/queries';
import { nameInText } from '@/shared/org/names';
import { formatDateOnly } from '@/shared/time/format';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { зонаОбъекта } from '../components/место';
import {
  idЗаписи,
  Имя,
  нарисовать,
  нужныйТекст,
  СтрокаИлиМетка,
  текстИлиНет,
  текстПоля,
  флаг,
} from '../components/чтение';
import { имяЮрлица } from '../panels/поля';
import { sitesHref } from '../route';
import { шаблонОбъекта, type ШаблонОбъекта } from '../site-template';
import { timezoneAsMoscowDiff } from '../timezones';

/** The type of a site as the template notes name it, isolated for direction. */
export const имяТипа = (site: Pick<SiteOut, 'site_type_title'>) =>
  nameInText(site.site_type_title) ?? 'без названия';

interface Поле {
  value: ReactNode | null;
  missing?: string;
  missingNote?: string;
  note?: ReactNode;
  pending?: boolean;
}

/** The template row of the overview for a resolution. */
export function строкаШаблона(
  site: Pick<SiteOut, 'site_type_id' | 'site_type_title'>,
  р: ШаблонОбъекта,
  загрузка: { pending: boolean; error: ApiError | null },
): Поле {
  switch (р.откуда) {
    case 'свой':
      return {
        value: nameInText(р.шаблон?.title) ?? 'назначен',
        note: site.site_type_id ? 'свой у объекта: шаблон типа объекта на него не влияет' : 'свой у объекта',
      };
    case 'тип':
      return {
        value: nameInText(р.шаблон?.title) ?? 'назначен',
        note: `унаследован от типа объекта «${имяТипа(site)}»: правка шаблона у типа изменит все такие объекты`,
      };
    case 'по умолчанию':
      return {
        value: nameInText(р.шаблон.title) ?? 'назначен',
        note: 'шаблон по умолчанию: ни своего у объекта, ни унаследованного от типа',
      };
    case 'нет':
      return {
        value: null,
        missing: 'шаблон не назначен: ни своего у объекта, ни от типа, ни по умолчанию',
        missingNote: 'ведомость по объекту не построится, пока шаблон не назначен объекту или его типу',
      };
    case 'неизвестно':
      if (загрузка.pending) return { value: null, pending: true };
      return {
        value: null,
        missing:
          загрузка.error?.status === 403
            ? 'не видно вашей роли: шаблоны ведомости открыты финотделу и руководству'
            : 'справочник шаблонов не приехал: какой действует, покажем после обновления',
      };
  }
}

export function OverviewTab({ site }: { site: SiteOut }) {
  return (
    <СтрокаИлиМетка record={site} id={idЗаписи(site)} className="py-2">
      <OverviewBody site={site} />
    </СтрокаИлиМетка>
  );
}

function OverviewBody({ site }: { site: SiteOut }) {
  const id = нужныйТекст(site.id, 'id');
  const юрлица = useLegalEntitiesQuery();
  const договоры = useContractsQuery({ customer_id: site.customer_id });
  const шаблоны = usePayrollTemplatesQuery();
  const юрлицо = юрлица.data?.items.find((l) => idЗаписи(l) === site.legal_entity_id);
  const договор = site.contract_id
    ? договоры.data?.items.find((c) => idЗаписи(c) === site.contract_id)
    : undefined;
  const шаблон = строкаШаблона(site, шаблонОбъекта(site, шаблоны.data?.items), {
    pending: шаблоны.isPending,
    error: шаблоны.error as ApiError | null,
  });
  const естьТочка = site.lat != null && site.lon != null;
  const обход = site.patrol_interval_hours;

  const строкаДоговора: Поле = !site.contract_id
    ? { value: null, missing: 'договор не привязан: объект работает вне договора' }
    : договор
      ? {
          value: нарисовать(() => {
            const номер = текстИлиНет(договор.number, 'number');
            const подписан = текстИлиНет(договор.signed_at, 'signed_at');
            return (
              <Имя>{`${номер ? `№ ${номер}` : 'без номера'}${подписан ? ` от ${formatDateOnly(подписан)}` : ''}`}</Имя>
            );
          }, договор.id),
          note: нарисовать(() => {
            const состояние =
              текстИлиНет(договор.status_title, 'status_title') ?? текстИлиНет(договор.status, 'status');
            return состояние && `состояние договора: ${nameInText(состояние.toLocaleLowerCase('ru'))}`;
          }, договор.id),
        }
      : договоры.isPending
        ? { value: null, pending: true }
        : { value: null, missing: 'договор не нашёлся в списке договоров заказчика' };

  return (
    <>
      <FieldList title="Кому принадлежит">
        <FieldRow
          label="Заказчик"
          value={нарисовать(
            () => (
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={sitesHref('customers', undefined, нужныйТекст(site.customer_id, 'customer_id'))}>
                  <LinkButton.Icon as={RiBriefcaseLine} />
                  <Имя>{нужныйТекст(site.customer_name, 'customer_name')}</Имя>
                </Link>
              </LinkButton.Root>
            ),
            id,
          )}
        />
        <FieldRow label="Договор" {...строкаДоговора} />
        <FieldRow
          label="Юрлицо"
          value={
            юрлицо ? нарисовать(() => <Имя>{нужныйТекст(имяЮрлица(юрлицо), 'name')}</Имя>, юрлицо.id) : null
          }
          pending={юрлица.isPending}
          missing="справочник юрлиц не приехал, покажем название после обновления"
        />
        <FieldRow
          label="Тип объекта"
          value={текстПоля(site.site_type_title, 'site_type_title', id)}
          missing="не задан"
          note="от типа объект наследует шаблон ведомости"
        />
      </FieldList>
      <FieldList title="Где стоит">
        <FieldRow label="Город" value={текстПоля(site.city, 'city', id)} missing="город не указан" />
        <FieldRow label="Регион" value={текстПоля(site.region, 'region', id)} missing="регион не указан" />
        <FieldRow
          label="Часовой пояс объекта"
          value={нарисовать(
            () => (
              <Имя>{timezoneAsMoscowDiff(нужныйТекст(site.timezone, 'timezone'))}</Имя>
            ),
            id,
          )}
          note="смена целиком относится к дате заступления по этому поясу, а не по московскому"
        />
        <FieldRow
          label="Точка на карте"
          value={естьТочка ? нарисовать(() => <Точка зона={зонаОбъекта(site)} />, id) : null}
          missing="не задана"
          missingNote="зоны у объекта нет: отметку на посту принимаем без сверки места, и телефон не отметит вход и выход"
          note={естьТочка ? нарисовать(() => `зона: ${зонаОбъекта(site).радиус}`, id) : undefined}
        />
        <FieldRow
          label="Старший объекта"
          value={текстПоля(site.field_manager_name, 'field_manager_name', id)}
          missing="не назначен"
          missingNote="некому получать уведомления по объекту: просьбы о деньгах и просроченный обход уйдут только по роли"
        />
        <FieldRow
          label="Обход ждут"
          value={
            обход != null
              ? нарисовать(() => `не реже чем раз в ${часыОбхода(обход)} ч`, id, 'patrol_interval_hours')
              : null
          }
          missing="обходов здесь не ждут"
          missingNote="сторож про этот объект молчит"
          note={обход != null ? 'просрочка — повод позвонить, а не нарушение' : undefined}
        />
      </FieldList>
      <FieldList title="Как по нему считается ведомость">
        <FieldRow label="Шаблон ведомости" {...шаблон} />
        <FieldRow
          label="Состояние"
          value={нарисовать(() => (флаг(site.is_active, 'is_active') ? 'действует' : 'закрыт'), id)}
          note={
            site.is_active === false
              ? 'объект не показывается в активных списках, но вся его история сохранена'
              : undefined
          }
        />
      </FieldList>
    </>
  );
}

/** The patrol interval as a figure; another kind throws. */
function часыОбхода(value: unknown): number {
  if (typeof value === 'number' && Number.isFinite(value) && value > 0) return value;
  throw new UnreadableField('patrol_interval_hours', value);
}

/** The point with its one-press way to the outside map. */
function Точка({ зона }: { зона: ReturnType<typeof зонаОбъекта> }) {
  return (
    <span className="flex flex-wrap items-baseline gap-x-3">
      <span className="tabular-nums">{зона.точка}</span>
      {зона.ссылка && (
        <LinkButton.Root variant="primary" size="small" underline asChild>
          <a href={зона.ссылка} target="_blank" rel="noopener noreferrer">
            <LinkButton.Icon as={RiMapPin2Line} />
            открыть на карте
          </a>
        </LinkButton.Root>
      )}
    </span>
  );
}
