// Bringing a cell of the data grid into view: one scroll write each way from the arithmetic of
// `scroll.ts`, done when the cursor's cell changes and when an edit opens; and the padding on the
// left that the sideways snap stops at, beside the pinned columns.
// Decisions:
// - The view follows the cursor only when the cursor's cell changes, compared by its key of row
//   and column: a data refresh, or a screen that rebuilds its columns on every render, must not
//   drag the view back to the cursor during wheel scrolling.
// - A hook of its own, not part of the window of rows: the edit needs it to open a field, and the
//   window needs the open edit to keep that field's row drawn.
import { useLayoutEffect, useRef, type RefObject } from 'react';
import type { Геометрия } from './GridRows';
import { columnScrollLeft, rowScrollTop } from './scroll';
import type { GridColumn, GridCursor } from './types';

export interface ScrollIntoViewArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rowHeight: number;
  /** Heights of the sticky header and footer (0 without one). */
  header: number;
  footer: number;
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  geometry: Геометрия;
  cursor: GridCursor | null;
}

export function useScrollIntoView<TRow>(a: ScrollIntoViewArgs<TRow>) {
  const scrolledTo = useRef<string | null>(null);

  /** Scrolls the root so the cell at row `r`, column `c` stands whole outside the pinned columns. */
  const bringIntoView = (r: number, c: number) => {
    const root = a.rootRef.current;
    if (!root || r < 0 || r >= a.rows.length) return;
    const top = rowScrollTop(r, {
      rowHeight: a.rowHeight,
      header: a.header,
      footer: a.footer,
      rowCount: a.rows.length,
      viewHeight: root.clientHeight,
      scrollTop: root.scrollTop,
    });
    if (top !== null) root.scrollTop = top;
    const column = a.columns[c];
    if (!column) return;
    const left = columnScrollLeft(c, a.geometry, column.width, root.scrollLeft, root.clientWidth);
    if (left !== null) root.scrollLeft = left;
  };

  const cursorKey = a.cursor ? `${a.cursor.rowIndex}:${a.cursor.columnIndex}` : null;
  useLayoutEffect(() => {
    if (cursorKey === null || cursorKey === scrolledTo.current) return;
    scrolledTo.current = cursorKey;
    const [r, c] = cursorKey.split(':').map(Number);
    bringIntoView(r!, c!);
    // Only the cursor's key moves the view; see the decision above.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [cursorKey]);

  return {
    bringIntoView,
    /** The root's scroll padding: the sideways snap stops beside the pinned columns, not under them. */
    snapPadding: a.geometry.закреплено,
  };
}
