// The section's addresses as tables: which slug is which view, what each navigation keeps and
// drops, and the payroll addresses the summary tiles lead to.
import { describe, expect, it } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import {
  cardTabPath,
  carryFilters,
  claimPanelPath,
  clearDeskSelectionPath,
  clearFiltersPath,
  filterPath,
  parseTab,
  parseView,
  payrollPath,
  personPath,
  searchPath,
  summaryEntity,
  summaryPanelPath,
  switchViewPath,
  viewPath,
  withPanel,
  wizardPath,
  type MoneyView,
} from './route';

const s = parseSearch;

describe('parseView and parseTab', () => {
  it.each([
    [undefined, 'accountable'],
    ['', 'accountable'],
    ['accountable', 'accountable'],
    ['claims', 'claims'],
    ['issues', 'issues'],
    ['flow', 'flow'],
    ['archive', 'archive'],
    ['reports', null],
    ['Claims', null],
  ])('slug %j gives %j', (raw, view) => {
    expect(parseView(raw)).toBe(view);
  });

  it.each([
    [undefined, 'overview'],
    ['claims', 'claims'],
    ['returns', 'returns'],
    ['debts', 'overview'],
  ])('tab %j gives %j', (raw, tab) => {
    expect(parseTab(raw)).toBe(tab);
  });
});

describe('building addresses', () => {
  it('writes the view and the search state, never a row', () => {
    expect(viewPath('accountable', s(''))).toBe('/money/accountable');
    expect(viewPath('claims', s('f.receipt=none'))).toBe('/money/claims?f.receipt=none');
    expect(personPath('ap 1/2', s('q=Ив&tab=claims'))).toBe(
      '/money/accountable/r/ap%201%2F2?q=%D0%98%D0%B2&tab=claims',
    );
  });

  it('puts a panel on top, moving an equal one instead of doubling it', () => {
    const state = withPanel(withPanel(s('p=issue:ap-1'), 'return', 'ap-1'), 'issue', 'ap-1');
    expect(state.panels).toEqual([
      { view: 'return', id: 'ap-1' },
      { view: 'issue', id: 'ap-1' },
    ]);
  });

  it.each([
    [
      'f.entity=le-1&f.person=ap-2&f.period=2026-05&f.over=true&q=Ив&tab=claims&p=issue:ap-1',
      false,
      { entity: 'le-1', person: 'ap-2' },
    ],
    ['f.entity=le-1&f.period=2026-05', true, { entity: 'le-1', period: '2026-05' }],
    ['f.order=amount&f.min=500000', true, {}],
  ])('carryFilters(%s, month %s)', (query, месяц, filters) => {
    expect(carryFilters(s(query), { месяц })).toEqual({ filters, panels: [] });
  });
});

describe('navigation', () => {
  it.each<[string, MoneyView, MoneyView, string]>([
    [
      'f.entity=le-1&f.period=2026-05&f.person=ap-2',
      'issues',
      'flow',
      '/money/flow?f.entity=le-1&f.period=2026-05&f.person=ap-2',
    ],
    ['f.entity=le-1&f.period=2026-05', 'issues', 'accountable', '/money/accountable?f.entity=le-1'],
    ['f.entity=le-1&f.period=2026-05', 'flow', 'archive', '/money/archive?f.entity=le-1'],
    ['f.over=true&q=Ив&f.order=amount', 'accountable', 'claims', '/money/claims'],
    ['f.entity=le-1&p=summary:le-1', 'accountable', 'claims', '/money/claims?f.entity=le-1'],
  ])('tab change from %s: %s → %s', (query, from, to, path) => {
    expect(switchViewPath(from, to, s(query))).toBe(path);
  });

  it('a filter change keeps search, sort and tab and drops the panels (and the row)', () => {
    const state = s('q=Ив&sort=name:asc&f.entity=le-1&tab=claims&p=issue:ap-1');
    expect(filterPath('accountable', state, 'over', 'true')).toBe(
      '/money/accountable?q=%D0%98%D0%B2&sort=name:asc&f.entity=le-1&f.over=true&tab=claims',
    );
    expect(filterPath('accountable', state, 'entity', null)).toBe(
      '/money/accountable?q=%D0%98%D0%B2&sort=name:asc&tab=claims',
    );
  });

  it('removing several filters is one address with all of them gone', () => {
    expect(
      clearFiltersPath('issues', s('f.entity=le-1&f.person=ap-2&f.period=2026-05&p=claim:c1'), [
        'entity',
        'person',
      ]),
    ).toBe('/money/issues?f.period=2026-05');
  });

  it('a search keeps filters, tab and panels and drops the row; an empty one removes q', () => {
    const state = s('f.entity=le-1&tab=claims&p=issue:ap-1');
    expect(searchPath('accountable', state, ' Иванов ')).toBe(
      `/money/accountable?q=${encodeURIComponent('Иванов')}&f.entity=le-1&tab=claims&p=issue:ap-1`,
    );
    expect(searchPath('accountable', s('q=Ив&f.over=true'), '')).toBe('/money/accountable?f.over=true');
  });

  it('«Снять отбор» removes the threshold switch, the legal entity and the search at once', () => {
    expect(clearDeskSelectionPath(s('q=Ив&f.entity=le-1&f.over=true&f.order=amount&p=summary:le-1'))).toBe(
      '/money/accountable?f.order=amount',
    );
  });

  it('opens a claim, a card tab and a wizard over the current address', () => {
    expect(claimPanelPath(s('f.receipt=none'), 'cl-9')).toBe('/money/claims?f.receipt=none&p=claim:cl-9');
    expect(cardTabPath('ap-1', s('f.entity=le-1&p=issue:ap-1'), 'claims')).toBe(
      '/money/accountable/r/ap-1?f.entity=le-1&tab=claims&p=issue:ap-1',
    );
    expect(cardTabPath('ap-1', s('tab=claims'), 'overview')).toBe('/money/accountable/r/ap-1');
    expect(wizardPath('ap-1', s('tab=issues'), 'return')).toBe(
      '/money/accountable/r/ap-1?tab=issues&p=return:ap-1',
    );
  });

  it('the summary panel names the legal entity or «все»', () => {
    expect(summaryPanelPath(s('f.entity=le-2'), null)).toBe(
      '/money/accountable?f.entity=le-2&p=summary:le-2',
    );
    expect(summaryPanelPath(s(''), 'ap-1')).toBe(
      `/money/accountable/r/ap-1?p=summary:${encodeURIComponent('все')}`,
    );
    expect(summaryEntity('все')).toBeUndefined();
    expect(summaryEntity('le-2')).toBe('le-2');
  });
});

describe('payroll addresses of the summary tiles', () => {
  it.each([
    ['debts', 'le-1', { open: 'on' }, '/payroll/debts?f.entity=le-1&f.open=on&f.period=2026-07'],
    ['summary', undefined, { focus: 'staffing' }, '/payroll/summary?f.focus=staffing&f.period=2026-07'],
    ['sheets', 'le-1', {}, '/payroll/sheets?f.entity=le-1&f.period=2026-07'],
    ['timesheet', undefined, {}, '/payroll/timesheet?f.period=2026-07'],
  ] as const)('%s for %s', (view, entity, own, path) => {
    expect(payrollPath(view, '2026-07', entity, own)).toBe(path);
  });

  it('without a month writes none, never an empty period', () => {
    expect(payrollPath('sheets', '', 'le-1')).toBe('/payroll/sheets?f.entity=le-1');
  });
});
