// Where the data grid scrolls to bring a cell into view: arithmetic on the row height and the
// column widths, never a look-up of the cell in the markup (under virtualisation it may not be
// drawn) and never the browser's scroll-into-view (it parks the cell under the pinned column).
// Decisions:
// - A row is brought fully between the header and the footer: to the bottom edge when it lies
//   below, to the top edge when above, not at all when it is already in view, so holding ↓
//   scrolls one row per step and the view never jumps.
// - One scroll write per cursor step, from figures the grid already has: asking the browser for
//   the content's height after every step made it lay the whole table out again, several times a
//   step, on a sheet of ten thousand rows.
// - Sideways, a column is brought out from under the pinned columns on the left, or in from the
//   right edge; a pinned column takes the view back to the left edge, where its neighbours are.
import type { Геометрия } from './GridRows';

export interface RowsView {
  rowHeight: number;
  /** Height of the sticky header and of the sticky footer (0 without one). */
  header: number;
  footer: number;
  rowCount: number;
  /** The scroll area's client height, and how far it is scrolled. */
  viewHeight: number;
  scrollTop: number;
}

/** The scroll offset that shows row `r` whole, or null when it is in view already. */
export function rowScrollTop(r: number, v: RowsView): number | null {
  const start = v.header + r * v.rowHeight;
  const end = start + v.rowHeight;
  const viewStart = v.scrollTop + v.header;
  const viewEnd = v.scrollTop + v.viewHeight - v.footer;
  const larger = v.viewHeight > 0 && v.rowHeight > viewEnd - viewStart;
  let to: number;
  if (larger && start <= viewStart && end >= viewEnd) return null;
  if (end > viewEnd) to = larger ? start - v.header : end + v.footer - v.viewHeight;
  else if (start < viewStart) to = start - v.header;
  else return null;
  const max = Math.max(0, v.header + v.rowCount * v.rowHeight + v.footer - v.viewHeight);
  const clamped = Math.max(0, Math.min(to, max));
  return clamped === v.scrollTop ? null : clamped;
}

/** The sideways scroll offset that shows column `c` outside the pinned ones, or null. */
export function columnScrollLeft(
  c: number,
  geometry: Геометрия,
  width: number,
  scrollLeft: number,
  viewWidth: number,
): number | null {
  const left = geometry.слева[c];
  if (left === undefined) return null;
  const before = left - geometry.закреплено;
  let to: number | null = null;
  if (before < scrollLeft) to = Math.max(before, 0);
  else if (left + width > scrollLeft + viewWidth) {
    // The nearest column edge that shows the whole column: the view snaps to column edges, so no
    // column stands half under the pinned ones.
    const need = left + width - viewWidth;
    const edge = geometry.слева.find(
      (x, i) => geometry.прилипание[i] === null && x - geometry.закреплено >= need,
    );
    to = Math.min(edge ?? left, left) - geometry.закреплено;
  }
  return to === scrollLeft ? null : to;
}
