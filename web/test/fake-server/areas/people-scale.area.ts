// More people for measuring the register at scale: POST `/__fake/people/grow` {count} adds generated employees
// until the register holds the asked number, with names, states, types and sites drawn like the
// demo's own, so the list and its tabs look as they would in a large company.
// Decision: generated people get a site (and its city and region) but no assignment: the register
// shows where people stand, and thousands of assignments would only slow the other areas' reads
// without changing what is measured. A reset of the fake server removes them.
import type { EmployeeStatus } from '@/shared/api/endpoints/people';
import { defineArea } from '../core/area';
import { fail } from '../core/http';
import { createRng } from '../core/rng';
import type { FakeState } from '../core/state';
import { buildEmployee } from './people-kit/rules';
import { randomName } from './people-kit/names';

const STATES: EmployeeStatus[] = [
  'on_shift',
  'on_shift',
  'on_shift',
  'between_shifts',
  'reserve',
  'leave',
  'sick',
  'fired',
];

/** Grows the register to `count` people (never shrinks it); answers the new head count. */
export function growPeople(state: FakeState, count: number): number {
  const store = state.store('people');
  const org = state.store('org');
  const sites = org.sites.filter((s) => s.is_active);
  const types = org.employmentTypes;
  const rng = createRng(count);
  for (let n = store.employees.length + 1; store.employees.length < count; n++) {
    const status = rng.pick(STATES);
    const site = status === 'fired' || status === 'reserve' ? null : rng.pick(sites);
    const type = rng.chance(0.15) ? null : rng.pick(types);
    store.employees.push(
      buildEmployee({
        id: `emp-g${String(n).padStart(5, '0')}`,
        ...randomName(rng),
        personnel_no: `ТН-${100000 + n}`,
        phone_normalized: `+79${String(100000000 + n * 37).slice(0, 9)}`,
        status,
        fired_at: status === 'fired' ? '2026-01-15' : null,
        employment_type_id: type?.id ?? null,
        employment_type_title: type?.title ?? null,
        site_id: site?.id ?? null,
        site_name: site?.name ?? null,
        city: site?.city ?? null,
        region: site?.region ?? null,
        guard_category: rng.pick([4, 4, 5, 6]),
        has_debt: rng.chance(0.08),
      }),
    );
  }
  return store.employees.length;
}

export default defineArea({
  name: 'people-scale',
  routes(router) {
    router.post('/__fake/people/grow', (ctx) => {
      const count = Number(ctx.objectBody().count);
      if (!Number.isSafeInteger(count) || count < 0)
        fail(422, 'validation_error', 'count must be a whole number');
      return { total: growPeople(ctx.state, count) };
    });
  },
});
