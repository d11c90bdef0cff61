// The grid's pure half: column layouts, the clipboard text in both directions, and paste plans
// with their summary, refusals, fill-down and clear.
import { describe, expect, it, vi } from 'vitest';
import { applyColumnLayout } from './layout';
import { parseClipboard, planClear, planFillDown, planPaste } from './paste';
import { copyText, normalizeRange } from './selection';
import type { CellState, GridColumn } from './types';

interface Row {
  id: string;
  v: Record<string, string>;
}

const col = (id: string, extra: Partial<GridColumn<Row>> = {}): GridColumn<Row> => ({
  id,
  title: id.toUpperCase(),
  width: 80,
  cell: (r) => ({ text: r.v[id] ?? '', raw: r.v[id], behaviour: 'input' }),
  ...extra,
});

describe('applyColumnLayout', () => {
  const catalogue = [
    col('name', { always: true }),
    col('post', { always: true }),
    col('a'),
    col('b'),
    col('total', { always: true }),
  ];
  const ids = (layout: Parameters<typeof applyColumnLayout>[1]) =>
    applyColumnLayout(catalogue, layout).map((c) => `${c.id}:${c.title}`);

  it.each([
    ['no layout keeps the catalogue', null, ['name:NAME', 'post:POST', 'a:A', 'b:B', 'total:TOTAL']],
    [
      'named columns in template order, always-columns around them, titles replaced',
      { visible: ['b', 'a'], titles: { a: 'A2' } },
      ['name:NAME', 'post:POST', 'b:B', 'a:A2', 'total:TOTAL'],
    ],
    [
      'an unknown code is skipped without a word',
      { visible: ['zzz', 'a'] },
      ['name:NAME', 'post:POST', 'a:A', 'total:TOTAL'],
    ],
    [
      'naming none of the catalogue leaves the always-columns on the left',
      { visible: ['zzz'] },
      ['name:NAME', 'post:POST', 'total:TOTAL'],
    ],
    [
      'an always-column that is named stands where the template puts it',
      { visible: ['total', 'a'] },
      ['name:NAME', 'post:POST', 'total:TOTAL', 'a:A'],
    ],
    [
      'a code named twice is drawn once',
      { visible: ['a', 'a'] },
      ['name:NAME', 'post:POST', 'a:A', 'total:TOTAL'],
    ],
  ])('%s', (_name, layout, expected) => expect(ids(layout)).toEqual(expected));
});

describe('clipboard text', () => {
  const rows: Row[] = [
    { id: '1', v: { a: '1', b: '2' } },
    { id: '2', v: { a: '3', b: '4' } },
  ];
  const columns = [col('a'), col('b')];

  it('copies a range as tab-separated rows with no line break at the end, raw before text', () => {
    expect(
      copyText({
        rows,
        columns,
        range: normalizeRange({ rowIndex: 1, columnIndex: 1 }, { rowIndex: 0, columnIndex: 0 }),
      }),
    ).toBe('1\t2\n3\t4');
    const shown: GridColumn<Row> = {
      ...col('m'),
      cell: () => ({ text: '25 934', raw: '25934', behaviour: 'computed' }),
    };
    const state: GridColumn<Row> = { ...col('s'), cell: () => ({ text: 'Работает', behaviour: 'linked' }) };
    expect(
      copyText({
        rows,
        columns: [shown, state],
        range: normalizeRange({ rowIndex: 0, columnIndex: 0 }, { rowIndex: 0, columnIndex: 1 }),
      }),
    ).toBe('25934\tРаботает');
  });

  it.each([
    ['quotes', ['он сказал "да"', 'x']],
    ['a tab inside a value', ['a\tb', 'c']],
    ['a line break inside a value', ['первая\nвторая', '']],
    ['empty values at the end of a row', ['1', '']],
    ['a value that is only a quote', ['"', '""']],
  ])('a row with %s survives copy and paste back', (_name, values) => {
    const cols = values.map((_, i) => col(`c${i}`));
    const one: Row[] = [{ id: '1', v: Object.fromEntries(values.map((v, i) => [`c${i}`, v])) }];
    const text = copyText({
      rows: one,
      columns: cols,
      range: normalizeRange({ rowIndex: 0, columnIndex: 0 }, { rowIndex: 0, columnIndex: values.length - 1 }),
    });
    expect(parseClipboard(text)).toEqual([values]);
  });

  it.each([
    [
      'one trailing line feed is no empty row',
      '1\t2\n3\t4\n',
      [
        ['1', '2'],
        ['3', '4'],
      ],
    ],
    ['CR LF and lone CR are line breaks', '1\r\n2\r3', [['1'], ['2'], ['3']]],
    ['several trailing breaks, spreadsheet style', 'a\r\n\r\n', [['a']]],
    ['an empty text is one empty value', '', [['']]],
    ['a trailing tab is one more empty value', 'a\t', [['a', '']]],
    ['a quoted value with a break, then the next row', '"x\r\ny"\t1\r\n2\r\n', [['x\ny', '1'], ['2']]],
    ['a quote that never closes loses no other value', '"abc\tdef\nghi', [['"abc', 'def'], ['ghi']]],
    ['text after a closing quote stays in the value', '"ab"c\td', [['abc', 'd']]],
  ])('%s', (_name, text, expected) => expect(parseClipboard(text)).toEqual(expected));
});

