// The people area's records as other areas build and read them: the assignment as kept, a new
// employee card with every field the wire record has, and the assignment a person holds on a day.
// Decisions:
// - A card is built whole (defaults for every field the caller leaves out, the display name made
//   from the three parts), so hiring's new employee and the scale server's thousands of cards
//   have the same shape as the seeded ones.
// - The assignment of a day is the latest one that has begun and not ended by then, the same
//   answer for the losses area's legal entity of a debt as for the card.
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import type { DecimalString } from '@/shared/api/types';
import type { AreaStores } from '../../core/area';
import { displayName } from './names';

/** An assignment as kept: the wire record's own fields plus the pair a `by_target` rate came from. */
export interface AssignmentRecord extends Omit<
  AssignmentOut,
  'warnings' | 'staffing' | 'site_active' | 'post_active'
> {
  fact_hours_for_target: DecimalString | null;
  /** Days added by extensions, one entry per accepted new last day. */
  extensions: string[];
}

/** A whole employee card: the given fields over the defaults of a new card in reserve. */
export function buildEmployee(
  fields: Pick<EmployeeOut, 'id' | 'last_name' | 'first_name'> & Partial<EmployeeOut>,
): EmployeeOut {
  const middle = fields.middle_name ?? null;
  return {
    display_name: displayName({
      last_name: fields.last_name,
      first_name: fields.first_name,
      middle_name: middle,
    }),
    middle_name: middle,
    personnel_no: null,
    phone_normalized: null,
    phone_extra: null,
    city: null,
    status: 'reserve',
    hired_at: null,
    fired_at: null,
    employment_type_id: null,
    employment_type_title: null,
    site_id: null,
    site_name: null,
    region: null,
    guard_category: null,
    has_debt: false,
    ticket_compensation_used: false,
    birth_date: null,
    ...fields,
  };
}

/** The assignment the person holds on `today`: the latest begun and not ended. */
export function currentAssignment(
  store: AreaStores['people'],
  employeeId: string,
  today: string,
): AssignmentRecord | undefined {
  return store.assignments
    .filter(
      (a) =>
        a.employee_id === employeeId && a.date_from <= today && (a.date_to === null || a.date_to >= today),
    )
    .sort((a, b) => b.date_from.localeCompare(a.date_from))[0];
}
