// The fake server's pay sheets: templates with the company's column titles, monthly sheets by
// site and legal entity with tariff rows and per-person calculations, and the payroll module's
// routes (registry, grid, generation, recalculation, cells, deductions, rows, life cycle).
// Decisions:
// - The calculation is payroll-kit/rules.ts (columns in payroll-kit/columns.ts), once per person;
//   this area keeps the sheets and their life cycle and tells the timesheet, through the state,
//   what a month's sheet says of a person's hours (`payrollLink`).
// - Uncalculated: zeros, `calculated_at` null, grid `calculated` false; calculated to zero: true.
// - The official split is null (key kept) without `core.official.view` or when hidden; the total
//   is the same for everyone. `totals.accrued` includes typed bonuses, so the sheet balances.
// - Sheets, calculations, rows and templates carry versions (stale is 409); a person's change
//   raises the sheet's. Generation, a sheet and a row replay their answer for a repeated key.
// - Marking paid writes payout marks for everyone unmarked, on `paid_on` (today; never a future).
// - The administrative template has the debt columns its people are withheld by, so every step of
//   a person's cascade stands in a column of the sheet (Козлова's 45 000 once became 43 000 with
//   no column saying why); a template that lacks one stays possible and the panel names the gap.
// - Exports hold typed cells (money in roubles, hours and rates as numbers). The form to sign is
//   the paper people sign: the legal entity's requisites and the sheet's number at the head, one
//   line per person with the date and signature columns, a totals line and the signer at the
//   foot, on a landscape page; it once had only the columns.
import type {
  ExplainStepOut,
  GenerateOut,
  GenerateSiteOut,
  PayrollColumnOut,
  PayrollEmployeeOut,
  PayrollGridOut,
  PayrollOut,
  PayrollRowOut,
  PayrollStatus,
  PayrollTemplateOut,
  PayrollTotalsOut,
  RateMode,
  RecalcOut,
  RecalcPeriodOut,
  RecalcReasonOut,
  RecalcSheetOut,
  RowType,
  SiteTemplateOut,
  EmployeePayrollsOut,
  EmployeeEntityOut,
  MonthSiblingOut,
} from '@/shared/api/endpoints/payroll';
import type { FactOut } from '@/shared/api/endpoints/payouts';
import type { PersonHoursPayroll } from '@/shared/api/endpoints/timesheet';
import { decimalString, kopecks, type Kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { conflict, fail, file, json, notFound, XLSX, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { normOf } from './org-kit/rules';
import { queryFlag, queryInt } from '../core/forms';
import { dayOf, momentOn, monthDays, shiftMonth } from '../core/calendar';
import { decimalCell, rublesCell, workbook, type Cell, type SheetData } from '../core/xlsx';
import { hoursText, hoursUnits, sumDecimals, units } from '../core/decimal';
import { activeApplication, activeFacts, officialPeriodFor } from './payroll-kit/links';
import { demoMonth, monthTitle, orgView, type OrgView } from './payroll-kit/org';
import type { AssignmentRecord } from './people-kit/rules';
import { assignmentHours, timesheetStatusOf } from './timesheet-kit/rules';
import {
  calcPerson,
  DEBT_COLUMNS,
  findSheet,
  hourlyRow,
  markRest,
  officialVisible,
  rowCalc,
  STATUS_TITLES,
  type PersonCalc,
  type PrPerson,
  type PrRow,
  type PrSheet,
  type RowCalc,
} from './payroll-kit/rules';
import { catalogColumn, COLUMN_CATALOG, templateColumns, templateOf, type PrTemplate, type TemplateColumn } from './payroll-kit/columns';

// ── Seeded templates ──────────────────────────────────────────────────────────────────────

const SITE_CODES = COLUMN_CATALOG.map((c) => c.code);
// The administrative template carries the debt columns its people are withheld by: a debt withheld
// in a sheet without its column turned 45 000 into 43 000 with no column saying why, in the grid,
// the export and the signing form alike.
const ADMIN_CODES = ['accrued', 'bonus', 'official_paid', 'official_rest', 'advance', ...DEBT_COLUMNS, 'fine', 'total', 'payout_details'];
const tc = (code: string, title_override: string | null = null, is_visible = true): TemplateColumn => ({ code, title_override, is_visible });

function seedTemplates(): PrTemplate[] {
  const company = (code: string) =>
    code === 'official_paid' ? 'Официально получать' : code === 'official_rest' ? 'Официально выдано' : code === 'total' ? 'К выдаче на руки' : null;
  return [
    {
      id: 'tpl-1',
      code: 'site',
      title: 'Объектовая ведомость',
      is_administrative: false,
      is_default: true,
      is_active: true,
      version: 1,
      columns: SITE_CODES.map((c) => tc(c, company(c))),
    },
    {
      id: 'tpl-2',
      code: 'mall',
      title: 'Ведомость торгового центра',
      is_administrative: false,
      is_default: false,
      is_active: true,
      version: 1,
      columns: SITE_CODES.map((c) => tc(c, c === 'bonus' ? 'Премия за праздничные дни' : company(c), c !== 'training')),
    },
    {
      id: 'tpl-3',
      code: 'rotation',
      title: 'Вахтовая ведомость',
      is_administrative: false,
      is_default: false,
      is_active: true,
      version: 1,
      columns: SITE_CODES.map((c) => tc(c, c === 'other_bonus' ? 'Вахтовая надбавка' : company(c))),
    },
    {
      id: 'tpl-admin',
      code: 'admin',
      title: 'Аппарат управления',
      is_administrative: true,
      is_default: false,
      is_active: true,
      version: 1,
      columns: ADMIN_CODES.map((c) => tc(c, c === 'accrued' ? 'Оклад' : company(c))),
    },
  ];
}

// ── Store ─────────────────────────────────────────────────────────────────────────────────

export interface PayrollStore {
  templates: PrTemplate[];
  sheets: PrSheet[];
  siteTemplateVersions: Record<string, number>;
  numbers: number;
}

export const payrollStore = (state: FakeState) => state.store('payroll');

const RATE_MODE_TITLES: Record<RateMode, string> = {
  by_period: 'Сумма за период и норма',
  by_target: 'Целевая сумма',
  direct: 'Ставка в час',
};

const mm = (m: number) => String(m).padStart(2, '0');
const sheetId = (year: number, month: number, siteId: string | null, le: string) =>
  `pr-${year}-${mm(month)}-${siteId ?? `admin-${le}`}`;

// ── The calculation explained ─────────────────────────────────────────────────────────────

function explainOf(c: PersonCalc, columns: PayrollColumnOut[]): ExplainStepOut[] {
  const title = (code: string) => columns.find((x) => x.code === code)?.title ?? catalogColumn(code)?.catalog_title ?? code;
  const steps: ExplainStepOut[] = [];
  let running = 0;
  const push = (code: string, t: string, txt: string, amount: number | null, direction: ExplainStepOut['direction']) => {
    if (amount !== null) running += direction === 'deduction' ? -amount : direction === 'accrual' ? amount : 0;
    steps.push({
      step: steps.length + 1,
      code,
      title: t,
      text: txt,
      amount: amount === null ? null : kopecks(amount),
      running_total: kopecks(direction === 'total' ? c.total : running),
      direction,
    });
  };
  push('accrued', title('accrued'), 'Начислено по тарифным строкам за отработанные часы', c.tariff_total, 'accrual');
  for (const [code, v] of Object.entries(c.input_accruals)) push(code, title(code), 'Введено вручную', v, 'accrual');
  const official = c.official_paid + c.official_rest;
  if (official > 0) push('official', 'Официальная часть', 'Выплачивается через официальный контур и вычитается здесь', official, 'deduction');
  if (c.advance > 0) push('advance', title('advance'), 'Аванс месяца, выданный раньше', c.advance, 'deduction');
  for (const [code, v] of Object.entries(c.deductions))
    push(code === 'fine' ? 'fine' : `debt_${code}`, title(code), code === 'fine' ? 'Штраф с основанием' : 'Удержание долга', v, 'deduction');
  if (c.zeroed) push('cascade', 'Обнуление', 'Начисленного не хватило: остаток удержаний не взят, к выплате ноль', null, 'info');
  push('total', title('total'), 'К выплате', c.total, 'total');
  return steps;
}

// ── Reading the store ─────────────────────────────────────────────────────────────────────

export function sheetTotals(sheet: PrSheet): PayrollTotalsOut & { calculated_employees: number } {
  const calcs = sheet.persons.map(calcPerson);
  return {
    employees_count: sheet.persons.length,
    rows_count: sheet.persons.reduce((n, p) => n + p.rows.length, 0),
    excluded_rows: sheet.persons.reduce((n, p) => n + p.rows.filter((r) => r.is_excluded).length, 0),
    accrued: kopecks(calcs.reduce((s, c) => s + c.accruals_total, 0)),
    total_payout: kopecks(calcs.reduce((s, c) => s + c.total, 0)),
    calculated_employees: calcs.filter((c) => c.calculated).length,
  };
}

function rowOut(rc: RowCalc): PayrollRowOut {
  const r = rc.row;
  return {
    id: r.id,
    assignment_id: r.assignment_id,
    post_name: r.post_name,
    row_type: r.row_type,
    row_type_title: r.row_type === 'salary' ? 'Оклад' : 'Почасовая',
    hours: r.hours === null ? null : decimalString(r.hours),
    rate: rc.rate === null ? null : decimalString(rc.rate),
    period_amount: r.period_amount === null ? null : kopecks(r.period_amount),
    norm_hours: r.norm_hours === null ? null : decimalString(r.norm_hours),
    accrued: kopecks(rc.accrued),
    accrued_before_penalty: r.accrued_before_penalty === null ? null : kopecks(r.accrued_before_penalty),
    rate_mode: r.rate_mode,
    rate_mode_title: r.rate_mode ? RATE_MODE_TITLES[r.rate_mode] : null,
    target_amount: r.target_amount === null ? null : kopecks(r.target_amount),
    rate_change_basis: r.rate_change_basis,
    rate_displayed: rc.rate === null ? null : Math.round(Number(rc.rate)),
    is_excluded: r.is_excluded,
    exclusion_basis: r.exclusion_basis,
    amounts: {},
    sort_order: r.sort_order,
    version: r.version,
  };
}

const k = (n: number) => kopecks(n);

function siblingsOf(state: FakeState, sheet: PrSheet, person: PrPerson, showOfficial: boolean): MonthSiblingOut[] {
  const view = orgView(state);
  const out: MonthSiblingOut[] = [];
  for (const other of payrollStore(state).sheets) {
    if (other.id === sheet.id || other.year !== sheet.year || other.month !== sheet.month || other.legal_entity_id !== sheet.legal_entity_id)
      continue;
    const p = other.persons.find((x) => x.employee_id === person.employee_id);
    if (!p) continue;
    const c = calcPerson(p);
    out.push({
      payroll_id: other.id,
      payroll_employee_id: p.id,
      site_name: other.site_id ? view.site(other.site_id)?.name ?? null : null,
      status: other.status,
      status_title: STATUS_TITLES[other.status],
      accruals_total: k(c.accruals_total),
      official_paid: showOfficial ? k(c.official_paid) : null,
      official_rest: showOfficial ? k(c.official_rest) : null,
      advance_total: k(c.advance),
      amounts: Object.fromEntries([
        ...Object.entries(c.deductions).filter(([code]) => code !== 'fine'),
        ...(c.advance > 0 ? [['advance', c.advance] as const] : []),
      ].map(([code, v]) => [code, k(v)])),
      total_payout: k(c.total),
      calculated_at: p.calculated_at,
    });
  }
  return out;
}

export function employeeOut(
  ctx: RequestContext,
  sheet: PrSheet,
  person: PrPerson,
  options: { explain?: boolean } = {},
): PayrollEmployeeOut {
  const state = ctx.state;
  const c = calcPerson(person);
  const view = orgView(state);
  const employee = view.employee(person.employee_id);
  const showOfficial = officialVisible(ctx.optionalUser());
  const facts = activeFacts(state, person.id);
  const last: FactOut | undefined = facts[facts.length - 1];
  const application = activeApplication(state, person.employee_id);
  const official = officialPeriodFor(state, sheet.year, sheet.month);
  const amounts: Record<string, Kopecks> = {};
  for (const [code, v] of Object.entries(c.input_accruals)) amounts[code] = k(v);
  for (const [code, v] of Object.entries(c.deductions)) amounts[code] = k(v);
  if (c.advance > 0) amounts.advance = k(c.advance);
  const out: PayrollEmployeeOut = {
    id: person.id,
    employee_id: person.employee_id,
    employee_name: employee?.display_name ?? person.employee_id,
    employee_status: employee?.status ?? null,
    accruals_total: k(c.accruals_total),
    official_paid: showOfficial ? k(c.official_paid) : null,
    official_rest: showOfficial ? k(c.official_rest) : null,
    unofficial_base: k(c.unofficial_base),
    advance_total: k(c.advance),
    after_advance: k(c.after_advance),
    total_payout: k(c.total),
    flag_zeroed_by_cascade: c.zeroed,
    no_official_row: official !== null && !official.employees.has(person.employee_id) && person.official_paid + person.official_rest === 0,
    flags: c.flags,
    review_notes: c.notes,
    explain: options.explain && c.calculated ? explainOf(c, templateColumns(state, sheet.template_id)) : [],
    amounts,
    rows: c.rows.map(rowOut),
    deduction_overrides: Object.fromEntries(
      Object.entries(person.overrides).map(([code, o]) => [code, { amount: k(o.amount), basis: o.basis }]),
    ),
    calculated_at: person.calculated_at,
    payout_fact_id: last?.id ?? null,
    payout_last4: application ? (application.method === 'card' ? application.card_last4 ?? null : application.phone?.slice(-4) ?? null) : null,
    payout_method: application?.method ?? null,
    paid_at: last?.paid_at ?? null,
    paid_amount: last ? k(last.amount) : null,
    paid_method: last?.method_used ?? null,
    paid_total: k(facts.reduce((s, f) => s + f.amount, 0)),
    version: person.version,
    month_siblings: siblingsOf(state, sheet, person, showOfficial),
    month_siblings_hidden: false,
  };
  return out;
}

function canEditSheet(ctx: RequestContext, sheet: PrSheet): string | null {
  if (sheet.status === 'approved' || sheet.status === 'paid' || sheet.status === 'closed')
    return `Ведомость ${STATUS_TITLES[sheet.status].toLowerCase()}: чтобы изменить суммы, верните её в работу с основанием`;
  if (!ctx.can('core.payroll.edit')) return 'Изменять ведомость может финансовый отдел';
  return null;
}

/**
 * Why a sheet holds no money, in the phrases the interface knows by heart (it lifts a repeated one
 * above the registry and marks the rows): nobody assigned, not calculated yet, no timesheet at
 * all. A calculated zero with none of these causes has no phrase: the sheet itself tells why.
 */
export const ZERO_REASONS = {
  nobody: 'на объект в этом месяце никого не назначили',
  notCalculated: 'ещё не считали: суммы не нулевые, а неизвестные',
  noTimesheet: 'табеля за этот месяц нет вовсе \u2014 часов взять неоткуда',
} as const;

function zeroReason(sheet: PrSheet, calculated: number, totalPayout: number, timesheet: string | null): string | null {
  if (sheet.persons.length === 0) return sheet.site_id ? ZERO_REASONS.nobody : null;
  if (calculated === 0) return ZERO_REASONS.notCalculated;
  if (totalPayout !== 0) return null;
  return sheet.site_id && timesheet === null ? ZERO_REASONS.noTimesheet : null;
}

export function payrollOut(ctx: RequestContext, sheet: PrSheet): PayrollOut {
  const state = ctx.state;
  const view = orgView(state);
  const site = sheet.site_id ? view.site(sheet.site_id) : undefined;
  const template = templateOf(state, sheet.template_id);
  const totals = sheetTotals(sheet);
  const { calculated_employees, ...plain } = totals;
  const calcs = sheet.persons.map(calcPerson);
  const rows = sheet.persons.flatMap((p) => p.rows.map(rowCalc));
  const blocked = canEditSheet(ctx, sheet);
  const hourly = rows.filter((r) => r.row.row_type === 'hourly' && !r.row.is_excluded);
  const timesheetStatus = sheet.site_id ? timesheetStatusOf(state, sheet.site_id, sheet.year, sheet.month) : null;
  const factHours = hoursText(hourly.reduce((s, r) => s + hoursUnits(r.row.hours), 0n));
  const norm = sheet.site_id ? normOf(state, sheet.site_id, sheet.year, sheet.month).effective : null;
  const official = officialPeriodFor(state, sheet.year, sheet.month);
  return {
    id: sheet.id,
    site_id: sheet.site_id,
    site_name: site?.name ?? null,
    site_city: site?.city ?? null,
    legal_entity_id: sheet.legal_entity_id,
    legal_entity_name: view.legalEntityName(sheet.legal_entity_id),
    period_year: sheet.year,
    period_month: sheet.month,
    period_title: monthTitle(sheet.year, sheet.month),
    number: sheet.number,
    status: sheet.status,
    status_title: STATUS_TITLES[sheet.status],
    is_administrative: sheet.site_id === null,
    template_id: template.id,
    template_title: template.title,
    totals: plain,
    calculated_employees,
    blocking_employees: calcs.filter((c) => c.calculated && c.flags.includes('rate_missing')).length,
    rows_without_hours: hourly.filter((r) => r.row.hours === null).length,
    rows_without_rate: rows.filter((r) => r.rateMissing && !r.row.is_excluded).length,
    timesheet_status: timesheetStatus,
    zero_reason: zeroReason(sheet, calculated_employees, plain.total_payout, timesheetStatus),
    version: sheet.version,
    can_edit: blocked === null,
    blocked_reason: blocked,
    norm_hours: norm ? decimalString(norm) : null,
    fact_hours: sheet.site_id ? decimalString(factHours) : null,
    official_period_id: official?.id ?? null,
    prepared_at: sheet.prepared_at,
    approved_at: sheet.approved_at,
    second_approved_at: sheet.second_approved_at,
    paid_at: sheet.paid_at,
  };
}

function gridOut(ctx: RequestContext, sheet: PrSheet): PayrollGridOut {
  const template = templateOf(ctx.state, sheet.template_id);
  const view = orgView(ctx.state);
  const persons = [...sheet.persons].sort((a, b) =>
    (view.employee(a.employee_id)?.display_name ?? '').localeCompare(view.employee(b.employee_id)?.display_name ?? '', 'ru'),
  );
  const { calculated_employees, ...totals } = sheetTotals(sheet);
  return {
    payroll: payrollOut(ctx, sheet),
    template: { id: template.id, code: template.code, title: template.title, is_administrative: template.is_administrative },
    columns: templateColumns(ctx.state, template.id),
    employees: persons.map((p) => employeeOut(ctx, sheet, p)),
    totals,
    calculated: calculated_employees > 0,
    status_options: { ...STATUS_TITLES },
  };
}

// ── Building sheets ───────────────────────────────────────────────────────────────────────

function rowFromAssignment(state: FakeState, id: string, a: AssignmentRecord, year: number, month: number, sort: number): PrRow {
  return hourlyRow(id, a, assignmentHours(state, a.site_id, year, month, a.id), sort);
}

function emptyPerson(id: string, employeeId: string): PrPerson {
  return {
    id,
    employee_id: employeeId,
    rows: [],
    inputs: {},
    schedule: {},
    overrides: {},
    official_paid: 0,
    official_rest: 0,
    advance: 0,
    calculated_at: null,
    version: 1,
  };
}

function salaryRow(id: string, postName: string | null, amount: number, sort: number): PrRow {
  return {
    id,
    assignment_id: null,
    post_name: postName,
    row_type: 'salary',
    hours: null,
    rate_mode: null,
    period_amount: null,
    norm_hours: null,
    hourly_rate: null,
    target_amount: null,
    salary: amount,
    accrued_before_penalty: null,
    rate_change_basis: null,
    is_excluded: false,
    exclusion_basis: null,
    sort_order: sort,
    version: 1,
  };
}

/** A new site sheet with the month's assignments and the timesheet's hours, not yet calculated. */
export function buildSiteSheet(state: FakeState, view: OrgView, siteId: string, year: number, month: number): PrSheet {
  const site = view.site(siteId)!;
  const id = sheetId(year, month, siteId, site.legal_entity_id);
  const sheet: PrSheet = {
    id,
    site_id: siteId,
    legal_entity_id: site.legal_entity_id,
    year,
    month,
    number: null,
    status: 'draft',
    template_id: site.effective_payroll_template_id ?? 'tpl-1',
    version: 1,
    persons: [],
    prepared_at: null,
    second_approved_at: null,
    approved_at: null,
    paid_at: null,
  };
  let rowNo = 0;
  for (const a of view.assignmentsIn(siteId, year, month)) {
    let person = sheet.persons.find((p) => p.employee_id === a.employee_id);
    if (!person) {
      person = emptyPerson(`pe-${year}-${mm(month)}-${siteId}-${sheet.persons.length + 1}`, a.employee_id);
      sheet.persons.push(person);
    }
    rowNo += 1;
    person.rows.push(rowFromAssignment(state, `prr-${year}-${mm(month)}-${siteId}-${rowNo}`, a, year, month, person.rows.length + 1));
  }
  return sheet;
}

function nextNumber(store: PayrollStore, sheet: PrSheet): string {
  store.numbers += 1;
  return `ВД-${sheet.year}${mm(sheet.month)}-${String(store.numbers).padStart(3, '0')}`;
}

// ── Seeding ───────────────────────────────────────────────────────────────────────────────

type Plan = 'paid' | 'approved' | 'review2' | 'review' | 'draft' | 'draft_uncalculated' | 'zero';

function hash(text: string): number {
  let h = 2166136261;
  for (const ch of text) h = Math.imul(h ^ ch.codePointAt(0)!, 16777619) >>> 0;
  return h;
}

/** Debt types of the losses area by the sheet column that withholds them. */
export const DEBT_COLUMN_OF: Record<string, string> = { uniform: 'uniform', ticket: 'tickets', training: 'training' };

function seedMoney(state: FakeState, sheet: PrSheet, taken: Set<string>): void {
  const debts = state.has('losses') ? state.store('losses').debts : [];
  for (const person of sheet.persons) {
    const h = hash(person.employee_id + sheet.id);
    if (h % 6 === 5) person.inputs.bonus = { amount: 300_000, basis: null };
    if (h % 13 === 6) person.inputs.fine = { amount: 100_000, basis: 'Опоздание на смену' };
    // The official part, the advance and the debts by schedule are taken once for a person's
    // month: in the first of the person's sheets, zero in the others.
    const once = `${person.employee_id}|${sheet.year}-${sheet.month}`;
    if (taken.has(once)) continue;
    taken.add(once);
    const acc = calcPerson({ ...person, calculated_at: 'now' }).accruals_total;
    if (h % 3 === 0 && acc > 3_000_000) {
      const official = Math.floor((acc * 0.35) / 10_000) * 10_000;
      person.official_paid = Math.floor((official * 0.6) / 100) * 100;
      person.official_rest = official - person.official_paid;
    }
    if (h % 4 === 1) person.advance = h % 8 === 1 ? 1_000_000 : 500_000;
    for (const d of debts) {
      const column = DEBT_COLUMN_OF[d.debt_type];
      if (d.employee_id !== person.employee_id || !column || d.status !== 'active' || !d.month_plan) continue;
      person.schedule[column] = (person.schedule[column] ?? 0) + d.month_plan;
    }
  }
}

function applyPlan(state: FakeState, store: PayrollStore, sheet: PrSheet, plan: Plan, taken: Set<string>): void {
  const next = shiftMonth(sheet.year, sheet.month, 1);
  const at = (day: number, hh: number) => momentOn(dayOf(next.year, next.month, Math.min(day, monthDays(next.year, next.month))), hh);
  if (plan === 'zero') for (const p of sheet.persons) for (const r of p.rows) r.hours = '0.00';
  // A sheet past review cannot hold a row without a tariff: such rows were excluded with a basis.
  if (plan === 'paid' || plan === 'approved' || plan === 'review2')
    for (const p of sheet.persons)
      for (const r of p.rows)
        if (rowCalc(r).rateMissing) {
          r.is_excluded = true;
          r.exclusion_basis = 'Тариф назначения не заполнен: строка исключена, начислим после исправления';
        }
  seedMoney(state, sheet, taken);
  // The sheet calculated to zero: no hours, nothing typed in, so every total is a calculated zero.
  if (plan === 'zero') for (const p of sheet.persons) p.inputs = {};
  if (plan !== 'draft_uncalculated') for (const p of sheet.persons) p.calculated_at = at(2, 12);
  const status: PayrollStatus =
    plan === 'paid' ? 'paid' : plan === 'approved' ? 'approved' : plan === 'review' || plan === 'review2' ? 'review' : 'draft';
  sheet.status = status;
  if (status !== 'draft') sheet.prepared_at = at(3, 10);
  if (plan === 'review2' || status === 'approved' || status === 'paid') sheet.second_approved_at = at(4, 15);
  if (status === 'approved' || status === 'paid') {
    sheet.approved_at = at(5, 11);
    sheet.number = nextNumber(store, sheet);
  }
  if (status === 'paid') sheet.paid_at = at(8, 14);
  sheet.version = 1 + ['draft', 'review', 'approved', 'paid'].indexOf(status);
}

function adminSheet(state: FakeState, view: OrgView, le: string, year: number, month: number, staff: string[]): PrSheet {
  const sheet: PrSheet = {
    id: sheetId(year, month, null, le),
    site_id: null,
    legal_entity_id: le,
    year,
    month,
    number: null,
    status: 'draft',
    template_id: 'tpl-admin',
    version: 1,
    persons: [],
    prepared_at: null,
    second_approved_at: null,
    approved_at: null,
    paid_at: null,
  };
  const POSTS = ['Диспетчер', 'Бухгалтер', 'Инспектор по кадрам', 'Водитель'];
  staff.forEach((employeeId, i) => {
    if (!view.employee(employeeId)) return;
    const person = emptyPerson(`pe-${year}-${mm(month)}-admin-${le}-${i + 1}`, employeeId);
    person.rows.push(salaryRow(`prr-${year}-${mm(month)}-admin-${le}-${i + 1}`, POSTS[i % POSTS.length]!, [4_500_000, 6_000_000, 5_200_000, 3_800_000][i % 4]!, 1));
    sheet.persons.push(person);
  });
  return sheet;
}

function seedPayroll(state: FakeState): PayrollStore {
  const store = state.init('payroll', { templates: seedTemplates(), sheets: [], siteTemplateVersions: {}, numbers: 0 });
  const view = orgView(state);
  const demo = demoMonth(state);
  const months = [shiftMonth(demo.year, demo.month, -2), shiftMonth(demo.year, demo.month, -1), demo];
  const office = view.employees.filter((e) => e.status === 'reserve' && e.id !== 'emp-0002').map((e) => e.id);
  const staff: Record<string, string[]> = {
    'le-1': office.slice(0, 3),
    'le-2': ['emp-0001', ...office.slice(3, 5)],
  };
  const taken = new Set<string>();
  for (const { year, month } of months) {
    const isDemo = year === demo.year && month === demo.month;
    const sites = view.sites.filter((s) => s.is_active && view.assignmentsIn(s.id, year, month).length > 0);
    sites.forEach((site, j) => {
      const sheet = buildSiteSheet(state, view, site.id, year, month);
      // Months without a timesheet take the hours of the plan: 10 shifts of 24 hours.
      if (!isDemo) for (const p of sheet.persons) for (const r of p.rows) r.hours ??= (j + p.rows.length) % 9 === 4 ? null : '240.00';
      const plan: Plan = !isDemo
        ? 'paid'
        : site.id === 'site-001'
          ? 'draft'
          : site.id === 'site-003'
            ? 'review'
            : site.id === 'site-005'
              ? 'approved'
              : j === 9
                ? 'zero'
                : (['paid', 'paid', 'approved', 'approved', 'review2', 'review', 'draft', 'draft_uncalculated'] as const)[j % 8]!;
      if (!isDemo && plan === 'paid') for (const p of sheet.persons) for (const r of p.rows) r.hours ??= '0.00';
      applyPlan(state, store, sheet, plan, taken);
      store.sheets.push(sheet);
    });
    for (const le of ['le-1', 'le-2']) {
      const sheet = adminSheet(state, view, le, year, month, staff[le]!);
      applyPlan(state, store, sheet, isDemo ? (le === 'le-1' ? 'review2' : 'draft') : 'paid', taken);
      store.sheets.push(sheet);
    }
  }
  return store;
}

// ── Request helpers ───────────────────────────────────────────────────────────────────────

const VIEW = ['core.payroll.view'];
const TEMPLATE_RIGHTS = ['core.payroll.edit', 'core.payroll.approve', 'core.dictionary.manage'];

function editableSheet(ctx: RequestContext, id: string): PrSheet {
  ctx.requireAny('core.payroll.edit');
  const sheet = findSheet(ctx.state, id);
  const blocked = canEditSheet(ctx, sheet);
  if (blocked) fail(409, 'payroll_locked', 'Ведомость сейчас не изменить', { hint: blocked, next_action: 'Откройте ведомость снова' });
  return sheet;
}

function versionOk(current: number, given: unknown, what: string): void {
  if (given === undefined || given === null) return;
  if (given !== current)
    conflict(`${what} уже изменили`, {
      hint: `Версия на сервере ${current}, в запросе ${String(given)}`,
      next_action: 'Откройте ведомость снова и повторите изменение',
    });
}

function personByEmployee(sheet: PrSheet, employeeId: string): PrPerson {
  return sheet.persons.find((p) => p.employee_id === employeeId) ?? notFound('Сотрудника нет в этой ведомости');
}

function findRow(state: FakeState, rowId: string): { sheet: PrSheet; person: PrPerson; row: PrRow } {
  for (const sheet of payrollStore(state).sheets)
    for (const person of sheet.persons) {
      const row = person.rows.find((r) => r.id === rowId);
      if (row) return { sheet, person, row };
    }
  return notFound('Строка ведомости не найдена');
}

function recalcPerson(ctx: RequestContext, sheet: PrSheet, person: PrPerson): void {
  person.calculated_at = ctx.state.now();
  person.version += 1;
  sheet.version += 1;
}

function monthFrom(body: Record<string, unknown>): { year: number; month: number } {
  const year = body.year;
  const month = body.month;
  if (!Number.isSafeInteger(year) || !Number.isSafeInteger(month) || (month as number) < 1 || (month as number) > 12)
    fail(422, 'validation_error', 'Укажите месяц ведомости', { fields: { month: 'Год и месяц целыми числами' } });
  return { year: year as number, month: month as number };
}

function basisOf(value: unknown, min = 1, field = 'basis'): string {
  const basis = typeof value === 'string' ? value.trim() : '';
  if (basis.length < min)
    fail(422, 'basis_required', 'Нужно письменное основание', {
      fields: { [field]: min > 1 ? `Не короче ${min} знаков` : 'Напишите основание' },
    });
  return basis;
}

function kopecksOf(value: unknown, field: string, allowNull = false): number | null {
  if (value === null && allowNull) return null;
  if (typeof value !== 'number' || !Number.isSafeInteger(value) || value < 0)
    fail(422, 'validation_error', 'Сумма передаётся целыми копейками, не меньше нуля', { fields: { [field]: 'Проверьте сумму' } });
  return value;
}

function decimalOf(value: unknown, field: string): string | null {
  if (value === null || value === undefined) return null;
  if (typeof value !== 'string' || !/^\d+(?:\.\d+)?$/.test(value))
    fail(422, 'validation_error', 'Значение передаётся десятичной строкой', { fields: { [field]: 'Например, 558.0' } });
  return value;
}

function today(state: FakeState): string {
  return state.today;
}

function paidOn(state: FakeState, value: unknown): string {
  if (value === null || value === undefined || value === '') return today(state);
  if (typeof value !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(value))
    fail(422, 'validation_error', 'День выплаты передаётся как год-месяц-день', { fields: { paid_on: 'Проверьте дату' } });
  if (value > today(state))
    fail(422, 'date_in_future', 'День выплаты ещё не наступил', { fields: { paid_on: 'Выберите сегодняшний или прошедший день' } });
  return value;
}

function registry(ctx: RequestContext): PrSheet[] {
  const q = ctx.query;
  const year = queryInt(q, 'year');
  const month = queryInt(q, 'month');
  const status = q.get('status');
  const le = q.get('legal_entity_id');
  const site = q.get('site_id');
  const customer = q.get('customer_id');
  const adminOnly = queryFlag(q, 'administrative_only');
  const view = orgView(ctx.state);
  return payrollStore(ctx.state)
    .sheets.filter(
      (s) =>
        (year === null || s.year === year) &&
        (month === null || s.month === month) &&
        (!status || s.status === status) &&
        (!le || s.legal_entity_id === le) &&
        (!site || s.site_id === site) &&
        (!customer || (s.site_id !== null && view.site(s.site_id)?.customer_id === customer)) &&
        (adminOnly !== true || s.site_id === null),
    )
    .sort((a, b) => {
      if (a.year !== b.year || a.month !== b.month) return b.year - a.year || b.month - a.month;
      if ((a.site_id === null) !== (b.site_id === null)) return a.site_id === null ? -1 : 1;
      const sa = a.site_id ? view.site(a.site_id) : undefined;
      const sb = b.site_id ? view.site(b.site_id) : undefined;
      return (sa?.city ?? '').localeCompare(sb?.city ?? '', 'ru') || (sa?.name ?? a.id).localeCompare(sb?.name ?? b.id, 'ru');
    });
}

function siteTemplateOut(state: FakeState, siteId: string): SiteTemplateOut {
  const org = state.store('org');
  const site = org.sites.find((s) => s.id === siteId)!;
  const type = org.siteTypes.find((t) => t.id === site.site_type_id);
  const id = site.own_payroll_template_id ?? type?.payroll_template_id ?? null;
  const template = id ? templateOf(state, id) : payrollStore(state).templates.find((t) => t.is_default)!;
  const source = site.own_payroll_template_id ? 'site' : type?.payroll_template_id ? 'site_type' : 'default';
  return {
    site_id: site.id,
    site_name: site.name,
    payroll_template_id: site.own_payroll_template_id,
    template_code: template.code,
    template_title: template.title,
    source,
    source_title:
      source === 'site' ? 'Задан на объекте' : source === 'site_type' ? `По типу объекта «${site.site_type_title ?? ''}»` : 'Шаблон по умолчанию',
    version: payrollStore(state).siteTemplateVersions[site.id] ?? 1,
  };
}

function templateOut(state: FakeState, t: PrTemplate): PayrollTemplateOut {
  const org = state.store('org');
  return {
    id: t.id,
    code: t.code,
    title: t.title,
    is_administrative: t.is_administrative,
    is_default: t.is_default,
    is_active: t.is_active,
    version: t.version,
    columns: templateColumns(state, t.id),
    columns_count: t.columns.length,
    sites_count: org.sites.filter((s) => s.own_payroll_template_id === t.id).length,
    site_types_count: org.siteTypes.filter((s) => s.payroll_template_id === t.id).length,
  };
}

/** Hours of tariff rows as one number; none marked is an empty cell, not a zero. */
function hoursCell(rows: PayrollRowOut[]): Cell {
  const marked = rows.filter((r) => r.hours !== null);
  return marked.length === 0 ? null : decimalCell(sumDecimals(marked.map((r) => r.hours)));
}

/** The kopecks of a money column for a person over the given tariff rows; null where it is hidden. */
function moneyOf(e: PayrollEmployeeOut, code: string, rows: PayrollRowOut[]): number | null {
  switch (code) {
    case 'accrued':
      return rows.reduce((s, r) => s + r.accrued, 0);
    case 'official_paid':
      return e.official_paid;
    case 'official_rest':
      return e.official_rest;
    case 'advance':
      return e.advance_total;
    case 'total':
      return e.total_payout;
    default:
      return e.amounts?.[code] ?? 0;
  }
}

const TEXT_COLUMNS = new Set(['hours', 'rate', 'payout_details']);

/** A person's value in one column of an export, as a typed cell (money in roubles, hours as numbers). */
function exportValue(e: PayrollEmployeeOut, code: string, rows: PayrollRowOut[]): Cell {
  if (code === 'hours') return hoursCell(rows);
  if (code === 'rate') {
    // A rate is a number only where it is one: a person on two tariffs has none of his own.
    const rates = [...new Set(rows.map((r) => r.rate))];
    return rates.length === 1 ? decimalCell(rates[0]) : null;
  }
  if (code === 'payout_details') return e.payout_last4 ? `•••• ${e.payout_last4}` : '';
  return rublesCell(moneyOf(e, code, rows));
}

/**
 * The sheet as a workbook sheet. "sheet" is the grid as on screen: one line per tariff row, the
 * person's own values on the first. "signing" is the paper people sign when they get the money:
 * the legal entity's requisites and the sheet's number at the head, one line per person with the
 * date and signature columns, a totals line and the signer at the foot, on a landscape page.
 */
function exportSheet(ctx: RequestContext, sheet: PrSheet, signing: boolean): SheetData {
  const columns = templateColumns(ctx.state, sheet.template_id).filter((c) => c.is_visible);
  const grid = gridOut(ctx, sheet);
  const employees = grid.employees ?? [];
  const head = ['ФИО', ...columns.map((c) => c.title), ...(signing ? ['Дата', 'Подпись'] : [])];
  if (!signing) {
    const lines = employees.flatMap((e) => {
      const rows = e.rows ?? [];
      return (rows.length > 0 ? rows : [null]).map((row, i) => [
        e.employee_name,
        ...columns.map((c) => {
          if (c.code === 'hours' || c.code === 'rate' || c.code === 'accrued') return row ? exportValue(e, c.code, [row]) : null;
          return i === 0 ? exportValue(e, c.code, rows) : null;
        }),
      ]);
    });
    return { name: 'Ведомость', rows: [head, ...lines] };
  }
  const view = orgView(ctx.state);
  const entity = view.legalEntities.find((l) => l.id === sheet.legal_entity_id);
  const out = grid.payroll;
  const requisites = [
    [entity?.name ?? view.legalEntityName(sheet.legal_entity_id)],
    [[entity?.inn && `ИНН ${entity.inn}`, entity?.kpp && `КПП ${entity.kpp}`, entity?.ogrn && `ОГРН ${entity.ogrn}`].filter(Boolean).join(', ')],
    [entity?.address ?? ''],
    [entity?.bank_details ?? ''],
  ].filter(([line]) => line !== '');
  const number = sheet.number ? `№ ${sheet.number}` : 'без номера: номер ставится при утверждении';
  const title = `Платёжная ведомость ${number} · ${out.site_name ?? 'Аппарат управления'} · ${out.period_title}`;
  const lines = employees.map((e) => [e.employee_name, ...columns.map((c) => exportValue(e, c.code, e.rows ?? [])), null, null]);
  const sums = columns.map((c) => {
    if (c.code === 'hours') return hoursCell(employees.flatMap((e) => e.rows ?? []));
    if (TEXT_COLUMNS.has(c.code)) return null;
    const values = employees.map((e) => moneyOf(e, c.code, e.rows ?? []));
    // A column hidden from this role stays empty in the totals too, never a zero.
    return values.length > 0 && values.every((v) => v === null) ? null : rublesCell(values.reduce<number>((sum, v) => sum + (v ?? 0), 0));
  });
  const signer = entity?.signer_name
    ? [
        [`${entity.signer_position ?? 'Руководитель'} ____________ ${entity.signer_name}`],
        ...(entity.signer_basis ? [[`Действует на основании ${entity.signer_basis}`]] : []),
      ]
    : [];
  return {
    name: 'На подпись',
    landscape: true,
    rows: [...requisites, [], [title], [], head, ...lines, ['Итого', ...sums], [], ...signer],
  };
}

// ── The timesheet's question: what the sheet says of a person's hours ─────────────────────

function payrollLink(state: FakeState, siteId: string, year: number, month: number, employeeId: string, hours: string): PersonHoursPayroll | null {
  const sheet = state.store('payroll').sheets.find((s) => s.site_id === siteId && s.year === year && s.month === month);
  if (!sheet) return null;
  const person = sheet.persons.find((p) => p.employee_id === employeeId);
  const inSheet = person ? hoursText(person.rows.reduce((s, r) => s + hoursUnits(r.hours), 0n)) : null;
  return {
    payroll_id: sheet.id,
    status: sheet.status,
    status_title: STATUS_TITLES[sheet.status],
    person_in_payroll: !!person,
    recalc_needed: !!person && inSheet !== hoursText(units(hours, 2)),
  };
}

// ── The area ──────────────────────────────────────────────────────────────────────────────

declare module '../core/area' {
  interface AreaStores {
    payroll: PayrollStore;
  }
  interface AreaAnswers {
    /** What the month's pay sheet says of a person's hours just entered in the timesheet. */
    payrollLink(state: FakeState, siteId: string, year: number, month: number, employeeId: string, hours: string): PersonHoursPayroll | null;
  }
}

export default defineArea({
  name: 'payroll',
  answers: { payrollLink },
  dependsOn: ['losses', 'org', 'people', 'timesheet'],
  seed({ state }) {
    seedPayroll(state);
  },
  routes(router) {
    router.get('/api/v1/payroll', (ctx) => {
      ctx.requireAny(...VIEW);
      return listResponse(ctx.state, registry(ctx).map((s) => payrollOut(ctx, s)));
    });

    router.get('/api/v1/payroll/templates', (ctx) => {
      ctx.requireAny(...TEMPLATE_RIGHTS);
      return listResponse(ctx.state, payrollStore(ctx.state).templates.map((t) => templateOut(ctx.state, t)));
    });

    router.get('/api/v1/payroll/templates/:templateId', (ctx) => {
      ctx.requireAny(...TEMPLATE_RIGHTS);
      const t = payrollStore(ctx.state).templates.find((x) => x.id === ctx.params.templateId) ?? notFound('Шаблон не найден');
      return templateOut(ctx.state, t);
    });

    router.put('/api/v1/payroll/templates/:templateId/columns', (ctx) => {
      ctx.requireAny('core.payroll.edit', 'core.dictionary.manage');
      const t = payrollStore(ctx.state).templates.find((x) => x.id === ctx.params.templateId) ?? notFound('Шаблон не найден');
      const body = ctx.objectBody();
      versionOk(t.version, body.version, 'Шаблон');
      if (!Array.isArray(body.columns) || body.columns.length === 0)
        fail(422, 'validation_error', 'Передайте весь набор столбцов', { fields: { columns: 'Нужен список столбцов' } });
      const columns = (body.columns as Record<string, unknown>[]).map((c, i) => {
        const code = String(c?.column_code ?? '');
        if (!catalogColumn(code)) fail(422, 'validation_error', `Нет столбца «${code}» в каталоге`, { fields: { [`columns.${i}`]: 'Неизвестный столбец' } });
        const override = typeof c.title_override === 'string' && c.title_override.trim() ? c.title_override.trim() : null;
        return { code, is_visible: c.is_visible !== false, title_override: override };
      });
      t.columns = columns;
      t.version += 1;
      return templateOut(ctx.state, t);
    });

    router.put('/api/v1/payroll/sites/:siteId/template', (ctx) => {
      ctx.requireAny('core.payroll.edit', 'core.dictionary.edit');
      const org = ctx.state.store('org');
      const site = org.sites.find((s) => s.id === ctx.params.siteId) ?? notFound('Объект не найден');
      const body = ctx.objectBody();
      const store = payrollStore(ctx.state);
      versionOk(store.siteTemplateVersions[site.id] ?? 1, body.version, 'Шаблон объекта');
      const id = body.payroll_template_id ?? null;
      if (id !== null && !store.templates.some((t) => t.id === id && !t.is_administrative))
        fail(422, 'validation_error', 'Такого шаблона нет', { fields: { payroll_template_id: 'Выберите шаблон из списка' } });
      const type = org.siteTypes.find((t) => t.id === site.site_type_id);
      site.own_payroll_template_id = id as string | null;
      site.effective_payroll_template_id = site.own_payroll_template_id ?? type?.payroll_template_id ?? null;
      store.siteTemplateVersions[site.id] = (store.siteTemplateVersions[site.id] ?? 1) + 1;
      return siteTemplateOut(ctx.state, site.id);
    });

    router.get('/api/v1/payroll/employees/:employeeId', (ctx): EmployeePayrollsOut => {
      ctx.requireAny(...VIEW);
      const view = orgView(ctx.state);
      const employee = view.employee(ctx.params.employeeId!) ?? notFound('Сотрудник не найден');
      const mine = payrollStore(ctx.state).sheets.filter((s) => s.persons.some((p) => p.employee_id === employee.id));
      let year = queryInt(ctx.query, 'year');
      let month = queryInt(ctx.query, 'month');
      if (year === null || month === null) {
        const latest = [...mine].sort((a, b) => b.year - a.year || b.month - a.month)[0];
        year = latest?.year ?? null;
        month = latest?.month ?? null;
      }
      const sheets = mine.filter((s) => s.year === year && s.month === month);
      const entities: EmployeeEntityOut[] = [];
      for (const sheet of sheets) {
        const person = personByEmployee(sheet, employee.id);
        const c = calcPerson(person);
        let entity = entities.find((e) => e.legal_entity_id === sheet.legal_entity_id);
        if (!entity) {
          entity = { legal_entity_id: sheet.legal_entity_id, legal_entity_name: view.legalEntityName(sheet.legal_entity_id), accrued: k(0), total_payout: k(0), payrolls: [] };
          entities.push(entity);
        }
        entity.accrued = k(entity.accrued + c.accruals_total);
        entity.total_payout = k(entity.total_payout + c.total);
        entity.payrolls.push({
          payroll_id: sheet.id,
          site_id: sheet.site_id,
          site_name: sheet.site_id ? view.site(sheet.site_id)?.name ?? null : null,
          period_year: sheet.year,
          period_month: sheet.month,
          period_title: monthTitle(sheet.year, sheet.month),
          status: sheet.status,
          status_title: STATUS_TITLES[sheet.status],
          number: sheet.number,
          accrued: k(c.accruals_total),
          total_payout: k(c.total),
          rows_count: person.rows.length,
        });
      }
      return {
        employee_id: employee.id,
        employee_name: employee.display_name,
        employee_status: employee.status,
        period_year: year,
        period_month: month,
        entities,
        entities_count: entities.length,
        note: entities.length > 1 ? 'Суммы разных юрлиц не складываются: каждое юрлицо платит отдельно, в свои дни' : null,
      };
    });

    router.get('/api/v1/payroll/:payrollId', (ctx) => {
      ctx.requireAny(...VIEW);
      return gridOut(ctx, findSheet(ctx.state, ctx.params.payrollId!));
    });

    router.get('/api/v1/payroll/:payrollId/export', (ctx) => {
      ctx.requireAny(...VIEW);
      const sheet = findSheet(ctx.state, ctx.params.payrollId!);
      const signing = ctx.query.get('form') === 'signing';
      const out = payrollOut(ctx, sheet);
      const name = `${signing ? 'Ведомость на подпись' : 'Ведомость'} ${out.site_name ?? 'Аппарат управления'} ${mm(sheet.month)}.${sheet.year}.xlsx`;
      const data = workbook([exportSheet(ctx, sheet, signing)]);
      return file(data, name, XLSX);
    });

    router.post('/api/v1/payroll', (ctx) => {
      ctx.requireAny('core.payroll.edit');
      const body = ctx.objectBody();
      const { year, month } = monthFrom(body);
      const view = orgView(ctx.state);
      const store = payrollStore(ctx.state);
      const siteId = (body.site_id as string | null | undefined) ?? null;
      let sheet: PrSheet;
      if (siteId) {
        const site = view.site(siteId);
        if (!site || !site.is_active) fail(422, 'validation_error', 'Объект не найден или закрыт', { fields: { site_id: 'Выберите действующий объект' } });
        if (store.sheets.some((s) => s.site_id === siteId && s.year === year && s.month === month))
          fail(409, 'payroll_exists', 'Ведомость объекта за этот месяц уже есть', { next_action: 'Откройте существующую ведомость' });
        sheet = buildSiteSheet(ctx.state, view, siteId, year, month);
      } else {
        const le = body.legal_entity_id;
        if (typeof le !== 'string' || !view.legalEntities.some((l) => l.id === le))
          fail(422, 'validation_error', 'Для ведомости аппарата управления нужно юрлицо', { fields: { legal_entity_id: 'Выберите юрлицо' } });
        if (store.sheets.some((s) => s.site_id === null && s.legal_entity_id === le && s.year === year && s.month === month))
          fail(409, 'payroll_exists', 'Ведомость аппарата управления за этот месяц уже есть', { next_action: 'Откройте существующую ведомость' });
        const rows = Array.isArray(body.salary_rows) ? (body.salary_rows as Record<string, unknown>[]) : [];
        sheet = adminSheet(ctx.state, view, le, year, month, []);
        rows.forEach((r, i) => {
          const employee = view.employee(String(r.employee_id ?? ''));
          if (!employee) fail(422, 'validation_error', 'Сотрудник не найден', { fields: { [`salary_rows.${i}.employee_id`]: 'Выберите сотрудника' } });
          const amount = kopecksOf(r.amount, `salary_rows.${i}.amount`)!;
          const person = emptyPerson(`pe-${year}-${mm(month)}-admin-${le}-${i + 1}`, employee.id);
          person.rows.push(salaryRow(`prr-${year}-${mm(month)}-admin-${le}-${i + 1}`, typeof r.post_name === 'string' ? r.post_name : null, amount, 1));
          sheet.persons.push(person);
        });
      }
      if (typeof body.payroll_template_id === 'string') {
        if (!store.templates.some((t) => t.id === body.payroll_template_id))
          fail(422, 'validation_error', 'Такого шаблона нет', { fields: { payroll_template_id: 'Выберите шаблон' } });
        sheet.template_id = body.payroll_template_id;
      }
      store.sheets.push(sheet);
      return payrollOut(ctx, sheet);
    }, { idempotent: true });

    router.post(
      '/api/v1/payroll/generate',
      (ctx): GenerateOut => {
        ctx.requireAny('core.payroll.edit');
        const body = ctx.objectBody();
        const { year, month } = monthFrom(body);
        const view = orgView(ctx.state);
        const store = payrollStore(ctx.state);
        const le = typeof body.legal_entity_id === 'string' ? body.legal_entity_id : null;
        const asked = Array.isArray(body.site_ids) && body.site_ids.length > 0 ? (body.site_ids as string[]) : null;
        const targets = (asked ? asked.map((id) => view.site(id)).filter((s) => !!s) : view.sites.filter((s) => s.is_active)).filter(
          (s) => !le || s.legal_entity_id === le,
        );
        const sites: GenerateSiteOut[] = [];
        for (const site of targets) {
          const template = templateOf(ctx.state, site.effective_payroll_template_id ?? 'tpl-1');
          const norm = normOf(ctx.state, site.id, year, month).effective;
          const base = { site_id: site.id, site_name: site.name, norm_hours: norm ? decimalString(norm) : null, template_title: template.title };
          const existing = store.sheets.find((s) => s.site_id === site.id && s.year === year && s.month === month);
          if (existing) {
            sites.push({ ...base, payroll_id: existing.id, created: false, employees: existing.persons.length, rows: existing.persons.reduce((n, p) => n + p.rows.length, 0), reason: 'Ведомость за этот месяц уже есть' });
            continue;
          }
          if (!site.is_active) {
            sites.push({ ...base, payroll_id: null, created: false, employees: 0, rows: 0, reason: 'Объект закрыт' });
            continue;
          }
          if (view.assignmentsIn(site.id, year, month).length === 0) {
            sites.push({ ...base, payroll_id: null, created: false, employees: 0, rows: 0, reason: 'На объекте нет назначений в этом месяце' });
            continue;
          }
          const sheet = buildSiteSheet(ctx.state, view, site.id, year, month);
          store.sheets.push(sheet);
          sites.push({ ...base, payroll_id: sheet.id, created: true, employees: sheet.persons.length, rows: sheet.persons.reduce((n, p) => n + p.rows.length, 0), reason: null });
        }
        const created = sites.filter((s) => s.created);
        return {
          year,
          month,
          created: created.length,
          skipped: sites.length - created.length,
          employees: created.reduce((n, s) => n + s.employees, 0),
          rows: created.reduce((n, s) => n + s.rows, 0),
          repeated: false,
          summary: `Создано ведомостей: ${created.length}, пропущено объектов: ${sites.length - created.length}`,
          sites,
        };
      },
      {
        idempotent: true,
        onReplay: (stored) =>
          stored.kind === 'json' ? json({ ...(stored.body as GenerateOut), repeated: true }, stored.status) : stored,
      },
    );

    router.post('/api/v1/payroll/recalculate-period', (ctx): RecalcPeriodOut => {
      ctx.requireAny('core.payroll.edit');
      const body = ctx.objectBody();
      const { year, month } = monthFrom(body);
      const view = orgView(ctx.state);
      const le = typeof body.legal_entity_id === 'string' ? body.legal_entity_id : null;
      const asked = Array.isArray(body.site_ids) && body.site_ids.length > 0 ? new Set(body.site_ids as string[]) : null;
      const sheets = payrollStore(ctx.state).sheets.filter(
        (s) => s.year === year && s.month === month && (!le || s.legal_entity_id === le) && (!asked || (s.site_id !== null && asked.has(s.site_id))),
      );
      let ratePulled = 0;
      const out: RecalcSheetOut[] = [];
      for (const sheet of sheets) {
        const name = sheet.site_id ? view.site(sheet.site_id)?.name ?? sheet.site_id : 'Аппарат управления';
        const editable = sheet.status === 'draft' || sheet.status === 'review';
        if (editable) {
          for (const person of sheet.persons) {
            for (const row of person.rows) {
              const a = row.assignment_id ? view.assignment(row.assignment_id) : undefined;
              if (a && rowCalc(row).rateMissing && !rowCalc({ ...row, rate_mode: a.rate_mode, period_amount: a.period_amount, norm_hours: a.norm_hours, hourly_rate: a.hourly_rate, target_amount: a.target_amount }).rateMissing) {
                Object.assign(row, { rate_mode: a.rate_mode, period_amount: a.period_amount, norm_hours: a.norm_hours, hourly_rate: a.rate_mode === 'direct' ? a.hourly_rate : null, target_amount: a.target_amount });
                ratePulled += 1;
              }
              if (a && sheet.site_id) row.hours = assignmentHours(ctx.state, sheet.site_id, year, month, a.id) ?? row.hours;
            }
            person.calculated_at = ctx.state.now();
            person.version += 1;
          }
          sheet.version += 1;
        }
        const t = sheetTotals(sheet);
        const o = payrollOut(ctx, sheet);
        out.push({
          payroll_id: sheet.id,
          site_name: name,
          status: sheet.status,
          recalculated: editable,
          employees: sheet.persons.length,
          accrued: t.accrued,
          total_payout: t.total_payout,
          blocking_employees: o.blocking_employees,
          reason: editable ? null : `Ведомость ${STATUS_TITLES[sheet.status].toLowerCase()}: пересчёт её не меняет`,
        });
      }
      const calcs = sheets.filter((s) => s.status === 'draft' || s.status === 'review').flatMap((s) => s.persons.map((p) => ({ p, c: calcPerson(p) })));
      const reasons: RecalcReasonOut[] = [];
      const missingRate = calcs.filter(({ c }) => c.flags.includes('rate_missing'));
      if (missingRate.length)
        reasons.push({
          code: 'rate_missing',
          people: missingRate.length,
          rows: missingRate.reduce((n, { c }) => n + c.rows.filter((r) => r.rateMissing).length, 0),
          blocking: true,
          text: `У ${missingRate.length} чел. нет тарифа: начислить не из чего, утвердить нельзя`,
          next_action: 'заполнить тариф',
        });
      const missingHours = calcs.filter(({ c }) => c.flags.includes('hours_missing'));
      if (missingHours.length)
        reasons.push({
          code: 'hours_missing',
          people: missingHours.length,
          rows: missingHours.reduce((n, { c }) => n + c.rows.filter((r) => r.hoursMissing).length, 0),
          blocking: false,
          text: `У ${missingHours.length} чел. не проставлены часы в табеле`,
          next_action: 'открыть табель',
        });
      const recalculated = out.filter((s) => s.recalculated);
      return {
        year,
        month,
        payrolls: out.length,
        recalculated: recalculated.length,
        skipped: out.length - recalculated.length,
        employees: recalculated.reduce((n, s) => n + s.employees, 0),
        sheets_with_money: recalculated.filter((s) => s.total_payout > 0).length,
        accrued: k(recalculated.reduce((n, s) => n + s.accrued, 0)),
        total_payout: k(recalculated.reduce((n, s) => n + s.total_payout, 0)),
        rate_pulled: ratePulled,
        rate_refreshed: 0,
        blocking_employees: recalculated.reduce((n, s) => n + s.blocking_employees, 0),
        reasons,
        sheets: out,
        summary: `Пересчитано ведомостей: ${recalculated.length} из ${out.length}`,
      };
    });

    router.put('/api/v1/payroll/:payrollId/employees/:employeeId/cells', (ctx) => {
      const sheet = editableSheet(ctx, ctx.params.payrollId!);
      const person = personByEmployee(sheet, ctx.params.employeeId!);
      const body = ctx.objectBody();
      versionOk(person.version, body.version, 'Расчёт сотрудника');
      if (!Array.isArray(body.cells)) fail(422, 'validation_error', 'Ожидался список ячеек', { fields: { cells: 'Нужен список' } });
      const columns = templateColumns(ctx.state, sheet.template_id);
      const writes = (body.cells as Record<string, unknown>[]).map((cell, i) => {
        const column = columns.find((c) => c.code === cell?.column_code);
        if (!column || column.behaviour !== 'input')
          fail(422, 'column_not_input', `Столбец «${column?.title ?? String(cell?.column_code)}» не вводится руками`, {
            hint: column?.behaviour_hint ?? column?.source_note ?? undefined,
            fields: { [`cells.${i}.column_code`]: 'Этот столбец считается системой' },
          });
        const amount = kopecksOf(cell.amount, `cells.${i}.amount`)!;
        const basis = typeof cell.basis === 'string' && cell.basis.trim() ? cell.basis.trim() : null;
        if (column.requires_basis && amount > 0 && !basis)
          fail(422, 'basis_required', `Для столбца «${column.title}» нужно основание`, { fields: { [`cells.${i}.basis`]: 'Напишите основание' } });
        return { code: column.code, amount, basis };
      });
      for (const w of writes) {
        if (w.amount === 0) delete person.inputs[w.code];
        else person.inputs[w.code] = { amount: w.amount, basis: w.basis };
      }
      recalcPerson(ctx, sheet, person);
      return employeeOut(ctx, sheet, person, { explain: true });
    });

    router.put('/api/v1/payroll/:payrollId/employees/:employeeId/deductions/:columnCode', (ctx) => {
      const sheet = editableSheet(ctx, ctx.params.payrollId!);
      const person = personByEmployee(sheet, ctx.params.employeeId!);
      const code = ctx.params.columnCode!;
      if (!DEBT_COLUMNS.includes(code))
        fail(422, 'validation_error', 'Разовое удержание задаётся только по виду долга', { fields: { column_code: 'Форма, билеты или обучение' } });
      const body = ctx.objectBody();
      versionOk(person.version, body.version, 'Расчёт сотрудника');
      const basis = basisOf(body.basis);
      const amount = kopecksOf(body.amount, 'amount', true);
      if (amount === null) delete person.overrides[code];
      else person.overrides[code] = { amount, basis };
      recalcPerson(ctx, sheet, person);
      return employeeOut(ctx, sheet, person, { explain: true });
    });

    router.post('/api/v1/payroll/:payrollId/recalculate', (ctx): RecalcOut => {
      const sheet = editableSheet(ctx, ctx.params.payrollId!);
      const view = orgView(ctx.state);
      for (const person of sheet.persons) {
        for (const row of person.rows)
          if (row.assignment_id && sheet.site_id) row.hours = assignmentHours(ctx.state, sheet.site_id, sheet.year, sheet.month, row.assignment_id) ?? row.hours;
        person.calculated_at = ctx.state.now();
        person.version += 1;
      }
      sheet.version += 1;
      const t = sheetTotals(sheet);
      const review = sheet.persons
        .map((p) => ({ p, c: calcPerson(p) }))
        .filter(({ c }) => c.notes.length > 0)
        .map(({ p, c }) => ({ employee_id: p.employee_id, employee_name: view.employee(p.employee_id)?.display_name ?? p.employee_id, notes: c.notes }));
      const siblings = sheet.persons.filter((p) => siblingsOf(ctx.state, sheet, p, true).length > 0).length;
      return {
        payroll_id: sheet.id,
        employees: sheet.persons.length,
        rows: t.rows_count,
        accrued: t.accrued,
        total_payout: t.total_payout,
        config_version: 'расчёт-2026.1',
        summary: `Пересчитано ${sheet.persons.length} чел.; на разбор — ${review.length}`,
        review,
        siblings_recalculated: siblings,
      };
    });

    router.put('/api/v1/payroll/rows/:rowId', (ctx) => {
      const { sheet, person, row } = findRow(ctx.state, ctx.params.rowId!);
      editableSheet(ctx, sheet.id);
      const body = ctx.objectBody();
      versionOk(row.version, body.version, 'Строку ведомости');
      if ('hours' in body) row.hours = decimalOf(body.hours, 'hours');
      if ('accrued' in body) {
        if (row.row_type !== 'salary') fail(422, 'validation_error', 'Сумма вводится только в строке оклада', { fields: { accrued: 'Для почасовой строки сумма считается' } });
        row.salary = kopecksOf(body.accrued, 'accrued', true);
      }
      if (body.is_excluded === true) {
        row.exclusion_basis = basisOf(body.exclusion_basis, 1, 'exclusion_basis');
        row.is_excluded = true;
      } else if (body.is_excluded === false) {
        row.is_excluded = false;
        row.exclusion_basis = null;
      }
      row.version += 1;
      recalcPerson(ctx, sheet, person);
      return rowOut(rowCalc(row));
    });

    router.put('/api/v1/payroll/rows/:rowId/rate', (ctx) => {
      const { sheet, person, row } = findRow(ctx.state, ctx.params.rowId!);
      editableSheet(ctx, sheet.id);
      const body = ctx.objectBody();
      versionOk(row.version, body.version, 'Строку ведомости');
      const basis = basisOf(body.basis);
      const mode = (body.rate_mode ?? row.rate_mode) as RateMode | null;
      if (mode !== null && !['by_period', 'by_target', 'direct'].includes(mode))
        fail(422, 'validation_error', 'Неизвестный режим тарифа', { fields: { rate_mode: 'Выберите режим' } });
      const before = rowCalc(row).accrued;
      row.rate_mode = mode;
      if ('period_amount' in body) row.period_amount = kopecksOf(body.period_amount, 'period_amount', true);
      if ('norm_hours' in body) row.norm_hours = decimalOf(body.norm_hours, 'norm_hours');
      if ('target_amount' in body) row.target_amount = kopecksOf(body.target_amount, 'target_amount', true);
      if ('hourly_rate' in body) {
        if (mode !== 'direct' && body.hourly_rate !== null)
          fail(422, 'validation_error', 'Ставка в час вводится только в режиме прямой ставки', { fields: { hourly_rate: 'Уберите ставку' } });
        row.hourly_rate = decimalOf(body.hourly_rate, 'hourly_rate');
      }
      row.rate_change_basis = basis;
      row.accrued_before_penalty = before;
      row.version += 1;
      recalcPerson(ctx, sheet, person);
      return rowOut(rowCalc(row));
    });

    router.post('/api/v1/payroll/:payrollId/rows', (ctx) => {
      const sheet = editableSheet(ctx, ctx.params.payrollId!);
      const body = ctx.objectBody();
      const view = orgView(ctx.state);
      const employee = view.employee(String(body.employee_id ?? '')) ?? fail(422, 'validation_error', 'Сотрудник не найден', { fields: { employee_id: 'Выберите сотрудника' } });
      const rowType = (body.row_type ?? 'hourly') as RowType;
      let person = sheet.persons.find((p) => p.employee_id === employee.id);
      if (!person) {
        person = emptyPerson(`${sheet.id.replace(/^pr-/, 'pe-')}-${sheet.persons.length + 1}`, employee.id);
        sheet.persons.push(person);
      }
      const rowNo = sheet.persons.reduce((n, p) => n + p.rows.length, 0) + 1;
      const rowIdText = `${sheet.id.replace(/^pr-/, 'prr-')}-${rowNo}`;
      let row: PrRow;
      if (rowType === 'salary') {
        row = salaryRow(rowIdText, null, kopecksOf(body.accrued ?? 0, 'accrued')!, person.rows.length + 1);
      } else {
        const a = view.assignment(String(body.assignment_id ?? ''));
        if (!a || a.employee_id !== employee.id)
          fail(422, 'validation_error', 'Назначение не найдено у этого сотрудника', { fields: { assignment_id: 'Выберите назначение' } });
        row = rowFromAssignment(ctx.state, rowIdText, a, sheet.year, sheet.month, (body.sort_order as number | null) ?? person.rows.length + 1);
        if (typeof body.hours === 'string') row.hours = decimalOf(body.hours, 'hours');
      }
      person.rows.push(row);
      if (sheet.persons.some((p) => p.calculated_at !== null)) recalcPerson(ctx, sheet, person);
      else sheet.version += 1;
      return rowOut(rowCalc(row));
    }, { idempotent: true });

    const lifecycle = (
      path: string,
      right: string,
      step: (ctx: RequestContext, sheet: PrSheet, body: Record<string, unknown>) => void,
    ) =>
      router.post(`/api/v1/payroll/:payrollId/${path}`, (ctx) => {
        ctx.requireAny(right);
        const sheet = findSheet(ctx.state, ctx.params.payrollId!);
        const body = ctx.objectBody();
        versionOk(sheet.version, body.version, 'Ведомость');
        step(ctx, sheet, body);
        sheet.version += 1;
        return payrollOut(ctx, sheet);
      });

    const wrongState = (sheet: PrSheet, what: string): never =>
      fail(409, 'payroll_state', `Ведомость ${STATUS_TITLES[sheet.status].toLowerCase()}: ${what} сейчас нельзя`, {
        next_action: 'Откройте ведомость снова: её состояние могло измениться',
      });

    lifecycle('submit', 'core.payroll.submit', (ctx, sheet) => {
      if (sheet.status !== 'draft') wrongState(sheet, 'отправить на согласование');
      for (const p of sheet.persons) p.calculated_at = ctx.state.now();
      sheet.status = 'review';
      sheet.prepared_at = ctx.state.now();
      sheet.second_approved_at = null;
    });

    lifecycle('second-approve', 'core.payroll.second_approve', (ctx, sheet) => {
      if (sheet.status !== 'review') wrongState(sheet, 'согласовать');
      if (sheet.second_approved_at) fail(409, 'already_approved', 'Второе согласование уже есть');
      sheet.second_approved_at = ctx.state.now();
    });

    lifecycle('approve', 'core.payroll.approve', (ctx, sheet, body) => {
      if (sheet.status !== 'review') wrongState(sheet, 'утвердить');
      if (!sheet.second_approved_at)
        fail(409, 'second_approval_missing', 'Ведомость ещё не прошла второе согласование', { next_action: 'Дождитесь согласования премий и тарифов' });
      const out = payrollOut(ctx, sheet);
      if (out.blocking_employees > 0)
        fail(409, 'payroll_blocked', `Есть люди без тарифа: ${out.blocking_employees}`, { next_action: 'Заполните тарифы и пересчитайте' });
      const total = out.totals.total_payout;
      if (body.expected_total_payout !== undefined && body.expected_total_payout !== null && body.expected_total_payout !== total)
        fail(409, 'total_changed', 'Сумма к выплате изменилась', {
          hint: `Сейчас к выплате ${(total / 100).toLocaleString('ru-RU', { maximumFractionDigits: 2 })} ₽, а на экране было ${(Number(body.expected_total_payout) / 100).toLocaleString('ru-RU', { maximumFractionDigits: 2 })} ₽`,
          next_action: 'Проверьте новую сумму и утвердите снова',
          details: { total_payout: total },
        });
      sheet.status = 'approved';
      sheet.approved_at = ctx.state.now();
      sheet.number ??= nextNumber(payrollStore(ctx.state), sheet);
    });

    lifecycle('mark-paid', 'core.payroll.mark_paid', (ctx, sheet, body) => {
      if (sheet.status !== 'approved') wrongState(sheet, 'отметить выплату');
      const day = paidOn(ctx.state, body.paid_on);
      markRest(ctx, sheet, day, null);
      sheet.status = 'paid';
      sheet.paid_at = ctx.state.now();
    });

    lifecycle('return-to-work', 'core.payroll.reverse_approval', (ctx, sheet, body) => {
      basisOf(body.basis, 10);
      if (sheet.status !== 'approved') wrongState(sheet, 'вернуть в работу');
      sheet.status = 'draft';
      sheet.approved_at = null;
      sheet.second_approved_at = null;
      sheet.prepared_at = null;
    });
  },
});
