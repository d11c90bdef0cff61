// The card's tab «Назначения»: for now a placeholder body; the tab's own screen replaces this file.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { PeopleRoute } from '../../route';
import { ЗаготовкаВкладки } from './Заготовка';

export function AssignmentsTab(_props: { employee: EmployeeOut; route: PeopleRoute }) {
  return (
    <ЗаготовкаВкладки название="Назначения" что="назначения человека на посты с тарифами и часы по месяцам" />
  );
}
