// The seeded hiring service of the demo organisation: 74 candidates in the eight stages, the
// blacklist, the journal of checks, messenger exports with proposals, duplicate pairs, three
// job-board accounts with exchange log and vacancies, the assistant's conversations, settings,
// script and phrase library. The fixed candidates: ../../README.md.
// Decisions:
// - A few candidates are fixed since tests and the demo lean on them; the rest come from the seed.
// - A hired candidate is an employee of the people area: the seed gives each hired card the name,
//   phone, hiring day and id of a person working there.
// - 74 candidates exceed one page (50), so the list shows its "first 50 of 74" hint.
// - Owners are the demo's recruiter, HR and administrator, one person who has left (no account,
//   unknown to the directory) and nobody.
import type { BlacklistEntryOut } from '@/modules/hiring/api/blacklist';
import type {
  CandidateStatus,
  CandidateStatusHistoryOut,
  CheckResult,
} from '@/modules/hiring/api/candidates';
import type { DialogMessage, DialogStatus, LibraryEntry, ScriptStep } from '@/modules/hiring/api/dialogs';
import type { CredentialOut, VacancyOut } from '@/modules/hiring/api/platform';
import {
  ASSISTANT_MODE_TITLES,
  ASSISTANT_SPEECH_TITLES,
  DIALOG_STATUS_TITLES,
  LIBRARY_STATUS_TITLES,
} from '@/modules/hiring/dictionaries';
import type { Rng } from '../../core/rng';
import type { FakeState } from '../../core/state';
import { addDays, momentOn } from '../../core/calendar';
import { linkHiredToPeople } from './people';
import {
  candidateBrief,
  displayName,
  draftVacancy,
  matchBlacklist,
  RESULT_TITLES,
  SIGNAL_TITLES,
  STAGE_TITLES,
  type AccountRecord,
  type CandidateRecord,
  type DialogRecord,
  type HiringStore,
} from './store';

export const OWNERS: { id: string | null; name: string | null }[] = [
  { id: 'u-recruiter', name: 'Морозова Ирина Павловна' },
  { id: 'u-recruiter', name: 'Морозова Ирина Павловна' },
  { id: 'u-hr', name: 'Соколова Елена Андреевна' },
  { id: 'u-admin', name: 'Волков Дмитрий Алексеевич' },
  { id: 'u-left', name: 'Петрова Анна Олеговна' },
  { id: null, name: null },
];

const MALE = [
  ['Кузьмин', 'Артём', 'Сергеевич'],
  ['Николаев', 'Максим', 'Игоревич'],
  ['Фёдоров', 'Роман', 'Олегович'],
  ['Егоров', 'Илья', 'Викторович'],
  ['Павлов', 'Кирилл', 'Андреевич'],
  ['Семёнов', 'Алексей', 'Петрович'],
  ['Голубев', 'Виталий', 'Николаевич'],
  ['Виноградов', 'Евгений', 'Юрьевич'],
  ['Богданов', 'Станислав', 'Дмитриевич'],
  ['Воробьёв', 'Григорий', 'Львович'],
  ['Тарасов', 'Антон', 'Васильевич'],
  ['Белов', 'Вадим', 'Геннадьевич'],
  ['Комаров', 'Тимур', 'Рашидович'],
  ['Орлов', 'Святослав', 'Ильич'],
  ['Киселёв', 'Павел', 'Борисович'],
  ['Макаров', 'Руслан', 'Маратович'],
  ['Андреев', 'Никита', 'Константинович'],
  ['Ковалёв', 'Степан', 'Аркадьевич'],
] as const;
const FEMALE = [
  ['Ильина', 'Ольга', 'Сергеевна'],
  ['Гусева', 'Татьяна', 'Ивановна'],
  ['Титова', 'Наталья', 'Петровна'],
  ['Кудрявцева', 'Юлия', 'Андреевна'],
  ['Баранова', 'Светлана', 'Викторовна'],
] as const;

const CITIES: { city: string | null; region: string | null }[] = [
  { city: 'Пермь', region: 'Пермский край' },
  { city: 'Екатеринбург', region: 'Свердловская область' },
  { city: 'Тюмень', region: 'Тюменская область' },
  { city: 'Сургут', region: 'Ханты-Мансийский автономный округ' },
  { city: 'Челябинск', region: 'Челябинская область' },
  { city: 'Уфа', region: 'Республика Башкортостан' },
  { city: null, region: null },
];

const STAGES: CandidateStatus[] = [
  'new',
  'new',
  'new',
  'approved',
  'approved',
  'waitlist',
  'rejected',
  'ticket_bought',
  'no_show',
  'hired',
];

