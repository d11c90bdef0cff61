// The audit log's filters in the address and the request they make: the group `f.what` (default
// «все действия, кроме входов»), the person `f.who`, the page size and the cursor of the next page.
// Decisions:
// - Paging goes by record number (`before_id` = the id of the last record shown), never by an
//   offset: the log grows while it is read, and an offset would show one line twice and skip one.
// - A page shorter than `СТРАНИЦА` is the last one; exactly `СТРАНИЦА` records may have more.
// - A last record whose number is no count gives no next page: a cursor of rubbish would ask for
//   a page nobody can name, and the pages already shown stay.
// - An unknown group code finds no group and reads as the default: the log must open from any
//   address instead of failing.
// - Changing a filter replaces the address with the same path, the other filters kept and the
//   panel stack emptied.
import type { AuditEntry, AuditParams } from '@/shared/api/endpoints/audit';
import { isCount, readList } from '@/shared/api/types';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { БЕЗ_ВХОДОВ, ГРУППЫ, СУЩНОСТИ_КРОМЕ_ВХОДОВ, type ГруппаЖурнала } from './словарь';

export const FILTER_GROUP = 'what';
export const FILTER_WHO = 'who';
export const СТРАНИЦА = 100;

export interface ОтборЖурнала {
  группа: string;
  кто: string | null;
}

export function отборИзАдреса(search: SearchState): ОтборЖурнала {
  return { группа: search.filters[FILTER_GROUP] || БЕЗ_ВХОДОВ, кто: search.filters[FILTER_WHO] || null };
}

export function найтиГруппу(код: string): ГруппаЖурнала | undefined {
  return код === БЕЗ_ВХОДОВ ? undefined : ГРУППЫ.find((г) => г.код === код);
}

/** The request of one page: the group's actions or tables, the person, the limit and the cursor. */
export function запросЖурнала(отбор: ОтборЖурнала, передId?: number): AuditParams {
  const г = найтиГруппу(отбор.группа);
  const params: AuditParams = г?.действия
    ? { action: [...г.действия] }
    : { entity: [...(г ? г.сущности : СУЩНОСТИ_КРОМЕ_ВХОДОВ)] };
  if (отбор.кто) params.user_id = отбор.кто;
  if (передId !== undefined) params.before_id = передId;
  params.limit = СТРАНИЦА;
  return params;
}

/** The cursor of the page after this one, or undefined when this page was the last. */
export function следующаяСтраница(страница: { items: readonly AuditEntry[] }): number | undefined {
  const записи = readList(страница?.items);
  if (записи.length < СТРАНИЦА) return undefined;
  const id = записи[записи.length - 1]?.id;
  return isCount(id) ? id : undefined;
}

/** The search of the same path with one filter set or, for null, removed, and no panels. */
export function сменитьОтбор(search: SearchState, ключ: string, значение: string | null): string {
  const filters = { ...search.filters };
  if (значение === null) delete filters[ключ];
  else filters[ключ] = значение;
  return buildSearch({ ...search, filters, panels: [] });
}
