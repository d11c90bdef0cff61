// The person panel's rules: the worked example of the cascade, a cascade-zeroed person, a carried
// advance, a deduction outside the template named as a mismatch, a role with the official part
// hidden, the sentence under a zero total, a sibling's subtitle and the month's closing line, and
// the order of the checks of the one-off deduction and of the column amount.
import { describe, expect, it } from 'vitest';
import type { MonthSiblingOut } from '@/shared/api/endpoints/payroll';
import { k, колонка, человек } from '../test-kit';
import {
  возвратПоГрафику,
  итогМесяца,
  каскад,
  почемуНоль,
  разовоеУдержание,
  составСоседа,
  суммаПоКолонке,
  суммаШагаСервера,
  ТЕКСТЫ_ЧЕЛОВЕКА,
  СКРЫТО_ОТ_РОЛИ,
} from './человек';

const nb = (s: string) => s.replace(/[\u00a0\u202f]/g, ' ');
const р = (roubles: number) => k(roubles * 100);

const колонки = [
  колонка({ code: 'advance', title: 'Аванс', kind: 'deduction' }),
  колонка({ code: 'uniform', title: 'Форма', kind: 'deduction' }),
  колонка({ code: 'tickets', title: 'Билеты', kind: 'deduction' }),
  колонка({ code: 'bonus', title: 'Премия', kind: 'accrual', behaviour: 'input' }),
];

const пример = человек({
  accruals_total: р(270_000),
  official_paid: р(50_000),
  official_rest: р(12_764),
  unofficial_base: р(207_236),
  advance_total: р(63_500),
  after_advance: р(143_736),
  amounts: { advance: р(63_500), uniform: р(15_000), tickets: р(3_500) },
  total_payout: р(125_236),
});

const видно = (к: ReturnType<typeof каскад>) =>
  к.шаги.map((ш) => ({
    номер: ш.номер,
    сумма: ш.сумма,
    пояснение: nb(ш.пояснение),
    остаток: ш.остаток && { ...ш.остаток, сумма: ш.остаток.сумма },
  }));

