// The panel "Закрытие назначения" (`asgn-close:<assignment id>`): sets the last day of an
// open-ended assignment. The assignment stays; a wrong day is mended by a new assignment.
// Decisions:
// - The field asks for the last WORKED day, not the first day off: one day of difference is one
//   shift in the timesheet, so the hint says it in words.
// - No idempotency key: closing on a day is the same request however often it is sent, and the
//   server refuses an assignment that is closed already.
// - Success closes the panel; the toast says the person was taken off the site.
import { useRef, useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ФормаПанели } from '../components/ФормаПанели';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { useCloseAssignmentMutation } from '../queries';

export const ТЕКСТЫ_ЗАКРЫТИЯ = {
  безПрава: 'Права на правку карточек у вас нет: назначение не закроется. Право выдаёт администратор.',
  отказБезПрава:
    'Закрывать назначения может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Назначение уже закрывается, ждём ответ сервера.',
  день: 'Укажите последний день: без него назначение так и останется живым.',
} as const;

export function CloseAssignmentPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const закрыть = useCloseAssignmentMutation();
  const [день, setДень] = useState(todayIso);
  const [ошибка, setОшибка] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const идёт = useRef(false);

  const отправить = () => {
    if (!можно) return setОтказ(ТЕКСТЫ_ЗАКРЫТИЯ.отказБезПрава);
    if (идёт.current) return setОтказ(ТЕКСТЫ_ЗАКРЫТИЯ.ждём);
    setОтказ(null);
    if (!день) return setОшибка(ТЕКСТЫ_ЗАКРЫТИЯ.день);
    setОшибка(null);
    идёт.current = true;
    закрыть.mutate(
      { assignmentId: id, dateTo: день },
      {
        onSuccess: () => onClose(),
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  return (
    <ФормаПанели
      onSubmit={отправить}
      onCancel={onClose}
      безПрава={можно ? null : ТЕКСТЫ_ЗАКРЫТИЯ.безПрава}
      ошибка={закрыть.error}
      отказ={отказ}
      кнопка="Закрыть назначение"
      ждём="Закрываем…"
      pending={закрыть.isPending}
      опасно
    >
      <p className="text-paragraph-sm text-text-sub-600">
        Назначение перестанет быть живым: человек уйдёт из укомплектованности объекта и из новых табелей. Уже
        сданные табели и ведомости не трогаются.
      </p>
      <DateField
        id={`закрытие-день-${id}`}
        label="Последний рабочий день"
        required
        value={день}
        onChange={(v) => {
          setДень(v);
          setОшибка(null);
        }}
        error={ошибка}
        hint="Именно последний отработанный день, а не первый нерабочий: разница в один день — это одна смена в табеле."
      />
    </ФормаПанели>
  );
}
