// The body of a hiring list column (candidates, conversations, blacklist, messenger proposals): the
// list's four states, one row per record leading to its card, the note that only the first page
// is shown, and the column's own footer; and the filter setter every hiring list shares.
// Decisions:
// - A row keeps the address's search, so opening another record keeps the filters and the card's
//   tab; the open record is the address's row.
// - The service answers one page with the total: when fewer rows came than the total, the column
//   says so in words with the list's own advice (`сузить`), since a person looked for may be past
//   the page and an absent row must not read as an absent record.
// - Filter changes replace the history entry and keep the open row: stepping back leaves the view
//   rather than undoing each filter.
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { ApiError } from '@/shared/errors/api-error';
import { Hint } from '@/shared/ui/hint';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { ScreenState } from '@/shared/ui/screen-state';
import { hiringHref, setFilter, type HiringRoute } from '../route';

export interface RecordPage<T> {
  items: readonly T[];
  total: number;
}

/** Sets one filter of the list's address (none for `undefined` or empty), replacing the entry. */
export function useSetFilter(route: HiringRoute): (key: string, value: string | undefined) => void {
  const navigate = useNavigate();
  return (key, value) =>
    navigate(hiringHref(route.view, setFilter(route.search, key, value), route.rowId), { replace: true });
}

export function RecordList<T extends { id: string }>({
  route,
  list,
  subject,
  empty,
  row,
  сузить,
  footer,
}: {
  route: HiringRoute;
  list: { data: RecordPage<T> | undefined; error: ApiError | null; refetch: () => unknown };
  /** What the list is, for the words of its error state. */
  subject: string;
  empty: ReactNode;
  row: (item: T) => { title: string; subtitle: ReactNode; badge?: ReactNode };
  /** The advice after «Показаны первые N из M.» when the page is cut. */
  сузить: string;
  footer?: ReactNode;
}) {
  return (
    <ScreenState
      data={list.data}
      error={list.error}
      subject={subject}
      isEmpty={(d) => d.items.length === 0}
      onRetry={() => void list.refetch()}
      loading={<ListSkeleton />}
      empty={empty}
    >
      {(d) => (
        <>
          {d.items.map((item) => (
            <ListRow
              key={item.id}
              to={hiringHref(route.view, route.search, item.id)}
              selected={route.rowId === item.id}
              {...row(item)}
            />
          ))}
          {d.items.length < d.total && (
            <Hint.Root className="px-4 py-3">
              Показаны первые {d.items.length} из {d.total}. {сузить}
            </Hint.Root>
          )}
          {footer}
        </>
      )}
    </ScreenState>
  );
}
