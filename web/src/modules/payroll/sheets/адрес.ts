// What the pay-sheet view does to its address: the open month, stepping it, the registry's filters,
// the search, the collapsed list, choosing a sheet and opening a panel. Every function is pure:
// the screen only navigates to what they return.
// Decisions:
// - The month defaults to the payroll month (the one before the current month) and the default is
//   never written into the address: a link without a month opened next month must open next
//   month's payroll month, not the one of the day it was sent.
// - Stepping the month drops the selected sheet and every panel and keeps the rest (search,
//   filters, the collapsed list): a sheet belongs to its month, and an August sheet under a
//   September header would make both calendars wrong. At the 2000 and 2100 bounds the month stays,
//   and the selection is still dropped, so the step is one rule with no exception.
// - A filter change and the list toggle close every panel; the search does not (a person who typed
//   a name and pressed «Создать ведомость» keeps the panel that opened).
// - «Показать все ведомости» removes every narrowing in ONE navigation: two built from one address
//   would undo each other.
import { pushPanel, type SearchState } from '@/shared/routing/search';
import { formatPeriodKey, месяцИзАдресаИлиРасчётный, shiftPeriod, type Period } from '@/shared/time/period';
import {
  FILTER_CUSTOMER,
  FILTER_KIND,
  FILTER_LEGAL_ENTITY,
  FILTER_LIST,
  FILTER_MONEY,
  FILTER_PERIOD,
  FILTER_SHEET,
  FILTER_STATUS,
  LIST_HIDDEN,
  MONEY_EMPTY,
  MONEY_PAYABLE,
} from '../route';
import type { RegistryFilterState } from './queries';

/** Own entries only, so a key such as "__proto__" never reaches an object's prototype. */
function сКлючами(
  фильтры: Record<string, string>,
  убрать: readonly string[],
  поставить: Record<string, string> = {},
) {
  const пары = Object.entries(фильтры).filter(([к]) => !убрать.includes(к) && !Object.hasOwn(поставить, к));
  return Object.fromEntries([...пары, ...Object.entries(поставить)]);
}

/** The open month: the address's when valid (2000..2100), else the payroll month. */
export function месяцВедомостей(s: SearchState, сейчас: Date = new Date()): Period {
  return месяцИзАдресаИлиРасчётный(s.filters[FILTER_PERIOD], сейчас);
}

/** One month back or forward: the month written, the sheet and the panels dropped, the rest kept. */
export function сдвинутьМесяц(s: SearchState, сдвиг: number, сейчас: Date = new Date()): SearchState {
  const месяц = shiftPeriod(месяцВедомостей(s, сейчас), сдвиг);
  return {
    ...s,
    filters: сКлючами(s.filters, [FILTER_SHEET], { [FILTER_PERIOD]: formatPeriodKey(месяц) }),
    panels: [],
  };
}

/** One registry filter set (null or empty removes it); the panels closed. */
export function сОтборомРеестра(s: SearchState, ключ: string, значение: string | null): SearchState {
  const поставить = значение ? { [ключ]: значение } : {};
  return { ...s, filters: сКлючами(s.filters, [ключ], поставить), panels: [] };
}

/** The search written (blank removes it); the panels stay. */
export function сПоискомРеестра(s: SearchState, текст: string): SearchState {
  const q = текст.trim();
  const { q: _было, ...rest } = s;
  return q ? { ...rest, q } : rest;
}

const ОТБОРЫ = [FILTER_STATUS, FILTER_KIND, FILTER_LEGAL_ENTITY, FILTER_CUSTOMER, FILTER_MONEY] as const;

/** «Показать все ведомости»: every narrowing removed; the month, the sheet and the list kept. */
export function безОтборов(s: SearchState): SearchState {
  const { q: _было, ...rest } = s;
  return { ...rest, filters: сКлючами(s.filters, ОТБОРЫ), panels: [] };
}

export const списокСвёрнут = (s: SearchState): boolean => s.filters[FILTER_LIST] === LIST_HIDDEN;

/** The list toggle: collapsed or shown; the panels closed. */
export const соСписком = (s: SearchState, свернуть: boolean): SearchState =>
  сОтборомРеестра(s, FILTER_LIST, свернуть ? LIST_HIDDEN : null);

/** The address of a sheet's row: the current state with the sheet chosen and no panels. */
export function сВедомостью(s: SearchState, sheetId: string): SearchState {
  return { ...s, filters: сКлючами(s.filters, [], { [FILTER_SHEET]: sheetId }), panels: [] };
}

/** «К списку» in a narrow window: the sheet dropped, the panels closed. */
export function безВедомости(s: SearchState): SearchState {
  return { ...s, filters: сКлючами(s.filters, [FILTER_SHEET]), panels: [] };
}

export const выбраннаяВедомость = (s: SearchState): string | null => s.filters[FILTER_SHEET] || null;

export const сПанелью = (s: SearchState, kind: string, id: string): SearchState =>
  pushPanel(s, { view: kind, id });

/** The registry filter the server receives; `kind` = `site` is applied by the list itself. */
export function отборРеестра(s: SearchState): RegistryFilterState {
  const f = s.filters;
  const отбор: RegistryFilterState = {};
  if (f[FILTER_STATUS]) отбор.status = f[FILTER_STATUS];
  if (f[FILTER_LEGAL_ENTITY]) отбор.legal_entity_id = f[FILTER_LEGAL_ENTITY];
  if (f[FILTER_CUSTOMER]) отбор.customer_id = f[FILTER_CUSTOMER];
  if (f[FILTER_KIND]) отбор.kind = f[FILTER_KIND];
  return отбор;
}

export type Деньги = typeof MONEY_PAYABLE | typeof MONEY_EMPTY | null;

/** The money switch; an unknown value counts as «Все». */
export function переключательДенег(s: SearchState): Деньги {
  const v = s.filters[FILTER_MONEY];
  return v === MONEY_PAYABLE || v === MONEY_EMPTY ? v : null;
}

/** Whether the address narrows the registry (server filters or client narrowing). */
export function естьОтбор(s: SearchState, ключПоиска: string): boolean {
  const f = s.filters;
  return (
    Boolean(f[FILTER_STATUS] || f[FILTER_KIND] || f[FILTER_LEGAL_ENTITY] || f[FILTER_CUSTOMER]) ||
    ключПоиска !== '' ||
    переключательДенег(s) !== null
  );
}
