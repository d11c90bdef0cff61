// The drawn parts of the data grid, deliberately one file: the header row, a body row with its
// cells and edit field, the spacer rows around the window of rows, and the footer row. They hold
// no state and no handlers: the grid's root handles every event and finds a cell by `data-cell`.
// Decisions:
// - A body row is redrawn only when its own inputs change (a cursor step redraws two rows, a
//   keystroke one); the header and the footer only with their columns and figures.
// - Each body row is its own stacking context and each spacer row a layer of its own, so a scroll
//   step paints only the row that came in: before, every step of a tall grid repainted every drawn
//   row and the footer. Pinned cells stack inside their row, header and footer above all rows.
// - Rows are rigid and a body cell's only style is a pinned offset, so cells of a kind share one
//   computed style; widths stand on the columns and on the header and footer cells.
// - The sideways snap edges are the cells of a row of no height under the header: on the sticky
//   header cells each vertical step of a tall sheet snapped the view anew and repainted every row.
// - A selected cell is tinted by a background image, so a pinned cell stays opaque; a blocked one
//   has a dashed inset outline, never a grey fill (grey reads as a calculated zero here).
// - A cell's value in its spoken label is isolated for direction like the row's name: both are the
//   server's text inside the grid's own sentence.
import { memo, type KeyboardEvent, type Ref } from 'react';
import { isolate } from '@/shared/text/isolate';
import * as Tooltip from '@/shared/ui/tooltip';
import { cn } from '@/utils/cn';
import { titleWhenCut } from '@/utils/title-when-cut';
import type { CellState, ColumnAlign, GridColumn } from './types';
import { cellOf } from './cells';

/** Where each laid-out column starts, where a pinned one sticks, and the pinned and total widths. */
export interface Геометрия {
  слева: number[];
  прилипание: (number | null)[];
  закреплено: number;
  всего: number;
}

export function измеритьКолонки<TRow>(columns: readonly GridColumn<TRow>[]): Геометрия {
  const слева: number[] = [];
  const прилипание: (number | null)[] = [];
  let x = 0;
  let закреплено = 0;
  for (const c of columns) {
    слева.push(x);
    прилипание.push(c.sticky ? закреплено : null);
    if (c.sticky) закреплено += c.width;
    x += c.width;
  }
  return { слева, прилипание, закреплено, всего: x };
}

const ВЫРАВНИВАНИЕ: Record<ColumnAlign, string> = {
  left: 'text-left',
  right: 'text-right',
  center: 'text-center',
};

const выравнивание = (a: ColumnAlign | undefined) => ВЫРАВНИВАНИЕ[a ?? 'left'];

function ширина(column: { width: number }, left: number | null) {
  return {
    width: column.width,
    minWidth: column.width,
    maxWidth: column.width,
    ...(left !== null ? { left } : {}),
  };
}

const ОТТЕНОК_ВЫДЕЛЕНИЯ =
  '[background-image:linear-gradient(hsl(var(--primary-alpha-10)),hsl(var(--primary-alpha-10)))]';

function GridHeaderImpl<TRow>({
  columns,
  geometry,
}: {
  columns: readonly GridColumn<TRow>[];
  geometry: Геометрия;
}) {
  return (
    <thead>
      <tr role="row" aria-rowindex={1} className="h-row-head">
        {columns.map((c, i) => {
          const left = geometry.прилипание[i] ?? null;
          return (
            <th
              key={c.id}
              role="columnheader"
              scope="col"
              data-column={c.id}
              style={ширина(c, left)}
              className={cn(
                'sticky top-0 h-row-head overflow-hidden border-b border-r border-stroke-soft-200 bg-bg-weak-50 px-2 py-0',
                'text-grid-head font-medium text-text-sub-600',
                left !== null ? 'z-30' : 'z-20',
                выравнивание(c.align),
                c.headClassName,
              )}
            >
              {c.hint ? (
                <Tooltip.Root>
                  <Tooltip.Trigger asChild>
                    <button
                      type="button"
                      className="block max-w-full truncate underline decoration-dotted underline-offset-2 outline-none focus-visible:text-text-strong-950"
                      style={{
                        marginInline:
                          c.align === 'right' ? '0 0 0 auto' : c.align === 'center' ? 'auto' : undefined,
                      }}
                    >
                      {c.title}
                    </button>
                  </Tooltip.Trigger>
                  <Tooltip.Content side="bottom" className="max-w-72 whitespace-normal text-left">
                    <span className="block font-medium">
                      {c.subtitle ? `${c.title} · ${c.subtitle}` : c.title}
                    </span>
                    {c.hint}
                  </Tooltip.Content>
                </Tooltip.Root>
              ) : (
                <div className="truncate" onMouseEnter={titleWhenCut}>
                  {c.title}
                </div>
              )}
              {c.subtitle && (
                <div className="truncate font-normal text-text-soft-400" onMouseEnter={titleWhenCut}>
                  {c.subtitle}
                </div>
              )}
            </th>
          );
        })}
      </tr>
      <tr aria-hidden role="presentation" className="h-0">
        {columns.map((c, i) => (
          <td
            key={c.id}
            className={cn('h-0 p-0', (geometry.прилипание[i] ?? null) === null && 'snap-start')}
          />
        ))}
      </tr>
    </thead>
  );
}