describe('planPaste', () => {
  const rows: Row[] = [
    { id: '1', v: {} },
    { id: '2', v: {} },
  ];
  const computed = col('sum', { cell: () => ({ text: '5', behaviour: 'computed' }) });
  const linked = col('link', {
    cell: () => ({ text: 'x', behaviour: 'linked', reason: 'Берётся из назначения.' }),
  });
  const blocked = col('shut', { cell: () => ({ text: '', behaviour: 'blocked' }) });

  it('three columns into the last one: one lands, two overflow', () => {
    const plan = planPaste({
      clipboard: '1\t2\t3',
      rows,
      columns: [col('a'), col('b')],
      rowIndex: 0,
      columnIndex: 1,
    });
    expect(plan.accepted).toEqual([{ row: rows[0], columnId: 'b', value: '1' }]);
    expect(plan.rejected).toEqual([{ reason: 'колонок в буфере больше, чем колонок в таблице', count: 2 }]);
    expect(plan.summary).toBe(
      'Ляжет 1 значение, отклонено 2: колонок в буфере больше, чем колонок в таблице (2).',
    );
  });

  it('counts every value of a row past the end and lists reasons in the order they first occurred', () => {
    const plan = planPaste({
      clipboard: 'a\t1\t2\t3\nb\t4\t5\t6\nc\t7\t8\t9',
      rows,
      columns: [col('a'), computed, linked, blocked],
      rowIndex: 0,
      columnIndex: 0,
    });
    expect(plan.accepted.map((a) => a.value)).toEqual(['a', 'b']);
    expect(plan.rejected).toEqual([
      { reason: 'колонка считается, а не вводится', count: 2 },
      { reason: 'Берётся из назначения.', count: 2 },
      { reason: 'править нельзя', count: 2 },
      { reason: 'строк в буфере больше, чем строк в таблице', count: 4 },
    ]);
    expect(plan.summary).toBe(
      'Ляжет 2 значения, отклонено 10: колонка считается, а не вводится (2); Берётся из назначения. (2); править нельзя (2); строк в буфере больше, чем строк в таблице (4).',
    );
  });

  it('trims every value and hands it to the validator with the cell and the column', () => {
    const validate = vi.fn((value: string, _cell: CellState, columnId: string) =>
      value === 'bad' ? `«${value}» не годится для ${columnId}` : null,
    );
    const plan = planPaste({
      clipboard: '  7 \n bad',
      rows,
      columns: [col('a')],
      rowIndex: 0,
      columnIndex: 0,
      validate,
    });
    expect(validate).toHaveBeenCalledWith('7', expect.objectContaining({ behaviour: 'input' }), 'a');
    expect(plan.accepted).toEqual([{ row: rows[0], columnId: 'a', value: '7' }]);
    expect(plan.summary).toBe('Ляжет 1 значение, отклонено 1: «bad» не годится для a (1).');
  });

  it.each([
    [0, 'Ляжет 0 значений.'],
    [1, 'Ляжет 1 значение.'],
    [3, 'Ляжет 3 значения.'],
    [5, 'Ляжет 5 значений.'],
    [11, 'Ляжет 11 значений.'],
    [21, 'Ляжет 21 значение.'],
  ])('%i accepted values read "%s"', (n, summary) => {
    const many: Row[] = Array.from({ length: Math.max(n, 1) }, (_, i) => ({ id: String(i), v: {} }));
    const matrix = Array.from({ length: n }, () => ['1']);
    expect(planPaste({ matrix, rows: many, columns: [col('a')], rowIndex: 0, columnIndex: 0 }).summary).toBe(
      summary,
    );
  });
});

describe('fill-down and clear', () => {
  const rows: Row[] = [
    { id: '1', v: { a: '12', b: 'x' } },
    { id: '2', v: { a: '', b: '' } },
    { id: '3', v: { a: '9', b: '' } },
  ];
  const columns = [col('a'), col('b')];

  it('fills from the top row of the selection over every selected row, the top included', () => {
    const range = normalizeRange({ rowIndex: 2, columnIndex: 0 }, { rowIndex: 0, columnIndex: 0 });
    const plan = planFillDown({ rows, columns, range })!;
    expect(plan.accepted.map((a) => [a.row.id, a.columnId, a.value])).toEqual([
      ['1', 'a', '12'],
      ['2', 'a', '12'],
      ['3', 'a', '12'],
    ]);
  });

  it('fills with the raw value, not the shown one, and does nothing for one cell', () => {
    const money: GridColumn<Row> = {
      ...col('m'),
      cell: () => ({ text: '25 934', raw: '25934', behaviour: 'input' }),
    };
    const plan = planFillDown({
      rows,
      columns: [money],
      range: normalizeRange({ rowIndex: 0, columnIndex: 0 }, { rowIndex: 1, columnIndex: 0 }),
    })!;
    expect(plan.accepted.map((a) => a.value)).toEqual(['25934', '25934']);
    expect(
      planFillDown({
        rows,
        columns,
        range: normalizeRange({ rowIndex: 1, columnIndex: 1 }, { rowIndex: 1, columnIndex: 1 }),
      }),
    ).toBeNull();
  });

  it('keeps trailing empty values of a fill: the matrix never passes through text', () => {
    const range = normalizeRange({ rowIndex: 1, columnIndex: 0 }, { rowIndex: 2, columnIndex: 1 });
    expect(planFillDown({ rows, columns, range })!.accepted).toHaveLength(4);
  });

  it('clears every cell of the selection, each empty value through the validator', () => {
    const validate = vi.fn(() => null);
    const range = normalizeRange({ rowIndex: 0, columnIndex: 0 }, { rowIndex: 1, columnIndex: 1 });
    const plan = planClear({ rows, columns, range, validate });
    expect(plan.accepted.map((a) => a.value)).toEqual(['', '', '', '']);
    expect(validate).toHaveBeenCalledTimes(4);
    expect(validate).toHaveBeenCalledWith('', expect.anything(), 'a');
    expect(plan.summary).toBe('Ляжет 4 значения.');
  });
});
