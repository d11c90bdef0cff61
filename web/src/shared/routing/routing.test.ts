// The address codec: one selection gives one address, every address reads back to the same
// state, and no hand-written or broken address makes reading throw.
import { describe, expect, it } from 'vitest';
import { buildPath, parsePath } from './paths';
import {
  buildSearch,
  EMPTY_SEARCH,
  MAX_PANELS,
  parseSearch,
  popPanel,
  pushPanel,
  type SearchState,
} from './search';

const state = (patch: Partial<SearchState>): SearchState => ({ filters: {}, panels: [], ...patch });
const panels = (...pairs: string[]) =>
  pairs.map((p) => ({ view: p.split(':')[0]!, id: p.slice(p.indexOf(':') + 1) }));

describe('paths', () => {
  it.each([
    ['/people/employees', { section: 'people', view: 'employees' }],
    ['/people/employees/', { section: 'people', view: 'employees' }],
    ['/people/employees/r/abc', { section: 'people', view: 'employees', rowId: 'abc' }],
    ['/people/employees/r/a%2Fb%3Fc%20d', { section: 'people', view: 'employees', rowId: 'a/b?c d' }],
    ['/%D0%BB%D1%8E%D0%B4%D0%B8/%E0%A4%A', { section: 'люди', view: '%E0%A4%A' }],
    ['/people/employees/r/%ZZ', { section: 'people', view: 'employees', rowId: '%ZZ' }],
  ])('parsePath(%s)', (pathname, parsed) => {
    expect(parsePath(pathname)).toEqual(parsed);
  });

  it.each(['/', '/people', '/a/b/c', '/people/employees/r/', '/people/employees/x/abc', '/a/b/r/c/d'])(
    'parsePath(%s) is no screen path',
    (pathname) => {
      expect(parsePath(pathname)).toBeNull();
    },
  );

  it.each([
    { section: 'people', view: 'employees' },
    { section: 'people', view: 'employees', rowId: 'a/b?c#d %' },
    { section: 'payroll', view: 'sheets', rowId: '6f1c8a5e-0d1b-4c1a-9a77-0b9b5e0f1f20' },
  ])('buildPath round-trips %j', (path) => {
    expect(parsePath(buildPath(path))).toEqual(path);
  });

  it('writes a row id encoded after /r/', () => {
    expect(buildPath({ section: 'people', view: 'employees', rowId: 'a/b' })).toBe(
      '/people/employees/r/a%2Fb',
    );
    expect(buildPath({ section: 'people', view: 'employees', rowId: '' })).toBe('/people/employees');
  });
});

describe('building the query string', () => {
  it('keeps the fixed order of parameters with filters sorted by key', () => {
    const built = buildSearch(
      state({
        tab: 't',
        filters: { z: '1', a: '' },
        sort: { column: 'name', dir: 'desc' },
        q: 'a b',
        panels: panels('x:1'),
      }),
    );
    expect(built).toBe('?q=a%20b&sort=name:desc&f.a=&f.z=1&tab=t&p=x:1');
  });

  it('is empty when nothing is set', () => {
    expect(buildSearch(EMPTY_SEARCH)).toBe('');
    expect(buildSearch(state({ q: '', tab: '' }))).toBe('');
  });

  it('sorts filter keys by character, not by locale', () => {
    expect(buildSearch(state({ filters: { b: '1', B: '2', а: '3', a: '4' } }))).toBe(
      '?f.B=2&f.a=4&f.b=1&f.%D0%B0=3',
    );
  });

  it('writes only the last three panels', () => {
    expect(buildSearch(state({ panels: panels('a:1', 'b:2', 'c:3', 'd:4') }))).toBe('?p=b:2,c:3,d:4');
  });

  it.each([
    state({ q: 'Иванов & Co = 100%+', filters: { period: '2026-08', статус: 'уволен, временно' } }),
    state({ sort: { column: 'a:b', dir: 'asc' }, tab: 'payslip' }),
    state({ panels: panels('employee-edit:7a/1', 'claim:3:4', 'site-staff:new') }),
    state({ filters: { constructor: 'y', toString: 'z' } }),
  ])('round-trips %j', (s) => {
    const again = parseSearch(buildSearch(s));
    expect(again).toEqual(s);
    expect(buildSearch(again)).toBe(buildSearch(s));
  });
});

