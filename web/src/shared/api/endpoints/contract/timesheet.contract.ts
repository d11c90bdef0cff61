// Contract rows of the timesheet module: the month's timesheets, a site's grid and every write.
// Decisions:
// - Every row but a person's months checks that the query begins with `year` then `month`, the
//   call's own keys after them (`q`, `mode`).
// - The shapes of the writes differ on purpose: the entry mode travels in the query with no body,
//   the month totals as a bare list, the day to repeat as `source_date` even when it is null.
// - Entering one person's month total is the one call here with a required key.
// - The record shapes are the product's own (`../shapes/timesheet`), the ones the endpoints read by.
import { s } from '@/shared/api/shape';
import { decimalString } from '@/shared/api/types';
import * as timesheet from '../timesheet';
import {
  copyDayShape,
  employeeMonthListShape,
  fillShape,
  generateShape,
  gridShape,
  periodListShape,
  periodShape,
  personHoursShape,
} from '../shapes/timesheet';
import { defineContract } from './harness';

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
      shape: periodListShape,
    },
    {
      name: 'fetchEmployeeMonths carries no month',
      call: (id) => timesheet.fetchEmployeeMonths(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/timesheets/employees/${id.employee}/months`,
      shape: employeeMonthListShape,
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
      shape: generateShape,
    },
    {
      name: 'fillByPlan sends no body',
      call: (id) => timesheet.fillByPlan(id.byShiftSite, month),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.byShiftSite}/fill-by-plan`,
      query: MONTH,
      shape: fillShape,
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
          {
            assignment_id: id.assignment,
            work_date: '2026-07-01',
            hours: decimalString('24.00'),
            mark: 'worked',
          },
          {
            assignment_id: id.assignment,
            work_date: '2026-07-02',
            hours: decimalString('0'),
            mark: 'worked',
          },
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
        timesheet.setMonthTotals(id.site, month, [
          { assignment_id: id.assignment, hours: decimalString('192.00') },
        ]),
      method: 'PUT',
      path: (id) => `/api/v1/timesheets/${id.site}/month-totals`,
      query: MONTH,
      body: [{ assignment_id: 'assignment/1 ?#', hours: '192.00' }],
      shape: gridShape,
    },
    {
      name: 'setShiftType sends null to remove the type',
      call: (id) =>
        timesheet.setShiftType(id.site, month, { assignment_id: id.assignment, shift_type: null }),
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
      shape: copyDayShape,
    },
    {
      name: 'copyDay sends the named day',
      call: (id) => timesheet.copyDay(id.site, month, '2026-07-05'),
      method: 'POST',
      path: (id) => `/api/v1/timesheets/${id.site}/copy-day`,
      query: MONTH,
      body: { source_date: '2026-07-05' },
      shape: copyDayShape,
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
      call: (id, key) =>
        timesheet.setPersonMonthHours(id.site, id.employee, month, decimalString('60.00'), key!),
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
