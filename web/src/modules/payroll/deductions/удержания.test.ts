// The deductions tab's rules: the month it opens on, the three empty months told apart, the
// chosen kind with its order of people, and people counted in two grammatical cases.
import { describe, expect, it } from 'vitest';
import type { DeductionsReportOut } from '@/shared/api/endpoints/reports';
import { kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { людиТаблицы, месяцУдержаний, подписьЗаголовка, почемуПусто, выбранныйВид } from './удержания';

const пятоеМарта = new Date(2026, 2, 5, 12);

describe('the month of the tab', () => {
  it.each([
    ['no f.period', {}, { year: 2026, month: 2 }],
    ['an invalid f.period', { period: '2026-13' }, { year: 2026, month: 2 }],
    ['a valid f.period', { period: '2025-11' }, { year: 2025, month: 11 }],
  ])('%s on 5 March 2026', (_name, filters, month) => {
    expect(месяцУдержаний({ filters }, пятоеМарта)).toEqual(month);
  });
});

const report = (over: Partial<DeductionsReportOut> = {}): DeductionsReportOut => ({
  period_year: 2026,
  period_month: 2,
  kinds: [],
  items: [],
  total: kopecks(0),
  sheets: 5,
  sheets_calculated: 5,
  generated_at: '2026-03-05T09:00:00Z',
  ...over,
});

describe('why a month is empty', () => {
  it.each([
    [
      'no pay sheets',
      report({ sheets: 0, sheets_calculated: 0 }),
      'нет ведомостей',
      'За февраль 2026 ведомостей нет',
    ],
    [
      'none calculated',
      report({ sheets_calculated: 0 }),
      'не посчитаны',
      'Ведомости за февраль 2026 ещё не посчитаны',
    ],
    ['nothing withheld', report(), 'ничего не удержано', 'За февраль 2026 ничего не удержано'],
  ])('%s', (_name, r, причина, title) => {
    expect(почемуПусто(r, 'февраль 2026')).toMatchObject({ причина, title });
  });

  it('nothing withheld before a transfer ends with the transfer sentence; otherwise a plain answer', () => {
    expect(почемуПусто(report(), 'февраль 2026', 'не перенесены')!.description).toBe(
      'В посчитанных ведомостях месяца нет ни аванса, ни удержаний по долгам. Долги, которые были до начала работы в программе, — за форму, билеты, обучение, — ещё не перенесены, и удерживать по ним пока нечего. Перенести их можно сразу у всех — одним листом из Excel.',
    );
    expect(почемуПусто(report(), 'февраль 2026', 'неизвестно')!.description).toMatch(
      /Это ответ расчёта, а не пропуск/,
    );
  });

  it('a month with deductions is not empty, also when only some sheets are calculated', () => {
    const r = report({
      sheets_calculated: 2,
      items: [{ employee_id: 'e', employee_name: 'Орлов', sites: [], amounts: {}, total: kopecks(1) }],
    });
    expect(почемуПусто(r, 'февраль 2026')).toBeNull();
  });
});

describe('the chosen kind and its people', () => {
  const person = (id: string, name: string, amounts: Record<string, number>) => ({
    employee_id: id,
    employee_name: name,
    sites: ['Склад'],
    amounts: Object.fromEntries(Object.entries(amounts).map(([k, v]) => [k, kopecks(v)])),
    total: kopecks(Object.values(amounts).reduce((s, v) => s + v, 0)),
  });
  const r = report({
    kinds: [
      { code: 'uniform', title: 'Форма', total: kopecks(300_000), people: 3 },
      { code: 'advance', title: 'Аванс', total: kopecks(100_000), people: 1 },
    ],
    items: [
      person('e1', 'Яковлев', { uniform: 100_000 }),
      person('e2', 'Белов', { advance: 100_000 }),
      person('e3', 'Андреев', { uniform: 100_000 }),
      person('e4', 'Котов', { uniform: 100_000 + 0, advance: 0 }),
    ],
    total: kopecks(400_000),
  });

  it('drops people without the kind and orders equal amounts by name', () => {
    const вид = выбранныйВид(r, { deduction: 'uniform' });
    expect(людиТаблицы(r, вид).map((ч) => ч.employee_name)).toEqual(['Андреев', 'Котов', 'Яковлев']);
  });

  it('a kind absent this month counts as no choice, and all people stand in the server’s order', () => {
    const вид = выбранныйВид(r, { deduction: 'tickets' });
    expect(вид).toBeUndefined();
    expect(людиТаблицы(r, вид).map((ч) => ч.employee_id)).toEqual(['e1', 'e2', 'e3', 'e4']);
  });

  it('counts one person in the genitive after "у"', () => {
    const один = report({ total: kopecks(100_000), items: [person('e2', 'Белов', { advance: 100_000 })] });
    expect(подписьЗаголовка(один, undefined, formatRubles)).toBe(
      '1\u00a0000\u00a0₽ у 1\u00a0человека. Числа — из колонок ведомостей месяца.',
    );
    expect(подписьЗаголовка(r, r.kinds[1], formatRubles)).toBe(
      '1\u00a0000\u00a0₽ у 1\u00a0человека. Числа — из колонки «Аванс» ведомостей месяца.',
    );
  });
});
