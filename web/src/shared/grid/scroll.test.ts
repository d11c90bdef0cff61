// The scroll arithmetic as a table: a row is brought whole between the header and the footer,
// one row per step, never past the ends; a column out from under the pinned ones.
import { describe, expect, it } from 'vitest';
import { измеритьКолонки } from './GridRows';
import { columnScrollLeft, rowScrollTop, type RowsView } from './scroll';

// 28-pixel rows under a 34-pixel header and over a 28-pixel footer, 400 pixels of view: rows
// 0 to 11 are whole in view at the top.
const VIEW: RowsView = {
  rowHeight: 28,
  header: 34,
  footer: 28,
  rowCount: 100,
  viewHeight: 400,
  scrollTop: 0,
};

describe('rows', () => {
  it.each([
    ['a row in view stays', 5, 0, null],
    ['the last whole row stays', 11, 0, null],
    ['the row under the footer comes up by itself', 12, 0, 34 + 13 * 28 + 28 - 400],
    ['one more step scrolls one more row', 13, 34 + 13 * 28 + 28 - 400, 34 + 14 * 28 + 28 - 400],
    ['a row above comes down under the header', 3, 200, 3 * 28],
    ['the first row goes back to the top', 0, 50, 0],
    ['the last row stops at the end', 99, 0, 34 + 100 * 28 + 28 - 400],
  ])('%s', (_, r, scrollTop, to) => {
    expect(rowScrollTop(r, { ...VIEW, scrollTop })).toBe(to);
  });

  it('a view too short for one row shows the row from its top', () => {
    expect(rowScrollTop(10, { ...VIEW, viewHeight: 70 })).toBe(10 * 28);
  });
});

describe('columns', () => {
  // A pinned column of 200 and four of 100: 200, 300, 400, 500 to the left of each.
  const geometry = измеритьКолонки(
    [200, 100, 100, 100, 100].map((width, i) => ({
      id: `c${i}`,
      title: '',
      width,
      sticky: i === 0,
      cell: () => ({ text: '', behaviour: 'input' as const }),
    })),
  );
  it.each([
    ['a column in view stays', 2, 0, null],
    ['one past the right edge comes in', 4, 0, 600 - 500],
    ['one under the pinned column comes out', 1, 250, 0],
    ['the pinned column takes the view back left', 0, 150, 0],
  ])('%s', (_, c, scrollLeft, to) => {
    expect(columnScrollLeft(c, geometry, 100, scrollLeft, 500)).toBe(to);
  });
});
