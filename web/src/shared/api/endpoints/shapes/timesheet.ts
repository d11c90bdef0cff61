// The record shapes of the timesheet module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - Every write that answers the whole grid is read by the grid's shape as well: its answer goes
//   into the cached grid the screen draws, and a bad one must not be stored there.
// - The code lists are records over the module's code types, not imported from it: the module
//   imports these shapes, and an import back would be a cycle; the record makes the compiler
//   refuse a code missing or extra.
import { s, type Shape } from '@/shared/api/shape';
import type * as timesheet from '../timesheet';

/** One of the codes of a closed list, the list given as a record over its type. */
const oneOf = <T extends string>(codes: Readonly<Record<T, true>>): Shape => s.literal(...Object.keys(codes));

const STATUS: Readonly<Record<timesheet.TimesheetStatus, true>> = { draft: true, review: true, closed: true };
const ENTRY_MODE: Readonly<Record<timesheet.EntryMode, true>> = { month_total: true, by_shift: true };
const SHIFT_MARK: Readonly<Record<timesheet.ShiftMark, true>> = {
  worked: true,
  absent: true,
  sick: true,
  day_off: true,
};
const SHIFT_TYPE: Readonly<Record<timesheet.ShiftType, true>> = { day: true, night: true, full_day: true };

export const totalsShape = s.object<timesheet.TotalsOut>({
  norm: s.nullable(s.decimal),
  norm_computed: s.nullable(s.decimal),
  norm_override: s.nullable(s.decimal),
  fact: s.decimal,
  shortfall: s.nullable(s.decimal),
  percent: s.nullable(s.decimal),
  days: s.integer,
  norm_per_day: s.nullable(s.decimal),
  has_any_shift: s.boolean,
  unknown_reason: s.nullable(s.text),
});

export const periodShape = s.object<timesheet.PeriodOut>({
  id: s.nullable(s.text),
  site_id: s.text,
  site_name: s.text,
  year: s.integer,
  month: s.integer,
  status: oneOf(STATUS),
  entry_mode: oneOf(ENTRY_MODE),
  totals: totalsShape,
  closed_at: s.nullable(s.moment),
  closed_by_name: s.nullable(s.text),
  reopened_at: s.nullable(s.moment),
  reopen_basis: s.nullable(s.text),
  note: s.nullable(s.text),
  note_author: s.nullable(s.text),
  note_at: s.nullable(s.moment),
  version: s.integer,
});

export const shiftTypeShape = s.nullable(oneOf(SHIFT_TYPE));

export const cellShape = s.object<timesheet.CellOut>({
  work_date: s.date,
  planned_hours: s.nullable(s.decimal),
  hours: s.nullable(s.decimal),
  mark: oneOf(SHIFT_MARK),
  shift_type: shiftTypeShape,
  is_month_total: s.boolean,
});

export const gridRowShape = s.object<timesheet.GridRowOut>({
  assignment_id: s.text,
  employee_id: s.text,
  post_id: s.text,
  employee_name: s.text,
  post_name: s.text,
  schedule_type: s.nullable(s.text),
  date_from: s.date,
  date_to: s.nullable(s.date),
  cells: s.array(cellShape),
  total_hours: s.decimal,
  month_total_hours: s.nullable(s.decimal),
  shift_type: shiftTypeShape,
  shift_type_mixed: s.boolean,
});

export const gridShape = s.object<timesheet.GridOut>({
  period: periodShape,
  days: s.array(s.date, { nonEmpty: true }),
  rows: s.array(gridRowShape, { nonEmpty: true }),
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

export const employeeMonthShape = s.object<timesheet.EmployeeMonthOut>({
  year: s.integer,
  month: s.integer,
  period_title: s.text,
  site_id: s.text,
  site_name: s.text,
  status: oneOf(STATUS),
  hours: s.decimal,
  shifts: s.integer,
  absences: s.integer,
  shift_type: shiftTypeShape,
});

export const generateShape = s.object<timesheet.GenerateOut>({
  created: s.integer,
  skipped: s.integer,
  rows_without_schedule: s.array(s.text),
  totals: totalsShape,
});

export const fillShape = s.object<timesheet.FillOut>({ filled: s.integer, totals: totalsShape });

export const copyDayShape = s.object<timesheet.CopyDayOut>({
  source_date: s.nullable(s.date),
  filled: s.integer,
  skipped: s.integer,
  rows: s.integer,
  totals: totalsShape,
});

export const personHoursShape = s.object<timesheet.PersonMonthHoursOut>({
  employee_id: s.text,
  site_id: s.text,
  assignment_id: s.text,
  site_name: s.text,
  year: s.integer,
  month: s.integer,
  hours: s.decimal,
  norm_hours: s.nullable(s.decimal),
  over_norm: s.boolean,
  warnings: s.array(s.text),
  entry_mode: oneOf(ENTRY_MODE),
  payroll: s.nullable(
    s.object<timesheet.PersonHoursPayroll>({
      payroll_id: s.text,
      status: s.text,
      status_title: s.text,
      person_in_payroll: s.boolean,
      recalc_needed: s.boolean,
    }),
  ),
});

export const periodListShape = s.list(periodShape);
export const employeeMonthListShape = s.list(employeeMonthShape);
