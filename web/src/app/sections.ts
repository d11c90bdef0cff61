// The one registry of the seven sections as the application wires them: each section's icon and
// its screen, loaded as its own chunk. The shell receives it from the route table; the section
// data itself (titles, rights, default views) lives with the access rules in shared, where the
// start route of the session can read it.
// Decisions:
// - The application is the only place that knows every section: the frame draws what it is
//   handed and a section never sees its neighbours, so adding a section touches this file, the
//   section data and nothing in the frame.
// - Kept as a record over the section slugs: a section missing here does not build.
// - The sites section loads the people section's panel registrations with its own chunk: the site
//   card opens the post-staffing wizard, which belongs to the people section, and a deputy who went
//   from the pay sheets straight to a site got the wizard's stand-in text instead of the wizard.
import {
  RiBuilding4Line,
  RiCalculatorLine,
  RiSettings3Line,
  RiTaskLine,
  RiTeamLine,
  RiUserAddLine,
  RiWallet3Line,
} from '@remixicon/react';
import { экранРаздела, type РеестрРазделов } from '@/layout/section-registry';

export const РАЗДЕЛЫ: РеестрРазделов = Object.freeze({
  money: {
    значок: RiWallet3Line,
    экран: экранРаздела(() => import('@/modules/money/MoneySection'), 'MoneySection'),
  },
  people: {
    значок: RiTeamLine,
    экран: экранРаздела(() => import('@/modules/people/PeopleSection'), 'PeopleSection'),
  },
  sites: {
    значок: RiBuilding4Line,
    экран: экранРаздела(
      () =>
        Promise.all([
          import('@/modules/sites/SitesSection'),
          import('@/modules/people/panels/register'),
        ]).then(([sites]) => sites),
      'SitesSection',
    ),
  },
  payroll: {
    значок: RiCalculatorLine,
    экран: экранРаздела(() => import('@/modules/payroll/PayrollSection'), 'PayrollSection'),
  },
  cases: {
    значок: RiTaskLine,
    экран: экранРаздела(() => import('@/modules/cases/CasesSection'), 'CasesSection'),
    безПредставления: true,
  },
  hiring: {
    значок: RiUserAddLine,
    экран: экранРаздела(() => import('@/modules/hiring/HiringSection'), 'HiringSection'),
  },
  settings: {
    значок: RiSettings3Line,
    экран: экранРаздела(() => import('@/modules/settings/SettingsSection'), 'SettingsSection'),
  },
});
