// The data grid in a DOM: editing that commits exactly once, refusals that keep what was typed,
// keys that leave the grid at its edges, non-input cells that open their source or say why,
// fill-down, the clipboard events, the cell menu and the touch long press.
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { следитьЗаСредой } from '@/shared/среда';
import { giveGridABox } from '@test/unit/jsdom';
import { DataGrid, type DataGridProps } from './DataGrid';
import type { PastePlan } from './paste';
import type { GridColumn } from './types';

interface Row {
  id: string;
  name: string;
  a: string;
  b: string;
}

const ROWS: Row[] = Array.from({ length: 14 }, (_, i) => ({
  id: `r${i}`,
  name: `Человек ${i}`,
  a: String(i),
  b: '',
}));

const COLUMNS: GridColumn<Row>[] = [
  {
    id: 'name',
    title: 'ФИО',
    width: 160,
    sticky: true,
    cell: (r) => ({ text: r.name, behaviour: 'linked' }),
  },
  { id: 'a', title: 'Часы', width: 60, cell: (r) => ({ text: r.a, raw: r.a, behaviour: 'input' }) },
  { id: 'b', title: 'Заметка', width: 100, cell: (r) => ({ text: r.b, raw: r.b, behaviour: 'input' }) },
  {
    id: 'sum',
    title: 'Итого',
    width: 80,
    cell: (r) => ({ text: r.a, behaviour: 'computed', source: { panel: 'breakdown', id: r.id } }),
  },
  { id: 'shut', title: 'Закрыто', width: 80, cell: () => ({ text: '', behaviour: 'blocked' }) },
];

// The environment is watched as in the interface, with a pointer that a test can turn into a finger.
let coarse = false;
let stopWatching: () => void;
beforeAll(() => {
  window.matchMedia = ((query: string) => ({
    get matches() {
      return query === '(any-pointer: coarse)' && coarse;
    },
    media: query,
    addEventListener() {},
    removeEventListener() {},
  })) as unknown as typeof window.matchMedia;
  stopWatching = следитьЗаСредой();
});
afterAll(() => stopWatching());

giveGridABox({ width: 400 });
afterEach(() => vi.useRealTimers());

function setup(overrides: Partial<DataGridProps<Row>> = {}) {
  const mocks = {
    onCommit: vi.fn(),
    onPaste: vi.fn<(plan: PastePlan<Row>) => void>(),
    onBlocked: vi.fn(),
    onOpenSource: vi.fn(),
    onSelectionChange: vi.fn(),
    validate: vi.fn((value: string) => (value === 'x' ? 'Часы пишутся числом.' : null)),
  };
  const props = { ...mocks, ...overrides };
  const user = userEvent.setup();
  render(
    <DataGrid<Row>
      rows={ROWS}
      columns={COLUMNS}
      rowKey={(r) => r.id}
      rowLabel={(r) => r.name}
      emptyText="Пусто: некого показать."
      {...props}
    />,
  );
  const grid = screen.getByRole('grid');
  const cell = (r: number, c: number) => grid.querySelector<HTMLElement>(`[data-cell="${r}:${c}"]`)!;
  const field = () => grid.querySelector('input');
  return { ...mocks, user, grid, cell, field };
}