export const GridHeader = memo(GridHeaderImpl) as typeof GridHeaderImpl;

/** What the open edit field needs from the grid; one stable object for the whole mount. */
export interface ПолеПравки {
  изменить(text: string): void;
  клавиша(e: KeyboardEvent<HTMLInputElement>): void;
  уход(): void;
}

export interface GridRowProps<TRow> {
  row: TRow;
  index: number;
  label: string;
  columns: readonly GridColumn<TRow>[];
  geometry: Геометрия;
  /** Column of the cursor in this row, or −1. */
  cursorColumn: number;
  /** Columns of a multi-cell selection covering this row, or −1. */
  selectedFrom: number;
  selectedTo: number;
  /** Column of the open edit field in this row, or −1; its text and whether an error is shown. */
  editColumn: number;
  editText: string;
  editError: boolean;
  field: ПолеПравки;
  fieldRef: Ref<HTMLInputElement> | undefined;
}

function GridRowImpl<TRow>({
  row,
  index,
  label,
  columns,
  geometry,
  cursorColumn,
  selectedFrom,
  selectedTo,
  editColumn,
  editText,
  editError,
  field,
  fieldRef,
}: GridRowProps<TRow>) {
  return (
    <tr role="row" aria-rowindex={index + 2} className="zarn-grid-row isolate">
      {columns.map((column, c) => {
        const state = cellOf(column, row);
        const cellLabel = `${label}, ${column.title}`;
        const left = geometry.прилипание[c] ?? null;
        const editing = c === editColumn;
        const cursor = c === cursorColumn;
        const selected = selectedFrom >= 0 && c >= selectedFrom && c <= selectedTo;
        return (
          <td
            key={column.id}
            role="gridcell"
            data-cell={`${index}:${c}`}
            data-behaviour={state.behaviour}
            aria-label={
              !editing && state.render === undefined && state.text
                ? `${cellLabel}: ${isolate(state.text)}`
                : cellLabel
            }
            aria-selected={cursor || selected ? true : undefined}
            style={left !== null ? { left } : undefined}
            className={cn(
              'zarn-grid-cell border-b border-r border-stroke-soft-200',
              выравнивание(column.align),
              left !== null && 'sticky z-10 bg-bg-white-0',
              state.behaviour === 'computed' && 'text-text-sub-600',
              state.behaviour === 'blocked' &&
                'outline-dashed outline-1 -outline-offset-2 outline-stroke-sub-300',
              selected && ОТТЕНОК_ВЫДЕЛЕНИЯ,
              cursor && !editing && 'shadow-[inset_0_0_0_2px_hsl(var(--primary-base))]',
              editing && 'p-0',
              state.className,
            )}
          >
            {editing ? (
              <input
                ref={fieldRef}
                value={editText}
                aria-label={cellLabel}
                aria-invalid={editError || undefined}
                spellCheck={false}
                autoComplete="off"
                onChange={(e) => field.изменить(e.target.value)}
                onKeyDown={field.клавиша}
                onBlur={field.уход}
                className={cn(
                  'block h-[calc(var(--zarn-row-h,28px)-1px)] w-full min-w-0 bg-bg-white-0 px-2 text-grid tabular-nums text-text-strong-950 outline-none',
                  выравнивание(column.align),
                  editError
                    ? 'shadow-[inset_0_0_0_2px_hsl(var(--error-base))]'
                    : 'shadow-[inset_0_0_0_2px_hsl(var(--primary-base))]',
                )}
              />
            ) : state.render !== undefined ? (
              <div>{state.render}</div>
            ) : (
              state.text
            )}
          </td>
        );
      })}
    </tr>
  );
}

export const GridRow = memo(GridRowImpl) as typeof GridRowImpl;

/** A spacer row standing in for the rows outside the window; hidden from screen readers. */
export function Spacer({ height, span }: { height: number; span: number }) {
  return (
    <tr aria-hidden role="presentation" className="will-change-transform">
      <td colSpan={span} style={{ height, padding: 0, border: 0 }} />
    </tr>
  );
}

function GridFooterImpl<TRow>({
  columns,
  geometry,
  states,
}: {
  columns: readonly GridColumn<TRow>[];
  geometry: Геометрия;
  states: readonly (CellState | null)[];
}) {
  return (
    <tfoot>
      <tr role="row" className="zarn-grid-row">
        {columns.map((c, i) => {
          const s = states[i] ?? null;
          const left = geometry.прилипание[i] ?? null;
          return (
            <td
              key={c.id}
              role="gridcell"
              style={ширина(c, left)}
              className={cn(
                'zarn-grid-cell sticky bottom-0 border-r border-t border-stroke-soft-200 bg-bg-weak-50 text-label-xs text-text-strong-950',
                left !== null ? 'z-30' : 'z-20',
                выравнивание(c.align),
                s?.className,
              )}
            >
              {s?.render !== undefined ? <div>{s.render}</div> : (s?.text ?? '')}
            </td>
          );
        })}
      </tr>
    </tfoot>
  );
}

export const GridFooter = memo(GridFooterImpl) as typeof GridFooterImpl;
