// The data grid of the dense screens (pay sheets, timesheet, official payroll): one spreadsheet
// grid, generic over the row type. Screens import from this index only.
//
// What a screen gives:
//   <DataGrid
//     rows={rows}                      // display order; keep a row object's identity while its data is unchanged
//     columns={catalogue}              // GridColumn<TRow>[]: the whole catalogue
//     layout={template ?? null}        // ColumnLayout: codes in order and printed titles; absent = catalogue as is
//     rowKey={(r) => r.id}             // stable key
//     rowLabel={(r) => r.name}         // "{row label}, {column title}" names a cell; heads the cell menu
//     onCommit={(row, columnId, value) => save(...)}   // absent = read-only
//     onPaste={(plan) => askThenApply(plan)}            // absent = no paste, fill-down or clear
//     validate={(value, cell, columnId) => refusal ?? null}
//     onBlocked={(reason) => refusalBar.show(reason)}
//     onOpenSource={(source, { row, columnId }) => pushPanel(source.panel, source.id)}
//     onSelectionChange={(rows) => bulkBar.set(rows)}
//     menuExtras={(row) => [{ подпись: '…', выполнить: () => … }]}
//     emptyText="Why there are no rows and what to do."
//   />
// The grid fills its parent, which must have a definite height (a flex child with `min-h-0`); the
// grid's root is its own scroll area, both ways.
//
// What a screen can rely on:
// - `onCommit(row, columnId, value)` gets a trimmed value that passed `validate` and differs from
//   the cell's `raw` (a look at a cell sends nothing); "" means the cell was cleared. It is called
//   exactly once per edit: Enter (then the cursor moves down), Tab and Shift+Tab (sideways) and the
//   field losing focus commit; Escape never does. A refused value keeps the field open with its
//   text; the refusal shows under the grid.
// - `onPaste(plan)` gets a `PastePlan` nothing has applied yet, from Ctrl+V (from the selection's
//   top-left corner), Ctrl+D / Cmd+D / Ctrl+В (fill-down of the top row over the selection, the top
//   row included) and the menu's "Вставить" and "Очистить". Show `plan.summary` ("Ляжет 4
//   значения, отклонено 1: …."), apply `plan.accepted` ({row, columnId, value}) only when the
//   person confirms. Cells that are not `input` and values `validate` refuses are in `rejected`.
// - `onBlocked(reason)` gets every refusal: a press or an attempt to type on a cell that is not
//   `input` (its `reason`, else the grid's sentence for its behaviour), clipboard refusals,
//   pasting or clearing in a read-only grid, and the menu's "Откуда это число" for cells without a
//   source. Without it, menu refusals show in the grid's own error line.
// - `onOpenSource(source, {row, columnId})` is called instead of editing when a person types into,
//   presses Enter on, or asks "Откуда это число" about a cell with a `source`. The grid knows no
//   routes: open the panel `source.panel` with `source.id`.
// - `onSelectionChange(rows)` gets the rows of a selection spanning two or more rows, and an empty
//   list when it shrinks to one row; a single cell under the cursor is no selection.
//
// Cells (`GridColumn.cell(row) → CellState`) must be cheap and pure of the row and the column's own
// closure: a row is redrawn only when its row object or the column list changes, so a screen whose
// cells depend on a switch builds new columns when the switch turns. `text` is shown, `raw` is
// edited, copied and filled down ("25934" for 25 934 roubles), `render` replaces the text,
// `behaviour` is `input`, `computed` (muted text), `linked` or `blocked` (dashed outline, never a
// grey fill), `reason` says why a cell is not typed into, `className` comes last. A column's
// `footer(rows)` gets all rows; the footer row shows when any column returns a state.
// Rows are 28 pixels high with a mouse and 32 on touch, drawn in a window of the visible rows plus
// 8 on each side; columns are all drawn (31 is the ceiling the screens need). Header cells carry
// `data-column`, body cells `data-cell` ("row:column") and `data-behaviour`.
export {
  DataGrid,
  ВЫСОТА_СТРОКИ,
  ВЫСОТА_СТРОКИ_ТАЧ,
  ЗАПАС_СТРОК,
  ДОЛГОЕ_НАЖАТИЕ,
  type DataGridProps,
} from './DataGrid';
export { applyColumnLayout, type ColumnLayout } from './layout';
export {
  parseClipboard,
  planClear,
  planFillDown,
  planPaste,
  ЛИШНИЕ_КОЛОНКИ,
  ЛИШНИЕ_СТРОКИ,
  ПРАВИТЬ_НЕЛЬЗЯ,
  СЧИТАЕТСЯ,
  type PastePlan,
} from './paste';
export { ТОЛЬКО_ЧТЕНИЕ, ПУСТОЙ_БУФЕР, отказБуфера, откудаВвод, причинаПоУмолчанию } from './причины';
export { copyText, inRange, normalizeRange, rangeSize, type GridRange } from './selection';
export type {
  CellBehaviour,
  CellSource,
  CellState,
  CellValidator,
  ColumnAlign,
  GridColumn,
  GridCursor,
} from './types';
export { ПланВставки, type ПланВставкиProps } from './ПланВставки';
export { МенюЯчейки, type МенюЯчейкиProps, type ПунктМеню, type ТочкаМеню } from './МенюЯчейки';