describe('editing', () => {
  it('typing 2 then 4 gives 24; Enter commits it once, moves down and gives the focus back', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 1));
    await t.user.keyboard('24');
    expect(t.field()).toHaveValue('24');
    await t.user.keyboard('{Enter}');
    expect(t.onCommit).toHaveBeenCalledTimes(1);
    expect(t.onCommit).toHaveBeenCalledWith(ROWS[0], 'a', '24');
    expect(t.field()).toBeNull();
    expect(t.grid).toHaveFocus();
    expect(t.cell(1, 1)).toHaveAttribute('aria-selected', 'true');
  });

  it('Escape never commits, and an unchanged text commits nothing on Enter or on blur', async () => {
    const t = setup();
    await t.user.click(t.cell(2, 1));
    await t.user.keyboard('7{Escape}');
    expect(t.field()).toBeNull();
    await t.user.keyboard('{F2}');
    expect(t.field()).toHaveValue('2');
    await t.user.keyboard('{Enter}');
    await t.user.dblClick(t.cell(3, 1));
    await t.user.keyboard(' 3 ');
    await t.user.click(t.cell(5, 2));
    expect(t.onCommit).not.toHaveBeenCalled();
  });

  it('Enter or F2 selects the value so typing replaces it; leaving the field commits once', async () => {
    const t = setup();
    await t.user.click(t.cell(4, 1));
    await t.user.keyboard('{Enter}9');
    expect(t.field()).toHaveValue('9');
    await t.user.click(t.cell(6, 2));
    expect(t.onCommit).toHaveBeenCalledTimes(1);
    expect(t.onCommit).toHaveBeenCalledWith(ROWS[4], 'a', '9');
  });

  it('a refused value keeps the field, its text, its focus and the cursor', async () => {
    const t = setup();
    await t.user.click(t.cell(1, 1));
    await t.user.keyboard('x{Enter}');
    expect(t.onCommit).not.toHaveBeenCalled();
    expect(screen.getByRole('alert')).toHaveTextContent('Часы пишутся числом.');
    expect(t.field()).toHaveValue('x');
    expect(t.field()).toHaveFocus();
    expect(t.field()).toHaveAttribute('aria-invalid', 'true');
    await t.user.keyboard('{Tab}');
    expect(t.field()).toHaveFocus();
    // A press elsewhere cannot lose it either: the focus comes back to the field.
    await t.user.click(t.cell(8, 2));
    expect(t.field()).toHaveFocus();
    expect(t.field()).toHaveValue('x');
    await t.user.keyboard('{Backspace}5{Tab}');
    expect(t.onCommit).toHaveBeenCalledExactlyOnceWith(ROWS[1], 'a', '5');
    expect(t.cell(1, 2)).toHaveAttribute('aria-selected', 'true');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('rows that change order under an open field: the field, its text, its focus and the commit go with its row', async () => {
    // More rows than the window draws, so the field's new row stands drawn only for the field.
    const rows: Row[] = Array.from({ length: 60 }, (_, i) => ({
      id: `m${i}`,
      name: `Человек ${i}`,
      a: String(i),
      b: '',
    }));
    const onCommit = vi.fn();
    const user = userEvent.setup();
    const sheet = (list: readonly Row[]) => (
      <DataGrid<Row>
        rows={list}
        columns={COLUMNS}
        rowKey={(r) => r.id}
        rowLabel={(r) => r.name}
        onCommit={onCommit}
        emptyText="—"
      />
    );
    const view = render(sheet(rows));
    const grid = screen.getByRole('grid');
    const cell = (r: number, c: number) => grid.querySelector(`[data-cell="${r}:${c}"]`);
    await user.click(cell(2, 1)!);
    await user.keyboard('24');
    // A refresh puts a new person on top and turns the order round: Человек 2 now stands 59th.
    const fresh: Row = { id: 'new', name: 'Новый', a: '', b: '' };
    view.rerender(sheet([fresh, ...rows.toReversed()]));
    const field = grid.querySelector('input');
    expect(cell(40, 1)).toBeNull();
    expect(cell(58, 1)).toContainElement(field);
    expect(field).toHaveValue('24');
    expect(field).toHaveFocus();
    expect(cell(58, 1)).toHaveAttribute('aria-selected', 'true');
    await user.keyboard('6{Enter}');
    expect(onCommit).toHaveBeenCalledExactlyOnceWith(rows[2], 'a', '246');
  });

  it('a read-only grid opens no field', async () => {
    const t = setup({ onCommit: undefined });
    await t.user.click(t.cell(0, 1));
    await t.user.keyboard('5{Enter}');
    expect(t.field()).toBeNull();
  });
});

