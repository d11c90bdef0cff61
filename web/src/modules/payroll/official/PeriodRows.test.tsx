// @vitest-environment node
// The words and bodies of the period's rows as tables: a row body keeps every current value but
// the edited ones (the percent above all), the result lines of a paste and of a bulk state, and
// what the screen's address changes keep and drop.
import { describe, expect, it } from 'vitest';
import type { OfficialRowOut } from '@/shared/api/endpoints/official';
import { EMPTY_SEARCH, type SearchState } from '@/shared/routing/search';
import { итогВставки, итогСостояний, телоСтроки } from './PeriodRows';
import { всеСтроки, сПериодом, сПоиском, сСостоянием } from './адрес';

const row = {
  id: 'or-1',
  employee_id: 'emp-1',
  gross_official: 5_525_226,
  writ_percent: '70.00',
  state: 'check_details',
  note: 'Карта заблокирована',
} as unknown as OfficialRowOut;

describe('a row body', () => {
  it.each([
    [
      'a typed sum keeps the percent, the state and the note',
      [['gross', '25 934,50']],
      { gross_official: 2_593_500 },
    ],
    ['a sum the parser refuses leaves the sum', [['gross', 'много']], {}],
    ['a note with the kopecks of the sum kept exactly', [['note', 'Новая']], { note: 'Новая' }],
    ['an empty note is null', [['note', '']], { note: null }],
    ['a percent with a comma', [['percent', '12,5']], { writ_percent: '12.5' }],
    ['an empty percent removes the withholding', [['percent', '']], { writ_percent: null }],
    [
      'a sum and a note of one row in one body',
      [
        ['gross', '100'],
        ['note', 'Вставлено'],
      ],
      { gross_official: 10_000, note: 'Вставлено' },
    ],
  ] as const)('%s', (_name, cells, changed) => {
    expect(телоСтроки(row, new Map(cells))).toEqual({
      employee_id: 'emp-1',
      gross_official: 5_525_226,
      writ_percent: '70.00',
      state: 'check_details',
      note: 'Карта заблокирована',
      ...changed,
    });
  });
});

describe('result lines', () => {
  const skipped = [
    { label: 'Иванов Сергей', reason: 'Уже в этом состоянии' },
    { label: 'Петров Олег', reason: 'Строки нет в этом периоде' },
  ];
  it.each([
    [итогВставки(3, []), 'Легло строк: 3.'],
    [
      итогВставки(1, skipped),
      'Легло строк: 1. Не легло 2: Иванов Сергей — Уже в этом состоянии; Петров Олег — Строки нет в этом периоде',
    ],
    [итогСостояний('Выплачено', 1, []), 'Состояние «Выплачено» присвоено 1\u00a0строке.'],
    [
      итогСостояний('Выплачено', 3, skipped.slice(0, 1)),
      'Состояние «Выплачено» присвоено 3\u00a0строкам. Не тронуто 1: Иванов Сергей — Уже в этом состоянии.',
    ],
    [
      итогСостояний('Выплачено', 0, skipped),
      'Состояние «Выплачено» присвоено 0\u00a0строкам. Не тронуто 2: Иванов Сергей — Уже в этом состоянии; Петров Олег — Строки нет в этом периоде.',
    ],
  ])('%s', (got, expected) => {
    expect(got).toBe(expected);
  });
});

describe('the address', () => {
  const s: SearchState = {
    ...EMPTY_SEARCH,
    q: 'Ив',
    filters: { official: 'op-1', state: 'paid' },
    panels: [{ view: 'official-row', id: 'or-1' }],
  };
  it.each([
    [
      'another period keeps the filters and the search, closes the panels',
      сПериодом(s, 'op-2'),
      { q: 'Ив', filters: { official: 'op-2', state: 'paid' }, panels: [] },
    ],
    ['no state', сСостоянием(s, null), { q: 'Ив', filters: { official: 'op-1' }, panels: [] }],
    [
      'a blank search removes it',
      сПоиском(s, '  '),
      { filters: { official: 'op-1', state: 'paid' }, panels: [] },
    ],
    [
      'all rows: neither state nor search, the period kept',
      всеСтроки(s),
      { filters: { official: 'op-1' }, panels: [] },
    ],
  ])('%s', (_name, got, expected) => {
    expect(got).toEqual(expected);
  });
});
