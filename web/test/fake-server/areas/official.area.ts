// The fake server's official payroll contour: periods from the 15th to the 15th, rows (the
// official obligation to a person) repaid by tranches, writ orders, names matched from the
// company's book, closing with carry-over and reopening, and the official module's routes.
// Decisions:
// - A row's money is derived, never stored: withheld = gross × percent ÷ 100 (half up to the
//   kopeck); paid = tranches with a moment, planned = without; balance = payable − paid − carried.
// - A tranche is never edited: a reversal is a counter-record and the original stays, counted.
//   Paid moves only when the reversal is carried out; reversing an unpaid tranche cancels it in
//   the plan, so lifting an obligation never shows as money paid back. Only closing carries over.
// - Only tranches due to be carried out block closing; rows waiting for details do not.
// - A tranche key with another body is 422, so a reused key cannot hide a second payment; periods,
//   writ orders and reversals replay their first answer for a repeated key.
// - Stale versions are 409; a closed period refuses every change; a bulk call puts a bad item in
//   `skipped` with its reason and never fails whole.
import type {
  BulkPayOut,
  BulkStateOut,
  ClosePreviewOut,
  CloseOut,
  EmployeeCircuitOut,
  MatchOut,
  MatchRowOut,
  OfficialGridOut,
  OfficialPeriodOut,
  OfficialRowOut,
  OfficialTotalsOut,
  ReopenOut,
  ReopenPreviewOut,
  ReviewPanelOut,
  RowState,
  SkippedOut,
  TrancheKind,
  TrancheOut,
  WritOrderOut,
} from '@/shared/api/endpoints/official';
import { decimalString, kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { conflict, fail, file, json, notFound, XLSX, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { queryFlag, queryInt } from '../core/forms';
import { dayOf, momentOn, ruDate, shiftMonth } from '../core/calendar';
import { decimalCell, rublesCell, workbook } from '../core/xlsx';
import { percentOf, text, units } from '../core/decimal';
import { demoMonth, orgView } from './payroll-kit/org';

export interface OfPeriod {
  id: string;
  date_from: string;
  date_to: string;
  last_day: string;
  payroll_year: number;
  payroll_month: number;
  status: 'open' | 'closed';
  closed_at: string | null;
  closed_by_name: string | null;
  version: number;
}

export interface OfRow {
  id: string;
  official_period_id: string;
  employee_id: string;
  gross_official: number;
  writ_percent: string | null;
  state: RowState;
  note: string | null;
  is_carried_in: boolean;
  carried_from_period_id: string | null;
  carry_refused_basis: string | null;
  version: number;
}

export interface OfTranche {
  id: string;
  official_row_id: string;
  kind: TrancheKind;
  week_no: number | null;
  amount: number;
  paid_at: string | null;
  is_reversed: boolean;
  reversal_of_id: string | null;
  reversal_basis: string | null;
  version: number;
}

export interface OfficialStore {
  periods: OfPeriod[];
  rows: OfRow[];
  tranches: OfTranche[];
  writs: WritOrderOut[];
  /** Tranche keys: the body they came with and the tranche they made. */
  keys: Record<string, { body: string; trancheId: string }>;
}

export const officialStore = (state: FakeState) => state.store('official');

const STATE_TITLES: Record<RowState, string> = {
  can_pay: 'Можно выплачивать',
  paid: 'Выплачено',
  check_details: 'Уточнить реквизиты',
  via_cashbox: 'Выплачено через кассу',
  check_with_responsible: 'Уточнить у ответственного',
};
const STATES = Object.keys(STATE_TITLES) as RowState[];
const WEEKS = [1, 2, 3, 4];
const mm = (m: number) => String(m).padStart(2, '0');

export function periodBounds(year: number, month: number) {
  const next = shiftMonth(year, month, 1);
  return {
    id: `op-${year}-${mm(month)}`,
    date_from: dayOf(year, month, 15),
    date_to: dayOf(next.year, next.month, 15),
    last_day: dayOf(next.year, next.month, 14),
    payroll_year: year,
    payroll_month: month,
  };
}

const titleOf = (p: OfPeriod) => `${ruDate(p.date_from)} — ${ruDate(p.last_day)}`;

// ── Derived money ─────────────────────────────────────────────────────────────────────────

interface RowMoney {
  writ_amount: number;
  payable: number;
  paid: number;
  planned: number;
  carried_out: number;
  balance: number;
  unpaid_tranches: number;
}

/** Carried out as a payment: every record but a carry-over, reversed ones and reversal records included. */
const isMoneyTranche = (t: OfTranche) => t.kind !== 'carry_over';
/** Open work: an undated money record that is not itself reversed (an entered reversal counts). */
const isDue = (t: OfTranche) => isMoneyTranche(t) && t.paid_at === null && !t.is_reversed;

function moneyOf(store: OfficialStore, row: OfRow): RowMoney {
  const tranches = store.tranches.filter((t) => t.official_row_id === row.id);
  const writ_amount = row.writ_percent ? percentOf(row.gross_official, row.writ_percent) : 0;
  const payable = row.gross_official - writ_amount;
  const paid = tranches.filter((t) => isMoneyTranche(t) && t.paid_at !== null).reduce((s, t) => s + t.amount, 0);
  const unpaid = tranches.filter(isDue);
  const planned = tranches.filter((t) => isMoneyTranche(t) && t.paid_at === null).reduce((s, t) => s + t.amount, 0);
  const carried_out = tranches.filter((t) => t.kind === 'carry_over' && !t.is_reversed && !t.reversal_of_id).reduce((s, t) => s + t.amount, 0);
  return { writ_amount, payable, paid, planned, carried_out, balance: payable - paid - carried_out, unpaid_tranches: unpaid.length };
}

function trancheOut(t: OfTranche): TrancheOut {
  const base =
    t.kind === 'main' ? 'Основная выплата' : t.kind === 'weekly' ? `Неделя ${t.week_no ?? '—'}` : 'Перенос в следующий период';
  return {
    id: t.id,
    official_row_id: t.official_row_id,
    kind: t.kind,
    week_no: t.week_no,
    label: t.reversal_of_id ? `Сторно · ${base}` : base,
    amount: kopecks(t.amount),
    paid_at: t.paid_at,
    is_paid: t.paid_at !== null,
    is_reversed: t.is_reversed,
    reversal_of_id: t.reversal_of_id,
    reversal_basis: t.reversal_basis,
    version: t.version,
  };
}

function rowOut(state: FakeState, row: OfRow): OfficialRowOut {
  const store = officialStore(state);
  const view = orgView(state);
  const m = moneyOf(store, row);
  const employee = view.employee(row.employee_id);
  const from = row.carried_from_period_id ? store.periods.find((p) => p.id === row.carried_from_period_id) : undefined;
  const flags: string[] = [];
  if (row.is_carried_in) flags.push('carried_in');
  if (m.balance < 0) flags.push('overpaid');
  if (m.unpaid_tranches > 0) flags.push('unpaid_tranches');
  if (row.carry_refused_basis) flags.push('carry_refused');
  const reason =
    m.balance < 0
      ? `Переплата ${(-m.balance / 100).toFixed(2)} ₽: выплачено больше, чем положено`
      : row.state === 'check_details'
        ? 'Реквизиты выплаты уточняются'
        : m.unpaid_tranches > 0
          ? 'Есть внесённые, но не выплаченные транши'
          : row.is_carried_in
            ? `Перенесено из периода ${from ? titleOf(from) : ''}`
            : row.carry_refused_basis
              ? `Перенос отклонён: ${row.carry_refused_basis}`
              : null;
  const tranches = store.tranches.filter((t) => t.official_row_id === row.id);
  return {
    id: row.id,
    official_period_id: row.official_period_id,
    employee_id: row.employee_id,
    employee_name: employee?.display_name ?? row.employee_id,
    employee_status: employee?.status ?? null,
    gross_official: kopecks(row.gross_official),
    writ_percent: row.writ_percent === null ? null : decimalString(row.writ_percent),
    writ_amount: kopecks(m.writ_amount),
    payable: kopecks(m.payable),
    paid: kopecks(m.paid),
    planned: kopecks(m.planned),
    carried_out: kopecks(m.carried_out),
    balance: kopecks(m.balance),
    state: row.state,
    state_title: STATE_TITLES[row.state],
    note: row.note,
    is_carried_in: row.is_carried_in,
    carried_from_period_id: row.carried_from_period_id,
    carried_from_title: from ? titleOf(from) : null,
    carry_refused_basis: row.carry_refused_basis,
    flags,
    review_reason: reason,
    tranche_count: tranches.length,
    version: row.version,
    tranches: tranches.map(trancheOut),
  };
}

function totalsOf(state: FakeState, rows: OfRow[]): OfficialTotalsOut {
  const store = officialStore(state);
  const ms = rows.map((r) => ({ r, m: moneyOf(store, r) }));
  const sum = (f: (x: { r: OfRow; m: RowMoney }) => number) => kopecks(ms.reduce((s, x) => s + f(x), 0));
  return {
    rows_count: rows.length,
    carried_in_rows: rows.filter((r) => r.is_carried_in).length,
    unsettled_rows: ms.filter((x) => x.m.balance > 0).length,
    overpaid_rows: ms.filter((x) => x.m.balance < 0).length,
    unpaid_tranches: ms.reduce((n, x) => n + x.m.unpaid_tranches, 0),
    refused_rows: rows.filter((r) => r.carry_refused_basis).length,
    gross_official: sum((x) => x.r.gross_official),
    writ_amount: sum((x) => x.m.writ_amount),
    payable: sum((x) => x.m.payable),
    paid: sum((x) => x.m.paid),
    planned: sum((x) => x.m.planned),
    carried_out: sum((x) => x.m.carried_out),
    balance: sum((x) => x.m.balance),
    unsettled_total: sum((x) => Math.max(0, x.m.balance)),
    overpaid_total: sum((x) => Math.max(0, -x.m.balance)),
    unpaid_total: sum((x) => x.m.planned),
  };
}

const rowsOf = (state: FakeState, periodId: string) => officialStore(state).rows.filter((r) => r.official_period_id === periodId);

function periodOut(ctx: RequestContext, p: OfPeriod): OfficialPeriodOut {
  const blocked = p.status === 'closed' ? 'Период закрыт: чтобы изменить, откройте его снова с основанием' : ctx.can('core.official.edit') ? null : 'Менять официальный контур может финансовый отдел';
  return {
    ...p,
    title: titleOf(p),
    status_title: p.status === 'open' ? 'Открыт' : 'Закрыт',
    totals: totalsOf(ctx.state, rowsOf(ctx.state, p.id)),
    can_edit: blocked === null,
    blocked_reason: blocked,
  };
}

function reviewOf(state: FakeState, rows: OfRow[]): ReviewPanelOut {
  const store = officialStore(state);
  const ms = rows.map((r) => ({ r, m: moneyOf(store, r) }));
  const carried = ms.filter((x) => x.r.is_carried_in);
  const over = ms.filter((x) => x.m.balance < 0);
  const refused = ms.filter((x) => x.r.carry_refused_basis);
  const review = {
    carried_in_rows: carried.length,
    overpaid_rows: over.length,
    unpaid_tranches: ms.reduce((n, x) => n + x.m.unpaid_tranches, 0),
    refused_rows: refused.length,
    no_details_rows: rows.filter((r) => r.state === 'check_details').length,
    carried_in_total: kopecks(carried.reduce((s, x) => s + x.r.gross_official, 0)),
    overpaid_total: kopecks(over.reduce((s, x) => s - x.m.balance, 0)),
    unpaid_total: kopecks(ms.reduce((s, x) => s + x.m.planned, 0)),
    refused_total: kopecks(refused.reduce((s, x) => s + Math.max(0, x.m.balance), 0)),
  };
  const nothing = Object.values(review).every((v) => v === 0);
  const parts = [
    review.carried_in_rows && `перенесено строк: ${review.carried_in_rows}`,
    review.overpaid_rows && `переплат: ${review.overpaid_rows}`,
    review.unpaid_tranches && `невыплаченных траншей: ${review.unpaid_tranches}`,
    review.no_details_rows && `без реквизитов: ${review.no_details_rows}`,
    review.refused_rows && `отказов в переносе: ${review.refused_rows}`,
  ].filter(Boolean);
  return { ...review, nothing_to_check: nothing, summary: nothing ? 'Проверено: разбирать нечего' : `На разбор: ${parts.join(', ')}` };
}

function gridOut(ctx: RequestContext, p: OfPeriod, filter: { state?: string | null; q?: string | null } = {}): OfficialGridOut {
  const all = rowsOf(ctx.state, p.id);
  const view = orgView(ctx.state);
  const q = filter.q?.trim().toLowerCase();
  const shown = all
    .filter((r) => !filter.state || r.state === filter.state)
    .filter((r) => !q || (view.employee(r.employee_id)?.display_name ?? '').toLowerCase().includes(q))
    .sort((a, b) => Number(a.id.split('-').pop()) - Number(b.id.split('-').pop()));
  const out = periodOut(ctx, p);
  return {
    period: out,
    rows: shown.map((r) => rowOut(ctx.state, r)),
    weeks: WEEKS,
    states: STATES.map((code) => ({ code, title: STATE_TITLES[code] })),
    rows_shown: shown.length,
    rows_total: all.length,
    review: reviewOf(ctx.state, all),
    can_edit: out.can_edit,
    blocked_reason: out.blocked_reason,
  };
}

// ── Seeding ───────────────────────────────────────────────────────────────────────────────

function seedOfficial(state: FakeState): OfficialStore {
  const store = state.init('official', { periods: [], rows: [], tranches: [], writs: [], keys: {} });
  const demo = demoMonth(state);
  const before = shiftMonth(demo.year, demo.month, -1);
  const view = orgView(state);
  const officialOf = (year: number, month: number) => {
    const people = new Map<string, number>();
    for (const sheet of state.store('payroll').sheets.filter((s) => s.year === year && s.month === month))
      for (const p of sheet.persons) if (p.official_paid + p.official_rest > 0) people.set(p.employee_id, (people.get(p.employee_id) ?? 0) + p.official_paid + p.official_rest);
    return [...people.entries()];
  };
  const paidMoment = (year: number, month: number, day: number) => momentOn(dayOf(year, month, day), 12);

  // The closed period.
  const old: OfPeriod = { ...periodBounds(before.year, before.month), status: 'closed', closed_at: paidMoment(demo.year, demo.month, 16), closed_by_name: 'Лебедева Марина Сергеевна', version: 3 };
  store.periods.push(old);
  const oldPeople = officialOf(before.year, before.month);
  let n = 0;
  const carried: { employee: string; amount: number }[] = [];
  oldPeople.forEach(([employee, gross], i) => {
    n += 1;
    const row: OfRow = { id: `or-${before.year}-${mm(before.month)}-${n}`, official_period_id: old.id, employee_id: employee, gross_official: gross, writ_percent: null, state: 'paid', note: null, is_carried_in: false, carried_from_period_id: null, carry_refused_basis: null, version: 2 };
    store.rows.push(row);
    const paid = i < 2 ? Math.floor(gross * 0.6 / 100) * 100 : i === 2 ? Math.floor(gross * 0.8 / 100) * 100 : gross;
    store.tranches.push({ id: `ot-${before.year}-${mm(before.month)}-${n}-1`, official_row_id: row.id, kind: 'main', week_no: null, amount: paid, paid_at: paidMoment(demo.year, demo.month, 5), is_reversed: false, reversal_of_id: null, reversal_basis: null, version: 1 });
    if (i < 2) {
      row.state = 'can_pay';
      store.tranches.push({ id: `ot-${before.year}-${mm(before.month)}-${n}-2`, official_row_id: row.id, kind: 'carry_over', week_no: null, amount: gross - paid, paid_at: null, is_reversed: false, reversal_of_id: null, reversal_basis: null, version: 1 });
      carried.push({ employee, amount: gross - paid });
    } else if (i === 2) {
      row.state = 'check_with_responsible';
      row.carry_refused_basis = 'Уволен, остаток выплачен через кассу по ведомости расчёта';
    }
  });

  // The open period of the demo month.
  const open: OfPeriod = { ...periodBounds(demo.year, demo.month), status: 'open', closed_at: null, closed_by_name: null, version: 2 };
  store.periods.push(open);
  n = 0;
  const addRow = (employee: string, gross: number, extra: Partial<OfRow> = {}) => {
    n += 1;
    const row: OfRow = { id: `or-${demo.year}-${mm(demo.month)}-${n}`, official_period_id: open.id, employee_id: employee, gross_official: gross, writ_percent: null, state: 'can_pay', note: null, is_carried_in: false, carried_from_period_id: null, carry_refused_basis: null, version: 1, ...extra };
    store.rows.push(row);
    return row;
  };
  const tranche = (row: OfRow, k: number, kind: TrancheKind, amount: number, paid: boolean, week: number | null = null) =>
    store.tranches.push({ id: `${row.id.replace(/^or-/, 'ot-')}-${k}`, official_row_id: row.id, kind, week_no: week, amount, paid_at: paid ? paidMoment(demo.year, demo.month, 25) : null, is_reversed: false, reversal_of_id: null, reversal_basis: null, version: 1 });

  // Row 1: emp-0001 with a writ order of 25 %: 55 252.26 ₽ withholds 13 813.07 ₽.
  store.writs.push({ id: 'wo-1', employee_id: 'emp-0001', employee_name: view.employee('emp-0001')?.display_name ?? 'emp-0001', percent: decimalString('25.00'), document_number: 'ФС № 038451276', basis: 'Исполнительный лист о взыскании алиментов', date_from: '2025-11-01', date_to: null, is_active: true });
  const first = addRow('emp-0001', 5_525_226, { writ_percent: '25.00' });
  tranche(first, 1, 'main', 2_000_000, true);
  // Row 2: a weekly tranche entered and not paid.
  const people = officialOf(demo.year, demo.month).filter(([e]) => e !== 'emp-0001');
  people.forEach(([employee, gross], i) => {
    const row = addRow(employee, gross);
    const main = Math.floor(gross * 0.5 / 100) * 100;
    if (i === 0) {
      tranche(row, 1, 'weekly', Math.floor(gross * 0.25 / 100) * 100, false, 3);
      tranche(row, 2, 'main', main, true);
    } else if (i === 1) {
      tranche(row, 1, 'main', gross, true);
      tranche(row, 2, 'weekly', 500_000, true, 2);
    } else if (i === 2) {
      row.state = 'check_details';
      row.note = 'Карта заблокирована, ждём новое заявление';
    } else {
      tranche(row, 1, 'main', main, true);
    }
  });
  carried.forEach(({ employee, amount }, i) => {
    const row = addRow(employee, amount, { is_carried_in: true, carried_from_period_id: old.id, note: 'Остаток прошлого периода' });
    if (i === 0) tranche(row, 1, 'main', Math.floor(amount / 2 / 100) * 100, true);
  });
  store.writs.push({ id: 'wo-2', employee_id: people[3]?.[0] ?? 'emp-0003', employee_name: view.employee(people[3]?.[0] ?? 'emp-0003')?.display_name ?? '', percent: decimalString('50.00'), document_number: null, basis: 'Судебный приказ', date_from: '2024-03-01', date_to: '2025-12-31', is_active: false });
  return store;
}

// ── Request helpers ───────────────────────────────────────────────────────────────────────

const VIEW = ['core.official.view'];

function findPeriod(state: FakeState, id: string): OfPeriod {
  return officialStore(state).periods.find((p) => p.id === id) ?? notFound('Период не найден');
}

function openPeriod(ctx: RequestContext, id: string): OfPeriod {
  ctx.requireAny('core.official.edit');
  const p = findPeriod(ctx.state, id);
  if (p.status === 'closed') fail(409, 'period_closed', 'Период закрыт', { next_action: 'Откройте период снова с основанием' });
  return p;
}

function findRow(ctx: RequestContext, id: string): { row: OfRow; period: OfPeriod } {
  const row = officialStore(ctx.state).rows.find((r) => r.id === id) ?? notFound('Строка не найдена');
  return { row, period: openPeriod(ctx, row.official_period_id) };
}

function versionOk(current: number, given: unknown, what: string): void {
  if (!Number.isSafeInteger(given)) fail(422, 'validation_error', 'Не передана версия', { fields: { version: 'Нужна версия' } });
  if (given !== current) conflict(`${what} уже изменили`, { hint: `Версия на сервере ${current}, в запросе ${String(given)}` });
}

function basisOf(value: unknown, min = 3): string {
  const basis = typeof value === 'string' ? value.trim() : '';
  if (basis.length < min) fail(422, 'basis_required', 'Нужно письменное основание', { fields: { basis: `Не короче ${min} знаков` } });
  return basis;
}

/** A percent from 0 to 100 with at most two decimals, kept as the server's column keeps it: "70" → "70.00". */
function percentOk(value: unknown): string | null {
  if (value === null) return null;
  if (typeof value !== 'string' || !/^\d+(?:\.\d{1,2})?$/.test(value) || units(value, 2) > 10_000n)
    fail(422, 'validation_error', 'Процент — десятичная строка от 0 до 100', { fields: { percent: 'Например, 25.00' } });
  return text(units(value, 2), 2);
}

function kopecksOk(value: unknown, field: string, positive = false): number {
  if (typeof value !== 'number' || !Number.isSafeInteger(value) || value < 0 || (positive && value === 0))
    fail(422, 'validation_error', positive ? 'Сумма — целые копейки больше нуля' : 'Сумма — целые копейки', { fields: { [field]: 'Проверьте сумму' } });
  return value;
}

function momentOk(value: unknown, fallback: string | null): string | null {
  if (value === null || value === undefined) return fallback;
  if (typeof value !== 'string' || Number.isNaN(Date.parse(value)))
    fail(422, 'validation_error', 'Момент выплаты не распознан', { fields: { paid_at: 'Дата и время' } });
  return new Date(value).toISOString();
}

/** Dates a record; a reversal of a tranche never paid dates that tranche too (the pair settles at zero). */
function carryOut(store: OfficialStore, t: OfTranche, at: string): void {
  t.paid_at = at;
  t.version += 1;
  const original = t.reversal_of_id ? store.tranches.find((x) => x.id === t.reversal_of_id) : undefined;
  if (original && original.paid_at === null) {
    original.paid_at = at;
    original.version += 1;
  }
}

const norm = (s: string) => s.toLowerCase().replace(/ё/g, 'е').trim();

function distance(a: string, b: string): number {
  const dp = Array.from({ length: a.length + 1 }, (_, i) => [i, ...Array<number>(b.length).fill(0)]);
  for (let j = 1; j <= b.length; j++) dp[0]![j] = j;
  for (let i = 1; i <= a.length; i++)
    for (let j = 1; j <= b.length; j++)
      dp[i]![j] = Math.min(dp[i - 1]![j]! + 1, dp[i]![j - 1]! + 1, dp[i - 1]![j - 1]! + (a[i - 1] === b[j - 1] ? 0 : 1));
  return dp[a.length]![b.length]!;
}

/** "51 869,40", "51869.4", "51 869" → kopecks, or the reason it cannot be read. */
export function parsePastedAmount(raw: string): { amount: number | null; error: string | null } {
  const text = raw.replace(/[\s\u00a0\u202f]/g, '').replace(/₽|руб\.?/gi, '');
  if (!text) return { amount: null, error: 'Сумма не указана' };
  const m = /^(\d+)(?:[.,](\d{1,2}))?$/.exec(text);
  if (!m) return { amount: null, error: `Не удалось прочитать сумму «${raw}»` };
  return { amount: Number(m[1]) * 100 + Number((m[2] ?? '').padEnd(2, '0') || 0), error: null };
}

function matchLine(state: FakeState, line: number, rawName: string, rawAmount: string): MatchRowOut {
  const view = orgView(state);
  const [surname = '', rest = ''] = rawName.trim().split(/\s+(.*)/s);
  const initial = norm(rest).charAt(0);
  const { amount, error } = parsePastedAmount(rawAmount);
  const byInitial = (list: typeof view.employees) => (initial ? list.filter((e) => norm(e.first_name).startsWith(initial)) : list);
  const exact = byInitial(view.employees.filter((e) => e.last_name === surname.trim()));
  const loose = byInitial(view.employees.filter((e) => norm(e.last_name) === norm(surname)));
  const near = byInitial(view.employees.filter((e) => distance(norm(e.last_name), norm(surname)) === 1));
  const base = { line, raw_name: rawName, amount: amount === null ? null : kopecks(amount), amount_error: error };
  const candidates = (list: typeof view.employees) =>
    list.map((e) => ({ employee_id: e.id, employee_name: e.display_name, status: e.status, status_title: e.status === 'fired' ? 'Уволен' : 'Работает' }));
  const pool = exact.length ? exact : loose.length ? loose : near;
  if (pool.length > 1) return { ...base, verdict: 'ambiguous', employee_id: null, employee_name: null, note: `Совпадений: ${pool.length}`, candidates: candidates(pool) };
  if (pool.length === 0) return { ...base, verdict: 'not_found', employee_id: null, employee_name: null, note: null };
  const e = pool[0]!;
  const verdict = exact.length ? 'exact' : 'fuzzy';
  return { ...base, verdict, employee_id: e.id, employee_name: e.display_name, note: verdict === 'fuzzy' ? `В книге «${surname}», в системе «${e.last_name}»` : null };
}

function nextRowId(state: FakeState, period: OfPeriod): string {
  const n = rowsOf(state, period.id).reduce((max, r) => Math.max(max, Number(r.id.split('-').pop()) || 0), 0) + 1;
  return `or-${period.payroll_year}-${mm(period.payroll_month)}-${n}`;
}

function upsert(ctx: RequestContext, period: OfPeriod, raw: unknown, whole: boolean): SkippedOut | null {
  const body = (raw ?? {}) as Record<string, unknown>;
  const view = orgView(ctx.state);
  const employee = view.employee(String(body.employee_id ?? ''));
  if (!employee) return { id: null, label: String(body.employee_id ?? '—'), reason: 'Сотрудник не найден' };
  if (typeof body.gross_official !== 'number' || !Number.isSafeInteger(body.gross_official) || body.gross_official < 0)
    return { id: employee.id, label: employee.display_name, reason: 'Сумма — целые копейки, не меньше нуля' };
  const percent = body.writ_percent;
  if (whole && percent !== undefined && percent !== null && (typeof percent !== 'string' || !/^\d+(?:\.\d{1,2})?$/.test(percent) || units(percent, 2) > 10_000n))
    return { id: employee.id, label: employee.display_name, reason: 'Процент удержания — десятичная строка от 0 до 100' };
  if (whole && body.state !== undefined && body.state !== null && !STATES.includes(body.state as RowState))
    return { id: employee.id, label: employee.display_name, reason: 'Неизвестное состояние строки' };
  const store = officialStore(ctx.state);
  let row = store.rows.find((r) => r.official_period_id === period.id && r.employee_id === employee.id && !r.is_carried_in);
  if (!row) {
    row = { id: nextRowId(ctx.state, period), official_period_id: period.id, employee_id: employee.id, gross_official: 0, writ_percent: null, state: 'can_pay', note: null, is_carried_in: false, carried_from_period_id: null, carry_refused_basis: null, version: 0 };
    store.rows.push(row);
  }
  row.gross_official = body.gross_official;
  if (whole) {
    row.writ_percent = typeof percent === 'string' ? text(units(percent, 2), 2) : null;
    if (body.state) row.state = body.state as RowState;
    row.note = typeof body.note === 'string' && body.note.trim() ? body.note.trim() : null;
  }
  row.version += 1;
  return null;
}

function closePlan(state: FakeState, p: OfPeriod) {
  const store = officialStore(state);
  const view = orgView(state);
  const rows = rowsOf(state, p.id).map((r) => ({ r, m: moneyOf(store, r) }));
  const carry = rows.filter((x) => x.m.balance > 0 && !x.r.carry_refused_basis);
  const refused = rows.filter((x) => x.r.carry_refused_basis && x.m.balance > 0);
  const over = rows.filter((x) => x.m.balance < 0);
  const next = shiftMonth(p.payroll_year, p.payroll_month, 1);
  const nextBounds = periodBounds(next.year, next.month);
  const existing = store.periods.find((x) => x.id === nextBounds.id);
  const due = rows.filter((x) => x.m.unpaid_tranches > 0);
  const blockers = due.length
    ? [`Заведены, но не проведены транши у ${due.length} чел.: ${due.map((x) => view.employee(x.r.employee_id)?.display_name ?? x.r.employee_id).join(', ')}. Проведите их датой или сторнируйте`]
    : [];
  return { rows, carry, refused, over, next: nextBounds, existing, blockers };
}

function reopenPlan(state: FakeState, p: OfPeriod) {
  const store = officialStore(state);
  const view = orgView(state);
  const carriedIn = store.rows.filter((r) => r.carried_from_period_id === p.id);
  const withMoney = carriedIn.map((r) => ({ r, m: moneyOf(store, r) })).filter((x) => x.m.paid > 0);
  const names = withMoney.map((x) => view.employee(x.r.employee_id)?.display_name ?? x.r.employee_id);
  return {
    carriedIn,
    withMoney,
    names,
    blockers: withMoney.length ? [`С перенесённых строк уже выплачивали: ${names.join(', ')}. Сначала сторнируйте эти выплаты`] : [],
  };
}

// ── The area ──────────────────────────────────────────────────────────────────────────────

declare module '../core/area' {
  interface AreaStores {
    official: OfficialStore;
  }
}

export default defineArea({
  name: 'official',
  dependsOn: ['org', 'payroll', 'people'],
  seed({ state }) {
    seedOfficial(state);
  },
  routes(router) {
    router.get('/api/v1/official/periods', (ctx) => {
      ctx.requireAny(...VIEW);
      const year = queryInt(ctx.query, 'year');
      const items = officialStore(ctx.state)
        .periods.filter((p) => year === null || p.payroll_year === year)
        .sort((a, b) => b.date_from.localeCompare(a.date_from))
        .map((p) => periodOut(ctx, p));
      return listResponse(ctx.state, items);
    });

    router.post('/api/v1/official/periods', (ctx) => {
      ctx.requireAny('core.official.edit');
      const body = ctx.objectBody();
      if (!Number.isSafeInteger(body.year) || !Number.isSafeInteger(body.month) || (body.month as number) < 1 || (body.month as number) > 12)
        fail(422, 'validation_error', 'Укажите месяц периода', { fields: { month: 'Год и месяц целыми числами' } });
      const bounds = periodBounds(body.year as number, body.month as number);
      const store = officialStore(ctx.state);
      if (store.periods.some((p) => p.id === bounds.id)) fail(409, 'period_exists', 'Такой период уже есть', { next_action: 'Откройте существующий период' });
      const period: OfPeriod = { ...bounds, status: 'open', closed_at: null, closed_by_name: null, version: 1 };
      store.periods.push(period);
      return periodOut(ctx, period);
    }, { idempotent: true });

    router.get('/api/v1/official/periods/:periodId/grid', (ctx) => {
      ctx.requireAny(...VIEW);
      return gridOut(ctx, findPeriod(ctx.state, ctx.params.periodId!), { state: ctx.query.get('state'), q: ctx.query.get('q') });
    });

    router.get('/api/v1/official/periods/:periodId/close-preview', (ctx): ClosePreviewOut => {
      ctx.requireAny(...VIEW);
      const p = findPeriod(ctx.state, ctx.params.periodId!);
      const plan = closePlan(ctx.state, p);
      const carryTotal = plan.carry.reduce((s, x) => s + x.m.balance, 0);
      return {
        rows_total: plan.rows.length,
        settled_rows: plan.rows.filter((x) => x.m.balance === 0).length,
        carry_rows: plan.carry.length,
        carry_people: new Set(plan.carry.map((x) => x.r.employee_id)).size,
        refused_rows: plan.refused.length,
        overpaid_rows: plan.over.length,
        unpaid_tranches: plan.rows.reduce((n, x) => n + x.m.unpaid_tranches, 0),
        carry_total: kopecks(carryTotal),
        refused_total: kopecks(plan.refused.reduce((s, x) => s + x.m.balance, 0)),
        overpaid_total: kopecks(plan.over.reduce((s, x) => s - x.m.balance, 0)),
        unpaid_total: kopecks(plan.rows.reduce((s, x) => s + x.m.planned, 0)),
        next_period_id: plan.existing?.id ?? null,
        next_period_title: `${ruDate(plan.next.date_from)} — ${ruDate(plan.next.last_day)}`,
        blockers: p.status === 'closed' ? ['Период уже закрыт'] : plan.blockers,
        summary: `Перенесём ${plan.carry.length} строк на ${(carryTotal / 100).toFixed(2)} ₽; переплаты и отказы не переносятся`,
      };
    });

    router.get('/api/v1/official/periods/:periodId/reopen-preview', (ctx): ReopenPreviewOut => {
      ctx.requireAny(...VIEW);
      const p = findPeriod(ctx.state, ctx.params.periodId!);
      const plan = reopenPlan(ctx.state, p);
      return {
        carried_rows: plan.carriedIn.length,
        carried_total: kopecks(plan.carriedIn.reduce((s, r) => s + r.gross_official, 0)),
        paid_rows: plan.withMoney.length,
        paid_total: kopecks(plan.withMoney.reduce((s, x) => s + x.m.paid, 0)),
        paid_people: plan.names,
        blockers: p.status === 'open' ? ['Период и так открыт'] : plan.blockers,
        summary: `Перенос ${plan.carriedIn.length} строк будет отменён сторно`,
      };
    });

    router.get('/api/v1/official/employees/:employeeId', (ctx): EmployeeCircuitOut => {
      ctx.requireAny(...VIEW);
      const employee = orgView(ctx.state).employee(ctx.params.employeeId!) ?? notFound('Сотрудник не найден');
      const rows = officialStore(ctx.state).rows.filter((r) => r.employee_id === employee.id);
      return {
        employee_id: employee.id,
        employee_name: employee.display_name,
        rows: rows.map((r) => rowOut(ctx.state, r)),
        totals: totalsOf(ctx.state, rows),
        writ_orders: officialStore(ctx.state).writs.filter((w) => w.employee_id === employee.id),
      };
    });

    router.get('/api/v1/official/writ-orders', (ctx) => {
      ctx.requireAny(...VIEW);
      const employee = ctx.query.get('employee_id');
      const active = queryFlag(ctx.query, 'active_only');
      return listResponse(
        ctx.state,
        officialStore(ctx.state).writs.filter((w) => (!employee || w.employee_id === employee) && (active !== true || w.is_active)),
      );
    });

    router.post('/api/v1/official/writ-orders', (ctx) => {
      ctx.requireAny('core.official.edit');
      const body = ctx.objectBody();
      const employee = orgView(ctx.state).employee(String(body.employee_id ?? '')) ?? fail(422, 'validation_error', 'Сотрудник не найден', { fields: { employee_id: 'Выберите сотрудника' } });
      const percent = percentOk(body.percent);
      if (percent === null) fail(422, 'validation_error', 'Укажите процент удержания', { fields: { percent: 'Например, 25.00' } });
      const basis = basisOf(body.basis);
      const from = typeof body.date_from === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(body.date_from) ? body.date_from : fail(422, 'validation_error', 'Укажите дату начала', { fields: { date_from: 'Дата' } });
      const to = typeof body.date_to === 'string' ? body.date_to : null;
      const order: WritOrderOut = {
        id: ctx.state.nextId('wo'),
        employee_id: employee.id,
        employee_name: employee.display_name,
        percent: decimalString(percent),
        document_number: typeof body.document_number === 'string' ? body.document_number : null,
        basis,
        date_from: from,
        date_to: to,
        is_active: to === null || to >= ctx.state.today,
      };
      officialStore(ctx.state).writs.push(order);
      return order;
    }, { idempotent: true });

    router.put('/api/v1/official/periods/:periodId/rows', (ctx) => {
      const p = openPeriod(ctx, ctx.params.periodId!);
      const rows = ctx.objectBody().rows;
      if (!Array.isArray(rows)) fail(422, 'validation_error', 'Ожидался список строк', { fields: { rows: 'Нужен список' } });
      const skipped = rows.map((r) => upsert(ctx, p, r, true)).filter((x): x is SkippedOut => x !== null);
      p.version += 1;
      return { loaded: rows.length - skipped.length, skipped, grid: gridOut(ctx, p) };
    });

    router.post('/api/v1/official/periods/:periodId/rows/import', (ctx) => {
      const p = openPeriod(ctx, ctx.params.periodId!);
      const rows = ctx.objectBody().rows;
      if (!Array.isArray(rows)) fail(422, 'validation_error', 'Ожидался список строк', { fields: { rows: 'Нужен список' } });
      const skipped = rows.map((r) => upsert(ctx, p, r, false)).filter((x): x is SkippedOut => x !== null);
      p.version += 1;
      return { loaded: rows.length - skipped.length, skipped, grid: gridOut(ctx, p) };
    });

    router.post('/api/v1/official/periods/:periodId/rows/match', (ctx): MatchOut => {
      ctx.requireAny('core.official.edit');
      findPeriod(ctx.state, ctx.params.periodId!);
      const lines = ctx.objectBody().lines;
      if (!Array.isArray(lines)) fail(422, 'validation_error', 'Ожидался список строк', { fields: { lines: 'Нужен список' } });
      const rows = lines.map((l: Record<string, unknown>, i) => matchLine(ctx.state, i + 1, String(l?.name ?? ''), String(l?.amount ?? '')));
      const count = (v: string) => rows.filter((r) => r.verdict === v).length;
      const ready = rows.filter((r) => (r.verdict === 'exact' || r.verdict === 'fuzzy') && r.amount !== null);
      return {
        rows,
        exact_count: count('exact'),
        fuzzy_count: count('fuzzy'),
        ambiguous_count: count('ambiguous'),
        not_found_count: count('not_found'),
        ready_count: ready.length,
        ready_total: kopecks(ready.reduce((s, r) => s + (r.amount ?? 0), 0)),
        summary: `Готово к загрузке: ${ready.length} из ${rows.length}`,
      };
    });

    router.post('/api/v1/official/periods/:periodId/apply-writs', (ctx) => {
      const p = openPeriod(ctx, ctx.params.periodId!);
      const store = officialStore(ctx.state);
      for (const row of rowsOf(ctx.state, p.id)) {
        if (row.is_carried_in) continue;
        const order = store.writs.find((w) => w.employee_id === row.employee_id && w.date_from <= p.last_day && (w.date_to === null || w.date_to >= p.date_from));
        if (order && row.writ_percent !== order.percent) {
          row.writ_percent = order.percent;
          row.version += 1;
        }
      }
      p.version += 1;
      return gridOut(ctx, p);
    });

    router.put('/api/v1/official/rows/:rowId/writ', (ctx) => {
      const { row } = findRow(ctx, ctx.params.rowId!);
      const body = ctx.objectBody();
      versionOk(row.version, body.version, 'Строку');
      row.writ_percent = percentOk(body.percent);
      row.version += 1;
      return rowOut(ctx.state, row);
    });

    router.put('/api/v1/official/rows/:rowId/state', (ctx) => {
      const { row } = findRow(ctx, ctx.params.rowId!);
      const body = ctx.objectBody();
      versionOk(row.version, body.version, 'Строку');
      if (!STATES.includes(body.state as RowState)) fail(422, 'validation_error', 'Неизвестное состояние', { fields: { state: 'Выберите состояние' } });
      row.state = body.state as RowState;
      row.version += 1;
      return rowOut(ctx.state, row);
    });

    router.post('/api/v1/official/periods/:periodId/states', (ctx): BulkStateOut => {
      const p = openPeriod(ctx, ctx.params.periodId!);
      const body = ctx.objectBody();
      if (!Array.isArray(body.row_ids)) fail(422, 'validation_error', 'Ожидался список строк', { fields: { row_ids: 'Нужен список' } });
      const state = body.state as RowState;
      if (!STATES.includes(state)) fail(422, 'validation_error', 'Неизвестное состояние', { fields: { state: 'Выберите состояние' } });
      const view = orgView(ctx.state);
      const skipped: SkippedOut[] = [];
      let changed = 0;
      for (const id of body.row_ids as string[]) {
        const row = rowsOf(ctx.state, p.id).find((r) => r.id === id);
        if (!row) skipped.push({ id, label: String(id), reason: 'Строки нет в этом периоде' });
        else if (row.state === state) skipped.push({ id, label: view.employee(row.employee_id)?.display_name ?? row.employee_id, reason: 'Уже в этом состоянии' });
        else {
          row.state = state;
          row.version += 1;
          changed += 1;
        }
      }
      p.version += 1;
      return { changed, skipped, grid: gridOut(ctx, p) };
    });

    router.post('/api/v1/official/rows/:rowId/tranches', (ctx) => {
      const body = ctx.objectBody();
      const key = ctx.header('idempotency-key');
      const store = officialStore(ctx.state);
      const fingerprint = JSON.stringify(body);
      if (key && store.keys[key]) {
        if (store.keys[key]!.body !== fingerprint)
          fail(422, 'idempotency_key_reused', 'Этот ключ уже использован для другого транша', { next_action: 'Откройте форму заново' });
        const t = store.tranches.find((x) => x.id === store.keys[key]!.trancheId)!;
        return json(trancheOut(t), 200, { 'Idempotent-Replayed': 'true' });
      }
      const { row } = findRow(ctx, ctx.params.rowId!);
      if (body.kind !== 'main' && body.kind !== 'weekly')
        fail(422, 'validation_error', 'Вручную вносится основная выплата или недельный транш', { fields: { kind: 'main или weekly' } });
      const amount = kopecksOk(body.amount, 'amount', true);
      const week = body.week_no ?? null;
      if (week !== null && !WEEKS.includes(week as number)) fail(422, 'validation_error', 'Нет такой недели', { fields: { week_no: 'Номер недели' } });
      const n = store.tranches.filter((t) => t.official_row_id === row.id).length + 1;
      const t: OfTranche = { id: `${row.id.replace(/^or-/, 'ot-')}-${n}`, official_row_id: row.id, kind: body.kind, week_no: week as number | null, amount, paid_at: momentOk(body.paid_at, null), is_reversed: false, reversal_of_id: null, reversal_basis: null, version: 1 };
      store.tranches.push(t);
      row.version += 1;
      if (key) store.keys[key] = { body: fingerprint, trancheId: t.id };
      return trancheOut(t);
    });

    const findTranche = (ctx: RequestContext, id: string) => {
      const t = officialStore(ctx.state).tranches.find((x) => x.id === id) ?? notFound('Транш не найден');
      const row = officialStore(ctx.state).rows.find((r) => r.id === t.official_row_id)!;
      return { t, row, period: openPeriod(ctx, row.official_period_id) };
    };

    router.post('/api/v1/official/tranches/:trancheId/pay', (ctx) => {
      const { t, row } = findTranche(ctx, ctx.params.trancheId!);
      if (t.is_reversed || t.kind === 'carry_over') fail(409, 'tranche_state', 'Этот транш не выплачивается');
      if (t.paid_at) fail(409, 'already_paid', 'Транш уже выплачен');
      carryOut(officialStore(ctx.state), t, momentOk(ctx.objectBody().paid_at, ctx.state.now())!);
      row.version += 1;
      return trancheOut(t);
    });

    router.post('/api/v1/official/periods/:periodId/tranches/pay', (ctx): BulkPayOut => {
      const p = openPeriod(ctx, ctx.params.periodId!);
      const body = ctx.objectBody();
      if (!Array.isArray(body.tranche_ids)) fail(422, 'validation_error', 'Ожидался список траншей', { fields: { tranche_ids: 'Нужен список' } });
      const at = momentOk(body.paid_at, ctx.state.now());
      const store = officialStore(ctx.state);
      const ids = new Set(rowsOf(ctx.state, p.id).map((r) => r.id));
      const skipped: SkippedOut[] = [];
      let paid = 0;
      let already = 0;
      for (const id of body.tranche_ids as string[]) {
        const t = store.tranches.find((x) => x.id === id && ids.has(x.official_row_id));
        if (!t) skipped.push({ id, label: String(id), reason: 'Транша нет в этом периоде' });
        else if (t.is_reversed || t.kind === 'carry_over') skipped.push({ id, label: trancheOut(t).label, reason: 'Сторнированный или перенос не выплачивается' });
        else if (t.paid_at) already += 1;
        else {
          carryOut(store, t, at!);
          paid += 1;
        }
      }
      p.version += 1;
      return { paid, already_paid: already, skipped, grid: gridOut(ctx, p) };
    });

    router.post('/api/v1/official/tranches/:trancheId/reverse', (ctx) => {
      ctx.requireAny('core.official.reverse_tranche');
      const { t, row } = findTranche(ctx, ctx.params.trancheId!);
      const basis = basisOf(ctx.objectBody().basis);
      if (t.is_reversed || t.reversal_of_id || t.kind === 'carry_over') fail(409, 'tranche_state', 'Этот транш сторнировать нельзя');
      t.is_reversed = true;
      t.version += 1;
      const store = officialStore(ctx.state);
      const reversal: OfTranche = { ...t, id: `${t.id}-r`, amount: -t.amount, paid_at: null, is_reversed: false, reversal_of_id: t.id, reversal_basis: basis, version: 1 };
      store.tranches.push(reversal);
      row.version += 1;
      return trancheOut(reversal);
    }, { idempotent: true });

    router.post('/api/v1/official/rows/:rowId/refuse-carry', (ctx) => {
      const { row } = findRow(ctx, ctx.params.rowId!);
      const body = ctx.objectBody();
      versionOk(row.version, body.version, 'Строку');
      row.carry_refused_basis = basisOf(body.basis);
      row.version += 1;
      return rowOut(ctx.state, row);
    });

    router.post('/api/v1/official/periods/:periodId/close', (ctx): CloseOut => {
      const user = ctx.requireAny('core.official.close_period');
      const p = findPeriod(ctx.state, ctx.params.periodId!);
      versionOk(p.version, ctx.objectBody().version, 'Период');
      if (p.status === 'closed') fail(409, 'period_closed', 'Период уже закрыт');
      const plan = closePlan(ctx.state, p);
      if (plan.blockers.length) fail(409, 'close_blocked', 'Период пока нельзя закрыть', { hint: plan.blockers.join('; '), next_action: 'Разберите строки из списка и закройте снова' });
      const store = officialStore(ctx.state);
      let next = plan.existing;
      if (!next) {
        next = { ...plan.next, status: 'open', closed_at: null, closed_by_name: null, version: 1 };
        store.periods.push(next);
      }
      for (const { r, m } of plan.carry) {
        store.tranches.push({ id: `${r.id.replace(/^or-/, 'ot-')}-c`, official_row_id: r.id, kind: 'carry_over', week_no: null, amount: m.balance, paid_at: null, is_reversed: false, reversal_of_id: null, reversal_basis: null, version: 1 });
        store.rows.push({ id: nextRowId(ctx.state, next), official_period_id: next.id, employee_id: r.employee_id, gross_official: m.balance, writ_percent: null, state: 'can_pay', note: null, is_carried_in: true, carried_from_period_id: p.id, carry_refused_basis: null, version: 1 });
      }
      p.status = 'closed';
      p.closed_at = ctx.state.now();
      p.closed_by_name = user.display_name;
      p.version += 1;
      return {
        period: periodOut(ctx, p),
        carried_rows: plan.carry.length,
        carried_people: new Set(plan.carry.map((x) => x.r.employee_id)).size,
        carried_total: kopecks(plan.carry.reduce((s, x) => s + x.m.balance, 0)),
        next_period_id: next.id,
        next_period_title: titleOf(next),
      };
    });

    router.post('/api/v1/official/periods/:periodId/reopen', (ctx): ReopenOut => {
      ctx.requireAny('core.official.reopen_period');
      const p = findPeriod(ctx.state, ctx.params.periodId!);
      const body = ctx.objectBody();
      versionOk(p.version, body.version, 'Период');
      const basis = basisOf(body.basis);
      if (p.status === 'open') fail(409, 'period_open', 'Период и так открыт');
      const plan = reopenPlan(ctx.state, p);
      if (plan.blockers.length) fail(409, 'reopen_blocked', 'Период пока нельзя открыть', { hint: plan.blockers.join('; ') });
      const store = officialStore(ctx.state);
      let reverted = 0;
      for (const t of store.tranches.filter((x) => x.kind === 'carry_over' && !x.is_reversed && !x.reversal_of_id)) {
        const row = store.rows.find((r) => r.id === t.official_row_id);
        if (row?.official_period_id !== p.id) continue;
        t.is_reversed = true;
        store.tranches.push({ ...t, id: `${t.id}-r`, amount: -t.amount, is_reversed: false, reversal_of_id: t.id, reversal_basis: basis, version: 1 });
        reverted += t.amount;
      }
      store.rows = store.rows.filter((r) => r.carried_from_period_id !== p.id);
      p.status = 'open';
      p.closed_at = null;
      p.closed_by_name = null;
      p.version += 1;
      return { period: periodOut(ctx, p), reverted_rows: plan.carriedIn.length, reverted_total: kopecks(reverted) };
    });

    router.get('/api/v1/official/periods/:periodId/export', (ctx) => {
      ctx.requireAny(...VIEW);
      const p = findPeriod(ctx.state, ctx.params.periodId!);
      const grid = gridOut(ctx, p);
      const data = workbook([
        {
          name: 'Официальный контур',
          rows: [
            ['ФИО', 'Начислено официально', 'Удержание, %', 'Удержано', 'К выплате', 'Выплачено', 'Внесено, не выплачено', 'Перенесено', 'Остаток', 'Состояние'],
            ...grid.rows.map((r) => [r.employee_name, rublesCell(r.gross_official), decimalCell(r.writ_percent), rublesCell(r.writ_amount), rublesCell(r.payable), rublesCell(r.paid), rublesCell(r.planned), rublesCell(r.carried_out), rublesCell(r.balance), r.state_title]),
          ],
        },
      ]);
      return file(data, `Официальный контур ${titleOf(p)}.xlsx`, XLSX);
    });
  },
});
