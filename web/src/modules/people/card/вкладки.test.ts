// The card's tab rule: which tab an address opens for whom, which triggers are drawn, and the
// address of another tab with everything else kept.
import { describe, expect, it } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { DEFAULT_VIEW, type PeopleRoute } from '../route';
import { адресВкладки, видимыеВкладки, открытаяВкладка } from './вкладки';

describe('the open tab', () => {
  it.each([
    ['no tab', '', true, 'overview'],
    ['an unknown tab', '?tab=payroll', true, 'overview'],
    ['an empty tab', '?tab=', true, 'overview'],
    ['a known tab', '?tab=payslip', false, 'payslip'],
    ['access with the right', '?tab=access', true, 'access'],
    ['access without the right: an empty body, not the overview', '?tab=access', false, null],
  ])('%s', (_name, query, видитДоступ, expected) => {
    expect(открытаяВкладка(parseSearch(query), видитДоступ)).toBe(expected);
  });

  it('draws eight triggers in the card order, "Доступ" only with the right', () => {
    expect(видимыеВкладки(true).map((t) => t.title)).toEqual([
      'Обзор',
      'Документы',
      'Реквизиты',
      'Долги',
      'Расчётный лист',
      'Назначения',
      'История статусов',
      'Доступ',
    ]);
    expect(видимыеВкладки(false).map((t) => t.code)).not.toContain('access');
  });
});

describe('the address of another tab', () => {
  const route: PeopleRoute = {
    view: { kind: 'employment', typeId: 'et-1' },
    rowId: 'emp-1',
    search: parseSearch('?q=Иванов&f.site=site-001&tab=documents&p=emp-status:emp-1'),
  };

  it('replaces the tab and keeps the search, filters and panels', () => {
    expect(decodeURIComponent(адресВкладки(route, 'payslip'))).toBe(
      '/people/type-et-1/r/emp-1?q=Иванов&f.site=site-001&tab=payslip&p=emp-status:emp-1',
    );
  });

  it('writes the overview without a tab', () => {
    expect(decodeURIComponent(адресВкладки(route, 'overview'))).toBe(
      '/people/type-et-1/r/emp-1?q=Иванов&f.site=site-001&p=emp-status:emp-1',
    );
    expect(адресВкладки({ view: DEFAULT_VIEW, rowId: 'a/b', search: parseSearch('') }, 'history')).toBe(
      '/people/employees/r/a%2Fb?tab=history',
    );
  });
});
