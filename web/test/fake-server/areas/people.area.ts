// The fake server's people, documents, assignments and tariffs, with the people module's routes.
// Decisions:
// - The passport lives in a separate secret map and never leaves: documents show the last four
//   characters only; `birth_date` is absent (not null) where `hidden_fields` hold it.
// - A duplicate phone or passport warns (`duplicate_warning`, one hit per match), never forbids.
// - A site senior sees only the people of their sites; a bulk change counts the rest `skipped`.
//   Who the people of his sites are is `seesEmployee` of org-kit/visibility.ts; of them he sees
//   only the placements at his own sites and no current site outside them (a placement ended
//   months ago once listed a person with his live placement and hourly rate elsewhere).
// - Tariff rates of `by_period`/`by_target` are computed here (six decimals); no basis, no change.
// - Extension: the same last day twice is one entry; overlap is 409 `busy_elsewhere` unless
//   confirmed; a closed site or removed post refuses; a fired person stops at the dismissal day.
// - Firing refuses a dismissal day before the hire date (422 under `fired_at`) and ends every
//   placement by the dismissal day, one that was to begin after it too (such a placement once
//   stayed open with no end date and the site's staffing still counted the fired person).
// - Transfer and close take only open-ended assignments (else 409); a transfer answers the new
//   post's warnings and staffing (the old assignment, closed the day before, is not busy).
// - A state change may bring a fired person back; `fired_at` stays (the rules read the state).
// - Documents are 403 (never an empty list) for a role whose `hidden_fields` hold "documents".
// - Creating and deciding routes take an idempotency key: a retry gets the first answer.
import { decimalString, kopecks, type DecimalString } from '@/shared/api/types';
import type {
  AssignmentOut,
  AssignmentWarning,
  BulkAssignmentRow,
  DocType,
  DocumentOut,
  DuplicateHit,
  DuplicateReport,
  EmployeeOut,
  EmployeeStatus,
  EmploymentView,
  ExtendSkipped,
  IncompleteRateOut,
  OnShiftUnassignedOut,
  RateChangeOut,
  RateMode,
  StaffingDelta,
  StatusHistoryOut,
} from '@/shared/api/endpoints/people';
import { defineArea, type AreaStores } from '../core/area';
import { fail, file, notFound, XLSX, type FakeUser, type RequestContext } from '../core/http';
import { listResponse, paged } from '../core/list';
import type { Rng } from '../core/rng';
import type { FakeState } from '../core/state';
import { staffingOf } from './org-kit/rules';
import {
  check,
  date,
  type Fields,
  has,
  isDate,
  isDecimal,
  isKopecks,
  optionalDate,
  optionalText,
  queryFlag,
  queryInt,
  text,
} from '../core/forms';
import { addDays, addMonths, momentOn, monthEnd, monthStart, ruDate } from '../core/calendar';
import { seesEmployee, siteScope, withoutHidden } from './org-kit/visibility';
import { dateCell, workbook } from '../core/xlsx';
import { displayName, randomName } from './people-kit/names';
import { rateFor, sixPlaces } from './people-kit/tariff';
import { buildEmployee, currentAssignment, type AssignmentRecord } from './people-kit/rules';

export interface DocumentRecord extends DocumentOut {
  series: string | null;
}

export interface StatusEntryRecord extends StatusHistoryOut {
  employee_id: string;
}

export interface PeopleStore {
  employees: EmployeeOut[];
  /** Passport series and number by employee id: never in an answer. */
  passports: Record<string, { series: string; number: string }>;
  documents: DocumentRecord[];
  statusHistory: StatusEntryRecord[];
  assignments: AssignmentRecord[];
  rateChanges: RateChangeOut[];
  /** Hours worked by the timesheet per "assignmentId:YYYY-M" (the timesheet area may fill it). */
  hoursFact: Record<string, DecimalString>;
}

/** The people store of a state. */
export const peopleStore = (state: FakeState) => state.store('people');

// ---------------------------------------------------------------------------------------------
// Typed builders
// ---------------------------------------------------------------------------------------------

export interface TariffInput {
  rate_mode: RateMode;
  period_amount?: number | null;
  norm_hours?: string | null;
  hourly_rate?: string | null;
  target_amount?: number | null;
  fact_hours_for_target?: string | null;
}

/** The tariff fields of an assignment, with the rate computed as the server does. */
export function tariff(input: TariffInput) {
  const period = input.period_amount ?? null;
  const norm = input.norm_hours ?? null;
  const target = input.target_amount ?? null;
  const fact = input.fact_hours_for_target ?? null;
  let rate: DecimalString | null = null;
  if (input.rate_mode === 'direct') rate = input.hourly_rate ? sixPlaces(input.hourly_rate) : null;
  if (input.rate_mode === 'by_period' && period !== null && norm) rate = rateFor(period, norm);
  if (input.rate_mode === 'by_target' && target !== null && fact) rate = rateFor(target, fact);
  return {
    rate_mode: input.rate_mode,
    period_amount: period === null ? null : kopecks(period),
    norm_hours: norm === null ? null : decimalString(norm),
    hourly_rate: rate,
    target_amount: target === null ? null : kopecks(target),
    fact_hours_for_target: fact === null ? null : decimalString(fact),
  };
}

export function buildAssignment(
  state: FakeState,
  fields: {
    id: string;
    employee: EmployeeOut;
    post_id: string;
    date_from: string;
    date_to: string | null;
  } & TariffInput & {
      legal_entity_id?: string;
    },
): AssignmentRecord {
  const org = state.store('org');
  const post = org.posts.find((p) => p.id === fields.post_id);
  if (!post) throw new Error(`no post ${fields.post_id}`);
  const site = org.sites.find((s) => s.id === post.site_id)!;
  return {
    id: fields.id,
    employee_id: fields.employee.id,
    employee_name: fields.employee.display_name,
    post_id: post.id,
    post_name: post.name,
    site_id: site.id,
    site_name: site.name,
    legal_entity_id: fields.legal_entity_id ?? site.legal_entity_id,
    date_from: fields.date_from,
    date_to: fields.date_to,
    ...tariff(fields),
    extensions: [],
  };
}

/** The wire form of an assignment, with what the card needs to offer an extension. */
export function assignmentOut(state: FakeState, a: AssignmentRecord): AssignmentOut {
  const org = state.store('org');
  const { fact_hours_for_target: _fact, extensions: _ext, ...wire } = a;
  return {
    ...wire,
    site_active: org.sites.find((s) => s.id === a.site_id)?.is_active ?? null,
    post_active: org.posts.find((p) => p.id === a.post_id)?.is_active ?? null,
  };
}

// ---------------------------------------------------------------------------------------------
// The demo people
// ---------------------------------------------------------------------------------------------

const STATUS_WEIGHTS: [EmployeeStatus, number][] = [
  ['on_shift', 0.46],
  ['between_shifts', 0.18],
  ['reserve', 0.1],
  ['leave', 0.05],
  ['sick', 0.04],
  ['fired', 0.17],
];

function pickStatus(rng: Rng): EmployeeStatus {
  let x = rng.next();
  for (const [status, weight] of STATUS_WEIGHTS) {
    if (x < weight) return status;
    x -= weight;
  }
  return 'reserve';
}

const pad4 = (n: number) => String(n).padStart(4, '0');
const phoneOf = (n: number) =>
  `+7${String(9001000000 + n * 7919)
    .padStart(10, '0')
    .slice(0, 10)}`;

/** +7 followed by ten digits, or null when the text is no Russian phone. */
export function normalizePhone(raw: string): string | null {
  const digits = raw.replace(/\D/g, '');
  if (digits.length === 10 && digits.startsWith('9')) return `+7${digits}`;
  if (digits.length === 11 && (digits.startsWith('7') || digits.startsWith('8')))
    return `+7${digits.slice(1)}`;
  return null;
}

