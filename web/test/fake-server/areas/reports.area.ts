// The fake server's management reports, answered from the other areas' data as it stands
// (staffing, pay-sheet summary, deductions, payout register, pay trend, debts, cash), with the
// report files.
// Decisions:
// - Every percentage and total by a cut is computed here from the rows beside it; the screen
//   never divides or adds.
// - The debts report counts open debts only (the register's "only open", the tile's sum) and
//   orders its types largest first: repaid and written-off debts once made «Форма: 24 человека»
//   over 16 in «Долги», and the largest type was folded into «Ещё 3».
// - Null never stands in for zero: no active posts is `percent` null, no month or timesheet is
//   hours null, unknown sums are counted in `total_unknown_employees`.
// - Cash flow, the thirty-day trend and the reconciliation act follow the accountable area's
//   records, so they agree with the issue register; a canned rule by the day stays for a server
//   without that area. `latest_if_empty` answers the latest earlier month with movement.
// - Reconciliation is null for a site senior and under a person filter, returns under a legal
//   entity; a senior sees only his own spending. The cash file adds the issue register sheet.
// - Exports need `core.report.export` (cash also `core.accountable.view`) and name the file; their
//   days are date cells and their sums and hours numbers (core/xlsx), never text.
import type {
  CashFlowReportOut,
  CashTrendOut,
  DebtsReportOut,
  DeductionsReportOut,
  PayoutRegisterOut,
  PayrollSummaryOut,
  PayrollTrendOut,
  SitePayroll,
  SiteStaffing,
  StaffingGroup,
  StaffingOut,
} from '@/shared/api/endpoints/reports';
import { decimalString, kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { fail, file, XLSX, type FakeUser, type RequestContext } from '../core/http';
import { isSiteScoped, visibleSites } from './org-kit/visibility';
import type { FakeState } from '../core/state';
import { normOf, staffingOf } from './org-kit/rules';
import { queryFlag, queryInt } from '../core/forms';
import { dateCell, decimalCell, rublesCell, workbook, type Cell } from '../core/xlsx';
import { hoursText, hoursUnits, units } from '../core/decimal';
import { activeApplication, activeFacts } from './payroll-kit/links';
import { orgView } from './payroll-kit/org';
import { dayOf, monthEnd, monthStart, shiftMonth } from '../core/calendar';
import { templateColumns } from './payroll-kit/columns';
import { calcPerson, STATUS_TITLES, type PrSheet } from './payroll-kit/rules';
import { timesheetMonth, timesheetStatusOf } from './timesheet-kit/rules';

const k = (n: number) => kopecks(n);
const mm = (m: number) => String(m).padStart(2, '0');
const SHORT = ['янв', 'фев', 'мар', 'апр', 'май', 'июн', 'июл', 'авг', 'сен', 'окт', 'ноя', 'дек'];
const READ = ['core.report.view', 'core.payroll.view', 'core.dashboard.view'];
const CASH = ['core.accountable.view', 'core.report.view', 'core.dashboard.view'];

function month(ctx: RequestContext, required: boolean): { year: number; month: number } | null {
  const year = queryInt(ctx.query, 'year');
  const m = queryInt(ctx.query, 'month');
  if (year === null || m === null || m < 1 || m > 12) {
    if (required) fail(422, 'validation_error', 'Укажите месяц отчёта', { fields: { month: 'Год и месяц' } });
    return null;
  }
  return { year, month: m };
}

// ── Staffing ──────────────────────────────────────────────────────────────────────────────

function siteHours(state: FakeState, siteId: string, year: number, m: number) {
  if (timesheetStatusOf(state, siteId, year, m) === null) return { norm: null, fact: null, deficit: null };
  const norm = normOf(state, siteId, year, m).effective;
  const t = timesheetMonth(state, siteId, year, m);
  const fact = hoursText(
    Object.values(t.cells).reduce((s, cells) => s + Object.values(cells).reduce((x, c) => x + hoursUnits(c.hours), 0n), 0n) +
      Object.values(t.totals).reduce((s, v) => s + hoursUnits(v), 0n),
  );
  return { norm: norm ? hoursText(units(norm, 2)) : null, fact, deficit: norm ? hoursText(units(norm, 2) - units(fact, 2)) : null };
}

function staffing(ctx: RequestContext): StaffingOut {
  const user = ctx.requireAny(...READ, 'core.dictionary.view', 'core.accountable.view');
  const view = orgView(ctx.state);
  const m = month(ctx, false);
  const le = ctx.query.get('legal_entity_id');
  const customer = ctx.query.get('customer_id');
  const site = ctx.query.get('site_id');
  const sites = visibleSites(ctx, user).filter(
    (s) => s.is_active && (!le || s.legal_entity_id === le) && (!customer || s.customer_id === customer) && (!site || s.id === site),
  );
  const items: SiteStaffing[] = sites.map((s) => {
    const { required, assigned } = staffingOf(ctx.state, s.id);
    const hours = m ? siteHours(ctx.state, s.id, m.year, m.month) : { norm: null, fact: null, deficit: null };
    return {
      site_id: s.id,
      site_name: s.name,
      customer_name: s.customer_name,
      city: s.city,
      legal_entity_id: s.legal_entity_id,
      legal_entity_name: view.legalEntityName(s.legal_entity_id),
      required,
      assigned,
      deficit: Math.max(0, required - assigned),
      percent: required > 0 ? Math.round((assigned / required) * 1000) / 10 : null,
      norm_hours: hours.norm === null ? null : decimalString(hours.norm),
      fact_hours: hours.fact === null ? null : decimalString(hours.fact),
      deficit_hours: hours.deficit === null ? null : decimalString(hours.deficit),
    };
  });
  const sumHours = (list: SiteStaffing[], key: 'norm_hours' | 'fact_hours' | 'deficit_hours') => {
    const known = list.filter((x) => x[key] !== null && x[key] !== undefined);
    return known.length ? decimalString(hoursText(known.reduce((s, x) => s + hoursUnits(x[key]), 0n))) : null;
  };
  const group = (keyOf: (x: SiteStaffing) => string, titleOf: (x: SiteStaffing) => string): StaffingGroup[] => {
    const map = new Map<string, SiteStaffing[]>();
    for (const x of items) map.set(keyOf(x), [...(map.get(keyOf(x)) ?? []), x]);
    return [...map.entries()].map(([key, list]) => ({
      key,
      title: titleOf(list[0]!),
      sites: list.length,
      required: list.reduce((n, x) => n + x.required, 0),
      assigned: list.reduce((n, x) => n + x.assigned, 0),
      deficit: list.reduce((n, x) => n + x.deficit, 0),
      norm_hours: sumHours(list, 'norm_hours'),
      fact_hours: sumHours(list, 'fact_hours'),
      deficit_hours: sumHours(list, 'deficit_hours'),
    }));
  };
  const known = items.filter((x) => x.norm_hours && x.fact_hours);
  return {
    items,
    total_required: items.reduce((n, x) => n + x.required, 0),
    total_assigned: items.reduce((n, x) => n + x.assigned, 0),
    total_deficit: items.reduce((n, x) => n + x.deficit, 0),
    understaffed_sites: items.filter((x) => x.deficit > 0).length,
    by_customer: group((x) => view.site(x.site_id)?.customer_id ?? '', (x) => x.customer_name ?? ''),
    by_legal_entity: group((x) => x.legal_entity_id, (x) => x.legal_entity_name),
    total_norm_hours: sumHours(items, 'norm_hours'),
    total_fact_hours: sumHours(items, 'fact_hours'),
    total_deficit_hours: sumHours(items, 'deficit_hours'),
    total_net_hours: known.length
      ? decimalString(hoursText(known.reduce((s, x) => s + hoursUnits(x.norm_hours) - hoursUnits(x.fact_hours), 0n)))
      : null,
    generated_at: ctx.state.now(),
  };
}

// ── Pay sheets ────────────────────────────────────────────────────────────────────────────

function sheetsOfMonth(ctx: RequestContext, year: number, m: number): PrSheet[] {
  const view = orgView(ctx.state);
  const le = ctx.query.get('legal_entity_id');
  const customer = ctx.query.get('customer_id');
  const site = ctx.query.get('site_id');
  return ctx.state.store('payroll').sheets.filter(
    (s) =>
      s.year === year &&
      s.month === m &&
      (!le || s.legal_entity_id === le) &&
      (!site || s.site_id === site) &&
      (!customer || (s.site_id !== null && view.site(s.site_id)?.customer_id === customer)),
  );
}

function sitePayroll(ctx: RequestContext, sheet: PrSheet): SitePayroll {
  const view = orgView(ctx.state);
  const calcs = sheet.persons.map(calcPerson);
  const sum = (f: (c: ReturnType<typeof calcPerson>) => number) => k(calcs.reduce((s, c) => s + f(c), 0));
  const deductions = (c: ReturnType<typeof calcPerson>) => Object.values(c.deductions).reduce((s, v) => s + v, 0);
  return {
    payroll_id: sheet.id,
    site_id: sheet.site_id,
    site_name: sheet.site_id ? view.site(sheet.site_id)?.name ?? null : null,
    legal_entity_id: sheet.legal_entity_id,
    legal_entity_name: view.legalEntityName(sheet.legal_entity_id),
    status: sheet.status,
    status_title: STATUS_TITLES[sheet.status],
    employees: sheet.persons.length,
    hours_fact: decimalString(hoursText(sheet.persons.reduce((s, p) => s + p.rows.reduce((x, r) => x + hoursUnits(r.hours), 0n), 0n))),
    calculated: calcs.some((c) => c.calculated),
    unknown_employees: calcs.filter((c) => !c.calculated || c.flags.includes('rate_missing') || c.flags.includes('hours_missing')).length,
    accrued: sum((c) => c.accruals_total),
    official_total: sum((c) => c.official_paid + c.official_rest),
    advance_total: sum((c) => c.advance),
    advance_withheld: sum((c) => Math.min(c.advance, Math.max(0, c.unofficial_base))),
    deductions_total: sum((c) => Math.min(deductions(c), Math.max(0, c.after_advance))),
    total_payout: sum((c) => c.total),
  };
}

function summary(ctx: RequestContext): PayrollSummaryOut {
  ctx.requireAny(...READ);
  const { year, month: m } = month(ctx, true)!;
  const items = sheetsOfMonth(ctx, year, m).map((s) => sitePayroll(ctx, s));
  const sum = (key: keyof SitePayroll) => k(items.reduce((s, x) => s + (x[key] as number), 0));
  return {
    period_year: year,
    period_month: m,
    total_employees: new Set(sheetsOfMonth(ctx, year, m).flatMap((s) => s.persons.map((p) => p.employee_id))).size,
    items,
    total_accrued: sum('accrued'),
    total_official: sum('official_total'),
    total_advance: sum('advance_total'),
    total_advance_withheld: sum('advance_withheld'),
    total_deductions: sum('deductions_total'),
    total_payout: sum('total_payout'),
    total_unknown_employees: items.reduce((n, x) => n + (x.unknown_employees ?? 0), 0),
    generated_at: ctx.state.now(),
  };
}

function deductionsReport(ctx: RequestContext): DeductionsReportOut {
  ctx.requireAny(...READ);
  const { year, month: m } = month(ctx, true)!;
  const view = orgView(ctx.state);
  const sheets = sheetsOfMonth(ctx, year, m);
  const people = new Map<string, { sites: Set<string>; amounts: Record<string, number> }>();
  const titles: Record<string, string> = {};
  for (const sheet of sheets) {
    const columns = templateColumns(ctx.state, sheet.template_id);
    for (const person of sheet.persons) {
      const c = calcPerson(person);
      const amounts = { ...c.deductions, ...(c.advance > 0 ? { advance: c.advance } : {}) };
      if (Object.keys(amounts).length === 0) continue;
      const entry = people.get(person.employee_id) ?? { sites: new Set<string>(), amounts: {} };
      entry.sites.add(sheet.site_id ? view.site(sheet.site_id)?.name ?? sheet.site_id : 'Аппарат управления');
      for (const [code, v] of Object.entries(amounts)) {
        entry.amounts[code] = (entry.amounts[code] ?? 0) + v;
        titles[code] ??= columns.find((x) => x.code === code)?.catalog_title ?? code;
      }
      people.set(person.employee_id, entry);
    }
  }
  const items = [...people.entries()].map(([id, e]) => ({
    employee_id: id,
    employee_name: view.employee(id)?.display_name ?? id,
    sites: [...e.sites],
    amounts: Object.fromEntries(Object.entries(e.amounts).map(([code, v]) => [code, k(v)])),
    total: k(Object.values(e.amounts).reduce((s, v) => s + v, 0)),
  }));
  const kinds = Object.keys(titles).map((code) => ({
    code,
    title: titles[code]!,
    total: k(items.reduce((s, x) => s + (x.amounts[code] ?? 0), 0)),
    people: items.filter((x) => (x.amounts[code] ?? 0) > 0).length,
  }));
  return {
    period_year: year,
    period_month: m,
    kinds,
    items: items.sort((a, b) => a.employee_name.localeCompare(b.employee_name, 'ru')),
    total: k(items.reduce((s, x) => s + x.total, 0)),
    sheets: sheets.length,
    sheets_calculated: sheets.filter((s) => s.persons.some((p) => p.calculated_at !== null)).length,
    generated_at: ctx.state.now(),
  };
}

function debtsReport(ctx: RequestContext): DebtsReportOut {
  ctx.requireAny(...READ, 'core.debt.view');
  const { year, month: m } = month(ctx, true)!;
  const le = ctx.query.get('legal_entity_id');
  const store = ctx.state.has('losses') ? ctx.state.store('losses') : { debts: [], repayments: [] };
  const debts = store.debts.filter((d) => !le || d.legal_entity_id === le);
  const [from, to] = [monthStart(year, m), monthEnd(year, m)];
  const repaid = (id: string) =>
    store.repayments.filter((r) => r.debt_id === id && r.created_at.slice(0, 10) >= from && r.created_at.slice(0, 10) <= to).reduce((s, r) => s + r.amount, 0);
  // A type counts its open debts only (what is still owed, the debts register's "only open"); a
  // repaid or written-off debt stays in the month's withholding, never in the people owing.
  const types = new Map<string, { title: string; open: typeof debts; repaid: number }>();
  for (const d of debts) {
    const type = types.get(d.debt_type) ?? { title: d.debt_type_title, open: [], repaid: 0 };
    if (d.is_blocking) type.open.push(d);
    type.repaid += repaid(d.id);
    types.set(d.debt_type, type);
  }
  const view = orgView(ctx.state);
  const leaving = new Map<string, { debts: number; outstanding: number }>();
  for (const d of debts.filter((x) => x.is_blocking && view.employee(x.employee_id)?.status === 'fired')) {
    const e = leaving.get(d.employee_id) ?? { debts: 0, outstanding: 0 };
    e.debts += 1;
    e.outstanding += d.outstanding;
    leaving.set(d.employee_id, e);
  }
  const items = [...types.entries()]
    .filter(([, t]) => t.open.length > 0 || t.repaid > 0)
    .map(([type, t]) => ({
      debt_type: type,
      title: t.title,
      people: new Set(t.open.map((d) => d.employee_id)).size,
      debts: t.open.length,
      initial_total: k(t.open.reduce((s, d) => s + d.initial_amount, 0)),
      outstanding_total: k(t.open.reduce((s, d) => s + d.outstanding, 0)),
      repaid_in_period: k(t.repaid),
    }))
    // Largest first: the composition folds its tail, and the largest type must never be in it.
    .sort((a, b) => b.outstanding_total - a.outstanding_total || b.repaid_in_period - a.repaid_in_period || a.title.localeCompare(b.title, 'ru'));
  return {
    period_from: from,
    period_to: to,
    items,
    total_outstanding: k(items.reduce((s, x) => s + x.outstanding_total, 0)),
    total_repaid: k(items.reduce((s, x) => s + x.repaid_in_period, 0)),
    leaving_with_debt: [...leaving.entries()].map(([id, e]) => ({
      employee_id: id,
      employee_name: view.employee(id)?.display_name ?? id,
      debts: e.debts,
      outstanding: k(e.outstanding),
    })),
    generated_at: ctx.state.now(),
  };
}

function register(ctx: RequestContext): PayoutRegisterOut {
  ctx.requireAny(...READ, 'core.payout.mark_fact');
  const { year, month: m } = month(ctx, true)!;
  const view = orgView(ctx.state);
  const rows = new Map<string, { employee: string; le: string; total: number; paid: number }>();
  for (const sheet of sheetsOfMonth(ctx, year, m)) {
    for (const person of sheet.persons) {
      const key = `${person.employee_id}|${sheet.legal_entity_id}`;
      const row = rows.get(key) ?? { employee: person.employee_id, le: sheet.legal_entity_id, total: 0, paid: 0 };
      row.total += calcPerson(person).total;
      row.paid += activeFacts(ctx.state, person.id).reduce((s, f) => s + f.amount, 0);
      rows.set(key, row);
    }
  }
  const items = [...rows.values()]
    .filter((r) => r.total > 0 || r.paid > 0)
    .map((r) => {
      const application = activeApplication(ctx.state, r.employee);
      return {
        employee_id: r.employee,
        employee_name: view.employee(r.employee)?.display_name ?? r.employee,
        legal_entity_id: r.le,
        legal_entity_name: view.legalEntityName(r.le),
        total_payout: k(r.total),
        payout_last4: application ? application.card_last4 ?? application.phone?.slice(-4) ?? null : null,
        payout_method: application?.method ?? null,
        is_paid: r.paid >= r.total,
      };
    })
    .sort((a, b) => a.employee_name.localeCompare(b.employee_name, 'ru'));
  const paid = items.filter((x) => x.is_paid);
  return {
    period_year: year,
    period_month: m,
    items,
    total_employees: items.length,
    paid_employees: paid.length,
    total_payout: k(items.reduce((s, x) => s + x.total_payout, 0)),
    paid_total: k(paid.reduce((s, x) => s + x.total_payout, 0)),
    generated_at: ctx.state.now(),
  };
}

function trend(ctx: RequestContext): PayrollTrendOut {
  ctx.requireAny(...READ);
  const { year, month: m } = month(ctx, true)!;
  const months = Math.min(24, Math.max(1, queryInt(ctx.query, 'months') ?? 6));
  const items = [];
  for (let i = months - 1; i >= 0; i--) {
    const at = shiftMonth(year, m, -i);
    const sheets = sheetsOfMonth(ctx, at.year, at.month);
    if (sheets.length === 0) continue;
    const calcs = sheets.flatMap((s) => s.persons.map(calcPerson));
    const accrued = calcs.reduce((s, c) => s + c.accruals_total, 0);
    const official = calcs.reduce((s, c) => s + c.official_paid + c.official_rest, 0);
    const payout = calcs.reduce((s, c) => s + c.total, 0);
    items.push({
      period_year: at.year,
      period_month: at.month,
      label: `${SHORT[at.month - 1]} ${String(at.year).slice(2)}`,
      employees: new Set(sheets.flatMap((s) => s.persons.map((p) => p.employee_id))).size,
      accrued: k(accrued),
      official_total: k(official),
      deductions_total: k(accrued - official - payout),
      total_payout: k(payout),
    });
  }
  return { items, months, generated_at: ctx.state.now() };
}

// ── Accountable money ─────────────────────────────────────────────────────────────────────

const CATEGORIES = [
  { id: 'cat-1', code: 'fuel', title: 'Топливо' },
  { id: 'cat-2', code: 'uniform', title: 'Форма и снаряжение' },
  { id: 'cat-3', code: 'travel', title: 'Проезд охранников' },
  { id: 'cat-4', code: 'repairs', title: 'Ремонт и хозяйство' },
  { id: 'cat-5', code: 'advance', title: 'Авансы на объектах' },
];

function dayMoney(day: string, salt: string) {
  let h = 2166136261;
  for (const ch of day + salt) h = Math.imul(h ^ ch.codePointAt(0)!, 16777619) >>> 0;
  const weekday = new Date(`${day}T00:00:00Z`).getUTCDay();
  if (weekday === 0) return { issued: 0, returned: 0, spent: 0 };
  const issued = (h % 5) * 1_000_000;
  return { issued, returned: h % 7 === 0 ? 200_000 : 0, spent: Math.floor((issued * (60 + (h % 35))) / 100 / 100) * 100 };
}

/**
 * The accountable money that moved each day from `from` to `to`, from the accountable area's own
 * records: issues and returns in force, and claims accepted by their day of spending; a reversed
 * record and its counter-record move nothing. Null when that area is not loaded.
 */
function cashFromRecords(state: FakeState, from: string, to: string, entity: string | null, person: string | null) {
  const store = state.find('accountable');
  if (!store) return null;
  const personEntity = new Map(store.persons.map((p) => [p.id, p.legal_entity_id]));
  const mine = (personId: string, le: string | undefined) =>
    (!person || personId === person) && (!entity || le === entity);
  const inForce = (r: { status: string; reversal_of_id: string | null }) =>
    r.status === 'posted' && r.reversal_of_id === null;
  const days = new Map<string, { issued: number; returned: number; spent: number }>();
  for (let d = new Date(`${from}T00:00:00Z`); d.toISOString().slice(0, 10) <= to; d.setUTCDate(d.getUTCDate() + 1))
    days.set(d.toISOString().slice(0, 10), { issued: 0, returned: 0, spent: 0 });
  const add = (day: string, what: 'issued' | 'returned' | 'spent', amount: number) => {
    const row = days.get(day);
    if (row) row[what] += amount;
  };
  for (const i of store.issues)
    if (inForce(i) && mine(i.accountable_person_id, i.legal_entity_id))
      add(i.issued_on ?? i.issued_at.slice(0, 10), 'issued', i.amount);
  for (const r of store.returns)
    if (inForce(r) && mine(r.accountable_person_id, personEntity.get(r.accountable_person_id)))
      add(r.returned_at.slice(0, 10), 'returned', r.amount);
  for (const c of store.claims)
    if (c.status === 'accepted' && c.reversal_of_id === null && c.spent_at && mine(c.accountable_person_id, c.legal_entity_id))
      add(c.spent_at, 'spent', c.amount);
  return [...days].map(([day, m]) => ({ day, ...m }));
}

function cashOf(state: FakeState, from: string, to: string, salt: string) {
  const days: string[] = [];
  for (let d = new Date(`${from}T00:00:00Z`); d.toISOString().slice(0, 10) <= to; d.setUTCDate(d.getUTCDate() + 1)) days.push(d.toISOString().slice(0, 10));
  return days.map((day) => ({ day, ...(day > state.today ? { issued: 0, returned: 0, spent: 0 } : dayMoney(day, salt)) }));
}

/** The accountable person ids a reader of the reports sees: a site senior only himself. */
function cashReaders(state: FakeState, user: FakeUser): Set<string> | null {
  const store = state.find('accountable');
  if (!store) return null;
  const scoped = isSiteScoped(user) || !user.permissions.includes('core.accountable.view');
  return new Set(
    store.persons.filter((p) => !scoped || p.employee_id === user.employee_id).map((p) => p.id),
  );
}

interface MonthFlow {
  items: CashFlowReportOut['items'];
  spent: number;
  claims: number;
  issued: number;
  issuedCount: number;
  returned: number;
}

/**
 * One month of accountable money from the accountable area's records: issues and returns in force
 * by their day, claims accepted by their day of spending, grouped by category in the order of the
 * amounts. Null when that area is not loaded.
 */
function flowFromRecords(
  state: FakeState,
  readers: Set<string>,
  year: number,
  m: number,
  entity: string | null,
  person: string | null,
): MonthFlow | null {
  const store = state.find('accountable');
  if (!store) return null;
  const from = monthStart(year, m);
  const to = monthEnd(year, m);
  const personEntity = new Map(store.persons.map((p) => [p.id, p.legal_entity_id]));
  const mine = (personId: string, le: string | undefined) =>
    readers.has(personId) && (!person || personId === person) && (!entity || le === entity);
  const inForce = (r: { status: string; reversal_of_id: string | null }) =>
    r.status === 'posted' && r.reversal_of_id === null;
  const within = (day: string) => day >= from && day <= to;
  const issues = store.issues.filter(
    (i) => inForce(i) && mine(i.accountable_person_id, i.legal_entity_id) && within(i.issued_on ?? i.issued_at.slice(0, 10)),
  );
  const returns = store.returns.filter(
    (r) => inForce(r) && mine(r.accountable_person_id, personEntity.get(r.accountable_person_id)) && within(r.returned_at.slice(0, 10)),
  );
  const claims = store.claims.filter(
    (c) =>
      c.status === 'accepted' && c.reversal_of_id === null && c.spent_at !== null && within(c.spent_at) &&
      mine(c.accountable_person_id, c.legal_entity_id),
  );
  const spent = claims.reduce((n, c) => n + c.amount, 0);
  const byCategory = new Map<string, { id: string; code: string; title: string; claims: number; amount: number }>();
  for (const c of claims) {
    const row = byCategory.get(c.expense_category_id) ?? {
      id: c.expense_category_id,
      code: c.category_code,
      title: c.category_title,
      claims: 0,
      amount: 0,
    };
    row.claims += 1;
    row.amount += c.amount;
    byCategory.set(c.expense_category_id, row);
  }
  const items = [...byCategory.values()]
    .sort((a, b) => b.amount - a.amount || a.title.localeCompare(b.title, 'ru'))
    .map((r) => ({
      category_id: r.id,
      category_code: r.code,
      category_title: r.title,
      claims: r.claims,
      amount: k(r.amount),
      percent: Math.round((r.amount * 1000) / spent) / 10,
    }));
  return {
    items,
    spent,
    claims: claims.length,
    issued: issues.reduce((n, i) => n + i.amount, 0),
    issuedCount: issues.length,
    returned: returns.reduce((n, r) => n + r.amount, 0),
  };
}

/** The canned month of a server started without the accountable area. */
function cannedFlow(state: FakeState, year: number, m: number, salt: string): MonthFlow {
  const days = cashOf(state, monthStart(year, m), monthEnd(year, m), salt);
  const spent = days.reduce((s, d) => s + d.spent, 0);
  const shares = [0.34, 0.22, 0.18, 0.16, 0.1];
  const amounts = shares.map((x) => Math.floor((spent * x) / 100) * 100);
  amounts[0]! += spent - amounts.reduce((s, v) => s + v, 0);
  const items = spent === 0 ? [] : CATEGORIES.map((c, i) => ({ category_id: c.id, category_code: c.code, category_title: c.title, claims: 3 + i * 2, amount: k(amounts[i]!), percent: Math.round((amounts[i]! / spent) * 1000) / 10 }));
  return {
    items,
    spent,
    claims: items.reduce((n, x) => n + x.claims, 0),
    issued: days.reduce((s, d) => s + d.issued, 0),
    issuedCount: days.filter((d) => d.issued > 0).length,
    returned: days.reduce((s, d) => s + d.returned, 0),
  };
}

const moved = (f: MonthFlow) => f.items.length > 0 || f.issued !== 0 || f.returned !== 0;

function cashFlow(ctx: RequestContext): CashFlowReportOut {
  const user = ctx.requireAny(...CASH, 'core.accountable.claim_create');
  let { year, month: m } = month(ctx, true)!;
  const le = ctx.query.get('legal_entity_id');
  const person = ctx.query.get('accountable_person_id');
  const salt = `${le ?? ''}|${person ?? ''}`;
  const readers = cashReaders(ctx.state, user);
  const flowOf = (y: number, mo: number) =>
    (readers && flowFromRecords(ctx.state, readers, y, mo, le, person)) ?? cannedFlow(ctx.state, y, mo, salt);
  let flow = flowOf(year, m);
  if (!moved(flow) && queryFlag(ctx.query, 'latest_if_empty') === true) {
    // The latest earlier month with any movement, looked for back to the start of the records.
    for (let back = 1; back <= 36; back++) {
      const earlier = shiftMonth(year, m, -back);
      const candidate = flowOf(earlier.year, earlier.month);
      if (moved(candidate)) {
        ({ year, month: m } = earlier);
        flow = candidate;
        break;
      }
    }
  }
  const noDesk = user.roles.includes('field_manager') || person !== null;
  return {
    period_from: monthStart(year, m),
    period_to: monthEnd(year, m),
    items: flow.items,
    total_amount: k(flow.spent),
    total_claims: flow.claims,
    issued_total: noDesk ? null : k(flow.issued),
    issued_count: noDesk ? null : flow.issuedCount,
    returned_total: noDesk || le ? null : k(flow.returned),
    left_total: noDesk ? null : k(flow.issued - (le ? 0 : flow.returned) - flow.spent),
    generated_at: ctx.state.now(),
  };
}

function cashTrend(ctx: RequestContext): CashTrendOut {
  ctx.requireAny(...CASH);
  const days = Math.min(366, Math.max(1, queryInt(ctx.query, 'days') ?? 30));
  const to = ctx.state.today;
  const fromDate = new Date(`${to}T00:00:00Z`);
  fromDate.setUTCDate(fromDate.getUTCDate() - (days - 1));
  const from = fromDate.toISOString().slice(0, 10);
  const entity = ctx.query.get('legal_entity_id');
  const person = ctx.query.get('accountable_person_id');
  const moved =
    cashFromRecords(ctx.state, from, to, entity, person) ?? cashOf(ctx.state, from, to, `${entity ?? ''}|${person ?? ''}`);
  const items = moved.map((d) => ({
    day: d.day,
    issued: k(d.issued),
    returned: k(d.returned),
    spent: k(d.spent),
  }));
  return {
    period_from: items[0]!.day,
    period_to: to,
    items,
    total_issued: k(items.reduce((s, d) => s + d.issued, 0)),
    total_returned: k(items.reduce((s, d) => s + d.returned, 0)),
    total_spent: k(items.reduce((s, d) => s + d.spent, 0)),
    generated_at: ctx.state.now(),
  };
}

// ── Files ─────────────────────────────────────────────────────────────────────────────────

const xlsx = (name: string, sheets: { name: string; rows: Cell[][] }[]) => file(workbook(sheets), name, XLSX);

export default defineArea({
  name: 'reports',
  routes(router) {
    router.get('/api/v1/reports/staffing', staffing);
    router.get('/api/v1/reports/staffing/export', (ctx) => {
      ctx.requireAny('core.report.export');
      const r = staffing(ctx);
      return xlsx('Укомплектованность.xlsx', [
        {
          name: 'Укомплектованность',
          rows: [
            ['Объект', 'Заказчик', 'Город', 'Юрлицо', 'Нужно', 'Стоит', 'Нехватка', '%', 'Норма, ч', 'Факт, ч', 'Нехватка, ч'],
            ...r.items.map((x) => [x.site_name, x.customer_name, x.city, x.legal_entity_name, x.required, x.assigned, x.deficit, x.percent ?? null, decimalCell(x.norm_hours), decimalCell(x.fact_hours), decimalCell(x.deficit_hours)]),
          ],
        },
      ]);
    });

    router.get('/api/v1/reports/payroll-summary', summary);
    router.get('/api/v1/reports/payroll-summary/export', (ctx) => {
      ctx.requireAny('core.report.export');
      const r = summary(ctx);
      return xlsx(`Сводка ${mm(r.period_month)}.${r.period_year}.xlsx`, [
        {
          name: 'Сводка',
          rows: [
            ['Объект', 'Юрлицо', 'Состояние', 'Людей', 'Часы', 'Начислено', 'Официально', 'Аванс', 'Удержания', 'К выплате'],
            ...r.items.map((x) => [x.site_name ?? 'Аппарат управления', x.legal_entity_name, x.status_title, x.employees, decimalCell(x.hours_fact), rublesCell(x.accrued), rublesCell(x.official_total), rublesCell(x.advance_withheld), rublesCell(x.deductions_total), rublesCell(x.total_payout)]),
            ['Итого', '', '', r.total_employees, '', rublesCell(r.total_accrued), rublesCell(r.total_official), rublesCell(r.total_advance_withheld), rublesCell(r.total_deductions), rublesCell(r.total_payout)],
          ],
        },
      ]);
    });

    router.get('/api/v1/reports/deductions', deductionsReport);

    router.get('/api/v1/reports/debts', debtsReport);
    router.get('/api/v1/reports/debts/export', (ctx) => {
      ctx.requireAny('core.report.export');
      const r = debtsReport(ctx);
      const { month: m, year } = month(ctx, true)!;
      return xlsx(`Реестр долгов ${mm(m)}.${year}.xlsx`, [
        { name: 'По видам', rows: [['Вид долга', 'Людей', 'Долгов', 'Начислено', 'Остаток', 'Погашено за месяц'], ...r.items.map((x) => [x.title, x.people, x.debts, rublesCell(x.initial_total), rublesCell(x.outstanding_total), rublesCell(x.repaid_in_period)])] },
        { name: 'Уволенные с долгом', rows: [['ФИО', 'Долгов', 'Остаток'], ...r.leaving_with_debt.map((x) => [x.employee_name, x.debts, rublesCell(x.outstanding)])] },
      ]);
    });

    router.get('/api/v1/reports/payouts', register);
    router.get('/api/v1/reports/payouts/export', (ctx) => {
      ctx.requireAny('core.report.export');
      const r = register(ctx);
      return xlsx(`Реестр выплат ${mm(r.period_month)}.${r.period_year}.xlsx`, [
        { name: 'Реестр выплат', rows: [['ФИО', 'Юрлицо', 'Сумма', 'Способ', 'Карта/телефон', 'Выплачено'], ...r.items.map((x) => [x.employee_name, x.legal_entity_name, rublesCell(x.total_payout), x.payout_method === 'sbp' ? 'СБП' : 'Карта', x.payout_last4 ? `•••• ${x.payout_last4}` : '', x.is_paid ? 'да' : 'нет'])] },
      ]);
    });

    router.get('/api/v1/reports/cash-flow', cashFlow);
    router.get('/api/v1/reports/cash-flow/export', (ctx) => {
      const user = ctx.requireAny('core.report.export', 'core.accountable.view');
      const r = cashFlow(ctx);
      // The issue register of the same month and selection, on a sheet of its own.
      const store = ctx.state.find('accountable');
      const readers = cashReaders(ctx.state, user);
      const le = ctx.query.get('legal_entity_id');
      const person = ctx.query.get('accountable_person_id');
      const issues = (store?.issues ?? [])
        .filter((i) => {
          const day = i.issued_on ?? i.issued_at.slice(0, 10);
          return (
            i.status === 'posted' && i.reversal_of_id === null && day >= r.period_from && day <= r.period_to &&
            (!readers || readers.has(i.accountable_person_id)) &&
            (!le || i.legal_entity_id === le) && (!person || i.accountable_person_id === person)
          );
        })
        .sort((a, b) => b.issued_at.localeCompare(a.issued_at));
      return xlsx(`Движение денег ${r.period_from.slice(5, 7)}.${r.period_from.slice(0, 4)}.xlsx`, [
        { name: 'Сверка месяца', rows: [['Выдано', 'Возвращено', 'Потрачено', 'Остаток'], [rublesCell(r.issued_total), rublesCell(r.returned_total), rublesCell(r.total_amount), rublesCell(r.left_total)]] },
        { name: 'По статьям', rows: [['Статья', 'Заявок', 'Сумма', '%'], ...r.items.map((x) => [x.category_title, x.claims, rublesCell(x.amount), x.percent])] },
        { name: 'Кому выдано', rows: [['День', 'Кому', 'Сумма', 'Способ', 'Назначение'], ...issues.map((i) => [dateCell(i.issued_on ?? i.issued_at), i.employee_name, rublesCell(i.amount), i.method === 'cash' ? 'наличными' : 'переводом', i.purpose ?? ''])] },
      ]);
    });

    router.get('/api/v1/reports/payroll-trend', trend);
    router.get('/api/v1/reports/cash-trend', cashTrend);

    router.get('/api/v1/reports/accountable/export', (ctx) => {
      ctx.requireAny('core.report.export', 'core.accountable.view');
      const person = ctx.query.get('accountable_person_id');
      const today = ctx.state.today;
      const first = dayOf(+today.slice(0, 4), +today.slice(5, 7), 1);
      const entity = ctx.query.get('legal_entity_id');
      const days =
        cashFromRecords(ctx.state, first, today, entity, person) ??
        cashOf(ctx.state, first, today, `${entity ?? ''}|${person ?? ''}`);
      const name = person ? (ctx.state.find('accountable')?.persons.find((p) => p.id === person)?.employee_name ?? person) : null;
      const title = name ? `Акт сверки подотчётного лица ${name}` : 'Акт сверки подотчётных лиц';
      return xlsx(`${person ? 'Акт сверки личный' : 'Акт сверки общий'} ${today.slice(8, 10)}.${today.slice(5, 7)}.${today.slice(0, 4)}.xlsx`, [
        {
          name: 'Акт сверки',
          rows: [[title], ['День', 'Выдано', 'Возвращено', 'Потрачено'], ...days.map((d) => [dateCell(d.day), rublesCell(d.issued), rublesCell(d.returned), rublesCell(d.spent)]), [], ['Подпись', '']],
        },
      ]);
    });
  },
});

