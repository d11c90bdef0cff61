// The cursor and selection rules as tables: the kept position read over the rows and columns the
// grid has now (a refresh that removed rows), a key's step, how a placement moves the anchor, and
// what the cell menu does to a selection.
import { describe, expect, it } from 'vitest';
import { coveredRows, placed, placedForMenu, selectionNow, steppedCursor, type Выбор } from './cursor';
import type { GridRange } from './selection';

const at = (rowIndex: number, columnIndex: number) => ({ rowIndex, columnIndex });
const range = (fromRow: number, toRow: number, fromColumn: number, toColumn: number): GridRange => ({
  fromRow,
  toRow,
  fromColumn,
  toColumn,
});

describe('the kept selection over the rows the grid has now', () => {
  it.each<[string, Выбор, number, number, ReturnType<typeof selectionNow>]>([
    [
      'a refresh that removed rows under the cursor puts it on the last row',
      { cursor: at(12, 2), anchor: at(12, 2) },
      5,
      4,
      { cursor: at(4, 2), anchor: at(4, 2), range: range(4, 4, 2, 2), multi: null },
    ],
    [
      'a selection reaching past the end shrinks to the rows that are left',
      { cursor: at(11, 1), anchor: at(2, 1) },
      6,
      4,
      { cursor: at(5, 1), anchor: at(2, 1), range: range(2, 5, 1, 1), multi: range(2, 5, 1, 1) },
    ],
    [
      'a selection wholly past the end collapses to one cell and is no selection',
      { cursor: at(11, 1), anchor: at(9, 1) },
      3,
      4,
      { cursor: at(2, 1), anchor: at(2, 1), range: range(2, 2, 1, 1), multi: null },
    ],
    [
      'columns taken away by a layout clamp the cursor sideways',
      { cursor: at(1, 6), anchor: at(1, 6) },
      5,
      3,
      { cursor: at(1, 2), anchor: at(1, 2), range: range(1, 1, 2, 2), multi: null },
    ],
    [
      'no rows: no cursor and no selection',
      { cursor: at(3, 1), anchor: at(0, 0) },
      0,
      4,
      { cursor: null, anchor: null, range: null, multi: null },
    ],
    [
      'no columns: no cursor and no selection',
      { cursor: at(3, 1), anchor: at(0, 0) },
      5,
      0,
      { cursor: null, anchor: null, range: null, multi: null },
    ],
    [
      'a selection dragged upwards and leftwards has ordered bounds',
      { cursor: at(1, 0), anchor: at(3, 2) },
      5,
      4,
      { cursor: at(1, 0), anchor: at(3, 2), range: range(1, 3, 0, 2), multi: range(1, 3, 0, 2) },
    ],
    [
      'a cursor without an anchor is its own cell',
      { cursor: at(2, 2), anchor: null },
      5,
      4,
      { cursor: at(2, 2), anchor: null, range: range(2, 2, 2, 2), multi: null },
    ],
  ])('%s', (_, kept, rows, columns, now) => {
    expect(selectionNow(kept, rows, columns)).toEqual(now);
  });

  it('the kept position is read, never rewritten: rows that come back bring the cursor back', () => {
    const kept: Выбор = { cursor: at(12, 2), anchor: at(12, 2) };
    expect(selectionNow(kept, 5, 4).cursor).toEqual(at(4, 2));
    expect(selectionNow(kept, 20, 4).cursor).toEqual(at(12, 2));
  });
});

describe('moving the cursor', () => {
  it.each([
    ['↓ from the cursor', at(2, 1), 1, 0, at(3, 1)],
    ['↓ with no cursor yet starts from the first cell', null, 1, 0, at(1, 0)],
    ['→ with no cursor yet', null, 0, 1, at(0, 1)],
    ['↑ and ← stop at the top-left corner', at(0, 0), -1, -1, at(0, 0)],
    ['↓ stops at the last row', at(9, 1), 1, 0, at(9, 1)],
    ['→ stops at the last column', at(4, 4), 0, 1, at(4, 4)],
  ])('%s', (_, from, rows, columns, to) => {
    expect(steppedCursor(from, rows, columns, 9, 4)).toEqual(to);
  });

  it.each<[string, Выбор, boolean, Выбор]>([
    [
      'without Shift the anchor follows and the selection collapses',
      { cursor: at(3, 1), anchor: at(1, 1) },
      false,
      { cursor: at(5, 2), anchor: at(5, 2) },
    ],
    [
      'with Shift the anchor stays where the person started',
      { cursor: at(3, 1), anchor: at(1, 1) },
      true,
      { cursor: at(5, 2), anchor: at(1, 1) },
    ],
    [
      'with Shift and no anchor the old cursor anchors',
      { cursor: at(3, 1), anchor: null },
      true,
      { cursor: at(5, 2), anchor: at(3, 1) },
    ],
    [
      'with Shift and nothing before the cell anchors itself',
      { cursor: null, anchor: null },
      true,
      { cursor: at(5, 2), anchor: at(5, 2) },
    ],
  ])('%s', (_, prev, extend, next) => {
    expect(placed(prev, at(5, 2), extend)).toEqual(next);
  });
});

describe('the cell menu and the rows a selection covers', () => {
  const twelveRows = range(0, 11, 2, 2);

  it.each([
    ['a press inside the selection keeps it', twelveRows, at(5, 2), null],
    ['a press on its corner keeps it', twelveRows, at(11, 2), null],
    [
      'a press beside it collapses it onto the cell',
      twelveRows,
      at(5, 1),
      { cursor: at(5, 1), anchor: at(5, 1) },
    ],
    ['with no selection the cursor goes to the cell', null, at(5, 1), { cursor: at(5, 1), anchor: at(5, 1) }],
  ])('%s', (_, multi, pressed, next) => {
    expect(placedForMenu(multi, pressed)).toEqual(next);
  });

  it.each([
    ['three rows of one column', range(0, 2, 1, 1), [0, 2]],
    ['two columns of one row cover no rows', range(4, 4, 1, 2), [-1, -1]],
    ['no selection', null, [-1, -1]],
  ] as const)('%s', (_, multi, rows) => {
    expect(coveredRows(multi)).toEqual(rows);
  });
});