function seedPeople(state: FakeState, rng: Rng): PeopleStore {
  const org = state.store('org');
  const today = state.today;
  const store: PeopleStore = {
    employees: [],
    passports: {},
    documents: [],
    statusHistory: [],
    assignments: [],
    rateChanges: [],
    hoursFact: {},
  };
  const activePosts = org.posts.filter(
    (p) => p.is_active && org.sites.find((s) => s.id === p.site_id)!.is_active,
  );
  const types = org.employmentTypes;
  let assignmentNo = 0;
  let docNo = 0;
  let historyNo = 0;
  let rateNo = 0;
  const nextAssignment = () => `as-${pad4(++assignmentNo)}`;

  const hire = (
    n: number,
    name: { last_name: string; first_name: string; middle_name: string | null },
    status: EmployeeStatus,
    extra: Partial<EmployeeOut> = {},
  ): EmployeeOut => {
    const hiredAt = addDays(today, -rng.int(40, 1500));
    const type = rng.chance(0.12) ? null : types[rng.int(0, 2)]!;
    const employee = buildEmployee({
      id: `emp-${pad4(n)}`,
      last_name: name.last_name,
      first_name: name.first_name,
      middle_name: name.middle_name,
      personnel_no: rng.chance(0.9) ? `ТН-${String(1000 + n)}` : null,
      phone_normalized: rng.chance(0.95) ? phoneOf(n) : null,
      phone_extra: rng.chance(0.15) ? phoneOf(n + 5000) : null,
      status,
      hired_at: rng.chance(0.97) ? hiredAt : null,
      fired_at: status === 'fired' ? addDays(today, -rng.int(5, 300)) : null,
      employment_type_id: type?.id ?? null,
      employment_type_title: type?.title ?? null,
      guard_category: rng.chance(0.8) ? rng.pick([4, 4, 4, 5, 5, 6] as const) : null,
      ticket_compensation_used: rng.chance(0.2),
      birth_date: rng.chance(0.93)
        ? `${rng.int(1962, 2004)}-${String(rng.int(1, 12)).padStart(2, '0')}-${String(rng.int(1, 28)).padStart(2, '0')}`
        : null,
      ...extra,
    });
    if (employee.fired_at && employee.hired_at && employee.fired_at <= employee.hired_at)
      employee.hired_at = addDays(employee.fired_at, -200);
    store.employees.push(employee);
    store.passports[employee.id] = {
      series: String(4500 + (n % 400)),
      number: String(100000 + ((n * 7349) % 900000)),
    };
    // Documents.
    const docs: [DocType, boolean][] = [
      ['passport', true],
      ['snils', rng.chance(0.9)],
      ['inn', rng.chance(0.7)],
      ['guard_license', employee.guard_category !== null],
      ['medical_check', rng.chance(0.6)],
    ];
    for (const [docType, present] of docs) {
      if (!present) continue;
      const number =
        docType === 'passport'
          ? `${store.passports[employee.id]!.series}${store.passports[employee.id]!.number}`
          : String(10_000_000 + ((n * 104729 + docNo * 31) % 89_999_999));
      const expires =
        docType === 'guard_license'
          ? addDays(today, rng.int(-60, 1800))
          : docType === 'medical_check'
            ? addDays(today, rng.int(-30, 365))
            : null;
      store.documents.push({
        id: `doc-${pad4(++docNo)}`,
        employee_id: employee.id,
        doc_type: docType,
        series: docType === 'passport' ? store.passports[employee.id]!.series : null,
        number_last4: number.slice(-4),
        issued_by:
          docType === 'passport' ? 'ГУ МВД России' : docType === 'guard_license' ? 'Росгвардия' : null,
        issued_at: addDays(today, -rng.int(200, 3000)),
        expires_at: expires,
        guard_category: docType === 'guard_license' ? employee.guard_category : null,
        is_active: expires === null || expires >= today,
      });
    }
    // State history: hired into reserve, then the current state.
    const firstDay = employee.hired_at ?? addDays(today, -400);
    store.statusHistory.push({
      id: `sh-${pad4(++historyNo)}`,
      employee_id: employee.id,
      status_from: null,
      status_to: 'reserve',
      changed_at: momentOn(firstDay, 9, 30),
      changed_by: null,
      basis: 'Приём на работу',
    });
    if (status !== 'reserve') {
      store.statusHistory.push({
        id: `sh-${pad4(++historyNo)}`,
        employee_id: employee.id,
        status_from: 'reserve',
        status_to: status,
        changed_at: momentOn(employee.fired_at ?? addDays(today, -rng.int(1, 30)), 11, 15),
        changed_by: rng.chance(0.8) ? 'user-hr' : null,
        basis: status === 'fired' ? 'Приказ об увольнении' : status === 'sick' ? 'Больничный лист' : null,
      });
    }
    return employee;
  };

  const randomTariff = (): TariffInput => {
    const x = rng.next();
    if (x < 0.7)
      return {
        rate_mode: 'by_period',
        period_amount: rng.int(55, 130) * 100_000,
        norm_hours: rng.pick(['360', '330', '372', '240', '558']),
      };
    if (x < 0.9) return { rate_mode: 'direct', hourly_rate: String(rng.int(170, 340)) };
    return {
      rate_mode: 'by_target',
      target_amount: rng.int(70, 110) * 100_000,
      fact_hours_for_target: rng.pick(['300', '312.5', '336']),
    };
  };

  const place = (
    employee: EmployeeOut,
    postId: string,
    from: string,
    to: string | null,
    t: TariffInput = randomTariff(),
    id = nextAssignment(),
  ) => {
    const a = buildAssignment(state, { id, employee, post_id: postId, date_from: from, date_to: to, ...t });
    store.assignments.push(a);
    return a;
  };

  // The fixed people first.
  const ivanov = hire(1, { last_name: 'Иванов', first_name: 'Сергей', middle_name: 'Петрович' }, 'on_shift', {
    guard_category: 5,
    birth_date: '1984-05-17',
    hired_at: '2024-04-10',
    employment_type_id: 'et-1',
    employment_type_title: 'Штатные',
  });
  place(
    ivanov,
    'post-001',
    '2025-03-01',
    null,
    { rate_mode: 'by_period', period_amount: 9_000_000, norm_hours: '360' },
    nextAssignment(),
  );
  place(
    ivanov,
    post(org, 'site-003'),
    '2024-05-01',
    '2025-02-28',
    { rate_mode: 'direct', hourly_rate: '210' },
    nextAssignment(),
  );
  hire(2, { last_name: 'Кузнецова', first_name: 'Анна', middle_name: 'Викторовна' }, 'reserve', {
    phone_normalized: '+79001000001',
    guard_category: 4,
  });
  const sokolov = hire(
    3,
    { last_name: 'Соколов', first_name: 'Артём', middle_name: 'Игоревич' },
    'on_shift',
    { guard_category: 4 },
  );
  const monthLast = monthEnd(+today.slice(0, 4), +today.slice(5, 7));
  place(sokolov, 'post-003', addDays(monthLast, -90), monthLast, { rate_mode: 'direct', hourly_rate: '230' });

  // The guard who signs in for his payslip, on the second post of site-001.
  const guard = hire(
    4,
    { last_name: 'Кузнецов', first_name: 'Сергей', middle_name: 'Иванович' },
    'on_shift',
    { guard_category: 4 },
  );
  place(guard, 'post-002', '2025-11-01', null, {
    rate_mode: 'by_period',
    period_amount: 7_500_000,
    norm_hours: '330',
  });

  // Everybody else; "emp-0010" is the site senior who signs in as "senior".
  for (let n = 5; n <= 320; n++) {
    const status = n === 10 ? 'on_shift' : pickStatus(rng);
    const name =
      n === 10 ? { last_name: 'Зайцев', first_name: 'Андрей', middle_name: 'Николаевич' } : randomName(rng);
    const employee = hire(n, name, status, n === 10 ? { guard_category: 6 } : {});
    const anyPost = () => rng.pick(activePosts).id;
    if (status === 'on_shift' || status === 'between_shifts') {
      // A few people on shift with no current assignment: the timesheet's work list.
      if (status === 'on_shift' && n % 37 === 5) {
        if (n % 2 === 1) place(employee, anyPost(), addDays(today, -200), addDays(today, -rng.int(3, 40)));
        continue;
      }
      const from = addDays(today, -rng.int(10, 700));
      const to = rng.chance(0.4) ? addDays(today, rng.int(5, 150)) : null;
      place(employee, n === 10 ? 'post-001' : anyPost(), from, to);
      if (rng.chance(0.25)) place(employee, anyPost(), addDays(from, -rng.int(120, 400)), addDays(from, -1));
    } else if (status === 'fired') {
      const last = employee.fired_at!;
      place(employee, anyPost(), addDays(last, -rng.int(60, 500)), last);
    } else if (rng.chance(0.6)) {
      place(employee, anyPost(), addDays(today, -rng.int(200, 600)), addDays(today, -rng.int(10, 150)));
    }
  }

  // People on shift whose last assignment cannot simply be extended: a closed site, a removed post.
  const closedSite = org.sites.find((s) => !s.is_active)!;
  const removedPost = org.posts.find((p) => !p.is_active)!;
  const onShift = store.employees.filter((e) => e.status === 'on_shift');
  const stranded = [onShift[onShift.length - 1]!, onShift[onShift.length - 2]!];
  for (const [i, employee] of stranded.entries()) {
    store.assignments = store.assignments.filter((a) => a.employee_id !== employee.id);
    const postId = i === 0 ? org.posts.find((p) => p.site_id === closedSite.id)!.id : removedPost.id;
    place(employee, postId, addDays(today, -300), addDays(today, -12));
  }

  // Where people stand now: the site of the current assignment.
  for (const employee of store.employees) {
    const current = currentAssignment(store, employee.id, today);
    const site = current ? org.sites.find((s) => s.id === current.site_id)! : null;
    employee.site_id = site?.id ?? null;
    employee.site_name = site?.name ?? null;
    employee.city =
      site?.city ?? (employee.status === 'fired' || rng.chance(0.3) ? null : rng.pick(org.sites).city);
    employee.region = site?.region ?? null;
  }

  // Incomplete tariffs in the month before today: the payroll cannot accrue from them.
  const prev = addMonths(monthStart(+today.slice(0, 4), +today.slice(5, 7)), -1);
  const [py, pm] = [+prev.slice(0, 4), +prev.slice(5, 7)];
  const inPrev = store.assignments.filter(
    (a) => a.date_from <= monthEnd(py, pm) && (a.date_to === null || a.date_to >= prev),
  );
  inPrev
    .filter((a) => a.rate_mode === 'by_period' && a.id !== 'as-0001')
    .filter((_, i) => i % 17 === 3)
    .forEach((a, i) => {
      if (i % 2 === 0) a.norm_hours = null;
      else a.period_amount = null;
      a.hourly_rate = null;
      store.hoursFact[`${a.id}:${py}-${pm}`] = decimalString(String(rng.int(200, 340)));
    });

  // Tariff history: a change for about a third of the assignments; old entries have no norms.
  for (const a of store.assignments) {
    if (a.id !== 'as-0001' && !rng.chance(0.33)) continue;
    const effective = a.id === 'as-0001' ? '2026-01-01' : addDays(a.date_from, rng.int(20, 200));
    const old =
      a.id === 'as-0001'
        ? { period: 8_500_000, norm: '360', rate: rateFor(8_500_000, '360') }
        : {
            period: a.period_amount ? a.period_amount - 500_000 : null,
            norm: a.norm_hours,
            rate: a.hourly_rate,
          };
    const entry: RateChangeOut = {
      id: `rc-${pad4(++rateNo)}`,
      assignment_id: a.id,
      effective_from: effective,
      rate_mode: a.rate_mode,
      old_hourly_rate: old.rate,
      new_hourly_rate: a.hourly_rate,
      old_period_amount: old.period === null ? null : kopecks(old.period),
      new_period_amount: a.period_amount,
      target_amount: a.target_amount,
      changed_at: momentOn(addDays(effective, -3), 15, 40),
      changed_by: 'Финансовый отдел',
      basis: 'Индексация тарифа',
    };
    if (effective >= '2025-01-01') {
      entry.old_norm_hours = old.norm === null ? null : decimalString(old.norm);
      entry.new_norm_hours = a.norm_hours;
    } else {
      delete entry.basis;
    }
    store.rateChanges.push(entry);
  }
  return store;
}

