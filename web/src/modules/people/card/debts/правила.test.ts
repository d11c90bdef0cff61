// The debts tab's rules: every manual-debt error at once and the body in kopecks; the early
// departure's whole date and ten-character reason; uniform counters that never go below zero, the
// total and lines of an issue with a bought item in roubles and kopecks; the words of an issue.
import { describe, expect, it } from 'vitest';
import type { DebtScheduleTypeOut } from '@/shared/api/endpoints/losses';
import { kopecks } from '@/shared/api/types';
import { NO_VALUE } from '@/shared/ui/select-field';
import {
  итогВыдачи,
  разобратьДолг,
  разобратьОтъезд,
  сдвинутьСчётчик,
  словаВыдачи,
  состояниеДолга,
  строкиВыдачи,
  ценаНеЧисло,
  ТЕКСТЫ_ДОЛГОВ,
  можноСписать,
} from './правила';

const способы = {
  items: [
    { code: 'per_payroll', title: 'С каждой выплаты', value_kind: 'kopecks', value_label: 'Сумма', hint: '' },
    { code: 'equal_parts', title: 'Равными частями', value_kind: 'months', value_label: 'Месяцев', hint: '' },
  ] as DebtScheduleTypeOut[],
  total: 2,
} as never;

describe('разобратьДолг', () => {
  it('gives every error of an empty form at once', () => {
    const разбор = разобратьДолг(
      {
        тип: NO_VALUE,
        юрлицо: NO_VALUE,
        сумма: '',
        график: { тип: 'equal_parts', значение: '' },
        основание: ' аб ',
      },
      'emp-1',
      способы,
    );
    expect(разбор).toEqual({
      ok: false,
      ошибки: {
        тип: ТЕКСТЫ_ДОЛГОВ.тип,
        юрлицо: ТЕКСТЫ_ДОЛГОВ.юрлицо,
        сумма: ТЕКСТЫ_ДОЛГОВ.суммаПусто,
        графикЗначение: 'Укажите, за сколько месяцев гасить долг.',
        основание: ТЕКСТЫ_ДОЛГОВ.основание,
      },
    });
  });

  it.each([
    ['1e2', ТЕКСТЫ_ДОЛГОВ.суммаНеЧисло],
    ['0x10', ТЕКСТЫ_ДОЛГОВ.суммаНеЧисло],
    ['0,00', ТЕКСТЫ_ДОЛГОВ.суммаНоль],
  ])('refuses the amount %s', (сумма, ошибка) => {
    const разбор = разобратьДолг(
      {
        тип: 'fine',
        юрлицо: 'le-1',
        сумма,
        график: { тип: 'per_payroll', значение: '' },
        основание: 'штраф',
      },
      'emp-1',
      способы,
    );
    expect(разбор).toEqual({ ok: false, ошибки: { сумма: ошибка } });
  });

  it('sends kopecks rounded to the rouble and the trimmed basis', () => {
    const разбор = разобратьДолг(
      {
        тип: 'fine',
        юрлицо: 'le-1',
        сумма: '5 000,50',
        график: { тип: 'per_payroll', значение: '1 000' },
        основание: '  штраф за пропуск ',
      },
      'emp-1',
      способы,
    );
    expect(разбор).toEqual({
      ok: true,
      тело: {
        employee_id: 'emp-1',
        legal_entity_id: 'le-1',
        debt_type: 'fine',
        initial_amount: 500_100,
        schedule_type: 'per_payroll',
        schedule_value: 100_000,
        basis: 'штраф за пропуск',
      },
    });
  });
});

describe('разобратьОтъезд', () => {
  it.each([
    [
      'a half-typed date',
      '',
      'уехал по болезни',
      { ok: false, поле: 'дата', ошибка: ТЕКСТЫ_ДОЛГОВ.датаОтъезда },
    ],
    [
      'nine characters',
      '2026-08-10',
      '  123456789 ',
      { ok: false, поле: 'причина', ошибка: ТЕКСТЫ_ДОЛГОВ.причинаОтъезда },
    ],
    [
      'ten characters',
      '2026-08-10',
      ' 1234567890 ',
      { ok: true, тело: { left_at: '2026-08-10', reason: '1234567890', reason_confirmed: true } },
    ],
  ])('%s', (_name, дата, причина, expected) =>
    expect(разобратьОтъезд(дата, причина, true)).toEqual(expected),
  );
});

describe('uniform issue', () => {
  const каталог = [
    { id: 'jacket', price: kopecks(350_000) },
    { id: 'cap', price: kopecks(50_000) },
  ];

  it('never counts below zero, and an item at zero leaves the set', () => {
    let с = сдвинутьСчётчик({}, 'cap', -1);
    expect(с).toEqual({});
    с = сдвинутьСчётчик(сдвинутьСчётчик(с, 'cap', 1), 'cap', 1);
    expect(с).toEqual({ cap: 2 });
    с = сдвинутьСчётчик(сдвинутьСчётчик(с, 'cap', -1), 'cap', -1);
    expect(с).toEqual({});
  });

  it('"1 200,50" counts as 1 201 roubles in the total and is sent as 120 100 kopecks', () => {
    const покупные = [
      { id: 1, название: ' куртка зимняя ', цена: '1 200,50' },
      { id: 2, название: 'фонарь', цена: 'много' },
    ];
    expect(итогВыдачи(каталог, { jacket: 2 }, покупные)).toBe(700_000 + 120_100);
    expect(строкиВыдачи(каталог, { jacket: 2 }, покупные.slice(0, 1))).toEqual({
      ok: true,
      lines: [
        { uniform_item_id: 'jacket', quantity: 2 },
        { title_manual: 'куртка зимняя', price_manual: 120_100, quantity: 1 },
      ],
    });
  });

  it.each([
    ['nothing chosen', {}, [], ТЕКСТЫ_ДОЛГОВ.безПозиций],
    [
      'a bought item without a name',
      { cap: 1 },
      [{ id: 1, название: '  ', цена: '100' }],
      ТЕКСТЫ_ДОЛГОВ.безНазвания,
    ],
    ['a price in words', {}, [{ id: 1, название: 'фонарь', цена: 'сто' }], ценаНеЧисло('фонарь')],
    ['a zero price', {}, [{ id: 1, название: 'фонарь', цена: '0' }], ценаНеЧисло('фонарь')],
  ])('refuses %s', (_name, счётчики, покупные, ошибка) =>
    expect(строкиВыдачи(каталог, счётчики, покупные)).toEqual({ ok: false, ошибка }),
  );

  it('writes a quantity above one with ×, one alone, and counts the lines', () => {
    expect(
      словаВыдачи({
        lines: [
          { id: 'a', title: 'Куртка', quantity: 2, price: kopecks(1), amount: kopecks(2) },
          { id: 'b', title: 'Шапка', quantity: 1, price: kopecks(1), amount: kopecks(1) },
        ],
      }),
    ).toEqual({ строки: 'Куртка × 2, Шапка', счёт: '2\u00a0позиции' });
  });
});

describe('debt rows', () => {
  it.each([
    ['active', 100, true],
    ['active', 0, false],
    ['repaid', 100, false],
  ])('%s with %i left: write-off %s', (status, outstanding, expected) =>
    expect(можноСписать({ status, outstanding })).toBe(expected),
  );

  it('shows an unknown state code as it came', () => {
    expect(состояниеДолга('repaid')).toBe('Погашен');
    expect(состояниеДолга('frozen')).toBe('frozen');
  });
});
