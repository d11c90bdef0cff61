// @vitest-environment node
// The official column catalogue as tables: which columns stand in which order, the tranche cell in
// each of its five cases, the checks of typed and pasted values, the percent and editing texts,
// the carried-in row, the refused carry and the footers of a filtered grid.
import { describe, expect, it, vi } from 'vitest';
import type { OfficialRowOut, TrancheOut } from '@/shared/api/endpoints/official';
import type { CellState } from '@/shared/grid';
import {
  buildColumns,
  formatPercent,
  sumTranches,
  trancheCell,
  validateCell,
  рублямиДляПравки,
  type ColumnsOptions,
} from './columns';

const tranche = (over: Record<string, unknown>): TrancheOut =>
  ({
    id: 't',
    official_row_id: 'or-1',
    kind: 'main',
    week_no: null,
    label: 'Основная выплата',
    amount: 500_000,
    paid_at: '2026-08-15T09:00:00Z',
    is_paid: true,
    is_reversed: false,
    reversal_of_id: null,
    reversal_basis: null,
    version: 1,
    ...over,
  }) as TrancheOut;

const row = (over: Record<string, unknown> = {}): OfficialRowOut =>
  ({
    id: 'or-1',
    official_period_id: 'op-1',
    employee_id: 'emp-1',
    employee_name: 'Белов Андрей',
    employee_status: null,
    gross_official: 5_525_226,
    writ_percent: '25.00',
    writ_amount: 1_381_307,
    payable: 4_143_919,
    paid: 0,
    planned: 0,
    carried_out: 0,
    balance: 4_143_919,
    state: 'can_pay',
    state_title: 'Можно выплачивать',
    note: null,
    is_carried_in: false,
    carried_from_period_id: null,
    carried_from_title: null,
    carry_refused_basis: null,
    flags: [],
    review_reason: null,
    tranche_count: 0,
    version: 1,
    tranches: [],
    ...over,
  }) as unknown as OfficialRowOut;

const options = (over: Partial<ColumnsOptions> = {}): ColumnsOptions => ({
  weeks: [1, 2, 3],
  states: [
    { code: 'can_pay', title: 'Можно выплачивать' },
    { code: 'paid', title: 'Выплачено' },
  ],
  canEdit: true,
  blockedReason: null,
  showCarried: false,
  onOpenRow: vi.fn(),
  onChangeState: vi.fn(),
  filtered: false,
  ...over,
});

/** Grouped figures carry no-break spaces; the tables write plain ones. */
const plain = (c: CellState | null | undefined): CellState | undefined =>
  c
    ? {
        ...c,
        text: c.text.replace(/[\u00a0\u202f]/g, ' '),
        reason: c.reason?.replace(/[\u00a0\u202f]/g, ' '),
      }
    : undefined;

const column = (o: ColumnsOptions, id: string) => buildColumns(o).find((c) => c.id === id)!;
const cell = (o: ColumnsOptions, id: string, r: OfficialRowOut): CellState => plain(column(o, id).cell(r))!;
const footer = (o: ColumnsOptions, id: string, rows: OfficialRowOut[]) =>
  plain(column(o, id).footer!(rows))?.text;

