// The registry's arithmetic and words: the empty-state matrix (never "nobody owes" before a
// transfer), when the cuts may be drawn, the month plan with null and absent fields, the debts
// withheld at once, the short names of the comparison and the schedule prefill.
import { describe, expect, it } from 'vitest';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import {
  большеВсех,
  графикДолга,
  короткоеИмя,
  отборНаложен,
  отборРеестра,
  пустойРеестр,
  разрезыВидны,
  структураОстатка,
  фигуры,
} from './реестр';
import { долг } from '../test-kit';

let n = 0;
function debt(over: Partial<Record<keyof DebtOut, unknown>> = {}): DebtOut {
  n += 1;
  return долг({
    id: `d-${n}`,
    employee_name: 'Иванов Сергей Петрович',
    schedule_type_title: 'Фиксированная сумма в месяц',
    ...over,
  });
}
const answer = (items: DebtOut[], total = items.length) => ({ items, total });

describe('the empty registry in words', () => {
  it.each([
    ['no filter, before any transfer', {}, 'не перенесены', 'В программе долгов пока нет', true],
    ['no filter, after a transfer', {}, 'перенесены', 'Долгов нет ни за кем', false],
    ['no filter, flag unknown', {}, 'неизвестно', 'В программе долгов пока нет', false],
    ['only f.debtstate', { debtstate: 'written_off' }, 'перенесены', 'По этому отбору долгов нет', false],
    ['only f.open, before any transfer', { open: 'on' }, 'не перенесены', 'По этому отбору долгов нет', true],
  ] as const)('%s', (_name, filters, state, title, button) => {
    const empty = пустойРеестр(отборНаложен(filters), state);
    expect(empty.title).toBe(title);
    expect(empty.перенести).toBe(button);
    expect(`${empty.title} ${empty.description}`).not.toMatch(/никто не должен|ничего не должен/);
  });

  it('before a transfer the unfiltered registry says old debts are not transferred and how to do it here', () => {
    const { description } = пустойРеестр(false, 'не перенесены');
    expect(description).toContain('ещё не перенесены');
    expect(description).toContain('Перенести их можно сразу у всех — одним листом из Excel.');
    expect(description).not.toContain('«Расчёт» → «Долги»');
  });

  it('a filtered empty registry before a transfer asks to lift the filter and names the old debts', () => {
    expect(пустойРеестр(true, 'не перенесены').description).toBe(
      'Снимите отбор, чтобы увидеть остальные. Долги, которые были до начала работы в программе, — за форму, билеты, обучение, — ещё не перенесены.',
    );
    expect(пустойРеестр(true, 'перенесены').description).toBe(
      'Снимите отбор, чтобы увидеть остальные долги.',
    );
  });

  it('reads the filter from the address; the switch off is only_active false', () => {
    expect(отборРеестра({ entity: 'le-2', debt: 'ticket', open: 'on' })).toEqual({
      legal_entity_id: 'le-2',
      debt_type: 'ticket',
      status: undefined,
      only_active: true,
    });
    expect(отборРеестра({ open: 'off' }).only_active).toBe(false);
    expect(отборНаложен({ open: 'off' })).toBe(false);
  });
});

describe('the cuts', () => {
  it.each([
    ['one row', answer([debt()]), false],
    [
      '40 rows of 120',
      answer(
        Array.from({ length: 40 }, () => debt()),
        120,
      ),
      false,
    ],
    ['two rows, all of them', answer([debt(), debt()]), true],
  ])('%s', (_name, a, shown) => {
    expect(разрезыВидны(a)).toBe(shown);
  });

  it('one person with two debts gives one bar (not drawn) but a structure by type', () => {
    const rows = [debt(), debt({ debt_type: 'ticket', debt_type_title: 'Билеты', outstanding: 500_000 })];
    expect(большеВсех(rows)).toHaveLength(1);
    expect(структураОстатка(rows)).toEqual([
      { id: 'ticket', title: 'Билеты', amount: 500_000, note: '1' },
      { id: 'uniform', title: 'Форма', amount: 300_000, note: '1' },
    ]);
  });

  it('orders by amount, ties by first appearance, leaves out repaid debts and keeps eight people', () => {
    const rows = [
      ...Array.from({ length: 10 }, (_, i) =>
        debt({
          employee_id: `e-${i}`,
          employee_name: `Человек${i}`,
          outstanding: i === 9 ? 900_000 : 100_000,
        }),
      ),
      debt({ employee_id: 'e-paid', outstanding: 0 }),
    ];
    const bars = большеВсех(rows);
    expect(bars).toHaveLength(8);
    expect(bars.map((b) => b.id)).toEqual(['e-9', 'e-0', 'e-1', 'e-2', 'e-3', 'e-4', 'e-5', 'e-6']);
  });

  it.each([
    ['Иванов Сергей Петрович', 'Иванов С. П.'],
    ['  Ветлугин   Дмитрий ', 'Ветлугин Д.'],
    ['Мадонна', 'Мадонна'],
  ])('shortens %s to %s', (name, short) => {
    expect(короткоеИмя(name)).toBe(short);
  });
});

