// The address vocabulary of the people section: views, filter keys, the state tab, the card's
// tabs, panel kinds and every link the section, card and panels build. Screens only read it.
// Decisions:
// - A type of employment is addressed by id ("type-<id>", "type-none" for no type), never by a
//   slug of its title, which an administrator's renaming would break.
// - The open state tab comes from the address only, never from loaded data, so it does not
//   flicker while the answer travels. A clean address opens "На вахте"; a search, filter or type
//   view opens "Все" (who narrows expects nobody hidden); an unreadable `f.status` opens "Все".
// - The state filter never counts as narrowing; neither do a category other than 4, 5 or 6 or a
//   debt filter other than "true", as in the register's query.
// - A view switch keeps search, sort and filters (comparing slices is its point) and drops the
//   row, card tab and panels, which belong to the former slice.
import type { EmployeeStatus } from '@/shared/api/endpoints/people';
import { isEmployeeStatus } from '@/shared/api/endpoints/people';
import { buildPath, parsePath } from '@/shared/routing/paths';
import { buildSearch, EMPTY_SEARCH, parseSearch, pushPanel, type SearchState } from '@/shared/routing/search';
import { isGuardCategory } from './dictionaries';

export const SECTION = 'people';

export type PeopleView = { kind: 'all' } | { kind: 'employment'; typeId: string | null };

export const DEFAULT_VIEW: PeopleView = Object.freeze({ kind: 'all' });

export const VIEW_ALL = 'employees';
export const VIEW_TYPE_PREFIX = 'type-';
export const VIEW_NO_TYPE = 'type-none';

export const FILTER_STATUS = 'status';
export const FILTER_SITE = 'site';
export const FILTER_DEBT = 'debt';
export const FILTER_CATEGORY = 'category';
export const FILTER_REGION = 'region';

export const STATUS_ALL = 'all';
export type RegistryTab = EmployeeStatus | typeof STATUS_ALL;
export const DEFAULT_STATUS: EmployeeStatus = 'on_shift';

export const CARD_TABS = [
  'overview',
  'documents',
  'assignments',
  'payouts',
  'debts',
  'payslip',
  'history',
  'access',
] as const;
export type CardTab = (typeof CARD_TABS)[number];
export const DEFAULT_TAB: CardTab = 'overview';

export const PANEL_NEW_EMPLOYEE = 'new-employee';
export const NEW_EMPLOYEE_BLANK = 'new';
export const PANEL_EDIT_EMPLOYEE = 'emp-edit';
export const PANEL_STATUS = 'emp-status';
export const PANEL_DOCUMENT = 'emp-doc';
export const PANEL_PAYOUT = 'emp-payout';
export const PANEL_ASSIGN = 'emp-assign';
export const PANEL_TRANSFER = 'asgn-transfer';
export const PANEL_CLOSE = 'asgn-close';
export const PANEL_EXTEND = 'asgn-extend';
export const PANEL_RATE = 'asgn-rate';
export const PANEL_INVITE = 'emp-invite';
export const INVITE_FROM_REGISTRY = 'выбор';
export const PANEL_STAFF_POST = 'site-staff';
export const STAFF_FROM_REGISTRY = 'выбор';

/** The parsed address of the section. */
export interface PeopleRoute {
  view: PeopleView;
  rowId?: string;
  search: SearchState;
}

export function viewSlug(view: PeopleView): string {
  if (view.kind === 'all') return VIEW_ALL;
  return view.typeId === null ? VIEW_NO_TYPE : `${VIEW_TYPE_PREFIX}${view.typeId}`;
}

/** The view of a slug; null when the section has no such view. */
export function parseView(slug: string | null | undefined): PeopleView | null {
  if (slug == null || slug === VIEW_ALL) return DEFAULT_VIEW;
  if (slug === VIEW_NO_TYPE) return { kind: 'employment', typeId: null };
  if (slug.startsWith(VIEW_TYPE_PREFIX) && slug.length > VIEW_TYPE_PREFIX.length) {
    return { kind: 'employment', typeId: slug.slice(VIEW_TYPE_PREFIX.length) };
  }
  return null;
}

export function sameView(a: PeopleView, b: PeopleView): boolean {
  if (a.kind === 'all' || b.kind === 'all') return a.kind === b.kind;
  return a.typeId === b.typeId;
}

/** /people/<slug>[/r/<row>] with the search part. */
export function peopleHref(view: PeopleView, search: SearchState = EMPTY_SEARCH, rowId?: string): string {
  return buildPath({ section: SECTION, view: viewSlug(view), rowId }) + buildSearch(search);
}

