// The summary's rules as tables: which requests the rights let leave, where the tiles lead, the
// totals chain check, places by posts, the share of closed sites, the hours caption, the sheet rows
// with unknown sums, the register's first twelve rows and the loss cuts.
import { describe, expect, it } from 'vitest';
import type { PayoutRegisterRow, SitePayroll, StaffingOut } from '@/shared/api/endpoints/reports';
import type { LossCut } from '@/shared/api/endpoints/losses';
import { kopecks } from '@/shared/api/types';
import { parseSearch } from '@/shared/routing/search';
import {
  адресРаздела,
  доляОбъектов,
  запросыСводки,
  местаПоПостам,
  оНеизвестныхСуммах,
  отборСводки,
  первыеВыплаты,
  плиткиСводки,
  предупреждениеЦепочки,
  примечаниеКВыплате,
  примечаниеТребуется,
  разрез,
  расхождениеЦепочки,
  строкиВедомостей,
  часыНедобора,
} from './сводка';

const NB = '\u00a0';
const рубли = (n: number) => kopecks(n * 100);

describe('rights decide which requests leave', () => {
  it.each([
    ['dashboard only', ['core.dashboard.view'], 'показатели укомплектованность'],
    ['pay sheets only', ['core.payroll.view'], 'показатели стоимость реестр'],
    ['debts only', ['core.debt.view'], 'показатели долги'],
    ['losses only: no tiles', ['core.loss.view'], 'потери'],
    ['dictionaries alone open no block', ['core.dictionary.view'], 'справочники'],
    [
      'the director',
      [
        'core.dashboard.view',
        'core.payroll.view',
        'core.debt.view',
        'core.loss.view',
        'core.dictionary.view',
      ],
      'показатели стоимость укомплектованность реестр долги потери справочники',
    ],
  ])('%s', (_, права, ожидаемые) => {
    const запросы = запросыСводки(права);
    const включены = Object.entries(запросы)
      .filter(([, on]) => on)
      .map(([имя]) => имя)
      .join(' ');
    expect(включены).toBe(ожидаемые);
  });
});

describe('the address', () => {
  const сейчас = new Date(2026, 7, 14);

  it('reads month and scope; absent or broken month is the current one', () => {
    expect(отборСводки(parseSearch('?f.entity=le1&f.site=s1&f.focus=staffing'), сейчас)).toEqual({
      период: { year: 2026, month: 8 },
      scope: { legal_entity_id: 'le1', site_id: 's1' },
      кУкомплектованности: true,
    });
    expect(отборСводки(parseSearch('?f.period=2026-13'), сейчас).период).toEqual({ year: 2026, month: 8 });
    expect(отборСводки(parseSearch('?f.period=2025-12&f.customer=c1'), сейчас)).toMatchObject({
      период: { year: 2025, month: 12 },
      scope: { customer_id: 'c1' },
      кУкомплектованности: false,
    });
  });

  it('tiles keep the filters, empty the panels and write the month into the sheets link', () => {
    const search = parseSearch('?q=Ив&f.entity=le1&p=debt-card:d1');
    const [подотчёт, долги, недобор, выплата] = плиткиСводки(search, { year: 2026, month: 8 });
    expect(подотчёт!.href).toBe('/money/accountable');
    expect(долги!.href).toBe('/payroll/debts?q=%D0%98%D0%B2&f.entity=le1&f.open=on');
    expect(недобор!.href).toBe('/payroll/summary?q=%D0%98%D0%B2&f.entity=le1&f.focus=staffing');
    expect(выплата!.href).toBe('/payroll/sheets?q=%D0%98%D0%B2&f.entity=le1&f.period=2026-08');
  });

  it('a link sets, replaces and removes its own filters', () => {
    const search = parseSearch('?f.period=2026-07&f.focus=staffing');
    expect(адресРаздела(search, 'summary', { period: '2026-06' })).toBe(
      '/payroll/summary?f.focus=staffing&f.period=2026-06',
    );
    expect(адресРаздела(search, 'summary', { focus: null })).toBe('/payroll/summary?f.period=2026-07');
  });
});

