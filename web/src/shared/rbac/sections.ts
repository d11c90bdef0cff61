// The seven sections of the interface, in rail order, with the permission codes that show them
// and the view each opens by default. Plain data without components, under shared because the
// session layer's start route reads it as well as the rail and the palette; icons are the frame's.
// Decisions:
// - Seven sections and not one more: a new kind of thing becomes a view or a card tab.
// - Sites show by `core.dictionary.view`, the right the server gives their data by; a timesheet
//   right would show the section to people the server refuses the list.
// - Payroll opens by any of four rights, its default views putting each role on its own work
//   (sheets, timesheet, official contour), the summary last.
// - Cases fetches nothing of its own, so besides its right it needs one source right
//   (`alsoAnyOf`, which no other section has).
// - Hiring puts recruiters and HR on candidates and the finance department on the blacklist.
export type SectionSlug = 'money' | 'people' | 'sites' | 'payroll' | 'cases' | 'hiring' | 'settings';

export interface DefaultView {
  view: string;
  permission: string;
}

export interface SectionDef {
  slug: SectionSlug;
  title: string;
  /** Visible when ANY of these is held. */
  permissions: readonly string[];
  /** When present, visible only if ALSO any of these is held. */
  alsoAnyOf?: readonly string[];
  /** The view opened without a view in the address: the first whose permission is held. */
  defaultViews: readonly DefaultView[];
}

export const SECTIONS: readonly SectionDef[] = Object.freeze([
  {
    slug: 'money',
    title: 'Суточные расходы',
    permissions: ['core.accountable.view'],
    defaultViews: [{ view: 'accountable', permission: 'core.accountable.view' }],
  },
  {
    slug: 'people',
    title: 'Люди',
    permissions: ['core.employee.view'],
    defaultViews: [{ view: 'employees', permission: 'core.employee.view' }],
  },
  {
    slug: 'sites',
    title: 'Объекты',
    permissions: ['core.dictionary.view'],
    defaultViews: [{ view: 'objects', permission: 'core.dictionary.view' }],
  },
  {
    slug: 'payroll',
    title: 'Расчёт',
    permissions: ['core.payroll.view', 'core.timesheet.view', 'core.official.view', 'core.dashboard.view'],
    defaultViews: [
      { view: 'sheets', permission: 'core.payroll.view' },
      { view: 'timesheet', permission: 'core.timesheet.view' },
      { view: 'official', permission: 'core.official.view' },
      { view: 'summary', permission: 'core.dashboard.view' },
    ],
  },
  {
    slug: 'cases',
    title: 'Дела',
    permissions: ['core.dashboard.view'],
    alsoAnyOf: ['core.accountable.view', 'core.employee.view', 'core.official.view'],
    defaultViews: [{ view: 'list', permission: 'core.dashboard.view' }],
  },
  {
    slug: 'hiring',
    title: 'Найм',
    permissions: [
      'hiring.candidate.view',
      'hiring.blacklist.view',
      'hiring.avito.view',
      'hiring.assistant.view',
    ],
    defaultViews: [
      { view: 'candidates', permission: 'hiring.candidate.view' },
      { view: 'blacklist', permission: 'hiring.blacklist.view' },
      { view: 'accounts', permission: 'hiring.avito.view' },
      { view: 'dialogs', permission: 'hiring.assistant.view' },
    ],
  },
  {
    slug: 'settings',
    title: 'Настройки',
    permissions: ['core.setting.view'],
    defaultViews: [{ view: 'general', permission: 'core.setting.view' }],
  },
] satisfies SectionDef[]);

/** The section with that slug, or undefined. */
export function sectionBySlug(slug: string): SectionDef | undefined {
  return SECTIONS.find((s) => s.slug === slug);
}
