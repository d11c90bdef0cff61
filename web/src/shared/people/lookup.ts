// Choosing a person: the one list every picker of the program reads (a site senior, a recipient of
// money, a person added to a sheet), under one key of the people cache.
// Decisions:
// - No status filter at all, not even the register's default tab: a fired person must be found
//   when their last month is settled or added to a sheet, or the last days stay unpaid. The fired
//   go last, each group in the server's order (by surname), their caption marked with the date.
// - At most fifty (`ПОТОЛОК`): more than fifty in a drop-down is not read; the search narrows it.
// - The previous list stays while the next one loads, so the drop-down does not empty on a key.
// - A person fired in bulk from the register has no date; the mark is then left out, since
//   "уволен —" would read as a fault.
// - The key sits under the people root, so everything that refreshes people refreshes pickers too.
// - The name and the date in a fired person's caption are the server's and each is isolated for
//   direction: an override in a surname must not reverse "уволен" after it. A caption that is not
//   text is left as it came for the picker to mark, never glued into "null · уволен".
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { listEmployees, type EmployeeOut } from '@/shared/api/endpoints/people';
import type { ListResponse } from '@/shared/api/types';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';

export const ПОТОЛОК = 50;

/** The cache key of a picker's list. */
export function ключВыбора(q: string | undefined) {
  return ['people', 'lookup', { q, limit: ПОТОЛОК }] as const;
}

/** " · уволен 29.03.2026" for a fired person with a date; otherwise empty. */
export function пометкаУволен(человек: Pick<EmployeeOut, 'status' | 'fired_at'>): string {
  return человек.status === 'fired' && typeof человек.fired_at === 'string' && человек.fired_at
    ? ` · уволен ${isolate(formatDateOnly(человек.fired_at))}`
    : '';
}

/** The working first, then the fired with their mark, each group in the server's order. */
export function уволенныеВниз(люди: readonly EmployeeOut[]): EmployeeOut[] {
  const работают = люди.filter((ч) => ч?.status !== 'fired');
  const уволены = люди
    .filter((ч) => ч?.status === 'fired')
    .map((ч) =>
      typeof ч.display_name === 'string'
        ? { ...ч, display_name: `${isolate(ч.display_name)}${пометкаУволен(ч)}` }
        : ч,
    );
  return [...работают, ...уволены];
}

const выбрать = (ответ: ListResponse<EmployeeOut>) => уволенныеВниз(ответ.items);

/** People for a picker, by search text (empty: the first fifty by surname), fired ones last. */
export function useЛюдиДляВыбора(q?: string) {
  const текст = q?.trim() || undefined;
  return useQuery({
    queryKey: ключВыбора(текст),
    queryFn: ({ signal }) => listEmployees({ q: текст, limit: ПОТОЛОК }, signal),
    select: выбрать,
    placeholderData: keepPreviousData,
  });
}
