// What the official screen does to its address: choose a period, narrow the rows by state or
// surname, show all rows again, open a panel. Every change of period or filter is one navigation
// that keeps the other filters and the search and empties the panel stack (a panel opened for one
// period would speak of another).
import type { SearchState } from '@/shared/routing/search';
import { pushPanel } from '@/shared/routing/search';
import { FILTER_OFFICIAL_PERIOD, FILTER_ROW_STATE } from '../route';
import { сОтбором } from '../представления';

export const сПериодом = (s: SearchState, periodId: string): SearchState =>
  сОтбором(s, FILTER_OFFICIAL_PERIOD, periodId);

/** An empty code removes the state filter. */
export const сСостоянием = (s: SearchState, code: string | null): SearchState =>
  сОтбором(s, FILTER_ROW_STATE, code ? code : null);

/** An empty or blank text removes the search. */
export function сПоиском(s: SearchState, text: string): SearchState {
  const q = text.trim();
  const { q: _was, ...rest } = s;
  return { ...rest, ...(q ? { q } : {}), panels: [] };
}

/** The state filter and the search removed in ONE navigation: two built from one address would undo each other. */
export function всеСтроки(s: SearchState): SearchState {
  return сПоиском(сСостоянием(s, null), '');
}

export const сПанелью = (s: SearchState, kind: string, id: string): SearchState =>
  pushPanel(s, { view: kind, id });
