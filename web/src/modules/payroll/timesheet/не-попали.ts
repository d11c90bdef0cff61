// The rules of the list of people on shift without an assignment: what the panel's id names, who
// missed a month's timesheet, whose assignment ended long ago, who can be extended, and the groups
// by site. The timesheet's button, the panel's first line and the cases queue count the same list
// with the same function, so the numbers never differ.
// Decisions:
// - The id is the month as year-month, a tilde and the site id (the colon already separates the
//   panel kind from its id in the address); `all`, an empty id, a month alone or nothing after the
//   tilde mean all sites. A broken month is no month, never a throw.
// - With a month, only people whose assignment ended before the month's last day missed it: one
//   who ended on the last day is wholly in that timesheet. People who never had an assignment are
//   counted for no site's month, since no site's timesheet expects them.
// - Dates are year-month-day text compared as text; the month's last day is computed in UTC, so
//   no time zone moves it.
// - Long ago, with a month, is before the first day of the previous month (an October timesheet:
//   before 1 September); without one, more than a calendar month before today. Extending such an
//   assignment brings the person back into every timesheet since its end.
import type { OnShiftUnassignedOut } from '@/shared/api/endpoints/people';
import { кончилосьДоПрошлогоМесяца, разрывБольшеМесяца } from '@/shared/people/последний-день';
import { formatPeriodKey, месяцИзАдреса, type Period } from '@/shared/time/period';
import { РАЗДЕЛИТЕЛЬ_ОБЪЕКТА, TS_UNASSIGNED_ALL } from '../route';

export interface Опознаватель {
  siteId: string | null;
  месяц: Period | null;
}

export function разобратьОпознаватель(id: string | null | undefined): Опознаватель {
  const text = id ?? '';
  if (text === '' || text === TS_UNASSIGNED_ALL) return { siteId: null, месяц: null };
  const at = text.indexOf(РАЗДЕЛИТЕЛЬ_ОБЪЕКТА);
  if (at < 0) return { siteId: null, месяц: месяцИзАдреса(text) };
  const site = text.slice(at + 1);
  return { siteId: site === '' ? null : site, месяц: месяцИзАдреса(text.slice(0, at)) };
}

export function опознавательОбъекта(месяц: Period, siteId: string): string {
  return `${formatPeriodKey(месяц)}${РАЗДЕЛИТЕЛЬ_ОБЪЕКТА}${siteId}`;
}

function последнийДень({ year, month }: Period): string {
  const d = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return `${formatPeriodKey({ year, month })}-${String(d).padStart(2, '0')}`;
}

/** Who missed the month's timesheet; every row without a month. */
export function неПопали(
  rows: readonly OnShiftUnassignedOut[],
  месяц: Period | null,
): OnShiftUnassignedOut[] {
  if (!месяц) return [...rows];
  const last = последнийДень(месяц);
  return rows.filter((r) => r.date_to !== null && r.date_to < last);
}

export function кончилосьДавно(row: OnShiftUnassignedOut, месяц: Period | null, сегодня: string): boolean {
  if (row.date_to === null) return false;
  return месяц ? кончилосьДоПрошлогоМесяца(row.date_to, месяц) : разрывБольшеМесяца(row.date_to, сегодня);
}

export function можноПродлить(row: OnShiftUnassignedOut): boolean {
  return row.assignment_id !== null && !row.extend_blocked_reason;
}

export const БЕЗ_НАЗНАЧЕНИЙ = 'Назначений не было';

export interface ГруппаОбъекта {
  title: string;
  rows: OnShiftUnassignedOut[];
}

/** Groups by the last assignment's site in the server's order; no assignment at all goes last. */
export function поОбъектам(rows: readonly OnShiftUnassignedOut[]): ГруппаОбъекта[] {
  const groups = new Map<string, ГруппаОбъекта>();
  const без: OnShiftUnassignedOut[] = [];
  for (const r of rows) {
    if (r.assignment_id === null || r.site_id === null) {
      без.push(r);
      continue;
    }
    const g = groups.get(r.site_id) ?? { title: r.site_name ?? r.site_id, rows: [] };
    g.rows.push(r);
    groups.set(r.site_id, g);
  }
  const out = [...groups.values()];
  if (без.length > 0) out.push({ title: БЕЗ_НАЗНАЧЕНИЙ, rows: без });
  return out;
}
