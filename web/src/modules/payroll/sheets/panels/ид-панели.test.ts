// The month panel id read back as a table: a month alone, a month and a site, an empty tail, a
// second tilde kept in the site, and the two fallbacks of a malformed month.
import { describe, expect, it } from 'vitest';
import { месяцИОбъект, месяцИОбъектРасчёта } from './ид-панели';

const СЕЙЧАС = new Date(2026, 7, 14, 10, 0);

describe('a month panel id', () => {
  it.each([
    ['2026-07', { year: 2026, month: 7 }, null],
    ['2026-07~', { year: 2026, month: 7 }, null],
    ['2026-07~site-1', { year: 2026, month: 7 }, 'site-1'],
    ['2026-07~a~b', { year: 2026, month: 7 }, 'a~b'],
  ])('%s', (id, месяц, объект) => {
    expect(месяцИОбъект(id, СЕЙЧАС)).toEqual({ месяц, объект });
    expect(месяцИОбъектРасчёта(id, СЕЙЧАС)).toEqual({ месяц, объект });
  });

  it('a malformed month: the calendar month for tariffs, the payroll month for creation', () => {
    expect(месяцИОбъект('2026-13~s', СЕЙЧАС)).toEqual({ месяц: { year: 2026, month: 8 }, объект: 's' });
    expect(месяцИОбъектРасчёта('июль~s', СЕЙЧАС)).toEqual({ месяц: { year: 2026, month: 7 }, объект: 's' });
  });
});
