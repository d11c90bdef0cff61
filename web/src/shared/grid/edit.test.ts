// The edit life cycle without a DOM: how an edit starts on each kind of cell, what leaving the
// field decides, where the cursor goes, and that one edit commits at most once whatever order the
// Enter, the blur and a refusal come in.
import { describe, expect, it, vi } from 'vitest';
import { cursorAfter, EditKeeper, endEdit, startEdit, type EditedCell, type OpenEdit } from './edit';
import type { CellState } from './types';

const input = (raw: string): CellState => ({ text: raw, raw, behaviour: 'input' });
const AT = { rowIndex: 2, columnIndex: 1 };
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
  const cell = (raw: string): EditedCell => ({ state: input(raw), columnId: 'a', lastRow: 9, lastColumn: 4 });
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

  it.each([
    [{ rowIndex: 9, columnIndex: 4 }, 'down', { rowIndex: 9, columnIndex: 4 }],
    [{ rowIndex: 0, columnIndex: 4 }, 'right', { rowIndex: 0, columnIndex: 4 }],
    [{ rowIndex: 0, columnIndex: 0 }, 'left', { rowIndex: 0, columnIndex: 0 }],
  ] as const)('the cursor stays inside the grid: %o leaving %s → %o', (at, leave, next) => {
    expect(cursorAfter(at, leave, 9, 4)).toEqual(next);
  });
});

describe('one edit commits at most once', () => {
  const look = (raw: string) => () => ({ state: input(raw), columnId: 'a', lastRow: 9, lastColumn: 4 });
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
    keeper.open({ ...AT, rowIndex: 3, text: '2', selectAll: false });
    expect(keeper.leave('blur', look(''), undefined)).toMatchObject({ commit: '2' });
  });
});
