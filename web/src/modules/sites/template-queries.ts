// The two changes of the site card's pay-sheet template tab: which template a site has, and which
// columns a template has.
// Decisions:
// - Both refresh the organisation root and the payroll root: the site record carries its template
//   ids and the template list its counters, and a pay sheet's column set arrives with its grid.
//   The payroll root is made stale by its literal word, never by importing the payroll section.
// - The refreshes are started after success and not awaited; neither change retries by itself.
import {
  setSiteTemplate,
  setTemplateColumns,
  type SiteTemplateIn,
  type TemplateColumnsIn,
} from '@/shared/api/endpoints/payroll';
import { useSectionChange } from './queries';

const КОРНИ = ['org', 'payroll'] as const;

export function useSetSiteTemplate() {
  return useSectionChange(
    ({ siteId, body }: { siteId: string; body: SiteTemplateIn }) => setSiteTemplate(siteId, body),
    'Шаблон объекта сохранён',
    КОРНИ,
  );
}

export function useSetTemplateColumns() {
  return useSectionChange(
    ({ templateId, body }: { templateId: string; body: TemplateColumnsIn }) =>
      setTemplateColumns(templateId, body),
    'Колонки шаблона сохранены',
    КОРНИ,
  );
}
