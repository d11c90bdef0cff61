// @vitest-environment jsdom
// The cursor hook across a refresh: the rows a selection covers are reported again when a refresh
// removed some of them or brought new row objects, and never twice for the same rows.
import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useGridCursor } from './useGridCursor';

interface Row {
  id: string;
}
const rowsOf = (n: number): Row[] => Array.from({ length: n }, (_, i) => ({ id: `r${i}` }));
const ids = (rows: Row[]) => rows.map((r) => r.id);

/** A grid of 14 rows and 4 columns with rows 8 to 12 of column 1 selected. */
function selected() {
  const onSelectionChange = vi.fn<(rows: Row[]) => void>();
  const first = rowsOf(14);
  const hook = renderHook(
    (p: { rows: Row[]; onSelectionChange: (rows: Row[]) => void }) => useGridCursor({ ...p, columnCount: 4 }),
    { initialProps: { rows: first, onSelectionChange } },
  );
  act(() => hook.result.current.place({ rowIndex: 8, columnIndex: 1 }, false));
  act(() => hook.result.current.place({ rowIndex: 12, columnIndex: 1 }, true));
  expect(ids(onSelectionChange.mock.lastCall![0])).toEqual(['r8', 'r9', 'r10', 'r11', 'r12']);
  onSelectionChange.mockClear();
  return { hook, first, onSelectionChange };
}

describe('a refresh under a selection', () => {
  it.each([
    [
      'removed rows at the end: the rows left in it',
      () => rowsOf(10),
      [['r8', 'r9']],
      { rowIndex: 9, columnIndex: 1 },
    ],
    ['left one row of it: no rows', () => rowsOf(9), [[]], { rowIndex: 8, columnIndex: 1 }],
    [
      'brought new objects for the same rows: those objects',
      () => rowsOf(14),
      [['r8', 'r9', 'r10', 'r11', 'r12']],
      { rowIndex: 12, columnIndex: 1 },
    ],
    ['removed every row: no rows and no cursor', () => [], [[]], null],
  ])('%s', (_, refreshed, reports, cursor) => {
    const { hook, onSelectionChange } = selected();
    const rows = refreshed();
    hook.rerender({ rows, onSelectionChange });
    expect(onSelectionChange.mock.calls.map(([r]) => ids(r))).toEqual(reports);
    if (reports[0]!.length > 0) expect(onSelectionChange.mock.lastCall![0][0]).toBe(rows[8]);
    expect(hook.result.current.cursor).toEqual(cursor);
  });

  it('the same rows again, or a new callback alone, report nothing', () => {
    const { hook, first, onSelectionChange } = selected();
    hook.rerender({ rows: first, onSelectionChange });
    const another = vi.fn();
    hook.rerender({ rows: first, onSelectionChange: another });
    expect(onSelectionChange).not.toHaveBeenCalled();
    expect(another).not.toHaveBeenCalled();
  });

  it('a grid that mounts without a selection reports nothing', () => {
    const onSelectionChange = vi.fn();
    renderHook(() => useGridCursor({ rows: rowsOf(3), columnCount: 2, onSelectionChange }));
    expect(onSelectionChange).not.toHaveBeenCalled();
  });
});

describe('the cursor for the menu at the cursor', () => {
  it('is the cursor when there is one, else the first cell, which then becomes the cursor', () => {
    const { result } = renderHook(() => useGridCursor({ rows: rowsOf(3), columnCount: 2 }));
    let at = null;
    act(() => {
      at = result.current.cursorOrFirst();
    });
    expect(at).toEqual({ rowIndex: 0, columnIndex: 0 });
    expect(result.current.cursor).toEqual({ rowIndex: 0, columnIndex: 0 });
    act(() => result.current.place({ rowIndex: 2, columnIndex: 1 }, false));
    expect(result.current.cursorOrFirst()).toEqual({ rowIndex: 2, columnIndex: 1 });
  });
});
