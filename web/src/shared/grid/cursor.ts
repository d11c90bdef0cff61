// The cursor and the selection of the data grid as rules: what the kept position means with the
// rows and columns the grid has now, where a key's step lands, how a placement moves the anchor,
// and what the cell menu does to a selection. Pure; `useGridCursor` keeps the state.
// Decisions:
// - The kept cursor and anchor are clamped on every read to the rows and columns the grid has
//   now, never rewritten: a refresh that removed rows never leaves the cursor pointing past the
//   end, and with no rows or no columns there is no cursor at all.
// - A step starts from the cursor, or from the first cell when there is none yet, and stops at
//   the grid's edges.
// - Without Shift the anchor follows the cursor and the selection collapses; with Shift it stays
//   where the person started (the old anchor, else the old cursor, else the cell itself).
// - A selection of one cell is no selection: only a range of two or more cells is `multi`, and
//   only a range over two or more rows covers rows for the screen's bulk actions.
// - The menu opened inside a selection keeps it (twelve selected rows are what «Копировать»
//   takes); opened elsewhere it collapses the selection onto the pressed cell.
import { inRange, normalizeRange, rangeSize, type GridRange } from './selection';
import type { GridCursor } from './types';

/** The cursor and the anchor as the person last set them. */
export interface Выбор {
  cursor: GridCursor | null;
  anchor: GridCursor | null;
}

export const НИЧЕГО_НЕ_ВЫБРАНО: Выбор = { cursor: null, anchor: null };

/** The selection as it stands over the rows and columns the grid has now. */
export interface SelectionNow {
  cursor: GridCursor | null;
  anchor: GridCursor | null;
  /** The rectangle between the anchor and the cursor (the cursor's cell alone without an anchor). */
  range: GridRange | null;
  /** The range when it holds two or more cells; null otherwise. */
  multi: GridRange | null;
}

const clamp = (v: number, max: number) => Math.max(0, Math.min(v, max));

/** A position held inside a grid whose last row and column are these; null in an empty grid. */
export function clampCursor(p: GridCursor | null, lastRow: number, lastColumn: number): GridCursor | null {
  return p && lastRow >= 0 && lastColumn >= 0
    ? { rowIndex: clamp(p.rowIndex, lastRow), columnIndex: clamp(p.columnIndex, lastColumn) }
    : null;
}

export function selectionNow(kept: Выбор, rowCount: number, columnCount: number): SelectionNow {
  const cursor = clampCursor(kept.cursor, rowCount - 1, columnCount - 1);
  const anchor = clampCursor(kept.anchor, rowCount - 1, columnCount - 1);
  const range = cursor ? normalizeRange(anchor ?? cursor, cursor) : null;
  return { cursor, anchor, range, multi: range && rangeSize(range) > 1 ? range : null };
}

/** Where a step of `rows` and `columns` from the cursor (the first cell without one) lands. */
export function steppedCursor(
  from: GridCursor | null,
  rows: number,
  columns: number,
  lastRow: number,
  lastColumn: number,
): GridCursor {
  const at = from ?? { rowIndex: 0, columnIndex: 0 };
  return {
    rowIndex: clamp(at.rowIndex + rows, lastRow),
    columnIndex: clamp(at.columnIndex + columns, lastColumn),
  };
}

/** The selection after the cursor is put on `next`; `extend` keeps the anchor (Shift). */
export function placed(prev: Выбор, next: GridCursor, extend: boolean): Выбор {
  return { cursor: next, anchor: extend ? (prev.anchor ?? prev.cursor ?? next) : next };
}

/** The selection for the menu opened on a cell: null keeps it, as a press inside a selection does. */
export function placedForMenu(multi: GridRange | null, at: GridCursor): Выбор | null {
  return multi && inRange(multi, at.rowIndex, at.columnIndex) ? null : { cursor: at, anchor: at };
}

/** The first and last row the selection covers, or −1 and −1 when it spans fewer than two rows. */
export function coveredRows(multi: GridRange | null): [number, number] {
  return multi && multi.toRow > multi.fromRow ? [multi.fromRow, multi.toRow] : [-1, -1];
}
