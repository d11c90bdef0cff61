// The grid's column and cell model: what a screen hands the data grid and what the grid hands back.
// The grid knows nothing of payroll; each column describes its own cells, so the pay sheet, the
// timesheet and the official payroll share one grid with their own rules.
// Decisions:
// - A cell has exactly one behaviour. A second meaning for a whole row (the timesheet's shift type)
//   belongs to the cell menu's extra items, never to a cell (a cell that was "input but also
//   blocked" would leave the grid guessing which rule wins on a paste).
// - `raw` is the value as it is edited, copied and filled down ("25934" where the cell shows
//   25 934): a spreadsheet reads it as a number, while the shown text with no-break spaces is text
//   that a spreadsheet will not add up.
// - `cell` must be cheap and pure of its row and the column's own closure: the grid calls it for
//   every drawn cell, for copy, paste plans and fill-down, and redraws a row only when the row
//   object or the column list changes (a screen whose cells depend on a switch passes new columns
//   when the switch turns).
import type { ReactNode } from 'react';

/** `input` typed into here; `computed` by the system; `linked` read from another record; `blocked` not editable now. */
export type CellBehaviour = 'input' | 'computed' | 'linked' | 'blocked';

/** What opens the data behind a value: a panel kind of the panel stack and the record's id. */
export interface CellSource {
  panel: string;
  id: string;
  /** The column code or field the panel concerns (the pay sheet fills it with the column code). */
  focus?: string;
}

/** What a cell shows and how it behaves. */
export interface CellState {
  /** The shown text; what is copied when there is no `raw`. */
  text: string;
  /** The value as it is edited, copied and filled down, without display formatting. */
  raw?: string;
  /** Drawn instead of `text` (the name as a button that opens the person). */
  render?: ReactNode;
  behaviour: CellBehaviour;
  /** Why it cannot be typed into, and what to do; shown on a press and listed as a paste refusal. */
  reason?: string;
  /** What opens instead of typing (an attempt to type into a computed value opens its breakdown). */
  source?: CellSource;
  /** Extra styling: tone, weight, the grey fill of a zero made by the calculation. */
  className?: string;
}

export type ColumnAlign = 'left' | 'right' | 'center';

/** One column of the catalogue. */
export interface GridColumn<TRow> {
  /** Column code, unique in the catalogue: the `columnId` of callbacks and paste plans, the header's `data-column`. */
  id: string;
  /** Header text; also names a cell to screen readers and heads the cell menu. A column layout may replace it. */
  title: string;
  /** Second header line: unit or meaning ("часов", "до удержания", a weekday). */
  subtitle?: string;
  /** Explanation of the column, shown as the header's tooltip; absent means a plain header. */
  hint?: string;
  /** Fixed width and minimum width of header, cells and footer, in pixels. */
  width: number;
  /** Pinned to the left edge when scrolling sideways (the screens pin only their first column). */
  sticky?: boolean;
  align?: ColumnAlign;
  /** Extra styling of the header cell (the timesheet tints a day's header). */
  headClassName?: string;
  /** Kept when a column layout does not name it (the name on the left, a total on the right). */
  always?: boolean;
  /** The state of this column's cell in that row. */
  cell: (row: TRow) => CellState;
  /** The column's total line, from all rows; null leaves the footer cell empty. */
  footer?: (rows: readonly TRow[]) => CellState | null;
}

/** The caret and either corner of a selection: whole-number indices into the rows and the laid-out columns. */
export interface GridCursor {
  rowIndex: number;
  columnIndex: number;
}

/** Checks a typed or planned value: a refusal text, or null when it may be written. */
export type CellValidator = (value: string, cell: CellState, columnId: string) => string | null;
