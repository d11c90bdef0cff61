// Firing from the card: the header's "Уволить" and a modal that names what firing does instead of
// asking "are you sure". Firing is its own irreversible operation with a date and a reason, never
// a change of state.
// Decisions:
// - Without the edit right the modal says who fires and offers only "Понятно"; nothing is greyed.
// - The date must be whole before sending, since assignments close by that day.
// - The press goes through the action layer with the dialog's key, so a repeat after a lost answer
//   gets the first answer, not "already fired"; it outlives the dialog (`people.fire:<id>`).
// - The debt line reads the person's own debt first; without one it depends on whether old debts
//   were transferred, asked only while open and only with the right to see debts.
// - Closing clears the refusal and field errors; date and reason stay while the card is open. The
//   modal goes with the button once the person is fired.
// - The name is the server's, isolated and wrapping; a non-text name is the marker.
import { RiUserUnfollowLine } from '@remixicon/react';
import { useState } from 'react';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { состояниеПереноса, useПереносДолгов, type СостояниеПереноса } from '@/shared/debts/перенос';
import { ConfirmAction, fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import { имяЧеловека } from '@/shared/people/имя';
import { can } from '@/shared/rbac/permissions';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { TextField } from '@/shared/ui/text-field';
import { drawOr } from '@/shared/ui/unreadable';
import { ПРАВО_ДОЛГОВ } from '../dictionaries';
import { useFireMutation } from '../queries';

export const ТЕКСТЫ_УВОЛЬНЕНИЯ = {
  ждём: 'Увольнение уже оформляется, ждём ответ сервера. Второй запрос не отправляем.',
  дата: 'Укажите дату целиком, как 31.08.2026: по этому дню закроются назначения.',
  причина:
    'Причина обязательна: без неё запись об увольнении не сохранится, а через полгода никто не вспомнит, почему человек ушёл.',
} as const;

/** The debt line of the consequences. */
export function строкаДолга(hasDebt: boolean, перенос: СостояниеПереноса): string {
  if (hasDebt)
    return 'На человеке есть непогашенный долг: он останется и потребует решения руководства — сам он не спишется.';
  switch (перенос) {
    case 'перенесены':
      return 'Непогашенных долгов на человеке нет, закрывать после увольнения нечего.';
    case 'не перенесены':
      return 'В программе непогашенных долгов на человеке нет. Долги, которые были до начала работы в программе, — за форму, билеты, обучение, — ещё не перенесены. Перед увольнением сверьте их с книгой.';
    case 'неизвестно':
      return 'В программе непогашенных долгов на человеке нет.';
  }
}

export function FireDialog({ employee, canEdit }: { employee: EmployeeOut; canEdit: boolean }) {
  const [открыт, setОткрыт] = useState(false);
  const [дата, setДата] = useState(() => todayIso());
  const [причина, setПричина] = useState('');
  const [ошибки, setОшибки] = useState<{ дата?: string; причина?: string }>({});
  const action = useOneAction(useFireMutation(employee.id), {
    pendingText: ТЕКСТЫ_УВОЛЬНЕНИЯ.ждём,
    remember: `people.fire:${employee.id}`,
  });
  const видитДолги = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ДОЛГОВ,
  );
  const перенос = useПереносДолгов(открыт && canEdit && видитДолги && !employee.has_debt);

  const сменить = (open: boolean) => {
    setОткрыт(open);
    if (!open) setОшибки({});
  };

  const отправить = (close: () => void) =>
    action.run(
      (key) => {
        const найдено: typeof ошибки = {};
        if (!дата) найдено.дата = ТЕКСТЫ_УВОЛЬНЕНИЯ.дата;
        if (!причина.trim()) найдено.причина = ТЕКСТЫ_УВОЛЬНЕНИЯ.причина;
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        return { тело: { fired_at: дата, reason: причина.trim() }, ключПовтора: key };
      },
      { onSuccess: close },
    );

  return (
    <ConfirmAction
      trigger={
        <Button.Root type="button" variant="error" mode="stroke" size="xsmall">
          <Button.Icon as={RiUserUnfollowLine} />
          Уволить
        </Button.Root>
      }
      open={открыт}
      onOpenChange={сменить}
      icon={RiUserUnfollowLine}
      title="Уволить сотрудника?"
      description={
        <span className="[overflow-wrap:anywhere]">
          {drawOr(() => имяЧеловека(employee.display_name), 'display_name', employee.id)}. Действие
          необратимо: обратной кнопки у увольнения нет.
        </span>
      }
      consequences={
        <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-strong-950">
          <li>Живые назначения закроются, в новые табели человек не попадёт.</li>
          <li>{строкаДолга(employee.has_debt, состояниеПереноса(перенос))}</li>
          <li>Карточка и вся история остаются: расчётные листы и ведомости не трогаются.</li>
        </ul>
      }
      action={action}
      onConfirm={отправить}
      confirmText="Уволить"
      busyText="Увольняем…"
      fields={['fired_at', 'reason']}
      noRight={
        canEdit
          ? null
          : {
              title: 'Уволить нельзя',
              description: 'Увольнение выполняют кадры — у них есть отдельное право на это действие.',
              text: 'У вашей учётной записи нет права на увольнение, поэтому кнопка ничего не изменит. Попросите администратора выдать это право — либо передайте увольнение кадрам.',
            }
      }
    >
      <DateField
        id={`увольнение-дата-${employee.id}`}
        label="Дата увольнения"
        required
        value={дата}
        onChange={(iso) => setДата(iso)}
        error={ошибки.дата ?? fieldError(action.error, 'fired_at')}
        hint="Последний рабочий день. По нему закроются назначения."
      />
      <TextField
        id={`увольнение-причина-${employee.id}`}
        label="Причина увольнения"
        required
        placeholder="Например: по собственному желанию"
        value={причина}
        onChange={setПричина}
        error={ошибки.причина ?? fieldError(action.error, 'reason')}
        hint="Останется в карточке навсегда и попадёт в историю статусов."
      />
    </ConfirmAction>
  );
}