function post(org: AreaStores['org'], siteId: string): string {
  return org.posts.find((p) => p.site_id === siteId && p.is_active)!.id;
}

/** Sites led by a senior: fills the organisation's `field_manager_*` from the seeded people. */
function appointSeniors(state: FakeState, store: PeopleStore, rng: Rng): void {
  const org = state.store('org');
  const zaitsev = store.employees.find((e) => e.id === 'emp-0010')!;
  const candidates = store.employees.filter(
    (e) => e.status === 'on_shift' && e.guard_category === 6 && e.id !== zaitsev.id,
  );
  org.sites.forEach((site, i) => {
    const senior =
      i < 4 ? zaitsev : i % 3 === 0 ? null : (candidates[i % Math.max(1, candidates.length)] ?? null);
    if (!senior && i >= 4 && rng.chance(0.5)) return;
    site.field_manager_employee_id = senior?.id ?? null;
    site.field_manager_name = senior?.display_name ?? null;
  });
}

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

const VIEW = ['core.employee.view'];
const EDIT = ['core.employee.edit'];
const RATE_EDIT = ['core.rate.edit'];
const EMPLOYEE_OPTIONAL = ['birth_date'] as const;

const people = (ctx: RequestContext) => peopleStore(ctx.state);

/** The ids of the sites whose people the person may see, or null for all. */
function peopleScope(ctx: RequestContext, user: FakeUser): Set<string> | null {
  return siteScope(ctx.state, user, ctx.state.store('org').sites);
}

function inScope(ctx: RequestContext, user: FakeUser, employee: EmployeeOut): boolean {
  return seesEmployee(ctx.state, user, employee.id, peopleScope(ctx, user));
}

/** Whether the person may see this placement: a scoped person only those at his own sites. */
function assignmentInScope(ctx: RequestContext, user: FakeUser, a: AssignmentRecord): boolean {
  const scope = peopleScope(ctx, user);
  return !scope || scope.has(a.site_id);
}

function visibleEmployee(ctx: RequestContext, user: FakeUser, employee: EmployeeOut): EmployeeOut {
  const shown = withoutHidden(employee, user, EMPLOYEE_OPTIONAL);
  // Where the person stands now is not the senior's to see when it is a site outside his scope.
  const scope = peopleScope(ctx, user);
  if (scope && shown.site_id && !scope.has(shown.site_id)) {
    shown.site_id = null;
    shown.site_name = null;
  }
  return shown;
}

function findEmployee(ctx: RequestContext, user: FakeUser, id: string): EmployeeOut {
  const employee = people(ctx).employees.find((e) => e.id === id);
  if (!employee || !inScope(ctx, user, employee)) return notFound('Сотрудник не найден');
  return employee;
}

function findAssignment(ctx: RequestContext, user: FakeUser, id: string): AssignmentRecord {
  const a = people(ctx).assignments.find((x) => x.id === id);
  if (!a || !assignmentInScope(ctx, user, a)) return notFound('Назначение не найдено');
  findEmployee(ctx, user, a.employee_id);
  return a;
}

function matchesFilter(ctx: RequestContext, e: EmployeeOut): boolean {
  const q = ctx.query;
  const status = q.get('status');
  const site = q.get('site_id');
  const entity = q.get('legal_entity_id');
  const region = q.get('region');
  const category = queryInt(q, 'guard_category');
  const debt = queryFlag(q, 'has_debt');
  const type = q.get('employment_type_id');
  const search = (q.get('q') ?? '').trim().toLowerCase();
  if (status && e.status !== status) return false;
  if (site && e.site_id !== site) return false;
  if (entity) {
    const current = currentAssignment(people(ctx), e.id, ctx.state.today);
    if (current?.legal_entity_id !== entity) return false;
  }
  if (region && e.region !== region) return false;
  if (category !== null && e.guard_category !== category) return false;
  if (debt !== null && e.has_debt !== debt) return false;
  if (type !== null && type !== '' && e.employment_type_id !== type) return false;
  if (search) {
    const digits = search.replace(/\D/g, '');
    const hay = `${e.display_name} ${e.personnel_no ?? ''}`.toLowerCase();
    const words = search.split(/\s+/);
    const byName = words.every((w) => hay.includes(w));
    const byPhone = digits.length >= 4 && (e.phone_normalized ?? '').includes(digits.slice(-10));
    if (!byName && !byPhone) return false;
  }
  return true;
}

