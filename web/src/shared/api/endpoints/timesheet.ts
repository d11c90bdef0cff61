// The timesheet module of the server interface: the monthly timesheet of hours per site (the
// month's list, one site's grid, building the schedule, filling by plan, cells and month totals,
// the shift type of a row, repeating a day, the note, review, closing and reopening), a person's
// months across sites, and one person's month total entered from the settlement.
// Decisions:
// - Hours travel as decimal text: accruals are amount × hours ÷ norm, and a float loses hundredths.
//   `hours` null (not marked) and "0" (marked with no hours) are different facts and stay apart.
// - Every call but `fetchEmployeeMonths` carries the month in the query, `year` then `month`, then
//   the call's own keys; bodies never carry the month.
// - `setEntryMode` sends `mode` in the query and no body; `setMonthTotals` sends a bare list;
//   `copyDay` always sends `source_date`, null when the caller names no day, so the server takes it.
// - The month-totals write clears only the by-shift hours of the site's other people, never their
//   month totals: clearing totals too would wipe everyone's figures whenever one person is saved.
// - `setPersonMonthHours` requires an idempotency key although the server would take the write
//   without one: a broken connection or a double press must return the first result, and the key
//   also catches a repeat of the same key with different hours. No other call here sends a key.
// - The version of status, note, close and reopen travels in the body, never in the address.
// - Path parameters are percent-encoded; no call takes an abort signal.
// - Every answer is read by its record's shape (./shapes/timesheet), the writes' too, since each
//   answers the grid that goes into the cache: a missing list reads as empty and an answer that
//   deviated is never written to the stored cache, so a bad row fails its own cells, not the month.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { DecimalString, ListResponse } from '@/shared/api/types';
import * as shapes from './shapes/timesheet';

const seg = (id: string) => encodeURIComponent(id);

/** An answer taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

// ── Code lists ────────────────────────────────────────────────────────────────────────────

export const SHIFT_MARKS = ['worked', 'absent', 'sick', 'day_off'] as const;
/** Only `worked` carries hours. */
export type ShiftMark = (typeof SHIFT_MARKS)[number];

export const ENTRY_MODES = ['month_total', 'by_shift'] as const;
export type EntryMode = (typeof ENTRY_MODES)[number];

export const TIMESHEET_STATUSES = ['draft', 'review', 'closed'] as const;
export type TimesheetStatus = (typeof TIMESHEET_STATUSES)[number];

export const SHIFT_TYPES = ['day', 'night', 'full_day'] as const;
/** No type (null) is lawful: the time-keeper did not set one. Never derived from the hours. */
export type ShiftType = (typeof SHIFT_TYPES)[number];

/** The shift type as a person reads it, always the whole word. */
export const НАЗВАНИЕ_ТИПА_СМЕНЫ: Readonly<Record<ShiftType, string>> = {
  day: 'День',
  night: 'Ночь',
  full_day: 'Сутки',
};

/** The month of a call. */
export interface Период {
  year: number;
  month: number;
}

// ── Records ───────────────────────────────────────────────────────────────────────────────

/** Totals of a site's month; every key is always present. */
export interface TotalsOut {
  norm: DecimalString | null;
  norm_computed: DecimalString | null;
  norm_override: DecimalString | null;
  fact: DecimalString;
  /** Negative is overtime, not an error. */
  shortfall: DecimalString | null;
  percent: DecimalString | null;
  days: number;
  norm_per_day: DecimalString | null;
  /** Tells an empty timesheet from a zero result. */
  has_any_shift: boolean;
  unknown_reason: string | null;
}

export interface PeriodOut {
  /** Null while the month's timesheet has not been started. */
  id: string | null;
  site_id: string;
  site_name: string;
  year: number;
  month: number;
  status: TimesheetStatus;
  entry_mode: EntryMode;
  totals: TotalsOut;
  closed_at: string | null;
  closed_by_name: string | null;
  reopened_at: string | null;
  reopen_basis: string | null;
  note: string | null;
  note_author: string | null;
  note_at: string | null;
  version: number;
}

export interface CellOut {
  work_date: string;
  planned_hours: DecimalString | null;
  hours: DecimalString | null;
  mark: ShiftMark;
  shift_type: ShiftType | null;
  is_month_total: boolean;
}

