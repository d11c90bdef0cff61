// The hours of the timesheet as the pay cascade reads them: a site's month (stored, or not started
// yet), the hours of one assignment in it, the month's state, and whether hours were kept shift by
// shift. The pay sheets, payslips, settlement and reports take their hours from here, never from
// a copy.
// Decisions:
// - Hours are decimal text summed exactly (core/decimal); `null` (nothing entered) and "0.00"
//   (entered as no hours) stay apart, and so do a month not started (`id` null) and a started
//   month with nothing marked.
// - An assignment's hours are its by-shift hours plus its month total, whichever the month holds.
// - A month is started once, under one id per site and month, whoever starts it (a write of the
//   timesheet area, or a seed that lays a month of history).
import type { EntryMode, ShiftMark, ShiftType, TimesheetStatus } from '@/shared/api/endpoints/timesheet';
import { hoursText, hoursUnits } from '../../core/decimal';
import type { FakeState } from '../../core/state';

export interface TsCell {
  hours: string | null;
  mark: ShiftMark;
  shift_type: ShiftType | null;
}

export interface TsMonth {
  id: string | null;
  site_id: string;
  year: number;
  month: number;
  status: TimesheetStatus;
  entry_mode: EntryMode;
  version: number;
  /** The planned shifts were built from the posts' schedules. */
  planned: boolean;
  closed_at: string | null;
  closed_by_name: string | null;
  reopened_at: string | null;
  reopen_basis: string | null;
  note: string | null;
  note_author: string | null;
  note_at: string | null;
  /** Day cells by assignment and date; a missing cell is not marked. */
  cells: Record<string, Record<string, TsCell>>;
  /** Month totals by assignment (month-total mode). */
  totals: Record<string, string | null>;
  /** The row's shift type set as a whole. */
  shiftTypes: Record<string, ShiftType | null>;
}

/** The key of a site's month in the timesheet store. */
export const monthKey = (siteId: string, year: number, month: number) => `${siteId}|${year}-${month}`;

/** The stored month, or a month not started yet (id null, nothing marked). */
export function timesheetMonth(state: FakeState, siteId: string, year: number, month: number): TsMonth {
  return (
    state.store('timesheet').months[monthKey(siteId, year, month)] ?? {
      id: null,
      site_id: siteId,
      year,
      month,
      status: 'draft',
      entry_mode: 'month_total',
      version: 0,
      planned: false,
      closed_at: null,
      closed_by_name: null,
      reopened_at: null,
      reopen_basis: null,
      note: null,
      note_author: null,
      note_at: null,
      cells: {},
      totals: {},
      shiftTypes: {},
    }
  );
}

/** Stores a month not started yet under its id; answers the stored month. */
export function startMonth(state: FakeState, m: TsMonth): TsMonth {
  const key = monthKey(m.site_id, m.year, m.month);
  const store = state.store('timesheet');
  if (!store.months[key]) {
    m.id = `ts-${m.site_id}-${m.year}-${String(m.month).padStart(2, '0')}`;
    store.months[key] = m;
  }
  return store.months[key]!;
}

/** Hours of one assignment in a site's month as the timesheet holds them; null: nothing entered. */
export function assignmentHours(state: FakeState, siteId: string, year: number, month: number, assignmentId: string): string | null {
  const m = state.store('timesheet').months[monthKey(siteId, year, month)];
  if (!m) return null;
  const cells = Object.values(m.cells[assignmentId] ?? {});
  const total = m.totals[assignmentId] ?? null;
  if (total === null && !cells.some((c) => c.hours !== null)) return null;
  return hoursText(cells.reduce((s, c) => s + hoursUnits(c.hours), 0n) + hoursUnits(total));
}

/** The state of a site's timesheet for a month; null: not started. */
export function timesheetStatusOf(state: FakeState, siteId: string, year: number, month: number): TimesheetStatus | null {
  return state.store('timesheet').months[monthKey(siteId, year, month)]?.status ?? null;
}

/** True when the assignment has hours marked shift by shift in that month. */
export function hasShiftHours(state: FakeState, siteId: string, year: number, month: number, assignmentId: string): boolean {
  const m = state.store('timesheet').months[monthKey(siteId, year, month)];
  return Object.values(m?.cells[assignmentId] ?? {}).some((c) => c.hours !== null);
}
