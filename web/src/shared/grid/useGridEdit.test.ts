// @vitest-environment jsdom
// The leave rules of an open edit as a table, run on the hook with its field's own handlers: what
// each way of leaving commits, where it sends the cursor, whether the field stays with its error,
// and what a refresh leaves behind: the edit follows its row and column by key and id when they
// move, and closes without a commit when they went.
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

/** Rows and columns a refresh may bring, by name. */
const REFRESH = {
  'a row above': { rows: [{ id: 'new', a: '9' }, ...ROWS] },
  'the rows reversed': { rows: ROWS.toReversed() },
  'r1 gone': { rows: ROWS.filter((r) => r.id !== 'r1') },
  'the columns reversed': { columns: COLUMNS.toReversed() },
  'column a gone': { columns: COLUMNS.filter((c) => c.id !== 'a') },
};

/** A step on the open field: a key in it, its blur, new text, or a refresh of the grid's rows or columns. */
type Step =
  | 'Enter'
  | 'Tab'
  | 'Shift+Tab'
  | 'Escape'
  | 'blur'
  | `type ${string}`
  | `rows ${number}`
  | `refresh: ${keyof typeof REFRESH}`;

const root = document.createElement('div');
root.tabIndex = 0;
document.body.append(root);
afterEach(() => root.blur());

function run(at: { rowIndex: number; columnIndex: number }, steps: Step[]) {
  const onCommit = vi.fn();
  const collapseTo = vi.fn();
  let shown = { rows: ROWS as readonly Row[], columns: COLUMNS as readonly GridColumn<Row>[] };
  const hook = renderHook(
    (p: typeof shown) =>
      useGridEdit({
        rootRef: { current: root },
        rows: p.rows,
        columns: p.columns,
        rowKey: (r) => r.id,
        onCommit,
        validate: (v) => (v === 'x' ? REFUSAL : null),
        bringIntoView: () => {},
        collapseTo,
      }),
    { initialProps: shown },
  );
  /** Where the open field is drawn after each refresh, as "row:column", or null once it closed. */
  const drawnAt: (string | null)[] = [];
  const refresh = (next: Partial<typeof shown>) => {
    shown = { ...shown, ...next };
    hook.rerender(shown);
    const open = hook.result.current.open;
    drawnAt.push(open && `${open.rowIndex}:${open.columnIndex}`);
  };
  act(() => hook.result.current.start(at));
  for (const step of steps) {
    const { field } = hook.result.current;
    if (step.startsWith('rows ')) refresh({ rows: ROWS.slice(0, Number(step.slice(5))) });
    else if (step.startsWith('refresh: ')) refresh(REFRESH[step.slice(9) as keyof typeof REFRESH]);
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
    drawnAt,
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

describe('an open edit under rows and columns that change', () => {
  it.each<[string, { rowIndex: number; columnIndex: number }, Step[], Partial<ReturnType<typeof run>>]>([
    [
      'a row put above: the field and the cursor go down with their row, Enter commits to it',
      { rowIndex: 1, columnIndex: 0 },
      ['type 5', 'refresh: a row above', 'Enter'],
      { ...closed, drawnAt: ['2:0'], commits: [['r1', 'a', '5']], cursor: { rowIndex: 3, columnIndex: 0 } },
    ],
    [
      'the rows reordered: the field and the cursor stay with their row, still open, text kept',
      { rowIndex: 0, columnIndex: 1 },
      ['type ok', 'refresh: the rows reversed'],
      { open: 'ok', stillOpen: true, drawnAt: ['2:1'], commits: [], cursor: { rowIndex: 2, columnIndex: 1 } },
    ],
    [
      'the rows reordered: a blur after it commits to the row it was opened on',
      { rowIndex: 0, columnIndex: 1 },
      ['type ok', 'refresh: the rows reversed', 'blur'],
      { ...closed, commits: [['r0', 'b', 'ok']], cursor: { rowIndex: 2, columnIndex: 1 } },
    ],
    [
      'a refused value whose row moved keeps its text there; the fix commits to that row',
      { rowIndex: 1, columnIndex: 0 },
      ['type x', 'Enter', 'refresh: a row above', 'type 5', 'Tab'],
      { ...closed, drawnAt: ['2:0'], commits: [['r1', 'a', '5']], cursor: { rowIndex: 2, columnIndex: 1 } },
    ],
    [
      'the edited row gone, another at its place: the field closes without a commit',
      { rowIndex: 1, columnIndex: 0 },
      ['type 5', 'refresh: r1 gone', 'Enter', 'blur'],
      { ...closed, drawnAt: [null], commits: [], cursor: null },
    ],
    [
      'the columns reordered: the field goes with its column, Shift+Tab leaves from there',
      { rowIndex: 0, columnIndex: 0 },
      ['type 5', 'refresh: the columns reversed', 'Shift+Tab'],
      { ...closed, drawnAt: ['0:1'], commits: [['r0', 'a', '5']], cursor: { rowIndex: 0, columnIndex: 0 } },
    ],
    [
      'the edited column gone, another at its place: the field closes without a commit',
      { rowIndex: 0, columnIndex: 0 },
      ['type 5', 'refresh: column a gone', 'Enter'],
      { ...closed, drawnAt: [null], commits: [], cursor: null },
    ],
  ])('%s', (_, at, steps, outcome) => {
    expect(run(at, steps)).toMatchObject(outcome);
  });
});
