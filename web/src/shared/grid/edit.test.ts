// The edit life cycle without a DOM: how an edit starts on each kind of cell, what leaving the
// field decides, where the cursor goes, that one edit commits at most once whatever order the
// Enter, the blur and a refusal come in, and where an edit is found after its rows or columns
// changed.
import { describe, expect, it, vi } from 'vitest';
import {
  cellUnder,
  cursorAfter,
  EditKeeper,
  endEdit,
  startEdit,
  type EditedCell,
  type OpenEdit,
} from './edit';
import type { CellState, GridColumn } from './types';

const input = (raw: string): CellState => ({ text: raw, raw, behaviour: 'input' });
const HERE = { rowIndex: 2, columnIndex: 1 };
const AT = { ...HERE, rowKey: 'r2', columnId: 'a' };
const GRID = { editable: true, opensSources: true };

describe('starting an edit', () => {
  it.each([
    [
      'Enter on a typed cell: its raw value, all selected',
      input('25934'),
      undefined,
      GRID,
      { kind: 'open', edit: { ...AT, text: '25934', selectAll: true } },
    ],
    [
      'a typed character replaces the value',
      input('25934'),
      '7',
      GRID,
      { kind: 'open', edit: { ...AT, text: '7', selectAll: false } },
    ],
    [
      'a cell without raw starts empty',
      { text: '—', behaviour: 'input' },
      undefined,
      GRID,
      { kind: 'open', edit: { ...AT, text: '', selectAll: true } },
    ],
    [
      'a read-only grid opens nothing and says nothing',
      input('1'),
      '5',
      { ...GRID, editable: false },
      { kind: 'none' },
    ],
    [
      'a computed cell with a source opens it',
      { text: '5', behaviour: 'computed', source: { panel: 'p', id: 'x' } },
      '5',
      GRID,
      { kind: 'source', source: { panel: 'p', id: 'x' } },
    ],
    [
      'a source the screen cannot open gives the reason',
      { text: '5', behaviour: 'linked', reason: 'Из табеля.', source: { panel: 'p', id: 'x' } },
      undefined,
      { ...GRID, opensSources: false },
      { kind: 'refuse', reason: 'Из табеля.' },
    ],
    [
      'a blocked cell without a reason says the reason is missing, even read-only',
      { text: '', behaviour: 'blocked' },
      undefined,
      { editable: false, opensSources: false },
      { kind: 'refuse', reason: expect.stringContaining('причина к ней не подписана') },
    ],
  ] as const)('%s', (_, state, typed, grid, start) => {
    expect(startEdit(AT, state as CellState, typed, grid)).toEqual(start);
  });
});

describe('leaving the field', () => {
  const cell = (raw: string): EditedCell => ({
    state: input(raw),
    columnId: 'a',
    at: HERE,
    lastRow: 9,
    lastColumn: 4,
  });
  const edit = (text: string): OpenEdit => ({ ...AT, text, selectAll: false });
  const refuseX = (v: string) => (v === 'x' ? 'Часы пишутся числом.' : null);

  it.each([
    [
      'Enter commits the trimmed text and goes down',
      ' 24 ',
      'down',
      '',
      { kind: 'closed', commit: '24', cursor: { rowIndex: 3, columnIndex: 1 } },
    ],
    [
      'Tab goes right, Shift+Tab left',
      '5',
      'left',
      '',
      { kind: 'closed', commit: '5', cursor: { rowIndex: 2, columnIndex: 0 } },
    ],
    [
      'a blur commits and leaves the cursor where it is',
      '5',
      'blur',
      '',
      { kind: 'closed', commit: '5', cursor: null },
    ],
    [
      'an unchanged text commits nothing, spaces aside',
      ' 3 ',
      'down',
      '3',
      { kind: 'closed', commit: null, cursor: { rowIndex: 3, columnIndex: 1 } },
    ],
    [
      'a cleared cell commits ""',
      '',
      'right',
      '7',
      { kind: 'closed', commit: '', cursor: { rowIndex: 2, columnIndex: 2 } },
    ],
    [
      'a refused value keeps the field with the refusal',
      'x',
      'down',
      '',
      { kind: 'refused', error: 'Часы пишутся числом.' },
    ],
    [
      'an unchanged value is not even checked',
      'x',
      'down',
      'x',
      { kind: 'closed', commit: null, cursor: { rowIndex: 3, columnIndex: 1 } },
    ],
  ] as const)('%s', (_, text, leave, raw, end) => {
    expect(endEdit(edit(text), leave, cell(raw), refuseX)).toEqual(end);
  });

  it('a row or column gone from under the field closes it without a word', () => {
    expect(endEdit(edit('5'), 'down', null, refuseX)).toEqual({ kind: 'gone' });
  });

  it('the cursor leaves from where the edited cell stands now, not where the edit was opened', () => {
    const moved = { ...cell(''), at: { rowIndex: 5, columnIndex: 1 } };
    expect(endEdit(edit('5'), 'down', moved, refuseX)).toMatchObject({
      cursor: { rowIndex: 6, columnIndex: 1 },
    });
  });

  it.each([
    [{ rowIndex: 9, columnIndex: 4 }, 'down', { rowIndex: 9, columnIndex: 4 }],
    [{ rowIndex: 0, columnIndex: 4 }, 'right', { rowIndex: 0, columnIndex: 4 }],
    [{ rowIndex: 0, columnIndex: 0 }, 'left', { rowIndex: 0, columnIndex: 0 }],
  ] as const)('the cursor stays inside the grid: %o leaving %s → %o', (at, leave, next) => {
    expect(cursorAfter(at, leave, 9, 4)).toEqual(next);
  });
});