/** The way to each stage through the funnel after `new`. */
const PATHS: Readonly<Record<CandidateStatus, readonly CandidateStatus[]>> = {
  new: [],
  approved: ['approved'],
  rejected: ['rejected'],
  waitlist: ['approved', 'waitlist'],
  ticket_bought: ['approved', 'ticket_bought'],
  no_show: ['approved', 'ticket_bought', 'no_show'],
  blacklisted: ['blacklisted'],
  hired: ['approved', 'ticket_bought', 'hired'],
};

const TAGS = ['звонить в понедельник', 'вахта 60/30', '4 разряд', 'Пермь', 'без удостоверения'];

function phoneOf(n: number): string {
  return `79${String(120_000_000 + n * 7919).padStart(9, '0')}`;
}

function candidate(
  state: FakeState,
  id: string,
  p: {
    last: string | null;
    first: string | null;
    middle: string | null;
    phone: string | null;
    city: { city: string | null; region: string | null };
    status: CandidateStatus;
    owner: { id: string | null; name: string | null };
    daysAgo: number;
    result: CheckResult | null;
    fromBoard: boolean;
    tags?: string[];
    birth?: string | null;
  },
): CandidateRecord {
  const created = momentOn(addDays(state.today, -p.daysAgo), 9 + (p.daysAgo % 8), (p.daysAgo * 7) % 60);
  const since = momentOn(addDays(state.today, -Math.floor(p.daysAgo / 2)), 12);
  const history: CandidateStatusHistoryOut[] = [
    {
      id: `${id}-h1`,
      candidate_id: id,
      status_from: null,
      status_to: 'new',
      reason: p.fromBoard ? 'Отклик с площадки' : null,
      changed_by: p.fromBoard ? null : p.owner.id,
      changed_by_name: p.fromBoard ? null : p.owner.name,
      created_at: created,
    },
  ];
  // The stages the person went through after `new`, the last one being where the card stands.
  const path = PATHS[p.status];
  let from: CandidateStatus = 'new';
  path.forEach((to, i) => {
    const last = i === path.length - 1;
    history.unshift({
      id: `${id}-h${i + 2}`,
      candidate_id: id,
      status_from: from,
      status_to: to,
      reason:
        to === 'rejected' ? 'Не подошёл по требованиям к вахте' : to === 'approved' ? 'Прошёл звонок' : null,
      changed_by: p.owner.id,
      changed_by_name: p.owner.name,
      created_at: last ? since : momentOn(addDays(state.today, -p.daysAgo + i + 1), 12),
    });
    from = to;
  });
  const phone_normalized = p.phone;
  return {
    id,
    display_name: displayName({
      last_name: p.last,
      first_name: p.first,
      middle_name: p.middle,
      phone_normalized,
    }),
    status: p.status,
    phone_normalized,
    city: p.city.city,
    region: p.city.region,
    owner_user_id: p.owner.id,
    owner_name: p.owner.name,
    blacklist_result: p.result,
    employee_id: p.status === 'hired' ? `emp-h-${id.slice(5)}` : null,
    first_seen_at: p.fromBoard ? created : null,
    created_at: created,
    tags: p.tags ?? [],
    last_name: p.last,
    first_name: p.first,
    middle_name: p.middle,
    birth_date: p.birth ?? null,
    phone_raw: p.phone && p.fromBoard ? `8${p.phone.slice(1)}` : p.phone,
    guard_license_no: null,
    account_id: p.fromBoard ? 'acc-001' : null,
    source_vacancy_id: p.fromBoard ? 'vac-001' : null,
    source_recruiter_user_id: null,
    source_recruiter_name: null,
    rejection_reason: p.status === 'rejected' ? 'not_qualified' : null,
    rejection_note: null,
    blacklist_checked_at: p.result
      ? momentOn(addDays(state.today, -Math.floor(p.daysAgo / 3)), 15, 20)
      : null,
    application_file_id: null,
    hired_at: p.status === 'hired' ? addDays(state.today, -Math.floor(p.daysAgo / 4)) : null,
    merged_into_id: null,
    merged_from: [],
    extra_contacts: [],
    qualification: p.fromBoard
      ? { vahta_ready: true, license_present: p.daysAgo % 3 !== 0, license_grade: '4' }
      : null,
    applications: p.fromBoard
      ? [
          {
            id: `${id}-a1`,
            account_id: 'acc-001',
            external_id: `ab-${id.slice(5)}`,
            vacancy_external_id: '3312004512',
            external_chat_id: p.daysAgo % 2 === 0 ? `chat-${id.slice(5)}` : null,
            is_repeat: false,
            kind: p.daysAgo % 2 === 0 ? 'написал' : 'посмотрел номер',
            received_at: created,
            created_at: created,
          },
        ]
      : [],
    notes: [],
    status_history: history,
    dialog_id: null,
    dialog_status: null,
    status_since: since,
  };
}

