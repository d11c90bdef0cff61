// The hiring section's address vocabulary: its eight views with rights and layout, the filter
// keys, card tabs, panel kinds and the pure functions that build its addresses; every screen reads
// and writes its address only through here.
// Decisions:
// - Everything shown follows from the address, so a link opens the same screen; values go through
//   the frame's builders, so a tag "a&b=c#" or an id with "/" stays one value.
// - `HIRING_VIEWS` order is the switcher's tab order and the fallback order for a missing right.
// - A view switch keeps only the filters the target understands, since an invisible filter gives
//   an empty list with no reason; search survives only between candidates and the blacklist (both
//   search surname and phone); card tab, panels and open row never survive, the sort does.
// - An unknown card tab reads as the first tab, so a hand-edited link still opens the card.
import { buildPath } from '@/shared/routing/paths';
import { buildSearch, EMPTY_SEARCH, pushPanel, type SearchState } from '@/shared/routing/search';

export const SECTION = 'hiring';

export const HIRING_VIEWS = [
  'candidates',
  'funnel',
  'blacklist',
  'drafts',
  'checks',
  'accounts',
  'dialogs',
  'library',
] as const;
export type HiringView = (typeof HIRING_VIEWS)[number];

export const DEFAULT_VIEW: HiringView = 'candidates';

export const VIEW_TITLES: Readonly<Record<HiringView, string>> = {
  candidates: 'Кандидаты',
  funnel: 'Воронка',
  blacklist: 'Чёрный список',
  drafts: 'Предложения',
  checks: 'Сверки',
  accounts: 'Площадка',
  dialogs: 'Переписка',
  library: 'Ответы помощника',
};

export const VIEW_PERMISSION: Readonly<Record<HiringView, string>> = {
  candidates: 'hiring.candidate.view',
  funnel: 'hiring.candidate.funnel',
  blacklist: 'hiring.blacklist.view',
  drafts: 'hiring.blacklist.review',
  checks: 'hiring.blacklist.review',
  accounts: 'hiring.avito.view',
  dialogs: 'hiring.assistant.view',
  library: 'hiring.assistant.view',
};

/** Views with no list and no detail column. */
export const FULL_WIDTH_VIEWS: ReadonlySet<HiringView> = new Set<HiringView>(['funnel', 'checks', 'library']);

export const FILTER_STATUS = 'status';
export const FILTER_OWNER = 'owner';
export const FILTER_CITY = 'city';
export const FILTER_REGION = 'region';
export const FILTER_TAG = 'tag';
export const FILTER_ACCOUNT = 'account';
export const FILTER_IMPORT = 'import';
export const FILTER_VERDICT = 'verdict';
export const FILTER_CANDIDATE = 'candidate';
export const FILTER_STEP = 'step';
export const FILTER_SINCE = 'since';
export const FILTER_STUCK = 'stuck';

export const FILTERS_BY_VIEW: Readonly<Record<HiringView, readonly string[]>> = {
  candidates: [FILTER_STATUS, FILTER_OWNER, FILTER_CITY, FILTER_TAG],
  funnel: [FILTER_SINCE, FILTER_STUCK],
  blacklist: [FILTER_STATUS, FILTER_REGION],
  drafts: [FILTER_IMPORT, FILTER_VERDICT],
  checks: [FILTER_CANDIDATE],
  accounts: [],
  dialogs: [FILTER_STATUS, FILTER_ACCOUNT],
  library: [FILTER_STATUS, FILTER_STEP, FILTER_ACCOUNT],
};

/** The views where the service searches by surname and phone, so the search text is kept. */
export const SEARCH_VIEWS: ReadonlySet<HiringView> = new Set<HiringView>(['candidates', 'blacklist']);

export const CANDIDATE_TABS = ['overview', 'applications', 'history', 'hiring'] as const;
export type CandidateTab = (typeof CANDIDATE_TABS)[number];
export const DEFAULT_CANDIDATE_TAB: CandidateTab = 'overview';

export const ACCOUNT_TABS = ['access', 'vacancies', 'exchange'] as const;
export type AccountTab = (typeof ACCOUNT_TABS)[number];
export const DEFAULT_ACCOUNT_TAB: AccountTab = 'access';

/** The id of a panel that starts from nothing. */
export const BLANK = 'new';

