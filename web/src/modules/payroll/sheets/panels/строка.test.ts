// The row panel's rules: the hours, norm and direct-rate patterns as tables, the tariff body per
// rate mode with its check order (right before basis, basis before values), and the row edit's
// changes (the salary sum read as roubles, a return without a basis).
import { describe, expect, it } from 'vitest';
import { k, строка } from '../test-kit';
import {
  вводИзСтроки,
  изменениеВывода,
  изменениеЗначения,
  начисленоСтроки,
  нетСтавки,
  отказПравки,
  прочестьНорму,
  прочестьСтавку,
  прочестьЧасы,
  рублиВПоле,
  телоТарифа,
  ТЕКСТЫ_СТРОКИ,
  type ВводТарифа,
} from './строка';

describe('typed hours', () => {
  it.each([
    ['558', '558'],
    ['216,5', '216.5'],
    ['  216.25 ', '216.25'],
    ['0', '0'],
  ])('%j is sent as %j', (text, sent) => {
    expect(прочестьЧасы(text)).toEqual({ ok: true, value: sent });
  });

  it.each(['', '1,234', '-5', '1e2', '0x10', '1.2.3', '1,2,3', ',5', '5,', '12 5'])('%j is refused', (text) => {
    expect(прочестьЧасы(text)).toEqual({ ok: false, error: ТЕКСТЫ_СТРОКИ.часы });
  });
});

describe('a typed norm: like hours, above zero, at most 744', () => {
  it.each([
    ['558', '558'],
    ['176,5', '176.5'],
    ['744', '744'],
    ['0,01', '0.01'],
  ])('%j is sent as %j', (text, sent) => {
    expect(прочестьНорму(text)).toEqual({ ok: true, value: sent });
  });

  it.each(['0', '0,00', '744,01', '5580', '', '-1', '1e3', '558,123'])('%j is refused', (text) => {
    expect(прочестьНорму(text)).toEqual({ ok: false, error: ТЕКСТЫ_СТРОКИ.норма });
  });
});

describe('a typed direct rate', () => {
  it.each([
    ['165', '165'],
    ['165,5', '165.5'],
    ['152,329749', '152.329749'],
  ])('%j is sent as %j', (text, sent) => {
    expect(прочестьСтавку(text)).toEqual({ ok: true, value: sent });
  });

  it.each(['152,3297491', '-165', '1e2', '', '16 5'])('%j is refused', (text) => {
    expect(прочестьСтавку(text)).toEqual({ ok: false, error: ТЕКСТЫ_СТРОКИ.ставка });
  });
});

it('kopecks go into a field as plain roubles', () => {
  expect([рублиВПоле(k(8_500_000)), рублиВПоле(k(8_500_050)), рублиВПоле(null)]).toEqual(['85000', '85000,50', '']);
});