describe('keys at the edges', () => {
  it('Tab and Shift+Tab leave the grid at the last and first column and with no cursor', async () => {
    const t = setup();
    t.grid.focus();
    expect(fireEvent.keyDown(t.grid, { key: 'Tab' })).toBe(true);
    await t.user.click(t.cell(0, 3));
    expect(fireEvent.keyDown(t.grid, { key: 'Tab' })).toBe(false);
    expect(t.cell(0, 4)).toHaveAttribute('aria-selected', 'true');
    expect(fireEvent.keyDown(t.grid, { key: 'Tab' })).toBe(true);
    await t.user.click(t.cell(0, 0));
    expect(fireEvent.keyDown(t.grid, { key: 'Tab', shiftKey: true })).toBe(true);
  });

  it('Tab inside a field on the last column commits and stays on that column', async () => {
    const columns = COLUMNS.slice(0, 3);
    const onCommit = vi.fn();
    const user = userEvent.setup();
    render(
      <DataGrid<Row>
        rows={ROWS}
        columns={columns}
        rowKey={(r) => r.id}
        rowLabel={(r) => r.name}
        onCommit={onCommit}
        emptyText="—"
      />,
    );
    const grid = screen.getByRole('grid');
    await user.click(grid.querySelector('[data-cell="0:2"]')!);
    await user.keyboard('ok{Tab}');
    expect(onCommit).toHaveBeenCalledExactlyOnceWith(ROWS[0], 'b', 'ok');
    expect(grid.querySelector('[data-cell="0:2"]')).toHaveAttribute('aria-selected', 'true');
    expect(grid).toHaveFocus();
  });

  it('arrows clamp at the corner and a character without a cursor is not taken', async () => {
    const t = setup();
    t.grid.focus();
    expect(fireEvent.keyDown(t.grid, { key: '5' })).toBe(true);
    await t.user.keyboard('{ArrowUp}{ArrowLeft}');
    expect(t.cell(0, 0)).toHaveAttribute('aria-selected', 'true');
  });
});

describe('cells that are not typed into', () => {
  it('a computed cell with a source: Enter and typing open the source, a click says why', async () => {
    const t = setup();
    await t.user.click(t.cell(2, 3));
    expect(t.onBlocked).toHaveBeenCalledExactlyOnceWith(
      'Это значение считается системой, вводить его не нужно.',
    );
    await t.user.keyboard('{Enter}');
    await t.user.keyboard('7');
    expect(t.onOpenSource).toHaveBeenCalledTimes(2);
    expect(t.onOpenSource).toHaveBeenCalledWith(
      { panel: 'breakdown', id: 'r2' },
      { row: ROWS[2], columnId: 'sum' },
    );
    expect(t.field()).toBeNull();
  });

  it('a blocked cell without a reason says that the reason is missing; a linked one points to its card', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 4));
    await t.user.keyboard('1');
    expect(t.onBlocked).toHaveBeenLastCalledWith(expect.stringContaining('причина к ней не подписана'));
    expect(t.onBlocked).toHaveBeenCalledTimes(2);
    await t.user.click(t.cell(0, 0));
    expect(t.onBlocked).toHaveBeenLastCalledWith(
      'Значение берётся из другой карточки. Откройте её, чтобы поправить.',
    );
  });
});

