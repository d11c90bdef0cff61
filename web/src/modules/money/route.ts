// The address vocabulary of «Суточные расходы»: its views, filter keys and values, the person
// card's tabs, the panel kinds, and the functions that build every address the section goes to.
// Pure: no screen logic, no React, table-tested.
// Decisions:
// - Every navigation is computed from the current address into one new address, so removing two
//   filters in a row never lets the second undo the first.
// - A filter change empties the panel stack and drops the selected row; a search keeps the panels
//   (a surname typed to issue to) but drops the row, which may have left the list.
// - A view change carries only what means the same there: legal entity, person, and the month
//   between the two registers; anything else would empty the other list without reason.
// - The default order (by age) is never written: one selection, one address.
// - The payroll section's address words are literals here, since sections never import each other
//   (views `debts`, `summary`, `sheets`, `timesheet`; filters `period`, `entity`, `open`, `focus`).
import { buildPath } from '@/shared/routing/paths';
import { buildSearch, EMPTY_SEARCH, pushPanel, type SearchState } from '@/shared/routing/search';

export const SECTION = 'money';

export const VIEW_DESK = 'accountable';
export const VIEW_CLAIMS = 'claims';
export const VIEW_ISSUES = 'issues';
export const VIEW_FLOW = 'flow';
export const VIEW_ARCHIVE = 'archive';

export type MoneyView =
  typeof VIEW_DESK | typeof VIEW_CLAIMS | typeof VIEW_ISSUES | typeof VIEW_FLOW | typeof VIEW_ARCHIVE;

export interface ОписаниеВида {
  view: MoneyView;
  title: string;
  /** The right that shows the view's tab. */
  right: string;
}

/** The views in the order of the tab strip. */
export const VIEWS: readonly ОписаниеВида[] = [
  { view: VIEW_DESK, title: 'Подотчёт', right: 'core.accountable.view' },
  { view: VIEW_CLAIMS, title: 'Очередь приёмки', right: 'core.accountable.claim_accept' },
  { view: VIEW_ISSUES, title: 'Кому выдано', right: 'core.report.view' },
  { view: VIEW_FLOW, title: 'На что потрачено', right: 'core.report.view' },
  { view: VIEW_ARCHIVE, title: 'Архив переписки', right: 'core.chat_archive.view' },
];

export const DEFAULT_VIEW: MoneyView = VIEW_DESK;
export const MONTHLY_VIEWS: readonly MoneyView[] = [VIEW_ISSUES, VIEW_FLOW];

export function isMonthlyView(view: MoneyView): boolean {
  return MONTHLY_VIEWS.includes(view);
}

/** The views beside which the period summary stands. */
export function hasSummaryBeside(view: MoneyView): boolean {
  return view === VIEW_DESK || view === VIEW_CLAIMS;
}

// ── Filters ─────────────────────────────────────────────────────────────────────────────

export const FILTER_ENTITY = 'entity';
export const FILTER_OVER_LIMIT = 'over';
export const OVER_LIMIT_ON = 'true';
export const FILTER_ORDER = 'order';
export const ORDER_BY_AMOUNT = 'amount';
export const ORDER_BY_AGE = 'age';
export const FILTER_RECEIPT = 'receipt';
export const RECEIPT_NONE = 'none';
export const FILTER_MIN_AMOUNT = 'min';
export const FILTER_ROUND = 'round';
export const ROUND_ON = 'on';
export const FILTER_PERSON = 'person';
export const FILTER_PERIOD = 'period';
export const FILTER_ARCHIVE_CHAT = 'chat';
export const FILTER_ARCHIVE_AUTHOR = 'author';
export const FILTER_FROM = 'from';
export const FILTER_TO = 'to';

// ── Person card ─────────────────────────────────────────────────────────────────────────

export const TABS = ['overview', 'issues', 'claims', 'transfers', 'returns'] as const;
export type PersonTab = (typeof TABS)[number];
export const DEFAULT_TAB: PersonTab = 'overview';

// ── Panels ──────────────────────────────────────────────────────────────────────────────

export const PANEL_ISSUE = 'issue';
export const PANEL_RETURN = 'return';
export const PANEL_TRANSFER = 'transfer';
export const PANEL_CLAIM = 'claim';
export const PANEL_NEW_CLAIM = 'new-claim';
export const PANEL_PERSON_SETTINGS = 'person-settings';
export const PANEL_SUMMARY = 'summary';

/** The id of the summary panel when no legal entity is chosen. */
export const SUMMARY_ALL = 'все';

/** The wizards opened over the person card, each with the person's id. */
export type МастерКарточки =
  | typeof PANEL_ISSUE
  | typeof PANEL_RETURN
  | typeof PANEL_TRANSFER
  | typeof PANEL_NEW_CLAIM
  | typeof PANEL_PERSON_SETTINGS;

// ── Reading ─────────────────────────────────────────────────────────────────────────────

/** The view of a raw slug: none or `accountable` is the desk; an unknown slug is null. */
export function parseView(raw: string | null | undefined): MoneyView | null {
  if (raw == null || raw === '') return DEFAULT_VIEW;
  return VIEWS.find((v) => v.view === raw)?.view ?? null;
}

export function parseTab(raw: string | null | undefined): PersonTab {
  return (TABS as readonly string[]).includes(raw ?? '') ? (raw as PersonTab) : DEFAULT_TAB;
}

// ── Building ────────────────────────────────────────────────────────────────────────────

