// The three rule modules of the pay sheet as tables: why there is no money, what the advance column
// holds, and the sentence naming the person's other sheets of the month.
import { describe, expect, it } from 'vitest';
import type {
  MonthSiblingOut,
  PayrollColumnOut,
  PayrollEmployeeOut,
  PayrollRowOut,
} from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { авансВКолонке, перенесённыйАванс } from './аванс';
import { АППАРАТ, местаВМесяце, подсказкаМесяца } from './месяц';
import { неизвестноИз, причинаПустоты, строкаБезТарифа, ТЕКСТ_ПРИЧИНЫ } from './причины';

const k = (n: number) => n as Kopecks;
const row = (fields: Partial<PayrollRowOut>) =>
  ({
    row_type: 'hourly',
    rate_mode: 'by_period',
    rate: '152.329749',
    period_amount: k(8_500_000),
    norm_hours: '558',
    target_amount: null,
    hours: '100',
    is_excluded: false,
    ...fields,
  }) as PayrollRowOut;

describe('a row without a tariff', () => {
  it.each([
    ['a salary row, whatever is empty', { row_type: 'salary', period_amount: null, rate: null }, false],
    ['a direct rate given', { rate_mode: 'direct', period_amount: null }, false],
    ['a direct rate missing', { rate_mode: 'direct', rate: null }, true],
    ['a target missing', { rate_mode: 'by_target', target_amount: null }, true],
    ['a target absent', { rate_mode: 'by_target', target_amount: undefined }, true],
    ['a target given', { rate_mode: 'by_target', target_amount: k(100), period_amount: null }, false],
    ['a period sum missing', { period_amount: null }, true],
    ['a norm missing', { norm_hours: null }, true],
    ['no mode at all, pair given', { rate_mode: null }, false],
  ])('%s', (_name, fields, expected) => {
    expect(строкаБезТарифа(row(fields as Partial<PayrollRowOut>))).toBe(expected);
  });
});

describe('why there is no money', () => {
  const flags = (...f: string[]) => ({ flags: f }) as PayrollEmployeeOut;
  it.each([
    [
      'the row has no tariff, before any mark',
      flags('rate_implausible:1'),
      row({ period_amount: null, hours: null }),
      'нет тарифа',
    ],
    [
      'an implausible rate from the marks',
      flags('rate_implausible:2', 'norm_impossible:1'),
      row({}),
      'ставка невозможна',
    ],
    [
      'an impossible norm from the marks',
      flags('norm_impossible:1', 'hours_missing:1'),
      row({}),
      'норма невозможна',
    ],
    ['the row has no hours', flags(), row({ hours: null }), 'нет часов'],
    ['an excluded row waits for no hours', flags(), row({ hours: null, is_excluded: true }), null],
    ['a salary row waits for no hours', flags(), row({ row_type: 'salary', hours: null }), null],
    ['judged on the row: another row lacks the tariff', flags('rate_missing:1'), row({}), null],
    ['without a row: the tariff mark', flags('rate_missing:1'), null, 'нет тарифа'],
    ['without a row: the hours mark', flags('hours_missing:3'), null, 'нет часов'],
    [
      'only the code before the colon counts',
      flags('rate_missing_soon:1', 'hours_missing'),
      null,
      'нет часов',
    ],
    ['a true zero', flags(), null, null],
  ] as const)('%s', (_name, person, r, reason) => {
    expect(причинаПустоты(person, r)).toBe(reason);
  });

  it('unknown for a missing tariff or hours only; every reason has its text', () => {
    expect(
      (['нет тарифа', 'ставка невозможна', 'норма невозможна', 'нет часов', null] as const).map(неизвестноИз),
    ).toEqual([true, false, false, true, false]);
    expect(ТЕКСТ_ПРИЧИНЫ['нет часов']).toMatch(/^Часов нет: в табеле/);
  });
});

describe('the advance column', () => {
  it.each([
    [
      'carried from earlier months',
      { advance_total: k(500_000), amounts: { advance: k(800_000) } },
      800_000,
      300_000,
    ],
    ['no amount in the column', { advance_total: k(500_000) }, 500_000, 0],
    [
      'a column below this month (zeroed by the cascade)',
      { advance_total: k(500_000), amounts: { advance: k(0) } },
      500_000,
      0,
    ],
  ])('%s', (_name, x, column, carried) => {
    expect(авансВКолонке(x)).toBe(column);
    expect(перенесённыйАванс(x)).toBe(carried);
  });
});

