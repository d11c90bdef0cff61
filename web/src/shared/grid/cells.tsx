// A cell's state as the grid draws, copies and pastes it, taken safely from its column, the cell at
// a position, and the words that say why a cell is not typed into.
// Decisions:
// - A cell whose record cannot be drawn (a non-integer kopeck amount the formatter refuses, a
//   missing field) becomes a blocked cell with the «не читается» marker and its reason, instead
//   of throwing out of the grid and taking the screen with it; the other cells of the row and the
//   other rows stay as they are. A footer that cannot be counted shows the marker likewise.
// - An `input` cell asked why it cannot be typed into (a read-only moment of its screen) answers
//   with the sentence of a blocked cell: the grid never claims a reason it was not given.
// - A row's name is the server's text put into the grid's own words ("name, column: value" for
//   screen readers, "name, column" over the cell menu), so it is isolated for direction: a
//   right-to-left override in a person's name on the timesheet reversed the column's title after it.
import { isolate } from '@/shared/text/isolate';
import { Unreadable, UNREADABLE, unreadableTitle } from '@/shared/ui/unreadable';
import type { CellState, GridColumn, GridCursor } from './types';
import { причинаПоУмолчанию } from './причины';

function unreadableCell(column: { id: string; title: string }, error: unknown): CellState {
  return {
    text: UNREADABLE,
    behaviour: 'blocked',
    reason: `${unreadableTitle(column.title, undefined, error)}. Обновите данные; если повторится — сообщите администратору.`,
    render: <Unreadable field={column.title} error={error} />,
  };
}

/** The column's state of this row's cell, or the marker when the row cannot be drawn there. */
export function cellOf<TRow>(column: GridColumn<TRow>, row: TRow): CellState {
  try {
    return column.cell(row);
  } catch (error) {
    return unreadableCell(column, error);
  }
}

/** The column's footer over all rows, or the marker when it cannot be counted. */
export function footerOf<TRow>(column: GridColumn<TRow>, rows: readonly TRow[]): CellState | null {
  try {
    return column.footer?.(rows) ?? null;
  } catch (error) {
    return unreadableCell(column, error);
  }
}

/** A row's name for screen readers and the cell menu's caption, isolated for direction, never a failure. */
export function labelOf<TRow>(rowLabel: (row: TRow) => string, row: TRow): string {
  try {
    return isolate(rowLabel(row));
  } catch {
    return UNREADABLE;
  }
}

/** Why the cell is not typed into: its own reason, else the grid's sentence for its behaviour. */
export function reasonOf(state: CellState): string {
  return state.reason ?? причинаПоУмолчанию(state.behaviour === 'input' ? 'blocked' : state.behaviour);
}

/** A cell of the grid: its row, its laid-out column and its state. */
export interface CellHere<TRow> {
  row: TRow;
  column: GridColumn<TRow>;
  state: CellState;
}

/** The cell at a position, or null where the grid has no such row or column. */
export function cellAt<TRow>(
  rows: readonly TRow[],
  columns: readonly GridColumn<TRow>[],
  at: GridCursor,
): CellHere<TRow> | null {
  const row = rows[at.rowIndex];
  const column = columns[at.columnIndex];
  if (row === undefined || !column) return null;
  return { row, column, state: cellOf(column, row) };
}
