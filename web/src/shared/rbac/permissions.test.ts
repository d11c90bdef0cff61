// Which sections a set of rights shows and where each opens.
import { describe, expect, it } from 'vitest';
import { defaultViewFor, sectionBySlug, visibleSections } from './permissions';

const slugs = (p: string[]) => visibleSections(p).map((s) => s.slug);
const section = (slug: string) => sectionBySlug(slug)!;

describe('visibleSections', () => {
  it.each([
    [['core.dashboard.view'], ['payroll']],
    [
      ['core.dashboard.view', 'core.employee.view'],
      ['people', 'payroll', 'cases'],
    ],
    [
      ['core.accountable.view', 'core.dashboard.view'],
      ['money', 'payroll', 'cases'],
    ],
    [
      ['core.timesheet.view', 'hiring.avito.view', 'core.setting.view'],
      ['payroll', 'hiring', 'settings'],
    ],
    [[], []],
  ])('%j shows %j', (permissions, expected) => expect(slugs(permissions)).toEqual(expected));
});

describe('defaultViewFor', () => {
  it.each([
    ['payroll', ['core.timesheet.view'], 'timesheet'],
    ['payroll', ['core.dashboard.view', 'core.official.view'], 'official'],
    ['payroll', [], 'sheets'],
    [
      'hiring',
      ['hiring.candidate.view', 'hiring.blacklist.view', 'hiring.avito.view', 'hiring.assistant.view'],
      'candidates',
    ],
    ['hiring', ['hiring.avito.view', 'hiring.assistant.view'], 'accounts'],
    ['hiring', ['hiring.blacklist.view'], 'blacklist'],
  ])('%s with %j opens %s', (slug, permissions, view) =>
    expect(defaultViewFor(section(slug), permissions)).toBe(view),
  );

  it('knows no eighth section', () => {
    expect(sectionBySlug('reports')).toBeUndefined();
  });
});
