// The addresses the cases lead to, as the target sections read them: each must parse back into
// the very list and panel its case counts.
import { describe, expect, it } from 'vitest';
import { parsePath } from '@/shared/routing/paths';
import { parseSearch } from '@/shared/routing/search';
import {
  listPath,
  адресБезПоста,
  адресКонтура,
  адресОчередиЧеков,
  адресПодотчёта,
  адресТарифов,
  адресУволенныхСДолгом,
} from './route';

describe('case addresses', () => {
  it.each([
    ['the queue', listPath(), '/cases/list'],
    ['the desk', адресПодотчёта(), '/money/accountable'],
    ['the claims queue', адресОчередиЧеков(), '/money/claims'],
    ['fired with a debt', адресУволенныхСДолгом(), '/people/employees?f.debt=true&f.status=fired'],
    ['the official contour', адресКонтура(), '/payroll/official'],
    [
      'the rate worksheet',
      адресТарифов({ year: 2026, month: 1 }),
      '/payroll/sheets?f.period=2026-01&p=sheet-tariff:2026-01',
    ],
    ['on shift without a post', адресБезПоста(), '/payroll/timesheet?p=ts-unassigned:all'],
  ])('%s', (_name, built, expected) => {
    expect(built).toBe(expected);
  });

  it('the rate link reads back as the month and its worksheet', () => {
    const адрес = адресТарифов({ year: 2025, month: 12 });
    const [путь, запрос] = адрес.split('?');
    expect(parsePath(путь!)).toEqual({ section: 'payroll', view: 'sheets' });
    expect(parseSearch(запрос!)).toMatchObject({
      filters: { period: '2025-12' },
      panels: [{ view: 'sheet-tariff', id: '2025-12' }],
    });
  });
});
