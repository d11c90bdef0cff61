// What the payroll areas of the fake server read of each other: the payout marks and applications
// (kept by the payouts area, read by the pay sheets, payslips and reports) and the official
// contour's periods (kept by the official area, read by the pay sheets for their linked period).
// Decisions:
// - The stores are read by name (core/area.ts), so the pay sheets read the marks and the official
//   periods without importing the areas that seed them later (no import ring).
// - A mark is active while it is no reversal itself and no reversal points at it; what a person
//   was paid is the sum of the active marks, never the last one alone.
// - A new mark is made in one place (`payoutMark`), whoever makes it (the seed, a mark typed by
//   hand, a sheet marked paid): the method, unless given, and the last four digits are the active
//   application's.
import type { ApplicationOut, FactOut, PayoutMethod } from '@/shared/api/endpoints/payouts';
import { kopecks } from '@/shared/api/types';
import type { FakeState } from '../../core/state';

/** The payouts area's marks and applications; empty lists when that area is not loaded. */
export function payoutsStore(state: FakeState): { applications: ApplicationOut[]; facts: FactOut[] } {
  return state.find('payouts') ?? { applications: [], facts: [] };
}

/** The marks of one calculation that still stand, oldest first. */
export function activeFacts(state: FakeState, payrollEmployeeId: string): FactOut[] {
  const facts = payoutsStore(state).facts.filter((f) => f.payroll_employee_id === payrollEmployeeId);
  const reversed = new Set(facts.map((f) => f.reversal_of_id).filter(Boolean));
  return facts.filter((f) => !f.reversal_of_id && !reversed.has(f.id));
}

/** The active payout-details application of a person. */
export function activeApplication(state: FakeState, employeeId: string): ApplicationOut | undefined {
  return payoutsStore(state).applications.find((a) => a.employee_id === employeeId && a.is_active);
}

export function officialPeriodFor(state: FakeState, year: number, month: number): { id: string; employees: Set<string> } | null {
  const store = state.find('official');
  if (!store) return null;
  const period = store.periods.find((p) => p.payroll_year === year && p.payroll_month === month);
  if (!period) return null;
  return { id: period.id, employees: new Set(store.rows.filter((r) => r.official_period_id === period.id).map((r) => r.employee_id)) };
}

/** A new payout mark of a person's calculation, with the details of their active application. */
export function payoutMark(
  person: { id: string; employee_id: string },
  employeeName: string | undefined,
  application: ApplicationOut | undefined,
  mark: { id: string; amount: number; paid_at: string; method_used?: PayoutMethod | null; proof_file_id?: string | null },
): FactOut {
  return {
    id: mark.id,
    payroll_employee_id: person.id,
    employee_id: person.employee_id,
    employee_name: employeeName ?? person.employee_id,
    amount: kopecks(mark.amount),
    paid_at: mark.paid_at,
    method_used: mark.method_used ?? application?.method ?? null,
    last4: application?.card_last4 ?? application?.phone?.slice(-4) ?? null,
    proof_file_id: mark.proof_file_id ?? null,
    reversal_of_id: null,
    reversal_basis: null,
  };
}
