// The month in the address: one strict reading, month arithmetic across years and the bounds, the
// payroll month, and the titles in three cases. Run under two time zones: "the present month" is
// the local month, so a slice taken just after local midnight must not fall into the UTC month.
import { describe, expect, it } from 'vitest';
import {
  formatPeriodKey,
  formatPeriodTitle,
  месяцВПредложном,
  месяцВРодительном,
  месяцИзАдреса,
  месяцИзАдресаИлиРасчётный,
  parsePeriod,
  расчётныйМесяц,
  shiftPeriod,
} from './period';

const now = new Date(2026, 7, 15, 12, 0);

describe('reading a month from the address', () => {
  it.each([
    '1999-12',
    '2101-01',
    '2026-13',
    '2026-00',
    '2026-8',
    '2026-08-01',
    ' 2026-08',
    '2026-08 ',
    '',
    null,
    undefined,
  ])('%j is no month', (value) => {
    expect(месяцИзАдреса(value)).toBeNull();
    expect(parsePeriod(value, now)).toEqual({ year: 2026, month: 8 });
    expect(месяцИзАдресаИлиРасчётный(value, now)).toEqual({ year: 2026, month: 7 });
  });

  it.each([
    ['2000-01', { year: 2000, month: 1 }],
    ['2100-12', { year: 2100, month: 12 }],
    ['2026-08', { year: 2026, month: 8 }],
  ])('%s is a month', (value, period) => {
    expect(месяцИзАдреса(value)).toEqual(period);
    expect(parsePeriod(value, now)).toEqual(period);
    expect(месяцИзАдресаИлиРасчётный(value, now)).toEqual(period);
    expect(formatPeriodKey(period)).toBe(value);
  });

  it('takes the present month from the local calendar, just after local midnight', () => {
    expect(parsePeriod(null, new Date(2026, 8, 1, 0, 5))).toEqual({ year: 2026, month: 9 });
    expect(parsePeriod(null, new Date(2026, 7, 31, 23, 55))).toEqual({ year: 2026, month: 8 });
  });
});

describe('month arithmetic', () => {
  it.each([
    [{ year: 2026, month: 1 }, -1, { year: 2025, month: 12 }],
    [{ year: 2026, month: 12 }, 1, { year: 2027, month: 1 }],
    [{ year: 2026, month: 3 }, -14, { year: 2025, month: 1 }],
    [{ year: 2026, month: 3 }, 22, { year: 2028, month: 1 }],
    [{ year: 2000, month: 1 }, -1, { year: 2000, month: 1 }],
    [{ year: 2100, month: 12 }, 1, { year: 2100, month: 12 }],
    [{ year: 2026, month: 5 }, 0, { year: 2026, month: 5 }],
  ])('%j shifted by %i', (period, by, result) => {
    expect(shiftPeriod(period, by)).toEqual(result);
  });

  it.each([new Date(2027, 0, 1, 0, 0), new Date(2027, 0, 15, 12, 0), new Date(2027, 0, 31, 23, 59)])(
    'the payroll month on %s is December 2026',
    (moment) => {
      expect(расчётныйМесяц(moment)).toEqual({ year: 2026, month: 12 });
    },
  );
});

describe('month titles', () => {
  it('names every month in three cases', () => {
    const titles = Array.from({ length: 12 }, (_, i) => {
      const p = { year: 2026, month: i + 1 };
      return [formatPeriodTitle(p), месяцВПредложном(p), месяцВРодительном(p)].join(' / ');
    });
    expect(titles).toEqual([
      'Январь 2026 / январе 2026 / января 2026',
      'Февраль 2026 / феврале 2026 / февраля 2026',
      'Март 2026 / марте 2026 / марта 2026',
      'Апрель 2026 / апреле 2026 / апреля 2026',
      'Май 2026 / мае 2026 / мая 2026',
      'Июнь 2026 / июне 2026 / июня 2026',
      'Июль 2026 / июле 2026 / июля 2026',
      'Август 2026 / августе 2026 / августа 2026',
      'Сентябрь 2026 / сентябре 2026 / сентября 2026',
      'Октябрь 2026 / октябре 2026 / октября 2026',
      'Ноябрь 2026 / ноябре 2026 / ноября 2026',
      'Декабрь 2026 / декабре 2026 / декабря 2026',
    ]);
  });

  it('writes a month number outside 1..12 as the number', () => {
    expect(formatPeriodTitle({ year: 2026, month: 13 })).toBe('13 2026');
    expect(formatPeriodKey({ year: 2026, month: 3 })).toBe('2026-03');
  });
});
