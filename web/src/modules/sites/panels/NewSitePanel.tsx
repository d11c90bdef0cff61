// The panel «Новый объект»: a guarded site taken on under its customer and legal entity, with its
// senior, zone, time zone and contract. A panel, not a dialog: a site is closed, never deleted.
// Decisions:
// - The panel's id is the starting customer ("new-site:{customerId}", or "new"); another customer
//   empties the chosen contract, which belongs to its customer.
// - Inactive customers and contracts are not offered, but the customer named by the id stays.
// - One key per filled form, so a double press or a retry after a broken connection returns the
//   same site.
// - The panel moves on when the create answers, never waiting for the lists' refresh.
// - The point is sent as typed (the server parses it); blanks and a missing territory, interval,
//   senior, type or contract go as null.
// - On success the new site's card opens in the registry.
import { RiBuilding4Line } from '@remixicon/react';
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import type { SiteIn } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import {
  useContractsQuery,
  useCreateSiteMutation,
  useCustomersQuery,
  useLegalEntitiesQuery,
} from '@/shared/org/queries';
import { parseSearch, popPanel } from '@/shared/routing/search';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { РАДИУС_ПО_УМОЛЧАНИЮ, областьВПровод, type ТочкаКарты } from '../components/место';
import { useNoDictionaryRight } from '../components/права';
import { ВыборСтаршего } from '../components/ВыборСтаршего';
import { ЗонаНаКарте, поляЗоны } from '../components/ЗонаНаКарте';
import { NEW_SITE_BLANK, siteCardHref } from '../route';
import { DEFAULT_TIMEZONE } from '../timezones';
import { илиНичего, имяЮрлица } from './поля';
import { ПОЛЯ_ОБЪЕКТА, вариантыДоговоров } from './поля-объекта';
import { SiteTypeSelect, ВыборПояса, ГородИРегион } from './SiteFields';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но сохранить объект не выйдет. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Заводить объекты может тот, у кого есть право на правку справочников. Попросите администратора выдать это право — форма при этом никуда не денется.';
export const УЖЕ_ИДЁТ = 'Объект уже создаётся, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНО_НАЗВАНИЕ = 'Введите название объекта — по нему его будут искать в списке.';
export const НУЖЕН_ЗАКАЗЧИК = 'Выберите заказчика: объект без заказчика не заводится.';
export const НУЖНО_ЮРЛИЦО = 'Выберите юрлицо: от него зависит нумерация ведомостей.';

/** The body fields the new-site form shows under its own fields, the zone block's aside. */
const ПОЛЯ_НОВОГО_ОБЪЕКТА = [...ПОЛЯ_ОБЪЕКТА, 'customer_id', 'legal_entity_id'];

export interface ПоляНовогоОбъекта {
  customer: string;
  legal: string;
  type: string;
  name: string;
  city: string;
  region: string;
  address: string;
  senior: string | null;
  место: string;
  радиус: number;
  область: ТочкаКарты[] | null;
  обход: number | null;
  timezone: string;
  contract: string;
}

export function началоНовогоОбъекта(id: string): ПоляНовогоОбъекта {
  return {
    customer: id === NEW_SITE_BLANK || id === '' ? NO_VALUE : id,
    legal: NO_VALUE,
    type: NO_VALUE,
    name: '',
    city: '',
    region: '',
    address: '',
    senior: null,
    место: '',
    радиус: РАДИУС_ПО_УМОЛЧАНИЮ,
    область: null,
    обход: null,
    timezone: DEFAULT_TIMEZONE,
    contract: NO_VALUE,
  };
}

const выбор = (v: string) => (v === NO_VALUE ? null : v);

export function телоНовогоОбъекта(п: ПоляНовогоОбъекта): SiteIn {
  return {
    name: п.name.trim(),
    customer_id: п.customer,
    legal_entity_id: п.legal,
    site_type_id: выбор(п.type),
    contract_id: выбор(п.contract),
    city: илиНичего(п.city),
    region: илиНичего(п.region),
    address: илиНичего(п.address),
    map_point: илиНичего(п.место),
    geofence_radius_m: п.радиус,
    geofence_polygon: п.область ? областьВПровод(п.область) : null,
    patrol_interval_hours: п.обход,
    field_manager_employee_id: п.senior,
    timezone: п.timezone,
  };
}