describe('the totals chain', () => {
  const цепочка = (
    accrued: number,
    official: number,
    advance: number,
    deductions: number,
    payout: number,
  ) => ({
    total_accrued: рубли(accrued),
    total_official: рубли(official),
    total_advance_withheld: рубли(advance),
    total_deductions: рубли(deductions),
    total_payout: рубли(payout),
  });

  it.each([
    ['adds up', цепочка(100_000, 20_000, 10_000, 5_000, 65_000), 0, null],
    [
      'payout 96 000 of 100 000 with nothing withheld',
      цепочка(100_000, 0, 0, 0, 96_000),
      -рубли(4_000),
      `Цепочка не сходится на 4${NB}000${NB}₽: к выплате меньше, чем даёт вычитание.`,
    ],
    [
      'bonuses outside the four',
      цепочка(50_000, 10_000, 0, 0, 41_500),
      рубли(1_500),
      `Цепочка не сходится на 1${NB}500${NB}₽: к выплате больше, чем даёт вычитание.`,
    ],
  ])('%s', (_, s, разница, начало) => {
    expect(расхождениеЦепочки(s)).toBe(разница);
    const текст = предупреждениеЦепочки(разница);
    if (начало === null) expect(текст).toBeNull();
    else expect(текст!.startsWith(начало)).toBe(true);
  });

  it('the payout note says when the sum is incomplete', () => {
    expect(примечаниеКВыплате({ total_employees: 40, total_unknown_employees: 3 })).toBe(
      'посчитано 37 из 40: сумма неполная',
    );
    expect(примечаниеКВыплате({ total_employees: 22 })).toBe(`22${NB}человека`);
  });
});

describe('places by posts', () => {
  it.each([
    [{ required: 0, assigned: 0, deficit: 0 }, 'постов нет'],
    [{ required: 0, assigned: 3, deficit: 0 }, 'постов нет · назначено 3'],
    [{ required: 1, assigned: 18, deficit: 0 }, '1 из 1 · сверх постов 17'],
    [{ required: 10, assigned: 6, deficit: 4 }, '6 из 10 · не хватает 4'],
    [{ required: 10, assigned: 10, deficit: 0 }, '10 из 10'],
  ])('%o → %s', (group, text) => {
    expect(местаПоПостам(group)).toBe(text);
  });
});

describe('staffing by sites', () => {
  const site = (required: number, assigned: number) =>
    ({ required, assigned, deficit: Math.max(0, required - assigned) }) as StaffingOut['items'][number];

  it('counts closed sites among those with posts and names the sites without posts apart', () => {
    const items = [site(4, 4), site(2, 5), site(3, 1), site(0, 2), site(0, 0)];
    expect(доляОбъектов({ items, understaffed_sites: 1 })).toEqual({
      закрыто: 2,
      сПостами: 3,
      подпись: `2 из 3${NB}объектов с постами закрыты полностью; ещё у 2${NB}объектов посты не заведены, в доле их нет`,
    });
    expect(доляОбъектов({ items: [site(1, 1)], understaffed_sites: 0 }).подпись).toBe(
      `1 из 1${NB}объекта с постами закрыты полностью`,
    );
    expect(доляОбъектов({ items: [site(0, 3)], understaffed_sites: 0 }).сПостами).toBe(0);
  });

  it('says that a surplus on some sites does not close a shortage on others', () => {
    expect(примечаниеТребуется({ total_required: 20, total_assigned: 23 })).toBe(
      'назначено 23: перебор на одних объектах не закрывает недобор на других',
    );
    expect(примечаниеТребуется({ total_required: 20, total_assigned: 20 })).toBe('назначено 20');
  });

  it.each([
    ['no hours at all', {}, 'считает табель', 'табеля с отмеченными сменами за этот месяц ещё нет'],
    [
      'a negative net and no deficit',
      {
        total_net_hours: '-12.5',
        total_deficit_hours: '0',
        total_fact_hours: '372.5',
        total_norm_hours: '360',
      },
      '\u221212,5',
      'вышло 372,5 из 360: минус — это переработка',
    ],
    [
      'overtime elsewhere hides a shortage on the short sites',
      { total_net_hours: '10', total_deficit_hours: '48', total_fact_hours: '350', total_norm_hours: '360' },
      '10',
      'вышло 350 из 360; на объектах с недобором не закрыто 48 ч, переработка на других это покрывает',
    ],
    [
      'a plain shortage',
      { total_net_hours: '24', total_deficit_hours: '24', total_fact_hours: '336', total_norm_hours: '360' },
      '24',
      'вышло 336 из 360',
    ],
    ['an older answer with the deficit only', { total_deficit_hours: '12' }, '12', 'вышло 0 из 0'],
    [
      'a negative net without the deficit figure',
      { total_net_hours: '-4', total_fact_hours: '364', total_norm_hours: '360' },
      '\u22124',
      'вышло 364 из 360: минус — это переработка',
    ],
    [
      'nothing counted yet',
      { total_net_hours: null },
      'считает табель',
      'табеля с отмеченными сменами за этот месяц ещё нет',
    ],
  ])('%s', (_, часы, значение, подпись) => {
    expect(часыНедобора(часы as Parameters<typeof часыНедобора>[0])).toEqual({ значение, подпись });
  });

  it.each([
    ['a net that is no decimal', { total_net_hours: 'n/a' }, 'total_net_hours'],
    ['a net sent as a number', { total_net_hours: 20 }, 'total_net_hours'],
    ['a fact sent as a number', { total_net_hours: '4', total_fact_hours: 356 }, 'total_fact_hours'],
  ])('%s is unreadable, never "not counted yet"', (_, часы, поле) => {
    expect(() => часыНедобора(часы as unknown as Parameters<typeof часыНедобора>[0])).toThrow(
      expect.objectContaining({ field: поле }),
    );
  });
});