describe('selection, fill-down and the clipboard', () => {
  it('Shift+ArrowDown twice from the first row reports three rows; one row reports none', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 1));
    await t.user.keyboard('{Shift>}{ArrowDown}{ArrowDown}{/Shift}');
    expect(t.onSelectionChange).toHaveBeenLastCalledWith(ROWS.slice(0, 3));
    await t.user.keyboard('{ArrowRight}{Shift>}{ArrowRight}{/Shift}');
    expect(t.onSelectionChange).toHaveBeenLastCalledWith([]);
  });

  it('Ctrl+D fills the top value down the selection, the top cell included; one cell leaves the key', async () => {
    const t = setup();
    await t.user.click(t.cell(3, 1));
    expect(fireEvent.keyDown(t.grid, { key: 'd', ctrlKey: true })).toBe(true);
    expect(t.onPaste).not.toHaveBeenCalled();
    await t.user.keyboard('{Shift>}{ArrowDown}{ArrowDown}{/Shift}');
    expect(screen.getByText('Ctrl+D заполнит выделенное значением верхней ячейки')).toBeInTheDocument();
    expect(fireEvent.keyDown(t.grid, { key: 'в', ctrlKey: true })).toBe(false);
    const plan = t.onPaste.mock.calls[0]![0];
    expect(plan.accepted.map((a) => [a.row.id, a.value])).toEqual([
      ['r3', '3'],
      ['r4', '3'],
      ['r5', '3'],
    ]);
    expect(plan.summary).toBe('Ляжет 3 значения.');
  });

  it('copy and paste events are taken only while the grid has the focus and no field is open', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 1));
    await t.user.keyboard('{Shift>}{ArrowDown}{ArrowRight}{/Shift}');
    const clipboard = (text = '') => {
      const data = { setData: vi.fn(), getData: vi.fn(() => text) };
      return data;
    };
    const raise = (type: 'copy' | 'paste', data: ReturnType<typeof clipboard>) => {
      const e = new Event(type, { bubbles: true, cancelable: true });
      Object.defineProperty(e, 'clipboardData', { value: data });
      document.body.dispatchEvent(e);
      return e;
    };
    const copied = clipboard();
    expect(raise('copy', copied).defaultPrevented).toBe(true);
    expect(copied.setData).toHaveBeenCalledWith('text/plain', '0\t\n1\t');
    const pasted = raise('paste', clipboard('8\t"a\nb"\n9\tc\n'));
    expect(pasted.defaultPrevented).toBe(true);
    expect(t.onPaste.mock.calls[0]![0].summary).toBe('Ляжет 4 значения.');
    expect(t.onPaste.mock.calls[0]![0].accepted[1]).toEqual({ row: ROWS[0], columnId: 'b', value: 'a\nb' });
    await t.user.keyboard('{F2}');
    expect(raise('copy', clipboard()).defaultPrevented).toBe(false);
  });
});

describe('the cell menu', () => {
  const caption = () => screen.getByRole('menu').getAttribute('aria-labelledby')!;

  it('the right button inside a selection keeps it and counts its cells; outside it collapses', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 2));
    await t.user.keyboard('{Shift>}');
    await t.user.click(t.cell(11, 2));
    await t.user.keyboard('{/Shift}');
    fireEvent.contextMenu(t.cell(5, 2), { clientX: 50, clientY: 60 });
    expect(document.getElementById(caption())!.textContent).toBe('Выделено 12\u00a0ячеек');
    await t.user.keyboard('{Escape}');
    expect(t.grid).toHaveFocus();
    fireEvent.contextMenu(t.cell(12, 1), { clientX: 50, clientY: 60 });
    expect(document.getElementById(caption())!.textContent).toBe('Человек 12, Часы');
    expect(t.grid.querySelectorAll('[aria-selected]')).toHaveLength(1);
  });

  it('opens on Shift+F10 on the first item; arrows wrap; "Очистить" plans empty values through the validator', async () => {
    const t = setup();
    await t.user.click(t.cell(0, 1));
    await t.user.keyboard('{Shift>}{ArrowDown}{/Shift}{Shift>}{F10}{/Shift}');
    const items = within(screen.getByRole('menu')).getAllByRole('menuitem');
    expect(items.map((i) => i.textContent)).toEqual([
      'Копировать',
      'Вставить',
      'Очистить',
      'Откуда это число',
    ]);
    expect(items[0]).toHaveFocus();
    await t.user.keyboard('{ArrowUp}');
    expect(items[3]).toHaveFocus();
    await t.user.keyboard('{ArrowDown}{End}{Home}{ArrowDown}{ArrowDown}{Enter}');
    expect(screen.queryByRole('menu')).toBeNull();
    expect(t.validate).toHaveBeenCalledWith('', expect.objectContaining({ behaviour: 'input' }), 'a');
    expect(t.onPaste.mock.calls[0]![0].accepted).toEqual([
      { row: ROWS[0], columnId: 'a', value: '' },
      { row: ROWS[1], columnId: 'a', value: '' },
    ]);
    expect(t.grid).toHaveFocus();
  });

  it('"Откуда это число" explains an input cell and a read-only grid refuses to clear', async () => {
    const t = setup({ onPaste: undefined });
    fireEvent.contextMenu(t.cell(1, 1), { clientX: 5, clientY: 5 });
    await t.user.click(screen.getByRole('menuitem', { name: 'Откуда это число' }));
    expect(t.onBlocked).toHaveBeenLastCalledWith(
      '«Часы» — это то, что вводят руками прямо здесь. Ниоткуда оно не считается, источника у него нет.',
    );
    fireEvent.contextMenu(t.cell(1, 1), { clientX: 5, clientY: 5 });
    await t.user.click(screen.getByRole('menuitem', { name: 'Очистить' }));
    expect(t.onBlocked).toHaveBeenLastCalledWith(
      expect.stringMatching(/^Ввод в эту таблицу сейчас не включён/),
    );
  });
});

