// The panel "Правка карточки": the nine fields of a card a person may correct.
// Decisions:
// - The fields show the cached card until the first change, then a kept working copy, so a
//   refresh never overwrites what is typed.
// - Only changed fields are sent, compared with the card as editing began, so a colleague's change
//   meanwhile is not overwritten; an emptied field goes as null (erased); nothing changed, nothing
//   sent and the panel closes.
// - State, passport and birth date are not edited here: a state change is an event with its own
//   history, the passport is entered once and kept encrypted, dismissal has its own path.
// - A partly typed hiring date is refused, since it would silently erase the card's date.
// - Without the edit right the form fills in and the save explains; the press outlives the panel
//   (`people.edit:<id>`).
import { RiPhoneLine, RiUserLine } from '@remixicon/react';
import { useState } from 'react';
import type { EmployeeOut, EmployeePatch } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { PanelContentProps } from '@/layout/panel-registry';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { DateField } from '@/shared/ui/date-field';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { ДАТА_НЕДОПИСАНА, датаНедописана } from '../components/дата-приёма';
import { безТипа, EmploymentTypeField } from '../components/EmploymentTypeField';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { useEmployeeQuery, usePatchEmployeeMutation } from '../queries';

export const ТЕКСТЫ_ПРАВКИ = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но сохранить не выйдет. Право выдаёт администратор.',
  отказБезПрава:
    'Править карточки может тот, у кого есть право на реестр людей. Попросите администратора выдать его — набранное никуда не денется.',
  ждём: 'Карточка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.',
  фамилия: 'Фамилию стереть нельзя: по ней человека находят в реестре и в ведомости.',
  имя: 'Имя стереть нельзя: им человек подписывается в ведомости.',
} as const;

export interface ПоляПравки {
  last_name: string;
  first_name: string;
  middle_name: string;
  phone: string;
  phone_extra: string;
  city: string;
  personnel_no: string;
  employment_type_id: string;
  hired_at: string;
}

/** The body's fields, each shown with the server's text under it. */
export const ПОЛЯ_ПРАВКИ: readonly (keyof ПоляПравки)[] = [
  'last_name',
  'first_name',
  'middle_name',
  'phone',
  'phone_extra',
  'city',
  'personnel_no',
  'employment_type_id',
  'hired_at',
];

export function поляКарточки(card: EmployeeOut): ПоляПравки {
  return {
    last_name: card.last_name,
    first_name: card.first_name,
    middle_name: card.middle_name ?? '',
    phone: card.phone_normalized ?? '',
    phone_extra: card.phone_extra ?? '',
    city: card.city ?? '',
    personnel_no: card.personnel_no ?? '',
    employment_type_id: card.employment_type_id ?? NO_VALUE,
    hired_at: card.hired_at ?? '',
  };
}

/** A field as it goes on the wire: trimmed text or null, the type or null, the date or null. */
function наПровод(key: keyof ПоляПравки, value: string): string | null {
  if (key === 'employment_type_id') return безТипа(value);
  if (key === 'hired_at') return value || null;
  if (key === 'last_name' || key === 'first_name') return value.trim();
  return value.trim() === '' ? null : value.trim();
}

/** The body of the change: only the fields whose wire value differs from the card's at the start. */
export function телоПравки(начало: ПоляПравки, теперь: ПоляПравки): EmployeePatch {
  const body: EmployeePatch = {};
  for (const key of Object.keys(начало) as (keyof ПоляПравки)[]) {
    const было = наПровод(key, начало[key]);
    const стало = наПровод(key, теперь[key]);
    if (было !== стало) (body as Record<string, string | null>)[key] = стало;
  }
  return body;
}

export function EditEmployeePanel({ id, onClose }: PanelContentProps) {
  const card = useEmployeeQuery(id);
  if (!card.data) {
    if (card.error)
      return (
        <ErrorState subject="карточка человека" error={card.error} onRetry={() => void card.refetch()} />
      );
    return (
      <div aria-hidden className="flex flex-col gap-3">
        <Skeleton className="h-9 w-full" />
        <Skeleton className="h-9 w-full" />
        <Skeleton className="h-9 w-2/3" />
      </div>
    );
  }
  return <EditForm id={id} card={card.data} onClose={onClose} />;
}

