// The body of a hiring list column (candidates, conversations, blacklist, proposals): the list's
// four states, one row per record leading to its card, the first-page note, the column's footer,
// and the filter setter every hiring list shares.
// Decisions:
// - A row keeps the address's search, so opening another record keeps filters and the card's tab.
// - With fewer rows than the total the column says so with the list's advice (`сузить`), since an
//   absent row must not read as an absent record; only when the total is a count.
// - Filter changes replace the history entry and keep the open row.
// - Each row stands in its own boundary: an unreadable record (or one without an id) shows the
//   marker in its place and the other rows stay; the title is isolated for direction.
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
