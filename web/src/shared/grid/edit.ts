// The life of an edit in the data grid's cell: how it starts (a field, the cell's source, or the
// words why not), what leaving the field decides (a commit, a refusal that keeps the field, or
// nothing to save) and where the cursor goes after it. Pure, apart from one small keeper of the
// open edit that the grid's handlers share between a blur and the next render.
// Decisions:
// - A field commits exactly once: giving the focus back to the grid makes the field lose it and
//   ask a second time, so an edit that has been left is finished and asks for nothing more.
// - A text that did not change commits nothing: a save would otherwise go out, and bump a version
//   another person's edit is checked against, just because someone looked at a cell. The value is
//   trimmed; "" clears the cell.
// - A refused value loses nothing: the edit stays open with its text, and only a leave that
//   passes closes it. A row or column that went away under the field closes it without a word.
// - An edit belongs to its row's key and its column's id, never to the place it was opened at:
//   a person a live update put above an open field once took the amount typed for the one below
//   him. When the rows or columns change, the edit is found again by
//   them (at its last place first, so a keystroke looks at one row, not the whole sheet); its
//   commit goes to that row and the cursor leaves from where it stands now.
// - Enter and F2 select the whole text on entry, a typed character replaces it and stands alone.
import { cellAt, reasonOf } from './cells';
import type { Leave } from './keys';
import type { CellSource, CellState, CellValidator, GridColumn, GridCursor } from './types';

/** The cell an edit belongs to: its row's key and its column's id, and where it stood when last found. */
export interface EditPlace extends GridCursor {
  rowKey: string;
  columnId: string;
}

export interface OpenEdit extends EditPlace {
  text: string;
  /** The whole text is selected on entry (Enter, F2, a double click), unlike after a typed character. */
  selectAll: boolean;
}

export type EditStart =
  | { kind: 'open'; edit: OpenEdit }
  | { kind: 'source'; source: CellSource }
  | { kind: 'refuse'; reason: string }
  | { kind: 'none' };

/** What an attempt to edit the cell at `at` comes to; `typed` is the character that started it. */
export function startEdit(
  at: EditPlace,
  state: CellState,
  typed: string | undefined,
  grid: { editable: boolean; opensSources: boolean },
): EditStart {
  if (state.behaviour !== 'input') {
    if (state.source && grid.opensSources) return { kind: 'source', source: state.source };
    return { kind: 'refuse', reason: reasonOf(state) };
  }
  if (!grid.editable) return { kind: 'none' };
  return {
    kind: 'open',
    edit: { ...at, text: typed ?? state.raw ?? '', selectAll: typed === undefined },
  };
}

export type EditEnd =
  | { kind: 'refused'; error: string }
  | { kind: 'gone' }
  /** `commit` null: nothing changed; `cursor` null: the focus went elsewhere, the cursor stays. */
  | { kind: 'closed'; commit: string | null; cursor: GridCursor | null };

const clamp = (v: number, max: number) => Math.max(0, Math.min(v, max));

/** Where the cursor goes when the field is left that way; null when the focus simply went away. */
export function cursorAfter(
  edit: Pick<OpenEdit, 'rowIndex' | 'columnIndex'>,
  leave: Leave,
  lastRow: number,
  lastColumn: number,
): GridCursor | null {
  if (leave === 'blur') return null;
  return {
    rowIndex: clamp(edit.rowIndex + (leave === 'down' ? 1 : 0), lastRow),
    columnIndex: clamp(edit.columnIndex + (leave === 'right' ? 1 : leave === 'left' ? -1 : 0), lastColumn),
  };
}

/** The cell under an open edit as it stands now, or null when its row or column went away. */
export interface EditedCell {
  state: CellState;
  columnId: string;
  /** Where the edited cell stands now. */
  at: GridCursor;
  lastRow: number;
  lastColumn: number;
}

/** Where the edit's row and column stand in these rows and columns; null when either went away. */
export function findEdit<TRow>(
  rows: readonly TRow[],
  columns: readonly GridColumn<TRow>[],
  edit: EditPlace,
  rowKey: (row: TRow) => string,
): GridCursor | null {
  const keyed = (i: number) => rows[i] !== undefined && rowKey(rows[i]) === edit.rowKey;
  const rowIndex = keyed(edit.rowIndex) ? edit.rowIndex : rows.findIndex((r) => rowKey(r) === edit.rowKey);
  const columnIndex =
    columns[edit.columnIndex]?.id === edit.columnId
      ? edit.columnIndex
      : columns.findIndex((c) => c.id === edit.columnId);
  return rowIndex < 0 || columnIndex < 0 ? null : { rowIndex, columnIndex };
}

/** The cell under an open edit in these rows and columns, with its row; null when it went away. */
export function cellUnder<TRow>(
  rows: readonly TRow[],
  columns: readonly GridColumn<TRow>[],
  edit: EditPlace,
  rowKey: (row: TRow) => string,
): (EditedCell & { row: TRow }) | null {
  const at = findEdit(rows, columns, edit, rowKey);
  const here = at && cellAt(rows, columns, at);
  if (!at || !here) return null;
  const { row, column, state } = here;
  return { row, state, columnId: column.id, at, lastRow: rows.length - 1, lastColumn: columns.length - 1 };
}

/** What leaving the field that way decides. */
export function endEdit(
  edit: OpenEdit,
  leave: Leave,
  cell: EditedCell | null,
  validate: CellValidator | undefined,
): EditEnd {
  if (!cell) return { kind: 'gone' };
  const value = edit.text.trim();
  const unchanged = value === (cell.state.raw ?? '').trim();
  if (!unchanged) {
    const error = validate?.(value, cell.state, cell.columnId) ?? null;
    if (error !== null) return { kind: 'refused', error };
  }
  return {
    kind: 'closed',
    commit: unchanged ? null : value,
    cursor: cursorAfter(cell.at, leave, cell.lastRow, cell.lastColumn),
  };
}

/**
 * The open edit as the handlers see it between a blur and the next render: one per grid. An
 * edit that was left or cancelled is gone at once, and a late blur of its field decides nothing.
 */
export class EditKeeper {
  #edit: OpenEdit | null = null;

  get edit(): OpenEdit | null {
    return this.#edit;
  }

  open(edit: OpenEdit): void {
    this.#edit = edit;
  }

  /** The edit's row or column now stands at `at`; null when no edit is open. */
  moveTo(at: GridCursor): OpenEdit | null {
    if (!this.#edit) return null;
    this.#edit = { ...this.#edit, ...at };
    return this.#edit;
  }

  /** The field's new text; null when no edit is open. */
  type(text: string): OpenEdit | null {
    if (!this.#edit) return null;
    this.#edit = { ...this.#edit, text };
    return this.#edit;
  }

  /** Leaves the field; null when nothing is open or the edit has already been left. */
  leave(
    leave: Leave,
    look: (edit: OpenEdit) => EditedCell | null,
    validate: CellValidator | undefined,
  ): EditEnd | null {
    const edit = this.#edit;
    if (!edit) return null;
    const end = endEdit(edit, leave, look(edit), validate);
    // Closed before anyone acts on it: the blur that the focus move causes then finds nothing.
    if (end.kind !== 'refused') this.#edit = null;
    return end;
  }

  cancel(): void {
    this.#edit = null;
  }
}
