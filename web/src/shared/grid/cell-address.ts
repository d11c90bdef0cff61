// Where an event lands in the data grid's markup: the cell it names by `data-cell`, a control the
// screen drew inside that cell, and the hover that gives a clipped cell its whole text.
// Decisions:
// - One set of handlers on the grid's root finds the cell through the nearest `data-cell` above
//   the target, never a handler per cell: a sheet of 281 rows would carry five thousand closures
//   on every redraw. The cell found must lie inside the root.
// - A press on a control inside a cell (the name as a button) is the control's: the grid says no
//   refusal over it.
// - Focus moves without scrolling: the grid brings its cells into view itself (`scroll.ts`).
import { titleIfCut } from '@/utils/title-when-cut';
import type { GridCursor } from './types';

export interface CellHit {
  at: GridCursor;
  el: HTMLElement;
}

/** The cell of this grid the target stands in, or null. */
export function cellAddress(target: EventTarget | null, root: HTMLElement | null): CellHit | null {
  if (!root || !(target instanceof Element)) return null;
  const el = target.closest<HTMLElement>('[data-cell]');
  if (!el || !root.contains(el)) return null;
  const [r, c] = (el.dataset.cell ?? '').split(':').map(Number);
  if (!Number.isInteger(r) || !Number.isInteger(c)) return null;
  return { at: { rowIndex: r!, columnIndex: c! }, el };
}

/** A control the screen drew inside the cell (the name as a button): a press there is the control's. */
export function ownControl(target: EventTarget | null, cell: HTMLElement): boolean {
  if (!(target instanceof Element)) return false;
  const control = target.closest('button, a[href], input, select, textarea, [role="button"]');
  return control !== null && control !== cell && cell.contains(control);
}

export function focusInPlace(el: HTMLElement | null | undefined): void {
  el?.focus({ preventScroll: true });
}

/** A pointer over a body cell: its whole text as a title while it is clipped. */
export function titleOfCutCell(e: { target: EventTarget | null }): void {
  const cell = e.target instanceof Element ? e.target.closest('td[role="gridcell"]') : null;
  if (cell instanceof HTMLElement) titleIfCut(cell, true);
}
