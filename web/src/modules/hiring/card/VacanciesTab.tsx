// The «Вакансии» tab of a job-board account's card. Not built yet: it says so in place, and the
// tab's address is already the real one.
import { RiToolsLine } from '@remixicon/react';
import { EmptyState } from '@/shared/ui/screen-state';
import type { AccountOut } from '../api/platform';
import type { HiringRoute } from '../route';

export function VacanciesTab(_props: { account: AccountOut; route: HiringRoute }) {
  return (
    <EmptyState
      icon={RiToolsLine}
      title="Вакансии записи скоро появятся"
      description="Этот экран раздела ещё в работе. Адрес вкладки уже настоящий: ссылка на неё откроет то же место, когда экран будет готов."
    />
  );
}
