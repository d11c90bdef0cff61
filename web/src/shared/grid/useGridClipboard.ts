// The data grid's clipboard: the copy and paste events of the keyboard's shortcuts, and fill-down.
// Nothing is written from here: a paste and a fill-down hand the screen a plan (`paste.ts`).
// Decisions:
// - Copy and paste are heard on the document: for a focused element that is not a field the
//   browser raises them at the body, never at that element. They are taken only while the grid's
//   root itself has the focus and no field is open: an open field copies and pastes its own text.
// - The listeners are added once for the mount and read the selection, rows, columns and
//   callbacks as of the last render.
// - A paste lands at the selection's top-left corner, not at the cursor, which stands in the
//   bottom corner of a selection dragged upwards; an empty clipboard is no paste.
// - One fill-down serves Ctrl+D and the touch button, so the two cannot drift apart; it answers
//   whether it planned anything, since Ctrl+D with nothing to fill is left to the browser.
import { useEffect, useRef, type RefObject } from 'react';
import { planFillDown, planPaste, type PastePlan } from './paste';
import { copyText, type GridRange } from './selection';
import type { CellValidator, GridColumn } from './types';

export interface GridClipboardArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  /** The selection, or the cursor's cell alone. */
  range: GridRange | null;
  onPaste?: (plan: PastePlan<TRow>) => void;
  validate?: CellValidator;
  /** Whether a field is open now. */
  isEditing(): boolean;
}

export function useGridClipboard<TRow>(a: GridClipboardArgs<TRow>) {
  const latest = useRef(a);
  latest.current = a;

  useEffect(() => {
    const taken = () => {
      const now = latest.current;
      return document.activeElement === now.rootRef.current && !now.isEditing() && now.range !== null;
    };
    const onCopy = (e: ClipboardEvent) => {
      const { rows, columns, range } = latest.current;
      if (!taken() || !range || !e.clipboardData) return;
      e.clipboardData.setData('text/plain', copyText({ rows, columns, range }));
      e.preventDefault();
    };
    const onPasteEvent = (e: ClipboardEvent) => {
      const { rows, columns, range, onPaste, validate } = latest.current;
      if (!onPaste || !taken() || !range) return;
      const text = e.clipboardData?.getData('text/plain') ?? '';
      if (text === '') return;
      e.preventDefault();
      onPaste(
        planPaste({
          clipboard: text,
          rows,
          columns,
          rowIndex: range.fromRow,
          columnIndex: range.fromColumn,
          validate,
        }),
      );
    };
    document.addEventListener('copy', onCopy);
    document.addEventListener('paste', onPasteEvent);
    return () => {
      document.removeEventListener('copy', onCopy);
      document.removeEventListener('paste', onPasteEvent);
    };
  }, []);

  /** Fills the selection down with its top row, as a plan for the screen; false when there is nothing to fill. */
  const fillDown = (): boolean => {
    if (!a.onPaste || !a.range) return false;
    const plan = planFillDown({ rows: a.rows, columns: a.columns, range: a.range, validate: a.validate });
    if (!plan) return false;
    a.onPaste(plan);
    return true;
  };

  return { fillDown };
}
