// Ranges of the grid and the clipboard text of a range. Copy speaks the spreadsheet clipboard
// format: values separated by a tab, rows by a line feed, so a piece of a sheet can be edited in a
// spreadsheet program and pasted back.
// Decisions:
// - A range is kept with ordered bounds: the person may drag in any direction, and everything that
//   walks a range (copy, paste corner, fill-down) reads from `from` to `to`.
// - Copy takes a cell's `raw`, else its `text`: "85000.00" is a number to a spreadsheet, while
//   "85 000,00" with no-break spaces is text it will not add up; columns with no raw value (a
//   state, a mark, a caption) copy what they show.
// - A value holding a tab, a line feed, a carriage return or a double quote is wrapped in double
//   quotes with inner quotes doubled, as spreadsheet programs write it; otherwise a note with a
//   line break would shift every later value by a row and a column.
// - No line break after the last row: a spreadsheet would paste it as one more empty row.
import type { GridColumn, GridCursor } from './types';
import { cellOf } from './cells';

/** A rectangle of cells with ordered bounds, both ends included. */
export interface GridRange {
  fromRow: number;
  toRow: number;
  fromColumn: number;
  toColumn: number;
}

export function normalizeRange(anchor: GridCursor, focus: GridCursor): GridRange {
  return {
    fromRow: Math.min(anchor.rowIndex, focus.rowIndex),
    toRow: Math.max(anchor.rowIndex, focus.rowIndex),
    fromColumn: Math.min(anchor.columnIndex, focus.columnIndex),
    toColumn: Math.max(anchor.columnIndex, focus.columnIndex),
  };
}

export function inRange(range: GridRange, rowIndex: number, columnIndex: number): boolean {
  return (
    rowIndex >= range.fromRow &&
    rowIndex <= range.toRow &&
    columnIndex >= range.fromColumn &&
    columnIndex <= range.toColumn
  );
}

/** Number of cells; 1 means no selection, only the cursor. */
export function rangeSize(range: GridRange): number {
  return (range.toRow - range.fromRow + 1) * (range.toColumn - range.fromColumn + 1);
}

/** One value as a spreadsheet writes it to the clipboard. */
export function quoteValue(value: string): string {
  return /[\t\n\r"]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value;
}

export function copyText<TRow>({
  rows,
  columns,
  range,
}: {
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  range: GridRange;
}): string {
  const lines: string[] = [];
  const lastRow = Math.min(range.toRow, rows.length - 1);
  const lastColumn = Math.min(range.toColumn, columns.length - 1);
  for (let r = Math.max(range.fromRow, 0); r <= lastRow; r++) {
    const row = rows[r]!;
    const values: string[] = [];
    for (let c = Math.max(range.fromColumn, 0); c <= lastColumn; c++) {
      const cell = cellOf(columns[c]!, row);
      values.push(quoteValue(cell.raw ?? cell.text));
    }
    lines.push(values.join('\t'));
  }
  return lines.join('\n');
}