function entry(
  state: FakeState,
  id: string,
  p: Partial<BlacklistEntryOut> & { reason: string; reason_title: string; daysAgo: number },
): BlacklistEntryOut {
  const created = momentOn(addDays(state.today, -p.daysAgo), 11);
  return {
    id,
    status: p.status ?? 'active',
    status_title: (p.status ?? 'active') === 'active' ? 'Действует' : 'Снята',
    reason: p.reason,
    reason_title: p.reason_title,
    reason_note: p.reason_note ?? null,
    legal_basis: p.legal_basis ?? 'Согласие на обработку персональных данных, п. 4.2',
    retention_until: addDays(state.today, 3 * 365 - p.daysAgo),
    created_at: created,
    added_by: 'u-admin',
    added_by_name: 'Волков Дмитрий Алексеевич',
    last_name: p.last_name ?? null,
    first_name: p.first_name ?? null,
    middle_name: p.middle_name ?? null,
    birth_date: p.birth_date ?? null,
    phone_normalized: p.phone_normalized ?? null,
    passport_series: null,
    passport_number: null,
    guard_license_no: p.guard_license_no ?? null,
    region: p.region ?? null,
    legal_entity_id: null,
    former_employee_id: null,
    lifted_at: p.lifted_at ?? null,
    lifted_by: p.lifted_at ? 'u-admin' : null,
    lifted_by_name: p.lifted_at ? 'Волков Дмитрий Алексеевич' : null,
    lifted_reason: p.lifted_reason ?? null,
  };
}

function seedBlacklist(state: FakeState): BlacklistEntryOut[] {
  return [
    entry(state, 'bl-001', {
      reason: 'theft',
      reason_title: 'Кража',
      reason_note: 'Вынес со склада объекта два комплекта формы',
      last_name: 'Шилов',
      first_name: 'Денис',
      middle_name: 'Андреевич',
      birth_date: '1991-03-14',
      phone_normalized: '79120077001',
      region: 'Пермский край',
      daysAgo: 400,
    }),
    entry(state, 'bl-002', {
      reason: 'intoxication',
      reason_title: 'Появление в состоянии опьянения',
      last_name: 'Гончаров',
      first_name: 'Игорь',
      region: 'Свердловская область',
      daysAgo: 220,
    }),
    entry(state, 'bl-003', {
      reason: 'absence',
      reason_title: 'Невыход',
      reason_note: 'Не вышел на вахту после покупки билета',
      last_name: 'Рябов',
      first_name: 'Константин',
      birth_date: '1988-11-02',
      phone_normalized: '79120077003',
      region: 'Тюменская область',
      daysAgo: 150,
    }),
    entry(state, 'bl-004', {
      reason: 'client_conflict',
      reason_title: 'Конфликт с заказчиком',
      last_name: 'Зуев',
      first_name: 'Эдуард',
      guard_license_no: 'УЧО 4417820',
      region: 'Челябинская область',
      daysAgo: 90,
    }),
    entry(state, 'bl-005', {
      reason: 'gross_violation',
      reason_title: 'Грубое нарушение',
      reason_note: 'Сон на посту, повторно',
      last_name: 'Лыков',
      first_name: 'Артур',
      birth_date: '1995-06-30',
      region: 'Пермский край',
      daysAgo: 60,
      status: 'lifted',
      lifted_at: momentOn(addDays(state.today, -20), 14),
      lifted_reason: 'Ошибка в данных: другой человек с той же фамилией',
    }),
    entry(state, 'bl-006', {
      reason: 'other',
      reason_title: 'Иное',
      reason_note: 'Подделка удостоверения охранника',
      last_name: 'Мухин',
      first_name: 'Георгий',
      phone_normalized: '79120077006',
      region: 'Республика Башкортостан',
      daysAgo: 30,
    }),
  ];
}

