// The recalculation's words as tables: the count line, the money line with its optional tariff
// sentences (an older server without `rate_refreshed` says nothing about it), which sheets count as
// sites with zeros, what each lacks in its order of precedence, and the addresses of the report.
import { describe, expect, it } from 'vitest';
import type { RecalcSheetOut } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import {
  адресБезДенег,
  адресТарифов,
  мешают,
  объектыСНулями,
  строкаДенег,
  строкаПричины,
  строкаСчёта,
  чегоНеХватает,
} from './пересчёт-периода';

const лист = (payroll_id: string, over: Partial<RecalcSheetOut> = {}): RecalcSheetOut => ({
  payroll_id,
  site_name: `Объект ${payroll_id}`,
  status: 'draft',
  recalculated: true,
  employees: 3,
  accrued: 0 as Kopecks,
  total_payout: 0 as Kopecks,
  blocking_employees: 0,
  reason: null,
  ...over,
});

describe('the lines of the report', () => {
  it('counts all sheets and the editable ones', () => {
    expect(строкаСчёта(77, 40)).toBe('Ведомостей за месяц: 77, из них пересчитаются 40');
  });

  it.each([
    [{ sheets_with_money: 5, recalculated: 7, rate_pulled: 0 }, 'Деньги появились на 5\u00a0объектах из 7'],
    [
      { sheets_with_money: 1, recalculated: 1, rate_pulled: 0, rate_refreshed: 0 },
      'Деньги появились на 1\u00a0объекте из 1',
    ],
    [
      { sheets_with_money: 0, recalculated: 4, rate_pulled: 3 },
      'Денег не появилось ни на одном объекте: данных пока не хватает. Тариф дозаполнен из назначений у 3\u00a0строк',
    ],
    [
      { sheets_with_money: 2, recalculated: 2, rate_pulled: 1, rate_refreshed: 2 },
      'Деньги появились на 2\u00a0объектах из 2. Тариф дозаполнен из назначений у 1\u00a0строки. Тариф обновлён по изменению тарифа у 2\u00a0строк',
    ],
  ])('money line %#', (отчёт, строка) => {
    expect(строкаДенег(отчёт)).toBe(строка);
  });

  it('reasons and blockers agree with their numbers', () => {
    expect(строкаПричины(3, 'заполнить тариф')).toBe('3\u00a0человека — заполнить тариф');
    expect(мешают(1)).toBe('Пока это не разобрано, утвердить ведомости не получится: 1\u00a0человек мешает.');
    expect(мешают(22)).toBe(
      'Пока это не разобрано, утвердить ведомости не получится: 22\u00a0человека мешают.',
    );
    expect(мешают(5)).toBe('Пока это не разобрано, утвердить ведомости не получится: 5\u00a0человек мешают.');
  });
});

describe('sites with zeros', () => {
  it('only recalculated sheets that pay nothing, in report order', () => {
    const sheets = [
      лист('a'),
      лист('b', { total_payout: 100 as Kopecks }),
      лист('c', { recalculated: false, status: 'approved' }),
      лист('d'),
    ];
    expect(объектыСНулями({ sheets }).map((s) => s.payroll_id)).toEqual(['a', 'd']);
  });

  it.each([
    [
      'nobody in the sheet wins over the registry',
      { employees: 0, blocking_employees: 2 },
      'причина сервера',
      'никого не назначили, считать некого',
    ],
    [
      'the registry’s sentence unchanged',
      { employees: 3, blocking_employees: 2 },
      'причина сервера',
      'причина сервера',
    ],
    ['people not calculated', { employees: 3, blocking_employees: 2 }, null, 'у 2 не посчиталось'],
    [
      'nothing known',
      { employees: 3, blocking_employees: 0 },
      null,
      'к выплате ноль, причины внутри ведомости',
    ],
  ])('%s', (_, поля, причина, слова) => {
    expect(чегоНеХватает(поля, причина)).toBe(слова);
  });
});

describe('the addresses', () => {
  it('tariffs of the month as the only panel; the list without money, with a sheet open or not', () => {
    expect(адресТарифов('2026-07')).toBe('/payroll/sheets?f.period=2026-07&p=sheet-tariff:2026-07');
    expect(адресБезДенег('2026-07')).toBe('/payroll/sheets?f.money=empty&f.period=2026-07');
    expect(адресБезДенег('2026-07', 'pr-1')).toBe(
      '/payroll/sheets?f.money=empty&f.period=2026-07&f.sheet=pr-1',
    );
  });
});
