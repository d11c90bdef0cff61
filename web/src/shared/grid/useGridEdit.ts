// The data grid's open edit: starting it on a cell, leaving it by Enter, Tab or a blur, cancelling
// it, the field's focus, and the grid's own error line. `edit.ts` decides each step (a commit
// exactly once, a refusal that keeps the field); this hook carries out what it decides.
// Decisions:
// - The field's handlers are one object for the whole mount, reading the rows, columns and
//   callbacks as of the last render, so a keystroke redraws one row, never the window.
// - An edit follows its row's key and its column's id (`edit.ts`): when the rows or columns
//   change under an open field, it is drawn where its row and column went, the cursor goes with
//   it, and its commit goes to that row; a row or column gone from under it closes it without a
//   word or a commit. When its row went out of view, the view follows the cursor to it, since
//   the typing goes on there.
// - A refusal stays on the error line, with the field, its text, its focus and the cursor; a
//   cursor move does not take the line away while that edit is open.
// - While a field is open the grid's keys are the field's: Escape pressed elsewhere in the grid
//   cancels it, any other key brings the focus back to it.
// - A press on a cell opens its field at once only under touch (with a mouse a press anchors a
//   selection); a cell not typed into says why, unless a control of its own took the press.
// - The field's element and its focus are `useEditField`'s, keyed by the edited row's key and
//   column's id.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { focusInPlace } from './cell-address';
import { cellAt, reasonOf } from './cells';
import { cellUnder, EditKeeper, findEdit, startEdit, type OpenEdit } from './edit';
import type { ПолеПравки } from './GridRows';
import { fieldKeyAction, type Leave } from './keys';
import type { CellSource, CellValidator, GridColumn, GridCursor } from './types';
import { useEditField } from './useEditField';

export interface GridEditArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  /** The row's stable key: an open edit belongs to it. */
  rowKey: (row: TRow) => string;
  onCommit?: (row: TRow, columnId: string, value: string) => void;
  onOpenSource?: (source: CellSource, context: { row: TRow; columnId: string }) => void;
  onBlocked?: (reason: string) => void;
  validate?: CellValidator;
  /** Brings the cell of a field that opens into view. */
  bringIntoView(r: number, c: number): void;
  /** Puts the cursor where Enter or Tab sends it after a leave. */
  collapseTo(at: GridCursor): void;
}

export function useGridEdit<TRow>(a: GridEditArgs<TRow>) {
  const [edit, setEdit] = useState<OpenEdit | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [keeper] = useState(() => new EditKeeper());
  const latest = useRef(a);
  latest.current = a;

  // Created once for the whole mount: the drawn row holds `field`, and a late blur reaches `leave`.
  const [stable] = useState(() => {
    const cancel = () => {
      keeper.cancel();
      setEdit(null);
      setError(null);
      focusInPlace(latest.current.rootRef.current);
    };
    const leave = (how: Leave) => {
      const { rows, columns, rowKey, validate, onCommit, collapseTo, rootRef } = latest.current;
      const open = keeper.edit;
      const here = open && cellUnder(rows, columns, open, rowKey);
      const end = keeper.leave(how, () => here, validate);
      if (end === null) return;
      if (end.kind === 'refused') return setError(end.error);
      setEdit(null);
      if (end.kind === 'gone') return;
      if (end.commit !== null && here) onCommit?.(here.row, here.columnId, end.commit);
      setError(null);
      if (!end.cursor) return;
      collapseTo(end.cursor);
      focusInPlace(rootRef.current);
    };
    /** After new rows or columns are drawn: the edit is found again by its row's key and column's id. */
    const follow = () => {
      const { rows, columns, rowKey, collapseTo } = latest.current;
      const open = keeper.edit;
      if (!open) return;
      const at = findEdit(rows, columns, open, rowKey);
      if (!at) {
        keeper.cancel();
        return setEdit(null);
      }
      if (at.rowIndex === open.rowIndex && at.columnIndex === open.columnIndex) return;
      setEdit(keeper.moveTo(at));
      collapseTo(at);
    };
    const field: ПолеПравки = {
      изменить(text) {
        const next = keeper.type(text);
        if (next) setEdit(next);
      },
      клавиша(e) {
        const action = fieldKeyAction(e, e.nativeEvent.isComposing);
        if (action === null) return;
        e.preventDefault();
        e.stopPropagation();
        if (action === 'cancel') cancel();
        else leave(action);
      },
      уход() {
        leave('blur');
      },
    };
    return { cancel, field, follow, isOpen: () => keeper.edit !== null };
  });

  // Before the frame is painted, so the cursor never shows a frame on the row that took the place.
  useLayoutEffect(() => {
    stable.follow();
  }, [a.rows, a.columns, stable]);

  const place = edit && findEdit(a.rows, a.columns, edit, a.rowKey);
  const drawnEdit = edit && place ? { ...edit, ...place } : null;
  const el = useEditField(edit ? `${edit.rowKey}\u0000${edit.columnId}` : null, keeper);

  /** Opens a field on the cell, opens its source, or says why not; an open field takes the focus back. */
  const start = (at: GridCursor, typed?: string) => {
    if (keeper.edit) return el.focus();
    const hit = cellAt(a.rows, a.columns, at);
    if (!hit) return;
    const begun = startEdit({ ...at, rowKey: a.rowKey(hit.row), columnId: hit.column.id }, hit.state, typed, {
      editable: a.onCommit !== undefined,
      opensSources: a.onOpenSource !== undefined,
    });
    if (begun.kind === 'source') a.onOpenSource?.(begun.source, { row: hit.row, columnId: hit.column.id });
    else if (begun.kind === 'refuse') a.onBlocked?.(begun.reason);
    if (begun.kind !== 'open') return;
    a.bringIntoView(at.rowIndex, at.columnIndex);
    setError(null);
    keeper.open(begun.edit);
    setEdit(begun.edit);
  };

  /** A press put the cursor on a cell; `byControl`: a control the screen drew in the cell took it. */
  const afterPress = (at: GridCursor, touch: boolean, byControl: boolean) => {
    const hit = cellAt(a.rows, a.columns, at);
    if (hit?.state.behaviour === 'input') {
      if (touch) start(at);
    } else if (hit && !byControl) a.onBlocked?.(reasonOf(hit.state));
  };

  return {
    /** The open edit where its row and column stand now (null once they went), and the grid's own error line. */
    open: drawnEdit,
    error,
    field: stable.field,
    fieldRef: el.ref,
    start,
    afterPress,
    cancel: stable.cancel,
    /** Whether a field is open, as the handlers see it now (between a blur and the next render). */
    isOpen: stable.isOpen,
    inField: el.contains,
    focusField: el.focus,
    /** A key on the grid outside the open field: Escape cancels the edit, any other key goes back to the field. */
    keyBeside(e: { key: string; preventDefault(): void }) {
      if (e.key !== 'Escape') return el.focus();
      e.preventDefault();
      stable.cancel();
    },
    showError: setError,
    /** The cursor moved: the error line goes, unless it holds the refusal of the field still open. */
    dropError: () => {
      if (keeper.edit === null) setError(null);
    },
  };
}