function seedCandidates(state: FakeState, rng: Rng): CandidateRecord[] {
  const list: CandidateRecord[] = [
    candidate(state, 'cand-001', {
      last: 'Сидоров',
      first: 'Пётр',
      middle: 'Алексеевич',
      phone: '79120001122',
      city: CITIES[0]!,
      status: 'new',
      owner: OWNERS[0]!,
      daysAgo: 2,
      result: null,
      fromBoard: true,
      tags: ['звонить в понедельник'],
    }),
    candidate(state, 'cand-002', {
      last: 'Гончаров',
      first: 'Игорь',
      middle: 'Семёнович',
      phone: '79120002233',
      city: CITIES[1]!,
      status: 'approved',
      owner: OWNERS[0]!,
      daysAgo: 9,
      result: 'possible',
      fromBoard: true,
    }),
    candidate(state, 'cand-003', {
      last: 'Шилов',
      first: 'Денис',
      middle: 'Андреевич',
      phone: '79120077001',
      city: CITIES[0]!,
      status: 'waitlist',
      owner: OWNERS[2]!,
      daysAgo: 14,
      result: 'exact',
      fromBoard: true,
      birth: '1991-03-14',
    }),
    candidate(state, 'cand-004', {
      last: 'Лапин',
      first: 'Олег',
      middle: 'Романович',
      phone: '79120004455',
      city: CITIES[3]!,
      status: 'hired',
      owner: OWNERS[2]!,
      daysAgo: 60,
      result: 'clear',
      fromBoard: true,
    }),
  ];
  for (let n = 5; n <= 74; n++) {
    const female = n % 9 === 0;
    const [last, first, middle] = female ? FEMALE[n % FEMALE.length]! : MALE[n % MALE.length]!;
    const noName = n % 23 === 0;
    const status = rng.pick(STAGES);
    list.push(
      candidate(state, `cand-${String(n).padStart(3, '0')}`, {
        last: noName ? null : last,
        first: noName ? null : first,
        middle: noName || n % 4 === 0 ? null : middle,
        phone: n % 11 === 0 ? null : phoneOf(n),
        city: rng.pick(CITIES),
        status,
        owner: rng.pick(OWNERS),
        daysAgo: 3 + n,
        result: status === 'new' ? null : n % 17 === 0 ? 'possible' : rng.chance(0.7) ? 'clear' : null,
        fromBoard: n % 5 !== 0,
        tags: n % 6 === 0 ? [TAGS[n % TAGS.length]!] : n % 13 === 0 ? [TAGS[0]!, TAGS[1]!] : [],
      }),
    );
  }
  list[0]!.notes = [
    {
      id: 'note-001',
      body: 'Просит объект в Перми, готов выйти с 10 числа.\nПерезвонить после обеда.',
      author_user_id: 'u-recruiter',
      author_name: 'Морозова Ирина Павловна',
      created_at: momentOn(addDays(state.today, -1), 15, 40),
    },
  ];
  return list.sort((a, b) => b.created_at.localeCompare(a.created_at));
}

function seedChecks(state: FakeState, store: HiringStore) {
  for (const c of [...store.candidates].reverse()) {
    if (!c.blacklist_result || !c.blacklist_checked_at) continue;
    const match = matchBlacklist(store, c);
    const result = c.blacklist_result;
    const signal = result === 'clear' ? null : (match.signals[0] ?? null);
    store.checks.push({
      id: state.nextId('chk'),
      result,
      result_title: RESULT_TITLES[result],
      stage: c.first_seen_at ? 'application' : 'manual',
      stage_title: STAGE_TITLES[c.first_seen_at ? 'application' : 'manual'],
      created_at: c.blacklist_checked_at,
      candidate_id: c.id,
      entry_id: result === 'clear' ? null : (match.entry?.id ?? null),
      checked_by: c.first_seen_at ? null : c.owner_user_id,
      checked_by_name: c.first_seen_at ? null : c.owner_name,
      signal,
      signal_title: signal ? SIGNAL_TITLES[signal]! : null,
    });
  }
  store.checks.sort((a, b) => b.created_at.localeCompare(a.created_at));
}

function credential(
  kind: 'company' | 'employee',
  configured: boolean,
  validUntil: string | null,
  alive: boolean,
  count: number,
): CredentialOut {
  return {
    kind,
    kind_title: kind === 'company' ? 'Ключ компании' : 'Ключ сотрудника',
    configured,
    token_alive: alive,
    token_valid_until: validUntil,
    refreshed_at: count > 0 ? validUntil : null,
    refresh_count: count,
  };
}

function seedAccounts(state: FakeState): AccountRecord[] {
  const now = Date.now();
  const iso = (ms: number) => new Date(ms).toISOString();
  return [
    {
      id: 'acc-001',
      title: 'Основная запись',
      external_user_id: '118833022',
      is_active: true,
      note: 'Запись компании: переписка с соискателями и основные вакансии',
      created_at: momentOn(addDays(state.today, -300), 10),
      credentials: [
        credential('company', true, iso(now + 20 * 3600_000), true, 41),
        credential('employee', true, iso(now + 6 * 3600_000), true, 12),
      ],
      client_ids: { company: 'cli-company-001', employee: 'cli-employee-001' },
    },
    {
      id: 'acc-002',
      title: 'Екатеринбург',
      external_user_id: '118833077',
      is_active: true,
      note: 'Пакет размещения у менеджера по Уралу',
      created_at: momentOn(addDays(state.today, -120), 10),
      credentials: [
        credential('company', false, null, false, 0),
        credential('employee', true, iso(now - 30 * 3600_000), false, 3),
      ],
      client_ids: { employee: 'cli-employee-002' },
    },
    {
      id: 'acc-003',
      title: 'Резервная',
      external_user_id: null,
      is_active: false,
      note: null,
      created_at: momentOn(addDays(state.today, -15), 10),
      credentials: [
        credential('company', false, null, false, 0),
        credential('employee', false, null, false, 0),
      ],
      client_ids: {},
    },
  ];
}

