// What the organisation's posts make of a site, for every area that reads it: the month's norm of
// hours (the timesheet, the pay sheets, the reports) and today's staffing (the people's placing,
// the money and assistant answers, the reports).
// Decisions:
// - The norm is the sum of the active posts' hours a day times the days of the month, in exact
//   hundredths; a norm set by hand for that month wins and is told apart (`override`).
// - Staffing counts people, not assignments: one person on two posts of a site is one of the
//   guards it has today; the required number is the active posts' simultaneous guards.
import type { NormOut, StaffingOut } from '@/shared/api/endpoints/org';
import { decimalString } from '@/shared/api/types';
import { monthDays } from '../../core/calendar';
import type { FakeState } from '../../core/state';

/** The month's norm of hours of a site: computed from its posts, or set by hand. */
export function normOf(state: FakeState, siteId: string, year: number, month: number): NormOut {
  const org = state.store('org');
  const days = monthDays(year, month);
  const hundredths = org.posts
    .filter((p) => p.site_id === siteId && p.is_active)
    .reduce((sum, p) => sum + Math.round(Number(p.hours_per_day) * 100), 0);
  const total = hundredths * days;
  const frac = total % 100;
  const computed = decimalString(
    `${Math.floor(total / 100)}${frac ? `.${String(frac).padStart(2, '0')}` : ''}`,
  );
  const override = org.normOverrides[`${siteId}:${year}-${month}`] ?? null;
  return { site_id: siteId, year, month, days, computed, override, effective: override ?? computed };
}

/** How many guards the site needs at once and how many people stand on it today. */
export function staffingOf(state: FakeState, siteId: string): StaffingOut {
  const org = state.store('org');
  const required = org.posts
    .filter((p) => p.site_id === siteId && p.is_active)
    .reduce((n, p) => n + p.simultaneous_guards, 0);
  const assignments = state.find('people')?.assignments ?? [];
  const today = state.today;
  const assigned = new Set(
    assignments
      .filter(
        (a) => a.site_id === siteId && a.date_from <= today && (a.date_to === null || a.date_to >= today),
      )
      .map((a) => a.employee_id),
  ).size;
  return { site_id: siteId, required, assigned };
}
