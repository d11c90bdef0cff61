// The data grid of the dense screens (pay sheets, timesheet, official payroll): one spreadsheet
// grid, generic over the row type, and what a screen needs around it (column layout, paste
// plans, ranges, the grid's sentences, the plan bar and the cell menu). Screens import from this
// index only; README.md beside it says what a screen gives and what it can rely on.
// Decisions:
// - One grid for every dense screen: the pay sheet, the timesheet and the official payroll share
//   keys, clipboard, menu and refusals, so a person learns them once.
// - The grid knows nothing of payroll: each column describes its own cells, and nothing is
//   written from the grid itself — a commit, a paste plan or a refusal goes to the screen.
export { DataGrid, ВЫСОТА_СТРОКИ, ВЫСОТА_СТРОКИ_ТАЧ, type DataGridProps } from './DataGrid';
export { ЗАПАС_СТРОК } from './useVirtualRows';
export { ДОЛГОЕ_НАЖАТИЕ } from './long-press';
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