export const PANEL_NEW_CANDIDATE = 'new-candidate';
export const PANEL_CANDIDATE_STATUS = 'cand-status';
export const PANEL_CANDIDATE_NOTE = 'cand-note';
export const PANEL_CANDIDATE_TAGS = 'cand-tags';
export const PANEL_NEW_ENTRY = 'new-entry';
export const PANEL_ENTRY_LIFT = 'entry-lift';
export const PANEL_DRAFT_DECISION = 'draft-decision';
export const PANEL_NEW_IMPORT = 'new-import';
export const PANEL_NEW_ACCOUNT = 'new-account';
export const PANEL_CREDENTIALS = 'acc-credentials';
export const PANEL_NEW_VACANCY = 'new-vacancy';
export const PANEL_BULK_EDIT = 'bulk-edit';
export const PANEL_ASSISTANT_SETTINGS = 'assistant-mode';
export const PANEL_NEW_PHRASE = 'new-phrase';

/** The parsed address of the section; every list, card and full-width view takes it as `route`. */
export interface HiringRoute {
  view: HiringView;
  /** The selected row of `/r/<id>`. */
  rowId?: string;
  search: SearchState;
}

export function isHiringView(value: unknown): value is HiringView {
  return typeof value === 'string' && (HIRING_VIEWS as readonly string[]).includes(value);
}

export function candidateTab(value: string | undefined): CandidateTab {
  return (CANDIDATE_TABS as readonly string[]).includes(value ?? '')
    ? (value as CandidateTab)
    : DEFAULT_CANDIDATE_TAB;
}

export function accountTab(value: string | undefined): AccountTab {
  return (ACCOUNT_TABS as readonly string[]).includes(value ?? '')
    ? (value as AccountTab)
    : DEFAULT_ACCOUNT_TAB;
}

/** `/hiring/<view>`, `/r/<row>` when given, then the search in the frame's fixed order. */
export function hiringHref(view: HiringView, search: SearchState = EMPTY_SEARCH, rowId?: string): string {
  return `${buildPath({ section: SECTION, view, ...(rowId != null ? { rowId } : {}) })}${buildSearch(search)}`;
}

/** The current screen with one more panel on top (an open equal panel moves up instead). */
export function openPanelHref(route: HiringRoute, panel: string, id: string): string {
  return hiringHref(route.view, pushPanel(route.search, { view: panel, id }), route.rowId);
}

/** The value of one filter of the address; an inherited key ("__proto__") is no filter. */
export function filterValue(search: SearchState, key: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(search.filters, key) ? search.filters[key] : undefined;
}

/** A copy with the search text set to the trimmed text, or removed when it is blank. */
export function withSearchText(search: SearchState, text: string): SearchState {
  const q = text.trim();
  const { q: _q, ...rest } = search;
  return q ? { ...rest, q } : rest;
}

/** A copy with one filter set; an undefined or empty value removes the key. */
export function setFilter(search: SearchState, key: string, value: string | undefined): SearchState {
  // Object.fromEntries defines own properties, so a key such as "__proto__" never reaches a prototype.
  const kept = Object.entries(search.filters).filter(([k]) => k !== key);
  if (value !== undefined && value !== '') kept.push([key, value]);
  return { ...search, filters: Object.fromEntries(kept) };
}

/** The address of another view: its own filters kept, `q` only between the search views. */
export function switchViewHref(to: HiringView, search: SearchState): string {
  const понятные = FILTERS_BY_VIEW[to];
  let next: SearchState = { filters: {}, panels: [] };
  for (const key of понятные) {
    next = setFilter(next, key, filterValue(search, key));
  }
  if (search.q && SEARCH_VIEWS.has(to)) next.q = search.q;
  if (search.sort) next.sort = search.sort;
  return hiringHref(to, next);
}

/** A candidate's card with nothing else: no filters, no tab, no panels. */
export function candidateHref(candidateId: string): string {
  return hiringHref('candidates', EMPTY_SEARCH, candidateId);
}

/** Every candidate carrying a tag. */
export function tagHref(tag: string): string {
  return hiringHref('candidates', setFilter(EMPTY_SEARCH, FILTER_TAG, tag));
}

/** The employee card in the people section (its agreed address: `/people/employees/r/<id>`). */
export function employeeHref(employeeId: string): string {
  return buildPath({ section: 'people', view: 'employees', rowId: employeeId });
}