describe('sheet rows', () => {
  const sheet = (over: Partial<SitePayroll>): SitePayroll =>
    ({
      payroll_id: 'p1',
      site_name: 'Склад «Север»',
      legal_entity_id: 'le1',
      legal_entity_name: 'ООО «Щит»',
      employees: 10,
      hours_fact: '1200.50',
      calculated: true,
      unknown_employees: 0,
      total_payout: рубли(450_000),
      ...over,
    }) as SitePayroll;

  it('names the legal entity only when the items span more than one', () => {
    expect(строкиВедомостей([sheet({}), sheet({ payroll_id: 'p2' })])[0]!.подпись).toBe(
      `10${NB}человек · 1${NB}200,5 ч`,
    );
    const двух = строкиВедомостей([sheet({}), sheet({ payroll_id: 'p2', legal_entity_id: 'le2' })]);
    expect(двух[0]!.подпись).toBe(`ООО «Щит» · 10${NB}человек · 1${NB}200,5 ч`);
  });

  it.each([
    ['calculated', {}, рубли(450_000), ''],
    ['never calculated', { calculated: false, total_payout: 0 }, null, ''],
    ['nobody has a sum', { unknown_employees: 10, total_payout: 0 }, null, ''],
    ['two of ten without a sum', { unknown_employees: 2 }, рубли(450_000), ' · без суммы у 2'],
    ['an empty sheet with nothing unknown', { employees: 0, total_payout: 0 }, 0, ''],
  ])('%s', (_, over, сумма, хвост) => {
    const [строка] = строкиВедомостей([sheet(over as Partial<SitePayroll>)]);
    expect(строка!.сумма).toBe(сумма);
    expect(строка!.подпись.endsWith(`ч${хвост}`)).toBe(true);
  });

  it('a sheet without a site is the administrative one', () => {
    expect(строкиВедомостей([sheet({ site_name: null })])[0]!.название).toBe('Административная ведомость');
  });

  it('the line about dashes counts the unknown sheets once', () => {
    const строки = строкиВедомостей([sheet({}), sheet({ payroll_id: 'p2', calculated: false })]);
    expect(оНеизвестныхСуммах(строки)).toMatch(
      /^Прочерк — это «не знаем», а не ноль: по 1 из 2 ведомостей суммы неизвестны\./,
    );
    expect(оНеизвестныхСуммах(строкиВедомостей([sheet({ calculated: false })]))).toMatch(
      /по 1 из 1 ведомости/,
    );
    expect(оНеизвестныхСуммах(строкиВедомостей([sheet({})]))).toBeNull();
  });
});

describe('short lists', () => {
  const row = (i: number) => ({ employee_id: `e${i}` }) as PayoutRegisterRow;

  it.each([
    [12, 12, null],
    [13, 12, `Показаны первые двенадцать из 13${NB}строк. Весь реестр — в выгрузке.`],
    [21, 12, `Показаны первые двенадцать из 21${NB}строки. Весь реестр — в выгрузке.`],
  ])('a register of %i rows shows %i', (n, shown, line) => {
    const { строки, ещё } = первыеВыплаты(Array.from({ length: n }, (_, i) => row(i)));
    expect(строки.map((r) => r.employee_id)).toEqual(Array.from({ length: shown }, (_, i) => `e${i}`));
    expect(ещё).toBe(line);
  });

  it.each([
    [undefined, 0, null],
    [5, 5, null],
    [7, 5, `Показаны первые 5 из 7${NB}строк.`],
  ])('a loss cut of %s rows shows %i', (n, shown, line) => {
    const rows =
      n === undefined
        ? undefined
        : Array.from(
            { length: n },
            (_, i) => ({ key: `k${i}`, title: `t${i}`, cases: 1, amount: 100 }) as LossCut,
          );
    const { строки, ещё } = разрез(rows);
    expect(строки).toHaveLength(shown);
    expect(ещё).toBe(line);
  });
});