describe('the catalogue', () => {
  it('stands in its order, weeks as the server sent them, the carry column only when asked', () => {
    expect(buildColumns(options({ weeks: [3, 1] })).map((c) => c.id)).toEqual([
      'employee',
      'gross',
      'percent',
      'writ',
      'payable',
      'main',
      'week-3',
      'week-1',
      'paid',
      'planned',
      'balance',
      'state',
      'note',
    ]);
    expect(buildColumns(options({ showCarried: true })).map((c) => c.id)).toContain('carried');
    expect(column(options(), 'week-2').title).toBe('Неделя 2');
  });

  it('read-only, every typed column is blocked with the period’s reason, or the finance department’s', () => {
    for (const [blockedReason, expected] of [
      ['Период закрыт', 'Период закрыт'],
      [null, 'Вести официальный контур может финансовый отдел или администратор.'],
    ] as const) {
      const o = options({ canEdit: false, blockedReason });
      for (const id of ['gross', 'percent', 'state', 'note']) {
        expect(cell(o, id, row())).toMatchObject({ behaviour: 'blocked', reason: expected });
      }
    }
    expect(cell(options({ canEdit: false }), 'percent', row()).text).toBe('25 %');
  });

  it('edits the full sum with its kopecks and the percent as its own text', () => {
    expect(cell(options(), 'gross', row())).toMatchObject({
      behaviour: 'input',
      raw: '55252,26',
      text: '55 252',
    });
    expect(cell(options(), 'percent', row())).toMatchObject({
      behaviour: 'input',
      raw: '25.00',
      text: '25 %',
    });
    expect(cell(options(), 'percent', row({ writ_percent: null }))).toMatchObject({ raw: '', text: '—' });
  });

  it('a carried-in row has no percent even while editable, with its own reason, and its mark on the name', () => {
    const carried = row({
      is_carried_in: true,
      carried_from_title: '15.06.2026 — 14.07.2026',
      writ_percent: null,
    });
    expect(cell(options(), 'percent', carried)).toMatchObject({ text: '—', behaviour: 'blocked' });
    expect(cell(options(), 'percent', carried).reason).toMatch(/^У перенесённой строки процента нет/);
    expect(cell(options(), 'employee', carried).reason).toMatch(
      /^Строка перенесена из периода 15\.06\.2026 — 14\.07\.2026\. Транши/,
    );
    expect(cell(options(), 'employee', row({ is_carried_in: true })).reason).toMatch(
      /из периода прошлого периода\./,
    );
  });

  it('a refused carry shows its basis in the note, blocked with its own reason', () => {
    expect(cell(options(), 'note', row({ carry_refused_basis: 'Заявление от 10.08' }))).toMatchObject({
      text: 'Перенос отменён: Заявление от 10.08',
      behaviour: 'blocked',
      className: 'text-warning-base',
    });
  });

  it('explains the withheld sum, and a negative balance as an overpayment', () => {
    expect(cell(options(), 'writ', row()).reason).toBe(
      'Считается движком: 55 252 ₽ × 25 %, округление вверх с половины копейки.',
    );
    expect(cell(options(), 'writ', row({ writ_percent: null, writ_amount: 0 }))).toMatchObject({
      text: '0',
      className: 'bg-bg-weak-50',
    });
    expect(cell(options(), 'balance', row({ balance: -100_000 })).reason).toMatch(/^Отрицательный остаток/);
    expect(cell(options(), 'balance', row({ planned: 300_000 })).reason).toBe(
      'К выдаче минус выплаченное минус перенесённое. Из них 3 000 ₽ уже заведено траншем, но не выплачено.',
    );
  });

  it('footers add the shown rows, the balance with its sign, under the caption of the filter', () => {
    const rows = [row({ balance: 500_000 }), row({ id: 'or-2', balance: -200_000 })];
    expect(footer(options(), 'balance', rows)).toBe('3 000');
    expect(footer(options(), 'employee', rows)).toBe('Итого по периоду');
    expect(footer(options({ filtered: true }), 'employee', rows)).toBe('Итого по показанным строкам');
    const withTranches = [
      row({ tranches: [tranche({ kind: 'weekly', week_no: 2, amount: 100_000 })] }),
      row({ id: 'or-2', tranches: [tranche({ kind: 'weekly', week_no: 2, amount: 50_000 })] }),
    ];
    expect(footer(options(), 'week-2', withTranches)).toBe('1 500');
  });
});