describe('touch', () => {
  const finger = (on: boolean) => {
    coarse = on;
    window.dispatchEvent(new Event('resize'));
  };
  beforeAll(() => finger(true));
  afterAll(() => finger(false));

  it('a long press opens the menu and swallows the click after it; a moving press opens nothing', () => {
    vi.useFakeTimers();
    const t = setup();
    expect(t.grid).toHaveClass('density-comfortable');
    const at = { pointerType: 'touch', clientX: 30, clientY: 40 };
    fireEvent.pointerDown(t.cell(2, 1), at);
    fireEvent.pointerMove(t.cell(2, 1), { ...at, clientY: 52 });
    act(() => vi.advanceTimersByTime(600));
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.pointerUp(t.cell(2, 1), at);

    fireEvent.pointerDown(t.cell(2, 1), at);
    act(() => vi.advanceTimersByTime(500));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    fireEvent.pointerUp(t.cell(2, 1), at);
    fireEvent.click(t.cell(2, 1));
    expect(t.field()).toBeNull();
    // The next tap on an input cell edits at once.
    fireEvent.pointerDown(t.cell(3, 1), at);
    fireEvent.pointerUp(t.cell(3, 1), at);
    fireEvent.click(t.cell(3, 1));
    expect(t.field()).toHaveValue('3');
  });
});

it('no rows: only the reason, no table', () => {
  render(
    <DataGrid<Row>
      rows={[]}
      columns={COLUMNS}
      rowKey={(r) => r.id}
      rowLabel={(r) => r.name}
      emptyText="Пусто: некого показать."
    />,
  );
  expect(screen.getByText('Пусто: некого показать.')).toBeInTheDocument();
  expect(screen.queryByRole('grid')).toBeNull();
});

describe('a record that cannot be drawn', () => {
  it('fails its own cell with the marker and its reason; the row, the other rows and the footer stand', async () => {
    const refusing: GridColumn<Row> = {
      id: 'money',
      title: 'Начислено',
      width: 80,
      cell: (r) => {
        if (r.id === 'r1') throw new Error('копейки передаются целым числом, получено 1.5');
        return { text: r.a, behaviour: 'computed' };
      },
      footer: () => {
        throw new Error('сумма вышла за точность');
      },
    };
    const { cell, user, onBlocked } = setup({ columns: [...COLUMNS, refusing] });
    const bad = cell(1, 5);
    expect(bad).toHaveTextContent('не читается');
    expect(bad.querySelector('[data-unreadable]')!.getAttribute('title')).toMatch(/Начислено.*1\.5/);
    expect(cell(1, 0)).toHaveTextContent('Человек 1');
    expect(cell(2, 5)).toHaveTextContent('2');
    expect(screen.getAllByRole('gridcell').some((c) => c.textContent === 'не читается' && c !== bad)).toBe(
      true,
    );
    await user.click(bad);
    await user.keyboard('7');
    expect(onBlocked).toHaveBeenCalled();
  });
});
