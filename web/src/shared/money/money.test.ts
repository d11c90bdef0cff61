// Money shown and read: the rounding and sign rules of every display function, the compact axis
// label, the lenient decimal grammar apart from the door's strict one, and the typed-amount parser
// with its field texts, including a round trip over whole roubles, and the closing term that lets a
// chain shown in roubles add up.
import { describe, expect, it } from 'vitest';
import { decimalString } from '@/shared/api/types';
import {
  closingTermKopecks,
  formatDecimalExact,
  formatKopecks,
  formatKopecksCompact,
  formatRateNumberRubles,
  formatRateRubles,
  formatRateWholeRubles,
  formatRubles,
} from './format';
import { moneyErrorText, parseRublesToKopecks, type MoneyParseError } from './parse';

/** Writes an expectation readably: a space stands for U+00A0 and "~" for U+2212. */
const shown = (s: string) => s.replace(/ /g, '\u00a0').replace(/~/g, '\u2212');

describe('formatKopecks and formatRubles', () => {
  it.each([
    ['missing', null, '—'],
    ['undefined', undefined, '—'],
    ['zero', 0, '0'],
    ['49 kopecks', 49, '0'],
    ['50 kopecks round up', 50, '1'],
    ['a negative that rounds to zero', -49, '0'],
    ['half a rouble below zero', -50, '~1'],
    ['145450 goes up', 145450, '1 455'],
    ['145449 goes down', 145449, '1 454'],
    ['symmetric about zero', -145450, '~1 455'],
    ['groups of three', 123456789, '1 234 568'],
    ['the largest safe amount', Number.MAX_SAFE_INTEGER, '90 071 992 547 410'],
  ])('%s', (_name, value, expected) => {
    expect(formatKopecks(value)).toBe(shown(expected));
    expect(formatRubles(value)).toBe(expected === '—' ? '—' : shown(`${expected} ₽`));
  });

  it.each([1.5, Number.NaN, Infinity, 2 ** 53])('throws on %s kopecks', (value) => {
    expect(() => formatKopecks(value)).toThrow(`копейки передаются целым числом, получено ${value}`);
    expect(() => formatKopecksCompact(value)).toThrow('копейки передаются целым числом');
  });
});

describe('closingTermKopecks', () => {
  it.each([
    // accrued − deductions = payout, November of the demo: 8 221 987 − 1 273 566 = 6 948 421.
    ['the demo month', 127_356_522, 822_198_660, [], 694_842_138, 127_356_600],
    ['each figure whole already', 500_000, 1_500_000, [], 1_000_000, 500_000],
    ['two terms: the last one closes', 150, 10_050, [4_950], 4_950, 100],
    ['a negative term stays negative', -29_950, 100_050, [], 130_000, -29_900],
    [
      'a chain off by a kopeck keeps its own rounding',
      127_356_523,
      822_198_660,
      [],
      694_842_138,
      127_356_523,
    ],
    ['a term that is no amount is left to the formatter', Number.NaN, 100, [], 100, Number.NaN],
    ['a float minuend', 50, 100.5, [], 50.5, 50],
  ])('%s', (_name, term, minuend, others, result, expected) => {
    expect(closingTermKopecks(term, minuend, others, result)).toBe(expected);
  });

  it('closes the shown formula for every split of a rouble', () => {
    for (let accrued = 0; accrued < 200; accrued += 7)
      for (let payout = 0; payout < 200; payout += 3) {
        const term = closingTermKopecks(accrued - payout, accrued, [], payout);
        const roubles = (k: number) =>
          Number(
            formatKopecks(k)
              .replace(/\u00a0/g, '')
              .replace('\u2212', '-'),
          );
        expect(roubles(accrued) - roubles(term)).toBe(roubles(payout));
      }
  });
});

describe('rates', () => {
  it.each([
    ['152.329749', '152'],
    ['152.5', '153'],
    ['-152.5', '~153'],
    ['-0.4', '0'],
    ['-0.5', '~1'],
    ['1234567.49', '1 234 567'],
    ['558.', '558'],
    ['0', '0'],
  ])('formatRateWholeRubles(%j) is %j', (value, expected) => {
    expect(formatRateWholeRubles(value)).toBe(shown(expected));
    expect(formatRateRubles(value)).toBe(shown(`${expected} ₽`));
  });

  it.each([null, undefined, ''])('a missing rate %j is a bare dash', (value) => {
    expect(formatRateWholeRubles(value)).toBe('—');
    expect(formatRateRubles(value)).toBe('—');
  });

  it.each(['1e3', '1,5', '.5', 'abc', '0x10'])('throws on %j', (value) => {
    expect(() => formatRateWholeRubles(value)).toThrow(
      `ставка передаётся десятичной строкой, получено «${value}»`,
    );
  });

  it.each([
    [152.329749, '152 ₽'],
    [152.5, '153 ₽'],
    [-0.4, '0 ₽'],
    [1e-7, '0 ₽'],
    [1e21, '1 000 000 000 000 000 000 000 ₽'],
    [null, '—'],
  ])('a rate that came as the number %s shows %j', (value, expected) => {
    expect(formatRateNumberRubles(value)).toBe(shown(expected));
  });

  it('a rate number that is not finite is a broken contract', () => {
    expect(() => formatRateNumberRubles(Number.NaN)).toThrow('ставка передаётся числом, получено NaN');
  });
});