describe('the tranche cell', () => {
  it.each([
    {
      name: 'no tranche: empty, not zero',
      tranches: [],
      text: '',
      className: undefined,
      reason: /^Транша нет\./,
    },
    {
      name: 'fully reversed: 0 struck through',
      tranches: [
        tranche({ id: 't1', amount: 500_000, is_reversed: true }),
        tranche({ id: 't1-r', amount: -500_000, reversal_of_id: 't1', paid_at: '2026-08-16T09:00:00Z' }),
      ],
      text: '0',
      className: 'text-text-soft-400 line-through',
      reason: /^Заведено 5 000 ₽, из них сторнировано 5 000 ₽\./,
    },
    {
      name: 'partly reversed: the sum in force in the warning colour',
      tranches: [
        tranche({ id: 't1', amount: 1_000_000 }),
        tranche({ id: 't2', amount: 500_000, is_reversed: true }),
        tranche({ id: 't2-r', amount: -500_000, reversal_of_id: 't2', paid_at: null, is_paid: false }),
      ],
      text: '10 000',
      className: 'text-warning-base',
      reason: /^Заведено 15 000 ₽, из них сторнировано 5 000 ₽\./,
    },
    {
      name: 'entered, not paid: pale',
      tranches: [tranche({ paid_at: null, is_paid: false })],
      text: '5 000',
      className: 'text-text-soft-400',
      reason: /^Транш заведён, но дата выплаты не проставлена/,
    },
    {
      name: 'paid',
      tranches: [tranche({})],
      text: '5 000',
      className: undefined,
      reason: /^Выплачено 5 000 ₽\. Правки денежной записи не существует/,
    },
  ])('$name', ({ tranches, text, className, reason }) => {
    const c = plain(trancheCell(row({ tranches }), 'main'))!;
    expect(c).toMatchObject({ text, behaviour: 'linked' });
    expect(c.className).toBe(className);
    expect(c.reason).toMatch(reason);
  });

  it('a weekly column reads only its week', () => {
    const tranches = [
      tranche({ kind: 'weekly', week_no: 1, amount: 100 }),
      tranche({ kind: 'weekly', week_no: 2, amount: 200, is_paid: false, paid_at: null }),
      tranche({ kind: 'main', amount: 400 }),
    ];
    expect(sumTranches(tranches, 'weekly', 2)).toEqual({
      total: 200,
      count: 1,
      paid: 0,
      hasUnpaid: true,
      reversed: 0,
    });
    expect(sumTranches(tranches, 'weekly')).toMatchObject({ total: 300, count: 2, paid: 100 });
  });

  it.each([undefined, null])(
    'a row whose list of tranches is %s has no tranche, and its cell says so',
    (tranches) => {
      expect(sumTranches(tranches, 'main')).toMatchObject({ total: 0, count: 0 });
      expect(trancheCell(row({ tranches }), 'main')).toMatchObject({ text: '', behaviour: 'linked' });
    },
  );

  it.each([
    ['a tranche that is null', [null], 'tranches'],
    ['a tranche whose amount is text', [tranche({ amount: '100' })], 'amount'],
    ['a tranche whose amount has a fraction', [tranche({ amount: 100.5 })], 'amount'],
    ['tranches that are no list', { main: 1 }, 'tranches'],
  ])('%s makes the cell unreadable by field, never a sum made of text', (_name, tranches, field) => {
    expect(() => trancheCell(row({ tranches }), 'main')).toThrow(expect.objectContaining({ field }));
  });
});

describe('validateCell', () => {
  const c: CellState = { text: '', behaviour: 'input' };
  it.each([
    ['percent', '0', null],
    ['percent', '100', null],
    ['percent', '12,5', null],
    ['percent', '', null],
    ['percent', '100.5', 'Процент удержания бывает от 0 до 100.'],
    ['percent', '125', 'Процент удержания бывает от 0 до 100.'],
    ['percent', '7%', 'Процент пишется числом: 25, 50, 70. Знак процента добавлять не нужно.'],
    ['percent', '1e1', 'Процент пишется числом: 25, 50, 70. Знак процента добавлять не нужно.'],
    ['percent', '0x10', 'Процент пишется числом: 25, 50, 70. Знак процента добавлять не нужно.'],
    ['percent', '12.345', 'Процент пишется числом: 25, 50, 70. Знак процента добавлять не нужно.'],
    ['gross', '25 934,50', null],
    ['gross', '', /^Полная официальная сумма пустой не бывает/],
    ['gross', 'много', 'Полную официальную сумму пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ['note', 'я'.repeat(2000), null],
    ['note', 'я'.repeat(2001), 'Заметка длиннее двух тысяч знаков не сохранится.'],
    ['balance', 'что угодно', null],
  ])('%s, case %#', (id, value, expected) => {
    const refusal = validateCell(value, c, id);
    if (expected instanceof RegExp) expect(refusal).toMatch(expected);
    else expect(refusal).toBe(expected);
  });
});

describe('texts', () => {
  it.each([
    [null, '—'],
    ['  ', '—'],
    ['70.00', '70 %'],
    ['12.50', '12,5 %'],
    ['12,5', '12,5 %'],
    ['0.05', '0,05 %'],
    ['100', '100 %'],
  ])('formatPercent(%j) = %s', (value, shown) => {
    expect(formatPercent(value)).toBe(shown);
  });

  it.each([
    [2_593_400, '25934'],
    [2_593_450, '25934,50'],
    [2_593_405, '25934,05'],
    [-150, '-1,50'],
    [0, '0'],
  ])('рублямиДляПравки(%i) = %s', (amount, text) => {
    expect(рублямиДляПравки(amount)).toBe(text);
  });
});
