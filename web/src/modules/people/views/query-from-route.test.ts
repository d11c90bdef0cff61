// The one place where the address becomes the register's query: every filter and the type view
// are sent as the server names them, an unreadable category or debt value is not sent, and the
// state never is, whatever the tab.
import { describe, expect, it } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { DEFAULT_VIEW, type PeopleView } from '../route';
import { queryFromRoute } from './EmployeesList';

const type = (typeId: string | null): PeopleView => ({ kind: 'employment', typeId });

describe('queryFromRoute', () => {
  it.each([
    ['a clean address', DEFAULT_VIEW, '', {}],
    ['any state tab sends no state', DEFAULT_VIEW, '?f.status=reserve', {}],
    [
      'every filter',
      DEFAULT_VIEW,
      '?q=%20Ив%20&f.category=5&f.debt=true&f.region=Север&f.site=site-1',
      { site_id: 'site-1', region: 'Север', guard_category: 5, has_debt: true, q: 'Ив' },
    ],
    ['a category the law does not know', DEFAULT_VIEW, '?f.category=7', {}],
    ['a debt value other than true', DEFAULT_VIEW, '?f.debt=false', {}],
    ['a type view', type('et-2'), '?f.status=all', { employment_type_id: 'et-2' }],
    ['the slice without type asks for everyone', type(null), '', {}],
    ['a blank search', DEFAULT_VIEW, '?q=%20%20', {}],
  ])('%s', (_name, view, query, expected) => {
    const result = queryFromRoute(view, parseSearch(query));
    expect(result).toEqual(expected);
    expect(Object.keys(result)).not.toContain('status');
  });
});
