// The panel «Правка объекта»: a site's name, city, region, address, senior, zone, time zone, type
// and contract. Customer and legal entity are never edited: moving a site is a matter of papers.
// Decisions:
// - The point starts as the server takes it back ("{lat}, {lon}"), so saving another field keeps
//   it; an emptied field sends an empty text, removing the point (better none than the old one).
// - The territory is apart from the text fields: untouched it goes back as stored, redrawn as
//   drawn, removed as an empty list (back to the circle). A width of 0 starts as 200.
// - A save never reports a change that did not happen: an answer still holding a removed
//   territory or point keeps the panel open and says so.
// - The form shows the record until the first change and holds the edits from then on.
// - The save is remembered under the site, so a reopened panel says what became of it.
import { RiBuilding4Line, RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import type { SiteOut, SitePatch } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { useContractsQuery, usePatchSiteMutation, useSiteQuery } from '@/shared/org/queries';
import * as Alert from '@/shared/ui/alert';
import { ErrorState } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import {
  РАДИУС_ПО_УМОЛЧАНИЮ,
  местоСтрокой,
  областьВПровод,
  областьЕсть,
  type ТочкаКарты,
} from '../components/место';
import { ВыборСтаршего } from '../components/ВыборСтаршего';
import { useNoDictionaryRight } from '../components/права';
import { ЗонаНаКарте, поляЗоны } from '../components/ЗонаНаКарте';
import { PANEL_EDIT_SITE } from '../route';
import { илиНичего, СкелетФормы } from './поля';
import { ПОЛЯ_ОБЪЕКТА, вариантыДоговоров } from './поля-объекта';
import { SiteTypeSelect, ВыборПояса, ГородИРегион } from './SiteFields';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но сохранить объект не выйдет. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Править объекты может тот, у кого есть право на справочники. Попросите администратора выдать его — набранное никуда не денется.';
export const УЖЕ_ИДЁТ = 'Объект уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const НЕЛЬЗЯ_СТЕРЕТЬ = 'Название стереть нельзя: по нему объект находят в списке и в ведомости.';
export const ОБЛАСТЬ_ОСТАЛАСЬ =
  'Объект сохранён, но обведённая территория осталась: сервер не принял её снятие. Откройте объект заново и проверьте зону.';
export const ТОЧКА_ОСТАЛАСЬ =
  'Объект сохранён, но точка на карте осталась: сервер не принял её снятие. Откройте объект заново и проверьте зону.';

/** The territory: as stored, drawn anew, or removed. */
type Область = { как: 'прежняя' } | { как: 'новая'; точки: ТочкаКарты[] } | { как: 'убрана' };

export interface ПоляПравкиОбъекта {
  name: string;
  city: string;
  region: string;
  address: string;
  senior: string | null;
  место: string;
  радиус: number;
  область: Область;
  обход: number | null;
  timezone: string;
  type: string;
  contract: string;
}

export function изОбъекта(s: SiteOut): ПоляПравкиОбъекта {
  return {
    name: s.name,
    city: s.city ?? '',
    region: s.region ?? '',
    address: s.address ?? '',
    senior: s.field_manager_employee_id,
    место: местоСтрокой(s),
    радиус: s.geofence_radius_m > 0 ? s.geofence_radius_m : РАДИУС_ПО_УМОЛЧАНИЮ,
    область: { как: 'прежняя' },
    обход: s.patrol_interval_hours,
    timezone: s.timezone,
    type: s.site_type_id ?? NO_VALUE,
    contract: s.contract_id ?? NO_VALUE,
  };
}

function показатьОбласть(п: ПоляПравкиОбъекта, s: SiteOut): ТочкаКарты[] | null {
  if (п.область.как === 'новая') return п.область.точки;
  if (п.область.как === 'убрана') return null;
  return s.geofence_polygon;
}

const выбор = (v: string) => (v === NO_VALUE ? null : v);

export function телоПравкиОбъекта(п: ПоляПравкиОбъекта, s: SiteOut): SitePatch {
  return {
    name: п.name.trim(),
    city: илиНичего(п.city),
    region: илиНичего(п.region),
    address: илиНичего(п.address),
    map_point: п.место.trim(),
    geofence_radius_m: п.радиус,
    geofence_polygon:
      п.область.как === 'новая'
        ? областьВПровод(п.область.точки)
        : п.область.как === 'убрана'
          ? []
          : s.geofence_polygon,
    patrol_interval_hours: п.обход,
    field_manager_employee_id: п.senior,
    timezone: п.timezone,
    site_type_id: выбор(п.type),
    contract_id: выбор(п.contract),
  };
}

/** What the answer shows was not done of what the person removed. */
export function неСделано(п: ПоляПравкиОбъекта, ответ: SiteOut): string | null {
  if (п.область.как === 'убрана' && областьЕсть(ответ.geofence_polygon)) return ОБЛАСТЬ_ОСТАЛАСЬ;
  if (п.место.trim() === '' && ответ.lat != null) return ТОЧКА_ОСТАЛАСЬ;
  return null;
}

export function EditSitePanel({ id, onClose }: { id: string; onClose: () => void }) {
  const объект = useSiteQuery(id);
  if (объект.data) return <SiteEditForm запись={объект.data} onClose={onClose} />;
  if (объект.error) {
    return <ErrorState subject="объект" error={объект.error} onRetry={() => void объект.refetch()} />;
  }
  return <СкелетФормы />;
}

function SiteEditForm({ запись, onClose }: { запись: SiteOut; onClose: () => void }) {
  const сохранение = useOneAction(usePatchSiteMutation(запись.id), {
    pendingText: УЖЕ_ИДЁТ,
    remember: `sites.${PANEL_EDIT_SITE}:${запись.id}`,
  });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ, НЕТ_ПРАВА);
  const договоры = useContractsQuery({ customer_id: запись.customer_id });
  const [правки, setПравки] = useState<ПоляПравкиОбъекта | null>(null);
  const [ошибкаИмени, setОшибкаИмени] = useState<string | null>(null);
  const [неПринято, setНеПринято] = useState<string | null>(null);
  const п = правки ?? изОбъекта(запись);
  const поле =
    <K extends keyof ПоляПравкиОбъекта>(имя: K) =>
    (value: ПоляПравкиОбъекта[K]) =>
      setПравки({ ...п, [имя]: value });

  const отправить = () =>
    сохранение.run(
      () => {
        const нетИмени = п.name.trim() === '';
        setОшибкаИмени(нетИмени ? НЕЛЬЗЯ_СТЕРЕТЬ : null);
        if (нетИмени) return NOT_SENT;
        setНеПринято(null);
        return телоПравкиОбъекта(п, запись);
      },
      {
        onSuccess: (ответ) => {
          const осталось = ответ ? неСделано(п, ответ) : null;
          if (осталось) setНеПринято(осталось);
          else onClose();
        },
      },
    );
  const сервер = (имя: string) => fieldError(сохранение.error, имя);
  const область = показатьОбласть(п, запись);

  return (
    <PanelForm
      label="Правка объекта"
      action={сохранение}
      noRight={нетПрава}
      fields={[...ПОЛЯ_ОБЪЕКТА, ...поляЗоны(область)]}
      submitText="Сохранить"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <TextField
        id="site-edit-name"
        label="Название"
        required
        icon={RiBuilding4Line}
        value={п.name}
        onChange={поле('name')}
        placeholder="Например: Ромашка, база"
        error={ошибкаИмени ?? сервер('name')}
      />
      <ГородИРегион
        префикс="site-edit"
        город={п.city}
        регион={п.region}
        наГород={поле('city')}
        наРегион={поле('region')}
        ошибка={сохранение.error}
      />
      <TextField
        id="site-edit-address"
        label="Адрес"
        value={п.address}
        onChange={поле('address')}
        hint="Куда ехать заступающему."
        error={сервер('address')}
      />
      <ВыборСтаршего
        id="site-edit"
        значение={п.senior}
        наВыбор={поле('senior')}
        имяВыбранного={п.senior === запись.field_manager_employee_id ? запись.field_manager_name : null}
        error={сервер('field_manager_employee_id')}
      />
      <ЗонаНаКарте
        префикс="site-edit"
        место={п.место}
        радиус={п.радиус}
        область={область}
        обход={п.обход}
        наМесто={поле('место')}
        наРадиус={поле('радиус')}
        наОбласть={(точки) => поле('область')(точки ? { как: 'новая', точки } : { как: 'убрана' })}
        наОбход={поле('обход')}
        ошибка={сохранение.error}
      />
      <ВыборПояса
        id="site-edit-timezone"
        value={п.timezone}
        onChange={поле('timezone')}
        hint="Смена относится к дате заступления по поясу объекта: правка поля меняет, в какой месяц попадут ночные часы."
        error={сервер('timezone')}
      />
      <SiteTypeSelect
        id="site-edit-type"
        value={п.type}
        onChange={поле('type')}
        emptyNote="Типов объектов пока нет — объект останется без типа, а шаблон ведомости придётся назначить ему отдельно."
        error={сервер('site_type_id')}
      />
      <SelectField
        id="site-edit-contract"
        label="Договор"
        value={п.contract}
        onChange={поле('contract')}
        options={вариантыДоговоров(договоры.data?.items, п.contract)}
        noneLabel="Без договора"
        placeholder="Выберите договор"
        pending={договоры.isPending}
        failed={договоры.isError}
        failedError={договоры.error as ApiError | null}
        emptyNote="У заказчика нет заведённых договоров."
        error={сервер('contract_id')}
      />
      {неПринято && (
        <Alert.Root variant="light" status="warning" size="small" role="alert">
          <Alert.Icon as={RiErrorWarningFill} />
          <p>{неПринято}</p>
        </Alert.Root>
      )}
    </PanelForm>
  );
}
