// Where the fake hiring service meets the people registry: a promoted candidate becomes an
// employee of the people area, and the seeded hired candidates are people who already work there.
// Decisions:
// - The people area's own store and builder are used (reached by name, `state.store('people')`),
//   so the new employee is a whole record of the registry: HR finds the person in «Люди» under the
//   surname, first name and phone of the candidate card, with a personnel number, in reserve (no
//   assignment yet), with one state-history line saying where the person came from.
// - An employment type the organisation does not know is refused like the people area refuses it;
//   none given leaves the type empty (it is set later in the employee card).
// - The seeded hired candidates take the names, phone and hiring date of existing employees (the
//   first ones after the fixed records the other areas lean on), so the link "Открыть в разделе
//   «Люди»" of a hired card opens a real person and not an unknown id.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { fail, type FakeUser } from '../../core/http';
import type { FakeState } from '../../core/state';
import { buildEmployee } from '../people-kit/rules';
import type { CandidateRecord } from './store';

/** The next free personnel number of the registry ("ТН-1321"). */
function nextPersonnelNo(employees: readonly EmployeeOut[]): string {
  let max = 1000;
  for (const e of employees) {
    const m = /^ТН-(\d+)$/.exec(e.personnel_no ?? '');
    if (m) max = Math.max(max, Number(m[1]));
  }
  return `ТН-${max + 1}`;
}

/** Creates the employee of a promoted candidate in the people area and answers it. */
export function employeeOfCandidate(
  state: FakeState,
  c: CandidateRecord,
  p: { hired_at: string; employment_type_id: string | null },
  who: FakeUser,
): EmployeeOut {
  const people = state.store('people');
  const type = p.employment_type_id
    ? state.store('org').employmentTypes.find((t) => t.id === p.employment_type_id && t.is_active)
    : undefined;
  if (p.employment_type_id && !type)
    fail(422, 'validation_error', 'Тип оформления не найден', {
      fields: { employment_type_id: 'Выберите тип из справочника' },
    });
  const employee = buildEmployee({
    id: state.nextId('emp'),
    last_name: c.last_name!,
    first_name: c.first_name!,
    middle_name: c.middle_name,
    birth_date: c.birth_date,
    phone_normalized: c.phone_normalized,
    city: c.city,
    region: c.region,
    personnel_no: nextPersonnelNo(people.employees),
    status: 'reserve',
    hired_at: p.hired_at,
    employment_type_id: type?.id ?? null,
    employment_type_title: type?.title ?? null,
  });
  people.employees.push(employee);
  people.statusHistory.push({
    id: state.nextId('sh'),
    employee_id: employee.id,
    status_from: null,
    status_to: employee.status,
    changed_at: state.now(),
    changed_by: who.id,
    basis: 'Оформлен из найма',
  });
  return employee;
}

/** Fixed employees of the people area (emp-0001…emp-0010) that other areas and tests lean on. */
const FIXED = 10;

/** Gives each seeded hired candidate a real employee of the registry to be. */
export function linkHiredToPeople(state: FakeState, candidates: CandidateRecord[]): void {
  const free = state
    .store('people')
    .employees.slice(FIXED)
    .filter((e) => e.status !== 'fired' && e.hired_at);
  let next = 0;
  for (const c of candidates) {
    if (c.status !== 'hired') continue;
    const e = free[next++];
    if (!e) break;
    c.employee_id = e.id;
    c.last_name = e.last_name;
    c.first_name = e.first_name;
    c.middle_name = e.middle_name;
    c.display_name = e.display_name;
    c.phone_normalized = e.phone_normalized;
    c.phone_raw = e.phone_normalized ? `8${e.phone_normalized.slice(1)}` : null;
    c.hired_at = e.hired_at;
  }
}