function seedVacancies(state: FakeState): VacancyOut[] {
  const base = (id: string, over: Partial<VacancyOut>): VacancyOut =>
    draftVacancy({
      id,
      account_id: 'acc-001',
      title: 'Охранник на объект, вахта',
      body: 'Вахта 60/30, проживание и питание за счёт компании. Оплата 45/45 за смену.',
      city: 'Пермь',
      workplace: 'Склад на Промышленной',
      created_at: momentOn(addDays(state.today, -10), 11),
      ...over,
    });
  const published = (day: number) => ({
    state: 'published' as const,
    state_title: 'Размещена',
    moderation_status: 'approved',
    moderation_status_title: 'Одобрено',
    published_at: momentOn(addDays(state.today, -day), 12),
  });
  return [
    base('vac-001', { ...published(30), external_id: '3312004512' }),
    base('vac-002', {
      ...published(25),
      external_id: '3312004513',
      city: 'Екатеринбург',
      workplace: 'Торговый центр на Малышева',
    }),
    base('vac-003', { ...published(20), external_id: '3312004514', city: 'Тюмень', workplace: null }),
    base('vac-004', {
      external_id: '3312004515',
      city: 'Сургут',
      state: 'rejected',
      state_title: 'Отклонена',
      moderation_status: 'rejected',
      moderation_status_title: 'Отклонено модерацией',
      moderation_note: 'Такое же объявление уже размещено в этом городе',
    }),
    base('vac-005', { title: 'Старший смены', city: 'Пермь', workplace: null }),
    base('vac-006', { state: 'publishing', state_title: 'Отправляется', city: 'Уфа' }),
    base('vac-007', {
      account_id: 'acc-002',
      ...published(12),
      external_id: '3312004600',
      city: 'Екатеринбург',
      workplace: 'Завод на Эльмаше',
    }),
    base('vac-008', { account_id: 'acc-002', city: 'Челябинск' }),
  ];
}

function seedExchange(state: FakeState, store: HiringStore) {
  const ops = [
    'token',
    'messenger.read',
    'messenger.send',
    'vacancy.publish',
    'applications.list',
    'webhook',
  ];
  for (let i = 0; i < 130; i++) {
    const op = ops[i % ops.length]!;
    const inbound = op === 'webhook';
    const failed = i % 17 === 5;
    store.exchange.push({
      id: `ex-${String(i + 1).padStart(4, '0')}`,
      account_id: 'acc-001',
      kind: inbound ? null : op.startsWith('vacancy') ? 'employee' : 'company',
      direction: inbound ? 'in' : 'out',
      operation: op,
      http_status: i % 29 === 7 ? null : failed ? 429 : 200,
      duration_ms: i % 13 === 3 ? null : 80 + ((i * 37) % 900),
      error_code: failed ? 'rate_limited' : null,
      payload: { request_id: `r-${i}`, note: 'служебные подробности' },
      created_at: momentOn(addDays(state.today, -Math.floor(i / 12)), 8 + (i % 10), (i * 11) % 60),
    });
  }
  store.exchange.sort((a, b) => b.created_at.localeCompare(a.created_at));
}

const SCRIPT: ScriptStep[] = [
  {
    code: 'greeting',
    order_no: 1,
    title: 'Приветствие',
    slot_code: null,
    is_required: true,
    skip_if_known: false,
    is_active: true,
  },
  {
    code: 'vahta',
    order_no: 2,
    title: 'Готовность к вахте',
    slot_code: 'vahta_ready',
    is_required: true,
    skip_if_known: true,
    is_active: true,
  },
  {
    code: 'license',
    order_no: 3,
    title: 'Удостоверение охранника',
    slot_code: 'license_present',
    is_required: true,
    skip_if_known: true,
    is_active: true,
  },
  {
    code: 'grade',
    order_no: 4,
    title: 'Разряд',
    slot_code: 'license_grade',
    is_required: false,
    skip_if_known: true,
    is_active: true,
  },
  {
    code: 'region',
    order_no: 5,
    title: 'Куда готов ехать',
    slot_code: 'region_ready',
    is_required: true,
    skip_if_known: true,
    is_active: true,
  },
  {
    code: 'pay',
    order_no: 6,
    title: 'Оплата',
    slot_code: 'pay_expectation_kopecks',
    is_required: false,
    skip_if_known: true,
    is_active: true,
  },
  {
    code: 'closing',
    order_no: 7,
    title: 'Завершение',
    slot_code: null,
    is_required: true,
    skip_if_known: false,
    is_active: true,
  },
];

