// The overview tab of the site card: who the site belongs to, where it stands, and by which rules
// its pay sheet is counted.
// Decisions:
// - Every row is a card field: the value, or a short missing text and its consequence where one is
//   given. A pending value is a skeleton, never a loading word: grey text cannot be told from a
//   missing value.
// - The point has a one-press way to the outside map, the second half of the guard against swapped
//   coordinates: the server's plausibility frame catches a swapped pair outside the plausible area,
//   not one that still lands on a plausible point. The link opens in a new window without the
//   opener or the referrer (on the desktop, the host sends it to the system browser).
// - The template follows the server's rule of three levels (`шаблонОбъекта`): while the list is on
//   its way, an own or inherited template says "назначен" and never "шаблон не назначен"; only
//   when neither exists does the answer wait for the list.
// - The time zone is said as its difference from Moscow, not by the cities of the choice.
import { RiBriefcaseLine, RiMapPin2Line } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { SiteOut } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { useContractsQuery, useLegalEntitiesQuery, usePayrollTemplatesQuery } from '@/shared/org/queries';
import { formatDateOnly } from '@/shared/time/format';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { зонаОбъекта } from '../components/место';
import { имяЮрлица } from '../panels/поля';
import { sitesHref } from '../route';
import { шаблонОбъекта, type ШаблонОбъекта } from '../site-template';
import { timezoneAsMoscowDiff } from '../timezones';

const текст = (v: string | null | undefined) => (v != null && v.trim() !== '' ? v : null);

/** The type of a site as the template notes name it. */
export const имяТипа = (site: Pick<SiteOut, 'site_type_title'>) => site.site_type_title || 'без названия';

interface Поле {
  value: ReactNode | null;
  missing?: string;
  missingNote?: string;
  note?: string;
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
        value: р.шаблон?.title ?? 'назначен',
        note: site.site_type_id ? 'свой у объекта: шаблон типа объекта на него не влияет' : 'свой у объекта',
      };
    case 'тип':
      return {
        value: р.шаблон?.title ?? 'назначен',
        note: `унаследован от типа объекта «${имяТипа(site)}»: правка шаблона у типа изменит все такие объекты`,
      };
    case 'по умолчанию':
      return {
        value: р.шаблон.title,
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
  const юрлица = useLegalEntitiesQuery();
  const договоры = useContractsQuery({ customer_id: site.customer_id });
  const шаблоны = usePayrollTemplatesQuery();
  const юрлицо = юрлица.data?.items.find((l) => l.id === site.legal_entity_id);
  const договор = site.contract_id ? договоры.data?.items.find((c) => c.id === site.contract_id) : undefined;
  const зона = зонаОбъекта(site);
  const шаблон = строкаШаблона(site, шаблонОбъекта(site, шаблоны.data?.items), {
    pending: шаблоны.isPending,
    error: шаблоны.error as ApiError | null,
  });

  const строкаДоговора: Поле = !site.contract_id
    ? { value: null, missing: 'договор не привязан: объект работает вне договора' }
    : договор
      ? {
          value: `${договор.number ? `№ ${договор.number}` : 'без номера'}${договор.signed_at ? ` от ${formatDateOnly(договор.signed_at)}` : ''}`,
          ...(договор.status
            ? {
                note: `состояние договора: ${(договор.status_title || договор.status).toLocaleLowerCase('ru')}`,
              }
            : {}),
        }
      : договоры.isPending
        ? { value: null, pending: true }
        : { value: null, missing: 'договор не нашёлся в списке договоров заказчика' };

  return (
    <>
      <FieldList title="Кому принадлежит">
        <FieldRow
          label="Заказчик"
          value={
            <LinkButton.Root variant="primary" size="medium" underline asChild>
              <Link to={sitesHref('customers', undefined, site.customer_id)}>
                <LinkButton.Icon as={RiBriefcaseLine} />
                {site.customer_name}
              </Link>
            </LinkButton.Root>
          }
        />
        <FieldRow label="Договор" {...строкаДоговора} />
        <FieldRow
          label="Юрлицо"
          value={юрлицо ? имяЮрлица(юрлицо) : null}
          pending={юрлица.isPending}
          missing="справочник юрлиц не приехал, покажем название после обновления"
        />
        <FieldRow
          label="Тип объекта"
          value={текст(site.site_type_title)}
          missing="не задан"
          note="от типа объект наследует шаблон ведомости"
        />
      </FieldList>
      <FieldList title="Где стоит">
        <FieldRow label="Город" value={текст(site.city)} missing="город не указан" />
        <FieldRow label="Регион" value={текст(site.region)} missing="регион не указан" />
        <FieldRow
          label="Часовой пояс объекта"
          value={timezoneAsMoscowDiff(site.timezone)}
          note="смена целиком относится к дате заступления по этому поясу, а не по московскому"
        />
        <FieldRow
          label="Точка на карте"
          value={
            зона.точка && (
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
            )
          }
          missing="не задана"
          missingNote="зоны у объекта нет: отметку на посту принимаем без сверки места, и телефон не отметит вход и выход"
          note={зона.точка ? `зона: ${зона.радиус}` : undefined}
        />
        <FieldRow
          label="Старший объекта"
          value={текст(site.field_manager_name)}
          missing="не назначен"
          missingNote="некому получать уведомления по объекту: просьбы о деньгах и просроченный обход уйдут только по роли"
        />
        <FieldRow
          label="Обход ждут"
          value={
            site.patrol_interval_hours != null ? `не реже чем раз в ${site.patrol_interval_hours} ч` : null
          }
          missing="обходов здесь не ждут"
          missingNote="сторож про этот объект молчит"
          note={
            site.patrol_interval_hours != null ? 'просрочка — повод позвонить, а не нарушение' : undefined
          }
        />
      </FieldList>
      <FieldList title="Как по нему считается ведомость">
        <FieldRow label="Шаблон ведомости" {...шаблон} />
        <FieldRow
          label="Состояние"
          value={site.is_active ? 'действует' : 'закрыт'}
          note={
            site.is_active
              ? undefined
              : 'объект не показывается в активных списках, но вся его история сохранена'
          }
        />
      </FieldList>
    </>
  );
}
