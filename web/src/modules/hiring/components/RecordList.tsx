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
// - Each row is drawn in its own boundary: a record the list's `row` cannot read (a name that came
//   as a number, a stage of no kind) shows the marker in its place, and the other rows stay. A row
//   without an id cannot be opened and is such a record. The title is isolated for direction.
// - "Показаны первые N из M" is said only when the total is a count.
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { ApiError } from '@/shared/errors/api-error';
import { isolate } from '@/shared/text/isolate';
import { Hint } from '@/shared/ui/hint';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { ScreenState } from '@/shared/ui/screen-state';
import { hiringHref, setFilter, type HiringRoute } from '../route';
import { recordId, serviceCode, RecordBlock, pageIsPartial } from './read-fields';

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
          {d.items.map((item, i) => (
            <RecordBlock key={recordId(item) ?? `без-id-${i}`} record={item} id={recordId(item)}>
              <Row route={route} item={item} row={row} />
            </RecordBlock>
          ))}
          {pageIsPartial(d) && (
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

function Row<T extends { id: string }>({
  route,
  item,
  row,
}: {
  route: HiringRoute;
  item: T;
  row: (item: T) => { title: string; subtitle: ReactNode; badge?: ReactNode };
}) {
  const id = serviceCode(item.id, 'id');
  const { title, ...rest } = row(item);
  return (
    <ListRow
      to={hiringHref(route.view, route.search, id)}
      selected={route.rowId === id}
      title={isolate(title)}
      {...rest}
    />
  );
}
