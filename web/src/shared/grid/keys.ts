// The data grid's key map: what a key pressed on the grid, and a key pressed in its edit field,
// asks the grid to do. Pure: the grid turns the answer into moves, edits and plans through a table
// of one action per kind of answer.
// Decisions:
// - A key the grid has no use for answers null and keeps its default: Tab on the last column
//   (or the first, with Shift) and Tab with no cursor leave the grid, so the keyboard can get out.
// - Arrows work with no cursor yet (they start from the first cell); Enter, F2 and a typed
//   character need one, a character typed with nothing under the cursor is not the grid's.
// - The fill-down shortcut is Ctrl or Cmd with D, and with В, the same key on the Russian layout;
//   whether it is taken depends on there being something to fill, so the grid decides that.
// - In the edit field Enter leaves downwards, Tab sideways, Escape cancels; a key that finishes an
//   input method's composition is the composition's, never a commit.
import type { GridCursor } from './types';

export interface KeyPress {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

export type GridKeyAction =
  | { kind: 'move'; rows: number; columns: number; extend: boolean }
  | { kind: 'column'; to: number }
  | { kind: 'edit'; typed?: string }
  | { kind: 'menu' }
  | { kind: 'fill' };

const ARROWS: Record<string, [number, number]> = {
  ArrowUp: [-1, 0],
  ArrowDown: [1, 0],
  ArrowLeft: [0, -1],
  ArrowRight: [0, 1],
};

const FILL_KEYS = ['d', 'D', 'в', 'В'];

/** What a key pressed on the grid (not in its field) asks for; null leaves the key alone. */
export function gridKeyAction(
  e: KeyPress,
  cursor: GridCursor | null,
  lastColumn: number,
): GridKeyAction | null {
  const arrow = ARROWS[e.key];
  if (arrow) return { kind: 'move', rows: arrow[0], columns: arrow[1], extend: e.shiftKey };
  const mod = e.ctrlKey || e.metaKey;
  switch (e.key) {
    case 'Tab': {
      if (!cursor) return null;
      const to = cursor.columnIndex + (e.shiftKey ? -1 : 1);
      return to < 0 || to > lastColumn ? null : { kind: 'column', to };
    }
    case 'Enter':
    case 'F2':
      return cursor ? { kind: 'edit' } : null;
    case 'ContextMenu':
      return { kind: 'menu' };
    case 'F10':
      return e.shiftKey ? { kind: 'menu' } : null;
  }
  if (mod && FILL_KEYS.includes(e.key)) return { kind: 'fill' };
  if (mod || [...e.key].length !== 1 || !cursor) return null;
  return { kind: 'edit', typed: e.key };
}

/** What the grid does for each kind of answer; an entry answers false to leave the key to the browser. */
export type GridKeyTable = {
  [K in GridKeyAction['kind']]: (action: Extract<GridKeyAction, { kind: K }>) => boolean | void;
};

/** Runs the table's entry for the answer; true when the grid took the key. */
export function runGridKey(table: GridKeyTable, action: GridKeyAction): boolean {
  return table[action.kind](action as never) !== false;
}

/** How the edit field is left: downwards, sideways, or by losing the focus. */
export type Leave = 'down' | 'right' | 'left' | 'blur';

/** What a key pressed in the edit field asks for: a way to leave, a cancel, or nothing. */
export function fieldKeyAction(
  e: Pick<KeyPress, 'key' | 'shiftKey'>,
  composing: boolean,
): Leave | 'cancel' | null {
  if (composing) return null;
  if (e.key === 'Enter') return 'down';
  if (e.key === 'Tab') return e.shiftKey ? 'left' : 'right';
  if (e.key === 'Escape') return 'cancel';
  return null;
}