describe('one edit commits at most once', () => {
  const look = (raw: string) => () => ({
    state: input(raw),
    columnId: 'a',
    at: HERE,
    lastRow: 9,
    lastColumn: 4,
  });
  const validate = vi.fn((v: string) => (v === 'x' ? 'Часы пишутся числом.' : null));

  /** Runs the steps on one keeper and collects what was committed and refused. */
  function run(steps: ('down' | 'blur' | 'cancel' | `type ${string}`)[], raw = '') {
    const keeper = new EditKeeper();
    keeper.open({ ...AT, text: '', selectAll: true });
    const commits: string[] = [];
    const refusals: string[] = [];
    for (const step of steps) {
      if (step === 'cancel') keeper.cancel();
      else if (step.startsWith('type ')) keeper.type(step.slice(5));
      else {
        const end = keeper.leave(step as 'down' | 'blur', look(raw), validate);
        if (end?.kind === 'closed' && end.commit !== null) commits.push(end.commit);
        if (end?.kind === 'refused') refusals.push(end.error);
      }
    }
    return { commits, refusals, open: keeper.edit !== null };
  }

  it.each([
    [
      'Enter, then the blur the focus move causes',
      ['type 24', 'down', 'blur'],
      { commits: ['24'], refusals: [], open: false },
    ],
    [
      'a blur, then a stray Enter',
      ['type 24', 'blur', 'down'],
      { commits: ['24'], refusals: [], open: false },
    ],
    [
      'a refusal, a blur, a fix and Tab',
      ['type x', 'down', 'blur', 'type 5', 'down', 'blur'],
      { commits: ['5'], refusals: ['Часы пишутся числом.', 'Часы пишутся числом.'], open: false },
    ],
    ['Escape, then the blur', ['type 7', 'cancel', 'blur'], { commits: [], refusals: [], open: false }],
    ['a look at a cell', ['down', 'blur'], { commits: [], refusals: [], open: false }],
    [
      'typing after the edit closed opens nothing',
      ['type 1', 'down', 'type 2', 'down'],
      { commits: ['1'], refusals: [], open: false },
    ],
  ] as const)('%s', (_, steps, outcome) => {
    expect(run([...steps])).toEqual(outcome);
  });

  it('a new edit after a finished one commits again', () => {
    const keeper = new EditKeeper();
    keeper.open({ ...AT, text: '1', selectAll: false });
    expect(keeper.leave('down', look(''), undefined)).toMatchObject({ commit: '1' });
    keeper.open({ ...AT, rowIndex: 3, rowKey: 'r3', text: '2', selectAll: false });
    expect(keeper.leave('blur', look(''), undefined)).toMatchObject({ commit: '2' });
  });
});

describe('the cell under an open edit after its rows or columns changed', () => {
  interface Row {
    id: string;
  }
  const rows = (...ids: string[]): Row[] => ids.map((id) => ({ id }));
  const columns = (...ids: string[]): GridColumn<Row>[] =>
    ids.map((id) => ({ id, title: id, width: 60, cell: (r: Row) => input(`${r.id}.${id}`) }));
  /** Opened on row r1, column b, when they stood second and second. */
  const EDIT = { rowKey: 'r1', columnId: 'b', rowIndex: 1, columnIndex: 1 };

  it.each<[string, Row[], GridColumn<Row>[], { row: string; raw: string; at: [number, number] } | null]>([
    [
      'nothing changed: its own place',
      rows('r0', 'r1', 'r2'),
      columns('a', 'b'),
      { row: 'r1', raw: 'r1.b', at: [1, 1] },
    ],
    [
      'the rows reordered: where its row went',
      rows('r1', 'r2', 'r0'),
      columns('a', 'b'),
      { row: 'r1', raw: 'r1.b', at: [0, 1] },
    ],
    [
      'a row put above it: one lower',
      rows('n', 'r0', 'r1', 'r2'),
      columns('a', 'b'),
      { row: 'r1', raw: 'r1.b', at: [2, 1] },
    ],
    [
      'the columns reordered: where its column went',
      rows('r0', 'r1'),
      columns('b', 'a'),
      { row: 'r1', raw: 'r1.b', at: [1, 0] },
    ],
    ['its row gone, another standing at its place: gone', rows('r0', 'r2', 'r3'), columns('a', 'b'), null],
    ['its column gone, another standing at its place: gone', rows('r0', 'r1'), columns('a', 'c'), null],
  ])('%s', (_, now, cols, found) => {
    const here = cellUnder(now, cols, EDIT, (r) => r.id);
    expect(
      here && { row: here.row.id, raw: here.state.raw, at: [here.at.rowIndex, here.at.columnIndex] },
    ).toEqual(found);
  });
});
