// What the payroll areas of the fake server read of the seeded organisation and people: sites
// with their legal entity and city, posts, employees and their assignments. One reader, so the
// timesheet, pay sheets, official contour, payslips and reports all see the same people on the
// same sites, and none of them seeds a second organisation.
// Decisions:
// - The organisation and people stores stay the people area's and the organisation area's; this
//   file only reads them (a pay sheet's row refers to an assignment by its id, never a copy).
// - Months are plain year and month; an assignment takes part in a month when its first day is on
//   or before the month's last day and its last day (inclusive) is on or after the first.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { LegalEntityOut, PostOut, SiteOut } from '@/shared/api/endpoints/org';
import { monthEnd, monthName, monthStart, shiftMonth } from '../../core/calendar';
import type { FakeState } from '../../core/state';
import type { AssignmentRecord } from '../people-kit/rules';

type AssignmentOut = AssignmentRecord;

/** The server's demo month: the calendar month before `today` (the payroll month). */
export function demoMonth(state: FakeState): { year: number; month: number } {
  const [y, m] = state.today.split('-').map(Number) as [number, number];
  return shiftMonth(y, m, -1);
}

/** A month as the pay sheets' texts write it ("август 2026"). */
export const monthTitle = (year: number, month: number) => `${monthName(month)} ${year}`;

export interface OrgView {
  sites: SiteOut[];
  posts: PostOut[];
  legalEntities: LegalEntityOut[];
  employees: EmployeeOut[];
  assignments: AssignmentOut[];
  site(id: string): SiteOut | undefined;
  post(id: string): PostOut | undefined;
  employee(id: string): EmployeeOut | undefined;
  assignment(id: string): AssignmentOut | undefined;
  legalEntityName(id: string): string;
  /** Assignments at the site that take part in the month, by the post's and the person's order. */
  assignmentsIn(siteId: string, year: number, month: number): AssignmentOut[];
}

export function orgView(state: FakeState): OrgView {
  const org = state.store('org');
  const people = state.find('people') ?? { employees: [], assignments: [] as AssignmentRecord[] };
  const byId = <T extends { id: string }>(list: T[]) => {
    const map = new Map(list.map((x) => [x.id, x]));
    return (id: string) => map.get(id);
  };
  const site = byId(org.sites);
  const post = byId(org.posts);
  const employee = byId(people.employees);
  const assignment = byId(people.assignments);
  const entity = byId(org.legalEntities);
  // Assignments by site, in the post's and the person's order, built once per reading.
  let index: Map<string, AssignmentOut[]> | null = null;
  const bySite = () => {
    if (index) return index;
    index = new Map();
    for (const a of people.assignments) index.set(a.site_id, [...(index.get(a.site_id) ?? []), a]);
    for (const list of index.values()) list.sort((a, b) => a.post_id.localeCompare(b.post_id) || a.employee_name.localeCompare(b.employee_name, 'ru'));
    return index;
  };
  return {
    sites: org.sites,
    posts: org.posts,
    legalEntities: org.legalEntities,
    employees: people.employees,
    assignments: people.assignments,
    site,
    post,
    employee,
    assignment,
    legalEntityName: (id) => entity(id)?.short_name ?? entity(id)?.name ?? id,
    assignmentsIn(siteId, year, month) {
      const first = monthStart(year, month);
      const last = monthEnd(year, month);
      return (bySite().get(siteId) ?? []).filter((a) => a.date_from <= last && (a.date_to === null || a.date_to >= first));
    },
  };
}