function registerOf(ctx: RequestContext, user: FakeUser): EmployeeOut[] {
  return people(ctx)
    .employees.filter((e) => inScope(ctx, user, e) && matchesFilter(ctx, e))
    .sort((a, b) => a.display_name.localeCompare(b.display_name, 'ru'));
}

function duplicatesOf(
  store: PeopleStore,
  phone: string | null,
  passport: { series: string | null; number: string | null },
  excludeId: string | null,
): DuplicateReport {
  const hits: DuplicateHit[] = [];
  for (const e of store.employees) {
    if (e.id === excludeId) continue;
    if (phone && e.phone_normalized === phone)
      hits.push({ employee_id: e.id, display_name: e.display_name, matched_by: 'phone' });
    const p = store.passports[e.id];
    if (
      passport.number &&
      p &&
      p.number === passport.number &&
      (!passport.series || p.series === passport.series)
    )
      hits.push({ employee_id: e.id, display_name: e.display_name, matched_by: 'document' });
  }
  return hits.length > 0 ? { found: true, hits } : { found: false };
}

function pushHistory(
  ctx: RequestContext,
  user: FakeUser,
  employee: EmployeeOut,
  to: EmployeeStatus,
  basis: string | null,
) {
  const store = people(ctx);
  store.statusHistory.push({
    id: ctx.state.nextId('sh'),
    employee_id: employee.id,
    status_from: employee.status,
    status_to: to,
    changed_at: ctx.state.now(),
    changed_by: user.id,
    basis,
  });
  employee.status = to;
}

/** A tariff change: the fields the request names replace the assignment's, the others stay. */
function mergeTariff(a: TariffInput, request: Record<string, unknown>, given: TariffInput): TariffInput {
  const pick = <K extends Exclude<keyof TariffInput, 'rate_mode'>>(key: K) =>
    has(request, key) ? given[key] : a[key];
  return {
    rate_mode: given.rate_mode,
    period_amount: pick('period_amount'),
    norm_hours: pick('norm_hours'),
    hourly_rate: pick('hourly_rate'),
    target_amount: pick('target_amount'),
    fact_hours_for_target: pick('fact_hours_for_target'),
  };
}

function tariffFields(body: Record<string, unknown>, fields: Fields, required: boolean): TariffInput | null {
  const mode = body.rate_mode ?? (required ? 'by_period' : undefined);
  if (mode === undefined || mode === null) return null;
  if (mode !== 'by_period' && mode !== 'direct' && mode !== 'by_target') {
    fields.rate_mode = 'Выберите способ расчёта тарифа';
    return null;
  }
  const money = (key: string) => {
    const v = body[key];
    if (v === undefined || v === null) return null;
    if (!isKopecks(v) || v < 0) fields[key] = 'Сумма — целое число копеек не меньше нуля';
    return isKopecks(v) ? v : null;
  };
  const hours = (key: string) => {
    const v = body[key];
    if (v === undefined || v === null) return null;
    if (!isDecimal(v) || Number(v) <= 0) fields[key] = 'Часы — десятичная строка больше нуля';
    return isDecimal(v) && Number(v) > 0 ? v : null;
  };
  return {
    rate_mode: mode,
    period_amount: money('period_amount'),
    norm_hours: hours('norm_hours'),
    hourly_rate: hours('hourly_rate'),
    target_amount: money('target_amount'),
    fact_hours_for_target: hours('fact_hours_for_target'),
  };
}

function overlaps(
  a: { date_from: string; date_to: string | null },
  from: string,
  to: string | null,
): boolean {
  return a.date_from <= (to ?? '9999-12-31') && (a.date_to ?? '9999-12-31') >= from;
}

function placementWarnings(
  ctx: RequestContext,
  employee: EmployeeOut,
  postId: string,
  from: string,
  to: string | null,
  exceptId: string | null = null,
): AssignmentWarning[] {
  const org = ctx.state.store('org');
  const warnings: AssignmentWarning[] = [];
  const elsewhere = people(ctx).assignments.find(
    (a) =>
      a.employee_id === employee.id && a.id !== exceptId && a.post_id !== postId && overlaps(a, from, to),
  );
  if (elsewhere)
    warnings.push({
      code: 'busy_elsewhere',
      message: `${employee.display_name} в эти дни стоит на другом посту`,
      hint: `${elsewhere.site_name}, ${elsewhere.post_name}, с ${ruDate(elsewhere.date_from)}`,
    });
  if (employee.has_debt)
    warnings.push({
      code: 'blocking_debt',
      message: 'У сотрудника есть непогашенный долг, который блокирует расчёт',
      hint: null,
    });
  const post = org.posts.find((p) => p.id === postId)!;
  const license = people(ctx).documents.find(
    (d) => d.employee_id === employee.id && d.doc_type === 'guard_license' && d.is_active,
  );
  if (
    !license ||
    (post.required_guard_category !== null && (employee.guard_category ?? 0) < post.required_guard_category)
  )
    warnings.push({
      code: 'no_license',
      message: license
        ? `Для поста нужен ${post.required_guard_category}-й разряд`
        : 'Нет действующего удостоверения охранника',
    });
  return warnings;
}

function staffingDelta(ctx: RequestContext, siteId: string, change: () => void): StaffingDelta {
  const before = staffingOf(ctx.state, siteId);
  change();
  const after = staffingOf(ctx.state, siteId);
  return {
    site_id: siteId,
    required: after.required,
    assigned_before: before.assigned,
    assigned_after: after.assigned,
  };
}

/** The people a batch acts on: the body's string ids, a refusal of the field when there are none. */
function employeeIds(body: Record<string, unknown>, fields: Fields): string[] {
  const ids = Array.isArray(body.employee_ids)
    ? body.employee_ids.filter((x): x is string => typeof x === 'string')
    : [];
  if (ids.length === 0) fields.employee_ids = 'Выберите людей';
  return ids;
}

function activePostOf(ctx: RequestContext, postId: unknown, fields: Fields) {
  const org = ctx.state.store('org');
  const post = org.posts.find((p) => p.id === postId);
  if (!post) {
    fields.post_id = 'Выберите пост';
    return null;
  }
  const site = org.sites.find((s) => s.id === post.site_id)!;
  if (!post.is_active) fields.post_id = 'Пост снят: на него не назначают';
  else if (!site.is_active) fields.post_id = 'Объект закрыт: на его посты не назначают';
  return { post, site };
}

function refreshWhereabouts(ctx: RequestContext, employeeId: string) {
  const employee = people(ctx).employees.find((e) => e.id === employeeId);
  if (!employee) return;
  const current = currentAssignment(people(ctx), employeeId, ctx.state.today);
  const site = current ? ctx.state.store('org').sites.find((s) => s.id === current.site_id) : undefined;
  employee.site_id = site?.id ?? null;
  employee.site_name = site?.name ?? null;
  if (site) {
    employee.city = site.city;
    employee.region = site.region;
  }
}

function incompleteMissing(a: AssignmentRecord): string | null {
  if (a.rate_mode === 'by_period') {
    if (a.period_amount === null && !a.norm_hours) return 'Не заданы сумма за период и норма часов';
    if (a.period_amount === null) return 'Не задана сумма за период';
    if (!a.norm_hours) return 'Не задана норма часов: ставку не из чего посчитать';
  }
  if (a.rate_mode === 'direct' && !a.hourly_rate) return 'Не задана часовая ставка';
  if (a.rate_mode === 'by_target' && (a.target_amount === null || !a.fact_hours_for_target))
    return 'Не заданы целевая сумма и отработанные часы';
  return null;
}

/** How the register's export writes a state: for people, not as a code. */
const STATUS_WORDS: Record<EmployeeStatus, string> = {
  on_shift: 'На вахте',
  between_shifts: 'Между вахтами',
  reserve: 'В резерве',
  leave: 'В отпуске',
  sick: 'На больничном',
  fired: 'Уволен',
};

const RATE_TITLES: Record<RateMode, string> = {
  by_period: 'За период',
  direct: 'Часовая ставка',
  by_target: 'От целевой суммы',
};