function seedDialogs(state: FakeState, store: HiringStore) {
  const statuses: DialogStatus[] = [
    'assistant',
    'waiting_operator',
    'operator',
    'paused',
    'awaiting_first_reply',
    'finished',
    'assistant',
    'waiting_operator',
    'assistant',
    'operator',
    // On the second account, whose assistant is switched off: a job-board service message and an
    // answer the outgoing guard held back.
    'waiting_operator',
  ];
  const titles = DIALOG_STATUS_TITLES;
  statuses.forEach((status, i) => {
    const id = `dlg-${String(i + 1).padStart(3, '0')}`;
    const account = store.accounts[i === 10 ? 1 : 0]!;
    const cand = store.candidates[i + 4]!;
    const day = addDays(state.today, -Math.floor(i / 2));
    const msg = (
      seq: number,
      author: DialogMessage['author_kind'],
      текст: string | null,
      st: DialogMessage['state'] = 'sent',
    ): DialogMessage => ({
      id: `${id}-m${seq}`,
      seq,
      author_kind: author,
      author_title: {
        applicant: 'Соискатель',
        assistant: 'Помощник',
        operator: 'Сотрудник',
        platform: 'Площадка',
      }[author],
      author_user_id: author === 'operator' ? 'u-recruiter' : null,
      author_name: author === 'operator' ? 'Морозова Ирина Павловна' : null,
      state: st,
      state_title: {
        proposed: 'Предложено',
        approved: 'Одобрено',
        sent: 'Отправлено',
        failed: 'Не доставлено',
        rejected_by_guard: 'Задержано сторожем',
        discarded: 'Отклонено',
      }[st],
      step_code: null,
      library_entry_id: null,
      моделью: author === 'assistant',
      служебное_площадки: author === 'platform',
      approved_by_user_id: null,
      sent_at: st === 'sent' ? momentOn(day, 10, seq * 3) : null,
      created_at: momentOn(day, 10, seq * 3),
      текст,
      сторож: author === 'assistant' ? { прошло: true, замечания: [] } : null,
    });
    const messages =
      status === 'awaiting_first_reply'
        ? []
        : [
            msg(1, 'applicant', 'Здравствуйте! Вакансия ещё актуальна? <b>Вахта</b> какая?'),
            msg(2, 'assistant', 'Здравствуйте! Да, актуальна. Вахта 60/30. Готовы к такому графику?'),
            msg(3, 'applicant', i % 3 === 0 ? null : 'Да, готов. Удостоверение есть, 4 разряд.'),
            ...(status === 'assistant' && i === 0
              ? [msg(4, 'assistant', 'Отлично! В какой регион готовы поехать?', 'proposed')]
              : []),
            ...(status === 'operator'
              ? [msg(4, 'operator', 'Добрый день, это Ирина из отдела подбора. Перезвоню вам сегодня.')]
              : []),
            ...(i === 10
              ? [
                  msg(4, 'platform', 'Соискатель открыл контакты вакансии.'),
                  {
                    ...msg(5, 'assistant', 'Оплата до 90 000 ₽ в месяц, точно возьмём!', 'rejected_by_guard'),
                    сторож: {
                      прошло: false,
                      замечания: [
                        { правило: 'Сумма вне вилки', подробность: '90 000 ₽' },
                        { правило: 'Обещания сверх условий', подробность: 'точно возьмём' },
                      ],
                    },
                  },
                ]
              : []),
          ];
    store.dialogs.push({
      row: {
        id,
        account_id: account.id,
        account_title: account.title,
        candidate_id: cand.id,
        candidate_name: cand.display_name,
        external_chat_id: `u2i-${1000 + i}`,
        status,
        status_title: titles[status],
        current_step_code: 'license',
        last_author_kind: messages.at(-1)?.author_kind ?? null,
        last_message_at: messages.at(-1)?.created_at ?? null,
        на_паузе: status === 'paused' || status === 'operator',
        ждут_подтверждения: messages.filter((m) => m.state === 'proposed').length,
        открытых_передач: status === 'waiting_operator' ? 1 : 0,
      },
      messages,
      fields:
        messages.length > 2
          ? [
              {
                id: `${id}-f1`,
                field_code: 'vahta_ready',
                value_text: 'да',
                source: 'assistant',
                source_title: 'Помощник',
                confidence: '0.93',
                set_by_user_id: null,
                set_by_name: null,
                message_id: `${id}-m3`,
                created_at: momentOn(day, 10, 9),
              },
            ]
          : [],
      handoffs:
        status === 'waiting_operator'
          ? [
              {
                id: `${id}-o1`,
                reason_code: 'out_of_script',
                reason_title: 'Вопрос вне сценария',
                detail: 'Спрашивает про оплату проезда',
                notified_at: momentOn(day, 10, 12),
                resolved_at: null,
                created_at: momentOn(day, 10, 12),
              },
            ]
          : [],
    } satisfies DialogRecord);
  });
}

