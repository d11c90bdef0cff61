// The card's tab «Реквизиты»: for now a placeholder body; the tab's own screen replaces this file.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { PeopleRoute } from '../../route';
import { ЗаготовкаВкладки } from './Заготовка';

export function PayoutsTab(_props: { employee: EmployeeOut; route: PeopleRoute }) {
  return (
    <ЗаготовкаВкладки
      название="Реквизиты"
      что="реквизиты, на которые человек получает деньги, и его заявления о них"
    />
  );
}
