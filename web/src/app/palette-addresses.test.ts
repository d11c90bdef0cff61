// The command palette's table of screens against the sections' own lists of views: a view added to
// a section without its palette line, or a palette line left behind by a removed view, fails here.
import { describe, expect, it } from 'vitest';
import { VIEW_LIST as CASES_LIST } from '@/modules/cases/route';
import { HIRING_VIEWS } from '@/modules/hiring/route';
import { VIEWS as MONEY_VIEWS } from '@/modules/money/route';
import { ВКЛАДКИ as PAYROLL_TABS } from '@/modules/payroll/представления';
import { VIEW_ALL as PEOPLE_REGISTER } from '@/modules/people/route';
import { VIEW_TITLES as SETTINGS_VIEWS } from '@/modules/settings/route';
import { SITE_VIEWS } from '@/modules/sites/route';
import { АДРЕСА } from '@/shared/palette/адреса';
import type { SectionSlug } from '@/shared/rbac/sections';

/** Each section's views as the section itself declares them (people's per-type views are data). */
const SECTION_VIEWS: Readonly<Record<SectionSlug, readonly string[]>> = {
  money: MONEY_VIEWS.map((v) => v.view),
  people: [PEOPLE_REGISTER],
  sites: SITE_VIEWS,
  payroll: PAYROLL_TABS.map((t) => t.view),
  cases: [CASES_LIST],
  hiring: HIRING_VIEWS,
  settings: Object.keys(SETTINGS_VIEWS),
};

describe('the palette knows every screen', () => {
  it.each(Object.entries(SECTION_VIEWS))('%s: the same views, none missing, none extra', (section, views) => {
    const inPalette = АДРЕСА.filter((a) => a.раздел === section).map((a) => a.представление);
    expect([...inPalette].sort()).toEqual([...views].sort());
  });
});