/** `/money/<view>` with the search state; never a row. */
export function viewPath(view: MoneyView, state: SearchState): string {
  return `${buildPath({ section: SECTION, view })}${buildSearch(state)}`;
}

/** `/money/accountable/r/<person>` with the search state. */
export function personPath(personId: string, state: SearchState): string {
  return `${buildPath({ section: SECTION, view: VIEW_DESK, rowId: personId })}${buildSearch(state)}`;
}

/** The state with the panel on top of the stack (an equal open panel moves up instead). */
export function withPanel(state: SearchState, kind: string, id: string): SearchState {
  return pushPanel(state, { view: kind, id });
}

/** An empty state with the filters that mean the same in every view; the month only when asked. */
export function carryFilters(state: SearchState, options: { месяц: boolean }): SearchState {
  const filters: Record<string, string> = {};
  const keys = options.месяц ? [FILTER_ENTITY, FILTER_PERSON, FILTER_PERIOD] : [FILTER_ENTITY, FILTER_PERSON];
  for (const key of keys) {
    const value = state.filters[key];
    if (value !== undefined && value !== '') filters[key] = value;
  }
  return { filters, panels: [] };
}

function безКлючей(filters: Record<string, string>, keys: readonly string[]): Record<string, string> {
  const rest: Record<string, string> = {};
  for (const [key, value] of Object.entries(filters)) if (!keys.includes(key)) rest[key] = value;
  return rest;
}

// ── Navigation (each gives one address made from the current one) ───────────────────────

/** One filter set (or removed with null); search, sort and tab kept, panels and row dropped. */
export function filterPath(view: MoneyView, state: SearchState, key: string, value: string | null): string {
  const filters = безКлючей(state.filters, [key]);
  if (value !== null && value !== '') filters[key] = value;
  return viewPath(view, { ...state, filters, panels: [] });
}

/** Several filters removed in one step; panels and row dropped. */
export function clearFiltersPath(view: MoneyView, state: SearchState, keys: readonly string[]): string {
  return viewPath(view, { ...state, filters: безКлючей(state.filters, keys), panels: [] });
}

/** The search text replaced (removed when empty); filters, tab and panels kept, the row dropped. */
export function searchPath(view: MoneyView, state: SearchState, text: string): string {
  const { q: _q, ...rest } = state;
  const q = text.trim();
  return viewPath(view, q === '' ? rest : { ...rest, q });
}

/** The desk's «Снять отбор»: threshold switch, legal entity and search removed together. */
export function clearDeskSelectionPath(state: SearchState): string {
  const { q: _q, ...rest } = state;
  return viewPath(VIEW_DESK, {
    ...rest,
    filters: безКлючей(state.filters, [FILTER_OVER_LIMIT, FILTER_ENTITY]),
    panels: [],
  });
}

/** Another tab of the strip: the shared filters carried, the month only between monthly views. */
export function switchViewPath(from: MoneyView, to: MoneyView, state: SearchState): string {
  return viewPath(to, carryFilters(state, { месяц: isMonthlyView(from) && isMonthlyView(to) }));
}

/** A claim of the queue opened as a panel over the current claims address. */
export function claimPanelPath(state: SearchState, claimId: string): string {
  return viewPath(VIEW_CLAIMS, withPanel(state, PANEL_CLAIM, claimId));
}

/** The person card on another tab (the default tab is not written). */
export function cardTabPath(personId: string, state: SearchState, tab: PersonTab): string {
  const { tab: _tab, ...rest } = state;
  return personPath(personId, tab === DEFAULT_TAB ? rest : { ...rest, tab });
}

/** A wizard opened over the person card with the person's id. */
export function wizardPath(personId: string, state: SearchState, kind: МастерКарточки): string {
  return personPath(personId, withPanel(state, kind, personId));
}

/** The desk with the summary panel for its legal entity (narrow windows). */
export function summaryPanelPath(state: SearchState, rowId: string | null): string {
  const next = withPanel(state, PANEL_SUMMARY, state.filters[FILTER_ENTITY] || SUMMARY_ALL);
  return rowId ? personPath(rowId, next) : viewPath(VIEW_DESK, next);
}

/** The legal entity of a summary panel's id; `все` (or nothing) means all of them. */
export function summaryEntity(id: string): string | undefined {
  return id === '' || id === SUMMARY_ALL ? undefined : id;
}

// ── Addresses of other sections ─────────────────────────────────────────────────────────

export type ВидРасчёта = 'debts' | 'summary' | 'sheets' | 'timesheet';

/**
 * A payroll view for the summary's month (`YYYY-MM`) and legal entity, with the tile's own filter
 * (`open=on` for debts, `focus=staffing` for understaffed sites). Without a month (a summary that
 * came without its period) the address carries none and the payroll section opens its own month.
 */
export function payrollPath(
  view: ВидРасчёта,
  month: string,
  entity: string | undefined,
  own: Record<string, string> = {},
): string {
  const filters: Record<string, string> = { ...own };
  if (month) filters.period = month;
  if (entity) filters.entity = entity;
  return `${buildPath({ section: 'payroll', view })}${buildSearch({ ...EMPTY_SEARCH, filters })}`;
}

/** The people section's employee card on its debts tab. */
export function employeeDebtsPath(employeeId: string): string {
  return `${buildPath({ section: 'people', view: 'employees', rowId: employeeId })}?tab=debts`;
}
