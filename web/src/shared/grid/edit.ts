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
// - Enter and F2 select the whole text on entry, a typed character replaces it and stands alone.
import { cellAt, reasonOf } from './cells';
import type { Leave } from './keys';
import type { CellSource, CellState, CellValidator, GridColumn, GridCursor } from './types';

export interface OpenEdit {
  rowIndex: number;
  columnIndex: number;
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
  at: GridCursor,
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
  lastRow: number;
  lastColumn: number;
}

/** The cell under an open edit in these rows and columns, with its row; null when it went away. */
export function cellUnder<TRow>(
  rows: readonly TRow[],
  columns: readonly GridColumn<TRow>[],
  edit: GridCursor,
): (EditedCell & { row: TRow }) | null {
  const here = cellAt(rows, columns, edit);
  if (!here) return null;
  const { row, column, state } = here;
  return { row, state, columnId: column.id, lastRow: rows.length - 1, lastColumn: columns.length - 1 };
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
    cursor: cursorAfter(edit, leave, cell.lastRow, cell.lastColumn),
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
