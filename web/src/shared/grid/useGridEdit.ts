// The data grid's open edit: starting it on a cell, leaving it by Enter, Tab or a blur, cancelling
// it, the field's focus, and the grid's own error line. `edit.ts` decides each step (a commit
// exactly once, a refusal that keeps the field); this hook carries out what it decides.
// Decisions:
// - The field's handlers are one object for the whole mount, reading the rows, columns and
//   callbacks as of the last render, so a keystroke redraws one row, never the window.
// - A commit goes to the row and column standing at the edit's place when it is left; a row or
//   column gone from under the field closes it without a word.
// - A refusal stays on the error line, with the field, its text, its focus and the cursor; a
//   cursor move does not take the line away while that edit is open.
// - While a field is open the grid's keys are the field's: Escape pressed elsewhere in the grid
//   cancels it, any other key brings the focus back to it.
// - A press on a cell opens its field at once only under touch (with a mouse a press anchors a
//   selection); a cell not typed into says why, unless a control of its own took the press.
// - The field takes the focus when it appears in the markup (a callback on the element, keyed by
//   the edited cell): its row may be drawn a frame later, and focusing on each keystroke would
//   select the text anew, so "24" would become "4".
import { useCallback, useRef, useState, type RefObject } from 'react';
import { focusInPlace } from './cell-address';
import { cellAt, reasonOf } from './cells';
import { cellUnder, EditKeeper, startEdit, type OpenEdit } from './edit';
import type { ПолеПравки } from './GridRows';
import { fieldKeyAction, type Leave } from './keys';
import type { CellSource, CellValidator, GridColumn, GridCursor } from './types';

export interface GridEditArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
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
  const fieldEl = useRef<HTMLInputElement | null>(null);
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
      const { rows, columns, validate, onCommit, collapseTo, rootRef } = latest.current;
      const open = keeper.edit;
      const here = open && cellUnder(rows, columns, open);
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
    return { cancel, field, isOpen: () => keeper.edit !== null };
  });

  const editKey = edit ? `${edit.rowIndex}:${edit.columnIndex}` : null;
  const fieldRef = useCallback(
    (el: HTMLInputElement | null) => {
      fieldEl.current = el;
      if (!el || editKey === null) return;
      el.focus({ preventScroll: true });
      if (keeper.edit?.selectAll) el.select();
      else el.setSelectionRange(el.value.length, el.value.length);
    },
    [editKey, keeper],
  );

  /** Opens a field on the cell, opens its source, or says why not; an open field takes the focus back. */
  const start = (at: GridCursor, typed?: string) => {
    if (keeper.edit) return focusInPlace(fieldEl.current);
    const hit = cellAt(a.rows, a.columns, at);
    if (!hit) return;
    const begun = startEdit(at, hit.state, typed, {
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
    /** The open edit as drawn, and the grid's own error line. */
    open: edit,
    error,
    field: stable.field,
    fieldRef,
    start,
    afterPress,
    cancel: stable.cancel,
    /** Whether a field is open, as the handlers see it now (between a blur and the next render). */
    isOpen: stable.isOpen,
    inField: (t: EventTarget | null) => t instanceof Node && (fieldEl.current?.contains(t) ?? false),
    focusField: () => focusInPlace(fieldEl.current),
    /** A key on the grid outside the open field: Escape cancels the edit, any other key goes back to the field. */
    keyBeside(e: { key: string; preventDefault(): void }) {
      if (e.key !== 'Escape') return focusInPlace(fieldEl.current);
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
