// @vitest-environment jsdom
// The pay sheet's column catalogue as tables over small person fixtures: what each cell shows, how
// it behaves, why and where it leads; the headers, the footers and the one check of typed values.
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { PayrollColumnOut, PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import type { CellState } from '@/shared/grid';
import {
  buildColumns,
  validateCell,
  пояснениеЗаголовка,
  рублямиДляПравки,
  ТОН_КАСКАД,
  ТОН_НОЛЬ,
  type SheetColumnsOptions,
} from './columns';
import { flattenEmployees } from './rows';
import { итогиВедомости, k, колонка, строка, человек } from './test-kit';

const КОЛОНКИ: PayrollColumnOut[] = [
  колонка({ code: 'hours', title: 'Часы', kind: 'service' }),
  колонка({ code: 'rate', title: 'Ставка', kind: 'service' }),
  колонка({ code: 'accrued', title: 'Начислено' }),
  колонка({ code: 'bonus', title: 'Премия', behaviour: 'input' }),
  колонка({ code: 'fine', title: 'Штраф', kind: 'deduction', behaviour: 'input', requires_basis: true }),
  колонка({ code: 'advance', title: 'Аванс', kind: 'deduction' }),
  колонка({ code: 'official_paid', title: 'Официально получать', kind: 'official_split' }),
  колонка({
    code: 'uniform',
    title: 'Форма',
    kind: 'deduction',
    lock_reason: 'По графику',
    behaviour: 'locked',
  }),
  колонка({ code: 'total', title: 'Итого', kind: 'total' }),
  колонка({ code: 'payout_details', title: 'Реквизиты', kind: 'service' }),
];

const опции = (o: Partial<SheetColumnsOptions> = {}): SheetColumnsOptions => ({
  columns: КОЛОНКИ,
  totals: итогиВедомости({ accrued: k(777_00), total_payout: k(555_00) }),
  calculated: true,
  canEdit: true,
  blockedReason: null,
  periodTitle: 'июль 2026',
  onOpenPerson: () => {},
  ...o,
});

/** The cells of every grid row for the given people: `[row][column id]`. */
function сетка(люди: PayrollEmployeeOut[], o: Partial<SheetColumnsOptions> = {}) {
  const columns = buildColumns(опции(o));
  const rows = flattenEmployees(люди);
  return {
    columns,
    rows,
    cell: (i: number, id: string): CellState => columns.find((c) => c.id === id)!.cell(rows[i]!),
    footer: (id: string) => columns.find((c) => c.id === id)!.footer?.(rows) ?? null,
  };
}
const вид = (c: CellState) => [c.text, c.behaviour, c.source?.panel ?? null];

describe('columns and headers', () => {
  it('name, post, then the template in the server’s order; titles untouched, meaning by code', () => {
    const { columns } = сетка([]);
    expect(columns.map((c) => c.id)).toEqual(['employee', 'post', ...КОЛОНКИ.map((c) => c.code)]);
    const official = columns.find((c) => c.id === 'official_paid')!;
    expect([official.title, official.subtitle, official.width, official.align]).toEqual([
      'Официально получать',
      'уже выплачено',
      152,
      'right',
    ]);
    expect(columns.find((c) => c.id === 'bonus')!.subtitle).toBe('начисление');
    expect(columns.find((c) => c.id === 'payout_details')!.align).toBe('left');
    expect(columns.find((c) => c.id === 'hours')!.align).toBe('right');
  });
  it.each([
    ['the server note wins', { code: 'hours', source_note: 'Из табеля' }, 'Из табеля'],
    [
      'own text by code',
      { code: 'total' },
      'Всего к выплате после каскада удержаний — то, что уходит человеку на карту.',
    ],
    [
      'a deduction without text',
      { code: 'tickets', kind: 'deduction' },
      'Удержание по человеку, а не по тарифной строке: применяется ровно один раз, сколько бы постов у него ни было.',
    ],
    ['nothing', { code: 'bonus' }, undefined],
    [
      'locked with reason',
      {
        code: 'uniform',
        kind: 'deduction',
        behaviour: 'locked',
        lock_reason: 'По графику',
        source_note: 'Форма по графику  ',
      },
      'Форма по графику. По графику.',
    ],
  ])('header hint: %s', (_n, fields, hint) => {
    expect(пояснениеЗаголовка(колонка(fields as PayrollColumnOut))).toBe(hint);
  });
});

describe('cells', () => {
  it('a person without tariff rows is one row: empty post, "—" hours and rate, personal values stand', () => {
    const g = сетка([человек({ rows: [], total_payout: k(500_00), accruals_total: k(500_00) })]);
    expect(g.rows).toHaveLength(1);
    expect(вид(g.cell(0, 'post'))).toEqual(['', 'linked', null]);
    expect(g.cell(0, 'hours').reason).toBe('Тарифной строки нет, значит нет и часов.');
    expect(g.cell(0, 'rate').text).toBe('—');
    expect(вид(g.cell(0, 'accrued'))).toEqual(['', 'computed', null]);
    expect(вид(g.cell(0, 'total'))).toEqual(['500', 'computed', 'sheet-person']);
  });

  it('two rows: personal values on the first row only; a person bonus once; a row deduction on its row', () => {
    const p = человек({
      amounts: { bonus: k(100_00) },
      total_payout: k(900_00),
      rows: [
        строка({ id: 'r1', accrued: k(600_00) }),
        строка({ id: 'r2', accrued: k(400_00), amounts: { tickets: k(50_00) } }),
      ],
    });
    const g = сетка([p], { columns: [...КОЛОНКИ, колонка({ code: 'tickets', kind: 'deduction' })] });
    expect(g.cell(0, 'total').text).toBe('900');
    expect(вид(g.cell(1, 'total'))).toEqual(['', 'linked', 'sheet-person']);
    expect(g.cell(1, 'bonus').text).toBe('');
    expect(g.cell(0, 'bonus').text).toBe('100');
    expect(g.cell(1, 'tickets').text).toBe('50');
    expect(g.cell(0, 'tickets').className).toBe(ТОН_НОЛЬ);
    expect(g.footer('bonus')!.text).toBe('100');
    expect(g.footer('tickets')!.text).toBe('50');
    expect(g.footer('post')!.text).toBe('1\u00a0человек, 2\u00a0строки');
    expect(g.cell(1, 'employee').reason).toMatch(/^Вторая тарифная строка того же человека \(2 из 2\)/);
  });

  it('not calculated: "—" for zeros and missing values, with the reason', () => {
    const g = сетка([человек({ calculated_at: null, rows: [строка({ accrued: k(0) })] })], {
      calculated: false,
      canEdit: false,
      blockedReason: 'Ведомость утверждена.',
    });
    expect(g.cell(0, 'accrued').text).toBe('—');
    expect(g.cell(0, 'total').reason).toBe(
      'Расчёт по этой ведомости ещё не проводился: суммы неизвестны, а не равны нулю.',
    );
    expect(g.cell(0, 'advance').text).toBe('—');
    expect(g.footer('advance')!.text).toBe('—');
    expect(g.footer('accrued')!.text).toBe('777');
  });

  it('calculated, value missing: a muted "0"; an explicit 0 is plain', () => {
    const g = сетка([человек({ amounts: { tickets: k(0) } })], {
      columns: [
        колонка({ code: 'tickets', kind: 'deduction' }),
        колонка({ code: 'training', kind: 'deduction' }),
      ],
    });
    expect([g.cell(0, 'training').text, g.cell(0, 'training').className]).toEqual(['0', ТОН_НОЛЬ]);
    expect([g.cell(0, 'tickets').text, g.cell(0, 'tickets').className]).toEqual(['0', undefined]);
  });

  it('a cascade zero is grey with the cascade text and the month hint', () => {
    const p = человек({
      flag_zeroed_by_cascade: true,
      accruals_total: k(100_00),
      amounts: { uniform: k(0) },
      month_siblings: [
        {
          payroll_id: 'x',
          payroll_employee_id: 'y',
          site_name: 'Склад',
          status: 'draft',
          status_title: 'Черновик',
          accruals_total: k(0),
          official_paid: k(0),
          official_rest: k(0),
          advance_total: k(0),
          amounts: { uniform: k(1_000_00) },
          total_payout: k(0),
          calculated_at: null,
        },
      ],
    });
    const c = сетка([p]).cell(0, 'uniform');
    expect([c.text, c.className, c.behaviour]).toEqual(['0', ТОН_КАСКАД, 'blocked']);
    expect(c.reason).toMatch(
      /^Не удержано: не хватило начисленного\..*За июль 2026 форма удерживается в ведомости «Склад»: 1\u00a0000\u00a0₽\..* По графику$/,
    );
    expect(сетка([p]).cell(0, 'total').className).toBe(ТОН_КАСКАД);
  });

  it('no tariff: "—" in accrued and total with the tariff text', () => {
    const g = сетка([
      человек({ rows: [строка({ period_amount: null, accrued: k(0) })], flags: ['rate_missing:1'] }),
    ]);
    expect(g.cell(0, 'accrued').text).toBe('—');
    expect(g.cell(0, 'total').reason).toMatch(/^Не посчитано: в назначении не заполнен тариф/);
  });

  it.each([
    ['accruals above 0', k(100_00), /^Ноль штатный/],
    ['accruals 0', k(0), /^Начислено ноль, поэтому и на карту ноль/],
  ])('total 0, not cascaded: %s', (_n, accruals_total, reason) => {
    const c = сетка([человек({ accruals_total, rows: [строка({ accrued: accruals_total })] })]).cell(
      0,
      'total',
    );
    expect([c.text, c.className]).toEqual(['0', undefined]);
    expect(c.reason).toMatch(reason);
  });

  it('an input column: typable while editing, blocked with the screen’s reason otherwise; a basis column leads to the person', () => {
    const p = человек({ amounts: { bonus: k(5_000_50) } });
    const open = сетка([p]);
    expect([open.cell(0, 'bonus').behaviour, open.cell(0, 'bonus').raw]).toEqual(['input', '5000,50']);
    expect(вид(open.cell(0, 'fine'))).toEqual(['', 'linked', 'sheet-person']);
    const shut = сетка([p], { canEdit: false, blockedReason: 'Ведомость утверждена.' });
    expect(shut.cell(0, 'bonus').behaviour).toBe('blocked');
    expect(shut.cell(0, 'bonus').reason).toMatch(/Ведомость утверждена\.$/);
  });

  it('an excluded row: blocked post in warning colour, the mark beside the name', () => {
    const g = сетка([человек({ rows: [строка({ is_excluded: true, exclusion_basis: null })] })]);
    const post = g.cell(0, 'post');
    expect([post.behaviour, post.reason, post.source]).toEqual([
      'blocked',
      'Строка выведена из расчёта: основание не записано.',
      undefined,
    ]);
  });

  it('the third row of three', () => {
    const g = сетка([человек({ rows: [строка({ id: 'a' }), строка({ id: 'b' }), строка({ id: 'c' })] })]);
    expect(g.cell(2, 'employee').reason).toMatch(/\(3 из 3\)/);
  });

  it('hidden official amounts read "—", never a zero', () => {
    const c = сетка([человек({ official_paid: null, official_rest: null })]).cell(0, 'official_paid');
    expect(c.text).toBe('—');
    expect(c.reason).toMatch(/не показывается/);
  });

  it('requisites: none, tail only, paid', () => {
    const base = { rows: [строка()] };
    expect(сетка([человек(base)]).cell(0, 'payout_details').text).toBe('');
    expect(сетка([человек({ ...base, payout_last4: '1234' })]).cell(0, 'payout_details').text).toBe(
      '•••• 1234',
    );
    const paid = сетка([
      человек({ ...base, payout_last4: '1234', paid_at: '2026-08-05', paid_amount: k(900_00) }),
    ]).cell(0, 'payout_details');
    expect(paid.text).toBe('•••• 1234 · 05.08.2026');
    expect(paid.reason).toMatch(/^Выплачено 05\.08\.2026 на 900\./);
  });

  it.each([
    ['a number', 20260805],
    ['absent', undefined],
    ['a record', { day: '2026-08-05' }],
    ['text that is no day', 'вчера'],
  ])(
    'a payment day that is %s keeps the requisites, marks the day and never says "not marked"',
    (_n, paid_at) => {
      const c = сетка([
        человек({ rows: [строка()], payout_last4: '1234', paid_at: paid_at as unknown as string }),
      ]).cell(0, 'payout_details');
      expect(c.text).toBe('•••• 1234 · не читается');
      expect(c.reason).not.toMatch(/не отмечена/);
      const { container } = render(c.render as ReactElement);
      expect(container.querySelector('[data-unreadable="paid_at"]')).not.toBeNull();
      expect(container.textContent).toBe('•••• 1234 · не читается');
    },
  );

  it('the name button opens the person without going through the grid', () => {
    const onOpenPerson = vi.fn();
    const g = сетка([человек()], { onOpenPerson });
    const render = g.cell(0, 'employee').render as { props: { открыть: () => void } };
    render.props.открыть();
    expect(onOpenPerson).toHaveBeenCalledWith(g.rows[0]);
  });
});

describe('validateCell and the editing form', () => {
  const cell: CellState = { text: '', behaviour: 'input' };
  it.each([
    ['', null],
    ['5 000,50', null],
    ['1,234', 'После запятой не больше двух цифр. Копейки всё равно округлятся до рубля.'],
    ['-100', 'Сумму по колонке «Премия» пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ['много', 'Сумму по колонке «Премия» пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ["'''", 'Укажите сумму по колонке «Премия» — без неё тариф не посчитать.'],
    ['99999999999999999', 'Сумма слишком велика — проверьте, не лишний ли ноль.'],
  ])('%j', (value, expected) => {
    expect(validateCell(value, cell, 'bonus', 'Премия')).toBe(expected);
  });
  it.each([
    [0, ''],
    [2_593_400, '25934'],
    [150, '1,50'],
    [-150, '-1,50'],
  ])('%i kopecks edit as %j', (value, text) => {
    expect(рублямиДляПравки(value)).toBe(text);
  });
});
