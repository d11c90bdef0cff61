// One icon per section, shared by the section rail and the palette, so a section looks the same
// wherever it is named. Kept apart from the sections registry because icons are components and
// the registry is plain data that anything may read.
import {
  RiBuilding4Line,
  RiCalculatorLine,
  RiSettings3Line,
  RiTaskLine,
  RiTeamLine,
  RiUserAddLine,
  RiWallet3Line,
  type RemixiconComponentType,
} from '@remixicon/react';
import type { SectionSlug } from './sections';

export const ЗНАЧКИ_РАЗДЕЛОВ: Readonly<Record<SectionSlug, RemixiconComponentType>> = Object.freeze({
  money: RiWallet3Line,
  people: RiTeamLine,
  sites: RiBuilding4Line,
  payroll: RiCalculatorLine,
  cases: RiTaskLine,
  hiring: RiUserAddLine,
  settings: RiSettings3Line,
});
