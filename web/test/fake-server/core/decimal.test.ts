// @vitest-environment node
// The fake server's money arithmetic: a rate from the pair, an accrual that is never computed
// from the rounded rate, the writ percentage rounded half up, and rounding away from zero.
import { describe, expect, it } from 'vitest';
import { accruedByPeriod, accruedByRate, percentOf, rateOf, roundDiv, sumDecimals } from './decimal';

describe('payroll arithmetic', () => {
  it.each([
    ['rate of 85 000 ₽ for 558 h', rateOf(8_500_000, '558'), '152.329749'],
    ['rate of 90 000 ₽ for 360 h', rateOf(9_000_000, '360.0'), '250.000000'],
    ['no rate from a zero norm', rateOf(9_000_000, '0'), null],
    ['hours summed exactly', sumDecimals(['0.10', '0.20', null, '11.5']), '11.80'],
  ])('%s', (_name, actual, expected) => expect(actual).toBe(expected));

  it.each([
    ['the whole norm gives the whole amount, not 84 816', accruedByPeriod(8_500_000, '558', '558'), 8_500_000],
    ['two thirds of the norm', accruedByPeriod(9_000_000, '240.00', '360'), 6_000_000],
    ['a direct rate', accruedByRate('210', '11.5'), 241_500],
    ['25 % of 55 252.26 is 13 813.07 (half up)', percentOf(5_525_226, '25.00'), 1_381_307],
  ])('%s', (_name, actual, expected) => expect(actual).toBe(expected));

  it('rounds halves away from zero in both directions', () => {
    expect([roundDiv(5n, 2n), roundDiv(-5n, 2n), roundDiv(4n, 3n), roundDiv(-4n, 3n)]).toEqual([3n, -3n, 1n, -1n]);
  });
});