describe('the four figures', () => {
  it('a null month plan is counted in the note and adds nothing; an absent one is counted nowhere', () => {
    const absent = debt({ employee_id: 'e-2', month_plan: undefined });
    delete (absent as Partial<DebtOut>).month_plan;
    const ф = фигуры(
      answer([
        debt({ month_plan: 100_000 }),
        debt({ schedule_type: 'percent_of_payout', month_plan: null }),
        absent,
      ]),
    );
    expect(ф.вМесяц.value).toBe(100_000);
    expect(ф.вМесяц.note).toBe(
      'по графикам, если начисленного хватит; ещё 1\u00a0долг процентом от выплаты: сумму заранее не сказать',
    );
    expect(фигуры(answer([debt(), absent])).вМесяц.note).toBe(
      'по графикам, один раз на месяц человека, если начисленного хватит',
    );
  });

  it('withheld at once counts only active full_at_once debts with a remainder', () => {
    const ф = фигуры(
      answer([
        debt({ schedule_type: 'full_at_once', outstanding: 200_000 }),
        debt({ schedule_type: 'full_at_once', outstanding: 0, status: 'repaid' }),
        debt({ schedule_type: 'full_at_once', outstanding: 0 }),
      ]),
    );
    expect(ф.целиком.value).toBe(200_000);
    expect(ф.целиком.note).toBe('1\u00a0долг «весь остаток разом»: удержим одной суммой в ближайшем расчёте');
    expect(фигуры(answer([debt()])).целиком.note).toBe('долгов «весь остаток разом» нет');
  });

  it('counts debts owed and their distinct people, and never calls a part of the registry all debts', () => {
    const whole = фигуры(answer([debt(), debt(), debt({ employee_id: 'e-2' })]));
    expect(whole.остаток).toMatchObject({
      label: 'Остаток по всем долгам',
      value: 900_000,
      note: '3\u00a0долга у 2\u00a0человек',
    });
    expect(whole.людей.value).toBe(2);
    expect(фигуры(answer([debt()])).остаток.note).toBe('1\u00a0долг у 1\u00a0человека');
    const settled = фигуры(
      answer([
        debt(),
        debt({ employee_id: 'e-2', outstanding: 0, status: 'repaid', is_blocking: false }),
        debt({ employee_id: 'e-3', outstanding: 0, status: 'written_off', is_blocking: false }),
        debt({ employee_id: 'e-4', outstanding: 100.5 }),
      ]),
    );
    expect([settled.людей.value, settled.остаток.note]).toEqual([2, '2\u00a0долга у 2\u00a0человек']);
    const part = фигуры(
      answer(
        Array.from({ length: 40 }, () => debt()),
        120,
      ),
    );
    expect(part.часть).toBe('по 40 из 120\u00a0долгов');
    expect(part.остаток.label).toBe('Остаток по 40 из 120\u00a0долгов');
  });
});

describe('the schedule form starts from the current schedule', () => {
  it.each([
    ['per_payroll 100 000 kopecks', { schedule_type: 'per_payroll', schedule_value: 100_000 }, '1\u00a0000'],
    ['six equal parts', { schedule_type: 'equal_parts', schedule_value: 6 }, '6'],
    ['no value', { schedule_type: 'full_at_once', schedule_value: null }, ''],
  ])('%s', (_name, d, value) => {
    expect(графикДолга(d)).toEqual({ тип: d.schedule_type, значение: value });
  });
});

describe('a row one server version off', () => {
  it.each([null, undefined, 42, '   '])(
    'a name %j is no name: refused by field, never a TypeError',
    (name) => {
      expect(() => короткоеИмя(name)).toThrow(expect.objectContaining({ field: 'employee_name' }));
    },
  );

  it.each([
    ['without a name', { employee_name: null }],
    ['with a fractional remainder', { outstanding: 100.5 }],
    ['without a type title', { debt_type_title: undefined }],
  ])('a registry with one debt %s hides the cuts, which would leave it out', (_name, over) => {
    expect(разрезыВидны(answer([debt(), debt(over)]))).toBe(false);
    expect(разрезыВидны(answer([debt(), debt()]))).toBe(true);
  });

  it('a sum with a term that is not whole kopecks names that term, never adds it', () => {
    const ф = фигуры(answer([debt(), debt({ outstanding: '300000' }), debt({ month_plan: 0.5 })]));
    expect(ф.остаток.сбой).toMatchObject({ field: 'outstanding' });
    expect(ф.вМесяц.сбой).toMatchObject({ field: 'month_plan' });
    expect(фигуры(answer([debt(), debt()])).остаток).toMatchObject({ value: 600_000, сбой: null });
  });
});
