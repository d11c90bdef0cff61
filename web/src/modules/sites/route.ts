// The address vocabulary of the sites section: its three views, filter keys, the site card's
// tabs, panel kinds, and the pure functions that build its addresses; screens read and write the
// address only through it.
// Decisions:
// - The whole screen follows from the address, so a link opens the same screen; values are
//   percent-encoded by the frame's builders ("{siteId}/{postId}" travels as one value).
// - A view switch carries only what fits: the site to posts, customer and active flag to objects,
//   nothing to customers; search is dropped only on the way to posts; tab and row never survive.
// - The post-staffing wizard has two entries (people, the site card) and one kind, written here as
//   the same literal as in the people section, since sections never import each other.
// - An unknown card tab reads as the overview, so a hand-edited link still opens the card.
import { buildPath } from '@/shared/routing/paths';
import { buildSearch, EMPTY_SEARCH, pushPanel, type SearchState } from '@/shared/routing/search';

export const SECTION = 'sites';

export const SITE_VIEWS = ['objects', 'customers', 'posts'] as const;
export type SitesView = (typeof SITE_VIEWS)[number];
export const DEFAULT_VIEW: SitesView = 'objects';

export const VIEW_TITLES: Readonly<Record<SitesView, string>> = {
  objects: 'Объекты',
  customers: 'Заказчики',
  posts: 'Посты',
};

/** "true": only active sites; anything else or no key: all. */
export const FILTER_ACTIVE = 'active';
/** A customer id: only this customer's sites; also the new-site wizard's customer. */
export const FILTER_CUSTOMER = 'customer';
/** A site id: the required context of the posts view. */
export const FILTER_SITE = 'site';
/** A month as "YYYY-MM": the norm tab of the site card. */
export const FILTER_PERIOD = 'period';

export const CARD_TABS = ['overview', 'posts', 'norm', 'staffing', 'payroll'] as const;
export type CardTab = (typeof CARD_TABS)[number];
export const DEFAULT_TAB: CardTab = 'overview';

export const NEW_SITE_BLANK = 'new';
export const NEW_CUSTOMER_BLANK = 'new';

export const PANEL_NEW_SITE = 'new-site';
export const PANEL_EDIT_SITE = 'site-edit';
export const PANEL_NEW_POST = 'new-post';
export const PANEL_EDIT_POST = 'post-edit';
export const PANEL_EDIT_CUSTOMER = 'customer-edit';
export const PANEL_EDIT_CONTRACT = 'contract-edit';
export const PANEL_NEW_CUSTOMER = 'new-customer';
/** The people section's post-staffing wizard; the same kind it registers. */
export const PANEL_STAFF_POST = 'site-staff';

/** The parsed address of the section; every list and card takes it as `route`. */
export interface SitesRoute {
  view: SitesView;
  /** The selected row: a site in `objects`, a customer in `customers`, a post in `posts`. */
  rowId?: string;
  search: SearchState;
}

export function isSitesView(value: string | undefined): value is SitesView {
  return typeof value === 'string' && (SITE_VIEWS as readonly string[]).includes(value);
}

export function cardTab(value: string | undefined): CardTab {
  return (CARD_TABS as readonly string[]).includes(value ?? '') ? (value as CardTab) : DEFAULT_TAB;
}

/** A filter's value as an own property of the address, or undefined. */
export function фильтр(search: SearchState, key: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(search.filters, key) ? search.filters[key] : undefined;
}

/** "/sites/{view}", "/r/{rowId}" when given, then the search in the frame's fixed order. */
export function sitesHref(view: SitesView, search: SearchState = EMPTY_SEARCH, rowId?: string): string {
  return `${buildPath({ section: SECTION, view, ...(rowId != null ? { rowId } : {}) })}${buildSearch(search)}`;
}

/** A copy with one filter set; an undefined or empty value removes the key, the others stay. */
export function setFilter(search: SearchState, key: string, value: string | undefined): SearchState {
  // Object.fromEntries defines own properties, so a key such as "__proto__" never reaches a prototype.
  const kept = Object.entries(search.filters).filter(([k]) => k !== key);
  if (value !== undefined && value !== '') kept.push([key, value]);
  return { ...search, filters: Object.fromEntries(kept) };
}

