// The leave rules of an open edit as a table, run on the hook with its field's own handlers: what
// each way of leaving commits, where it sends the cursor, whether the field stays with its error,
// and what a refresh that took the row away leaves behind.
import { act, renderHook } from '@testing-library/react';
import type { KeyboardEvent } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { GridColumn } from './types';
import { useGridEdit } from './useGridEdit';

interface Row {
  id: string;
  a: string;
}
const ROWS: Row[] = [0, 1, 2].map((i) => ({ id: `r${i}`, a: String(i) }));
const COLUMNS: GridColumn<Row>[] = [
  { id: 'a', title: 'Часы', width: 60, cell: (r) => ({ text: r.a, raw: r.a, behaviour: 'input' }) },
  { id: 'b', title: 'Заметка', width: 60, cell: () => ({ text: '', raw: '', behaviour: 'input' }) },
];
const REFUSAL = 'Часы пишутся числом.';

/** A step on the open field: a key in it, its blur, new text, or a refresh of the grid's rows. */
type Step = 'Enter' | 'Tab' | 'Shift+Tab' | 'Escape' | 'blur' | `type ${string}` | `rows ${number}`;

const root = document.createElement('div');
root.tabIndex = 0;
document.body.append(root);
afterEach(() => root.blur());

function run(at: { rowIndex: number; columnIndex: number }, steps: Step[]) {
  const onCommit = vi.fn();
  const collapseTo = vi.fn();
  const hook = renderHook(
    (p: { rows: readonly Row[] }) =>
      useGridEdit({
        rootRef: { current: root },
        rows: p.rows,
        columns: COLUMNS,
        onCommit,
        validate: (v) => (v === 'x' ? REFUSAL : null),
        bringIntoView: () => {},
        collapseTo,
      }),
    { initialProps: { rows: ROWS } },
  );
  act(() => hook.result.current.start(at));
  for (const step of steps) {
    const { field } = hook.result.current;
    if (step.startsWith('rows ')) hook.rerender({ rows: ROWS.slice(0, Number(step.slice(5))) });
    else if (step.startsWith('type ')) act(() => field.изменить(step.slice(5)));
    else if (step === 'blur') act(() => field.уход());
    else {
      const [shift, key] = step === 'Shift+Tab' ? [true, 'Tab'] : [false, step];
      const e = {
        key,
        shiftKey: shift,
        nativeEvent: { isComposing: false },
        preventDefault() {},
        stopPropagation() {},
      };
      act(() => field.клавиша(e as unknown as KeyboardEvent<HTMLInputElement>));
    }
  }
  const { open, error, isOpen } = hook.result.current;
  return {
    commits: onCommit.mock.calls.map(([row, columnId, value]) => [row.id, columnId, value]),
    cursor: collapseTo.mock.lastCall?.[0] ?? null,
    open: open && open.text,
    stillOpen: isOpen(),
    error,
    gridFocused: document.activeElement === root,
  };
}

const closed = { open: null, stillOpen: false, error: null };

describe('leaving an open edit', () => {
  it.each<[string, { rowIndex: number; columnIndex: number }, Step[], Partial<ReturnType<typeof run>>]>([
    [
      'Enter commits once, sends the cursor down and gives the grid the focus',
      { rowIndex: 0, columnIndex: 0 },
      ['type 24', 'Enter', 'blur'],
      { ...closed, commits: [['r0', 'a', '24']], cursor: { rowIndex: 1, columnIndex: 0 }, gridFocused: true },
    ],
    [
      'Enter on the last row keeps the cursor on it',
      { rowIndex: 2, columnIndex: 0 },
      ['type 5', 'Enter'],
      { ...closed, commits: [['r2', 'a', '5']], cursor: { rowIndex: 2, columnIndex: 0 } },
    ],
    [
      'Tab on the last column commits and stays on it',
      { rowIndex: 0, columnIndex: 1 },
      ['type ok', 'Tab'],
      { ...closed, commits: [['r0', 'b', 'ok']], cursor: { rowIndex: 0, columnIndex: 1 } },
    ],
    [
      'Shift+Tab commits and goes left',
      { rowIndex: 1, columnIndex: 1 },
      ['type ok', 'Shift+Tab'],
      { ...closed, commits: [['r1', 'b', 'ok']], cursor: { rowIndex: 1, columnIndex: 0 } },
    ],
    [
      'a blur commits and moves no cursor, nor the focus',
      { rowIndex: 1, columnIndex: 0 },
      ['type 7', 'blur'],
      { ...closed, commits: [['r1', 'a', '7']], cursor: null, gridFocused: false },
    ],
    [
      'Escape commits nothing, even on the blur after it, and gives the grid the focus',
      { rowIndex: 1, columnIndex: 0 },
      ['type 7', 'Escape', 'blur'],
      { ...closed, commits: [], cursor: null, gridFocused: true },
    ],
    [
      'an unchanged value commits nothing and still moves the cursor',
      { rowIndex: 1, columnIndex: 0 },
      ['Enter'],
      { ...closed, commits: [], cursor: { rowIndex: 2, columnIndex: 0 } },
    ],
    [
      'a refused value keeps the field, its text and the cursor, with the refusal',
      { rowIndex: 1, columnIndex: 0 },
      ['type x', 'Enter', 'blur', 'Tab'],
      { open: 'x', stillOpen: true, error: REFUSAL, commits: [], cursor: null, gridFocused: false },
    ],
    [
      'a fixed value after a refusal commits once and takes the refusal away',
      { rowIndex: 1, columnIndex: 0 },
      ['type x', 'Enter', 'type 5', 'Tab', 'blur'],
      { ...closed, commits: [['r1', 'a', '5']], cursor: { rowIndex: 1, columnIndex: 1 } },
    ],
    [
      'a refresh that took the row away closes the field without a word',
      { rowIndex: 2, columnIndex: 0 },
      ['type 5', 'rows 2', 'Enter'],
      { ...closed, commits: [], cursor: null, gridFocused: false },
    ],
    [
      'a refresh that kept the row leaves the edit as it was',
      { rowIndex: 1, columnIndex: 0 },
      ['type 5', 'rows 2', 'Enter'],
      { ...closed, commits: [['r1', 'a', '5']], cursor: { rowIndex: 1, columnIndex: 0 } },
    ],
  ])('%s', (_, at, steps, outcome) => {
    expect(run(at, steps)).toMatchObject(outcome);
  });
});