/** One row per assignment: a person moved within the month has two rows. */
export interface GridRowOut {
  assignment_id: string;
  employee_id: string;
  post_id: string;
  employee_name: string;
  post_name: string;
  schedule_type: string | null;
  date_from: string;
  date_to: string | null;
  cells: CellOut[];
  total_hours: DecimalString;
  month_total_hours: DecimalString | null;
  /** The row's one type; null when none is set or the shifts differ (see `shift_type_mixed`). */
  shift_type: ShiftType | null;
  shift_type_mixed: boolean;
}

/** A site's month as the screen needs it; every change of the grid answers the whole new grid. */
export interface GridOut {
  period: PeriodOut;
  days: string[];
  rows: GridRowOut[];
  can_edit: boolean;
  blocked_reason: string | null;
}

/** The schedule built (the payroll module has its own `GenerateOut`). */
export interface GenerateOut {
  created: number;
  skipped: number;
  rows_without_schedule: string[];
  totals: TotalsOut;
}

export interface FillOut {
  filled: number;
  totals: TotalsOut;
}

export interface CopyDayOut {
  /** Which day was repeated; null: nothing in the month is marked yet. */
  source_date: string | null;
  filled: number;
  skipped: number;
  rows: number;
  totals: TotalsOut;
}

/** One cell (the payroll module has its own `CellIn`). */
export interface CellIn {
  assignment_id: string;
  work_date: string;
  hours: DecimalString | null;
  mark: ShiftMark;
}

export interface MonthTotalIn {
  assignment_id: string;
  hours: DecimalString | null;
}

/** The type is set for the whole row of the month; null removes it. */
export interface ShiftTypeIn {
  assignment_id: string;
  shift_type: ShiftType | null;
}

export interface TimesheetNoteIn {
  /** An empty text removes the note. */
  note: string | null;
  version: number;
}

export interface EmployeeMonthOut {
  year: number;
  month: number;
  period_title: string;
  site_id: string;
  site_name: string;
  status: string;
  hours: DecimalString;
  shifts: number;
  absences: number;
  shift_type: ShiftType | null;
}

export interface PersonHoursPayroll {
  payroll_id: string;
  status: string;
  status_title: string;
  /** False: the person is not in this sheet and the hours will not reach money by themselves. */
  person_in_payroll: boolean;
  recalc_needed: boolean;
}

export interface PersonMonthHoursOut {
  employee_id: string;
  site_id: string;
  assignment_id: string;
  site_name: string;
  year: number;
  month: number;
  hours: DecimalString;
  norm_hours: DecimalString | null;
  over_norm: boolean;
  warnings: string[];
  entry_mode: EntryMode;
  /** Null when the month has no sheet yet. */
  payroll: PersonHoursPayroll | null;
}

export type PeriodsParams = { q?: string };

// ── Calls ─────────────────────────────────────────────────────────────────────────────────

type Own = Record<string, string | number | boolean | null | undefined>;

/** The month first, `year` then `month`, then the call's own keys. */
function monthQuery(period: Период, own: Own = {}): string {
  return queryString({ year: period.year, month: period.month, ...own });
}

function site(siteId: string, tail: string, period: Период, own?: Own): string {
  return `/api/v1/timesheets/${seg(siteId)}/${tail}${monthQuery(period, own)}`;
}

/** The month's timesheets, one per site the person may see, in the server's order. */
export function fetchPeriods(period: Период, params: PeriodsParams = {}): Promise<ListResponse<PeriodOut>> {
  return read(
    shapes.periodListShape,
    'fetchPeriods',
    request(`/api/v1/timesheets${monthQuery(period, { q: params.q })}`),
  );
}

/** One row per pair of month and site, so a move within the month keeps where the person stood. */
export function fetchEmployeeMonths(employeeId: string): Promise<ListResponse<EmployeeMonthOut>> {
  return read(
    shapes.employeeMonthListShape,
    'fetchEmployeeMonths',
    request(`/api/v1/timesheets/employees/${seg(employeeId)}/months`),
  );
}

/** A month never started answers `period.id` null and `has_any_shift` false. */
export function fetchGrid(siteId: string, period: Период): Promise<GridOut> {
  return read(shapes.gridShape, 'fetchGrid', request(site(siteId, 'grid', period)));
}

