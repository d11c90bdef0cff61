// The sites section's address vocabulary: the card tab, the post-edit id, the panels and the view
// switch, read back through the frame's parser as a link would be.
import { describe, expect, it } from 'vitest';
import { parseSearch, type SearchState } from '@/shared/routing/search';
import {
  cardTab,
  openEditPostHref,
  openNewPostHref,
  openNewSiteForCustomerHref,
  openNewSiteHref,
  openStaffPostHref,
  postsOfSiteHref,
  setFilter,
  siteCardHref,
  switchViewHref,
  разобратьПост,
  type SitesRoute,
  type SitesView,
} from './route';

const search = (query: string): SearchState => parseSearch(query);
const route = (view: SitesView, query = '', rowId?: string): SitesRoute => ({
  view,
  search: search(query),
  ...(rowId ? { rowId } : {}),
});

describe('cardTab', () => {
  it.each([
    ['history', 'overview'],
    ['', 'overview'],
    [undefined, 'overview'],
    ['payroll', 'payroll'],
    ['norm', 'norm'],
  ])('%s → %s', (value, tab) => expect(cardTab(value)).toBe(tab));
});

describe('разобратьПост', () => {
  it.each([
    ['a/b', { siteId: 'a', postId: 'b' }],
    ['a', null],
    ['a/', null],
    ['/b', null],
    ['a/b/c', null],
    ['', null],
  ])('%s', (id, parsed) => expect(разобратьПост(id)).toEqual(parsed));
});

describe('panels', () => {
  it('opens the new-site wizard for the filtered customer, else blank', () => {
    expect(openNewSiteHref(route('objects', '?f.customer=cu-1'))).toBe(
      '/sites/objects?f.customer=cu-1&p=new-site:cu-1',
    );
    expect(openNewSiteHref(route('objects', '?q=склад', 's-1'))).toBe(
      '/sites/objects/r/s-1?q=%D1%81%D0%BA%D0%BB%D0%B0%D0%B4&p=new-site:new',
    );
  });

  it('opens the wizard of one customer with that customer as the only filter', () => {
    expect(openNewSiteForCustomerHref(route('customers', '?q=a&f.active=true', 'cu-2'), 'cu-2')).toBe(
      '/sites/customers/r/cu-2?q=a&f.customer=cu-2&p=new-site:cu-2',
    );
  });

  it('keeps a post-edit id whole through the address, "/" percent-encoded', () => {
    const href = openEditPostHref(route('objects', '', 'site-1'), 'site-1', 'post-7');
    expect(href).toBe('/sites/objects/r/site-1?p=post-edit:site-1%2Fpost-7');
    const back = parseSearch(href.slice(href.indexOf('?')));
    expect(back.panels).toEqual([{ view: 'post-edit', id: 'site-1/post-7' }]);
    expect(разобратьПост(back.panels[0]!.id)).toEqual({ siteId: 'site-1', postId: 'post-7' });
  });

  it('moves an open panel to the top and keeps at most three', () => {
    // Each opening builds on the stack the previous one left.
    let stack = route('objects', '', 's');
    const step = (href: string) => (stack = { ...stack, search: parseSearch(href.slice(href.indexOf('?'))) });
    step(openNewPostHref(stack, 's'));
    step(openStaffPostHref(stack, 's'));
    step(openNewPostHref(stack, 's'));
    expect(stack.search.panels).toEqual([
      { view: 'site-staff', id: 's' },
      { view: 'new-post', id: 's' },
    ]);
    step(openNewSiteHref(stack));
    step(openEditPostHref(stack, 's', 'p'));
    expect(stack.search.panels.map((p) => p.view)).toEqual(['new-post', 'new-site', 'post-edit']);
  });
});

describe('switchViewHref', () => {
  it.each<[string, SitesView, SitesView, string, string | undefined, string]>([
    [
      'objects with a site → posts of that site, sort and panels kept, no q or tab',
      'objects',
      'posts',
      '?q=a&sort=name:asc&f.active=true&tab=norm&p=new-site:new',
      'site-9',
      '/sites/posts?sort=name:asc&f.site=site-9&p=new-site:new',
    ],
    ['objects without a row → posts with no site', 'objects', 'posts', '?q=a', undefined, '/sites/posts'],
    [
      'customers with a customer → objects of that customer, q and active kept',
      'customers',
      'objects',
      '?q=b&f.active=true&tab=overview',
      'cu-3',
      '/sites/objects?q=b&f.active=true&f.customer=cu-3',
    ],
    [
      'posts → objects keeps the customer filter of the search',
      'posts',
      'objects',
      '?f.customer=cu-1&f.site=s-1',
      'post-1',
      '/sites/objects?f.customer=cu-1',
    ],
    [
      'posts → customers drops every filter and keeps q',
      'posts',
      'customers',
      '?q=c&f.site=s-1&f.active=true',
      'post-2',
      '/sites/customers?q=c',
    ],
    [
      'posts → posts keeps the site filter',
      'customers',
      'posts',
      '?f.site=s-5',
      'cu-1',
      '/sites/posts?f.site=s-5',
    ],
  ])('%s', (_name, from, to, query, rowId, href) => {
    expect(switchViewHref(from, to, search(query), rowId)).toBe(href);
  });
});

describe('setFilter', () => {
  it('removes the key for an empty text and replaces only that key for a value', () => {
    const s = search('?f.active=true&f.customer=cu-1');
    expect(setFilter(s, 'active', '').filters).toEqual({ customer: 'cu-1' });
    expect(setFilter(s, 'active', undefined).filters).toEqual({ customer: 'cu-1' });
    expect(setFilter(s, 'customer', 'cu-2').filters).toEqual({ active: 'true', customer: 'cu-2' });
  });
});

describe('links to a site', () => {
  it('builds the card on a tab and the separate posts list', () => {
    expect(siteCardHref(search('?q=a&tab=norm'), 's-1', 'posts')).toBe('/sites/objects/r/s-1?q=a&tab=posts');
    expect(siteCardHref(search('?q=a&tab=norm'), 's-1')).toBe('/sites/objects/r/s-1?q=a');
    expect(postsOfSiteHref(search('?q=a&f.active=true&tab=posts'), 's-1')).toBe(
      '/sites/posts?q=a&f.site=s-1',
    );
  });
});