declare module '../core/area' {
  interface AreaStores {
    people: PeopleStore;
  }
}

export default defineArea({
  name: 'people',
  dependsOn: ['auth', 'org'],
  seed({ state, rng }) {
    const store = state.init('people', seedPeople(state, rng));
    appointSeniors(state, store, rng);
    for (const [login, employeeId] of [
      ['guard', 'emp-0004'],
      ['senior', 'emp-0010'],
    ] as const) {
      const account = state.store('auth').accounts.find((a) => a.user.login === login);
      if (account) account.user.employee_id = employeeId;
    }
  },
  routes(router) {
    // Register ----------------------------------------------------------------------------------
    router.get('/api/v1/employees', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      const list = paged(ctx.state, registerOf(ctx, user), ctx.query);
      return { ...list, items: list.items.map((e) => visibleEmployee(ctx, user, e)) };
    });
    router.get('/api/v1/employees/views', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      const visible = people(ctx).employees.filter((e) => inScope(ctx, user, e));
      const views: EmploymentView[] = ctx.state.store('org')
        .employmentTypes.filter((t) => t.is_active)
        .map((t) => ({
          employment_type_id: t.id,
          title: t.title,
          count: visible.filter((e) => e.employment_type_id === t.id).length,
        }));
      views.push({
        employment_type_id: null,
        title: 'Без типа оформления',
        count: visible.filter((e) => e.employment_type_id === null).length,
      });
      // The total of the views is the number of people in the person's scope ("Все"), not of views.
      return listResponse(ctx.state, views, visible.length);
    });
    router.get('/api/v1/employees/duplicates', (ctx) => {
      ctx.requireAny(...VIEW);
      const phone = normalizePhone(ctx.query.get('phone') ?? '');
      return duplicatesOf(
        people(ctx),
        phone,
        { series: ctx.query.get('passport_series'), number: ctx.query.get('passport_number') },
        ctx.query.get('exclude_id'),
      );
    });
    router.get('/api/v1/employees/export', (ctx) => {
      ctx.requireAny('core.report.export');
      const user = ctx.requireAny(...VIEW);
      const rows = registerOf(ctx, user);
      const head = [
        'ФИО',
        'Табельный номер',
        'Телефон',
        'Город',
        'Состояние',
        'Объект',
        'Разряд',
        'Принят',
        'Уволен',
      ];
      const data = workbook([
        {
          name: 'Сотрудники',
          rows: [
            head,
            ...rows.map((e) => [
              e.display_name,
              e.personnel_no ?? '',
              e.phone_normalized ?? '',
              e.city ?? '',
              STATUS_WORDS[e.status],
              e.site_name ?? '',
              e.guard_category ?? '',
              dateCell(e.hired_at),
              dateCell(e.fired_at),
            ]),
          ],
        },
      ]);
      return file(data, `Сотрудники на ${ruDate(ctx.state.today)}.xlsx`, XLSX);
    });

    // Card ----------------------------------------------------------------------------------------
    router.post(
      '/api/v1/employees',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const last = text(body, 'last_name', fields, 'Укажите фамилию');
        const first = text(body, 'first_name', fields, 'Укажите имя');
        const birth = optionalDate(body, 'birth_date', fields);
        const hired = optionalDate(body, 'hired_at', fields);
        const rawPhone = optionalText(body, 'phone');
        const phone = rawPhone ? normalizePhone(rawPhone) : null;
        if (rawPhone && !phone)
          fields.phone = 'Телефон не распознан: нужен российский номер из десяти цифр после +7';
        const status = body.status ?? 'reserve';
        if (
          typeof status !== 'string' ||
          !['on_shift', 'between_shifts', 'reserve', 'leave', 'sick'].includes(status)
        )
          fields.status = 'Новый сотрудник не может быть сразу уволен';
        const type =
          typeof body.employment_type_id === 'string'
            ? ctx.state.store('org').employmentTypes.find((t) => t.id === body.employment_type_id)
            : undefined;
        if (body.employment_type_id && !type) fields.employment_type_id = 'Тип занятости не найден';
        check(fields);
        const store = people(ctx);
        const report = duplicatesOf(
          store,
          phone,
          { series: optionalText(body, 'passport_series'), number: optionalText(body, 'passport_number') },
          null,
        );
        const employee = buildEmployee({
          id: ctx.state.nextId('emp'),
          last_name: last,
          first_name: first,
          middle_name: optionalText(body, 'middle_name'),
          birth_date: birth,
          phone_normalized: phone,
          phone_extra: optionalText(body, 'phone_extra'),
          city: optionalText(body, 'city'),
          personnel_no: optionalText(body, 'personnel_no'),
          employment_type_id: type?.id ?? null,
          employment_type_title: type?.title ?? null,
          hired_at: hired,
          status: status as EmployeeStatus,
        });
        store.employees.push(employee);
        const series = optionalText(body, 'passport_series');
        const number = optionalText(body, 'passport_number');
        if (series || number) store.passports[employee.id] = { series: series ?? '', number: number ?? '' };
        store.statusHistory.push({
          id: ctx.state.nextId('sh'),
          employee_id: employee.id,
          status_from: null,
          status_to: employee.status,
          changed_at: ctx.state.now(),
          changed_by: user.id,
          basis: 'Приём на работу',
        });
        return { ...visibleEmployee(ctx, user, employee), duplicate_warning: report };
      },
      { idempotent: true },
    );
    router.get('/api/v1/employees/:id', (ctx) => {
      const user = ctx.user();
      const own = user.employee_id === ctx.params.id && user.permissions.includes('core.payslip.view_own');
      if (!own) ctx.requireAny(...VIEW);
      return visibleEmployee(ctx, user, findEmployee(ctx, user, ctx.params.id!));
    });
    router.patch('/api/v1/employees/:id', (ctx) => {
      const user = ctx.requireAny(...EDIT);
      const employee = findEmployee(ctx, user, ctx.params.id!);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const draft = { ...employee };
      for (const key of ['last_name', 'first_name'] as const)
        if (has(body, key)) {
          const v = body[key];
          if (typeof v !== 'string' || !v.trim())
            fields[key] = key === 'last_name' ? 'Фамилия не может быть пустой' : 'Имя не может быть пустым';
          else draft[key] = v.trim();
        }
      for (const key of ['middle_name', 'phone_extra', 'city', 'personnel_no'] as const)
        if (has(body, key)) draft[key] = optionalText(body, key);
      for (const key of ['birth_date', 'hired_at'] as const)
        if (has(body, key)) draft[key] = optionalDate(body, key, fields);
      if (has(body, 'phone')) {
        const raw = optionalText(body, 'phone');
        const phone = raw ? normalizePhone(raw) : null;
        if (raw && !phone)
          fields.phone = 'Телефон не распознан: нужен российский номер из десяти цифр после +7';
        draft.phone_normalized = phone;
      }
      if (has(body, 'employment_type_id')) {
        const type = ctx.state.store('org').employmentTypes.find((t) => t.id === body.employment_type_id);
        if (body.employment_type_id !== null && !type) fields.employment_type_id = 'Тип занятости не найден';
        draft.employment_type_id = type?.id ?? null;
        draft.employment_type_title = type?.title ?? null;
      }
      for (const key of ['status', 'fired_at', 'passport_series', 'passport_number'])
        if (has(body, key)) fields[key] = 'Это поле здесь не меняется: для него есть своё действие';
      check(fields);
      draft.display_name = displayName(draft);
      Object.assign(employee, draft);
      for (const a of people(ctx).assignments)
        if (a.employee_id === employee.id) a.employee_name = employee.display_name;
      return visibleEmployee(ctx, user, employee);
    });
    router.post(
      '/api/v1/employees/:id/status',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const employee = findEmployee(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const to = body.status;
        if (
          typeof to !== 'string' ||
          !['on_shift', 'between_shifts', 'reserve', 'leave', 'sick', 'fired'].includes(to)
        )
          check({ status: 'Выберите состояние' });
        if (to === 'fired') check({ status: 'Увольнение оформляется отдельно: с датой и причиной' });
        // A fired person may be brought back to work; the firing day stays on the card as history.
        if (employee.status !== to)
          pushHistory(ctx, user, employee, to as EmployeeStatus, optionalText(body, 'basis'));
        return visibleEmployee(ctx, user, employee);
      },
      { idempotent: true },
    );
    router.get('/api/v1/employees/:id/status-history', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      const employee = findEmployee(ctx, user, ctx.params.id!);
      const items = people(ctx)
        .statusHistory.filter((h) => h.employee_id === employee.id)
        .sort((a, b) => b.changed_at.localeCompare(a.changed_at))
        .map(({ employee_id: _e, ...entry }) => entry);
      return listResponse(ctx.state, items);
    });
    router.post(
      '/api/v1/employees/:id/fire',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const employee = findEmployee(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const firedAt = date(body, 'fired_at', fields);
        text(body, 'reason', fields, 'Укажите причину увольнения');
        if (firedAt && employee.hired_at && firedAt < employee.hired_at)
          fields.fired_at = `Дата увольнения раньше даты приёма (${ruDate(employee.hired_at)})`;
        check(fields);
        if (employee.status === 'fired')
          fail(409, 'already_fired', 'Сотрудник уже уволен', {
            hint: `Дата увольнения ${ruDate(employee.fired_at ?? firedAt)}`,
          });
        pushHistory(ctx, user, employee, 'fired', String(body.reason).trim());
        employee.fired_at = firedAt;
        // Every placement ends by the dismissal day, one that was to begin later too: it ends on
        // that day and so never begins.
        for (const a of people(ctx).assignments)
          if (a.employee_id === employee.id && (a.date_to === null || a.date_to > firedAt))
            a.date_to = firedAt;
        refreshWhereabouts(ctx, employee.id);
        return visibleEmployee(ctx, user, employee);
      },
      { idempotent: true },
    );

    // Documents -------------------------------------------------------------------------------
    router.get('/api/v1/employees/:id/documents', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      if (user.hidden_fields.includes('documents'))
        fail(403, 'forbidden', 'Документы сотрудников вам не открыты', {
          next_action: 'Обратитесь в отдел кадров',
        });
      const employee = findEmployee(ctx, user, ctx.params.id!);
      const items = people(ctx)
        .documents.filter((d) => d.employee_id === employee.id)
        .map(({ series: _s, ...doc }) => doc);
      return listResponse(ctx.state, items);
    });
    router.post(
      '/api/v1/employees/:id/documents',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const employee = findEmployee(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const type = body.doc_type;
        if (
          typeof type !== 'string' ||
          !['passport', 'snils', 'inn', 'guard_license', 'medical_check'].includes(type)
        )
          fields.doc_type = 'Выберите вид документа';
        const issuedAt = optionalDate(body, 'issued_at', fields);
        const expiresAt = optionalDate(body, 'expires_at', fields);
        const category = body.guard_category ?? null;
        if (category !== null && (type !== 'guard_license' || ![4, 5, 6].includes(category as number)))
          fields.guard_category = 'Разряд указывают только в удостоверении охранника: 4, 5 или 6';
        check(fields);
        const number = optionalText(body, 'number');
        const doc: DocumentRecord = {
          id: ctx.state.nextId('doc'),
          employee_id: employee.id,
          doc_type: type as DocType,
          series: optionalText(body, 'series'),
          number_last4: number ? number.slice(-4) : null,
          issued_by: optionalText(body, 'issued_by'),
          issued_at: issuedAt,
          expires_at: expiresAt,
          guard_category: category as number | null,
          is_active: expiresAt === null || expiresAt >= ctx.state.today,
        };
        people(ctx).documents.push(doc);
        if (type === 'guard_license' && typeof category === 'number') employee.guard_category = category;
        const { series: _s, ...wire } = doc;
        return wire;
      },
      { idempotent: true },
    );
    router.post(
      '/api/v1/employees/bulk-status',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const ids = employeeIds(body, fields);
        const to = body.status;
        if (
          typeof to !== 'string' ||
          !['on_shift', 'between_shifts', 'reserve', 'leave', 'sick'].includes(to)
        )
          fields.status = 'Выберите состояние (увольнение оформляется отдельно)';
        check(fields);
        let updated = 0;
        let skipped = 0;
        for (const id of new Set(ids)) {
          const employee = people(ctx).employees.find((e) => e.id === id);
          if (!employee || !inScope(ctx, user, employee) || employee.status === 'fired') {
            skipped += 1;
            continue;
          }
          if (employee.status !== to) {
            pushHistory(ctx, user, employee, to as EmployeeStatus, optionalText(body, 'basis'));
            updated += 1;
          }
        }
        return { updated, skipped };
      },
      { idempotent: true },
    );

    // Assignments -------------------------------------------------------------------------------
    router.get('/api/v1/employees/:id/assignments', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      const employee = findEmployee(ctx, user, ctx.params.id!);
      const items = people(ctx)
        .assignments.filter((a) => a.employee_id === employee.id && assignmentInScope(ctx, user, a))
        .sort((a, b) => b.date_from.localeCompare(a.date_from))
        .map((a) => assignmentOut(ctx.state, a));
      return listResponse(ctx.state, items);
    });

    const placementBody = (ctx: RequestContext, body: Record<string, unknown>, fields: Fields) => {
      const target = activePostOf(ctx, body.post_id, fields);
      const entity = ctx.state.store('org').legalEntities.find((l) => l.id === body.legal_entity_id);
      if (!entity) fields.legal_entity_id = 'Выберите юрлицо';
      const from = date(body, 'date_from', fields);
      const to = optionalDate(body, 'date_to', fields);
      if (from && to && to < from) fields.date_to = 'Последний день раньше первого';
      if (
        body.declared_shift_days !== undefined &&
        body.declared_shift_days !== null &&
        ![45, 60].includes(body.declared_shift_days as number)
      )
        fields.declared_shift_days = 'Вахта — 45 или 60 дней';
      const t = tariffFields(body, fields, true)!;
      return { target, entity, from, to, t };
    };

    router.post(
      '/api/v1/assignments',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const employee = people(ctx).employees.find((e) => e.id === body.employee_id);
        if (!employee || !inScope(ctx, user, employee)) fields.employee_id = 'Выберите сотрудника';
        else if (employee.status === 'fired') fields.employee_id = 'Сотрудник уволен: на пост не назначают';
        const { target, entity, from, to, t } = placementBody(ctx, body, fields);
        check(fields);
        const warnings = placementWarnings(ctx, employee!, target!.post.id, from, to);
        let created: AssignmentRecord | undefined;
        const staffing = staffingDelta(ctx, target!.site.id, () => {
          created = buildAssignment(ctx.state, {
            id: ctx.state.nextId('as'),
            employee: employee!,
            post_id: target!.post.id,
            legal_entity_id: entity!.id,
            date_from: from,
            date_to: to,
            ...t,
          });
          people(ctx).assignments.push(created);
        });
        refreshWhereabouts(ctx, employee!.id);
        return { ...assignmentOut(ctx.state, created!), warnings, staffing };
      },
      { idempotent: true },
    );
    router.post(
      '/api/v1/assignments/bulk',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const ids = employeeIds(body, fields);
        const { target, entity, from, to, t } = placementBody(ctx, body, fields);
        check(fields);
        const rows: BulkAssignmentRow[] = [];
        const staffing = staffingDelta(ctx, target!.site.id, () => {
          for (const id of ids) {
            const employee = people(ctx).employees.find((e) => e.id === id);
            const name = employee?.display_name ?? id;
            const refuse = (reason: string) =>
              rows.push({
                employee_id: id,
                employee_name: name,
                assignment_id: null,
                warnings: [],
                skipped_reason: reason,
              });
            if (!employee || !inScope(ctx, user, employee)) refuse('Сотрудник не найден или вне вашей зоны');
            else if (employee.status === 'fired') refuse('Сотрудник уволен');
            else if (
              people(ctx).assignments.some(
                (a) => a.employee_id === id && a.post_id === target!.post.id && overlaps(a, from, to),
              )
            )
              refuse('Уже стоит на этом посту в эти дни');
            else {
              const warnings = placementWarnings(ctx, employee, target!.post.id, from, to);
              const a = buildAssignment(ctx.state, {
                id: ctx.state.nextId('as'),
                employee,
                post_id: target!.post.id,
                legal_entity_id: entity!.id,
                date_from: from,
                date_to: to,
                ...t,
              });
              people(ctx).assignments.push(a);
              refreshWhereabouts(ctx, id);
              rows.push({
                employee_id: id,
                employee_name: name,
                assignment_id: a.id,
                warnings,
                skipped_reason: null,
              });
            }
          }
        });
        const created = rows.filter((r) => r.assignment_id).length;
        return { created, skipped: rows.length - created, rows, staffing };
      },
      { idempotent: true },
    );
    router.post(
      '/api/v1/assignments/:id/close',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const a = findAssignment(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const last = date(body, 'date_to', fields);
        if (last && last < a.date_from) fields.date_to = 'Последний день раньше первого дня назначения';
        check(fields);
        if (a.date_to !== null)
          fail(409, 'already_closed', 'Назначение уже закрыто', {
            hint: `Последний день — ${ruDate(a.date_to)}`,
            next_action: 'Чтобы изменить срок, продлите назначение',
          });
        a.date_to = last;
        refreshWhereabouts(ctx, a.employee_id);
        return assignmentOut(ctx.state, a);
      },
      { idempotent: true },
    );
    router.post('/api/v1/assignments/:id/extend', (ctx) => {
      const user = ctx.requireAny(...EDIT);
      const a = findAssignment(ctx, user, ctx.params.id!);
      const body = ctx.objectBody();
      if (!has(body, 'date_to')) check({ date_to: 'Укажите новый последний день или «без срока»' });
      if (body.date_to !== null && !isDate(body.date_to)) check({ date_to: 'Дата не распознана' });
      extendOne(ctx, a, body.date_to as string | null, body.confirm_busy_elsewhere === true);
      return assignmentOut(ctx.state, a);
    });
    router.post('/api/v1/assignments/extend/bulk', (ctx) => {
      const user = ctx.requireAny(...EDIT);
      const body = ctx.objectBody();
      const ids = Array.isArray(body.assignment_ids)
        ? body.assignment_ids.filter((x): x is string => typeof x === 'string')
        : [];
      if (ids.length === 0) check({ assignment_ids: 'Выберите назначения' });
      if (!has(body, 'date_to') || (body.date_to !== null && !isDate(body.date_to)))
        check({ date_to: 'Укажите новый последний день' });
      const skipped: ExtendSkipped[] = [];
      let extended = 0;
      for (const id of ids) {
        const a = people(ctx).assignments.find((x) => x.id === id);
        const label = a ? `${a.employee_name.split(' ').slice(0, 2).join(' ')} · ${a.site_name}` : id;
        try {
          const found = findAssignment(ctx, user, id);
          extendOne(ctx, found, body.date_to as string | null, false);
          extended += 1;
        } catch (e) {
          const reason = (e as { envelope?: { message?: string; hint?: string } }).envelope;
          skipped.push({
            assignment_id: id,
            label,
            reason: [reason?.message, reason?.hint].filter(Boolean).join(': ') || 'Не продлено',
          });
        }
      }
      const summary =
        skipped.length === 0
          ? `Продлено назначений: ${extended}`
          : `Продлено назначений: ${extended}, не продлено: ${skipped.length} — причины в списке`;
      return { extended, skipped, summary };
    });
    router.get('/api/v1/assignments/on-shift-unassigned', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.timesheet.view');
      const siteId = ctx.query.get('site_id');
      const store = people(ctx);
      const today = ctx.state.today;
      const org = ctx.state.store('org');
      const items: OnShiftUnassignedOut[] = [];
      for (const e of store.employees) {
        if (e.status !== 'on_shift' || !inScope(ctx, user, e)) continue;
        const own = store.assignments.filter((a) => a.employee_id === e.id);
        if (own.some((a) => a.date_to === null || a.date_to >= today)) continue;
        const last = own.sort((a, b) => (b.date_to ?? '').localeCompare(a.date_to ?? ''))[0];
        if (siteId && last?.site_id !== siteId) continue;
        const site = last ? org.sites.find((s) => s.id === last.site_id) : undefined;
        const post = last ? org.posts.find((p) => p.id === last.post_id) : undefined;
        const blocked = !last
          ? 'Назначений не было ни разу'
          : !site?.is_active
            ? 'Объект закрыт'
            : !post?.is_active
              ? 'Пост снят'
              : null;
        items.push({
          employee_id: e.id,
          employee_name: e.display_name,
          assignment_id: last?.id ?? null,
          site_id: last?.site_id ?? null,
          post_id: last?.post_id ?? null,
          site_name: last?.site_name ?? null,
          post_name: last?.post_name ?? null,
          date_from: last?.date_from ?? null,
          date_to: last?.date_to ?? null,
          extend_blocked_reason: blocked,
          next_action: blocked
            ? last
              ? 'Назначьте человека на действующий пост в карточке сотрудника'
              : 'Назначьте человека на пост в карточке сотрудника'
            : null,
        });
      }
      const sites = new Set(items.map((i) => i.site_id).filter(Boolean)).size;
      const summary =
        items.length === 0
          ? `На ${ruDate(today)} все люди на вахте стоят на постах`
          : `На ${ruDate(today)} на вахте без назначения: ${items.length} чел., объектов: ${sites}`;
      return { on_date: today, items, total: items.length, sites, summary };
    });
    router.post(
      '/api/v1/assignments/:id/transfer',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const a = findAssignment(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const target = activePostOf(ctx, body.post_id, fields);
        const from = date(body, 'date_from', fields);
        if (from && from <= a.date_from)
          fields.date_from = 'Перевод начинается позже начала текущего назначения';
        const entity =
          body.legal_entity_id === undefined || body.legal_entity_id === null || body.legal_entity_id === ''
            ? ctx.state.store('org').legalEntities.find((l) => l.id === a.legal_entity_id)
            : ctx.state.store('org').legalEntities.find((l) => l.id === body.legal_entity_id);
        if (!entity) fields.legal_entity_id = 'Юрлицо не найдено';
        check(fields);
        if (a.date_to !== null)
          fail(409, 'already_closed', 'Назначение уже закрыто', {
            hint: `Последний день — ${ruDate(a.date_to)}`,
            next_action: 'Назначьте человека на новый пост',
          });
        const employee = people(ctx).employees.find((e) => e.id === a.employee_id)!;
        const warnings = placementWarnings(ctx, employee, target!.post.id, from, null, a.id);
        let moved!: AssignmentRecord;
        const staffing = staffingDelta(ctx, target!.site.id, () => {
          a.date_to = addDays(from, -1);
          moved = buildAssignment(ctx.state, {
            id: ctx.state.nextId('as'),
            employee,
            post_id: target!.post.id,
            legal_entity_id: entity!.id,
            date_from: from,
            date_to: null,
            rate_mode: a.rate_mode,
            period_amount: a.period_amount,
            norm_hours: a.norm_hours,
            hourly_rate: a.rate_mode === 'direct' ? a.hourly_rate : null,
            target_amount: a.target_amount,
            fact_hours_for_target: a.fact_hours_for_target,
          });
          people(ctx).assignments.push(moved);
        });
        refreshWhereabouts(ctx, employee.id);
        return { ...assignmentOut(ctx.state, moved), warnings, staffing };
      },
      { idempotent: true },
    );
    router.post(
      '/api/v1/assignments/:id/rate-change',
      (ctx) => {
        const user = ctx.requireAny(...RATE_EDIT);
        const a = findAssignment(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const effective = date(body, 'effective_from', fields);
        text(body, 'basis', fields, 'Укажите основание изменения тарифа');
        if (effective && (effective < a.date_from || (a.date_to !== null && effective > a.date_to)))
          fields.effective_from = 'Дата вне срока назначения';
        const given = tariffFields({ ...body, rate_mode: body.rate_mode ?? a.rate_mode }, fields, true)!;
        check(fields);
        const merged = mergeTariff(a, body, given);
        return recordRateChange(ctx, user, a, merged, effective, String(body.basis).trim());
      },
      { idempotent: true },
    );
    router.get('/api/v1/assignments/:id/rate-changes', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.rate.view');
      const a = findAssignment(ctx, user, ctx.params.id!);
      const items = people(ctx)
        .rateChanges.filter((r) => r.assignment_id === a.id)
        .sort((x, y) => y.effective_from.localeCompare(x.effective_from));
      return listResponse(ctx.state, items);
    });
    router.get('/api/v1/assignments/incomplete-rate', (ctx) => {
      const user = ctx.requireAny('core.rate.view', 'core.payroll.view', 'core.dashboard.view');
      const year = queryInt(ctx.query, 'year');
      const month = queryInt(ctx.query, 'month');
      if (year === null || month === null || month < 1 || month > 12) check({ month: 'Укажите месяц' });
      const siteId = ctx.query.get('site_id');
      const scope = siteScope(ctx.state, user, ctx.state.store('org').sites);
      const [from, to] = [monthStart(year!, month!), monthEnd(year!, month!)];
      const store = people(ctx);
      const items: IncompleteRateOut[] = [];
      for (const a of store.assignments) {
        if (!overlaps(a, from, to) || (siteId && a.site_id !== siteId) || (scope && !scope.has(a.site_id)))
          continue;
        const missing = incompleteMissing(a);
        if (!missing) continue;
        const sibling = store.assignments.find(
          (b) =>
            b.id !== a.id &&
            b.employee_id === a.employee_id &&
            b.site_id === a.site_id &&
            b.period_amount !== null &&
            b.norm_hours,
        );
        const item: IncompleteRateOut = {
          assignment_id: a.id,
          employee_id: a.employee_id,
          employee_name: a.employee_name,
          site_id: a.site_id,
          site_name: a.site_name,
          post_name: a.post_name,
          date_from: a.date_from,
          date_to: a.date_to,
          rate_mode: a.rate_mode,
          rate_mode_title: RATE_TITLES[a.rate_mode],
          period_amount: a.period_amount,
          norm_hours: a.norm_hours,
          hourly_rate: a.hourly_rate,
          missing,
        };
        const fact = store.hoursFact[`${a.id}:${year}-${month}`];
        if (fact) item.hours_fact = fact;
        if (sibling) {
          item.suggested_period_amount = sibling.period_amount;
          item.suggested_norm_hours = sibling.norm_hours;
        }
        items.push(item);
      }
      const employees = new Set(items.map((i) => i.employee_id)).size;
      const sites = new Set(items.map((i) => i.site_id)).size;
      const summary =
        items.length === 0
          ? 'У всех назначений месяца тариф заполнен'
          : `Тариф не заполнен у ${items.length} назначений: людей ${employees}, объектов ${sites}. Без тарифа начислить нечего`;
      return { year, month, items, total: items.length, employees, sites, summary };
    });
    router.post('/api/v1/assignments/rate-changes/bulk', (ctx) => {
      const user = ctx.requireAny(...RATE_EDIT);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const effective = date(body, 'effective_from', fields);
      const basis = text(body, 'basis', fields, 'Укажите основание изменения тарифов');
      const items = Array.isArray(body.items) ? (body.items as Record<string, unknown>[]) : [];
      if (items.length === 0) fields.items = 'Нет строк с тарифами';
      check(fields);
      const skipped: ExtendSkipped[] = [];
      let applied = 0;
      for (const item of items) {
        const id = String(item?.assignment_id ?? '');
        const a = people(ctx).assignments.find((x) => x.id === id);
        const label = a ? `${a.employee_name.split(' ').slice(0, 2).join(' ')} · ${a.site_name}` : id;
        const itemFields: Fields = {};
        const given = a
          ? tariffFields({ ...item, rate_mode: item.rate_mode ?? a.rate_mode }, itemFields, true)
          : null;
        if (
          !a ||
          !assignmentInScope(ctx, user, a) ||
          !inScope(
            ctx,
            user,
            people(ctx).employees.find((e) => e.id === a.employee_id)!,
          )
        ) {
          skipped.push({ assignment_id: id, label, reason: 'Назначение не найдено' });
          continue;
        }
        if (Object.keys(itemFields).length > 0 || !given) {
          skipped.push({
            assignment_id: id,
            label,
            reason: Object.values(itemFields)[0] ?? 'Тариф не распознан',
          });
          continue;
        }
        const merged = mergeTariff(a, item, given);
        if (incompleteMissing({ ...a, ...tariff(merged) })) {
          skipped.push({ assignment_id: id, label, reason: incompleteMissing({ ...a, ...tariff(merged) })! });
          continue;
        }
        recordRateChange(ctx, user, a, merged, effective < a.date_from ? a.date_from : effective, basis);
        applied += 1;
      }
      const summary =
        skipped.length === 0
          ? `Тарифы записаны: ${applied}`
          : `Тарифы записаны: ${applied}, пропущено: ${skipped.length}`;
      return { applied, skipped, summary };
    });
  },
});

