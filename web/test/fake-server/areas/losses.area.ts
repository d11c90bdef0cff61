// The fake server's debts, losses, uniform and travel tickets, with the losses module's routes:
// debts with schedules and repayments, decisions at dismissal, the losses report, opening
// balances pasted as a sheet, the uniform catalog with dated prices and its issue, early leave.
// Decisions:
// - A decision is recorded, never implied: decisions, write-offs, schedules, price cancellations
//   and early leave without their text are refused and store nothing.
// - Schedules in words and month plans come from losses-kit/rules.ts, shared with the money area.
// - `has_debt` is true exactly while an active debt has an outstanding sum, after every change.
// - Opening balances match by surname and initials (namesakes come back `ambiguous`); `dry_run`
//   writes nothing and needs no basis, a write does.
// - Debt types are titled as the pay-sheet columns, so a copied sheet names its kinds rightly.
// - A uniform price runs from its day; a cancelled line stays in history; the last cannot go.
// - Issuing uniform requires a key (428 without), since it creates a debt; other writes replay one.
// - A monthly schedule sent without its sum takes the type's default; a type without one refuses.
// - A ticket and its debt agree (losses-kit/rules.ts): the compensation applied is kept on the
//   ticket, at most the settings' limit, and the debt is the price less it; a ticket shows
//   compensated only when it is, and "at once" only when its debt is withheld in one sum. Early
//   leave without a confirmed reason withdraws the compensation into the debt, withheld at once.
import { kopecks, type Kopecks } from '@/shared/api/types';
import type {
  DebtDecisionKind,
  DebtOut,
  DebtScheduleTypeOut,
  DebtTypeNameOut,
  DecisionOut,
  LossCut,
  LossType,
  OpeningBalanceRowOut,
  OpeningBalanceTypeOut,
  RepaymentOut,
  TicketState,
  UniformIssueOut,
  UniformItem,
  UniformLine,
  UniformPrice,
} from '@/shared/api/endpoints/losses';
import { defineArea } from '../core/area';
import { fail, notFound, requireKey, type FakeUser, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { Rng } from '../core/rng';
import type { FakeState } from '../core/state';
import {
  check,
  date,
  type Fields,
  has,
  isDate,
  isKopecks,
  optionalText,
  queryFlag,
  queryInt,
  rub,
  text,
} from '../core/forms';
import { addDays, momentOn, monthEnd, monthStart, ruDate, stamp } from '../core/calendar';
import { seesEmployee } from './org-kit/visibility';
import { currentAssignment } from './people-kit/rules';
import {
  buildDebt,
  DEBT_TYPES,
  refreshDebt,
  refreshHasDebt,
  SCHEDULE_TYPES,
  ticketCompensationLimit,
  ticketWithheldAtOnce,
  type DebtRecord,
} from './losses-kit/rules';

export interface LossRecord {
  id: string;
  debt_id: string;
  employee_id: string;
  employee_name: string;
  loss_type: string;
  title: string;
  amount: Kopecks;
  decided_by: string;
  decided_at: string;
}

export interface UniformItemRecord
  extends
    Required<Pick<UniformItem, 'is_active'>>,
    Omit<UniformItem, 'price' | 'price_since' | 'is_active' | 'issues_count'> {
  prices: UniformPrice[];
}

export interface TicketRecord {
  employee_id: string;
  price: Kopecks;
  /** The compensation applied to the ticket: the debt is the price less it; 0 when none was. */
  compensation: Kopecks;
  debt_id: string | null;
  left_early: boolean;
  reason_confirmed: boolean;
  left_at: string | null;
}

export interface LossesStore {
  debtTypes: DebtTypeNameOut[];
  scheduleTypes: DebtScheduleTypeOut[];
  debts: DebtRecord[];
  repayments: RepaymentOut[];
  decisions: DecisionOut[];
  losses: LossRecord[];
  opening: { migrated: boolean; migrated_at: string | null };
  uniform: UniformItemRecord[];
  issues: UniformIssueOut[];
  tickets: TicketRecord[];
}

export const lossesStore = (state: FakeState) => state.store('losses');

/** The wire form: without the area's own marks. */
export function debtOut(debt: DebtRecord): DebtOut {
  const { opening_balance: _o, ...wire } = debt;
  return wire;
}

function priceOn(item: UniformItemRecord, day: string): UniformPrice | undefined {
  return item.prices
    .filter((p) => !p.cancelled && p.effective_from <= day)
    .sort(
      (a, b) => b.effective_from.localeCompare(a.effective_from) || b.created_at.localeCompare(a.created_at),
    )[0];
}

export function uniformItemOut(state: FakeState, item: UniformItemRecord, withCount: boolean): UniformItem {
  const { prices, ...rest } = item;
  const current = priceOn(item, state.today) ?? prices[0];
  const out: UniformItem = {
    ...rest,
    price: current?.price ?? kopecks(0),
    // A single row carried over from old records says nothing of its start day.
    price_since: current && (prices.length > 1 || current.author) ? current.effective_from : null,
  };
  if (withCount)
    out.issues_count = lossesStore(state).issues.filter((i) =>
      i.lines.some((l) => l.uniform_item_id === item.id),
    ).length;
  return out;
}

function seedLosses(state: FakeState, rng: Rng): LossesStore {
  const today = state.today;
  const people = state.store('people');
  const store: LossesStore = {
    debtTypes: DEBT_TYPES,
    scheduleTypes: SCHEDULE_TYPES,
    debts: [],
    repayments: [],
    decisions: [],
    losses: [],
    opening: { migrated: false, migrated_at: null },
    uniform: [],
    issues: [],
    tickets: [],
  };
  const catalog: [string, string, number, number | null][] = [
    ['jacket', 'Куртка утеплённая', 450_000, 380_000],
    ['trousers', 'Брюки форменные', 180_000, null],
    ['shirt', 'Рубашка с шевроном', 120_000, 95_000],
    ['boots', 'Берцы зимние', 390_000, null],
    ['cap', 'Кепи', 45_000, null],
    ['belt', 'Ремень', 60_000, null],
    ['raincoat', 'Плащ-дождевик', 150_000, null],
    ['badge', 'Нагрудный знак', 25_000, null],
  ];
  catalog.forEach(([code, title, price, oldPrice], i) => {
    const prices: UniformPrice[] = [];
    if (oldPrice !== null)
      prices.push({
        id: `up-${i + 1}-1`,
        price: kopecks(oldPrice),
        effective_from: '2025-01-01',
        basis: null,
        created_at: momentOn('2025-01-01', 9),
        author: null,
      });
    prices.push({
      id: `up-${i + 1}-2`,
      price: kopecks(price),
      effective_from: oldPrice !== null ? '2026-03-01' : '2025-01-01',
      basis: oldPrice !== null ? 'Новый договор с поставщиком' : null,
      created_at: momentOn(oldPrice !== null ? '2026-02-20' : '2025-01-01', 12),
      author: oldPrice !== null ? 'Лебедева Марина Сергеевна' : null,
    });
    store.uniform.push({
      id: `ui-${i + 1}`,
      code,
      title,
      sort_order: (i + 1) * 10,
      is_active: code !== 'badge',
      prices,
    });
  });

  let debtNo = 0;
  const nextDebt = () => `debt-${String(++debtNo).padStart(3, '0')}`;
  const employee = (id: string) => people.employees.find((e) => e.id === id)!;
  const entityOf = (id: string) =>
    currentAssignment(people, id, today)?.legal_entity_id ??
    people.assignments.find((a) => a.employee_id === id)?.legal_entity_id ??
    'le-1';
  const addDebt = (
    employeeId: string,
    type: string,
    amount: number,
    extra: Partial<Parameters<typeof buildDebt>[0]> = {},
  ) => {
    const e = employee(employeeId);
    const debt = buildDebt({
      id: nextDebt(),
      employee_id: e.id,
      employee_name: e.display_name,
      legal_entity_id: entityOf(e.id),
      debt_type: type,
      initial_amount: amount,
      created_at: momentOn(addDays(today, -rng.int(20, 400)), 13),
      origin:
        type === 'uniform'
          ? 'Выдача формы'
          : type === 'shortage'
            ? 'Отчёт подотчётного лица'
            : type === 'ticket'
              ? 'Проездной билет'
              : 'Вручную',
      ...extra,
    });
    store.debts.push(debt);
    return debt;
  };
  const repay = (debt: DebtRecord, amount: number, daysAgo: number, throughSheet = true) => {
    const r: RepaymentOut = {
      id: `rp-${store.repayments.length + 1}`,
      debt_id: debt.id,
      amount: kopecks(amount),
      payroll_employee_id: throughSheet ? `pe-${debt.employee_id}-${daysAgo}` : null,
      created_at: momentOn(addDays(today, -daysAgo), 16),
      created_by: throughSheet ? null : 'Лебедева Марина Сергеевна',
    };
    store.repayments.push(r);
    debt.outstanding = kopecks(Math.max(0, debt.outstanding - amount));
    refreshDebt(debt);
  };

  // The fixed debts.
  const first = addDebt('emp-0001', 'uniform', 570_000, {
    schedule_type: 'per_payroll',
    schedule_value: 100_000,
    description: 'Куртка утеплённая, брюки форменные',
  });
  repay(first, 100_000, 45);
  repay(first, 100_000, 14);
  const firedWithDebt = people.employees.find(
    (e) => e.status === 'fired' && e.fired_at && e.fired_at >= addDays(today, -60),
  )!;
  addDebt(firedWithDebt.id, 'advance', 1_500_000, {
    schedule_type: 'full_at_once',
    basis: 'Аванс перед вахтой',
  });

  // Everybody else.
  const candidates = people.employees.filter((e) => e.id !== 'emp-0001' && e.id !== firedWithDebt.id);
  for (const e of candidates) {
    if (!rng.chance(e.status === 'fired' ? 0.35 : 0.18)) continue;
    const type = rng.pick([
      'uniform',
      'uniform',
      'advance',
      'ticket',
      'training',
      'fine',
      'loan',
      'car_repair',
      'shortage',
    ]);
    const amount = rng.int(3, 80) * 10_000;
    const schedule = rng.pick([
      'per_payroll',
      'per_payroll',
      'equal_parts',
      'percent_of_payout',
      'full_at_once',
      'manual',
    ]);
    const value =
      schedule === 'per_payroll'
        ? rng.int(5, 30) * 10_000
        : schedule === 'equal_parts'
          ? rng.int(2, 6)
          : schedule === 'percent_of_payout'
            ? rng.pick([10, 20, 30])
            : null;
    const debt = addDebt(e.id, type, amount, { schedule_type: schedule, schedule_value: value });
    if (rng.chance(0.5)) repay(debt, Math.min(debt.outstanding, rng.int(1, 5) * 10_000), rng.int(10, 90));
    if (rng.chance(0.15)) repay(debt, debt.outstanding, rng.int(5, 30));
  }
  // Tickets: "emp-0003" holds one bought by the company; then people on a rotation: some owe the
  // whole price (the compensation not applied yet), the others are compensated up to the
  // settings' limit and owe what lies above it (those debts are made last, below, so the debts
  // before keep their numbers).
  const limit = ticketCompensationLimit(state);
  const compensated = (e: { ticket_compensation_used: boolean }, price: number) =>
    kopecks(e.ticket_compensation_used ? 0 : Math.min(price, limit));
  const schedule = { schedule_type: 'per_payroll', schedule_value: 200_000 };
  store.tickets.push({
    employee_id: 'emp-0003',
    price: kopecks(1_250_000),
    compensation: compensated(employee('emp-0003'), 1_250_000),
    debt_id: null,
    left_early: false,
    reason_confirmed: false,
    left_at: null,
  });
  for (const e of people.employees
    .filter((x) => x.employment_type_id === 'et-2' && x.id !== 'emp-0003')
    .slice(0, 25)) {
    const price = rng.int(60, 180) * 10_000;
    const owedInFull = !e.ticket_compensation_used && rng.chance(0.5);
    const debt = owedInFull ? addDebt(e.id, 'ticket', price, schedule) : null;
    store.tickets.push({
      employee_id: e.id,
      price: kopecks(price),
      compensation: owedInFull ? kopecks(0) : compensated(e, price),
      debt_id: debt?.id ?? null,
      left_early: false,
      reason_confirmed: false,
      left_at: null,
    });
  }
  // A year of losses: written-off debts of fired people.
  const deciders = ['Орлов Геннадий Петрович', 'Лебедева Марина Сергеевна'];
  const fired = people.employees.filter((e) => e.status === 'fired');
  for (let m = 0; m < 12; m++) {
    const day = addDays(monthStart(+today.slice(0, 4), +today.slice(5, 7)), -30 * m - rng.int(1, 25));
    for (let k = 0; k < rng.int(0, 3); k++) {
      const e = rng.pick(fired);
      const type = rng.pick(['uniform', 'advance', 'shortage', 'fine']);
      const debt = addDebt(e.id, type, rng.int(5, 60) * 10_000, { status: 'written_off' });
      const amount = debt.outstanding;
      debt.outstanding = kopecks(0);
      refreshDebt(debt);
      const decidedBy = rng.pick(deciders);
      const at = momentOn(day, 17);
      store.decisions.push({
        debt_id: debt.id,
        employee_id: e.id,
        decision: 'write_off',
        basis: 'Взыскание нецелесообразно',
        amount,
        loss_id: `loss-${store.losses.length + 1}`,
        decided_at: at,
      });
      store.losses.push({
        id: `loss-${store.losses.length + 1}`,
        debt_id: debt.id,
        employee_id: e.id,
        employee_name: e.display_name,
        loss_type: type,
        title: debt.debt_type_title,
        amount,
        decided_by: decidedBy,
        decided_at: at,
      });
    }
  }
  // Uniform issues of the fixed debt.
  store.issues.push({
    id: 'uis-1',
    employee_id: 'emp-0001',
    legal_entity_id: first.legal_entity_id,
    issued_at: first.created_at,
    total_amount: first.initial_amount,
    debt_id: first.id,
    lines: [
      {
        id: 'uil-1',
        uniform_item_id: 'ui-1',
        title: 'Куртка утеплённая',
        quantity: 1,
        price: kopecks(390_000),
        amount: kopecks(390_000),
      },
      {
        id: 'uil-2',
        uniform_item_id: 'ui-2',
        title: 'Брюки форменные',
        quantity: 1,
        price: kopecks(180_000),
        amount: kopecks(180_000),
      },
    ],
  });
  // What the compensation leaves owed of a ticket dearer than the limit.
  for (const t of store.tickets) {
    const rest = t.price - t.compensation;
    if (t.debt_id || t.compensation === 0 || rest <= 0) continue;
    const e = employee(t.employee_id);
    const debt = buildDebt({
      id: nextDebt(),
      employee_id: e.id,
      employee_name: e.display_name,
      legal_entity_id: entityOf(e.id),
      debt_type: 'ticket',
      initial_amount: rest,
      created_at: momentOn(addDays(today, -30), 13),
      origin: 'Проездной билет',
      description: `Билет ${rub(t.price)}, компенсация ${rub(t.compensation)}`,
      ...schedule,
    });
    store.debts.push(debt);
    t.debt_id = debt.id;
  }
  return store;
}

// ---------------------------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------------------------

const VIEW = ['core.debt.view'];
const EDIT = ['core.debt.edit'];
/** The uniform catalog is changed with the dictionary right (and by the administrators' rights). */
const UNIFORM_EDIT = ['core.dictionary.edit', 'core.setting.edit', 'core.dictionary.manage'];
const losses = (ctx: RequestContext) => lossesStore(ctx.state);

function findDebt(ctx: RequestContext, id: string): DebtRecord {
  return losses(ctx).debts.find((d) => d.id === id) ?? notFound('Долг не найден');
}

function findEmployee(ctx: RequestContext, user: FakeUser, id: string) {
  const e = ctx.state.store('people').employees.find((x) => x.id === id);
  if (!e || !seesEmployee(ctx.state, user, e.id)) return notFound('Сотрудник не найден');
  return e;
}

function finalSettlement(ctx: RequestContext, employeeId: string) {
  const e = ctx.state.store('people').employees.find((x) => x.id === employeeId)!;
  const store = losses(ctx);
  const decided = new Set(store.decisions.map((d) => d.debt_id));
  const open = store.debts.filter((d) => d.employee_id === e.id && d.is_blocking && !decided.has(d.id));
  const pending: LossType[] = open.map((d) => ({
    loss_type: d.debt_type,
    title: d.debt_type_title,
    cases: 1,
    people: 1,
    amount: d.outstanding,
    debt_id: d.id,
  }));
  const blocked = e.status === 'fired' && pending.length > 0;
  return {
    employee_id: e.id,
    is_fired: e.status === 'fired',
    blocked,
    pending,
    decided: store.decisions.filter((d) => d.employee_id === e.id).length,
    reason: blocked
      ? `Ждут решения долгов: ${pending.length}`
      : e.status !== 'fired'
        ? 'Сотрудник не уволен'
        : null,
  };
}

function decide(
  ctx: RequestContext,
  user: FakeUser,
  debt: DebtRecord,
  decision: DebtDecisionKind,
  basis: string,
): DecisionOut {
  if (!debt.is_blocking)
    fail(409, 'debt_closed', 'По этому долгу решение уже не нужно', {
      hint: `Долг ${debt.status_title.toLowerCase()}`,
    });
  const store = losses(ctx);
  const at = stamp(ctx.state);
  const amount = debt.outstanding;
  let lossId: string | null = null;
  if (decision === 'write_off') {
    lossId = ctx.state.nextId('loss');
    store.losses.push({
      id: lossId,
      debt_id: debt.id,
      employee_id: debt.employee_id,
      employee_name: debt.employee_name,
      loss_type: debt.debt_type,
      title: debt.debt_type_title,
      amount,
      decided_by: user.display_name,
      decided_at: at,
    });
    debt.status = 'written_off';
    debt.outstanding = kopecks(0);
  }
  if (decision === 'external_collection') debt.status = 'collection';
  refreshDebt(debt);
  refreshHasDebt(ctx.state, [debt.employee_id]);
  const out: DecisionOut = {
    debt_id: debt.id,
    employee_id: debt.employee_id,
    decision,
    basis,
    amount,
    loss_id: lossId,
    decided_at: at,
  };
  store.decisions.push(out);
  return out;
}

function lossesReport(ctx: RequestContext, year: number, month: number) {
  const [from, to] = [monthStart(year, month), monthEnd(year, month)];
  const store = losses(ctx);
  const inMonth = store.losses.filter(
    (l) => l.decided_at.slice(0, 10) >= from && l.decided_at.slice(0, 10) <= to,
  );
  const byType = new Map<string, LossType>();
  for (const l of inMonth) {
    const row = byType.get(l.loss_type) ?? {
      loss_type: l.loss_type,
      title: l.title,
      cases: 0,
      people: 0,
      amount: kopecks(0),
    };
    row.cases += 1;
    row.amount = kopecks(row.amount + l.amount);
    byType.set(l.loss_type, row);
  }
  for (const row of byType.values())
    row.people = new Set(inMonth.filter((l) => l.loss_type === row.loss_type).map((l) => l.employee_id)).size;
  const cut = (key: (l: LossRecord) => string, title: (l: LossRecord) => string): LossCut[] => {
    const map = new Map<string, LossCut>();
    for (const l of inMonth) {
      const c = map.get(key(l)) ?? { key: key(l), title: title(l), cases: 0, amount: kopecks(0) };
      c.cases += 1;
      c.amount = kopecks(c.amount + l.amount);
      map.set(key(l), c);
    }
    return [...map.values()].sort((a, b) => b.amount - a.amount);
  };
  return {
    period_from: from,
    period_to: to,
    items: [...byType.values()],
    total_amount: kopecks(inMonth.reduce((n, l) => n + l.amount, 0)),
    total_cases: inMonth.length,
    by_employee: cut(
      (l) => l.employee_id,
      (l) => l.employee_name,
    ),
    by_decider: cut(
      (l) => l.decided_by,
      (l) => l.decided_by,
    ),
    total_all_time: kopecks(store.losses.reduce((n, l) => n + l.amount, 0)),
    generated_at: ctx.state.now(),
  };
}

/** The schedule of a body; an empty sum a month takes the debt type's default when it has one. */
function scheduleFields(
  ctx: RequestContext,
  body: Record<string, unknown>,
  fields: Fields,
  debtType?: string,
) {
  const type = losses(ctx).scheduleTypes.find((t) => t.code === body.schedule_type);
  if (!type) {
    fields.schedule_type = 'Выберите способ удержания';
    return null;
  }
  const byDefault =
    type.value_kind === 'kopecks'
      ? (losses(ctx).debtTypes.find((t) => t.code === debtType)?.default_schedule_value ?? null)
      : null;
  const value = body.schedule_value ?? byDefault;
  if (type.value_kind === 'none') return { type: type.code, value: null };
  const ok =
    typeof value === 'number' &&
    Number.isInteger(value) &&
    (type.value_kind === 'kopecks'
      ? value > 0
      : type.value_kind === 'months'
        ? value >= 1 && value <= 60
        : value >= 1 && value <= 100);
  if (!ok)
    fields.schedule_value =
      type.value_kind === 'kopecks'
        ? 'Сумма в месяц — целое число копеек больше нуля'
        : type.value_kind === 'months'
          ? 'Число месяцев — от 1 до 60'
          : 'Процент — от 1 до 100';
  return { type: type.code, value: value as number | null };
}

/** Surname and initials of a pasted line matched to people. */
function matchName(state: FakeState, name: string) {
  const [surname, ...rest] = name.trim().split(/\s+/);
  const initials = rest.join('').replace(/\./g, '');
  return state.store('people').employees.filter(
    (e) =>
      e.last_name.toLowerCase() === (surname ?? '').toLowerCase() &&
      (!initials ||
        `${e.first_name[0]}${e.middle_name?.[0] ?? ''}`.toLowerCase().startsWith(initials.toLowerCase())),
  );
}

declare module '../core/area' {
  interface AreaStores {
    losses: LossesStore;
  }
}

export default defineArea({
  name: 'losses',
  dependsOn: ['people', 'settings'],
  seed({ state, rng }) {
    state.init('losses', seedLosses(state, rng));
    refreshHasDebt(state);
  },
  routes(router) {
    router.get('/api/v1/employees/:id/final-settlement', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      return finalSettlement(ctx, findEmployee(ctx, user, ctx.params.id!).id);
    });
    router.post(
      '/api/v1/debts/:id/decision',
      (ctx) => {
        const user = ctx.requireAny('core.debt.decide');
        const debt = findDebt(ctx, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const decision = body.decision;
        if (
          !['deduct_from_final', 'write_off', 'keep_active', 'external_collection'].includes(
            decision as string,
          )
        )
          fields.decision = 'Выберите решение';
        const basis = text(body, 'basis', fields, 'Укажите основание решения');
        check(fields);
        if (decision === 'write_off' && !user.permissions.includes('core.debt.write_off'))
          fail(403, 'forbidden', 'Списывать долги вам не разрешено', {
            next_action: 'Попросите финансового директора',
          });
        return decide(ctx, user, debt, decision as DebtDecisionKind, basis);
      },
      { idempotent: true },
    );
    router.post(
      '/api/v1/debts/:id/write-off',
      (ctx) => {
        const user = ctx.requireAny('core.debt.write_off');
        const debt = findDebt(ctx, ctx.params.id!);
        const fields: Fields = {};
        const basis = text(ctx.objectBody(), 'basis', fields, 'Укажите основание списания');
        check(fields);
        return decide(ctx, user, debt, 'write_off', basis);
      },
      { idempotent: true },
    );
    router.get('/api/v1/reports/losses', (ctx) => {
      ctx.requireAny('core.loss.view');
      const year = queryInt(ctx.query, 'year');
      const month = queryInt(ctx.query, 'month');
      if (year === null || month === null || month < 1 || month > 12) check({ month: 'Укажите месяц' });
      return lossesReport(ctx, year!, month!);
    });
    router.get('/api/v1/debt-schedule-types', (ctx) => {
      ctx.requireAny(...VIEW);
      return listResponse(ctx.state, losses(ctx).scheduleTypes);
    });
    router.get('/api/v1/debt-types', (ctx) => {
      ctx.requireAny(...VIEW, 'core.setting.view');
      return listResponse(ctx.state, losses(ctx).debtTypes);
    });
    router.post(
      '/api/v1/debts',
      (ctx) => {
        const user = ctx.requireAny(...EDIT);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const employee = ctx.state.store('people').employees.find((e) => e.id === body.employee_id);
        if (!employee) fields.employee_id = 'Выберите сотрудника';
        if (!ctx.state.store('org').legalEntities.some((l) => l.id === body.legal_entity_id))
          fields.legal_entity_id = 'Выберите юрлицо';
        if (!losses(ctx).debtTypes.some((t) => t.code === body.debt_type))
          fields.debt_type = 'Выберите вид долга';
        if (!isKopecks(body.initial_amount) || body.initial_amount <= 0)
          fields.initial_amount = 'Сумма — целое число копеек больше нуля';
        const schedule = has(body, 'schedule_type')
          ? scheduleFields(ctx, body, fields, String(body.debt_type))
          : null;
        check(fields);
        const debt = buildDebt({
          id: ctx.state.nextId('debt'),
          employee_id: employee!.id,
          employee_name: employee!.display_name,
          legal_entity_id: String(body.legal_entity_id),
          debt_type: String(body.debt_type),
          initial_amount: body.initial_amount as number,
          created_at: ctx.state.now(),
          ...(schedule ? { schedule_type: schedule.type, schedule_value: schedule.value } : {}),
          description: optionalText(body, 'description'),
          basis: optionalText(body, 'basis'),
          origin: `Вручную (${user.display_name})`,
        });
        losses(ctx).debts.push(debt);
        refreshHasDebt(ctx.state, [debt.employee_id]);
        return debtOut(debt);
      },
      { idempotent: true },
    );
    router.put('/api/v1/debts/:id/schedule', (ctx) => {
      ctx.requireAny(...EDIT);
      const debt = findDebt(ctx, ctx.params.id!);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const schedule = scheduleFields(ctx, body, fields, debt.debt_type);
      text(body, 'basis', fields, 'Укажите основание нового графика');
      check(fields);
      debt.schedule_type = schedule!.type;
      debt.schedule_value = schedule!.value;
      refreshDebt(debt);
      return debtOut(debt);
    });
    router.get('/api/v1/employees/:id/debts', (ctx) => {
      const user = ctx.user();
      const own = user.employee_id === ctx.params.id && user.permissions.includes('core.payslip.view_own');
      if (!own) ctx.requireAny(...VIEW);
      const employee = own ? { id: ctx.params.id! } : findEmployee(ctx, user, ctx.params.id!);
      return listResponse(
        ctx.state,
        losses(ctx)
          .debts.filter((d) => d.employee_id === employee.id)
          .map(debtOut),
      );
    });
    router.get('/api/v1/debts', (ctx) => {
      ctx.requireAny(...VIEW);
      const q = ctx.query;
      const active = queryFlag(q, 'only_active');
      const items = losses(ctx)
        .debts.filter(
          (d) =>
            (!q.get('employee_id') || d.employee_id === q.get('employee_id')) &&
            (!q.get('legal_entity_id') || d.legal_entity_id === q.get('legal_entity_id')) &&
            (!q.get('debt_type') || d.debt_type === q.get('debt_type')) &&
            (!q.get('status') || d.status === q.get('status')) &&
            (active !== true || d.is_blocking),
        )
        .sort(
          (a, b) =>
            a.employee_name.localeCompare(b.employee_name, 'ru') || a.created_at.localeCompare(b.created_at),
        );
      return listResponse(ctx.state, items.map(debtOut));
    });
    router.get('/api/v1/debts/:id/repayments', (ctx) => {
      ctx.requireAny(...VIEW);
      const debt = findDebt(ctx, ctx.params.id!);
      const items = losses(ctx)
        .repayments.filter((r) => r.debt_id === debt.id)
        .sort((a, b) => b.created_at.localeCompare(a.created_at));
      return listResponse(ctx.state, items);
    });
    router.get('/api/v1/debts/opening-balances', (ctx) => {
      const user = ctx.requireAny(...VIEW);
      const store = losses(ctx);
      const migrated = store.debts.filter((d) => d.opening_balance && d.status !== 'annulled');
      const out: {
        migrated: boolean;
        debts?: number | null;
        migrated_at?: string | null;
        total?: Kopecks | null;
      } = {
        migrated: store.opening.migrated,
        migrated_at: store.opening.migrated_at,
      };
      if (user.permissions.includes('core.debt.edit')) {
        out.debts = migrated.length;
        out.total = kopecks(migrated.reduce((n, d) => n + d.outstanding, 0));
      }
      return out;
    });
    router.post('/api/v1/debts/opening-balances', (ctx) => {
      ctx.requireAny(...EDIT);
      const body = ctx.objectBody();
      const fields: Fields = {};
      if (!ctx.state.store('org').legalEntities.some((l) => l.id === body.legal_entity_id))
        fields.legal_entity_id = 'Выберите юрлицо';
      if (typeof body.dry_run !== 'boolean') fields.dry_run = 'Укажите, только показать или записать';
      // A preview is asked before the basis is written; only a write needs it.
      const basis =
        body.dry_run === false
          ? text(body, 'basis', fields, 'Укажите, откуда остатки')
          : (optionalText(body, 'basis') ?? '');
      const rows = Array.isArray(body.rows) ? (body.rows as Record<string, unknown>[]) : [];
      if (rows.length === 0) fields.rows = 'Вставьте строки с остатками';
      check(fields);
      const store = losses(ctx);
      const dry = body.dry_run === true;
      const seen = new Set<string>();
      const out: OpeningBalanceRowOut[] = rows.map((row, index) => {
        const type = store.debtTypes.find((t) => t.code === row.debt_type);
        const amount = isKopecks(row.amount) ? row.amount : 0;
        const base = {
          index,
          line: String(row.line ?? ''),
          debt_type: String(row.debt_type ?? ''),
          debt_type_title: type?.title ?? String(row.debt_type ?? ''),
          amount: kopecks(amount),
          candidates: [] as { employee_id: string; label: string }[],
        };
        if (!type || amount <= 0)
          return {
            ...base,
            state: 'not_found' as const,
            reason: !type ? 'Неизвестный вид долга' : 'Сумма не распознана',
          };
        const chosen =
          typeof row.employee_id === 'string' && row.employee_id
            ? ctx.state.store('people').employees.filter((e) => e.id === row.employee_id)
            : matchName(ctx.state, String(row.name ?? ''));
        if (chosen.length === 0)
          return {
            ...base,
            state: 'not_found' as const,
            reason: `В системе нет человека «${String(row.name ?? '')}»`,
          };
        if (chosen.length > 1)
          return {
            ...base,
            state: 'ambiguous' as const,
            reason: `Однофамильцы: ${chosen.length}. Выберите, чей это долг`,
            candidates: chosen.map((e) => ({
              employee_id: e.id,
              label: `${e.display_name}${e.site_name ? `, ${e.site_name}` : ''}`,
            })),
          };
        const e = chosen[0]!;
        const key = `${e.id}:${type.code}`;
        const who = { employee_id: e.id, employee_name: e.display_name };
        if (seen.has(key))
          return {
            ...base,
            ...who,
            state: 'repeated' as const,
            reason: 'Такой же остаток этого человека уже есть выше в листе',
          };
        seen.add(key);
        if (
          store.debts.some(
            (d) =>
              d.opening_balance &&
              d.employee_id === e.id &&
              d.debt_type === type.code &&
              d.status !== 'annulled',
          )
        )
          return { ...base, ...who, state: 'exists' as const, reason: 'Этот остаток перенесён раньше' };
        if (!dry) {
          store.debts.push(
            buildDebt({
              id: ctx.state.nextId('debt'),
              employee_id: e.id,
              employee_name: e.display_name,
              legal_entity_id: String(body.legal_entity_id),
              debt_type: type.code,
              initial_amount: amount,
              created_at: ctx.state.now(),
              origin: 'Перенос остатков',
              description: base.line,
              basis,
              opening_balance: true,
            }),
          );
        }
        return { ...base, ...who, state: dry ? ('ready' as const) : ('written' as const), reason: null };
      });
      if (!dry && out.some((r) => r.state === 'written')) {
        store.opening = { migrated: true, migrated_at: ctx.state.now() };
        refreshHasDebt(ctx.state);
      }
      const ready = out.filter((r) => r.state === 'ready' || r.state === 'written');
      const byType = new Map<string, OpeningBalanceTypeOut>();
      for (const r of ready) {
        const t = byType.get(r.debt_type) ?? {
          debt_type: r.debt_type,
          title: r.debt_type_title,
          count: 0,
          total: kopecks(0),
          withheld_by_default:
            (store.debtTypes.find((x) => x.code === r.debt_type)?.default_schedule_value ?? null) !== null,
        };
        t.count += 1;
        t.total = kopecks(t.total + r.amount);
        byType.set(r.debt_type, t);
      }
      const readyTotal = kopecks(ready.reduce((n, r) => n + r.amount, 0));
      const summary = dry
        ? `Готово к переносу: ${ready.length} из ${out.length} строк на ${rub(readyTotal)}. Ничего не записано`
        : `Перенесено: ${ready.length} из ${out.length} строк на ${rub(readyTotal)}`;
      return {
        dry_run: dry,
        rows: out,
        ready: ready.length,
        ready_total: readyTotal,
        by_type: [...byType.values()],
        summary,
      };
    });
    router.post('/api/v1/debts/opening-balances/cancel', (ctx) => {
      ctx.requireAny(...EDIT);
      const body = ctx.objectBody();
      const fields: Fields = {};
      text(body, 'basis', fields, 'Укажите основание отмены');
      if (typeof body.dry_run !== 'boolean') fields.dry_run = 'Укажите, только показать или отменить';
      check(fields);
      const store = losses(ctx);
      const dry = body.dry_run === true;
      const migrated = store.debts.filter((d) => d.opening_balance && d.status !== 'annulled');
      const kept = migrated
        .filter((d) => store.repayments.some((r) => r.debt_id === d.id))
        .map((d) => ({
          employee_name: d.employee_name,
          debt_type_title: d.debt_type_title,
          reason: 'По долгу уже удерживали',
          outstanding: d.outstanding,
        }));
      const cancel = migrated.filter((d) => !store.repayments.some((r) => r.debt_id === d.id));
      const total = kopecks(cancel.reduce((n, d) => n + d.outstanding, 0));
      if (!dry) {
        for (const d of cancel) {
          d.status = 'annulled';
          refreshDebt(d);
        }
        refreshHasDebt(ctx.state);
        if (kept.length === 0) store.opening = { migrated: false, migrated_at: null };
      }
      return {
        dry_run: dry,
        cancelled: cancel.length,
        cancelled_total: total,
        kept,
        summary: `${dry ? 'Будет отменено' : 'Отменено'}: ${cancel.length} на ${rub(total)}; оставлено: ${kept.length}`,
      };
    });

    // Uniform ---------------------------------------------------------------------------------
    router.get('/api/v1/uniform/items', (ctx) => {
      ctx.requireAny(...VIEW, 'core.employee.edit', 'core.setting.view');
      const hidden = ctx.query.get('include_hidden') === 'true';
      const items = losses(ctx)
        .uniform.filter((i) => hidden || i.is_active)
        .sort((a, b) => a.sort_order - b.sort_order)
        .map((i) => uniformItemOut(ctx.state, i, hidden));
      return listResponse(ctx.state, items);
    });
    router.post('/api/v1/uniform/items', (ctx) => {
      const user = ctx.requireAny(...UNIFORM_EDIT);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const title = text(body, 'title', fields, 'Укажите название');
      if (!isKopecks(body.price) || body.price <= 0) fields.price = 'Цена — целое число копеек больше нуля';
      const since =
        body.price_since === undefined
          ? ctx.state.today
          : isDate(body.price_since)
            ? body.price_since
            : ((fields.price_since = 'Дата не распознана'), '');
      check(fields);
      const item: UniformItemRecord = {
        id: ctx.state.nextId('ui'),
        code: optionalText(body, 'code') ?? `item_${losses(ctx).uniform.length + 1}`,
        title,
        sort_order:
          typeof body.sort_order === 'number' ? body.sort_order : (losses(ctx).uniform.length + 1) * 10,
        is_active: true,
        prices: [
          {
            id: ctx.state.nextId('up'),
            price: kopecks(body.price as number),
            effective_from: since,
            basis: null,
            created_at: ctx.state.now(),
            author: user.display_name,
          },
        ],
      };
      losses(ctx).uniform.push(item);
      return uniformItemOut(ctx.state, item, true);
    }, { idempotent: true });
    router.patch('/api/v1/uniform/items/:id', (ctx) => {
      const user = ctx.requireAny(...UNIFORM_EDIT);
      const item = losses(ctx).uniform.find((i) => i.id === ctx.params.id) ?? notFound('Позиция не найдена');
      const body = ctx.objectBody();
      const fields: Fields = {};
      if (has(body, 'title') && (typeof body.title !== 'string' || !body.title.trim()))
        fields.title = 'Укажите название';
      if (has(body, 'price') && (!isKopecks(body.price) || body.price <= 0))
        fields.price = 'Цена — целое число копеек больше нуля';
      check(fields);
      if (has(body, 'title')) item.title = String(body.title).trim();
      if (typeof body.sort_order === 'number') item.sort_order = body.sort_order;
      if (typeof body.is_active === 'boolean') item.is_active = body.is_active;
      if (has(body, 'price'))
        item.prices.push({
          id: ctx.state.nextId('up'),
          price: kopecks(body.price as number),
          effective_from: ctx.state.today,
          basis: null,
          created_at: ctx.state.now(),
          author: user.display_name,
        });
      return uniformItemOut(ctx.state, item, true);
    });
    router.get('/api/v1/uniform/items/:id/prices', (ctx) => {
      ctx.requireAny(...VIEW, 'core.setting.view');
      const item = losses(ctx).uniform.find((i) => i.id === ctx.params.id) ?? notFound('Позиция не найдена');
      return listResponse(
        ctx.state,
        [...item.prices].sort((a, b) => b.effective_from.localeCompare(a.effective_from)),
      );
    });
    router.post('/api/v1/uniform/items/:id/prices', (ctx) => {
      const user = ctx.requireAny(...UNIFORM_EDIT);
      const item = losses(ctx).uniform.find((i) => i.id === ctx.params.id) ?? notFound('Позиция не найдена');
      const body = ctx.objectBody();
      const fields: Fields = {};
      if (!isKopecks(body.price) || body.price <= 0) fields.price = 'Цена — целое число копеек больше нуля';
      const from = date(body, 'effective_from', fields);
      check(fields);
      item.prices.push({
        id: ctx.state.nextId('up'),
        price: kopecks(body.price as number),
        effective_from: from,
        basis: optionalText(body, 'basis'),
        created_at: ctx.state.now(),
        author: user.display_name,
      });
      return uniformItemOut(ctx.state, item, true);
    }, { idempotent: true });
    router.post('/api/v1/uniform/items/:id/prices/:priceId/cancel', (ctx) => {
      ctx.requireAny(...UNIFORM_EDIT);
      const item = losses(ctx).uniform.find((i) => i.id === ctx.params.id) ?? notFound('Позиция не найдена');
      const price =
        item.prices.find((p) => p.id === ctx.params.priceId) ?? notFound('Строка цены не найдена');
      const fields: Fields = {};
      const reason = text(ctx.objectBody(), 'reason', fields, 'Укажите причину отмены');
      check(fields);
      if (price.cancelled) fail(409, 'already_cancelled', 'Строка уже отменена');
      if (item.prices.filter((p) => !p.cancelled).length === 1)
        fail(409, 'last_price', 'Это единственная цена позиции', {
          next_action: 'Сначала добавьте верную цену, потом отмените ошибочную',
        });
      price.cancelled = true;
      price.cancel_reason = reason;
      return uniformItemOut(ctx.state, item, true);
    }, { idempotent: true });
    router.get('/api/v1/employees/:id/uniform', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.employee.view');
      const e = findEmployee(ctx, user, ctx.params.id!);
      return listResponse(
        ctx.state,
        losses(ctx).issues.filter((i) => i.employee_id === e.id),
      );
    });
    router.post(
      '/api/v1/uniform/issues',
      (ctx) => {
        ctx.requireAny('core.employee.edit', ...EDIT);
        requireKey(ctx, 'Выдача формы');
        const body = ctx.objectBody();
        const fields: Fields = {};
        const e = ctx.state.store('people').employees.find((x) => x.id === body.employee_id);
        if (!e) fields.employee_id = 'Выберите сотрудника';
        const entity =
          typeof body.legal_entity_id === 'string'
            ? body.legal_entity_id
            : e
              ? currentAssignment(ctx.state.store('people'), e.id, ctx.state.today)?.legal_entity_id
              : undefined;
        if (!entity) fields.legal_entity_id = 'У человека нет действующего назначения: укажите юрлицо';
        const lines = Array.isArray(body.lines) ? (body.lines as Record<string, unknown>[]) : [];
        if (lines.length === 0) fields.lines = 'Добавьте хотя бы одну вещь';
        const out: UniformLine[] = [];
        lines.forEach((line, i) => {
          const quantity = line.quantity;
          if (typeof quantity !== 'number' || !Number.isInteger(quantity) || quantity < 1)
            fields[`lines.${i}.quantity`] = 'Количество — целое число от 1';
          const item =
            typeof line.uniform_item_id === 'string'
              ? losses(ctx).uniform.find((u) => u.id === line.uniform_item_id && u.is_active)
              : undefined;
          const price = item
            ? priceOn(item, ctx.state.today)?.price
            : isKopecks(line.price_manual) && line.price_manual > 0
              ? line.price_manual
              : undefined;
          const title =
            item?.title ??
            (typeof line.title_manual === 'string' && line.title_manual.trim()
              ? line.title_manual.trim()
              : undefined);
          if (!title || price === undefined)
            fields[`lines.${i}`] = 'Выберите вещь из каталога или укажите название и цену';
          else
            out.push({
              id: ctx.state.nextId('uil'),
              uniform_item_id: item?.id ?? null,
              title,
              quantity: quantity as number,
              price: kopecks(price),
              amount: kopecks(price * (quantity as number)),
            });
        });
        check(fields);
        const total = kopecks(out.reduce((n, l) => n + l.amount, 0));
        const debt = buildDebt({
          id: ctx.state.nextId('debt'),
          employee_id: e!.id,
          employee_name: e!.display_name,
          legal_entity_id: entity!,
          debt_type: 'uniform',
          initial_amount: total,
          created_at: ctx.state.now(),
          origin: 'Выдача формы',
          description: out.map((l) => (l.quantity > 1 ? `${l.title} × ${l.quantity}` : l.title)).join(', '),
        });
        losses(ctx).debts.push(debt);
        refreshHasDebt(ctx.state, [e!.id]);
        const issue: UniformIssueOut = {
          id: ctx.state.nextId('uis'),
          employee_id: e!.id,
          legal_entity_id: entity!,
          issued_at: ctx.state.now(),
          total_amount: total,
          debt_id: debt.id,
          lines: out,
        };
        losses(ctx).issues.push(issue);
        return issue;
      },
      { idempotent: true },
    );

    // Ticket --------------------------------------------------------------------------------------
    const ticketState = (ctx: RequestContext, employeeId: string): TicketState => {
      const e = ctx.state.store('people').employees.find((x) => x.id === employeeId)!;
      const t = losses(ctx).tickets.find((x) => x.employee_id === employeeId);
      const debt = t?.debt_id ? losses(ctx).debts.find((d) => d.id === t.debt_id) : undefined;
      const price = t?.price ?? kopecks(0);
      const compensation = t?.compensation ?? kopecks(0);
      const outstanding = debt?.outstanding ?? kopecks(0);
      // Withheld in one sum: the debt says so, as an early leave without a confirmed reason makes it.
      const atOnce =
        Boolean(t?.left_early && !t.reason_confirmed) ||
        (debt?.status === 'active' && debt.schedule_type === 'full_at_once');
      const owed = rub(outstanding);
      let explanation: string;
      if (!t) explanation = 'Билет за счёт компании не выдавался';
      else if (t.left_early)
        explanation = t.reason_confirmed
          ? `Уехал раньше срока ${ruDate(t.left_at!)} по уважительной причине: компенсация сохранена`
          : `Уехал раньше срока ${ruDate(t.left_at!)}: стоимость билета удерживается целиком из расчёта`;
      else if (e.ticket_compensation_used) explanation = 'Разовая компенсация билета уже использована';
      else if (compensation === 0)
        explanation = 'Компенсация за вахту ещё не применена: стоимость билета удерживается по графику';
      else if (compensation < price)
        explanation = `Компенсировано ${rub(compensation)} — предел по настройкам; остаток ${owed} удерживается по графику`;
      else explanation = 'Билет компенсирован целиком';
      return {
        employee_id: e.id,
        has_ticket: Boolean(t),
        debt_id: debt?.id ?? null,
        price,
        outstanding,
        compensation_used: e.ticket_compensation_used,
        compensation_applied: compensation > 0,
        compensation_amount: compensation,
        deduct_at_once: atOnce,
        left_early: t?.left_early ?? false,
        reason_confirmed: t?.reason_confirmed ?? false,
        explanation,
      };
    };
    router.get('/api/v1/employees/:id/ticket', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.employee.view');
      return ticketState(ctx, findEmployee(ctx, user, ctx.params.id!).id);
    });
    router.post(
      '/api/v1/employees/:id/early-leave',
      (ctx) => {
        const user = ctx.requireAny('core.employee.edit', ...EDIT);
        const e = findEmployee(ctx, user, ctx.params.id!);
        const body = ctx.objectBody();
        const fields: Fields = {};
        const leftAt = date(body, 'left_at', fields);
        text(body, 'reason', fields, 'Укажите причину отъезда');
        if (typeof body.reason_confirmed !== 'boolean')
          fields.reason_confirmed = 'Укажите, подтверждена ли причина';
        check(fields);
        const t =
          losses(ctx).tickets.find((x) => x.employee_id === e.id) ??
          fail(409, 'no_ticket', 'У сотрудника нет билета за счёт компании', {
            next_action: 'Раннего отъезда без билета не оформляют',
          });
        Object.assign(t, {
          left_early: true,
          left_at: leftAt,
          reason_confirmed: body.reason_confirmed === true,
        });
        if (!t.reason_confirmed) {
          // Without a confirmed reason the compensation is withdrawn: it is owed again, in one sum.
          if (t.compensation > 0) {
            const debt = t.debt_id ? losses(ctx).debts.find((d) => d.id === t.debt_id) : undefined;
            if (debt && debt.status === 'active') {
              debt.initial_amount = kopecks(debt.initial_amount + t.compensation);
              debt.outstanding = kopecks(debt.outstanding + t.compensation);
              refreshDebt(debt);
            } else {
              const made = buildDebt({
                id: ctx.state.nextId('debt'),
                employee_id: e.id,
                employee_name: e.display_name,
                legal_entity_id:
                  currentAssignment(ctx.state.store('people'), e.id, ctx.state.today)?.legal_entity_id ??
                  'le-1',
                debt_type: 'ticket',
                initial_amount: t.compensation,
                created_at: stamp(ctx.state),
                origin: 'Проездной билет: досрочный отъезд',
                basis: String(body.reason).trim(),
              });
              losses(ctx).debts.push(made);
              t.debt_id = made.id;
            }
            t.compensation = kopecks(0);
            refreshHasDebt(ctx.state, [e.id]);
          }
          ticketWithheldAtOnce(ctx.state, e.id);
        }
        return ticketState(ctx, e.id);
      },
      { idempotent: true },
    );
  },
});