describe('the tariff body', () => {
  const все = ['core.rate.edit'];
  const ввод = (over: Partial<ВводТарифа>): ВводТарифа => ({
    режим: 'by_period',
    сумма: '85 000',
    цель: '74 516',
    норма: '558',
    ставка: '165,5',
    основание: '  понижение за опоздания ',
    ...over,
  });

  it.each([
    [
      'by_period',
      ввод({}),
      { basis: 'понижение за опоздания', rate_mode: 'by_period', version: 4, period_amount: 8_500_000, norm_hours: '558' },
    ],
    [
      'by_target',
      ввод({ режим: 'by_target', норма: '372,5' }),
      { basis: 'понижение за опоздания', rate_mode: 'by_target', version: 4, target_amount: 7_451_600, norm_hours: '372.5' },
    ],
    [
      'direct',
      ввод({ режим: 'direct' }),
      { basis: 'понижение за опоздания', rate_mode: 'direct', version: 4, hourly_rate: '165.5' },
    ],
  ])('%s sends only its own fields', (_name, v, body) => {
    expect(телоТарифа(все, true, 4, v)).toEqual({ ok: true, value: body });
  });

  it.each([
    ['no right, empty basis: the right', [], true, ввод({ основание: ' ' }), ТЕКСТЫ_СТРОКИ.безПраваТариф],
    ['the sheet closed, empty basis: closed', все, false, ввод({ основание: '' }), ТЕКСТЫ_СТРОКИ.закрыта],
    ['an empty basis before a bad sum', все, true, ввод({ основание: '', сумма: 'x' }), ТЕКСТЫ_СТРОКИ.основаниеТарифа],
    ['a bad period sum', все, true, ввод({ сумма: 'x' }), 'Сумму за период пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ['an empty target', все, true, ввод({ режим: 'by_target', цель: '' }), 'Укажите целевую сумму — без неё тариф не посчитать.'],
    ['a norm above a month', все, true, ввод({ норма: '800' }), ТЕКСТЫ_СТРОКИ.норма],
    ['a zero norm of a target', все, true, ввод({ режим: 'by_target', норма: '0' }), ТЕКСТЫ_СТРОКИ.норма],
    ['a rate with seven decimals', все, true, ввод({ режим: 'direct', ставка: '1,1234567' }), ТЕКСТЫ_СТРОКИ.ставка],
  ])('%s', (_name, права, canEdit, v, error) => {
    expect(телоТарифа(права, canEdit, 4, v)).toEqual({ ok: false, error });
  });

  it('opens with the row’s mode and values, by period when the row has none', () => {
    expect(вводИзСтроки(строка({ rate_mode: null, period_amount: k(8_500_000), norm_hours: '558' as never }))).toMatchObject({
      режим: 'by_period',
      сумма: '85000',
      норма: '558',
      ставка: '',
    });
    expect(вводИзСтроки(строка({ rate_mode: 'by_target', target_amount: k(7_451_600) })).цель).toBe('74516');
  });
});

describe('the row edit', () => {
  it('reads hours with a point and a salary sum as kopecks', () => {
    expect(изменениеЗначения(строка(), ' 216,5 ')).toEqual({ ok: true, value: { hours: '216.5' } });
    expect(изменениеЗначения(строка({ row_type: 'salary' }), '85 000,50')).toEqual({
      ok: true,
      value: { accrued: 8_500_100 },
    });
    expect(изменениеЗначения(строка({ row_type: 'salary' }), 'много')).toEqual({
      ok: false,
      error: 'Сумму оклада пишется цифрами: 85 000. Копейки округлятся до рубля.',
    });
  });

  it('takes a row out only with a basis and returns it without one', () => {
    expect(изменениеВывода(строка(), '   ')).toEqual({ ok: false, error: ТЕКСТЫ_СТРОКИ.основаниеВывода });
    expect(изменениеВывода(строка(), ' дубль поста ')).toEqual({
      ok: true,
      value: { is_excluded: true, exclusion_basis: 'дубль поста' },
    });
    expect(изменениеВывода(строка({ is_excluded: true }), '')).toEqual({ ok: true, value: { is_excluded: false } });
  });

  it('checks the right before the sheet', () => {
    expect(отказПравки([], false)).toBe(ТЕКСТЫ_СТРОКИ.безПраваПравить);
    expect(отказПравки(['core.payroll.edit'], false)).toBe(ТЕКСТЫ_СТРОКИ.закрыта);
    expect(отказПравки(['core.payroll.edit'], true)).toBeNull();
  });
});

describe('what a row without a value says', () => {
  it.each([
    ['a salary row', строка({ row_type: 'salary', rate: null }), 'у строки-оклада ставки нет по устройству: начисление задано суммой'],
    ['a direct row without a rate', строка({ rate_mode: 'direct', rate: null }), 'ставки нет: в назначении не заполнен тариф, посчитать её не из чего'],
    ['a row with its tariff, not calculated', строка({ rate: null }), 'ставка появится вместе с расчётом: она считается из суммы за период и нормы часов'],
  ])('the rate of %s', (_name, row, text) => {
    expect(нетСтавки(row)).toBe(text);
  });

  it('a zero accrual is unknown before the calculation and shown after it', () => {
    const до = { flags: [], calculated_at: null };
    const после = { flags: [], calculated_at: '2026-08-01T10:00:00Z' };
    expect(начисленоСтроки(до, строка({ accrued: k(0) }))).toEqual({
      нет: 'расчёта по этому человеку ещё не было: величина неизвестна, а не равна нулю',
    });
    expect(начисленоСтроки(после, строка({ accrued: k(0) }))).toEqual({ сумма: 0 });
    expect(начисленоСтроки(после, строка({ accrued: k(0), hours: null }))).toMatchObject({
      нет: expect.stringMatching(/^Часов нет:/),
    });
  });
});
