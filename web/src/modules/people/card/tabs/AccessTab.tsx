// The card's tab «Доступ»: for now a placeholder body; the tab's own screen replaces this file.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { PeopleRoute } from '../../route';
import { ЗаготовкаВкладки } from './Заготовка';

export function AccessTab(_props: { employee: EmployeeOut; route: PeopleRoute }) {
  return (
    <ЗаготовкаВкладки
      название="Доступ"
      что="учётная запись человека, приглашение в личный кабинет и его телефоны"
    />
  );
}
