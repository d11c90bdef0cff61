// The panel "Закрытие назначения" (`asgn-close:<assignment id>`): sets the last day of an
// open-ended assignment. The assignment stays; a wrong day is mended by a new assignment.
// Decisions:
// - The field asks for the last WORKED day, not the first day off: one day of difference is one
//   shift in the timesheet, so the hint says it in words.
// - The close carries the form's idempotency key: the server refuses an assignment that is closed
//   already, so a press repeated after a lost answer would read "already closed" for a close that
//   went through; with the key it gets the first answer. The press outlives the panel
//   (`people.close:<assignment id>`).
// - Success closes the panel; the toast says the person was taken off the site.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { DateField, todayIso } from '@/shared/ui/date-field';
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
  const action = useOneAction(закрыть, { pendingText: ТЕКСТЫ_ЗАКРЫТИЯ.ждём, remember: `people.close:${id}` });

  const отправить = () =>
    action.run(
      (key) => {
        setОшибка(день ? null : ТЕКСТЫ_ЗАКРЫТИЯ.день);
        return день ? { assignmentId: id, dateTo: день, ключПовтора: key } : NOT_SENT;
      },
      { onSuccess: () => onClose() },
    );

  return (
    <PanelForm
      label="Закрытие назначения"
      action={action}
      onSubmit={отправить}
      onCancel={onClose}
      noRight={можно ? null : { warning: ТЕКСТЫ_ЗАКРЫТИЯ.безПрава, refusal: ТЕКСТЫ_ЗАКРЫТИЯ.отказБезПрава }}
      fields={['date_to']}
      submitText="Закрыть назначение"
      busyText="Закрываем…"
      danger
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
        error={ошибка ?? fieldError(action.error, 'date_to')}
        hint="Именно последний отработанный день, а не первый нерабочий: разница в один день — это одна смена в табеле."
      />
    </PanelForm>
  );
}