describe('the cascade', () => {
  it('the worked example: 270 000 − 62 764 − 63 500 − 18 500 = 125 236, with no mismatch', () => {
    const к = каскад(пример, колонки);
    expect(видно(к)).toEqual([
      { номер: 1, сумма: р(270_000), пояснение: 'по тарифным строкам и внетарифным начислениям', остаток: null },
      {
        номер: 2,
        сумма: р(62_764),
        пояснение: 'выплачено 50 000 ₽ плюс остаток 12 764 ₽',
        остаток: { подпись: 'остаётся на карту до удержаний', сумма: р(207_236), тревога: false },
      },
      {
        номер: 3,
        сумма: р(63_500),
        пояснение: 'принятые заявки подотчёта с этим получателем; удерживаются первыми',
        остаток: { подпись: 'остаётся после аванса', сумма: р(143_736), тревога: false },
      },
      { номер: 4, сумма: р(18_500), пояснение: 'Форма 15 000 ₽, Билеты 3 500 ₽', остаток: null },
    ]);
    expect(к.необъяснено).toBe(0);
    expect(к.обнулено).toBeNull();
  });

  it('a person zeroed by the cascade: the warning for step 4 with the shortfall, no mismatch', () => {
    const к = каскад(
      человек({
        accruals_total: р(20_000),
        unofficial_base: р(20_000),
        advance_total: р(25_000),
        after_advance: р(-5_000),
        amounts: { advance: р(25_000) },
        total_payout: k(0),
        flag_zeroed_by_cascade: true,
      }),
      колонки,
    );
    expect(к.шаги.map((ш) => ш.номер)).toEqual([1, 2, 3]);
    expect(к.шаги[2]!.остаток).toEqual({ подпись: 'начисленного на аванс не хватило', сумма: р(-5_000), тревога: true });
    expect(к.обнулено).toEqual({ недостача: р(5_000) });
    expect(к.необъяснено).toBe(0);
  });

  it('an advance carried from past months: step 3 names it and it is not another deduction', () => {
    const к = каскад(
      человек({
        accruals_total: р(50_000),
        unofficial_base: р(50_000),
        advance_total: k(0),
        after_advance: р(50_000),
        amounts: { advance: р(7_000) },
        total_payout: р(43_000),
      }),
      колонки,
    );
    expect(к.шаги[2]).toMatchObject({ сумма: р(7_000), пояснение: 'неудержанный аванс прошлых месяцев' });
    expect(к.шаги[2]!.остаток?.сумма).toBe(р(43_000));
    expect(к.шаги[3]).toMatchObject({ сумма: 0, пояснение: 'в этом расчёте ничего не удержано' });
    expect(к.необъяснено).toBe(0);
  });

  it('a deduction in a column the template lacks makes the steps disagree by its amount', () => {
    const к = каскад({ ...пример, amounts: { ...пример.amounts, housing: р(2_000) }, total_payout: р(123_236) }, колонки);
    expect(к.необъяснено).toBe(р(2_000));
  });

  it('a role with the official part hidden reads "не показывается вашей роли", never "выплачено 0"', () => {
    const к = каскад({ ...пример, official_paid: null, official_rest: null }, колонки);
    expect(к.шаги[1]).toEqual({
      номер: 2,
      подпись: 'Минус официальная часть',
      сумма: null,
      пояснение: СКРЫТО_ОТ_РОЛИ,
      остаток: null,
    });
    expect(к.необъяснено).toBe(0);
  });

  it('a person missing from the official period is said so at step 2', () => {
    expect(каскад({ ...пример, no_official_row: true }, колонки).шаги[1]!.пояснение).toBe(
      'человека нет в связанном официальном периоде: подставлены нули',
    );
  });

  it('a server step is printed by its direction, never by its code', () => {
    expect(nb(суммаШагаСервера(-150_000, 'deduction'))).toBe('\u2212 1 500 ₽');
    expect(nb(суммаШагаСервера(150_000, 'deduction'))).toBe('\u2212 1 500 ₽');
    expect(nb(суммаШагаСервера(0, 'deduction'))).toBe('0 ₽');
    expect(nb(суммаШагаСервера(150_000, 'accrual'))).toBe('1 500 ₽');
  });
});

describe('the line under a zero total', () => {
  it.each([
    ['accruals equal the official part', { accruals_total: р(30_000) }, /^Ноль штатный:/],
    ['a missing tariff', { accruals_total: k(0), flags: ['rate_missing:1'] }, /^Не посчитано: в назначении не заполнен тариф/],
    ['nothing accrued', { accruals_total: k(0) }, /^Начислено ноль, поэтому и на карту ноль/],
  ])('%s', (_name, over, text) => {
    expect(почемуНоль(человек({ total_payout: k(0), ...over }))).toMatch(text);
  });

  it('is absent for a non-zero total and for a cascade zero', () => {
    expect(почемуНоль(человек({ total_payout: р(1) }))).toBeNull();
    expect(почемуНоль(человек({ total_payout: k(0), flag_zeroed_by_cascade: true }))).toBeNull();
  });
});

const сосед = (over: Partial<MonthSiblingOut> = {}): MonthSiblingOut => ({
  payroll_id: 'pr-2',
  payroll_employee_id: 'pe-2',
  site_name: 'Склад',
  status: 'draft',
  status_title: 'Черновик',
  accruals_total: р(40_000),
  official_paid: k(0),
  official_rest: k(0),
  advance_total: k(0),
  amounts: {},
  total_payout: р(40_000),
  calculated_at: '2026-08-01T10:00:00Z',
  ...over,
});

