// The two changes of the site card's pay-sheet template tab: which template a site has, and which
// columns a template has.
// Decisions:
// - Both refresh the organisation root and the payroll root: the site record carries its template
//   ids and the template list its counters, and a pay sheet's column set arrives with its grid.
//   The payroll root is made stale by its literal word, never by importing the payroll section.
// - The refreshes are started after success and not awaited; neither change retries by itself.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import {
  setSiteTemplate,
  setTemplateColumns,
  type SiteTemplateIn,
  type TemplateColumnsIn,
} from '@/shared/api/endpoints/payroll';
import { подтверждение } from '@/shared/ui/toast/подтверждение';

function useTemplateChange<V, R>(mutationFn: (variables: V) => Promise<R>, что: string) {
  const client = useQueryClient();
  return useMutation({
    mutationFn,
    retry: false,
    meta: подтверждение(что),
    onSuccess: () => {
      void client.invalidateQueries({ queryKey: ['org'] });
      void client.invalidateQueries({ queryKey: ['payroll'] });
    },
  });
}

export function useSetSiteTemplate() {
  return useTemplateChange(
    ({ siteId, body }: { siteId: string; body: SiteTemplateIn }) => setSiteTemplate(siteId, body),
    'Шаблон объекта сохранён',
  );
}

export function useSetTemplateColumns() {
  return useTemplateChange(
    ({ templateId, body }: { templateId: string; body: TemplateColumnsIn }) =>
      setTemplateColumns(templateId, body),
    'Колонки шаблона сохранены',
  );
}
