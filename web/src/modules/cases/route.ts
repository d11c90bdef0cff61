// The address vocabulary of the section «Дела»: its one view and the addresses of the lists each
// case leads to. Pure: no React, no requests, table-tested.
// Decisions:
// - A case is a line of the queue that leads into someone else's list, so the addresses of those
//   lists are written here as literals of the other sections' agreed vocabulary (their views,
//   filter keys and panel kinds): sections meet through addresses and never import each other.
//   Each is built through the shared path and query builders, so a link compared by its text is
//   the same link the target section itself would write.
import { buildPath } from '@/shared/routing/paths';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { formatPeriodKey, type Period } from '@/shared/time/period';

export const SECTION = 'cases';
export const VIEW_LIST = 'list';

/** The address of the queue itself. */
export function listPath(): string {
  return buildPath({ section: SECTION, view: VIEW_LIST });
}

function адрес(section: string, view: string, search: Partial<SearchState> = {}): string {
  return (
    buildPath({ section, view }) + buildSearch({ filters: search.filters ?? {}, panels: search.panels ?? [] })
  );
}

/** The accountable-money desk. */
export const адресПодотчёта = (): string => адрес('money', 'accountable');

/** The claims queue, unfiltered: the very list whose rows the claims case counts. */
export const адресОчередиЧеков = (): string => адрес('money', 'claims');

/** Fired people with a debt in the people register. */
export const адресУволенныхСДолгом = (): string =>
  адрес('people', 'employees', { filters: { status: 'fired', debt: 'true' } });

/** The official contour's period screen (its newest period). */
export const адресКонтура = (): string => адрес('payroll', 'official');

/** The pay sheets of the payroll month with the rate worksheet of that month open over them. */
export function адресТарифов(месяц: Period): string {
  const ключ = formatPeriodKey(месяц);
  return адрес('payroll', 'sheets', {
    filters: { period: ключ },
    panels: [{ view: 'sheet-tariff', id: ключ }],
  });
}

/** The timesheet with the panel of people on shift without an assignment, all sites. */
export const адресБезПоста = (): string =>
  адрес('payroll', 'timesheet', { panels: [{ view: 'ts-unassigned', id: 'all' }] });
