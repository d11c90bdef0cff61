// The card's tab «Долги»: for now a placeholder body; the tab's own screen replaces this file.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { PeopleRoute } from '../../route';
import { ЗаготовкаВкладки } from './Заготовка';

export function DebtsTab(_props: { employee: EmployeeOut; route: PeopleRoute }) {
  return <ЗаготовкаВкладки название="Долги" что="долги человека с остатками, билет и выданная форма" />;
}
