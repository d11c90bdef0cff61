// The window of the data grid's rows: which rows are drawn, and the spacer rows that stand in for
// the others above, between and below them, so the table keeps its layout.
// Decisions:
// - Rows are virtualised, columns never: a window of columns would break the pinned column, Tab
//   and pasting a rectangle. Rows keep table layout between spacer rows, never absolute places.
// - The row height told to the virtualiser is the density's and the root's client box is
//   measured (a horizontal scroll bar is not room for rows), so the cursor never drifts from the
//   row the person sees.
// - The row of an open field stays drawn while the person scrolls away, so the typed text and the
//   focus survive.
// - The spacer rows are keyed by their place (above, below, and beside a kept row out of the
//   window), so a scroll step changes their height and keeps their layers.
// - Eight rows drawn beyond each edge (`ЗАПАС_СТРОК`): a wheel notch moves about three rows, and a
//   smaller margin shows a blank band under the pointer.
import {
  defaultRangeExtractor,
  useVirtualizer,
  type Range,
  type Rect,
  type Virtualizer,
} from '@tanstack/react-virtual';
import { useCallback, useEffect, useRef, type Key, type RefObject } from 'react';

export const ЗАПАС_СТРОК = 8;

export interface VirtualRowsArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rows: readonly TRow[];
  rowKey: (row: TRow) => string;
  rowHeight: number;
  /** Heights of the sticky header and footer (0 without one). */
  header: number;
  footer: number;
  /** The row of the open field, kept drawn; −1 without one. */
  keepRow: number;
}

/** A drawn row by its index, or a spacer of the given height in place of rows not drawn. */
export type RowSlot =
  { kind: 'row'; key: Key; index: number } | { kind: 'spacer'; key: string; height: number };

/** The client box of the scroll element. */
function observeClientBox(
  instance: Virtualizer<HTMLDivElement, HTMLTableRowElement>,
  cb: (rect: Rect) => void,
) {
  const element = instance.scrollElement;
  if (!element) return;
  const measure = () => cb({ width: element.clientWidth, height: element.clientHeight });
  measure();
  if (typeof ResizeObserver === 'undefined') return;
  const observer = new ResizeObserver(measure);
  observer.observe(element);
  return () => observer.disconnect();
}

export function useVirtualRows<TRow>(a: VirtualRowsArgs<TRow>): RowSlot[] {
  const { rows, rowHeight, header, footer, keepRow } = a;
  const rowKey = useRef(a.rowKey);
  rowKey.current = a.rowKey;

  const rangeExtractor = useCallback(
    (r: Range) => {
      const base = defaultRangeExtractor(r);
      if (keepRow < 0 || keepRow >= r.count || base.includes(keepRow)) return base;
      return [...base, keepRow].sort((x, y) => x - y);
    },
    [keepRow],
  );
  const getItemKey = useCallback((i: number) => rowKey.current(rows[i]!), [rows]);
  const estimateSize = useCallback(() => rowHeight, [rowHeight]);
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLTableRowElement>({
    count: rows.length,
    getScrollElement: () => a.rootRef.current,
    estimateSize,
    overscan: ЗАПАС_СТРОК,
    getItemKey,
    paddingStart: header,
    paddingEnd: footer,
    scrollPaddingStart: header,
    scrollPaddingEnd: footer,
    rangeExtractor,
    observeElementRect: observeClientBox,
  });

  useEffect(() => {
    virtualizer.measure();
  }, [virtualizer, rowHeight]);

  const slots: RowSlot[] = [];
  let end = header;
  for (const item of virtualizer.getVirtualItems()) {
    if (item.start > end) {
      const key = slots.length === 0 ? 'над' : `меж-${item.index}`;
      slots.push({ kind: 'spacer', key, height: item.start - end });
    }
    slots.push({ kind: 'row', key: item.key, index: item.index });
    end = item.end;
  }
  const tail = header + rows.length * rowHeight - end;
  if (tail > 0) slots.push({ kind: 'spacer', key: 'под', height: tail });
  return slots;
}
