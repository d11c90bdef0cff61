// The hiring section's address vocabulary: what survives a switch of views, how panels stack, how
// filters are set and removed, card tabs that fall back, and values that must stay one value.
import { describe, expect, it } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import {
  accountTab,
  candidateTab,
  hiringHref,
  isHiringView,
  openPanelHref,
  setFilter,
  switchViewHref,
  tagHref,
  type HiringRoute,
} from './route';

describe('switchViewHref', () => {
  const from = parseSearch(
    '?q=%D0%B8%D0%B2&sort=created:desc&f.owner=u-1&f.status=new&tab=history&p=cand-note:c-1',
  );
  it.each([
    [
      'blacklist keeps q and status, drops owner',
      'blacklist',
      '/hiring/blacklist?q=%D0%B8%D0%B2&sort=created:desc&f.status=new',
    ],
    [
      'candidates keeps its four filters and q',
      'candidates',
      '/hiring/candidates?q=%D0%B8%D0%B2&sort=created:desc&f.owner=u-1&f.status=new',
    ],
    ['funnel drops q and every candidate filter', 'funnel', '/hiring/funnel?sort=created:desc'],
    ['dialogs keeps status only', 'dialogs', '/hiring/dialogs?sort=created:desc&f.status=new'],
    ['accounts understands no filter', 'accounts', '/hiring/accounts?sort=created:desc'],
    ['checks keeps nothing of these', 'checks', '/hiring/checks?sort=created:desc'],
  ] as const)('%s', (_name, to, href) => {
    expect(switchViewHref(to, from)).toBe(href);
  });

  it('never carries the tab, the panels or the row', () => {
    const href = switchViewHref(
      'library',
      parseSearch('?f.status=draft&f.step=vahta&f.account=a&f.tag=x&tab=t&p=new-phrase:new'),
    );
    expect(href).toBe('/hiring/library?f.account=a&f.status=draft&f.step=vahta');
  });
});

describe('panels and filters', () => {
  const route: HiringRoute = {
    view: 'candidates',
    rowId: 'c/1',
    search: parseSearch('?f.status=new&p=cand-note:c1'),
  };

  it('opens a panel over the current view, row and search', () => {
    expect(openPanelHref(route, 'cand-tags', 'c1')).toBe(
      '/hiring/candidates/r/c%2F1?f.status=new&p=cand-note:c1,cand-tags:c1',
    );
  });

  it('moves an open panel to the top and drops the bottom one past three', () => {
    const three: HiringRoute = { ...route, search: parseSearch('?p=a:1,b:2,c:3') };
    expect(openPanelHref(three, 'a', '1')).toBe('/hiring/candidates/r/c%2F1?p=b:2,c:3,a:1');
    expect(openPanelHref(three, 'd', '4')).toBe('/hiring/candidates/r/c%2F1?p=b:2,c:3,d:4');
  });

  it.each([
    ['sets one filter and keeps the others', 'owner', 'u-2', { status: 'new', owner: 'u-2' }],
    ['an empty value removes the key', 'status', '', {}],
    ['undefined removes the key', 'status', undefined, {}],
  ] as const)('setFilter %s', (_name, key, value, filters) => {
    const next = setFilter(parseSearch('?f.status=new'), key, value);
    expect(next.filters).toEqual(filters);
  });

  it('keeps a tag with address characters as one value', () => {
    const href = tagHref('a&b=c#');
    expect(href).toBe('/hiring/candidates?f.tag=a%26b%3Dc%23');
    expect(parseSearch(href.slice(href.indexOf('?'))).filters.tag).toBe('a&b=c#');
  });

  it('encodes a row id as one segment', () => {
    expect(hiringHref('checks', undefined, 'a/b?c')).toBe('/hiring/checks/r/a%2Fb%3Fc');
  });
});

describe('tabs and views', () => {
  it.each([
    [candidateTab, 'applications', 'applications'],
    [candidateTab, 'vacancies', 'overview'],
    [candidateTab, undefined, 'overview'],
    [accountTab, 'exchange', 'exchange'],
    [accountTab, 'overview', 'access'],
  ] as const)('%o(%s) is %s', (fn, value, tab) => {
    expect(fn(value)).toBe(tab);
  });

  it('knows its eight views and nothing else', () => {
    expect(
      ['candidates', 'funnel', 'blacklist', 'drafts', 'checks', 'accounts', 'dialogs', 'library'].every(
        isHiringView,
      ),
    ).toBe(true);
    expect(isHiringView('tasks')).toBe(false);
    expect(isHiringView('toString')).toBe(false);
  });
});