describe('formatDecimalExact', () => {
  it.each([
    ['152.329749', '152,329749'],
    ['214.500000', '214,5'],
    ['558.000000', '558'],
    ['1234.500', '1 234,5'],
    ['-0.25', '~0,25'],
    ['-0.000', '0'],
    ['', '—'],
  ])('%j shows %j', (value, expected) => expect(formatDecimalExact(value)).toBe(shown(expected)));

  it('throws on a value that is no decimal', () => {
    expect(() => formatDecimalExact('12,5')).toThrow('дробная величина передаётся строкой, получено «12,5»');
  });

  it('is lenient where the door is strict: "5." is shown, never sent', () => {
    expect(formatDecimalExact('5.')).toBe('5');
    expect(() => decimalString('5.')).toThrow();
  });
});

describe('formatKopecksCompact', () => {
  it.each([
    ['millions', 1_360_000_000, '13,6 млн'],
    ['thousands', 59_180_000, '591,8 тыс'],
    ['a whole number of thousands has no ",0"', 500_000, '5 тыс'],
    ['999,5 roubles round up to a grouped whole', 99_950, '1 000'],
    ['999 950 roubles stay thousands, ungrouped', 99_995_000, '1000 тыс'],
    ['negative millions', -250_000_000, '~2,5 млн'],
    ['a small negative that rounds to zero has no sign', -40, '0'],
    ['missing', null, '—'],
  ])('%s', (_name, value, expected) => expect(formatKopecksCompact(value)).toBe(shown(expected)));
});

describe('parseRublesToKopecks', () => {
  it.each([
    ['85 000', 8_500_000],
    ['85\u00a0000', 8_500_000],
    ['85\u202f000', 8_500_000],
    ["85'000", 8_500_000],
    ['\t85 000 ', 8_500_000],
    ['1 234.5', 123_500],
    ['85000,5', 8_500_100],
    ['1454,50', 145_500],
    ['1454,49', 145_400],
    ['85000,50', 8_500_100],
    ['1 200,50', 120_100],
    ['5.', 500],
    ['0', 0],
  ])('%j reads as %i kopecks', (input, value) => {
    expect(parseRublesToKopecks(input)).toEqual({ ok: true, value });
  });

  it.each([
    ['   ', 'empty'],
    ['', 'empty'],
    ['.5', 'not_a_number'],
    ['-5', 'not_a_number'],
    ['+5', 'not_a_number'],
    ['1,234,5', 'not_a_number'],
    ['1e2', 'not_a_number'],
    ['пять', 'not_a_number'],
    ['12,345', 'too_many_fraction_digits'],
    ['90071992547409,92', 'too_large'],
    ['99999999999999999999', 'too_large'],
  ])('%j is refused as %s', (input, reason) => {
    expect(parseRublesToKopecks(input)).toEqual({ ok: false, reason });
  });

  it('reads back every whole-rouble amount it shows', () => {
    for (let i = 0; i < 2000; i++) {
      const roubles = Math.floor(Math.random() * 10 ** (1 + (i % 12)));
      const value = roubles * 100;
      expect(parseRublesToKopecks(formatKopecks(value))).toEqual({ ok: true, value });
    }
  });

  it.each<[MoneyParseError, string]>([
    ['empty', 'Укажите сумму за период — без неё тариф не посчитать.'],
    ['not_a_number', 'Сумму за период пишется цифрами: 85 000. Копейки округлятся до рубля.'],
    ['too_many_fraction_digits', 'После запятой не больше двух цифр. Копейки всё равно округлятся до рубля.'],
    ['too_large', 'Сумма слишком велика — проверьте, не лишний ли ноль.'],
  ])('the field text for %s', (reason, text) => {
    expect(moneyErrorText(reason, 'сумму за период')).toBe(text);
  });
});