/** The employee's card in the whole register, optionally on one of its tabs. */
export function cardHref(employeeId: string, tab?: CardTab): string {
  const search: SearchState = { filters: {}, panels: [], ...(tab && tab !== DEFAULT_TAB ? { tab } : {}) };
  return peopleHref(DEFAULT_VIEW, search, employeeId);
}

/** Dismissed people who still owe, as the cases queue and the debts registry link to them. */
export const FIRED_WITH_DEBT_HREF = peopleHref(DEFAULT_VIEW, {
  filters: { [FILTER_DEBT]: 'true', [FILTER_STATUS]: 'fired' },
  panels: [],
});

/** The same address with a panel on top of the stack (an open one moves up; at most three). */
export function openPanelHref(route: PeopleRoute, kind: string, id: string): string {
  return peopleHref(route.view, pushPanel(route.search, { view: kind, id }), route.rowId);
}

export const openInviteHref = (route: PeopleRoute) =>
  openPanelHref(route, PANEL_INVITE, INVITE_FROM_REGISTRY);
export const openStaffHref = (route: PeopleRoute) =>
  openPanelHref(route, PANEL_STAFF_POST, STAFF_FROM_REGISTRY);

function положить(filters: Record<string, string>, key: string, value: string) {
  // An own property even for "__proto__": an address must never reach an object's prototype.
  Object.defineProperty(filters, key, { value, enumerable: true, writable: true, configurable: true });
}

/** One filter set, or removed when the value is missing or empty; the others stay. */
export function setFilter(search: SearchState, key: string, value: string | null | undefined): SearchState {
  const filters: Record<string, string> = {};
  for (const k of Object.keys(search.filters)) if (k !== key) положить(filters, k, search.filters[k]!);
  if (value != null && value !== '') положить(filters, key, value);
  return { ...search, filters };
}

/** Another view with the same search, sort and filters; no row, card tab or panels. */
export function switchViewHref(target: PeopleView, search: SearchState): string {
  return peopleHref(target, {
    ...(search.q ? { q: search.q } : {}),
    ...(search.sort ? { sort: search.sort } : {}),
    filters: search.filters,
    panels: [],
  });
}

/** The card tab named in the address, or the overview. */
export function cardTab(tab: string | null | undefined): CardTab {
  return (CARD_TABS as readonly string[]).includes(tab ?? '') ? (tab as CardTab) : DEFAULT_TAB;
}

const filled = (value: string | undefined) => value !== undefined && value !== '';

/** The guard category of the address when it is one the law knows. */
export function categoryFilter(search: SearchState): number | undefined {
  const value = search.filters[FILTER_CATEGORY];
  return isGuardCategory(value) ? Number(value) : undefined;
}

/** Whether the address asks for people with an unpaid debt only. */
export const debtFilter = (search: SearchState): boolean => search.filters[FILTER_DEBT] === 'true';

export function hasFilterNarrowing(view: PeopleView, search: SearchState): boolean {
  return (
    view.kind === 'employment' ||
    filled(search.filters[FILTER_SITE]) ||
    filled(search.filters[FILTER_REGION]) ||
    categoryFilter(search) !== undefined ||
    debtFilter(search)
  );
}

export function hasNarrowing(view: PeopleView, search: SearchState): boolean {
  return hasFilterNarrowing(view, search) || filled(search.q?.trim());
}

/** The open state tab, from the address only. */
export function registryTab(view: PeopleView, search: SearchState): RegistryTab {
  const status = search.filters[FILTER_STATUS];
  if (filled(status)) return isEmployeeStatus(status) ? status : STATUS_ALL;
  return hasNarrowing(view, search) ? STATUS_ALL : DEFAULT_STATUS;
}

/**
 * The open tab for a panel, which gets only an id: from the current path and query. Another
 * section, an unreadable path or an unknown view counts as the whole register.
 */
export function registryTabAtLocation(pathname: string, query: string): RegistryTab {
  const route = peopleRouteAt(pathname, query);
  return registryTab(route?.view ?? DEFAULT_VIEW, parseSearch(query));
}

/** The section's route of a location, or null when it is not a people address or view. */
export function peopleRouteAt(pathname: string, query: string): PeopleRoute | null {
  const parts = pathname.split('/').filter((p) => p !== '');
  if (parts.length === 1 && parts[0] === SECTION) return { view: DEFAULT_VIEW, search: parseSearch(query) };
  const path = parsePath(pathname);
  if (path?.section !== SECTION) return null;
  const view = parseView(path.view);
  if (!view) return null;
  return { view, ...(path.rowId ? { rowId: path.rowId } : {}), search: parseSearch(query) };
}
