// Who sees what in the fake server's organisation, people and money areas: the fields a person may
// not see leave the answer (the key is absent, which is a different fact from null), and a site
// senior sees only the sites in their scope.
// Decisions:
// - Hidden fields come from the signed-in person's `hidden_fields`, the list the real server
//   sends at sign-in; only keys a record declares as "may be absent" are ever removed, so a
//   mistaken entry cannot make an always-present key vanish and break a screen.
// - The site senior's scope is the sites whose senior is the person's employee card, together with
//   the sites listed on the account (`site_ids` of the users area, when it is seeded); a senior
//   without either sees no site rather than every site; `visibleSites` is that rule applied to
//   the organisation's sites, for every area that lists sites or their months.
// - The people of that scope (`seesEmployee`, for every area that answers about a person): the
//   person's own card, and whoever has a placement at one of the sites that is in force, still to
//   come or ended no earlier than last month, whose hours the senior still answers for. (Any
//   placement ever once made a link, so a guard who left the site months ago stayed listed.)
import type { SiteOut } from '@/shared/api/endpoints/org';
import type { FakeUser, RequestContext } from '../../core/http';
import { addMonths, monthStart } from '../../core/calendar';
import type { FakeState } from '../../core/state';

export const FIELD_MANAGER_ROLE = 'field_manager';

/** A copy of `record` without the optional keys the person may not see. */
export function withoutHidden<T extends object>(
  record: T,
  user: FakeUser | null,
  optionalKeys: readonly (keyof T)[],
): T {
  if (!user || user.hidden_fields.length === 0) return { ...record };
  const copy = { ...record } as Record<PropertyKey, unknown>;
  for (const key of optionalKeys)
    if (user.hidden_fields.includes(String(key))) delete copy[key as PropertyKey];
  return copy as T;
}

/** True when the person's answers are limited to their own sites. */
export function isSiteScoped(user: FakeUser): boolean {
  return user.roles.includes(FIELD_MANAGER_ROLE) && !user.permissions.includes('core.dictionary.edit');
}

/** The ids of the sites a scoped person may see, or null when the person sees every site. */
export function siteScope(
  state: FakeState,
  user: FakeUser,
  sites: readonly { id: string; field_manager_employee_id: string | null }[],
): Set<string> | null {
  if (!isSiteScoped(user)) return null;
  const scope = new Set<string>();
  for (const site of sites)
    if (user.employee_id && site.field_manager_employee_id === user.employee_id) scope.add(site.id);
  const accounts = state.find('users')?.accounts;
  for (const id of accounts?.find((a) => a.id === user.id)?.site_ids ?? []) scope.add(id);
  return scope;
}

/** The sites the person may see. */
export function visibleSites(ctx: RequestContext, user: FakeUser): SiteOut[] {
  const sites = ctx.state.store('org').sites;
  const scope = siteScope(ctx.state, user, sites);
  return scope ? sites.filter((s) => scope.has(s.id)) : sites;
}

/** Whether a placement makes its person one of the people of its site now. */
export function linksNow(state: FakeState, placement: { date_to: string | null }): boolean {
  const today = state.today;
  const lastMonth = addMonths(monthStart(+today.slice(0, 4), +today.slice(5, 7)), -1);
  return placement.date_to === null || placement.date_to >= lastMonth;
}

/** Whether the person sees this employee: everybody when not scoped, else the people of the scope. */
export function seesEmployee(
  state: FakeState,
  user: FakeUser,
  employeeId: string,
  scope: Set<string> | null = siteScope(state, user, state.store('org').sites),
): boolean {
  if (!scope || employeeId === user.employee_id) return true;
  return (state.find('people')?.assignments ?? []).some(
    (a) => a.employee_id === employeeId && scope.has(a.site_id) && linksNow(state, a),
  );
}
