// The cell menu's items without a DOM: what is offered, in which order and with which lines, and
// what each item does or says when it cannot act (a read-only grid, a withheld or empty
// clipboard, a cell without a source).
import { describe, expect, it, vi } from 'vitest';
import { cellMenuItems, type CellMenuContext, type MenuClipboard } from './menu-items';
import type { PastePlan } from './paste';
import type { GridColumn } from './types';

interface Row {
  id: string;
  a: string;
}
const ROWS: Row[] = [
  { id: 'r0', a: '1' },
  { id: 'r1', a: '2' },
];
const COLUMNS: GridColumn<Row>[] = [
  { id: 'a', title: 'Часы', width: 60, cell: (r) => ({ text: r.a, raw: r.a, behaviour: 'input' }) },
  {
    id: 'sum',
    title: 'Итого',
    width: 60,
    cell: (r) => ({ text: r.a, behaviour: 'computed', source: { panel: 'breakdown', id: r.id } }),
  },
  {
    id: 'shut',
    title: 'Закрыто',
    width: 60,
    cell: () => ({ text: '', behaviour: 'blocked', reason: 'Месяц закрыт.' }),
  },
];
const BOTH_ROWS = { fromRow: 0, toRow: 1, fromColumn: 0, toColumn: 0 };

function menu(over: Partial<CellMenuContext<Row>> = {}, column = 0) {
  const refuse = vi.fn<(text: string) => void>();
  const onPaste = vi.fn<(plan: PastePlan<Row>) => void>();
  const onOpenSource = vi.fn();
  const context: CellMenuContext<Row> = {
    rows: ROWS,
    columns: COLUMNS,
    range: BOTH_ROWS,
    cursorCell: { row: ROWS[0]!, column: COLUMNS[column]!, state: COLUMNS[column]!.cell(ROWS[0]!) },
    keyboard: true,
    clipboard: undefined,
    onPaste,
    onOpenSource,
    extras: [],
    refuse,
    ...over,
  };
  const items = cellMenuItems(context);
  const press = (label: string) => items.find((i) => i.подпись === label)!.выполнить();
  return { items, press, refuse, onPaste, onOpenSource };
}

const clipboard = (text: string | Error): MenuClipboard & { written: string[] } => {
  const written: string[] = [];
  return {
    written,
    writeText: async (t) => void written.push(t),
    readText: () => (text instanceof Error ? Promise.reject(text) : Promise.resolve(text)),
  };
};

it('offers the four items, a line before «Откуда это число» and before the screen’s own', () => {
  const extras = [
    { подпись: 'Открыть карточку', выполнить: () => {} },
    { подпись: 'Сменить пост', выполнить: () => {} },
  ];
  expect(menu({ extras }).items.map((i) => [i.подпись, i.черта ?? false])).toEqual([
    ['Копировать', false],
    ['Вставить', false],
    ['Очистить', false],
    ['Откуда это число', true],
    ['Открыть карточку', true],
    ['Сменить пост', false],
  ]);
});

describe('the clipboard items', () => {
  it('copy writes the range as spreadsheet text; paste plans from the range’s corner', async () => {
    const clip = clipboard('8\n9');
    const m = menu({ clipboard: clip });
    m.press('Копировать');
    m.press('Вставить');
    await vi.waitFor(() => expect(m.onPaste).toHaveBeenCalled());
    expect(clip.written).toEqual(['1\n2']);
    expect(m.onPaste.mock.calls[0]![0].accepted).toEqual([
      { row: ROWS[0], columnId: 'a', value: '8' },
      { row: ROWS[1], columnId: 'a', value: '9' },
    ]);
  });

  it.each([
    [
      'a clipboard the system withholds, with a keyboard',
      'Копировать',
      { clipboard: undefined },
      /То же самое делает Ctrl\+C/,
    ],
    [
      'the same on a tablet',
      'Вставить',
      { clipboard: undefined, keyboard: false },
      /доступ к буферу выдаёт система/,
    ],
    [
      'a read-only grid asked to paste',
      'Вставить',
      { onPaste: undefined },
      /^Ввод в эту таблицу сейчас не включён/,
    ],
    [
      'a read-only grid asked to clear',
      'Очистить',
      { onPaste: undefined },
      /^Ввод в эту таблицу сейчас не включён/,
    ],
  ] as const)('%s is told in words', (_, label, over, words) => {
    const m = menu(over);
    m.press(label);
    expect(m.refuse).toHaveBeenCalledExactlyOnceWith(expect.stringMatching(words));
    expect(m.onPaste).not.toHaveBeenCalled();
  });

  it.each([
    ['an empty clipboard', clipboard(''), /^В буфере обмена пусто/],
    ['a read the system refuses', clipboard(new Error('denied')), /^Не вышло вставить/],
  ])('%s is told in words and plans nothing', async (_, clip, words) => {
    const m = menu({ clipboard: clip });
    m.press('Вставить');
    await vi.waitFor(() => expect(m.refuse).toHaveBeenCalledExactlyOnceWith(expect.stringMatching(words)));
    expect(m.onPaste).not.toHaveBeenCalled();
  });

  it('clear plans empty values over the range through the validator', () => {
    const validate = vi.fn(() => null);
    const m = menu({ validate });
    m.press('Очистить');
    expect(m.onPaste.mock.calls[0]![0].accepted.map((a) => a.value)).toEqual(['', '']);
    expect(validate).toHaveBeenCalledTimes(2);
  });
});

describe('«Откуда это число»', () => {
  it.each([
    [
      'a cell with a source opens it',
      1,
      {
        source: [
          { panel: 'breakdown', id: 'r0' },
          { row: ROWS[0], columnId: 'sum' },
        ],
      },
    ],
    ['a typed cell comes from no calculation', 0, { refusal: /^«Часы» — это то, что вводят руками/ }],
    ['a blocked cell says why', 2, { refusal: /^Месяц закрыт\.$/ }],
  ] as const)('%s', (_, column, outcome) => {
    const m = menu({}, column);
    m.press('Откуда это число');
    if ('source' in outcome) expect(m.onOpenSource).toHaveBeenCalledExactlyOnceWith(...outcome.source);
    else expect(m.refuse).toHaveBeenCalledExactlyOnceWith(expect.stringMatching(outcome.refusal));
  });

  it('a source the screen cannot open is told as the cell’s reason', () => {
    const m = menu({ onOpenSource: undefined }, 1);
    m.press('Откуда это число');
    expect(m.refuse).toHaveBeenCalledExactlyOnceWith(
      'Это значение считается системой, вводить его не нужно.',
    );
  });
});
