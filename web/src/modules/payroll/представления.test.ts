// The section frame's rules as tables: the tabs and the default view each set of rights gives, the
// screen an address mounts, the filter setter, and the panel ids of the address vocabulary
// surviving the trip through the address.
import { describe, expect, it } from 'vitest';
import { defaultViewFor, sectionBySlug } from '@/shared/rbac/permissions';
import { buildSearch, parseSearch, pushPanel, EMPTY_SEARCH } from '@/shared/routing/search';
import { АДРЕС_ПЕРЕНОСА } from '@/shared/debts/перенос';
import { адресРасчётаСотрудника } from '@/shared/payroll/расчёт-сотрудника';
import {
  DEBTS_TRANSFER_ID,
  PANEL_DEBTS_TRANSFER,
  PANEL_SHEET_TARIFF,
  РАЗДЕЛИТЕЛЬ_ОБЪЕКТА,
  FILTER_EMPLOYEE,
  VIEW_SETTLEMENT,
} from './route';
import { вкладкиПоПравам, видЭкрана, сОтбором } from './представления';

const PAYROLL = sectionBySlug('payroll')!;

describe('tabs and the default view by rights', () => {
  it.each([
    ['a time-keeper', ['core.timesheet.view'], ['Табель'], 'timesheet'],
    ['the dashboard only', ['core.dashboard.view'], ['Сводка'], 'summary'],
    ['the official contour only', ['core.official.view'], ['Официально'], 'official'],
    [
      'the sheets without reports',
      ['core.payroll.view', 'core.debt.view'],
      ['Ведомости', 'Долги', 'Расчёт сотрудника'],
      'sheets',
    ],
    [
      'everything',
      [
        'core.report.view',
        'core.debt.view',
        'core.dashboard.view',
        'core.official.view',
        'core.timesheet.view',
        'core.payroll.view',
      ],
      ['Ведомости', 'Табель', 'Официально', 'Сводка', 'Долги', 'Удержания', 'Расчёт сотрудника'],
      'sheets',
    ],
    ['reports without the sheets', ['core.report.view', 'core.timesheet.view'], ['Табель'], 'timesheet'],
    ['the debts only (no section right)', ['core.debt.view'], ['Долги'], 'sheets'],
  ])('%s', (_name, rights, tabs, defaultView) => {
    expect(вкладкиПоПравам(rights).map((t) => t.подпись)).toEqual(tabs);
    expect(defaultViewFor(PAYROLL, rights)).toBe(defaultView);
  });
});

describe('the screen an address mounts', () => {
  it.each([
    ['the address wins over the shell', 'debts', 'timesheet', 'debts'],
    ['the shell when the address names none', undefined, 'timesheet', 'timesheet'],
    ['an unknown slug', 'payslips', 'timesheet', 'sheets'],
    ['nothing at all', undefined, undefined, 'sheets'],
    ['the settlement', 'settlement', undefined, 'settlement'],
  ])('%s', (_name, address, shell, view) => {
    expect(видЭкрана(address, shell)).toBe(view);
  });
});

describe('the filter setter', () => {
  const открыто = parseSearch(
    '?q=Иван&sort=name:asc&f.period=2026-05&f.site=s1&tab=x&p=sheet-row:r1,sheet-person:pe1',
  );

  it('sets one filter, keeps search, sort, tab and the other filters, and closes every panel', () => {
    expect(buildSearch(сОтбором(открыто, 'period', '2026-06'))).toBe(
      '?q=%D0%98%D0%B2%D0%B0%D0%BD&sort=name:asc&f.period=2026-06&f.site=s1&tab=x',
    );
  });

  it('removes the filter given null', () => {
    expect(сОтбором(открыто, 'site', null).filters).toEqual({ period: '2026-05' });
  });

  it('never lets a key reach the prototype', () => {
    const после = сОтбором(EMPTY_SEARCH, '__proto__', 'x');
    expect(Object.getPrototypeOf(после.filters)).toBe(Object.prototype);
    expect(Object.keys(после.filters)).toEqual(['__proto__']);
  });
});

describe('panel ids in the address', () => {
  it('keeps the tilde between the month and the site bare, and reads it back', () => {
    const id = `2026-07${РАЗДЕЛИТЕЛЬ_ОБЪЕКТА}site-0/7 b`;
    const адрес = buildSearch(pushPanel(EMPTY_SEARCH, { view: PANEL_SHEET_TARIFF, id }));
    expect(адрес).toBe('?p=sheet-tariff:2026-07~site-0%2F7%20b');
    expect(parseSearch(адрес).panels).toEqual([{ view: PANEL_SHEET_TARIFF, id }]);
  });

  it('agrees with the addresses the person card builds', () => {
    expect(АДРЕС_ПЕРЕНОСА).toBe(`/payroll/debts?p=${PANEL_DEBTS_TRANSFER}:${DEBTS_TRANSFER_ID}`);
    expect(адресРасчётаСотрудника('e/1')).toBe(`/payroll/${VIEW_SETTLEMENT}?f.${FILTER_EMPLOYEE}=e%2F1`);
  });
});
