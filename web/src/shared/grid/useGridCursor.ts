// The data grid's cursor and selection: the kept position, read through the rules of `cursor.ts`
// over the rows and columns the grid has now, the ways the grid moves it, and the report of the
// rows a selection covers.
// Decisions:
// - The report depends on two numbers and the rows list, never on a range object rebuilt on every
//   render, and repeats nothing: the same rows in the same order are not reported twice. The
//   screen's callback is read as of the last render, so a new callback alone reports nothing.
// - Cursor and anchor are one piece of state, so a move is one update and one render; the drawn
//   rows then redraw only where their cursor or selection changed (two rows for a step).
import { useEffect, useRef, useState } from 'react';
import {
  coveredRows,
  placed,
  placedForMenu,
  selectionNow,
  steppedCursor,
  НИЧЕГО_НЕ_ВЫБРАНО,
  type SelectionNow,
  type Выбор,
} from './cursor';
import type { GridCursor } from './types';

export interface GridCursorArgs<TRow> {
  rows: readonly TRow[];
  /** The number of laid-out columns. */
  columnCount: number;
  onSelectionChange?: (rows: TRow[]) => void;
}

export interface GridCursorApi extends SelectionNow {
  /** Puts the cursor on a cell; `extend` keeps the anchor, so the selection grows (Shift). */
  place(next: GridCursor, extend: boolean): void;
  /** Where a key's step lands: from the cursor, or from the first cell when there is none yet. */
  stepTo(rows: number, columns: number): GridCursor;
  /** Cursor and anchor both on the cell: the selection collapses onto it. */
  collapseTo(at: GridCursor): void;
  /** The cell menu opens on a cell: a press inside the selection keeps it. */
  placeForMenu(at: GridCursor): void;
  /** The cell the menu at the cursor opens on: the cursor, or the first cell, which then becomes it. */
  cursorOrFirst(): GridCursor;
}

export function useGridCursor<TRow>({
  rows,
  columnCount,
  onSelectionChange,
}: GridCursorArgs<TRow>): GridCursorApi {
  const [kept, setKept] = useState<Выбор>(НИЧЕГО_НЕ_ВЫБРАНО);
  const now = selectionNow(kept, rows.length, columnCount);
  const report = useRef(onSelectionChange);
  report.current = onSelectionChange;
  const reported = useRef<readonly TRow[]>([]);

  const [first, last] = coveredRows(now.multi);
  useEffect(() => {
    if (!report.current) return;
    const next = first >= 0 ? rows.slice(first, last + 1) : [];
    const before = reported.current;
    if (next.length === before.length && next.every((row, i) => row === before[i])) return;
    reported.current = next;
    report.current(next);
  }, [first, last, rows]);

  return {
    ...now,
    place: (next, extend) => setKept((prev) => placed(prev, next, extend)),
    stepTo: (r, c) => steppedCursor(now.cursor, r, c, rows.length - 1, columnCount - 1),
    collapseTo: (at) => setKept({ cursor: at, anchor: at }),
    placeForMenu(at) {
      const next = placedForMenu(now.multi, at);
      if (next) setKept(next);
    },
    cursorOrFirst() {
      if (now.cursor) return now.cursor;
      const at = { rowIndex: 0, columnIndex: 0 };
      setKept({ cursor: at, anchor: now.anchor ?? at });
      return at;
    },
  };
}
