// Contract rows of the timesheet module: the month's timesheets, a site's grid and every write.
// Decisions:
// - Every row but a person's months checks that the query begins with `year` then `month`, the
//   call's own keys after them (`q`, `mode`).
// - The shapes of the writes differ on purpose: the entry mode travels in the query with no body,
//   the month totals as a bare list, the day to repeat as `source_date` even when it is null.
// - Entering one person's month total is the one call here with a required key.
import { decimalString } from '@/shared/api/types';
import * as timesheet from '../timesheet';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const totals = s.object<timesheet.TotalsOut>({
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

const periodShape = s.object<timesheet.PeriodOut>({
  id: s.nullable(s.text),
  site_id: s.text,
  site_name: s.text,
  year: s.integer,
  month: s.integer,
  status: s.literal(...timesheet.TIMESHEET_STATUSES),
  entry_mode: s.literal(...timesheet.ENTRY_MODES),
  totals,
  closed_at: s.nullable(s.moment),
  closed_by_name: s.nullable(s.text),
  reopened_at: s.nullable(s.moment),
  reopen_basis: s.nullable(s.text),
  note: s.nullable(s.text),
  note_author: s.nullable(s.text),
  note_at: s.nullable(s.moment),
  version: s.integer,
});

const shiftType = s.nullable(s.literal(...timesheet.SHIFT_TYPES));

const cell = s.object<timesheet.CellOut>({
  work_date: s.date,
  planned_hours: s.nullable(s.decimal),
  hours: s.nullable(s.decimal),
  mark: s.literal(...timesheet.SHIFT_MARKS),
  shift_type: shiftType,
  is_month_total: s.boolean,
});

const gridShape = s.object<timesheet.GridOut>({
  period: periodShape,
  days: s.array(s.date, { nonEmpty: true }),
  rows: s.array(
    s.object<timesheet.GridRowOut>({
      assignment_id: s.text,
      employee_id: s.text,
      post_id: s.text,
      employee_name: s.text,
      post_name: s.text,
      schedule_type: s.nullable(s.text),
      date_from: s.date,
      date_to: s.nullable(s.date),
      cells: s.array(cell),
      total_hours: s.decimal,
      month_total_hours: s.nullable(s.decimal),
      shift_type: shiftType,
      shift_type_mixed: s.boolean,
    }),
    { nonEmpty: true },
  ),
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

const personHoursShape = s.object<timesheet.PersonMonthHoursOut>({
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
  entry_mode: s.literal(...timesheet.ENTRY_MODES),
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

const month = { year: 2026, month: 7 };
const MONTH = '?year=2026&month=7';

const table = defineContract({
  module: 'timesheet',
  ids: {
    site: 'site-001',
    byShiftSite: 'site-002',
    employee: 'emp-0001',
    assignment: 'as-0001',
  },
  cases: [
    {
      name: 'fetchPeriods puts the month first and the search after it',
      call: () => timesheet.fetchPeriods(month, { q: 'Склад №2' }),
      method: 'GET',
      path: '/api/v1/timesheets',
      query: `${MONTH}&q=%D0%A1%D0%BA%D0%BB%D0%B0%D0%B4%20%E2%84%962`,
      shape: s.list(periodShape, { mayBeEmpty: true }),
    },
    {
      name: 'fetchPeriods without a search sends only the month',
      call: () => timesheet.fetchPeriods(month),
      method: 'GET',
      path: '/api/v1/timesheets',
      query: MONTH,
      shape: s.list(periodShape),
    },
    {
      name: 'fetchEmployeeMonths carries no month',
      call: (id) => timesheet.fetchEmployeeMonths(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/timesheets/employees/${id.employee}/months`,
      shape: s.list(
        s.object<timesheet.EmployeeMonthOut>({
          year: s.integer,
          month: s.integer,
          period_title: s.text,
          site_id: s.text,
          site_name: s.text,
          status: s.literal(...timesheet.TIMESHEET_STATUSES),
          hours: s.decimal,
          shifts: s.integer,
          absences: s.integer,
          shift_type: shiftType,
        }),
      ),
    },
    {
      name: 'fetchGrid',
      call: (id) => timesheet.fetchGrid(id.site, month),
      method: 'GET',
      path: (id) => `/api/v1/timesheets/${id.site}/grid`,
      query: MONTH,
      shape: gridShape,
    },
    {
      name: 'generateSchedule sends no body',
      call: (id) => timesheet.generateSchedule(id.site, month),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.site}/generate`,
      query: MONTH,
      shape: s.object<timesheet.GenerateOut>({
        created: s.integer,
        skipped: s.integer,
        rows_without_schedule: s.array(s.text),
        totals,
      }),
    },
    {
      name: 'fillByPlan sends no body',
      call: (id) => timesheet.fillByPlan(id.byShiftSite, month),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/fill-by-plan`,
      query: MONTH,
      shape: s.object<timesheet.FillOut>({ filled: s.integer, totals }),
    },
    {
      name: 'setCell sends the cell, null hours kept',
      call: (id) =>
        timesheet.setCell(id.byShiftSite, month, {
          assignment_id: id.assignment,
          work_date: '2026-07-03',
          hours: null,
          mark: 'sick',
        }),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/cell`,
      query: MONTH,
      body: { assignment_id: 'assignment/1 ?#', work_date: '2026-07-03', hours: null, mark: 'sick' },
      skipLive: 'the sample assignment is not on the by-shift site',
    },
    {
      name: 'setCells wraps the list in `cells`',
      call: (id) =>
        timesheet.setCells(id.site, month, [
          { assignment_id: id.assignment, work_date: '2026-07-01', hours: decimalString('24.00'), mark: 'worked' },
          { assignment_id: id.assignment, work_date: '2026-07-02', hours: decimalString('0'), mark: 'worked' },
        ]),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.site}/cells`,
      query: MONTH,
      body: {
        cells: [
          { assignment_id: 'assignment/1 ?#', work_date: '2026-07-01', hours: '24.00', mark: 'worked' },
          { assignment_id: 'assignment/1 ?#', work_date: '2026-07-02', hours: '0', mark: 'worked' },
        ],
      },
      skipLive: 'the sample site keeps its month in totals, so day cells are refused',
    },
    {
      name: 'setMonthTotals sends a bare list',
      call: (id) =>
        timesheet.setMonthTotals(id.site, month, [{ assignment_id: id.assignment, hours: decimalString('192.00') }]),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.site}/month-totals`,
      query: MONTH,
      body: [{ assignment_id: 'assignment/1 ?#', hours: '192.00' }],
      shape: gridShape,
    },
    {
      name: 'setShiftType sends null to remove the type',
      call: (id) => timesheet.setShiftType(id.site, month, { assignment_id: id.assignment, shift_type: null }),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.site}/shift-type`,
      query: MONTH,
      body: { assignment_id: 'assignment/1 ?#', shift_type: null },
      shape: gridShape,
    },
    {
      name: 'copyDay sends source_date null when no day is named',
      call: (id) => timesheet.copyDay(id.byShiftSite, month),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/copy-day`,
      query: MONTH,
      body: { source_date: null },
      shape: s.object<timesheet.CopyDayOut>({
        source_date: s.nullable(s.date),
        filled: s.integer,
        skipped: s.integer,
        rows: s.integer,
        totals,
      }),
    },
    {
      name: 'copyDay sends the named day',
      call: (id) => timesheet.copyDay(id.site, month, '2026-07-05'),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.site}/copy-day`,
      query: MONTH,
      body: { source_date: '2026-07-05' },
      shape: s.object<timesheet.CopyDayOut>({ source_date: s.nullable(s.date), filled: s.integer, skipped: s.integer, rows: s.integer, totals }),
    },
    {
      name: 'setTimesheetStatus sends the status and the version',
      call: (id) => timesheet.setTimesheetStatus(id.byShiftSite, month, 'review', 4),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/status`,
      query: MONTH,
      body: { status: 'review', version: 4 },
    },
    {
      name: 'setEntryMode puts the mode in the query after the month and sends no body',
      call: (id) => timesheet.setEntryMode(id.byShiftSite, month, 'month_total'),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/entry-mode`,
      query: `${MONTH}&mode=month_total`,
      shape: gridShape,
    },
    {
      name: 'setTimesheetNote carries the version in the body',
      call: (id) => timesheet.setTimesheetNote(id.byShiftSite, month, { note: null, version: 2 }),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/note`,
      query: MONTH,
      body: { note: null, version: 2 },
    },
    {
      name: 'closePeriod sends the version',
      call: (id) => timesheet.closePeriod(id.byShiftSite, month, 7),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/close`,
      query: MONTH,
      body: { version: 7 },
    },
    {
      name: 'reopenPeriod sends the version and the basis',
      call: (id) => timesheet.reopenPeriod(id.site, month, 8, 'Ошибка в часах'),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.site}/reopen`,
      query: MONTH,
      body: { version: 8, basis: 'Ошибка в часах' },
    },
    {
      name: 'setPersonMonthHours carries the key, the month in the query and the hours in the body',
      call: (id, key) => timesheet.setPersonMonthHours(id.site, id.employee, month, decimalString('60.00'), key!),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.site}/employees/${id.employee}/month-hours`,
      query: MONTH,
      body: { hours: '60.00' },
      idempotency: 'required',
      shape: personHoursShape,
    },
  ],
});

export default table;