describe('reading the query string', () => {
  it('reads with or without the leading "?", "+" as a space', () => {
    expect(parseSearch('q=a+b&tab=t')).toEqual(state({ q: 'a b', tab: 't' }));
    expect(parseSearch('?q=a%20b')).toEqual(state({ q: 'a b' }));
  });

  it.each([
    ['p=x:1,bad,:2,y:,z:3:4', panels('x:1', 'z:3:4')],
    ['p=a:1,b:2,c:3,d:4', panels('a:1', 'b:2', 'c:3')],
    ['p=bad,a:1,,b:2,c:3,d:4', panels('a:1', 'b:2', 'c:3')],
    ['p=a:1&p=b:2', panels('b:2')],
    ['p=a:1&p=', []],
    ['p=%ZZ:1', panels('%ZZ:1')],
  ])('panels of %s', (query, stack) => {
    expect(parseSearch(query).panels).toEqual(stack);
  });

  it.each([
    ['sort=name:desc', { column: 'name', dir: 'desc' }],
    ['sort=a:b:asc', { column: 'a:b', dir: 'asc' }],
    ['sort=name:desc&sort=broken', { column: 'name', dir: 'desc' }],
    ['sort=name:desc&sort=:asc', { column: 'name', dir: 'desc' }],
    ['sort=name:up', undefined],
    ['sort=name', undefined],
  ])('sort of %s', (query, sort) => {
    expect(parseSearch(query).sort).toEqual(sort);
  });

  it('keeps the last non-empty search and tab, filters with empty values, and drops the rest', () => {
    const parsed = parseSearch('q=one&q=&q=two&tab=a&tab=&f.=x&f.z=&f.a=1&utm_source=mail&x=1&%ZZ=1');
    expect(parsed).toEqual(state({ q: 'two', tab: 'a', filters: { z: '', a: '1' } }));
  });

  it('never reaches the prototype through a filter key', () => {
    const parsed = parseSearch('f.__proto__=polluted&f.toString=x');
    expect(Object.keys(parsed.filters)).toEqual(['__proto__', 'toString']);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.getPrototypeOf(parsed.filters)).toBe(Object.prototype);
  });

  it('never throws on broken percent-encoding', () => {
    expect(() => parseSearch('q=%E0%A4%A&f.%ZZ=%&tab=%')).not.toThrow();
    expect(parseSearch('q=%ZZ').q).toBe('%ZZ');
    expect(parseSearch('q=%E0%A4%A').q).toBe('\ufffd%A');
  });

  it('drops a foreign parameter once the address is rebuilt', () => {
    const parsed = parseSearch('?q=x&utm_source=mail&p=a:1,b:2');
    expect(buildSearch(popPanel(parsed))).toBe('?q=x&p=a:1');
  });
});

describe('the panel stack', () => {
  const abc = state({ q: 'x', panels: panels('a:1', 'b:2', 'c:3') });

  it.each([
    ['pushing onto an empty stack', state({}), 'a:1', ['a:1']],
    ['pushing onto a full stack drops the bottom', abc, 'd:4', ['b:2', 'c:3', 'd:4']],
    ['pushing an open panel moves it up', abc, 'b:2', ['a:1', 'c:3', 'b:2']],
    [
      'the same kind with another id is another panel',
      state({ panels: panels('a:1') }),
      'a:2',
      ['a:1', 'a:2'],
    ],
  ])('%s', (_, start, pushed, result) => {
    const next = pushPanel(start, panels(pushed)[0]!);
    expect(next.panels).toEqual(panels(...result));
    expect(next.panels.length).toBeLessThanOrEqual(MAX_PANELS);
    expect(next.q).toBe(start.q);
  });

  it('pops the top and leaves an empty stack as it is', () => {
    expect(popPanel(abc).panels).toEqual(panels('a:1', 'b:2'));
    expect(popPanel(abc).q).toBe('x');
    const empty = state({ q: 'y' });
    expect(popPanel(empty)).toEqual(empty);
  });

  it('does not change the state it was given', () => {
    const before = JSON.stringify(abc);
    pushPanel(abc, { view: 'd', id: '4' });
    popPanel(abc);
    expect(JSON.stringify(abc)).toBe(before);
  });
});