describe('the month’s other sheets', () => {
  it.each([
    ['not calculated', сосед({ calculated_at: null }), 'Черновик · ещё не посчитана: суммы неизвестны'],
    ['nothing withheld', сосед(), 'ничего не удержано'],
    [
      'the advance, the official part, a template column and a code the template lacks',
      сосед({
        advance_total: р(10_000),
        official_paid: р(5_000),
        official_rest: р(1_000),
        amounts: { advance: р(10_000), uniform: р(1_500), housing: р(700) },
      }),
      'Черновик · аванс 10 000 ₽ · официальная часть 6 000 ₽ · форма 1 500 ₽ · housing 700 ₽',
    ],
    ['the official part hidden is left out', сосед({ official_paid: null, official_rest: null }), 'ничего не удержано'],
  ])('a sibling %s', (_name, s, text) => {
    expect(nb(составСоседа(s, колонки))).toBe(text);
  });

  it('the closing line adds this sheet to the visible siblings, or says not all are calculated', () => {
    const я = человек({ total_payout: р(100_000) });
    expect(итогМесяца(я, [сосед()])).toEqual({ подпись: 'Всего к выплате за месяц, с этой ведомостью', сумма: р(140_000) });
    expect(итогМесяца({ ...я, month_siblings_hidden: true }, [сосед()]).подпись).toBe(
      'Всего к выплате за месяц по ведомостям, которые вам видны',
    );
    expect(итогМесяца(я, [сосед({ calculated_at: null })])).toEqual({
      подпись: 'Всего к выплате за месяц: не все ведомости посчитаны',
      сумма: null,
    });
  });
});

describe('the one-off deduction', () => {
  const права = ['core.payroll.edit'];
  it.each([
    ['no right first', [], false, null, '', '', ТЕКСТЫ_ЧЕЛОВЕКА.безПраваУдержания],
    ['a closed sheet', права, false, null, '', '', ТЕКСТЫ_ЧЕЛОВЕКА.закрыта],
    ['no kind', права, true, null, '5', 'осн', ТЕКСТЫ_ЧЕЛОВЕКА.нетВида],
    ['an empty amount', права, true, 'uniform', '  ', 'осн', ТЕКСТЫ_ЧЕЛОВЕКА.нетСуммы],
    ['a bad amount', права, true, 'uniform', 'две', 'осн', 'Сумму «Форма» пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ['a basis of two characters', права, true, 'uniform', '0', ' ок ', ТЕКСТЫ_ЧЕЛОВЕКА.основаниеУдержания],
  ])('%s', (_name, п, canEdit, вид, сумма, основание, error) => {
    expect(разовоеУдержание(п, canEdit, вид, 'Форма', сумма, основание)).toEqual({ ok: false, error });
  });

  it('a zero is a legal amount; the return to the schedule sends no amount and its own basis', () => {
    expect(разовоеУдержание(права, true, 'uniform', 'Форма', '0', ' удержано при выплате ')).toEqual({
      ok: true,
      value: { amount: 0, basis: 'удержано при выплате' },
    });
    expect(возвратПоГрафику(права, true)).toEqual({ ok: true, value: { amount: null, basis: 'вернули удержание по графику' } });
    expect(возвратПоГрафику([], true)).toEqual({ ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.безПраваУдержания });
  });
});

describe('the column amount', () => {
  const права = ['core.payroll.edit'];
  const штраф = колонка({ code: 'fine', title: 'Штраф', kind: 'deduction', behaviour: 'input', requires_basis: true });
  const премия = колонка({ code: 'bonus', title: 'Премия', behaviour: 'input' });
  it('an empty amount sends 0; a column with a basis refuses without one', () => {
    expect(суммаПоКолонке(права, true, премия, '', '')).toEqual({
      ok: true,
      value: { column_code: 'bonus', amount: 0, basis: null },
    });
    expect(суммаПоКолонке(права, true, штраф, '1 000', ' ')).toEqual({
      ok: false,
      error: 'Колонка «Штраф» требует основания: без него сумма не сохранится.',
    });
    expect(суммаПоКолонке(права, true, штраф, '5000,50', ' сон на посту ')).toEqual({
      ok: true,
      value: { column_code: 'fine', amount: 500_100, basis: 'сон на посту' },
    });
  });

  it('checks the right, the sheet and the column before the amount', () => {
    expect(суммаПоКолонке([], false, null, 'x', '')).toEqual({ ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.безПраваПравить });
    expect(суммаПоКолонке(права, false, null, 'x', '')).toEqual({ ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.закрыта });
    expect(суммаПоКолонке(права, true, null, 'x', '')).toEqual({ ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.нетКолонки });
  });
});