describe('the month hint', () => {
  const sibling = (site_name: string | null, fields: Partial<MonthSiblingOut> = {}) =>
    ({
      site_name,
      official_paid: null,
      official_rest: null,
      advance_total: k(0),
      amounts: {},
      ...fields,
    }) as MonthSiblingOut;
  const column = (code: string, kind = 'deduction', behaviour = 'foreign', title = code) =>
    ({ code, kind, behaviour, title }) as PayrollColumnOut;
  const withSiblings = (...month_siblings: MonthSiblingOut[]) => ({ month_siblings }) as PayrollEmployeeOut;

  it.each([
    [
      'one place, a zero here',
      column('uniform'),
      withSiblings(sibling('Северный пост', { amounts: { uniform: k(100_000) } })),
      0,
      'август 2026',
      'За август 2026 форма удерживается в ведомости «Северный пост»: 1\u00a0000\u00a0₽. Здесь не удерживается, чтобы не взять дважды.',
    ],
    [
      'three places, joined with «и»',
      column('uniform'),
      withSiblings(
        sibling('А', { amounts: { uniform: k(50_000) } }),
        sibling('Б', { amounts: { uniform: k(50_000) } }),
        sibling('В', { amounts: { uniform: k(50_000) } }),
      ),
      0,
      null,
      'За этот месяц форма удерживается в ведомостях «А»: 500\u00a0₽, «Б»: 500\u00a0₽ и «В»: 500\u00a0₽. Здесь не удерживается, чтобы не взять дважды.',
    ],
    [
      'the administrative sheet by its name; the advance as its column holds it',
      column('advance'),
      withSiblings(sibling(null, { advance_total: k(200_000), amounts: { advance: k(300_000) } })),
      k(100_000),
      'август 2026',
      'Остальное за август 2026 удерживается в ведомости «Аппарат управления»: 3\u00a0000\u00a0₽.',
    ],
    [
      'the official part: «вычитается»',
      column('official_rest', 'official_split'),
      withSiblings(sibling('Склад', { official_rest: k(1_000_000) })),
      0,
      'август 2026',
      'За август 2026 остаток официальной части вычитается в ведомости «Склад»: 10\u00a0000\u00a0₽. Здесь не вычитается, чтобы не вычесть дважды.',
    ],
    [
      "a customer's own title",
      column('housing_2', 'deduction', 'foreign', 'Квартиры'),
      withSiblings(sibling('Склад', { amounts: { housing_2: k(100) } })),
      0,
      'август 2026',
      'За август 2026 удержание «Квартиры» стоит в ведомости «Склад»: 1\u00a0₽. Здесь не удерживается, чтобы не взять дважды.',
    ],
    [
      'a hidden official part is never named',
      column('official_paid', 'official_split'),
      withSiblings(sibling('Склад')),
      0,
      null,
      null,
    ],
    [
      'a typed column is no monthly item',
      column('fine', 'deduction', 'input'),
      withSiblings(sibling('Склад', { amounts: { fine: k(100) } })),
      0,
      null,
      null,
    ],
    [
      'an accrual belongs to each sheet',
      column('bonus', 'accrual'),
      withSiblings(sibling('Склад', { amounts: { bonus: k(100) } })),
      0,
      null,
      null,
    ],
    ['no siblings', column('uniform'), {} as PayrollEmployeeOut, 0, null, null],
  ])('%s', (_name, col, person, value, period, text) => {
    expect(подсказкаМесяца(col, person, value, period)).toBe(text);
  });

  it('lists only siblings with money, in the order received, the hidden official one left out', () => {
    const person = withSiblings(
      sibling('Склад', { official_paid: k(100) }),
      sibling('Скрыто', { official_paid: null }),
      sibling(null, { official_paid: k(200) }),
    );
    expect(местаВМесяце(person, 'official_paid').map((м) => [м.название, м.сумма])).toEqual([
      ['Склад', 100],
      [АППАРАТ, 200],
    ]);
  });
});
