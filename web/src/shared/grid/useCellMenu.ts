// The data grid's cell menu: where it opens (at the pointer, at the finger's long press, at the
// cursor's cell), what it does to the selection, its caption and items, and its closing.
// Decisions:
// - The right button and the long press open the menu at the press and put the cursor there,
//   unless the press lies inside the selection, which then stays; while a field is open they open
//   nothing.
// - The context-menu key, Shift+F10 and the touch button «Ещё» open it at the bottom-left corner
//   of the cursor's cell, the first cell when there is no cursor yet, or at the grid's box when
//   that cell is not drawn.
// - The long press is one keeper for the mount (`LongPress`) and reads the selection as of the
//   last render when it fires; it is cancelled when the grid goes.
// - Items are built only while the menu is open. A refusal of an item goes to the screen's
//   refusal bar, else to the grid's own error line, whichever the last render offers.
// - Closing gives the focus back to the grid, unless it already went into it (a tap that opened
//   a field there).
import { useEffect, useRef, useState, type RefObject } from 'react';
import { focusInPlace } from './cell-address';
import { cellAt } from './cells';
import { LongPress } from './long-press';
import { cellMenuItems, menuCaption } from './menu-items';
import type { PastePlan } from './paste';
import type { CellSource, CellValidator, GridColumn, GridCursor } from './types';
import type { GridCursorApi } from './useGridCursor';
import type { ПунктМеню, ТочкаМеню } from './МенюЯчейки';

export interface CellMenuArgs<TRow> {
  rootRef: RefObject<HTMLDivElement | null>;
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  rowLabel: (row: TRow) => string;
  /** The cursor and selection, and the two moves the menu makes. */
  selection: Pick<GridCursorApi, 'cursor' | 'range' | 'multi' | 'placeForMenu' | 'cursorOrFirst'>;
  isEditing(): boolean;
  /** Whether the person has a keyboard (the refusals then name the shortcut). */
  keyboard: boolean;
  validate?: CellValidator;
  onPaste?: (plan: PastePlan<TRow>) => void;
  onOpenSource?: (source: CellSource, context: { row: TRow; columnId: string }) => void;
  onBlocked?: (reason: string) => void;
  menuExtras?: (row: TRow) => ПунктМеню[];
  /** Shows a refusal on the grid's own error line. */
  showError(text: string): void;
}

export function useCellMenu<TRow>(a: CellMenuArgs<TRow>) {
  const [point, setPoint] = useState<ТочкаМеню | null>(null);
  const latest = useRef(a);
  latest.current = a;

  const [stable] = useState(() => {
    /** Opens the menu on a pressed cell; false when a field is open and the press is the field's. */
    const openAt = (at: GridCursor, where: ТочкаМеню): boolean => {
      if (latest.current.isEditing()) return false;
      latest.current.selection.placeForMenu(at);
      setPoint(where);
      return true;
    };
    return { openAt, press: new LongPress<GridCursor>(openAt) };
  });
  useEffect(() => () => stable.press.end(), [stable]);

  const openAtCursor = () => {
    const root = a.rootRef.current;
    if (!root || a.rows.length === 0) return;
    const at = a.selection.cursorOrFirst();
    const el = root.querySelector(`[data-cell="${at.rowIndex}:${at.columnIndex}"]`);
    const box = (el ?? root).getBoundingClientRect();
    setPoint({ x: box.left, y: box.bottom });
  };

  const close = () => {
    setPoint(null);
    const root = a.rootRef.current;
    if (!root?.contains(document.activeElement)) focusInPlace(root);
  };

  const refuse = (text: string) => {
    const { onBlocked, showError } = latest.current;
    if (onBlocked) onBlocked(text);
    else showError(text);
  };

  const { cursor, range, multi } = a.selection;
  const row = cursor ? a.rows[cursor.rowIndex] : undefined;
  const items: ПунктМеню[] = point
    ? cellMenuItems({
        rows: a.rows,
        columns: a.columns,
        range,
        cursorCell: cursor ? cellAt(a.rows, a.columns, cursor) : null,
        keyboard: a.keyboard,
        clipboard: typeof navigator !== 'undefined' ? navigator.clipboard : undefined,
        validate: a.validate,
        onPaste: a.onPaste,
        onOpenSource: a.onOpenSource,
        extras: row !== undefined && a.menuExtras ? a.menuExtras(row) : [],
        refuse,
      })
    : [];

  return {
    /** Where the menu stands open, or null. */
    point,
    items,
    caption: menuCaption(a.rows, a.columns, a.rowLabel, cursor, multi),
    openAt: stable.openAt,
    openAtCursor,
    close,
    /** The finger's long press on a cell, fed by the grid's pointer events. */
    press: stable.press,
  };
}