function seedLibrary(state: FakeState): LibraryEntry[] {
  const item = (
    id: string,
    step: string,
    kind: string,
    text: string,
    status: LibraryEntry['status'],
    usage: number,
  ): LibraryEntry => ({
    id,
    account_id: null,
    step_code: step,
    kind,
    text,
    status,
    status_title: LIBRARY_STATUS_TITLES[status],
    source: 'manual',
    usage_count: usage,
    author_user_id: 'u-recruiter',
    author_name: 'Морозова Ирина Павловна',
    approved_by_user_id: status === 'draft' ? null : 'u-admin',
    approved_by_name: status === 'draft' ? null : 'Волков Дмитрий Алексеевич',
    approved_at: status === 'draft' ? null : momentOn(addDays(state.today, -40), 12),
    created_at: momentOn(addDays(state.today, -45), 12),
  });
  return [
    item(
      'lib-001',
      'greeting',
      'question',
      'Здравствуйте! Вакансия актуальна. Подскажите, как к вам обращаться?',
      'approved',
      120,
    ),
    item('lib-002', 'vahta', 'question', 'Работа вахтой 60/30. Готовы к такому графику?', 'approved', 98),
    item('lib-003', 'vahta', 'answer', 'Проживание и питание на вахте — за счёт компании.', 'approved', 41),
    item('lib-004', 'license', 'question', 'Есть ли у вас удостоверение частного охранника?', 'approved', 77),
    item('lib-005', 'grade', 'question', 'Какой у вас разряд?', 'draft', 0),
    item('lib-006', 'pay', 'answer', 'Оплата 45/45 за смену, выплаты два раза в месяц.', 'approved', 12),
    item(
      'lib-007',
      'closing',
      'closing',
      'Спасибо! Передаю вашу анкету рекрутёру, он свяжется с вами сегодня.',
      'approved',
      60,
    ),
    item(
      'lib-008',
      'closing',
      'fallback',
      'Уточню у коллег и вернусь с ответом через пару минут.',
      'retired',
      8,
    ),
    item('lib-009', 'old_step', 'question', 'Вы служили в армии?', 'retired', 3),
  ];
}