function EditForm({ id, card, onClose }: { id: string; card: EmployeeOut; onClose: () => void }) {
  const canEdit = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const [правка, setПравка] = useState<{ начало: ПоляПравки; поля: ПоляПравки } | null>(null);
  const [ошибки, setОшибки] = useState<{ last_name?: string; first_name?: string; hired_at?: string }>({});
  const [датаНабрана, setДатаНабрана] = useState('');
  const patch = usePatchEmployeeMutation(id);
  const action = useOneAction(patch, { pendingText: ТЕКСТЫ_ПРАВКИ.ждём, remember: `people.edit:${id}` });
  const сервер = (name: keyof ПоляПравки) => fieldError(action.error, name);
  const поля = правка?.поля ?? поляКарточки(card);

  const задать = (key: keyof ПоляПравки) => (value: string) =>
    setПравка((п) => {
      const начало = п?.начало ?? поляКарточки(card);
      return { начало, поля: { ...(п?.поля ?? начало), [key]: value } };
    });

  const сохранить = () =>
    action.run(
      () => {
        const найдено: typeof ошибки = {};
        if (!поля.last_name.trim()) найдено.last_name = ТЕКСТЫ_ПРАВКИ.фамилия;
        if (!поля.first_name.trim()) найдено.first_name = ТЕКСТЫ_ПРАВКИ.имя;
        if (датаНедописана(поля.hired_at, датаНабрана)) найдено.hired_at = ДАТА_НЕДОПИСАНА;
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        const body = правка ? телоПравки(правка.начало, правка.поля) : {};
        if (Object.keys(body).length > 0) return body;
        onClose();
        return NOT_SENT;
      },
      { onSuccess: () => onClose() },
    );

  return (
    <PanelForm
      label="Правка карточки"
      action={action}
      onSubmit={сохранить}
      onCancel={onClose}
      noRight={canEdit ? null : { warning: ТЕКСТЫ_ПРАВКИ.безПрава, refusal: ТЕКСТЫ_ПРАВКИ.отказБезПрава }}
      fields={ПОЛЯ_ПРАВКИ}
      submitText="Сохранить"
      busyText="Сохраняем…"
    >
      <TextField
        id="edit-employee-last-name"
        label="Фамилия"
        required
        icon={RiUserLine}
        value={поля.last_name}
        onChange={задать('last_name')}
        error={ошибки.last_name ?? сервер('last_name')}
      />
      <TextField
        id="edit-employee-first-name"
        label="Имя"
        required
        value={поля.first_name}
        onChange={задать('first_name')}
        error={ошибки.first_name ?? сервер('first_name')}
      />
      <TextField
        id="edit-employee-middle-name"
        label="Отчество"
        value={поля.middle_name}
        onChange={задать('middle_name')}
        error={сервер('middle_name')}
        hint="Пусто — значит отчества нет в документах, и оно будет стёрто."
      />
      <TextField
        id="edit-employee-phone"
        label="Телефон"
        type="tel"
        inputMode="tel"
        icon={RiPhoneLine}
        value={поля.phone}
        onChange={задать('phone')}
        error={сервер('phone')}
        hint="Пишите как удобно: сервер приведёт номер к единому виду."
      />
      <TextField
        id="edit-employee-phone-extra"
        label="Второй телефон"
        type="tel"
        inputMode="tel"
        value={поля.phone_extra}
        onChange={задать('phone_extra')}
        error={сервер('phone_extra')}
        hint="Родственник или второй номер самого человека: на вахте первый бывает вне сети."
      />
      <TextField
        id="edit-employee-city"
        label="Город"
        value={поля.city}
        onChange={задать('city')}
        error={сервер('city')}
        hint="Город человека, а не объекта: по нему считают дорогу на вахту."
      />
      <TextField
        id="edit-employee-personnel-no"
        label="Табельный номер"
        value={поля.personnel_no}
        onChange={задать('personnel_no')}
        error={сервер('personnel_no')}
        hint="Номер из кадровой системы заказчика. Без него в карточке стоит «не присвоен»."
      />
      <EmploymentTypeField
        id="edit-employee-employment-type"
        value={поля.employment_type_id}
        onChange={задать('employment_type_id')}
        error={сервер('employment_type_id')}
      />
      <DateField
        id="edit-employee-hired-at"
        label="Дата приёма"
        value={поля.hired_at}
        onChange={(iso, набрано) => {
          setДатаНабрана(набрано);
          задать('hired_at')(iso);
        }}
        error={ошибки.hired_at ?? сервер('hired_at')}
        hint="С неё считается стаж и первая вахта — а от первой вахты зависит компенсация билета."
      />
    </PanelForm>
  );
}
