// The fake server's timesheets: hours by person and site for each month, kept as one month total
// per person or shift by shift, with the timesheet module's routes.
// Decisions:
// - Hours are read and summed by timesheet-kit/rules.ts, the rules the pay cascade reads them
//   with; they are written with a point or a comma.
// - Writing month totals clears the site's by-shift hours and never totals of people left out;
//   switching the entry mode erases the other mode's hours.
// - Every write raises the month's version; status, note, close and reopen refuse a stale one
//   with 409. A closed month refuses every write until reopened.
// - One person's month total takes an idempotency key; it is refused with by-shift hours or more
//   than one assignment there that month, and tells what the pay sheet says (`payrollLink`,
//   null when the payroll area is not loaded).
// - A site senior sees only the sites in scope. Each assignment's hours are written into the
//   people area's `hoursFact` after seeding and every write, so work lists read the same hours.
import type {
  CellOut,
  CopyDayOut,
  EmployeeMonthOut,
  EntryMode,
  FillOut,
  GenerateOut,
  GridOut,
  GridRowOut,
  PeriodOut,
  PersonMonthHoursOut,
  ShiftMark,
  ShiftType,
  TimesheetStatus,
  TotalsOut,
} from '@/shared/api/endpoints/timesheet';
import { decimalString, type DecimalString } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { conflict, fail, notFound, type FakeUser, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { normOf } from './org-kit/rules';
import { visibleSites } from './org-kit/visibility';
import { queryInt } from '../core/forms';
import { currentMonth, dayOf, momentOn, monthDays, shiftMonth } from '../core/calendar';
import { divide, hoursText, hoursUnits, percentText, units } from '../core/decimal';
import { demoMonth, monthTitle, orgView, type OrgView } from './payroll-kit/org';
import type { AssignmentRecord as AssignmentOut } from './people-kit/rules';
import {
  assignmentHours,
  hasShiftHours,
  startMonth,
  timesheetMonth,
  timesheetStatusOf,
  type TsCell,
  type TsMonth,
} from './timesheet-kit/rules';

export interface TimesheetStore {
  months: Record<string, TsMonth>;
}

export const timesheetStore = (state: FakeState) => state.store('timesheet');

// ── Schedules ─────────────────────────────────────────────────────────────────────────────

const SHIFT_LENGTH: Record<string, string> = {
  day_night: '24.00',
  two_two: '12.00',
  five_two: '8.00',
  rotation_30: '12.00',
  rotation_15: '12.00',
};

const DAY_NUMBERS = new Map<string, [number, number]>();
/** Days since the epoch and the weekday of a year-month-day, remembered (the schedules ask often). */
function dayNumber(date: string): [number, number] {
  let known = DAY_NUMBERS.get(date);
  if (!known) {
    const ms = Date.parse(`${date}T00:00:00Z`);
    known = [Math.floor(ms / 86_400_000), new Date(ms).getUTCDay()];
    DAY_NUMBERS.set(date, known);
  }
  return known;
}

/** Planned hours of a post's schedule on a day for the row's offset; null: a day off. */
function plannedOn(schedule: string | null | undefined, date: string, offset: number): string | null {
  if (!schedule || !SHIFT_LENGTH[schedule]) return null;
  const [abs, weekday] = dayNumber(date);
  const on =
    schedule === 'day_night'
      ? (abs + offset) % 3 === 0
      : schedule === 'two_two'
        ? (abs + offset) % 4 < 2
        : schedule === 'five_two'
          ? weekday >= 1 && weekday <= 5
          : schedule === 'rotation_30'
            ? Math.floor((abs + offset * 15) / 30) % 2 === 0
            : Math.floor((abs + offset * 5) / 15) % 2 === 0;
  return on ? SHIFT_LENGTH[schedule]! : null;
}

/** The days of the month on which the assignment stands. */
function rowDays(a: AssignmentOut, year: number, month: number): string[] {
  const days: string[] = [];
  for (let d = 1; d <= monthDays(year, month); d++) {
    const day = dayOf(year, month, d);
    if (day >= a.date_from && (a.date_to === null || day <= a.date_to)) days.push(day);
  }
  return days;
}

// ── Building the answers ──────────────────────────────────────────────────────────────────

interface Built {
  rows: GridRowOut[];
  totals: TotalsOut;
}

function rowOut(view: OrgView, m: TsMonth, a: AssignmentOut, index: number): GridRowOut {
  const post = view.post(a.post_id);
  const stored = m.cells[a.id] ?? {};
  const cells: CellOut[] = rowDays(a, m.year, m.month).map((day) => {
    const planned = m.planned ? plannedOn(post?.schedule_type, day, index) : null;
    const c = stored[day];
    return {
      work_date: day,
      planned_hours: planned ? decimalString(planned) : null,
      hours: c?.hours != null ? decimalString(c.hours) : null,
      mark: c?.mark ?? (planned ? 'worked' : 'day_off'),
      shift_type: c?.shift_type ?? null,
      is_month_total: false,
    };
  });
  const byShift = Object.values(stored).reduce((sum, c) => sum + hoursUnits(c.hours), 0n);
  const total = m.totals[a.id] ?? null;
  const types = new Set(Object.values(stored).filter((c) => c.hours !== null).map((c) => c.shift_type));
  const own = m.shiftTypes[a.id] ?? null;
  const mixed = types.size > 1;
  const single = types.size === 1 ? [...types][0]! : own;
  return {
    assignment_id: a.id,
    employee_id: a.employee_id,
    post_id: a.post_id,
    employee_name: a.employee_name,
    post_name: a.post_name,
    schedule_type: post?.schedule_type ?? null,
    date_from: a.date_from,
    date_to: a.date_to,
    cells,
    total_hours: decimalString(hoursText(byShift + hoursUnits(total))),
    month_total_hours: total !== null ? decimalString(total) : null,
    shift_type: mixed ? null : single,
    shift_type_mixed: mixed,
  };
}

function build(state: FakeState, m: TsMonth): Built {
  const view = orgView(state);
  const rows = view.assignmentsIn(m.site_id, m.year, m.month).map((a, i) => rowOut(view, m, a, i));
  const norm = normOf(state, m.site_id, m.year, m.month);
  const fact = hoursText(rows.reduce((sum, r) => sum + hoursUnits(r.total_hours), 0n));
  const effective = norm.effective && units(norm.effective, 2) > 0n ? norm.effective : null;
  const days = monthDays(m.year, m.month);
  const anyShift =
    Object.values(m.cells).some((cells) => Object.values(cells).some((c) => c.hours !== null)) ||
    Object.values(m.totals).some((t) => t !== null);
  return {
    rows,
    totals: {
      norm: effective ? decimalString(effective) : null,
      norm_computed: norm.computed ? decimalString(norm.computed) : null,
      norm_override: norm.override ? decimalString(norm.override) : null,
      fact: decimalString(fact),
      shortfall: effective ? decimalString(hoursText(units(effective, 2) - units(fact, 2))) : null,
      percent: effective ? (percentText(fact, effective) as DecimalString | null) : null,
      days,
      norm_per_day: effective ? decimalString(divide(effective, days)) : null,
      has_any_shift: anyShift,
      unknown_reason: effective ? null : 'У объекта нет действующих постов, поэтому норма часов неизвестна',
    },
  };
}

function periodOut(state: FakeState, m: TsMonth, totals = build(state, m).totals): PeriodOut {
  const site = orgView(state).site(m.site_id);
  return {
    id: m.id,
    site_id: m.site_id,
    site_name: site?.name ?? m.site_id,
    year: m.year,
    month: m.month,
    status: m.status,
    entry_mode: m.entry_mode,
    totals,
    closed_at: m.closed_at,
    closed_by_name: m.closed_by_name,
    reopened_at: m.reopened_at,
    reopen_basis: m.reopen_basis,
    note: m.note,
    note_author: m.note_author,
    note_at: m.note_at,
    version: m.version,
  };
}

const canEdit = (ctx: RequestContext) => ctx.can('core.timesheet.edit');

function blockedReason(ctx: RequestContext, m: TsMonth): string | null {
  if (m.status === 'closed')
    return `Табель за ${monthTitle(m.year, m.month)} закрыт${m.closed_by_name ? ` (${m.closed_by_name})` : ''}. Чтобы исправить часы, откройте его снова с основанием`;
  if (!canEdit(ctx)) return 'Вносить часы в табель может табельщик или руководитель охраны';
  return null;
}

function gridOut(ctx: RequestContext, m: TsMonth): GridOut {
  const built = build(ctx.state, m);
  const days: string[] = [];
  for (let d = 1; d <= monthDays(m.year, m.month); d++) days.push(dayOf(m.year, m.month, d));
  const blocked = blockedReason(ctx, m);
  return {
    period: periodOut(ctx.state, m, built.totals),
    days,
    rows: built.rows,
    can_edit: blocked === null,
    blocked_reason: blocked,
  };
}

// ── Request helpers ───────────────────────────────────────────────────────────────────────

const VIEW_RIGHTS = ['core.timesheet.view', 'core.timesheet.edit', 'core.payroll.view'];

function monthOf(ctx: RequestContext): { year: number; month: number } {
  const year = queryInt(ctx.query, 'year');
  const month = queryInt(ctx.query, 'month');
  if (year === null || month === null || month < 1 || month > 12 || year < 2000 || year > 2100)
    fail(422, 'validation_error', 'Укажите месяц табеля', { hint: 'Нужны year и month в адресе запроса' });
  return { year, month };
}

function siteMonth(ctx: RequestContext, user: FakeUser): TsMonth {
  const site = visibleSites(ctx, user).find((s) => s.id === ctx.params.siteId) ?? notFound('Объект не найден');
  const { year, month } = monthOf(ctx);
  return timesheetMonth(ctx.state, site.id, year, month);
}

/** The month for a write: editable, started, with the version raised. */
function editable(ctx: RequestContext): TsMonth {
  const user = ctx.requireAny('core.timesheet.edit');
  const m = siteMonth(ctx, user);
  if (m.status === 'closed')
    fail(409, 'period_closed', 'Табель за этот месяц закрыт', {
      hint: blockedReason(ctx, m) ?? undefined,
      next_action: 'Откройте табель снова с основанием или выберите другой месяц',
    });
  return startMonth(ctx.state, m);
}

/** The hours of each assignment of the month, written where the people area reads them. */
function syncHoursFact(state: FakeState, m: TsMonth, view: OrgView = orgView(state)): void {
  const fact = state.store('people').hoursFact;
  for (const a of view.assignmentsIn(m.site_id, m.year, m.month)) {
    const hours = assignmentHours(state, m.site_id, m.year, m.month, a.id);
    const key = `${a.id}:${m.year}-${m.month}`;
    if (hours === null) delete fact[key];
    else fact[key] = decimalString(hours);
  }
}

function touch(state: FakeState, m: TsMonth): void {
  m.version += 1;
  syncHoursFact(state, m);
}

function checkVersion(m: TsMonth, body: Record<string, unknown>): void {
  if (!Number.isSafeInteger(body.version)) fail(422, 'validation_error', 'Не передана версия табеля', { fields: { version: 'Нужна версия' } });
  if (body.version !== m.version)
    conflict('Табель уже изменили', { hint: `Версия на сервере ${m.version}, в запросе ${String(body.version)}` });
}

function rowOfMonth(state: FakeState, m: TsMonth, assignmentId: unknown): AssignmentOut {
  const a = orgView(state)
    .assignmentsIn(m.site_id, m.year, m.month)
    .find((x) => x.id === assignmentId);
  if (!a)
    fail(422, 'validation_error', 'Такого назначения нет в табеле этого месяца', { fields: { assignment_id: 'Назначение не найдено' } });
  return a;
}

function hoursOf(value: unknown, field = 'hours'): string | null {
  if (value === null) return null;
  // Either separator is taken, as the server takes it: the client sends the shared decimal string
  // with a point ("7,5" typed goes as "7.5"), an older client sent the comma as typed.
  if (typeof value !== 'string' || !/^\d+(?:[.,]\d+)?$/.test(value))
    fail(422, 'validation_error', 'Часы передаются десятичной строкой', { fields: { [field]: 'Например, 24 или 11,5' } });
  return hoursText(units(value.replace(',', '.'), 2));
}

const MARKS: readonly ShiftMark[] = ['worked', 'absent', 'sick', 'day_off'];
const TYPES: readonly ShiftType[] = ['day', 'night', 'full_day'];

function writeCell(state: FakeState, m: TsMonth, raw: unknown): void {
  const body = (raw ?? {}) as Record<string, unknown>;
  const a = rowOfMonth(state, m, body.assignment_id);
  const day = body.work_date;
  if (typeof day !== 'string' || !rowDays(a, m.year, m.month).includes(day))
    fail(422, 'validation_error', 'Этот день вне назначения или месяца', { fields: { work_date: 'Проверьте дату' } });
  const mark = body.mark as ShiftMark;
  if (!MARKS.includes(mark)) fail(422, 'validation_error', 'Неизвестная отметка', { fields: { mark: 'Отметка не распознана' } });
  const hours = hoursOf(body.hours);
  if (hours !== null && mark !== 'worked')
    fail(422, 'validation_error', 'Часы ставятся только на отработанную смену', { fields: { hours: 'Уберите часы или отметьте смену' } });
  if (hours !== null && units(hours, 2) > 2400n)
    fail(422, 'validation_error', 'В сутках не больше 24 часов', { fields: { hours: 'Не больше 24' } });
  if (m.entry_mode === 'month_total')
    fail(409, 'entry_mode_month_total', 'Табель объекта ведётся итогом за месяц', {
      next_action: 'Переключите табель на посменный учёт или внесите итог за месяц',
    });
  const cells = (m.cells[a.id] ??= {});
  cells[day] = { hours, mark, shift_type: cells[day]?.shift_type ?? m.shiftTypes[a.id] ?? null };
}

function personLabel(a: AssignmentOut): string {
  return `${a.employee_name} · ${a.post_name}`;
}

// ── Seeding ───────────────────────────────────────────────────────────────────────────────

function seedMonth(state: FakeState, view: OrgView, siteId: string, year: number, month: number, plan: {
  status: TimesheetStatus;
  mode: EntryMode;
  fill: 'all' | 'most' | 'until-today' | 'none';
  siteIndex: number;
}): void {
  const m = startMonth(state, timesheetMonth(state, siteId, year, month));
  m.status = plan.status;
  m.entry_mode = plan.mode;
  m.planned = true;
  m.version = 1;
  const today = state.today;
  view.assignmentsIn(siteId, year, month).forEach((a, i) => {
    const post = view.post(a.post_id);
    const type: ShiftType = post?.schedule_type === 'five_two' ? 'day' : post?.schedule_type === 'two_two' ? (i % 2 ? 'night' : 'day') : 'full_day';
    m.shiftTypes[a.id] = (plan.siteIndex + i) % 6 === 5 ? null : type;
    let sum = 0n;
    const cells: Record<string, TsCell> = {};
    rowDays(a, year, month).forEach((day, d) => {
      const planned = plannedOn(post?.schedule_type, day, i);
      if (!planned) return;
      if (plan.fill === 'none' || (plan.fill === 'until-today' && day >= today)) return;
      const n = (plan.siteIndex * 7 + i * 3 + d) % 23;
      const mark: ShiftMark = n === 0 ? 'sick' : n === 11 ? 'absent' : 'worked';
      const hours = mark === 'worked' ? planned : null;
      if (hours) sum += units(hours, 2);
      // One row of the by-shift sites mixes day and night shifts.
      const shift_type = mark !== 'worked' ? null : i === 1 && d % 2 === 1 && type === 'full_day' ? 'night' : m.shiftTypes[a.id] ?? null;
      cells[day] = { hours, mark, shift_type };
    });
    if (plan.mode === 'by_shift') {
      m.cells[a.id] = cells;
      return;
    }
    const missing = plan.fill === 'most' && (plan.siteIndex + i) % 7 === 3;
    const zero = plan.fill === 'most' && plan.siteIndex === 4 && i === 0;
    m.totals[a.id] = plan.fill === 'none' || missing ? null : zero ? '0.00' : hoursText(sum);
  });
  if (plan.status === 'closed') {
    m.closed_at = momentOn(dayOf(shiftMonth(year, month, 1).year, shiftMonth(year, month, 1).month, 3), 11);
    m.closed_by_name = 'Соколова Анна Викторовна';
  }
  if (plan.siteIndex === 2 && plan.status !== 'closed') {
    m.note = 'Двое охранников вышли на замену 12-го и 13-го; часы подтверждены старшим объекта.';
    m.note_author = 'Соколова Анна Викторовна';
    m.note_at = momentOn(dayOf(year, month, Math.min(20, monthDays(year, month))), 16, 40);
  }
}

function seedTimesheets(state: FakeState): TimesheetStore {
  const store = state.init('timesheet', { months: {} });
  const view = orgView(state);
  const demo = demoMonth(state);
  const before = shiftMonth(demo.year, demo.month, -1);
  const current = currentMonth(state);
  const sites = view.sites.filter((s) => s.is_active);
  sites.forEach((site, i) => {
    if (view.assignmentsIn(site.id, demo.year, demo.month).length === 0) return;
    seedMonth(state, view, site.id, before.year, before.month, { status: 'closed', mode: 'month_total', fill: 'all', siteIndex: i });
    const byShift = site.id === 'site-002' || i % 5 === 3;
    const status: TimesheetStatus =
      site.id === 'site-001' ? 'review' : site.id === 'site-002' ? 'draft' : i % 3 === 0 ? 'closed' : i % 3 === 1 ? 'review' : 'draft';
    seedMonth(state, view, site.id, demo.year, demo.month, {
      status,
      mode: byShift ? 'by_shift' : 'month_total',
      fill: status === 'closed' ? 'all' : 'most',
      siteIndex: i,
    });
    if (i < 4)
      seedMonth(state, view, site.id, current.year, current.month, {
        status: 'draft',
        mode: byShift ? 'by_shift' : 'month_total',
        fill: byShift ? 'until-today' : 'none',
        siteIndex: i,
      });
  });
  for (const m of Object.values(store.months)) syncHoursFact(state, m, view);
  return store;
}

// ── The area ──────────────────────────────────────────────────────────────────────────────

declare module '../core/area' {
  interface AreaStores {
    timesheet: TimesheetStore;
  }
}

export default defineArea({
  name: 'timesheet',
  dependsOn: ['org', 'people'],
  seed({ state }) {
    seedTimesheets(state);
  },
  routes(router) {
    router.get('/api/v1/timesheets', (ctx) => {
      const user = ctx.requireAny(...VIEW_RIGHTS);
      const { year, month } = monthOf(ctx);
      const q = (ctx.query.get('q') ?? '').trim().toLowerCase();
      const view = orgView(ctx.state);
      const items = visibleSites(ctx, user)
        .filter((s) => s.is_active || timesheetStatusOf(ctx.state, s.id, year, month) !== null)
        .filter((s) => view.assignmentsIn(s.id, year, month).length > 0)
        .filter((s) => !q || s.name.toLowerCase().includes(q))
        .sort((a, b) => a.name.localeCompare(b.name, 'ru'))
        .map((s) => periodOut(ctx.state, timesheetMonth(ctx.state, s.id, year, month)));
      return listResponse(ctx.state, items);
    });

    router.get('/api/v1/timesheets/employees/:employeeId/months', (ctx) => {
      const user = ctx.requireAny(...VIEW_RIGHTS, 'core.employee.view');
      const view = orgView(ctx.state);
      if (!view.employee(ctx.params.employeeId!)) notFound('Сотрудник не найден');
      const visible = new Set(visibleSites(ctx, user).map((s) => s.id));
      const items: EmployeeMonthOut[] = [];
      const months = Object.values(timesheetStore(ctx.state).months).sort((a, b) => b.year - a.year || b.month - a.month);
      for (const m of months) {
        if (!visible.has(m.site_id)) continue;
        const rows = view.assignmentsIn(m.site_id, m.year, m.month).filter((a) => a.employee_id === ctx.params.employeeId);
        if (rows.length === 0) continue;
        const built = rows.map((a) => rowOut(view, m, a, 0));
        const cells = rows.flatMap((a) => Object.values(m.cells[a.id] ?? {}));
        const types = new Set(built.map((r) => r.shift_type));
        items.push({
          year: m.year,
          month: m.month,
          period_title: monthTitle(m.year, m.month),
          site_id: m.site_id,
          site_name: view.site(m.site_id)?.name ?? m.site_id,
          status: m.status,
          hours: decimalString(hoursText(built.reduce((s, r) => s + hoursUnits(r.total_hours), 0n))),
          shifts: cells.filter((c) => c.mark === 'worked' && c.hours !== null && units(c.hours, 2) > 0n).length,
          absences: cells.filter((c) => c.mark === 'absent' || c.mark === 'sick').length,
          shift_type: types.size === 1 ? [...types][0]! : null,
        });
      }
      return listResponse(ctx.state, items);
    });

    router.get('/api/v1/timesheets/:siteId/grid', (ctx) => {
      const user = ctx.requireAny(...VIEW_RIGHTS);
      return gridOut(ctx, siteMonth(ctx, user));
    });

    router.post('/api/v1/timesheets/:siteId/generate', (ctx): GenerateOut => {
      const m = editable(ctx);
      const view = orgView(ctx.state);
      let created = 0;
      let skipped = 0;
      const without: string[] = [];
      view.assignmentsIn(m.site_id, m.year, m.month).forEach((a, i) => {
        const schedule = view.post(a.post_id)?.schedule_type;
        if (!schedule || !SHIFT_LENGTH[schedule]) {
          skipped += 1;
          without.push(personLabel(a));
          return;
        }
        created += rowDays(a, m.year, m.month).filter((d) => plannedOn(schedule, d, i)).length;
      });
      m.planned = true;
      touch(ctx.state, m);
      return { created, skipped, rows_without_schedule: without, totals: build(ctx.state, m).totals };
    });

    router.post('/api/v1/timesheets/:siteId/fill-by-plan', (ctx): FillOut => {
      const m = editable(ctx);
      if (!m.planned) fail(409, 'no_schedule', 'График месяца ещё не построен', { next_action: 'Постройте график и заполните по нему' });
      if (m.entry_mode !== 'by_shift')
        fail(409, 'entry_mode_month_total', 'Табель объекта ведётся итогом за месяц', { next_action: 'Переключите табель на посменный учёт' });
      const view = orgView(ctx.state);
      let filled = 0;
      view.assignmentsIn(m.site_id, m.year, m.month).forEach((a, i) => {
        const schedule = view.post(a.post_id)?.schedule_type;
        const cells = (m.cells[a.id] ??= {});
        for (const day of rowDays(a, m.year, m.month)) {
          const planned = plannedOn(schedule, day, i);
          if (!planned || cells[day]) continue;
          cells[day] = { hours: planned, mark: 'worked', shift_type: m.shiftTypes[a.id] ?? null };
          filled += 1;
        }
      });
      touch(ctx.state, m);
      return { filled, totals: build(ctx.state, m).totals };
    });

    router.put('/api/v1/timesheets/:siteId/cell', (ctx) => {
      const m = editable(ctx);
      writeCell(ctx.state, m, ctx.objectBody());
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put('/api/v1/timesheets/:siteId/cells', (ctx) => {
      const m = editable(ctx);
      const cells = ctx.objectBody().cells;
      if (!Array.isArray(cells)) fail(422, 'validation_error', 'Ожидался список ячеек в поле cells');
      // All or nothing: check every cell on a copy first.
      const copy = structuredClone(m.cells);
      try {
        for (const c of cells) writeCell(ctx.state, m, c);
      } catch (e) {
        m.cells = copy;
        throw e;
      }
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put('/api/v1/timesheets/:siteId/month-totals', (ctx) => {
      const m = editable(ctx);
      if (!Array.isArray(ctx.body)) fail(422, 'validation_error', 'Ожидался список итогов за месяц');
      const writes = (ctx.body as unknown[]).map((raw) => {
        const body = (raw ?? {}) as Record<string, unknown>;
        const a = rowOfMonth(ctx.state, m, body.assignment_id);
        return [a.id, hoursOf(body.hours)] as const;
      });
      m.entry_mode = 'month_total';
      for (const id of Object.keys(m.cells)) {
        for (const cell of Object.values(m.cells[id]!)) {
          cell.hours = null;
          if (cell.mark === 'worked') cell.mark = 'day_off';
        }
      }
      for (const [id, hours] of writes) m.totals[id] = hours;
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put('/api/v1/timesheets/:siteId/shift-type', (ctx) => {
      const m = editable(ctx);
      const body = ctx.objectBody();
      const a = rowOfMonth(ctx.state, m, body.assignment_id);
      const type = body.shift_type as ShiftType | null;
      if (type !== null && !TYPES.includes(type)) fail(422, 'validation_error', 'Неизвестный тип смены', { fields: { shift_type: 'День, ночь или сутки' } });
      m.shiftTypes[a.id] = type;
      for (const cell of Object.values(m.cells[a.id] ?? {})) if (cell.mark === 'worked') cell.shift_type = type;
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.post('/api/v1/timesheets/:siteId/copy-day', (ctx): CopyDayOut => {
      const m = editable(ctx);
      const body = ctx.objectBody();
      if (!('source_date' in body)) fail(422, 'validation_error', 'Не передан день для повтора', { fields: { source_date: 'Передайте день или null' } });
      const rows = orgView(ctx.state).assignmentsIn(m.site_id, m.year, m.month);
      let source = body.source_date as string | null;
      if (source !== null && (typeof source !== 'string' || source.slice(0, 7) !== dayOf(m.year, m.month, 1).slice(0, 7)))
        fail(422, 'validation_error', 'День должен быть в месяце табеля', { fields: { source_date: 'Выберите день этого месяца' } });
      if (source === null) {
        const marked = rows.flatMap((a) => Object.entries(m.cells[a.id] ?? {}).filter(([, c]) => c.hours !== null).map(([d]) => d));
        source = marked.sort().pop() ?? null;
      }
      let filled = 0;
      let skipped = 0;
      let touched = 0;
      if (source !== null && m.entry_mode === 'by_shift') {
        for (const a of rows) {
          const cells = m.cells[a.id] ?? {};
          const from = cells[source];
          if (!from) continue;
          let changed = false;
          for (const day of rowDays(a, m.year, m.month).filter((d) => d > source!)) {
            if (cells[day]) {
              skipped += 1;
              continue;
            }
            cells[day] = { ...from };
            filled += 1;
            changed = true;
          }
          m.cells[a.id] = cells;
          if (changed) touched += 1;
        }
      }
      if (filled > 0) touch(ctx.state, m);
      return { source_date: source, filled, skipped, rows: touched, totals: build(ctx.state, m).totals };
    });

    router.put('/api/v1/timesheets/:siteId/status', (ctx) => {
      const m = editable(ctx);
      const body = ctx.objectBody();
      checkVersion(m, body);
      if (body.status !== 'draft' && body.status !== 'review')
        fail(422, 'validation_error', 'Табель переводится только в черновик или на проверку', { fields: { status: 'draft или review' } });
      m.status = body.status;
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put('/api/v1/timesheets/:siteId/entry-mode', (ctx) => {
      const m = editable(ctx);
      const mode = ctx.query.get('mode');
      if (mode !== 'month_total' && mode !== 'by_shift')
        fail(422, 'validation_error', 'Неизвестный режим учёта', { fields: { mode: 'month_total или by_shift' } });
      if (mode !== m.entry_mode) {
        if (mode === 'month_total') {
          for (const cells of Object.values(m.cells))
            for (const cell of Object.values(cells)) {
              cell.hours = null;
              if (cell.mark === 'worked') cell.mark = 'day_off';
            }
        } else {
          m.totals = {};
        }
        m.entry_mode = mode;
      }
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put('/api/v1/timesheets/:siteId/note', (ctx) => {
      const m = editable(ctx);
      const user = ctx.user();
      const body = ctx.objectBody();
      checkVersion(m, body);
      const note = typeof body.note === 'string' ? body.note.trim() : null;
      m.note = note || null;
      m.note_author = m.note ? user.display_name : null;
      m.note_at = m.note ? ctx.state.now() : null;
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.post('/api/v1/timesheets/:siteId/close', (ctx) => {
      const user = ctx.requireAny('core.timesheet.close');
      const m = siteMonth(ctx, user);
      checkVersion(m, ctx.objectBody());
      if (m.status === 'closed') fail(409, 'period_closed', 'Табель уже закрыт');
      const started = startMonth(ctx.state, m);
      started.status = 'closed';
      started.closed_at = ctx.state.now();
      started.closed_by_name = user.display_name;
      touch(ctx.state, started);
      return gridOut(ctx, started);
    });

    router.post('/api/v1/timesheets/:siteId/reopen', (ctx) => {
      const user = ctx.requireAny('core.timesheet.reopen');
      const m = siteMonth(ctx, user);
      const body = ctx.objectBody();
      checkVersion(m, body);
      const basis = typeof body.basis === 'string' ? body.basis.trim() : '';
      if (basis.length < 3)
        fail(422, 'validation_error', 'Нужно основание, почему табель открывают снова', { fields: { basis: 'Не короче трёх знаков' } });
      if (m.status !== 'closed') fail(409, 'period_open', 'Табель и так открыт');
      m.status = 'draft';
      m.reopened_at = ctx.state.now();
      m.reopen_basis = basis;
      touch(ctx.state, m);
      return gridOut(ctx, m);
    });

    router.put(
      '/api/v1/timesheets/:siteId/employees/:employeeId/month-hours',
      (ctx): PersonMonthHoursOut => {
        const m = editable(ctx);
        const view = orgView(ctx.state);
        const employeeId = ctx.params.employeeId!;
        if (!view.employee(employeeId)) notFound('Сотрудник не найден');
        const raw = ctx.objectBody().hours;
        if (typeof raw !== 'string' || !/^\d+(?:\.\d+)?$/.test(raw))
          fail(422, 'validation_error', 'Часы передаются десятичной строкой с точкой', { fields: { hours: 'Например, 60 или 60.5' } });
        const hours = hoursText(units(raw, 2));
        const limit = BigInt(monthDays(m.year, m.month) * 24 * 100);
        if (units(hours, 2) > limit)
          fail(422, 'validation_error', `В месяце не больше ${monthDays(m.year, m.month) * 24} часов`, { fields: { hours: 'Слишком много часов' } });
        const rows = view.assignmentsIn(m.site_id, m.year, m.month).filter((a) => a.employee_id === employeeId);
        if (rows.length === 0)
          fail(422, 'no_assignment', 'У сотрудника нет назначения на этом объекте в этом месяце', { next_action: 'Проверьте объект и месяц' });
        if (rows.length > 1)
          fail(409, 'several_assignments', 'У сотрудника несколько назначений на объекте в этом месяце', {
            next_action: 'Внесите часы в табеле объекта по каждому назначению',
          });
        const a = rows[0]!;
        if (hasShiftHours(ctx.state, m.site_id, m.year, m.month, a.id))
          fail(409, 'hours_by_shifts', 'Часы сотрудника уже проставлены по сменам', {
            hint: 'Итог за месяц посчитал бы их второй раз',
            next_action: 'Исправьте смены в табеле объекта',
          });
        m.totals[a.id] = hours;
        touch(ctx.state, m);
        const over = a.norm_hours !== null && units(hours, 2) > units(a.norm_hours, 2);
        return {
          employee_id: employeeId,
          site_id: m.site_id,
          assignment_id: a.id,
          site_name: view.site(m.site_id)?.name ?? m.site_id,
          year: m.year,
          month: m.month,
          hours: decimalString(hours),
          norm_hours: a.norm_hours,
          over_norm: over,
          warnings: over ? [`Часов больше нормы назначения (${a.norm_hours} ч): проверьте цифру`] : [],
          entry_mode: m.entry_mode,
          payroll: ctx.state.ask('payrollLink')?.(ctx.state, m.site_id, m.year, m.month, employeeId, hours) ?? null,
        };
      },
      { idempotent: true },
    );
  },
});