/** Builds the planned shifts of the month from the posts' work schedules. */
export function generateSchedule(siteId: string, period: Период): Promise<GenerateOut> {
  return read(
    shapes.generateShape,
    'generateSchedule',
    request(site(siteId, 'generate', period), { method: 'POST' }),
  );
}

/** Copies planned hours where none are marked, leaving exceptions untouched. */
export function fillByPlan(siteId: string, period: Период): Promise<FillOut> {
  return read(
    shapes.fillShape,
    'fillByPlan',
    request(site(siteId, 'fill-by-plan', period), { method: 'POST' }),
  );
}

export function setCell(siteId: string, period: Период, body: CellIn): Promise<GridOut> {
  return read(shapes.gridShape, 'setCell', request(site(siteId, 'cell', period), { method: 'PUT', body }));
}

/** Many cells in one request. */
export function setCells(siteId: string, period: Период, cells: CellIn[]): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setCells',
    request(site(siteId, 'cells', period), { method: 'PUT', body: { cells } }),
  );
}

/**
 * DESTRUCTIVE: switches the whole site's month to month totals, writes the given totals and clears
 * the by-shift hours of the site's other people; their month totals stay as they were. Send the
 * full list of totals the screen shows, and confirm with the person before switching a month that
 * holds by-shift hours.
 */
export function setMonthTotals(siteId: string, period: Период, body: MonthTotalIn[]): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setMonthTotals',
    request(site(siteId, 'month-totals', period), { method: 'PUT', body }),
  );
}

/** Sets the type of every shift of the row's month; null removes it. */
export function setShiftType(siteId: string, period: Период, body: ShiftTypeIn): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setShiftType',
    request(site(siteId, 'shift-type', period), { method: 'PUT', body }),
  );
}

/**
 * Repeats one day to the end of the month, never overwriting what is marked. Without a day the
 * server takes one (`source_date` null is sent) and the answer names it.
 */
export function copyDay(siteId: string, period: Период, sourceDate?: string | null): Promise<CopyDayOut> {
  return read(
    shapes.copyDayShape,
    'copyDay',
    request(site(siteId, 'copy-day', period), {
      method: 'POST',
      body: { source_date: sourceDate ?? null },
    }),
  );
}

/** Moves the month between `draft` and `review` only; closing has its own call and right. */
export function setTimesheetStatus(
  siteId: string,
  period: Период,
  status: 'draft' | 'review',
  version: number,
): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setTimesheetStatus',
    request(site(siteId, 'status', period), { method: 'PUT', body: { status, version } }),
  );
}

/**
 * DESTRUCTIVE: switching the mode erases the hours kept in the other mode for the whole site's
 * month. Confirm with the person first. `mode` travels in the query; there is no body.
 */
export function setEntryMode(siteId: string, period: Период, mode: EntryMode): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setEntryMode',
    request(site(siteId, 'entry-mode', period, { mode }), { method: 'PUT' }),
  );
}

export function setTimesheetNote(siteId: string, period: Период, body: TimesheetNoteIn): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'setTimesheetNote',
    request(site(siteId, 'note', period), { method: 'PUT', body }),
  );
}

export function closePeriod(siteId: string, period: Период, version: number): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'closePeriod',
    request(site(siteId, 'close', period), { method: 'POST', body: { version } }),
  );
}

/** Opens a closed month again on a written basis, recorded in the journal. */
export function reopenPeriod(
  siteId: string,
  period: Период,
  version: number,
  basis: string,
): Promise<GridOut> {
  return read(
    shapes.gridShape,
    'reopenPeriod',
    request(site(siteId, 'reopen', period), { method: 'POST', body: { version, basis } }),
  );
}

/**
 * Writes the one month-total row of one person's assignment and touches nothing else (not the
 * entry mode, not other people's hours); refused when the person has by-shift hours this month.
 */
export function setPersonMonthHours(
  siteId: string,
  employeeId: string,
  period: Период,
  hours: DecimalString,
  idempotencyKey: string,
): Promise<PersonMonthHoursOut> {
  return read(
    shapes.personHoursShape,
    'setPersonMonthHours',
    request(
      `/api/v1/timesheets/${seg(siteId)}/employees/${seg(employeeId)}/month-hours${monthQuery(period)}`,
      { method: 'PUT', body: { hours }, idempotencyKey, keyRequired: true },
    ),
  );
}
