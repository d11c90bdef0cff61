// The demo history of one fired guard for the settlement document: six months on two sites of
// two legal entities with every kind of sheet and gap, added to the payroll, timesheet, payouts
// and people stores; the payslip area builds the document, and hours typed into a gap go through
// the timesheet's month-hours write (warnings above the norm, `recalc_needed`).
// Demo (F = his firing month). Main site, 250 ₽ an hour: F−5 paid, F−4 approved unpaid, F−3 an
// uncalculated draft without hours, F−2 a draft whose timesheet says 252 h to the sheet's 240,
// F−1 nothing, F in review with an advance, nothing before F−5. Second site, other entity,
// 60 000 ₽ for 240 h: F−5 paid, F−4 uncalculated, F−3 a sheet without him, F−2 no sheet.
// Decisions:
// - The guard is the first fired person with one assignment begun seven months before his firing,
//   fired three months before the payroll month, so the demo's own sheets never meet his.
// - Every sheet here holds only him, so no other person's document changes.
// - Nothing is seeded when no such person exists: the area is only demo.
import { decimalString, kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { dayOf, momentOn, monthDays, monthEnd, monthStart, shiftMonth } from '../core/calendar';
import type { FakeState } from '../core/state';
import { calcPerson, hourlyRow, type PrPerson, type PrRow, type PrSheet } from './payroll-kit/rules';
import { demoMonth } from './payroll-kit/org';
import { startMonth, timesheetMonth } from './timesheet-kit/rules';

type Month = { year: number; month: number };
const idx = (m: Month) => m.year * 12 + m.month - 1;
const mm = (m: number) => String(m).padStart(2, '0');

export interface SettlementStore {
  /** The demo guard, or null when the seed has none. */
  guard: string | null;
}
declare module '../core/area' {
  interface AreaStores {
    settlement: SettlementStore;
  }
}

/** The guard whose history is seeded here, if the seed has one. */
export function settlementGuard(state: FakeState): string | null {
  return state.find('settlement')?.guard ?? null;
}

function chooseGuard(state: FakeState): string | null {
  const people = state.store('people');
  const sheets = state.store('payroll').sheets;
  const last = shiftMonth(demoMonth(state).year, demoMonth(state).month, -3);
  for (const e of [...people.employees].sort((a, b) => a.id.localeCompare(b.id))) {
    if (e.status !== 'fired' || !e.fired_at) continue;
    const fired = { year: +e.fired_at.slice(0, 4), month: +e.fired_at.slice(5, 7) };
    if (idx(fired) > idx(last)) continue;
    const own = people.assignments.filter((a) => a.employee_id === e.id);
    if (own.length !== 1) continue;
    const start = shiftMonth(fired.year, fired.month, -6);
    if (own[0]!.date_from > monthStart(start.year, start.month)) continue;
    if (sheets.some((s) => s.persons.some((p) => p.employee_id === e.id))) continue;
    return e.id;
  }
  return null;
}

function seedSettlement(state: FakeState): void {
  const id = chooseGuard(state);
  state.init('settlement', { guard: id });
  if (!id) return;
  const people = state.store('people');
  const org = state.store('org');
  const payroll = state.store('payroll');
  const employee = people.employees.find((e) => e.id === id)!;
  const main = people.assignments.find((a) => a.employee_id === id)!;
  const mainSite = org.sites.find((s) => s.id === main.site_id)!;
  const otherSite = org.sites.find((s) => s.is_active && s.legal_entity_id !== mainSite.legal_entity_id)!;
  const otherPost = org.posts.find((p) => p.site_id === otherSite.id && p.is_active)!;
  const F = { year: +employee.fired_at!.slice(0, 4), month: +employee.fired_at!.slice(5, 7) };
  const at = (k: number) => shiftMonth(F.year, F.month, k);

  Object.assign(main, {
    rate_mode: 'direct',
    hourly_rate: '250',
    period_amount: null,
    norm_hours: null,
    target_amount: null,
  });
  const second = {
    ...main,
    id: `${main.id}-s`,
    post_id: otherPost.id,
    post_name: otherPost.name,
    site_id: otherSite.id,
    site_name: otherSite.name,
    date_from: monthStart(at(-5).year, at(-5).month),
    date_to: monthEnd(at(-2).year, at(-2).month),
    rate_mode: 'by_period' as const,
    hourly_rate: null,
    period_amount: kopecks(6_000_000),
    norm_hours: decimalString('240'),
    extensions: [],
  };
  people.assignments.push(second);

  let n = 0;
  const sheetOf = (
    site: typeof mainSite,
    m: Month,
    status: PrSheet['status'],
    withPerson: PrRow | null,
    calculated: boolean,
    advance = 0,
  ): PrSheet => {
    n += 1;
    const next = shiftMonth(m.year, m.month, 1);
    const moment = (day: number) =>
      momentOn(dayOf(next.year, next.month, Math.min(day, monthDays(next.year, next.month))), 12);
    const person: PrPerson | null = withPerson && {
      id: `pe-settle-${n}`,
      employee_id: id,
      rows: [withPerson],
      inputs: {},
      schedule: {},
      overrides: {},
      official_paid: 0,
      official_rest: 0,
      advance,
      calculated_at: calculated ? moment(2) : null,
      version: 1,
    };
    const final = status === 'approved' || status === 'paid';
    const sheet: PrSheet = {
      id: `pr-${m.year}-${mm(m.month)}-${site.id}-settle`,
      site_id: site.id,
      legal_entity_id: site.legal_entity_id,
      year: m.year,
      month: m.month,
      number: final ? `ВД-${m.year}${mm(m.month)}-С${n}` : null,
      status,
      template_id: site.effective_payroll_template_id ?? 'tpl-1',
      version: 1,
      persons: person ? [person] : [],
      prepared_at: status === 'draft' ? null : moment(3),
      second_approved_at: final || status === 'review' ? moment(4) : null,
      approved_at: final ? moment(5) : null,
      paid_at: status === 'paid' ? moment(8) : null,
    };
    payroll.sheets.push(sheet);
    if (status === 'paid' && person) {
      state.store('payouts').facts.push({
        id: `pf-settle-${n}`,
        payroll_employee_id: person.id,
        employee_id: id,
        employee_name: employee.display_name,
        amount: kopecks(calcPerson(person).total),
        paid_at: dayOf(next.year, next.month, 10),
        method_used: null,
        last4: null,
        proof_file_id: null,
        reversal_of_id: null,
        reversal_basis: null,
      });
    }
    return sheet;
  };
  const row = (a: typeof main, hours: string | null): PrRow => hourlyRow(`prr-settle-${n + 1}`, a, hours, 1);
  const timesheet = (siteId: string, m: Month, totals: Record<string, string>) => {
    const t = startMonth(state, timesheetMonth(state, siteId, m.year, m.month));
    t.version = 1;
    t.totals = totals;
  };

  sheetOf(mainSite, at(-5), 'paid', row(main, '240.00'), true);
  sheetOf(otherSite, at(-5), 'paid', row(second, '240.00'), true);
  sheetOf(mainSite, at(-4), 'approved', row(main, '228.00'), true);
  sheetOf(otherSite, at(-4), 'draft', row(second, '200.00'), false);
  sheetOf(mainSite, at(-3), 'draft', row(main, null), false);
  sheetOf(otherSite, at(-3), 'draft', null, false);
  sheetOf(mainSite, at(-2), 'draft', row(main, '240.00'), true);
  timesheet(mainSite.id, at(-2), { [main.id]: '252.00' });
  timesheet(otherSite.id, at(-2), {});
  sheetOf(mainSite, F, 'review', row(main, '120.00'), true, 500_000);
}

export default defineArea({
  name: 'settlement',
  dependsOn: ['org', 'payouts', 'payroll', 'people', 'timesheet'],
  seed({ state }) {
    seedSettlement(state);
  },
});