function extendOne(ctx: RequestContext, a: AssignmentRecord, to: string | null, confirmed: boolean): void {
  const org = ctx.state.store('org');
  const store = people(ctx);
  const site = org.sites.find((s) => s.id === a.site_id)!;
  const post = org.posts.find((p) => p.id === a.post_id)!;
  if (!site.is_active)
    fail(409, 'site_closed', 'Объект закрыт: назначение не продлить', {
      next_action: 'Назначьте человека на действующий объект',
    });
  if (!post.is_active)
    fail(409, 'post_removed', 'Пост снят: назначение не продлить', {
      next_action: 'Назначьте человека на другой пост',
    });
  if (a.date_to === to) return; // the same last day again: nothing new, no second entry
  if (to !== null && to < a.date_from) check({ date_to: 'Последний день раньше первого дня назначения' });
  const employee = store.employees.find((e) => e.id === a.employee_id)!;
  if (employee.status === 'fired') {
    if (!employee.fired_at || (a.date_to !== null && employee.fired_at <= a.date_to))
      fail(409, 'employee_fired', 'Сотрудник уволен: продлевать некуда', {
        hint: employee.fired_at
          ? `День увольнения — ${ruDate(employee.fired_at)}`
          : 'Дата увольнения не указана',
      });
    if (to === null || to > employee.fired_at) to = employee.fired_at;
  }
  const added = { date_from: a.date_to ? addDays(a.date_to, 1) : a.date_from, date_to: to };
  const other = store.assignments.find(
    (b) =>
      b.employee_id === a.employee_id &&
      b.id !== a.id &&
      b.post_id !== a.post_id &&
      overlaps(b, added.date_from, added.date_to),
  );
  if (other && !confirmed)
    fail(409, 'busy_elsewhere', `${employee.display_name} в эти дни стоит на другом посту`, {
      hint: `${other.site_name}, ${other.post_name}, с ${ruDate(other.date_from)}${other.date_to ? ` по ${ruDate(other.date_to)}` : ''}`,
      next_action: 'Если человек действительно работает на двух постах, нажмите «Продлить» ещё раз',
    });
  a.date_to = to;
  a.extensions.push(to ?? 'без срока');
  refreshWhereabouts(ctx, a.employee_id);
}

function recordRateChange(
  ctx: RequestContext,
  user: FakeUser,
  a: AssignmentRecord,
  next: TariffInput,
  effective: string,
  basis: string,
): RateChangeOut {
  const computed = tariff(next);
  const entry: RateChangeOut = {
    id: ctx.state.nextId('rc'),
    assignment_id: a.id,
    effective_from: effective,
    rate_mode: computed.rate_mode,
    old_hourly_rate: a.hourly_rate,
    new_hourly_rate: computed.hourly_rate,
    old_period_amount: a.period_amount,
    new_period_amount: computed.period_amount,
    target_amount: computed.target_amount,
    old_norm_hours: a.norm_hours,
    new_norm_hours: computed.norm_hours,
    changed_at: ctx.state.now(),
    changed_by: user.display_name,
    basis,
  };
  Object.assign(a, computed);
  people(ctx).rateChanges.push(entry);
  return entry;
}

/** The assignments that overlap a month (for the payroll and timesheet areas). */
export function assignmentsInMonth(state: FakeState, year: number, month: number): AssignmentRecord[] {
  const [from, to] = [monthStart(year, month), monthEnd(year, month)];
  return peopleStore(state).assignments.filter((a) => overlaps(a, from, to));
}
