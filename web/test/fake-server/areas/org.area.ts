// The fake server's organisation: legal entities, customers, contracts, sites with their posts,
// the catalogs (employment types, site types, post schedules), the monthly norm and a site's
// staffing, with the organisation module's routes. The same for every seed (../README.md).
// Decisions:
// - Records are kept in wire form, built by typed builders (hours and coordinates through
//   `decimalString`), so a fixture off the contract does not compile or throws at seeding.
// - Patches: an absent key keeps a value, null removes it; an empty `map_point` removes the point,
//   an empty `geofence_polygon` returns the circle; `is_active` false closes, nothing is deleted.
// - `map_point` is parsed as the server does ("55.75, 37.61", or a map link with `ll=`/`pt=`/"@");
//   anything else is a field error under it.
// - Hours a day are decimal text only: a number is refused, so a float shows here, not in a sheet.
// - Creating routes take an idempotency key, replayed by the core.
// - A site senior sees only sites in scope; a post outside it is a 404 even by its own id.
import { decimalString, type DecimalString } from '@/shared/api/types';
import type {
  ContractOut,
  CustomerOut,
  EmploymentTypeOut,
  LegalEntityOut,
  Point,
  PostOut,
  ScheduleTypeOut,
  SiteOut,
  SiteTypeOut,
} from '@/shared/api/endpoints/org';
import { defineArea } from '../core/area';
import { fail, notFound, type FakeUser, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { check, type Fields, has, isDecimal, optionalText, queryFlag, queryInt, text } from '../core/forms';
import { normOf, staffingOf } from './org-kit/rules';
import { visibleSites, withoutHidden } from './org-kit/visibility';

export interface OrgStore {
  legalEntities: LegalEntityOut[];
  employmentTypes: EmploymentTypeOut[];
  siteTypes: SiteTypeOut[];
  scheduleTypes: ScheduleTypeOut[];
  customers: CustomerOut[];
  contracts: ContractOut[];
  sites: SiteOut[];
  posts: PostOut[];
  /** Sort order of the catalogs' entries, by id. */
  sortOrder: Record<string, number>;
  /** Manual norms by "siteId:YYYY-M". */
  normOverrides: Record<string, DecimalString>;
}

/** The organisation store of a state. */
export const orgStore = (state: FakeState) => state.store('org');

// ---------------------------------------------------------------------------------------------
// Typed builders
// ---------------------------------------------------------------------------------------------

export function buildLegalEntity(
  fields: Pick<LegalEntityOut, 'id' | 'name'> & Partial<LegalEntityOut>,
): LegalEntityOut {
  return {
    short_name: null,
    inn: null,
    kpp: null,
    ogrn: null,
    address: null,
    bank_details: null,
    signer_name: null,
    signer_position: null,
    signer_basis: null,
    is_active: true,
    ...fields,
  };
}

export function buildCustomer(fields: Pick<CustomerOut, 'id' | 'name'> & Partial<CustomerOut>): CustomerOut {
  return {
    inn: null,
    industry: null,
    region: null,
    contact_person: null,
    contact_phone: null,
    is_active: true,
    ...fields,
  };
}

export function buildContract(
  fields: Pick<
    ContractOut,
    'id' | 'customer_id' | 'customer_name' | 'legal_entity_id' | 'legal_entity_name'
  > &
    Partial<ContractOut>,
): ContractOut {
  return {
    number: null,
    signed_at: null,
    date_from: null,
    date_to: null,
    status: 'active',
    status_title: 'Действует',
    is_active: true,
    site_ids: [],
    ...fields,
  };
}

export function buildSite(
  fields: Pick<SiteOut, 'id' | 'name' | 'customer_id' | 'customer_name' | 'legal_entity_id'> &
    Partial<SiteOut>,
): SiteOut {
  return {
    city: null,
    region: null,
    address: null,
    timezone: 'Europe/Moscow',
    lat: null,
    lon: null,
    geofence_radius_m: 200,
    geofence_polygon: null,
    patrol_interval_hours: null,
    field_manager_employee_id: null,
    field_manager_name: null,
    is_active: true,
    contract_id: null,
    site_type_id: null,
    site_type_title: null,
    own_payroll_template_id: null,
    effective_payroll_template_id: null,
    ...fields,
  };
}

export function buildPost(
  fields: Pick<PostOut, 'id' | 'site_id' | 'name'> & { hours_per_day: string } & Partial<
      Omit<PostOut, 'hours_per_day'>
    >,
): PostOut {
  const { hours_per_day, ...rest } = fields;
  return {
    required_guard_category: null,
    schedule_type: null,
    schedule_type_title: null,
    simultaneous_guards: 1,
    is_active: true,
    ...rest,
    hours_per_day: decimalString(hours_per_day),
  };
}

export const point = (lat: string, lon: string): Point => ({
  lat: decimalString(lat),
  lon: decimalString(lon),
});

// ---------------------------------------------------------------------------------------------
// The demo organisation
// ---------------------------------------------------------------------------------------------

interface City {
  city: string;
  region: string;
  timezone: string;
  lat: number;
  lon: number;
}

export const CITIES: City[] = [
  { city: 'Москва', region: 'Москва', timezone: 'Europe/Moscow', lat: 55.7558, lon: 37.6173 },
  { city: 'Подольск', region: 'Московская область', timezone: 'Europe/Moscow', lat: 55.4312, lon: 37.5446 },
  {
    city: 'Санкт-Петербург',
    region: 'Санкт-Петербург',
    timezone: 'Europe/Moscow',
    lat: 59.9386,
    lon: 30.3141,
  },
  { city: 'Казань', region: 'Республика Татарстан', timezone: 'Europe/Moscow', lat: 55.7961, lon: 49.1064 },
  {
    city: 'Екатеринбург',
    region: 'Свердловская область',
    timezone: 'Asia/Yekaterinburg',
    lat: 56.8389,
    lon: 60.6057,
  },
  {
    city: 'Сургут',
    region: 'Ханты-Мансийский автономный округ',
    timezone: 'Asia/Yekaterinburg',
    lat: 61.254,
    lon: 73.3962,
  },
  {
    city: 'Новосибирск',
    region: 'Новосибирская область',
    timezone: 'Asia/Novosibirsk',
    lat: 55.0302,
    lon: 82.9204,
  },
  {
    city: 'Нижний Новгород',
    region: 'Нижегородская область',
    timezone: 'Europe/Moscow',
    lat: 56.3269,
    lon: 44.0059,
  },
];

const SCHEDULES: ScheduleTypeOut[] = [
  { code: 'day_night', title: 'Сутки через двое' },
  { code: 'two_two', title: 'Два через два (по 12 часов)' },
  { code: 'five_two', title: 'Пятидневка' },
  { code: 'rotation_30', title: 'Вахта 30/30' },
  { code: 'rotation_15', title: 'Вахта 15/15' },
];

interface CustomerSeed {
  name: string;
  inn: string;
  industry: string;
  legal: string;
  contact?: [string, string];
  sites: [name: string, city: number, type: string, street: string][];
  inactive?: boolean;
}

const CUSTOMERS: CustomerSeed[] = [
  {
    name: 'ООО «Торговый дом Меридиан»',
    inn: '7705123456',
    industry: 'Розничная торговля',
    legal: 'le-1',
    contact: ['Белова Ирина Сергеевна', '+7 495 120-34-56'],
    sites: [
      ['Склад «Меридиан» на Складочной', 0, 'st-1', 'ул. Складочная, 3'],
      ['Распределительный центр «Меридиан-Юг»', 1, 'st-1', 'Южный промпроезд, 12'],
      ['Гипермаркет «Меридиан» на Варшавке', 0, 'st-2', 'Варшавское шоссе, 140'],
      ['Гипермаркет «Меридиан» в Подольске', 1, 'st-2', 'пр. Ленина, 107'],
    ],
  },
  {
    name: 'АО «Логистический парк Восток»',
    inn: '5024098765',
    industry: 'Логистика',
    legal: 'le-1',
    contact: ['Громов Павел Олегович', '+7 495 777-10-20'],
    sites: [
      ['Логопарк «Восток», корпус А', 1, 'st-1', 'Домодедовское шоссе, 4'],
      ['Логопарк «Восток», корпус Б', 1, 'st-1', 'Домодедовское шоссе, 4, стр. 2'],
      ['Терминал «Восток» в Казани', 3, 'st-1', 'ул. Техническая, 40'],
    ],
  },
  {
    name: 'ПАО «Уралнефтесервис»',
    inn: '6658011223',
    industry: 'Нефтегазовая отрасль',
    legal: 'le-3',
    contact: ['Захаров Игорь Викторович', '+7 343 210-00-01'],
    sites: [
      ['Месторождение «Северное», вахтовый посёлок', 5, 'st-5', 'Сургутский район, 120-й км'],
      ['Месторождение «Тихое», кустовая площадка', 5, 'st-5', 'Сургутский район, куст 14'],
      ['База снабжения «Уралнефтесервис»', 4, 'st-3', 'ул. Монтажников, 9'],
      ['Офис «Уралнефтесервис»', 4, 'st-4', 'ул. Малышева, 51'],
    ],
  },
  {
    name: 'ООО «СтройИнвест-М»',
    inn: '7713456789',
    industry: 'Строительство',
    legal: 'le-1',
    sites: [
      ['ЖК «Северный квартал», стройплощадка', 0, 'st-3', 'ул. Дмитровское шоссе, 89'],
      ['ЖК «Липовая роща», стройплощадка', 1, 'st-3', 'ул. Садовая, 2'],
      ['Склад стройматериалов «СтройИнвест»', 1, 'st-1', 'Окружная ул., 6'],
    ],
  },
  {
    name: 'АО «Банк Северная Казна»',
    inn: '7802334455',
    industry: 'Банки',
    legal: 'le-2',
    contact: ['Ковалёв Андрей Николаевич', '+7 812 330-40-50'],
    sites: [
      ['Головной офис банка «Северная Казна»', 2, 'st-4', 'Невский пр., 38'],
      ['Отделение «Северная Казна» на Васильевском', 2, 'st-4', '7-я линия В.О., 24'],
      ['Хранилище «Северная Казна»', 2, 'st-3', 'ул. Кантемировская, 12'],
    ],
  },
  {
    name: 'ООО «Завод Пульсар»',
    inn: '5260112233',
    industry: 'Производство',
    legal: 'le-4',
    sites: [
      ['Завод «Пульсар», главная проходная', 7, 'st-3', 'ул. Героя Попова, 41'],
      ['Завод «Пульсар», склад готовой продукции', 7, 'st-1', 'ул. Героя Попова, 41, корп. 7'],
    ],
  },
  {
    name: 'ООО «Гипермаркет Радуга»',
    inn: '5406778899',
    industry: 'Розничная торговля',
    legal: 'le-4',
    contact: ['Семёнова Ольга Юрьевна', '+7 383 220-11-22'],
    sites: [
      ['ТЦ «Радуга» на Гоголя', 6, 'st-2', 'ул. Гоголя, 13'],
      ['ТЦ «Радуга» в Академгородке', 6, 'st-2', 'Морской пр., 20'],
      ['Склад «Радуга»', 6, 'st-1', 'ул. Толмачёвская, 19'],
    ],
  },
  {
    name: 'ООО «Порт Балтика»',
    inn: '7805667788',
    industry: 'Логистика',
    legal: 'le-2',
    sites: [
      ['Контейнерный терминал «Балтика»', 2, 'st-3', 'Гладкий остров, 1'],
      ['Склад временного хранения «Балтика»', 2, 'st-1', 'Элеваторная площадка, 22'],
    ],
  },
  {
    name: 'АО «Агрохолдинг Колос»',
    inn: '1655443322',
    industry: 'Сельское хозяйство',
    legal: 'le-1',
    sites: [
      ['Элеватор «Колос»', 3, 'st-3', 'пос. Куюки, ул. Элеваторная, 1'],
      ['Тепличный комбинат «Колос»', 3, 'st-3', 'с. Столбище, ул. Совхозная, 5'],
    ],
  },
  {
    name: 'ООО «ТЦ Галерея-Казань»',
    inn: '1657001122',
    industry: 'Коммерческая недвижимость',
    legal: 'le-1',
    contact: ['Хабибуллин Ренат Ильдарович', '+7 843 590-00-90'],
    sites: [
      ['ТЦ «Галерея»', 3, 'st-2', 'ул. Баумана, 82'],
      ['Бизнес-центр «Галерея-Офис»', 3, 'st-4', 'ул. Пушкина, 10'],
    ],
  },
  {
    name: 'ГБУ «Городские парки»',
    inn: '7710998877',
    industry: 'Городское хозяйство',
    legal: 'le-1',
    sites: [
      ['Парк «Берёзовая роща»', 0, 'st-3', 'ул. Берёзовая аллея, 1'],
      ['Парк «Речной»', 0, 'st-3', 'Ленинградское шоссе, 25'],
    ],
  },
  {
    name: 'ООО «Дата-центр Ось»',
    inn: '6671223344',
    industry: 'Информационные технологии',
    legal: 'le-3',
    inactive: true,
    sites: [
      ['Дата-центр «Ось-1»', 4, 'st-4', 'ул. Студенческая, 11'],
      ['Дата-центр «Ось-2»', 4, 'st-4', 'ул. Предельная, 57'],
    ],
  },
];

const POST_KINDS: [
  name: string,
  hours: string,
  schedule: string | null,
  guards: number,
  category: number | null,
][] = [
  ['КПП-1', '24', 'day_night', 1, 4],
  ['Пост охраны въезда', '24', 'day_night', 1, null],
  ['Дневной пост в зале', '12', 'two_two', 6, null],
  ['Патруль территории', '12', 'two_two', 1, 5],
  ['Пост видеонаблюдения', '24', 'day_night', 1, null],
  ['Пост у хранилища', '24', 'day_night', 2, 6],
  ['Вахтовый пост', '24', 'rotation_30', 4, 4],
  ['Администратор на ресепшн', '8', 'five_two', 1, null],
  ['Пост погрузочной зоны', '12', null, 1, null],
];

function seedOrganisation(): OrgStore {
  const legalEntities: LegalEntityOut[] = [
    buildLegalEntity({
      id: 'le-1',
      name: 'Общество с ограниченной ответственностью «Зарн Охрана»',
      short_name: 'ООО «Зарн Охрана»',
      inn: '7701234567',
      kpp: '770101001',
      ogrn: '1127746000001',
      address: '123022, г. Москва, ул. Складочная, д. 1, стр. 5',
      bank_details: 'р/с 40702810900000012345 в ПАО «Банк Развития», БИК 044525000, к/с 30101810400000000225',
      signer_name: 'Орлов Дмитрий Андреевич',
      signer_position: 'Генеральный директор',
      signer_basis: 'Устава',
    }),
    buildLegalEntity({
      id: 'le-2',
      name: 'Общество с ограниченной ответственностью «Зарн Северо-Запад»',
      short_name: 'ООО «Зарн Северо-Запад»',
      inn: '7804556677',
      kpp: '780401001',
      ogrn: '1157847000022',
      address: '195027, г. Санкт-Петербург, Среднеохтинский пр., д. 8',
      bank_details:
        'р/с 40702810500000054321 в АО «Балтийский банк», БИК 044030000, к/с 30101810900000000790',
      signer_name: 'Лебедева Марина Игоревна',
      signer_position: 'Директор',
      signer_basis: 'доверенности № 12 от 10.01.2026',
    }),
    buildLegalEntity({
      id: 'le-3',
      name: 'Общество с ограниченной ответственностью «ЧОП Щит-Урал»',
      short_name: 'ООО «ЧОП Щит-Урал»',
      inn: '6670998811',
      kpp: '667001001',
      ogrn: '1186658000333',
      address: '620014, г. Екатеринбург, ул. Радищева, д. 6а',
    }),
    buildLegalEntity({
      id: 'le-4',
      name: 'Общество с ограниченной ответственностью «Бастион Сибирь»',
      short_name: 'ООО «Бастион Сибирь»',
      inn: '5405112299',
      ogrn: '1195476000444',
    }),
  ];
  const employmentTypes: EmploymentTypeOut[] = [
    { id: 'et-1', code: 'staff', title: 'Штатные', is_active: true },
    { id: 'et-2', code: 'rotation', title: 'Вахтовики', is_active: true },
    { id: 'et-3', code: 'contract', title: 'По договору подряда', is_active: true },
    { id: 'et-4', code: 'self_employed', title: 'Самозанятые', is_active: false },
  ];
  const siteTypes: SiteTypeOut[] = [
    { id: 'st-1', code: 'warehouse', title: 'Склад', payroll_template_id: 'tpl-1', is_active: true },
    { id: 'st-2', code: 'mall', title: 'Торговый центр', payroll_template_id: 'tpl-2', is_active: true },
    {
      id: 'st-3',
      code: 'industrial',
      title: 'Промышленный объект',
      payroll_template_id: 'tpl-1',
      is_active: true,
    },
    { id: 'st-4', code: 'office', title: 'Офис', payroll_template_id: null, is_active: true },
    {
      id: 'st-5',
      code: 'rotation_camp',
      title: 'Вахтовый объект',
      payroll_template_id: 'tpl-3',
      is_active: true,
    },
  ];
  const sortOrder: Record<string, number> = {};
  [...employmentTypes, ...siteTypes].forEach((t, i) => (sortOrder[t.id] = (i % 5) * 10 + 10));

  const entityName = (id: string) => legalEntities.find((l) => l.id === id)!.short_name ?? '';
  const customers: CustomerOut[] = [];
  const contracts: ContractOut[] = [];
  const sites: SiteOut[] = [];
  const posts: PostOut[] = [];
  let siteNo = 0;
  let postNo = 0;
  let contractNo = 0;
  CUSTOMERS.forEach((c, ci) => {
    const customerId = `cu-${String(ci + 1).padStart(3, '0')}`;
    customers.push(
      buildCustomer({
        id: customerId,
        name: c.name,
        inn: c.inn,
        industry: c.industry,
        region: CITIES[c.sites[0]![1]]!.region,
        contact_person: c.contact?.[0] ?? null,
        contact_phone: c.contact?.[1] ?? null,
        is_active: !c.inactive,
      }),
    );
    const contractCount = c.sites.length >= 3 ? 2 : 1;
    const ownContracts: ContractOut[] = [];
    for (let k = 0; k < contractCount; k++) {
      contractNo += 1;
      const closed = c.inactive === true;
      const draft = !closed && k === 1 && ci % 3 === 0;
      const contract = buildContract({
        id: `ct-${String(contractNo).padStart(3, '0')}`,
        number: `${String(contractNo).padStart(2, '0')}/${ci % 2 === 0 ? 'ОХР' : 'ФО'}-${2024 + (k % 2)}`,
        customer_id: customerId,
        customer_name: c.name,
        legal_entity_id: c.legal,
        legal_entity_name: entityName(c.legal),
        signed_at: `${2024 + (k % 2)}-${String((ci % 9) + 1).padStart(2, '0')}-15`,
        date_from: `${2024 + (k % 2)}-${String((ci % 9) + 2).padStart(2, '0')}-01`,
        date_to: closed ? '2026-03-31' : draft ? null : '2027-12-31',
        status: closed ? 'closed' : draft ? 'draft' : 'active',
        status_title: closed ? 'Расторгнут' : draft ? 'На подписании' : 'Действует',
        is_active: !closed && !draft,
      });
      // One contract leaves its state's title to the code, as the server may.
      if (contractNo === 5) delete contract.status_title;
      ownContracts.push(contract);
      contracts.push(contract);
    }
    c.sites.forEach(([name, cityIndex, typeId, street], si) => {
      siteNo += 1;
      const id = `site-${String(siteNo).padStart(3, '0')}`;
      const city = CITIES[cityIndex]!;
      const type = siteTypes.find((t) => t.id === typeId)!;
      const contract = ownContracts[si % ownContracts.length]!;
      const noPoint = siteNo % 9 === 4;
      const jitter = (n: number) => ((siteNo * 37 + n * 11) % 100) / 2000;
      const lat = (city.lat + jitter(1) - 0.025).toFixed(6);
      const lon = (city.lon + jitter(2) - 0.025).toFixed(6);
      const own = siteNo % 7 === 3 ? 'tpl-3' : null;
      const site = buildSite({
        id,
        name,
        city: city.city,
        region: city.region,
        address: `${city.city === city.region ? `г. ${city.city}` : `${city.region}, г. ${city.city}`}, ${street}`,
        timezone: city.timezone,
        lat: noPoint ? null : decimalString(lat),
        lon: noPoint ? null : decimalString(lon),
        geofence_radius_m: typeId === 'st-5' ? 1500 : typeId === 'st-3' ? 400 : 200,
        geofence_polygon:
          siteNo === 9
            ? [
                point(lat, lon),
                point((+lat + 0.01).toFixed(6), lon),
                point((+lat + 0.01).toFixed(6), (+lon + 0.02).toFixed(6)),
              ]
            : null,
        patrol_interval_hours: typeId === 'st-3' ? 2 : typeId === 'st-5' ? 4 : null,
        is_active: !(c.inactive === true) && siteNo !== 12,
        customer_id: customerId,
        customer_name: c.name,
        legal_entity_id: contract.legal_entity_id,
        contract_id: contract.id,
        site_type_id: type.id,
        site_type_title: type.title,
        own_payroll_template_id: own,
        effective_payroll_template_id: own ?? type.payroll_template_id,
      });
      sites.push(site);
      contract.site_ids!.push(id);
      const kinds =
        siteNo === 1
          ? [0, 3]
          : siteNo === 2
            ? [1, 4]
            : typeId === 'st-5'
              ? [6, 6, 4]
              : typeId === 'st-2'
                ? [1, 2, 4, 7]
                : typeId === 'st-4'
                  ? [7, 4]
                  : [0, 3, 8].slice(0, 1 + (siteNo % 3));
      kinds.forEach((kind, ki) => {
        postNo += 1;
        const [postName, hours, schedule, guards, category] = POST_KINDS[kind]!;
        posts.push(
          buildPost({
            id: `post-${String(postNo).padStart(3, '0')}`,
            site_id: id,
            name: kinds.indexOf(kind) !== ki ? `${postName} № ${ki + 1}` : postName,
            // One post keeps the odd length a real client has: 63.5 hours a week.
            hours_per_day: postNo === 17 ? '63.5' : hours,
            required_guard_category: category,
            schedule_type: schedule,
            schedule_type_title: schedule ? SCHEDULES.find((x) => x.code === schedule)!.title : null,
            simultaneous_guards: guards,
            is_active: !(siteNo === 3 && ki === 3),
          }),
        );
      });
    });
  });
  return {
    legalEntities,
    employmentTypes,
    siteTypes,
    scheduleTypes: SCHEDULES,
    customers,
    contracts,
    sites,
    posts,
    sortOrder,
    normOverrides: { 'site-001:2026-7': decimalString('720') },
  };
}

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

const READ_RIGHTS = [
  'core.dictionary.view',
  'core.employee.view',
  'core.payroll.view',
  'core.timesheet.view',
  'core.accountable.view',
  'core.official.view',
  'core.dashboard.view',
  'core.setting.view',
];
const EDIT_RIGHTS = ['core.dictionary.edit', 'core.dictionary.manage'];
const CATALOG_RIGHTS = ['core.dictionary.manage', 'core.setting.edit'];

const LEGAL_OPTIONAL = [
  'kpp',
  'ogrn',
  'address',
  'bank_details',
  'signer_name',
  'signer_position',
  'signer_basis',
] as const;
const CUSTOMER_OPTIONAL = ['inn', 'industry', 'region', 'contact_person', 'contact_phone'] as const;

export function findSite(ctx: RequestContext, user: FakeUser, siteId: string): SiteOut {
  return visibleSites(ctx, user).find((s) => s.id === siteId) ?? notFound('Объект не найден');
}

/** Parses what a person copied from a map: "lat, lon" or a web-map link. */
export function parseMapPoint(raw: string): { lat: DecimalString; lon: DecimalString } | null {
  const value = decodeURIComponent(raw.trim());
  const num = '(-?\\d{1,3}(?:[.,]\\d+)?)';
  const pair = new RegExp(`^${num}\\s*[,; ]\\s*${num}$`).exec(value);
  let lat: string | undefined;
  let lon: string | undefined;
  if (pair) [lat, lon] = [pair[1], pair[2]];
  else {
    const ll = /[?&](?:ll|pt)=(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)/.exec(value);
    const at = /@(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)/.exec(value);
    // Web maps write ll/pt as "lon,lat"; the "@" form is "lat,lon".
    if (ll) [lon, lat] = [ll[1], ll[2]];
    else if (at) [lat, lon] = [at[1], at[2]];
  }
  if (!lat || !lon) return null;
  const la = Number(lat.replace(',', '.'));
  const lo = Number(lon.replace(',', '.'));
  if (!(Math.abs(la) <= 90 && Math.abs(lo) <= 180)) return null;
  return { lat: decimalString(la.toFixed(6)), lon: decimalString(lo.toFixed(6)) };
}

function polygonOf(value: unknown, fields: Fields): Point[] | null {
  if (value === null || (Array.isArray(value) && value.length === 0)) return null;
  if (
    !Array.isArray(value) ||
    value.length < 3 ||
    !value.every((p) => isDecimal(p?.lat) && isDecimal(p?.lon))
  ) {
    fields.geofence_polygon = 'Область задаётся не меньше чем тремя точками';
    return null;
  }
  return value.map((p: { lat: string; lon: string }) => point(p.lat, p.lon));
}

function periodOf(ctx: RequestContext): { year: number; month: number } {
  const year = queryInt(ctx.query, 'year');
  const month = queryInt(ctx.query, 'month');
  if (year === null || month === null || month < 1 || month > 12 || year < 2000 || year > 2100)
    fail(422, 'validation_error', 'Укажите месяц', {
      hint: 'Нужны year и month',
      fields: { month: 'Укажите месяц' },
    });
  return { year, month };
}

/** Applies the keys of a patch that are present; null removes a value. */
function applyPatch<T extends object>(
  target: T,
  body: Record<string, unknown>,
  keys: readonly (keyof T & string)[],
): void {
  for (const key of keys) if (has(body, key)) (target as Record<string, unknown>)[key] = body[key];
}

declare module '../core/area' {
  interface AreaStores {
    org: OrgStore;
  }
}

export default defineArea({
  name: 'org',
  seed({ state }) {
    state.init('org', seedOrganisation());
  },
  routes(router) {
    const org = (ctx: RequestContext) => orgStore(ctx.state);

    router.get('/api/v1/post-schedule-types', (ctx) => {
      ctx.requireAny(...READ_RIGHTS);
      return listResponse(ctx.state, org(ctx).scheduleTypes);
    });

    // Legal entities ----------------------------------------------------------------------
    router.get('/api/v1/legal-entities', (ctx) => {
      const user = ctx.requireAny(...READ_RIGHTS);
      return listResponse(
        ctx.state,
        org(ctx).legalEntities.map((l) => withoutHidden(l, user, LEGAL_OPTIONAL)),
      );
    });
    router.post('/api/v1/legal-entities', (ctx) => {
      ctx.requireAny(...CATALOG_RIGHTS);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const name = text(body, 'name', fields, 'Укажите полное название');
      check(fields);
      const entity = buildLegalEntity({ id: ctx.state.nextId('le'), name });
      applyPatch(entity, body, ['short_name', 'inn', ...LEGAL_OPTIONAL]);
      org(ctx).legalEntities.push(entity);
      return entity;
    }, { idempotent: true });
    router.patch('/api/v1/legal-entities/:id', (ctx) => {
      ctx.requireAny(...CATALOG_RIGHTS);
      const entity =
        org(ctx).legalEntities.find((l) => l.id === ctx.params.id) ?? notFound('Юрлицо не найдено');
      const body = ctx.objectBody();
      if (has(body, 'name') && (typeof body.name !== 'string' || !body.name.trim()))
        check({ name: 'Название юрлица не может быть пустым' });
      applyPatch(entity, body, ['name', 'short_name', 'inn', ...LEGAL_OPTIONAL]);
      return entity;
    });

    // Catalogs ------------------------------------------------------------------------------
    const catalog = <T extends { id: string; code: string; title: string; is_active: boolean }>(
      path: string,
      list: (ctx: RequestContext) => T[],
      make: (ctx: RequestContext, title: string, code: string, body: Record<string, unknown>) => T,
      extra: readonly (keyof T & string)[],
    ) => {
      router.get(path, (ctx) => {
        ctx.requireAny(...READ_RIGHTS);
        const items = [...list(ctx)].sort(
          (a, b) => (org(ctx).sortOrder[a.id] ?? 0) - (org(ctx).sortOrder[b.id] ?? 0),
        );
        return listResponse(ctx.state, items);
      });
      router.post(path, (ctx) => {
        ctx.requireAny(...CATALOG_RIGHTS);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const title = text(body, 'title', fields, 'Укажите название');
        check(fields);
        const code = optionalText(body, 'code') ?? `custom_${list(ctx).length + 1}`;
        if (list(ctx).some((t) => t.title.toLowerCase() === title.toLowerCase()))
          check({ title: 'Такое название уже есть в справочнике' });
        const item = make(ctx, title, code, body);
        if (typeof body.sort_order === 'number') org(ctx).sortOrder[item.id] = body.sort_order;
        list(ctx).push(item);
        return item;
      }, { idempotent: true });
      router.patch(`${path}/:id`, (ctx) => {
        ctx.requireAny(...CATALOG_RIGHTS);
        const item =
          list(ctx).find((t) => t.id === ctx.params.id) ?? notFound('Запись справочника не найдена');
        const body = ctx.objectBody();
        if (has(body, 'title') && (typeof body.title !== 'string' || !body.title.trim()))
          check({ title: 'Укажите название' });
        applyPatch(item, body, ['title', 'is_active', ...extra] as (keyof T & string)[]);
        if (typeof body.sort_order === 'number') org(ctx).sortOrder[item.id] = body.sort_order;
        return item;
      });
    };
    catalog<EmploymentTypeOut>(
      '/api/v1/employment-types',
      (ctx) => org(ctx).employmentTypes,
      (ctx, title, code) => ({ id: ctx.state.nextId('et'), code, title, is_active: true }),
      [],
    );
    catalog<SiteTypeOut>(
      '/api/v1/site-types',
      (ctx) => org(ctx).siteTypes,
      (ctx, title, code, body) => ({
        id: ctx.state.nextId('st'),
        code,
        title,
        payroll_template_id: typeof body.payroll_template_id === 'string' ? body.payroll_template_id : null,
        is_active: true,
      }),
      ['payroll_template_id'],
    );

    // Customers -----------------------------------------------------------------------------
    router.get('/api/v1/customers', (ctx) => {
      const user = ctx.requireAny(...READ_RIGHTS);
      const q = (ctx.query.get('q') ?? '').trim().toLowerCase();
      const items = org(ctx).customers.filter((c) => !q || c.name.toLowerCase().includes(q));
      return listResponse(
        ctx.state,
        items.map((c) => withoutHidden(c, user, CUSTOMER_OPTIONAL)),
      );
    });
    router.post(
      '/api/v1/customers',
      (ctx) => {
        ctx.requireAny(...EDIT_RIGHTS);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const name = text(body, 'name', fields, 'Укажите название заказчика');
        check(fields);
        const customer = buildCustomer({ id: ctx.state.nextId('cu'), name });
        applyPatch(customer, body, CUSTOMER_OPTIONAL);
        org(ctx).customers.push(customer);
        return customer;
      },
      { idempotent: true },
    );
    router.patch('/api/v1/customers/:id', (ctx) => {
      ctx.requireAny(...EDIT_RIGHTS);
      const customer =
        org(ctx).customers.find((c) => c.id === ctx.params.id) ?? notFound('Заказчик не найден');
      const body = ctx.objectBody();
      if (has(body, 'name') && (typeof body.name !== 'string' || !body.name.trim()))
        check({ name: 'Название заказчика не может быть пустым' });
      applyPatch(customer, body, ['name', 'is_active', ...CUSTOMER_OPTIONAL]);
      for (const c of org(ctx).contracts) if (c.customer_id === customer.id) c.customer_name = customer.name;
      for (const s of org(ctx).sites) if (s.customer_id === customer.id) s.customer_name = customer.name;
      return customer;
    });

    // Contracts -----------------------------------------------------------------------------
    router.get('/api/v1/contracts', (ctx) => {
      ctx.requireAny(...READ_RIGHTS);
      const customerId = ctx.query.get('customer_id');
      return listResponse(
        ctx.state,
        org(ctx).contracts.filter((c) => !customerId || c.customer_id === customerId),
      );
    });
    router.post(
      '/api/v1/contracts',
      (ctx) => {
        ctx.requireAny(...EDIT_RIGHTS);
        const body = ctx.objectBody();
        const customer = org(ctx).customers.find((c) => c.id === body.customer_id);
        const entity = org(ctx).legalEntities.find((l) => l.id === body.legal_entity_id);
        const fields: Fields = {};
        if (!customer) fields.customer_id = 'Выберите заказчика';
        if (!entity) fields.legal_entity_id = 'Выберите юрлицо';
        check(fields);
        const contract = buildContract({
          id: ctx.state.nextId('ct'),
          customer_id: customer!.id,
          customer_name: customer!.name,
          legal_entity_id: entity!.id,
          legal_entity_name: entity!.short_name ?? entity!.name,
          status: 'draft',
          status_title: 'На подписании',
          is_active: false,
        });
        applyPatch(contract, body, ['number', 'signed_at', 'date_from', 'date_to']);
        if (contract.signed_at)
          Object.assign(contract, { status: 'active', status_title: 'Действует', is_active: true });
        org(ctx).contracts.push(contract);
        return contract;
      },
      { idempotent: true },
    );
    router.patch('/api/v1/contracts/:id', (ctx) => {
      ctx.requireAny(...EDIT_RIGHTS);
      const contract =
        org(ctx).contracts.find((c) => c.id === ctx.params.id) ?? notFound('Договор не найден');
      const body = ctx.objectBody();
      if (has(body, 'customer_id'))
        check({ customer_id: 'Заказчика договора не меняют: оформите новый договор' });
      if (has(body, 'legal_entity_id')) {
        const entity = org(ctx).legalEntities.find((l) => l.id === body.legal_entity_id);
        if (!entity) check({ legal_entity_id: 'Выберите юрлицо' });
        contract.legal_entity_id = entity!.id;
        contract.legal_entity_name = entity!.short_name ?? entity!.name;
      }
      applyPatch(contract, body, ['number', 'signed_at', 'date_from', 'date_to', 'is_active']);
      if (has(body, 'is_active'))
        Object.assign(
          contract,
          body.is_active
            ? { status: 'active', status_title: 'Действует' }
            : { status: 'closed', status_title: 'Расторгнут' },
        );
      return contract;
    });

    // Sites ---------------------------------------------------------------------------------
    router.get('/api/v1/sites', (ctx) => {
      const user = ctx.requireAny(...READ_RIGHTS);
      const active = queryFlag(ctx.query, 'active');
      const customerId = ctx.query.get('customer_id');
      const q = (ctx.query.get('q') ?? '').trim().toLowerCase();
      const items = visibleSites(ctx, user).filter(
        (s) =>
          (active !== true || s.is_active) &&
          (!customerId || s.customer_id === customerId) &&
          (!q || s.name.toLowerCase().includes(q) || (s.city ?? '').toLowerCase().includes(q)),
      );
      return listResponse(ctx.state, items);
    });
    router.get('/api/v1/sites/:id', (ctx) => findSite(ctx, ctx.requireAny(...READ_RIGHTS), ctx.params.id!));
    router.post(
      '/api/v1/sites',
      (ctx) => {
        ctx.requireAny(...EDIT_RIGHTS);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const name = text(body, 'name', fields, 'Укажите название объекта');
        const customer = org(ctx).customers.find((c) => c.id === body.customer_id);
        const entity = org(ctx).legalEntities.find((l) => l.id === body.legal_entity_id);
        if (!customer) fields.customer_id = 'Выберите заказчика';
        if (!entity) fields.legal_entity_id = 'Выберите юрлицо';
        const site = buildSite({
          id: ctx.state.nextId('site'),
          name,
          customer_id: customer?.id ?? '',
          customer_name: customer?.name ?? '',
          legal_entity_id: entity?.id ?? '',
        });
        applySitePatch(ctx, site, body, fields);
        check(fields);
        org(ctx).sites.push(site);
        return site;
      },
      { idempotent: true },
    );
    router.patch('/api/v1/sites/:id', (ctx) => {
      const user = ctx.requireAny(...EDIT_RIGHTS);
      const site = findSite(ctx, user, ctx.params.id!);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const draft = { ...site };
      if (has(body, 'name') && (typeof body.name !== 'string' || !body.name.trim()))
        fields.name = 'Укажите название объекта';
      else if (has(body, 'name')) draft.name = String(body.name).trim();
      applySitePatch(ctx, draft, body, fields);
      check(fields);
      Object.assign(site, draft);
      return site;
    });

    // Posts -----------------------------------------------------------------------------------
    router.get('/api/v1/sites/:id/posts', (ctx) => {
      const site = findSite(ctx, ctx.requireAny(...READ_RIGHTS), ctx.params.id!);
      return listResponse(
        ctx.state,
        org(ctx).posts.filter((p) => p.site_id === site.id),
      );
    });
    router.post(
      '/api/v1/sites/:id/posts',
      (ctx) => {
        const site = findSite(ctx, ctx.requireAny(...EDIT_RIGHTS), ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const name = text(body, 'name', fields, 'Укажите название поста');
        const post = buildPost({ id: ctx.state.nextId('post'), site_id: site.id, name, hours_per_day: '0' });
        applyPostPatch(ctx, post, body, fields, true);
        check(fields);
        org(ctx).posts.push(post);
        return post;
      },
      { idempotent: true },
    );
    router.patch('/api/v1/sites/:id/posts/:postId', (ctx) => {
      const site = findSite(ctx, ctx.requireAny(...EDIT_RIGHTS), ctx.params.id!);
      const post =
        org(ctx).posts.find((p) => p.id === ctx.params.postId && p.site_id === site.id) ??
        notFound('Пост не найден');
      const body = ctx.objectBody();
      const fields: Fields = {};
      const draft = { ...post };
      if (has(body, 'name')) {
        if (typeof body.name !== 'string' || !body.name.trim()) fields.name = 'Укажите название поста';
        else draft.name = body.name.trim();
      }
      applyPostPatch(ctx, draft, body, fields, false);
      if (has(body, 'is_active')) draft.is_active = body.is_active === true;
      check(fields);
      Object.assign(post, draft);
      return post;
    });

    // Norm and staffing -------------------------------------------------------------------------
    router.get('/api/v1/sites/:id/norm', (ctx) => {
      const site = findSite(ctx, ctx.requireAny(...READ_RIGHTS), ctx.params.id!);
      const { year, month } = periodOf(ctx);
      return normOf(ctx.state, site.id, year, month);
    });
    router.put('/api/v1/sites/:id/norm-override', (ctx) => {
      const site = findSite(ctx, ctx.requireAny(...EDIT_RIGHTS, 'core.timesheet.edit'), ctx.params.id!);
      const { year, month } = periodOf(ctx);
      const body = ctx.objectBody();
      if (!has(body, 'hours')) check({ hours: 'Укажите норму часов или уберите ручное значение' });
      const key = `${site.id}:${year}-${month}`;
      if (body.hours === null) delete org(ctx).normOverrides[key];
      else if (isDecimal(body.hours) && Number(body.hours) > 0)
        org(ctx).normOverrides[key] = decimalString(body.hours);
      else check({ hours: 'Норма — число часов больше нуля, например 720 или 352.5' });
      return normOf(ctx.state, site.id, year, month);
    });
    router.get('/api/v1/sites/:id/staffing', (ctx) => {
      const site = findSite(ctx, ctx.requireAny(...READ_RIGHTS), ctx.params.id!);
      return staffingOf(ctx.state, site.id);
    });
  },
});

function applySitePatch(
  ctx: RequestContext,
  site: SiteOut,
  body: Record<string, unknown>,
  fields: Fields,
): void {
  const org = orgStore(ctx.state);
  for (const key of ['address', 'city', 'region'] as const)
    if (has(body, key)) site[key] = optionalText(body, key);
  if (has(body, 'timezone')) {
    const zone = body.timezone;
    if (typeof zone !== 'string' || !/^[A-Za-z]+\/[A-Za-z_]+(?:\/[A-Za-z_]+)?$/.test(zone))
      fields.timezone = 'Выберите часовой пояс';
    else site.timezone = zone;
  }
  if (has(body, 'contract_id')) {
    if (body.contract_id === null) site.contract_id = null;
    else if (org.contracts.some((c) => c.id === body.contract_id))
      site.contract_id = String(body.contract_id);
    else fields.contract_id = 'Договор не найден';
  }
  if (has(body, 'site_type_id')) {
    const type = org.siteTypes.find((t) => t.id === body.site_type_id);
    if (body.site_type_id !== null && !type) fields.site_type_id = 'Тип объекта не найден';
    site.site_type_id = type?.id ?? null;
    site.site_type_title = type?.title ?? null;
    site.effective_payroll_template_id = site.own_payroll_template_id ?? type?.payroll_template_id ?? null;
  }
  if (has(body, 'field_manager_employee_id')) {
    const id = body.field_manager_employee_id;
    const people = ctx.state.find('people')?.employees ?? [];
    const senior = typeof id === 'string' ? people.find((e) => e.id === id) : undefined;
    if (id !== null && !senior) fields.field_manager_employee_id = 'Сотрудник не найден';
    site.field_manager_employee_id = senior?.id ?? null;
    site.field_manager_name = senior?.display_name ?? null;
  }
  if (has(body, 'map_point')) {
    const raw = body.map_point;
    if (raw === null || (typeof raw === 'string' && raw.trim() === '')) {
      site.lat = null;
      site.lon = null;
    } else {
      const parsed = typeof raw === 'string' ? parseMapPoint(raw) : null;
      if (!parsed)
        fields.map_point =
          'Не удалось прочитать точку: вставьте координаты «55.75, 37.61» или ссылку на карту';
      else Object.assign(site, parsed);
    }
  }
  if (has(body, 'geofence_radius_m')) {
    const r = body.geofence_radius_m;
    if (r === null) site.geofence_radius_m = 200;
    else if (typeof r === 'number' && Number.isInteger(r) && r >= 10 && r <= 50_000)
      site.geofence_radius_m = r;
    else fields.geofence_radius_m = 'Радиус — целое число метров от 10 до 50 000';
  }
  if (has(body, 'geofence_polygon')) site.geofence_polygon = polygonOf(body.geofence_polygon, fields);
  if (has(body, 'patrol_interval_hours')) {
    const h = body.patrol_interval_hours;
    if (h === null) site.patrol_interval_hours = null;
    else if (typeof h === 'number' && h > 0 && h <= 24) site.patrol_interval_hours = h;
    else fields.patrol_interval_hours = 'Интервал обхода — от 1 до 24 часов';
  }
  if (has(body, 'is_active')) site.is_active = body.is_active !== false;
}

function applyPostPatch(
  ctx: RequestContext,
  post: PostOut,
  body: Record<string, unknown>,
  fields: Fields,
  creating: boolean,
): void {
  if (creating || has(body, 'hours_per_day')) {
    const h = body.hours_per_day;
    if (!isDecimal(h) || Number(h) <= 0 || Number(h) > 168)
      fields.hours_per_day = 'Часы в сутки — десятичная строка больше нуля, например "12" или "63.5"';
    else post.hours_per_day = decimalString(h);
  }
  if (has(body, 'required_guard_category')) {
    const c = body.required_guard_category;
    if (c !== null && c !== 4 && c !== 5 && c !== 6) fields.required_guard_category = 'Разряд — 4, 5 или 6';
    else post.required_guard_category = c;
  }
  if (has(body, 'schedule_type')) {
    const code = body.schedule_type;
    const schedule = orgStore(ctx.state).scheduleTypes.find((s) => s.code === code);
    if (code !== null && !schedule) fields.schedule_type = 'График не найден в справочнике';
    post.schedule_type = schedule?.code ?? null;
    post.schedule_type_title = schedule?.title ?? null;
  }
  if (has(body, 'simultaneous_guards')) {
    const n = body.simultaneous_guards;
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > 50)
      fields.simultaneous_guards = 'Охранников на посту — от 1 до 50';
    else post.simultaneous_guards = n;
  }
}
