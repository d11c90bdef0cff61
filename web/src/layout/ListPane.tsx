// The list column every section lays out on the left of its area: a caption that says what is
// listed and how many with the honest time of the data's slice, the view switcher, the search,
// the filters in a drawer, the list itself and a footer for actions on selected rows.
// Decisions:
// - Two widths only, 368 for rows of sums and marks and 416 for full names and addresses, never a
//   free number that would drift from section to section; the column does not shrink. In the
//   narrow class it takes the full width and hides while a row is open (one surface at a time;
//   the shell sets the root mark, so no component re-renders on a move along the list).
// - The filters are closed by default and whether they are open lives here, not in the address:
//   the address keeps the filters in force, and a link sent to a colleague must not open the
//   drawer (open filters took 390 points before the first surname). The names of the filters in
//   force are on the button, because closed filters would otherwise hide the list's state.
// - The search is always in view and apart from the filters: people look for one particular person
//   more often than they do anything else.
// - The footer stands at the bottom and never moves the list: a bar that appeared above it pushed
//   the rows down under the cursor while people ticked them.
// - The slice mark appears only when a slice is known; data of the previous session are shown at
//   once with their own time, never as fresh. A TanStack `dataUpdatedAt` of 0 means no data yet.
// - The whole column carries the keyboard walk, because the walk starts in the search field.
import { RiArrowDownSLine, RiEqualizerLine } from '@remixicon/react';
import { useId, useState, type ReactNode } from 'react';
import { formatDataAsOf } from '@/shared/time/format';
import { cn } from '@/utils/cn';
import { useКлавиатураСписка } from './клавиатура-списка';

export interface ListPaneProps {
  /** What is listed and how many ("281 человек", "74 заявки"). */
  caption: string;
  /** The server's slice; none or null: no time mark. */
  sliceAt?: Date | number | null;
  viewSwitcher?: ReactNode;
  search?: ReactNode;
  /** What is not a filter and is never hidden with them. */
  note?: ReactNode;
  filters?: ReactNode;
  /** The names of the filters in force ("статус", "регион"). */
  appliedFilters?: readonly string[];
  /** "числа": sums and marks (368); "имена": long names and addresses (416). */
  width?: 'числа' | 'имена';
  /** Actions on the selected rows. */
  footer?: ReactNode;
  /** The list's one main action. */
  action?: ReactNode;
  /** Why that action did not work, under its line. */
  actionNote?: ReactNode;
  children: ReactNode;
}

function момент(срез: Date | number | null | undefined): Date | null {
  if (срез == null) return null;
  if (typeof срез === 'number') return Number.isFinite(срез) && срез > 0 ? new Date(срез) : null;
  return Number.isNaN(срез.getTime()) ? null : срез;
}

export function ListPane({
  caption,
  sliceAt,
  viewSwitcher,
  search,
  note,
  filters,
  appliedFilters = [],
  width = 'числа',
  footer,
  action,
  actionNote,
  children,
}: ListPaneProps) {
  const [открыты, setОткрыты] = useState(false);
  const idОтборов = useId();
  const клавиатура = useКлавиатураСписка<HTMLElement>();
  const срез = момент(sliceAt);
  const естьСтрокаОтборов = filters != null || action != null;
  const надпись = appliedFilters.length > 0 ? `Отбор: ${appliedFilters.join(', ')}` : 'Отборы';

  return (
    <section
      {...клавиатура}
      aria-label={caption}
      data-список=""
      className={cn(
        'flex min-h-0 shrink-0 flex-col border-r border-stroke-soft-200 bg-bg-white-0',
        width === 'имена' ? 'w-list-names' : 'w-list',
        'узко:w-full узко:min-w-0 узко:shrink узко:border-r-0 узко-строка:hidden',
      )}
    >
      <header className="flex shrink-0 flex-col gap-3 border-b border-stroke-soft-200 px-4 py-3">
        <div className="flex min-w-0 items-baseline justify-between gap-3">
          <h2 className="truncate text-label-md text-text-strong-950">{caption}</h2>
          {срез && (
            <span className="shrink-0 text-paragraph-xs text-text-soft-400">{formatDataAsOf(срез)}</span>
          )}
        </div>
        {viewSwitcher}
        {note}
        {search}
        {естьСтрокаОтборов && (
          <div className="flex min-w-0 items-center justify-between gap-3">
            {filters != null ? (
              <button
                type="button"
                aria-expanded={открыты}
                aria-controls={idОтборов}
                onClick={() => setОткрыты((о) => !о)}
                className={cn(
                  'цель-тача relative flex h-9 min-w-0 items-center gap-2 rounded-lg px-3 text-label-sm text-text-sub-600 ring-1 ring-inset ring-stroke-soft-200 transition duration-200 ease-out hover:bg-bg-weak-50 hover:text-text-strong-950 focus:outline-none focus-visible:shadow-button-important-focus focus-visible:ring-stroke-strong-950',
                  action != null ? 'shrink' : 'flex-1',
                  appliedFilters.length > 0 && 'text-text-strong-950',
                )}
              >
                <RiEqualizerLine className="size-5 shrink-0" aria-hidden="true" />
                <span className={cn('truncate text-left', action == null && 'flex-1')}>{надпись}</span>
                <RiArrowDownSLine
                  aria-hidden="true"
                  className={cn('size-5 shrink-0 transition-transform duration-200', открыты && 'rotate-180')}
                />
              </button>
            ) : (
              <span />
            )}
            {action != null && <div className="flex shrink-0 items-center gap-2">{action}</div>}
          </div>
        )}
        {actionNote}
        {filters != null && открыты && (
          <div id={idОтборов} className="flex flex-col gap-3">
            {filters}
          </div>
        )}
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto">{children}</div>
      {footer != null && (
        <footer className="безопасно-снизу shrink-0 border-t border-stroke-soft-200 bg-bg-white-0 px-4 py-3">
          {footer}
        </footer>
      )}
    </section>
  );
}
