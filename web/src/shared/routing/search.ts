// The query string of a screen: search, sort, filters, the open card's tab and the panel stack.
// `parseSearch` and `buildSearch` are the only way sections read and write it.
// Decisions:
// - One selection, one address: q, sort, filters sorted by key (by code unit, not locale), tab, p,
//   so a link compared or cached as text never differs by the order filters were set.
// - Values are percent-encoded (space is %20); ":" and "," stay bare, so panel kinds and ids never
//   hold them (an id with ":" still reads back, split at the first ":").
// - Reading never throws or refuses a link: unknown parameters are dropped, a bad sort ignored,
//   broken panel pieces skipped; bad escapes read as the URL parser reads them.
// - The panel ceiling: a hand-written p keeps its first three valid pairs, while building and
//   pushing keep the last three (the newest on top).
// - Filters are own properties even for "__proto__", so an address never reaches a prototype.

export interface SortSpec {
  column: string;
  dir: 'asc' | 'desc';
}

export interface PanelRef {
  /** The panel kind, as registered by its section. */
  view: string;
  /** The entity or the wizard's context. */
  id: string;
}

export interface SearchState {
  q?: string;
  sort?: SortSpec;
  filters: Record<string, string>;
  tab?: string;
  /** The stack, the last one on top, at most MAX_PANELS. */
  panels: PanelRef[];
}

export const MAX_PANELS = 3;

export const EMPTY_SEARCH: Readonly<SearchState> = Object.freeze({
  filters: Object.freeze({}) as Record<string, string>,
  panels: Object.freeze([]) as unknown as PanelRef[],
});

function положить(фильтры: Record<string, string>, ключ: string, значение: string) {
  Object.defineProperty(фильтры, ключ, {
    value: значение,
    enumerable: true,
    writable: true,
    configurable: true,
  });
}

function прочестьСортировку(значение: string): SortSpec | null {
  const i = значение.lastIndexOf(':');
  if (i <= 0) return null;
  const dir = значение.slice(i + 1);
  if (dir !== 'asc' && dir !== 'desc') return null;
  return { column: значение.slice(0, i), dir };
}

function прочестьПанели(значение: string): PanelRef[] {
  const стопка: PanelRef[] = [];
  for (const кусок of значение.split(',')) {
    if (стопка.length >= MAX_PANELS) break;
    const i = кусок.indexOf(':');
    if (i <= 0 || i === кусок.length - 1) continue;
    стопка.push({ view: кусок.slice(0, i), id: кусок.slice(i + 1) });
  }
  return стопка;
}

export function parseSearch(строка: string): SearchState {
  const состояние: SearchState = { filters: {}, panels: [] };
  const параметры = new URLSearchParams(строка.startsWith('?') ? строка.slice(1) : строка);
  for (const [имя, значение] of параметры) {
    if (имя === 'q') {
      if (значение !== '') состояние.q = значение;
    } else if (имя === 'sort') {
      const сортировка = прочестьСортировку(значение);
      if (сортировка) состояние.sort = сортировка;
    } else if (имя === 'tab') {
      if (значение !== '') состояние.tab = значение;
    } else if (имя === 'p') {
      состояние.panels = прочестьПанели(значение);
    } else if (имя.startsWith('f.') && имя.length > 2) {
      положить(состояние.filters, имя.slice(2), значение);
    }
  }
  return состояние;
}

const к = encodeURIComponent;

export function buildSearch(состояние: SearchState): string {
  const части: string[] = [];
  if (состояние.q) части.push(`q=${к(состояние.q)}`);
  if (состояние.sort) части.push(`sort=${к(состояние.sort.column)}:${состояние.sort.dir}`);
  const ключи = Object.keys(состояние.filters).sort((а, б) => (а < б ? -1 : а > б ? 1 : 0));
  for (const ключ of ключи) части.push(`f.${к(ключ)}=${к(состояние.filters[ключ] ?? '')}`);
  if (состояние.tab) части.push(`tab=${к(состояние.tab)}`);
  const панели = состояние.panels.slice(-MAX_PANELS);
  if (панели.length > 0) части.push(`p=${панели.map((п) => `${к(п.view)}:${к(п.id)}`).join(',')}`);
  return части.length > 0 ? `?${части.join('&')}` : '';
}

/** The state with `панель` on top: an open equal panel moves up, a full stack drops its bottom. */
export function pushPanel(состояние: SearchState, панель: PanelRef): SearchState {
  const остальные = состояние.panels.filter((п) => !(п.view === панель.view && п.id === панель.id));
  return { ...состояние, panels: [...остальные, { view: панель.view, id: панель.id }].slice(-MAX_PANELS) };
}

/** The state without its top panel; an empty stack stays as it is. */
export function popPanel(состояние: SearchState): SearchState {
  if (состояние.panels.length === 0) return состояние;
  return { ...состояние, panels: состояние.panels.slice(0, -1) };
}