/** The current screen with one more panel on top (an open equal panel moves up instead). */
function withPanel(route: SitesRoute, kind: string, id: string): string {
  return sitesHref(route.view, pushPanel(route.search, { view: kind, id }), route.rowId);
}

export function openNewSiteHref(route: SitesRoute): string {
  return withPanel(route, PANEL_NEW_SITE, фильтр(route.search, FILTER_CUSTOMER) || NEW_SITE_BLANK);
}

/** The current view with the filters replaced by this customer's and the wizard for it on top. */
export function openNewSiteForCustomerHref(route: SitesRoute, customerId: string): string {
  const search = pushPanel(
    { ...route.search, filters: { [FILTER_CUSTOMER]: customerId } },
    { view: PANEL_NEW_SITE, id: customerId },
  );
  return sitesHref(route.view, search, route.rowId);
}

export function openNewCustomerHref(route: SitesRoute): string {
  return withPanel(route, PANEL_NEW_CUSTOMER, NEW_CUSTOMER_BLANK);
}

export function openEditSiteHref(route: SitesRoute, siteId: string): string {
  return withPanel(route, PANEL_EDIT_SITE, siteId);
}

export function openEditCustomerHref(route: SitesRoute, customerId: string): string {
  return withPanel(route, PANEL_EDIT_CUSTOMER, customerId);
}

export function openEditContractHref(route: SitesRoute, contractId: string): string {
  return withPanel(route, PANEL_EDIT_CONTRACT, contractId);
}

export function openEditPostHref(route: SitesRoute, siteId: string, postId: string): string {
  return withPanel(route, PANEL_EDIT_POST, `${siteId}/${postId}`);
}

export function openNewPostHref(route: SitesRoute, siteId: string): string {
  return withPanel(route, PANEL_NEW_POST, siteId);
}

export function openStaffPostHref(route: SitesRoute, siteId: string): string {
  return withPanel(route, PANEL_STAFF_POST, siteId);
}

/** The two ids of a post-edit panel, or null when the id does not hold exactly both. */
export function разобратьПост(id: string): { siteId: string; postId: string } | null {
  const части = id.split('/');
  if (части.length !== 2) return null;
  const [siteId, postId] = части as [string, string];
  return siteId !== '' && postId !== '' ? { siteId, postId } : null;
}

/** The address of another view with what makes sense there; no row, no tab. */
export function switchViewHref(from: SitesView, to: SitesView, search: SearchState, rowId?: string): string {
  let filters: Record<string, string> = {};
  if (to === 'posts') {
    const site = from === 'objects' && rowId ? rowId : фильтр(search, FILTER_SITE);
    if (site) filters = { [FILTER_SITE]: site };
  } else if (to === 'objects') {
    const customer = from === 'customers' && rowId ? rowId : фильтр(search, FILTER_CUSTOMER);
    if (customer) filters = setFilter({ filters, panels: [] }, FILTER_CUSTOMER, customer).filters;
    const active = фильтр(search, FILTER_ACTIVE);
    if (active) filters = setFilter({ filters, panels: [] }, FILTER_ACTIVE, active).filters;
  }
  const next: SearchState = { filters, panels: search.panels };
  if (search.q && to !== 'posts') next.q = search.q;
  if (search.sort) next.sort = search.sort;
  return sitesHref(to, next);
}

/** A site's card in the objects view with the given search, its tab replaced (none: overview). */
export function siteCardHref(search: SearchState, siteId: string, tab?: CardTab): string {
  const { tab: _tab, ...rest } = search;
  return sitesHref('objects', tab && tab !== DEFAULT_TAB ? { ...rest, tab } : rest, siteId);
}

/** The search without its filters and panels: what a link to another place keeps. */
export function безОтборов(search: SearchState): SearchState {
  const { tab: _tab, ...rest } = search;
  return { ...rest, filters: {}, panels: [] };
}

/** The posts view of one site: the search kept with its filters replaced by the site, no tab or row. */
export function postsOfSiteHref(search: SearchState, siteId: string): string {
  const { tab: _tab, ...rest } = search;
  return sitesHref('posts', { ...rest, filters: { [FILTER_SITE]: siteId } });
}
