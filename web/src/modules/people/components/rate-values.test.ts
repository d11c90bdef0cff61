// The tariff check: what a typed pair sends, what it refuses, and that a mode switch keeps the
// texts of every mode while only the shown one goes out.
import { describe, expect, it } from 'vitest';
import { moneyErrorText } from '@/shared/money/parse';
import { buildRateValues, EMPTY_RATE_FORM, ТЕКСТЫ_ТАРИФА, type RateFormState } from './rate-values';

const form = (patch: Partial<RateFormState>): RateFormState => ({ ...EMPTY_RATE_FORM, ...patch });

describe('buildRateValues', () => {
  it.each([
    [
      'an amount with kopecks is rounded to whole roubles and kept in kopecks',
      form({ periodAmount: '85 000,50', normHours: '558' }),
      { rate_mode: 'by_period', period_amount: 8_500_100, norm_hours: '558' },
    ],
    [
      'a comma in the norm becomes a point, the text travels as it is',
      form({ periodAmount: "85'000", normHours: ' 63,5 ' }),
      { rate_mode: 'by_period', period_amount: 8_500_000, norm_hours: '63.5' },
    ],
    [
      'a target amount with its worked hours',
      form({ mode: 'by_target', targetAmount: '74 516', factHours: '347.5' }),
      { rate_mode: 'by_target', target_amount: 7_451_600, fact_hours_for_target: '347.5' },
    ],
    [
      'a direct rate',
      form({ mode: 'direct', hourlyRate: '152,33' }),
      { rate_mode: 'direct', hourly_rate: '152.33' },
    ],
  ])('%s', (_name, state, values) => {
    expect(buildRateValues(state)).toEqual({ ok: true, values });
  });

  it.each([
    [
      'three fraction digits and a norm with a space inside: both errors at once',
      form({ periodAmount: '85 000,505', normHours: '63 5' }),
      {
        period_amount: moneyErrorText('too_many_fraction_digits', 'сумму за период'),
        norm_hours: ТЕКСТЫ_ТАРИФА.норма,
      },
    ],
    [
      'an empty pair',
      form({ mode: 'by_target' }),
      { target_amount: moneyErrorText('empty', 'целевую сумму'), fact_hours_for_target: ТЕКСТЫ_ТАРИФА.часы },
    ],
    [
      'a zero norm, which the server would divide by',
      form({ periodAmount: '1', normHours: '0,0' }),
      { norm_hours: ТЕКСТЫ_ТАРИФА.норма },
    ],
    [
      'negative worked hours',
      form({ mode: 'by_target', targetAmount: '1', factHours: '-5' }),
      { fact_hours_for_target: ТЕКСТЫ_ТАРИФА.часы },
    ],
    [
      'an exponent in the rate',
      form({ mode: 'direct', hourlyRate: '1e2' }),
      { hourly_rate: ТЕКСТЫ_ТАРИФА.ставка },
    ],
    ['a zero rate', form({ mode: 'direct', hourlyRate: '0' }), { hourly_rate: ТЕКСТЫ_ТАРИФА.ставка }],
    [
      'a hexadecimal norm',
      form({ periodAmount: '1', normHours: '0x10' }),
      { norm_hours: ТЕКСТЫ_ТАРИФА.норма },
    ],
  ])('refuses %s', (_name, state, errors) => {
    expect(buildRateValues(state)).toEqual({ ok: false, errors });
  });

  it('keeps each mode’s texts across a switch and sends only the shown mode', () => {
    const typed = form({ periodAmount: 'не число', normHours: '', hourlyRate: '165' });
    expect(buildRateValues({ ...typed, mode: 'direct' })).toEqual({
      ok: true,
      values: { rate_mode: 'direct', hourly_rate: '165' },
    });
    const back = buildRateValues({ ...typed, mode: 'by_period' });
    expect(back.ok).toBe(false);
    expect(back.ok ? null : Object.keys(back.errors)).toEqual(['period_amount', 'norm_hours']);
  });
});
