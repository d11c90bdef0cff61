// The fake server's payslips and settlement documents, built on request from the pay sheets,
// timesheets and payout marks, with the payslip module's routes.
// Decisions:
// - Nothing is stored: both documents are read from the sheets as they stand, so they agree with
//   the grids; the settlement writes nothing and creates no money.
// - `official_paid`/`official_rest` are absent for a role that may not see them; `official_total`
//   always comes.
// - One's own payslip needs `core.payslip.view_own` and hides deduction bases and who issued an
//   advance; anyone else needs `core.payroll.view`, except HR (`core.employee.edit`), who gets the
//   person's own form to print and hand over. The settlement stays payroll's.
// - A month without a calculation is 404 "not_found", as is an unknown person's settlement; a
//   person without sheets gets `period` null and an `empty_reason` naming what he still owes, and
//   the settlement carries his debts whatever his sheets (a dismissed person's blocking 17 700 ₽
//   ticket was once dropped with them).
// - Each settlement bound is read alone. Its block rate is a JSON number of roubles an hour, only
//   with a single tariff line; every other sum is whole kopecks from the rows.
import type {
  PayslipDebt,
  PayslipDeduction,
  PayslipOut,
  PayslipPart,
  PayslipPeriodBlock,
  PayslipPeriodGap,
  PayslipPeriodOut,
  PayslipPeriodTotals,
  PayslipTariffLine,
} from '@/shared/api/endpoints/payslip';
import { decimalString, kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { fail, file, notFound, XLSX, type FakeUser, type RequestContext } from '../core/http';
import type { FakeState } from '../core/state';
import { queryInt, rub } from '../core/forms';
import { rublesCell, workbook } from '../core/xlsx';
import { hoursText, hoursUnits } from '../core/decimal';
import { activeFacts } from './payroll-kit/links';
import { monthTitle, orgView } from './payroll-kit/org';
import { dayOf } from '../core/calendar';
import type { DebtRecord } from './losses-kit/rules';
import { templateColumns } from './payroll-kit/columns';
import { calcPerson, officialVisible, STATUS_TITLES, type PersonCalc, type PrPerson, type PrSheet } from './payroll-kit/rules';
import { assignmentHours, hasShiftHours, timesheetStatusOf } from './timesheet-kit/rules';

const STATUS_WORDS: Record<string, string> = {
  on_shift: 'На смене',
  between_shifts: 'Между сменами',
  reserve: 'В резерве',
  leave: 'В отпуске',
  sick: 'На больничном',
  fired: 'Уволен',
};

const k = (n: number) => kopecks(n);
const mm = (m: number) => String(m).padStart(2, '0');
const monthIndex = (y: number, m: number) => y * 12 + m - 1;

function viewer(
  ctx: RequestContext,
  employeeId: string,
  handout = false,
): { user: FakeUser; own: boolean } {
  const user = ctx.user();
  let own = user.employee_id === employeeId && user.permissions.includes('core.payslip.view_own');
  // HR hands the month's payslip to the person: they read it in the person's own form.
  if (handout && !own && !user.permissions.includes('core.payroll.view') && user.permissions.includes('core.employee.edit'))
    own = true;
  if (!own && !user.permissions.includes('core.payroll.view'))
    fail(403, 'forbidden', 'Недостаточно прав', { hint: 'Свой расчётный листок видит сам сотрудник, чужие — расчётный отдел', next_action: 'Обратитесь к администратору' });
  return { user, own };
}

function sheetsOf(state: FakeState, employeeId: string): { sheet: PrSheet; person: PrPerson }[] {
  return state.store('payroll')
    .sheets.flatMap((sheet) => sheet.persons.filter((p) => p.employee_id === employeeId).map((person) => ({ sheet, person })))
    .sort((a, b) => monthIndex(a.sheet.year, a.sheet.month) - monthIndex(b.sheet.year, b.sheet.month) || a.sheet.id.localeCompare(b.sheet.id));
}

function tariffLines(c: PersonCalc): PayslipTariffLine[] {
  return c.rows.map((r) => ({
    post_name: r.row.post_name,
    row_type: r.row.row_type,
    hours: r.row.hours === null ? null : decimalString(r.row.hours),
    norm_hours: r.row.norm_hours === null ? null : decimalString(r.row.norm_hours),
    rate: r.rate === null ? null : decimalString(r.rate),
    period_amount: r.row.period_amount === null ? null : k(r.row.period_amount),
    accrued: k(r.accrued),
    is_excluded: r.row.is_excluded,
    exclusion_basis: r.row.exclusion_basis,
  }));
}

function deductionList(state: FakeState, sheet: PrSheet, person: PrPerson, c: PersonCalc, own: boolean, codes: 'deductions' | 'accruals'): PayslipDeduction[] {
  const columns = templateColumns(state, sheet.template_id);
  const title = (code: string) => columns.find((x) => x.code === code)?.title ?? code;
  const entries = codes === 'accruals' ? Object.entries(c.input_accruals) : Object.entries(c.deductions);
  return entries.map(([code, amount]) => {
    const d: PayslipDeduction = { column_code: code, column_title: title(code), amount: k(amount) };
    if (!own) d.basis = code === 'fine' ? person.inputs.fine?.basis ?? null : person.overrides[code]?.basis ?? null;
    return d;
  });
}

function notCounted(c: PersonCalc): string | null {
  if (!c.calculated) return 'расчёт за месяц ещё не сделан';
  if (c.flags.includes('rate_missing')) return 'не заполнен тариф';
  if (c.flags.includes('hours_missing')) return 'часы за месяц ещё не проставлены';
  return null;
}

/** The person's debts as the losses area keeps them. */
function debtRecords(state: FakeState, employeeId: string): DebtRecord[] {
  return state.has('losses') ? state.store('losses').debts.filter((d) => d.employee_id === employeeId) : [];
}

function debtsOf(state: FakeState, employeeId: string): PayslipDebt[] {
  return debtRecords(state, employeeId)
    .filter((d) => d.status === 'active' && d.outstanding > 0)
    .map((d) => ({
      debt_type: d.debt_type,
      debt_type_title: d.debt_type_title,
      description: d.description ?? null,
      initial_amount: d.initial_amount,
      outstanding: d.outstanding,
      schedule_value: d.schedule_value ?? null,
      schedule_note: d.schedule_note,
      note: d.basis ?? null,
    }));
}

function partOf(ctx: RequestContext, sheet: PrSheet, person: PrPerson, own: boolean): PayslipPart {
  const state = ctx.state;
  const c = calcPerson(person);
  const view = orgView(state);
  const hours = hoursText(c.rows.reduce((s, r) => s + hoursUnits(r.row.hours), 0n));
  const norm = person.rows.find((r) => r.norm_hours)?.norm_hours ?? null;
  const deductionsTotal = Object.values(c.deductions).reduce((s, v) => s + v, 0);
  const raw = c.accruals_total - c.official_paid - c.official_rest - c.advance - deductionsTotal;
  const part: PayslipPart = {
    payroll_id: sheet.id,
    payroll_employee_id: person.id,
    legal_entity_id: sheet.legal_entity_id,
    legal_entity_name: view.legalEntityName(sheet.legal_entity_id),
    site_name: sheet.site_id ? view.site(sheet.site_id)?.name ?? null : null,
    status: sheet.status,
    number: sheet.number,
    hours_fact: decimalString(hours),
    hours_norm: norm ? decimalString(norm) : null,
    hours_filled: person.rows.every((r) => r.row_type === 'salary' || r.hours !== null),
    calculated: c.calculated,
    not_counted: notCounted(c),
    accruals_total: k(c.accruals_total),
    official_total: k(c.official_paid + c.official_rest),
    advance_total: k(c.advance),
    total_payout: k(c.total),
    zeroed_by_cascade: c.zeroed,
    unexplained: k(c.calculated ? c.total - Math.max(0, raw) : 0),
    tariff_lines: tariffLines(c),
    deductions: deductionList(state, sheet, person, c, own, 'deductions'),
  };
  if (officialVisible(ctx.optionalUser())) {
    part.official_paid = k(c.official_paid);
    part.official_rest = k(c.official_rest);
  }
  return part;
}

function blockOf(ctx: RequestContext, sheet: PrSheet, person: PrPerson, own: boolean): PayslipPeriodBlock {
  const state = ctx.state;
  const c = calcPerson(person);
  const view = orgView(state);
  const facts = activeFacts(state, person.id);
  const paid = facts.reduce((s, f) => s + f.amount, 0);
  const d = (code: string) => c.deductions[code] ?? 0;
  const deductions_total = Object.values(c.deductions).reduce((s, v) => s + v, 0);
  const raw = c.accruals_total - c.official_paid - c.official_rest - c.advance - deductions_total;
  const adjustment = c.total - raw;
  const hourly = c.rows.filter((r) => r.row.row_type === 'hourly');
  const single = c.rows.length === 1 ? c.rows[0]! : null;
  const block: PayslipPeriodBlock = {
    payroll_id: sheet.id,
    payroll_employee_id: person.id,
    period_year: sheet.year,
    period_month: sheet.month,
    site_id: sheet.site_id,
    site_name: sheet.site_id ? view.site(sheet.site_id)?.name ?? null : null,
    legal_entity_id: sheet.legal_entity_id,
    legal_entity_name: view.legalEntityName(sheet.legal_entity_id),
    number: sheet.number,
    status: sheet.status,
    status_title: STATUS_TITLES[sheet.status],
    is_final: ['approved', 'paid', 'closed'].includes(sheet.status),
    hours: hourly.length && hourly.every((r) => r.row.hours !== null) ? decimalString(hoursText(hourly.reduce((s, r) => s + hoursUnits(r.row.hours), 0n))) : null,
    norm_hours: hourly[0]?.row.norm_hours ? decimalString(hourly[0].row.norm_hours) : null,
    period_amount: single?.row.period_amount != null ? k(single.row.period_amount) : null,
    rate: single?.rate ? Number(single.rate) : null,
    accrued: k(c.tariff_total),
    bonus: k(Object.values(c.input_accruals).reduce((s, v) => s + v, 0)),
    accruals_total: k(c.accruals_total),
    advance: k(c.advance),
    advance_carried: k(0),
    official_total: k(c.official_paid + c.official_rest),
    tickets: k(d('tickets')),
    training: k(d('training')),
    fine: k(d('fine')),
    uniform: k(d('uniform')),
    other_deductions: k(0),
    deductions_total: k(deductions_total),
    total_payout: k(c.total),
    adjustment: k(c.calculated ? adjustment : 0),
    adjustment_note: c.calculated && adjustment > 0 ? `Удержания не поместились в начисленное: не взято ${(adjustment / 100).toLocaleString('ru-RU')} ₽` : null,
    paid: k(paid),
    remaining: k(Math.max(0, c.total - paid)),
    overpaid: k(Math.max(0, paid - c.total)),
    paid_note: facts.length > 1 ? `Выплачено частями: ${facts.length}` : null,
    payouts: facts.map((f) => ({ paid_at: f.paid_at, amount: k(f.amount) })),
    calculated: c.calculated,
    not_counted: notCounted(c),
    zeroed_by_cascade: c.zeroed,
    tariff_lines: tariffLines(c),
    accrual_extras: deductionList(state, sheet, person, c, own, 'accruals'),
    deductions: deductionList(state, sheet, person, c, own, 'deductions'),
  };
  if (officialVisible(ctx.optionalUser())) {
    block.official_paid = k(c.official_paid);
    block.official_rest = k(c.official_rest);
  }
  return block;
}

function gapsOf(state: FakeState, employeeId: string, from: number, to: number, mine: { sheet: PrSheet; person: PrPerson }[]): PayslipPeriodGap[] {
  const view = orgView(state);
  const gaps: PayslipPeriodGap[] = [];
  for (const a of view.assignments.filter((x) => x.employee_id === employeeId)) {
    for (let i = from; i <= to; i++) {
      const year = Math.floor(i / 12);
      const month = (i % 12) + 1;
      if (!view.assignmentsIn(a.site_id, year, month).some((x) => x.id === a.id)) continue;
      const site = view.site(a.site_id);
      const sheet = state.store('payroll').sheets.find((s) => s.site_id === a.site_id && s.year === year && s.month === month);
      const status = timesheetStatusOf(state, a.site_id, year, month);
      const hours = assignmentHours(state, a.site_id, year, month, a.id);
      const base = {
        period_year: year,
        period_month: month,
        site_id: a.site_id,
        site_name: site?.name ?? null,
        timesheet_status: status,
        norm_hours: a.norm_hours,
        timesheet_hours: hours === null ? null : decimalString(hours),
        timesheet_hours_by_shifts: hasShiftHours(state, a.site_id, year, month, a.id),
      };
      const title = monthTitle(year, month);
      if (!sheet) {
        if (status === null && !mine.some((m) => m.sheet.year === year && m.sheet.month === month)) {
          gaps.push({ ...base, kind: 'no_timesheet', text: `За ${title} нет табеля объекта «${site?.name ?? ''}»`, hint: 'Без часов деньги не начислить', step: { kind: 'open_timesheet', label: 'Открыть табель', site_id: a.site_id, year, month, payroll_id: null }, entry_blocked_reason: null });
        } else if (status !== null) {
          gaps.push({ ...base, kind: 'no_payroll', text: `За ${title} нет ведомости объекта «${site?.name ?? ''}»`, hint: 'Часы есть в табеле, но ведомость месяца не создана', step: { kind: 'create_payroll', label: 'Создать ведомость', site_id: a.site_id, year, month, payroll_id: null }, entry_blocked_reason: null });
        }
        continue;
      }
      const person = sheet.persons.find((p) => p.employee_id === employeeId);
      if (!person) {
        gaps.push({ ...base, kind: 'not_in_payroll', text: `Сотрудника нет в ведомости за ${title}`, hint: 'Назначение было, но строки в ведомости нет', step: { kind: 'add_person', label: 'Добавить в ведомость', site_id: a.site_id, year, month, payroll_id: sheet.id }, entry_blocked_reason: null });
        continue;
      }
      const row = person.rows.find((r) => r.assignment_id === a.id);
      // A sheet in work whose row has no hours while the timesheet has none either: the hours are
      // simply missing, and they can be typed in from the settlement.
      if (row && hours === null && row.hours === null && (sheet.status === 'draft' || sheet.status === 'review')) {
        gaps.push({ ...base, kind: 'no_timesheet', text: `За ${title} нет часов в табеле объекта «${site?.name ?? ''}»`, hint: 'Без часов деньги не начислить', step: { kind: 'open_timesheet', label: 'Открыть табель', site_id: a.site_id, year, month, payroll_id: sheet.id }, entry_blocked_reason: null });
        continue;
      }
      if (row && hours !== null && row.hours !== hours && (sheet.status === 'draft' || sheet.status === 'review')) {
        gaps.push({ ...base, kind: 'hours_not_in_payroll', text: `Часы за ${title} есть в табеле, но не в деньгах ведомости`, hint: 'Пересчитайте ведомость: введённые часы станут деньгами', step: { kind: 'recalculate_payroll', label: 'Пересчитать ведомость', site_id: a.site_id, year, month, payroll_id: sheet.id }, entry_blocked_reason: base.timesheet_hours_by_shifts ? 'Часы проставлены по сменам: итогом за месяц их не ввести' : null });
      }
    }
  }
  return gaps;
}

/**
 * Why a person without sheets has nothing to compute, naming what he still owes: with no block to
 * stand under, these words are where the screen shows his debts.
 */
function noSheetsReason(fired: boolean, debts: PayslipDebt[]): string {
  const base = 'У сотрудника нет ни одной ведомости: рассчитывать пока нечего';
  if (debts.length === 0) return base;
  const owed = `${rub(debts.reduce((n, d) => n + d.outstanding, 0))} (${[...new Set(debts.map((d) => d.debt_type_title.toLowerCase()))].join(', ')})`;
  return fired
    ? `${base}, но за ним долг ${owed}. Расчёт заблокирован, пока по каждому долгу не принято решение: удержать, списать или реструктурировать`
    : `${base}. За ним числится долг ${owed}`;
}

function periodDoc(ctx: RequestContext, employeeId: string): PayslipPeriodOut {
  const state = ctx.state;
  const view = orgView(state);
  const employee = view.employee(employeeId) ?? notFound('Сотрудник не найден');
  const { own } = viewer(ctx, employee.id);
  const q = ctx.query;
  const mine = sheetsOf(state, employee.id);
  const person = {
    employee_id: employee.id,
    name: employee.display_name,
    status: employee.status,
    status_title: STATUS_WORDS[employee.status] ?? employee.status,
    fired_at: employee.fired_at,
  };
  const records = debtRecords(state, employee.id);
  const line = (type: string) =>
    records
      .filter((d) => d.debt_type === type)
      .map((d) => ({
        debt_id: d.id,
        debt_type: d.debt_type,
        debt_type_title: d.debt_type_title,
        happened_on: d.created_at.slice(0, 10),
        amount: d.initial_amount,
        outstanding: d.outstanding,
        status: d.status,
        status_title: d.status_title,
        description: d.description ?? null,
      }));
  // What a person owes does not hang on his sheets: a dismissed person without a single sheet
  // still carries the debts that block his settlement (a 17 700 ₽ ticket was never shown).
  const debts = debtsOf(state, employee.id);
  const empty = {
    person,
    blocks: [],
    gaps: [],
    advances: [],
    uniform: records
      .filter((d) => d.debt_type === 'uniform')
      .map((d) => ({ debt_id: d.id, title: d.description ?? d.debt_type_title, issued_on: d.created_at.slice(0, 10), price: d.initial_amount, amount: d.initial_amount, quantity: 1 })),
    tickets: line('ticket'),
    training: line('training'),
    fines: [],
    debts,
    totals: [],
    warnings: [],
    notes: [],
    is_preliminary: false,
    preliminary_reasons: [],
  };
  if (mine.length === 0) return { ...empty, period: null, empty_reason: noSheetsReason(employee.status === 'fired', debts) };
  const bounds = ['year_from', 'month_from', 'year_to', 'month_to'].map((key) => queryInt(q, key));
  // Each bound stands alone: a request may move only the start and leave the end to the server.
  const givenFrom = bounds[0] !== null && bounds[1] !== null;
  const givenTo = bounds[2] !== null && bounds[3] !== null;
  const given = givenFrom || givenTo;
  const first = mine[0]!.sheet;
  const last = mine[mine.length - 1]!.sheet;
  const fired = employee.fired_at ? { year: Number(employee.fired_at.slice(0, 4)), month: Number(employee.fired_at.slice(5, 7)) } : null;
  const from = givenFrom ? monthIndex(bounds[0]!, bounds[1]!) : monthIndex(first.year, first.month);
  const to = givenTo ? monthIndex(bounds[2]!, bounds[3]!) : fired ? monthIndex(fired.year, fired.month) : monthIndex(last.year, last.month);
  if (to < from) fail(422, 'validation_error', 'Начало периода позже конца', { fields: { month_to: 'Проверьте границы' } });
  if (to - from >= 60) fail(422, 'validation_error', 'Не больше 60 месяцев за один раз', { fields: { year_from: 'Сузьте период' } });
  const inRange = mine.filter(({ sheet }) => monthIndex(sheet.year, sheet.month) >= from && monthIndex(sheet.year, sheet.month) <= to);
  const blocks = inRange.map(({ sheet, person: p }) => blockOf(ctx, sheet, p, own));
  const totals = new Map<string, PayslipPeriodTotals>();
  for (const b of blocks) {
    const t =
      totals.get(b.legal_entity_id) ??
      ({
        legal_entity_id: b.legal_entity_id,
        legal_entity_name: b.legal_entity_name,
        blocks: 0,
        hours: decimalString('0.00'),
        ...Object.fromEntries(
          ['accrued', 'bonus', 'accruals_total', 'advance', 'official_total', 'tickets', 'training', 'fine', 'uniform', 'other_deductions', 'deductions_total', 'adjustment', 'to_issue', 'paid', 'remaining', 'remaining_unapproved', 'overpaid'].map((key) => [key, k(0)]),
        ),
      } as PayslipPeriodTotals);
    t.blocks += 1;
    t.hours = decimalString(hoursText(hoursUnits(t.hours) + hoursUnits(b.hours)));
    const add = (key: keyof PayslipPeriodTotals, v: number) => ((t as unknown as Record<string, number>)[key] = ((t as unknown as Record<string, number>)[key] ?? 0) + v);
    for (const key of ['accrued', 'bonus', 'accruals_total', 'advance', 'official_total', 'tickets', 'training', 'fine', 'uniform', 'other_deductions', 'deductions_total', 'adjustment', 'paid', 'remaining', 'overpaid'] as const)
      add(key, b[key]);
    add('to_issue', b.total_payout);
    if (!b.is_final) add('remaining_unapproved', b.remaining);
    totals.set(b.legal_entity_id, t);
  }
  const preliminary = blocks.filter((b) => !b.is_final);
  const advances = inRange
    .filter(({ person: p }) => p.advance > 0)
    .map(({ sheet, person: p }) => {
      const item: PayslipPeriodOut['advances'][number] = {
        claim_id: `claim-${p.id}`,
        happened_on: dayOf(sheet.year, sheet.month, 15),
        amount: k(p.advance),
        title: `Аванс за ${monthTitle(sheet.year, sheet.month)}`,
        legal_entity_id: sheet.legal_entity_id,
        after_period: false,
      };
      if (!own) item.issued_by_name = 'Лебедева Марина Сергеевна';
      return item;
    });
  const issued = advances.reduce((s, a) => s + a.amount, 0);
  return {
    ...empty,
    period: { year_from: Math.floor(from / 12), month_from: (from % 12) + 1, year_to: Math.floor(to / 12), month_to: (to % 12) + 1, months: to - from + 1, is_default: !given },
    blocks,
    gaps: gapsOf(state, employee.id, from, to, mine),
    advances,
    advances_summary: { issued: k(issued), counted: k(issued), difference: k(0), note: null },
    fines: blocks
      .filter((b) => b.fine > 0)
      .map((b) => {
        const f: PayslipPeriodOut['fines'][number] = { period_year: b.period_year, period_month: b.period_month, site_name: b.site_name ?? null, amount: b.fine };
        if (!own) f.basis = b.deductions.find((x) => x.column_code === 'fine')?.basis ?? null;
        return f;
      }),
    totals: [...totals.values()],
    warnings: [
      ...blocks.filter((b) => b.not_counted).map((b) => ({ code: 'not_counted', text: `${monthTitle(b.period_year, b.period_month)}: ${b.not_counted}`, period_year: b.period_year, period_month: b.period_month })),
      ...blocks.filter((b) => b.overpaid > 0).map((b) => ({ code: 'overpaid', text: `${monthTitle(b.period_year, b.period_month)}: выплачено больше, чем к выдаче`, period_year: b.period_year, period_month: b.period_month })),
      ...blocks.filter((b) => b.adjustment > 0).map((b) => ({ code: 'adjustment', text: b.adjustment_note ?? '', period_year: b.period_year, period_month: b.period_month })),
    ],
    notes: ['Документ ничего не начисляет: деньги движутся только по ведомостям и отметкам о выплате', ...(totals.size > 1 ? ['Итога по всем юрлицам нет: каждое юрлицо платит отдельно'] : [])],
    is_preliminary: preliminary.length > 0,
    preliminary_reasons: preliminary.map((b) => `${monthTitle(b.period_year, b.period_month)}, ${b.site_name ?? 'аппарат управления'}: ведомость ещё не утверждена`),
  };
}

function monthOf(ctx: RequestContext): { year: number; month: number } {
  const year = queryInt(ctx.query, 'year');
  const month = queryInt(ctx.query, 'month');
  if (year === null || month === null || month < 1 || month > 12) fail(422, 'validation_error', 'Укажите месяц', { fields: { month: 'Год и месяц' } });
  return { year, month };
}

function payslipOf(ctx: RequestContext, employeeId: string): PayslipOut {
  const view = orgView(ctx.state);
  const employee = view.employee(employeeId) ?? notFound('Сотрудник не найден');
  const { own } = viewer(ctx, employee.id, true);
  const { year, month } = monthOf(ctx);
  const parts = sheetsOf(ctx.state, employee.id).filter(({ sheet }) => sheet.year === year && sheet.month === month);
  if (parts.length === 0)
    fail(404, 'not_found', `За ${monthTitle(year, month)} расчёта нет`, { hint: 'Ведомости за этот месяц ещё нет или сотрудника в ней нет', next_action: 'Выберите другой месяц' });
  const entities = new Set(parts.map(({ sheet }) => sheet.legal_entity_id));
  return {
    employee_id: employee.id,
    employee_name: employee.display_name,
    period_year: year,
    period_month: month,
    parts: parts.map(({ sheet, person }) => partOf(ctx, sheet, person, own)),
    debts: debtsOf(ctx.state, employee.id),
    advances: parts
      .filter(({ person }) => person.advance > 0)
      .map(({ sheet, person }) => ({
        period_year: year,
        period_month: month,
        amount: k(person.advance),
        legal_entity_name: view.legalEntityName(sheet.legal_entity_id),
        payouts: [{ happened_on: dayOf(year, month, 15), amount: k(person.advance), title: 'Аванс наличными' }],
      })),
    total_note: entities.size > 1 ? 'Общего итога нет: юрлица платят отдельно, каждое в свои дни' : null,
  };
}


export default defineArea({
  name: 'payslip',
  routes(router) {
    router.get('/api/v1/payslip/:employeeId', (ctx) => payslipOf(ctx, ctx.params.employeeId!));

    router.get('/api/v1/payslip/:employeeId/export', (ctx) => {
      const doc = payslipOf(ctx, ctx.params.employeeId!);
      const rows = doc.parts.flatMap((p) => [
        [`${p.legal_entity_name}${p.site_name ? `, ${p.site_name}` : ''}`, ''],
        ['Начислено', rublesCell(p.accruals_total)],
        ['Официальная часть', rublesCell(p.official_total)],
        ['Аванс', rublesCell(p.advance_total)],
        ...p.deductions.map((d) => [d.column_title, rublesCell(d.amount)]),
        ['К выплате', rublesCell(p.total_payout)],
        ['', ''],
      ]);
      return file(workbook([{ name: 'Расчётный листок', rows: [[doc.employee_name, monthTitle(doc.period_year, doc.period_month)], ...rows] }]), `Расчётный листок ${doc.employee_name} ${mm(doc.period_month)}.${doc.period_year}.xlsx`, XLSX);
    });

    router.get('/api/v1/payslip/:employeeId/period', (ctx) => periodDoc(ctx, ctx.params.employeeId!));

    router.get('/api/v1/payslip/:employeeId/period/export', (ctx) => {
      const doc = periodDoc(ctx, ctx.params.employeeId!);
      const head = ['Месяц', 'Объект', 'Юрлицо', 'Начислено', 'Официально', 'Аванс', 'Удержания', 'К выплате', 'Выплачено', 'Осталось'];
      const rows = doc.blocks.map((b) => [monthTitle(b.period_year, b.period_month), b.site_name ?? 'Аппарат управления', b.legal_entity_name, rublesCell(b.accruals_total), rublesCell(b.official_total), rublesCell(b.advance), rublesCell(b.deductions_total), rublesCell(b.total_payout), rublesCell(b.paid), rublesCell(b.remaining)]);
      const totals = doc.totals.map((t) => ['Итого', '', t.legal_entity_name, rublesCell(t.accruals_total), rublesCell(t.official_total), rublesCell(t.advance), rublesCell(t.deductions_total), rublesCell(t.to_issue), rublesCell(t.paid), rublesCell(t.remaining)]);
      return file(workbook([{ name: 'Расчёт сотрудника', rows: [head, ...rows, ...totals] }]), `Расчёт сотрудника ${doc.person.name}.xlsx`, XLSX);
    });
  },
});

