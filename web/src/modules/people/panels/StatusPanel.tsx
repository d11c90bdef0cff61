// The panel "Смена статуса": a reversible change of the person's state, its basis kept in the
// state history.
// Decisions:
// - Firing is never offered (its own operation); every other state is, a return to work included.
// - The current state is refused: "from A to A" adds nothing to the history.
// - Submit checks in order: the right, a change on its way, the field. Without the right the form
//   still fills in, a warning says so from the start.
// - The toast names the register tab the person now belongs to, reckoned from the address's tab,
//   since the person may vanish from the list beside.
// - The change carries the form's key; the press outlives the panel (`people.status:<id>`).
// - Name and state above the panel are read on their own; the name is isolated and wraps.
import { useState } from 'react';
import { useLocation } from 'react-router';
import type { EmployeeStatus } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';
import { statusTitle, STATUS_TITLES, ПРАВО_ПРАВКИ } from '../dictionaries';
import { ТекстСервера } from '../показ';
import { useEmployeeQuery, useStatusMutation } from '../queries';
import { registryTabAtLocation } from '../route';

/** The states offered, in this order: firing has its own button. */
export const СОСТОЯНИЯ_ПАНЕЛИ: readonly EmployeeStatus[] = [
  'on_shift',
  'between_shifts',
  'reserve',
  'leave',
  'sick',
];

export const ТЕКСТЫ_СТАТУСА = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но статус не сменится. Право выдаёт администратор.',
  отказБезПрава:
    'Менять статус может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Статус уже меняется, ждём ответ сервера. Второй запрос не отправляем.',
  невыбран: 'Выберите новый статус — иначе непонятно, на какой менять.',
} as const;

/** The body's fields the panel shows the server's texts under. */
export const ПОЛЯ_СТАТУСА = ['status', 'basis'] as const;

export function тотЖеСтатус(title: string): string {
  return `Человек уже в состоянии «${title}». Выберите другой статус — запись «из А в А» истории ничего не добавит.`;
}

/** The one line above a card's panel: whose card it is and where he stands now. */
export function EmployeeLine({ id }: { id: string }) {
  const card = useEmployeeQuery(id);
  if (!card.data) return card.isPending ? <Skeleton className="h-4 w-2/3" /> : null;
  return (
    <p className="text-paragraph-sm text-text-sub-600">
      <ТекстСервера>{drawOr(() => имяЧеловека(card.data.display_name), 'display_name', id)}</ТекстСервера> ·
      сейчас «{drawOr(() => statusTitle(card.data.status), 'status', id)}»
    </p>
  );
}

export function StatusPanel({ id, onClose }: PanelContentProps) {
  const { pathname, search } = useLocation();
  const card = useEmployeeQuery(id);
  const сменить = useStatusMutation(id, registryTabAtLocation(pathname, search));
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const [статус, setСтатус] = useState<string>(NO_VALUE);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const action = useOneAction(сменить, { pendingText: ТЕКСТЫ_СТАТУСА.ждём, remember: `people.status:${id}` });

  const отправить = () =>
    action.run(
      (key) => {
        const найдено =
          статус === NO_VALUE
            ? ТЕКСТЫ_СТАТУСА.невыбран
            : card.data?.status === статус
              ? тотЖеСтатус(statusTitle(статус))
              : null;
        setОшибка(найдено);
        if (найдено) return NOT_SENT;
        return {
          тело: { status: статус as EmployeeStatus, basis: основание.trim() || null },
          ключПовтора: key,
        };
      },
      { onSuccess: () => onClose() },
    );

  return (
    <div className="flex flex-col gap-4">
      <EmployeeLine id={id} />
      <PanelForm
        label="Смена статуса"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={можно ? null : { warning: ТЕКСТЫ_СТАТУСА.безПрава, refusal: ТЕКСТЫ_СТАТУСА.отказБезПрава }}
        fields={ПОЛЯ_СТАТУСА}
        submitText="Сменить статус"
        busyText="Меняем статус…"
      >
        <SelectField
          id={`статус-${id}`}
          label="Новый статус"
          required
          value={статус}
          onChange={(v) => {
            setСтатус(v);
            setОшибка(null);
          }}
          options={СОСТОЯНИЯ_ПАНЕЛИ.map((s) => ({ value: s, label: STATUS_TITLES[s] }))}
          placeholder="Выберите статус"
          error={ошибка ?? fieldError(action.error, 'status')}
          hint="Увольнение делается отдельно, кнопкой «Уволить»: там обязательны дата и причина."
        />
        <TextField
          id={`статус-основание-${id}`}
          label="Основание"
          placeholder="Приказ № 12 от 01.08.2026"
          value={основание}
          onChange={setОснование}
          error={fieldError(action.error, 'basis')}
          hint="Останется в истории статусов. Без него через полгода никто не вспомнит, почему статус сменился."
        />
      </PanelForm>
    </div>
  );
}
