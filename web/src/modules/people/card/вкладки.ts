// The employee card's tabs: their order and titles, which of them a person sees, which one the
// address opens and the address of another one.
// Decisions:
// - The order is the card's own (the order people use the tabs), not the order of the codes in the
//   address vocabulary; eight tabs are the card's ceiling, new content goes inside one of them.
// - "Доступ" exists only for a holder of the right to see accounts: without it the tab is neither
//   drawn nor hidden by a style, and an address with `?tab=access` from a colleague opens an empty
//   body rather than the overview, so the person is not shown a tab he did not ask for as if it
//   were the one in the link.
// - A tab change keeps every other part of the address (search, filters, open panels): a tab is a
//   way of looking at the same card, not another place. The overview is written without `tab`, so
//   the card's address without a tab and with the default tab are one address.
import type { SearchState } from '@/shared/routing/search';
import { cardTab, DEFAULT_TAB, peopleHref, type CardTab, type PeopleRoute } from '../route';

export const ВКЛАДКИ_КАРТОЧКИ: readonly { code: CardTab; title: string }[] = [
  { code: 'overview', title: 'Обзор' },
  { code: 'documents', title: 'Документы' },
  { code: 'payouts', title: 'Реквизиты' },
  { code: 'debts', title: 'Долги' },
  { code: 'payslip', title: 'Расчётный лист' },
  { code: 'assignments', title: 'Назначения' },
  { code: 'history', title: 'История статусов' },
  { code: 'access', title: 'Доступ' },
];

/** The tabs drawn for a person, in the card's order. */
export function видимыеВкладки(видитДоступ: boolean): { code: CardTab; title: string }[] {
  return ВКЛАДКИ_КАРТОЧКИ.filter((t) => t.code !== 'access' || видитДоступ);
}

/** The tab the address opens; null when it names a tab the person may not see (an empty body). */
export function открытаяВкладка(search: SearchState, видитДоступ: boolean): CardTab | null {
  const tab = cardTab(search.tab);
  return tab === 'access' && !видитДоступ ? null : tab;
}

/** The same card address on another tab, with everything else kept. */
export function адресВкладки(route: PeopleRoute, tab: CardTab): string {
  const { tab: _было, ...rest } = route.search;
  const search: SearchState = tab === DEFAULT_TAB ? rest : { ...rest, tab };
  return peopleHref(route.view, search, route.rowId);
}