export function NewSitePanel({ id, onClose }: { id: string; onClose: () => void }) {
  const navigate = useNavigate();
  const { search } = useLocation();
  const создание = useOneAction(useCreateSiteMutation(), { pendingText: УЖЕ_ИДЁТ });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ, НЕТ_ПРАВА);
  const [п, setП] = useState(() => началоНовогоОбъекта(id));
  const [ошибки, setОшибки] = useState<{ name?: string; customer?: string; legal?: string }>({});
  const заказчики = useCustomersQuery();
  const юрлица = useLegalEntitiesQuery();
  const выбранЗаказчик = п.customer !== NO_VALUE;
  const договоры = useContractsQuery(
    { customer_id: выбранЗаказчик ? п.customer : undefined },
    выбранЗаказчик,
  );

  const поле =
    <K extends keyof ПоляНовогоОбъекта>(имя: K) =>
    (value: ПоляНовогоОбъекта[K]) =>
      setП((прежние) => ({ ...прежние, [имя]: value }));

  const отправить = () =>
    создание.run(
      (key) => {
        const next = {
          name: п.name.trim() === '' ? НУЖНО_НАЗВАНИЕ : undefined,
          customer: п.customer === NO_VALUE ? НУЖЕН_ЗАКАЗЧИК : undefined,
          legal: п.legal === NO_VALUE ? НУЖНО_ЮРЛИЦО : undefined,
        };
        setОшибки(next);
        if (next.name || next.customer || next.legal) return NOT_SENT;
        return { body: телоНовогоОбъекта(п), key };
      },
      {
        onSuccess: (site) => {
          if (!site) return;
          const { tab: _tab, ...rest } = popPanel(parseSearch(search));
          navigate(siteCardHref(rest, site.id));
        },
      },
    );
  const сервер = (имя: string) => fieldError(создание.error, имя);

  const вариантыЗаказчиков = (заказчики.data?.items ?? [])
    .filter((c) => c.is_active || c.id === п.customer)
    .map((c) => ({ value: c.id, label: c.name }));

  return (
    <PanelForm
      label="Новый объект"
      action={создание}
      noRight={нетПрава}
      fields={[...ПОЛЯ_НОВОГО_ОБЪЕКТА, ...поляЗоны(п.область)]}
      submitText="Создать объект"
      busyText="Создаём объект…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <SelectField
        id="new-site-customer"
        label="Заказчик"
        required
        value={п.customer}
        onChange={(v) => setП((прежние) => ({ ...прежние, customer: v, contract: NO_VALUE }))}
        options={вариантыЗаказчиков}
        placeholder="Выберите заказчика"
        pending={заказчики.isPending}
        failed={заказчики.isError}
        failedError={заказчики.error as ApiError | null}
        emptyNote="Заказчиков нет ни одного. Заведите заказчика в представлении «Заказчики» — без него объект не создать."
        error={ошибки.customer ?? сервер('customer_id')}
      />
      <SelectField
        id="new-site-legal"
        label="Юрлицо"
        required
        value={п.legal}
        onChange={поле('legal')}
        options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: имяЮрлица(l) }))}
        placeholder="Выберите юрлицо"
        pending={юрлица.isPending}
        failed={юрлица.isError}
        failedError={юрлица.error as ApiError | null}
        emptyNote="Юрлиц в справочнике нет. Их заводит администратор в настройках системы."
        error={ошибки.legal ?? сервер('legal_entity_id')}
      />
      <SiteTypeSelect
        id="new-site-type"
        value={п.type}
        onChange={поле('type')}
        emptyNote="Типов объектов пока нет — объект заведётся без типа, шаблон ведомости придётся назначить ему отдельно."
        error={сервер('site_type_id')}
      />
      <TextField
        id="new-site-name"
        label="Название"
        required
        icon={RiBuilding4Line}
        value={п.name}
        onChange={поле('name')}
        placeholder="Например: Ромашка, база"
        error={ошибки.name ?? сервер('name')}
      />
      <ГородИРегион
        префикс="new-site"
        город={п.city}
        регион={п.region}
        наГород={поле('city')}
        наРегион={поле('region')}
        ошибка={создание.error}
      />
      <TextField
        id="new-site-address"
        label="Адрес"
        value={п.address}
        onChange={поле('address')}
        placeholder="ул. Примерная, 1"
        hint="Куда ехать заступающему. Можно заполнить позже."
        error={сервер('address')}
      />
      <ВыборСтаршего
        id="new-site"
        значение={п.senior}
        наВыбор={поле('senior')}
        error={сервер('field_manager_employee_id')}
      />
      <ЗонаНаКарте
        префикс="new-site"
        место={п.место}
        радиус={п.радиус}
        область={п.область}
        обход={п.обход}
        наМесто={поле('место')}
        наРадиус={поле('радиус')}
        наОбласть={поле('область')}
        наОбход={поле('обход')}
        ошибка={создание.error}
      />
      <ВыборПояса
        id="new-site-timezone"
        value={п.timezone}
        onChange={поле('timezone')}
        hint="Смена относится к дате заступления по поясу объекта, а не по московскому."
        error={сервер('timezone')}
      />
      <SelectField
        id="new-site-contract"
        label="Договор"
        value={п.contract}
        onChange={поле('contract')}
        options={вариантыДоговоров(договоры.data?.items, п.contract)}
        noneLabel={выбранЗаказчик ? 'Без договора' : undefined}
        placeholder={выбранЗаказчик ? 'Выберите договор' : 'Сначала выберите заказчика'}
        pending={выбранЗаказчик && договоры.isPending}
        failed={договоры.isError}
        failedError={договоры.error as ApiError | null}
        emptyNote={
          выбранЗаказчик
            ? 'У заказчика нет заведённых договоров — объект создастся без привязки к договору.'
            : undefined
        }
        error={сервер('contract_id')}
      />
    </PanelForm>
  );
}
