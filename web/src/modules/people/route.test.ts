// The people section's address vocabulary: views, the open state tab, links that keep or drop the
// search state, and reading the tab from a panel's location.
import { describe, expect, it } from 'vitest';
import { parseSearch, type SearchState } from '@/shared/routing/search';
import {
  cardHref,
  cardTab,
  DEFAULT_VIEW,
  FIRED_WITH_DEBT_HREF,
  hasNarrowing,
  openPanelHref,
  openStaffHref,
  parseView,
  peopleHref,
  peopleRouteAt,
  registryTab,
  registryTabAtLocation,
  sameView,
  setFilter,
  switchViewHref,
  viewSlug,
  type PeopleView,
} from './route';

const s = (query: string): SearchState => parseSearch(query);
const type = (typeId: string | null): PeopleView => ({ kind: 'employment', typeId });

describe('parseView and viewSlug', () => {
  it.each([
    ['missing', undefined, DEFAULT_VIEW],
    ['the whole register', 'employees', DEFAULT_VIEW],
    ['the slice without type', 'type-none', type(null)],
    ['a type by id', 'type-et-1', type('et-1')],
    ['a bare prefix', 'type-', null],
    ['another word', 'staff', null],
    ['an empty slug', '', null],
  ])('%s', (_name, slug, view) => {
    expect(parseView(slug)).toEqual(view);
    if (view) expect(parseView(viewSlug(view))).toEqual(view);
  });

  it.each([
    [DEFAULT_VIEW, DEFAULT_VIEW, true],
    [type(null), type(null), true],
    [type('a'), type('a'), true],
    [type('a'), type('b'), false],
    [type(null), DEFAULT_VIEW, false],
  ])('sameView %j %j', (a, b, same) => expect(sameView(a, b)).toBe(same));
});

describe('registryTab', () => {
  it.each([
    ['a clean address', DEFAULT_VIEW, '', 'on_shift'],
    ['a search text', DEFAULT_VIEW, '?q=Иванов', 'all'],
    ['a blank search', DEFAULT_VIEW, '?q=%20', 'on_shift'],
    ['a site', DEFAULT_VIEW, '?f.site=site-001', 'all'],
    ['a region', DEFAULT_VIEW, '?f.region=Север', 'all'],
    ['a category', DEFAULT_VIEW, '?f.category=5', 'all'],
    ['a debt filter', DEFAULT_VIEW, '?f.debt=true', 'all'],
    ['a type view', type('et-1'), '', 'all'],
    ['the slice without type', type(null), '', 'all'],
    ['reserve with a search', DEFAULT_VIEW, '?q=Ив&f.status=reserve', 'reserve'],
    ['fired on a type view', type('et-1'), '?f.status=fired', 'fired'],
    ['an unreadable state', DEFAULT_VIEW, '?f.status=мусор', 'all'],
    ['the explicit all', DEFAULT_VIEW, '?f.status=all', 'all'],
    ['an empty state', DEFAULT_VIEW, '?f.status=', 'on_shift'],
    ['a category the law does not know', DEFAULT_VIEW, '?f.category=7', 'on_shift'],
    ['a debt filter other than true', DEFAULT_VIEW, '?f.debt=false', 'on_shift'],
  ])('%s', (_name, view, query, tab) => expect(registryTab(view, s(query))).toBe(tab));

  it('never counts the state filter as narrowing', () => {
    expect(hasNarrowing(DEFAULT_VIEW, s('?f.status=reserve'))).toBe(false);
  });

  it.each([
    ['a people register path', '/people/employees', '?f.status=reserve', 'reserve'],
    ['the section alone', '/people', '', 'on_shift'],
    ['a card on a type view', '/people/type-et-1/r/emp-1', '', 'all'],
    ['an unknown view counts as the register', '/people/nothing', '', 'on_shift'],
    ['another section', '/sites/list', '?q=x', 'all'],
    ['an unreadable path', '/a/b/c', '', 'on_shift'],
  ])('at a location: %s', (_name, path, query, tab) => expect(registryTabAtLocation(path, query)).toBe(tab));
});

describe('links', () => {
  it('builds register, card and panel addresses in the grammar order', () => {
    expect(peopleHref(DEFAULT_VIEW)).toBe('/people/employees');
    expect(peopleHref(type('a/b'), s('?f.status=all&q=x'), 'emp 1')).toBe(
      '/people/type-a%2Fb/r/emp%201?q=x&f.status=all',
    );
    expect(cardHref('emp-0001')).toBe('/people/employees/r/emp-0001');
    expect(cardHref('emp-0001', 'documents')).toBe('/people/employees/r/emp-0001?tab=documents');
    expect(FIRED_WITH_DEBT_HREF).toBe('/people/employees?f.debt=true&f.status=fired');
  });

  it('pushes a panel over the current address, keeping the row and the search', () => {
    const route = peopleRouteAt('/people/employees/r/emp-2', '?q=Ив&p=emp-edit:emp-2')!;
    expect(openStaffHref(route)).toBe(
      '/people/employees/r/emp-2?q=%D0%98%D0%B2&p=emp-edit:emp-2,site-staff:%D0%B2%D1%8B%D0%B1%D0%BE%D1%80',
    );
    expect(openPanelHref(route, 'emp-edit', 'emp-2')).toBe(
      '/people/employees/r/emp-2?q=%D0%98%D0%B2&p=emp-edit:emp-2',
    );
  });

  it('switches the view keeping search, sort and filters and dropping row, tab and panels', () => {
    const state = s('?q=Ив&sort=name:desc&f.debt=true&tab=documents&p=new-employee:new');
    expect(switchViewHref(type(null), state)).toBe(
      '/people/type-none?q=%D0%98%D0%B2&sort=name:desc&f.debt=true',
    );
  });

  it('sets and removes one filter, leaving the others and the prototype alone', () => {
    const state = s('?f.site=s1&f.status=reserve');
    expect(setFilter(state, 'site', '').filters).toEqual({ status: 'reserve' });
    expect(setFilter(state, 'site', undefined).filters).toEqual({ status: 'reserve' });
    expect(setFilter(state, 'region', 'Север').filters).toEqual({
      site: 's1',
      status: 'reserve',
      region: 'Север',
    });
    const odd = setFilter(state, '__proto__', 'x');
    expect(Object.keys(odd.filters)).toContain('__proto__');
    expect(Object.getPrototypeOf(odd.filters)).toBe(Object.prototype);
    expect(state.filters).toEqual({ site: 's1', status: 'reserve' });
  });

  it.each([
    ['documents', 'documents'],
    ['access', 'access'],
    [undefined, 'overview'],
    ['notes', 'overview'],
  ])('cardTab(%s)', (tab, expected) => expect(cardTab(tab)).toBe(expected));

  it.each([
    ['/people/employees/r/emp-1', '?tab=debts', { view: DEFAULT_VIEW, rowId: 'emp-1' }],
    ['/people', '', { view: DEFAULT_VIEW }],
    ['/people/type-', '', null],
    ['/sites/list', '', null],
  ])('peopleRouteAt(%s)', (path, query, expected) => {
    const route = peopleRouteAt(path, query);
    if (expected === null) expect(route).toBeNull();
    else expect(route).toMatchObject(expected);
  });
});