export function seedHiring(state: FakeState, rng: Rng): HiringStore {
  const candidates = seedCandidates(state, rng);
  linkHiredToPeople(state, candidates);
  const store: HiringStore = {
    candidates,
    duplicates: [],
    tickets: [],
    promoted: {},
    blacklist: seedBlacklist(state),
    erased: new Set(),
    checks: [],
    imports: [],
    drafts: [],
    accounts: seedAccounts(state),
    exchange: [],
    vacancies: seedVacancies(state),
    uploads: [],
    dialogs: [],
    settings: [],
    script: SCRIPT.map((s) => ({ ...s })),
    prohibitions: [
      { code: 'politics', title: 'Политика', kind: 'topic', pattern: 'выбор|партия' },
      { code: 'debts', title: 'Долги соискателя', kind: 'topic', pattern: 'долг|кредит' },
      { code: 'pay_out_of_range', title: 'Сумма вне вилки', kind: 'amount', pattern: '' },
      {
        code: 'promises',
        title: 'Обещания сверх условий',
        kind: 'phrase',
        pattern: 'гарантирую|точно возьмём',
      },
    ],
    library: seedLibrary(state),
    transcripts: [
      {
        id: 'tr-001',
        status: 'analyzed',
        pairs_total: 3,
        pending: 2,
        created_at: momentOn(addDays(state.today, -7), 16),
      },
    ],
    pairs: [
      {
        id: 'tp-001',
        import_id: 'tr-001',
        question: 'А жильё дают?',
        answer: 'Да, общежитие на объекте.',
        step_code: 'vahta',
        decision: null,
        created_at: momentOn(addDays(state.today, -7), 16),
      },
      {
        id: 'tp-002',
        import_id: 'tr-001',
        question: 'Сколько платят?',
        answer: '45/45 за смену.',
        step_code: 'pay',
        decision: null,
        created_at: momentOn(addDays(state.today, -7), 16),
      },
      {
        id: 'tp-003',
        import_id: 'tr-001',
        question: 'Нужна медкнижка?',
        answer: 'Нет.',
        step_code: null,
        decision: 'reject',
        created_at: momentOn(addDays(state.today, -7), 16),
      },
    ],
  };
  seedChecks(state, store);
  const byId = (id: string) => store.candidates.find((c) => c.id === id)!;
  const hired = byId('cand-004');
  store.tickets.push({
    employee_id: hired.employee_id!,
    candidate_id: hired.id,
    amount_kopecks: 640_000 as never,
    applied_at: momentOn(addDays(state.today, -5), 13),
    applied_by: 'u-findir',
    note: 'Компенсация билета по отработанной вахте',
  });
  store.promoted[hired.id] = hired.employee_id!;
  const pair = (
    id: string,
    left: string,
    right: string,
    status: 'pending' | 'merged' | 'separate',
    signals: string[],
  ) => ({
    id,
    left: candidateBrief(byId(left)),
    right: candidateBrief(byId(right)),
    score: 0.82,
    signals,
    status,
    decided_by: status === 'pending' ? null : 'u-recruiter',
    decided_by_name: status === 'pending' ? null : 'Морозова Ирина Павловна',
    decided_at: status === 'pending' ? null : momentOn(addDays(state.today, -3), 11),
    created_at: momentOn(addDays(state.today, -4), 11),
  });
  store.duplicates.push(
    pair('dup-001', 'cand-005', 'cand-041', 'pending', ['фамилия', 'имя']),
    pair('dup-002', 'cand-010', 'cand-028', 'pending', []),
    pair('dup-003', 'cand-012', 'cand-030', 'separate', ['фамилия']),
  );
  store.imports.push(
    {
      id: 'imp-001',
      group_kind: 'violators',
      status: 'parsed',
      messages_total: 214,
      drafts_total: 4,
      pending: 3,
      created_at: momentOn(addDays(state.today, -6), 17),
      file_id: null,
      started_by: 'u-admin',
      started_by_name: 'Волков Дмитрий Алексеевич',
      erase_after: addDays(state.today, 24),
      protocol: 'Прочитано 214 сообщений, предложено 4, отброшено проверкой 2 (нет ни имени, ни телефона).',
    },
    {
      id: 'imp-002',
      group_kind: 'candidates',
      status: 'failed',
      messages_total: 0,
      drafts_total: 0,
      pending: 0,
      created_at: momentOn(addDays(state.today, -2), 9),
      file_id: null,
      started_by: 'u-admin',
      started_by_name: 'Волков Дмитрий Алексеевич',
      erase_after: addDays(state.today, 28),
      protocol: 'Текст выгрузки не распознан: нет ни одного сообщения с датой.',
    },
  );
  const draft = (
    id: string,
    full_name: string,
    phone: string | null,
    reason: string,
    title: string,
    verdict: 'pending' | 'discarded',
    raw: string,
  ) => ({
    id,
    verdict,
    verdict_title: verdict === 'pending' ? 'Ждёт решения' : 'Отброшено',
    created_at: momentOn(addDays(state.today, -6), 17, 30),
    import_id: 'imp-001',
    source_employee_id: null,
    raw_text: raw,
    full_name,
    phone_normalized: phone,
    suggested_reason: reason,
    suggested_reason_title: title,
    model_note: 'Имя и причина названы прямо в сообщении',
    entry_id: null,
    decided_by: verdict === 'pending' ? null : 'u-admin',
    decided_by_name: verdict === 'pending' ? null : 'Волков Дмитрий Алексеевич',
    decided_at: verdict === 'pending' ? null : momentOn(addDays(state.today, -5), 10),
  });
  store.drafts.push(
    draft(
      'dr-001',
      'Карпов Семён',
      '79120088001',
      'absence',
      'Невыход',
      'pending',
      'Карпов Семён не вышел на смену 12-го, телефон 8 912 008-80-01',
    ),
    draft(
      'dr-002',
      'Блинов Артём',
      null,
      'intoxication',
      'Появление в состоянии опьянения',
      'pending',
      'Блинов пришёл на пост пьяным, сняли со смены',
    ),
    draft('dr-003', 'Савин', '79120088003', 'theft', 'Кража', 'pending', 'Савин вынес рацию с объекта'),
    draft('dr-004', 'Неизвестный', null, 'other', 'Иное', 'discarded', 'Кто-то опять курил у ворот'),
  );
  seedExchange(state, store);
  seedDialogs(state, store);
  for (const a of store.accounts) {
    store.settings.push({
      account_id: a.id,
      account_title: a.title,
      mode: a.id === 'acc-001' ? 'suggest' : 'off',
      mode_title: ASSISTANT_MODE_TITLES[a.id === 'acc-001' ? 'suggest' : 'off'],
      speech_mode: 'library',
      speech_mode_title: ASSISTANT_SPEECH_TITLES.library,
      pay_min_kopecks: a.id === 'acc-001' ? (4_000_000 as never) : null,
      pay_max_kopecks: a.id === 'acc-001' ? (5_500_000 as never) : null,
      confidence_threshold: 0.725,
      silence_after_human: true,
      changed_at: null,
      changed_by_user_id: null,
    });
  }
  return store;
}
