// The panel "Новый сотрудник": the fields of a new card, the duplicate warning before saving, and
// the save that opens the new card at once.
// Decisions:
// - The duplicate check runs when the phone or passport loses focus, never per keystroke (ten of
//   eleven requests would be for an unfinished number), with a phone or a whole passport; it warns,
//   never blocks, and a failed check shows nothing.
// - One key per filled form, kept after a broken connection (the same key returns the card made),
//   renewed after a refusal. No record yet, so the press does not outlive the panel.
// - Without the edit right the form fills in, a warning says so, and save explains.
// - All errors show at once and block sending; the passport goes whole or not at all; a partly
//   typed hiring date is refused.
// - No state is sent (the server puts new people in reserve); after the save the register opens
//   on the answered state with the new row open, as a new entry, since "На вахте" would hide it.
// - The passport stays in this form; the check's answer is kept in memory only.
import { RiErrorWarningFill, RiPhoneLine, RiUserLine } from '@remixicon/react';
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import type { DuplicatesQuery, EmployeeIn } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { PanelContentProps } from '@/layout/panel-registry';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { parseSearch, popPanel } from '@/shared/routing/search';
import { formatPhone } from '@/shared/text/phone';
import { DateField } from '@/shared/ui/date-field';
import * as Hint from '@/shared/ui/hint';
import { NO_VALUE } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { DuplicateNotice } from '../components/DuplicateNotice';
import { ДАТА_НЕДОПИСАНА, датаНедописана } from '../components/дата-приёма';
import { безТипа, EmploymentTypeField } from '../components/EmploymentTypeField';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { useCreateEmployeeMutation, useDuplicatesQuery } from '../queries';
import { DEFAULT_VIEW, FILTER_STATUS, peopleHref, setFilter } from '../route';

export const ТЕКСТЫ = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но сохранить человека не выйдет. Право выдаёт администратор.',
  отказБезПрава:
    'Заводить людей может тот, у кого есть право на правку карточек. Попросите администратора выдать его — форма при этом никуда не денется.',
  ждём: 'Карточка уже создаётся, ждём ответ сервера. Второй запрос не отправляем.',
  фамилия: 'Введите фамилию — по ней человека будут искать в реестре.',
  имя: 'Введите имя: в ведомости человек подписывается фамилией и именем.',
  паспорт: 'Паспорт заводится целиком: серия и номер вместе. По половине проверка на дубль не сработает.',
  подсказкаПаспорта:
    'Паспорт хранится зашифрованным, наружу уходят только последние четыре знака. Нужен он для проверки на дубль.',
  заметкаДубля:
    'Это предупреждение, а не запрет: у заказчика встречаются полные тёзки. Откройте найденную карточку и решите сами — заводить нового или работать с прежним.',
} as const;

/** The body's fields the form shows the server's texts under. */
export const ПОЛЯ_НОВОГО = [
  'last_name',
  'first_name',
  'middle_name',
  'phone',
  'city',
  'employment_type_id',
  'hired_at',
  'passport_series',
  'passport_number',
] as const;

interface Поля {
  фамилия: string;
  имя: string;
  отчество: string;
  телефон: string;
  город: string;
  тип: string;
  приём: string;
  серия: string;
  номер: string;
}

const ПУСТО: Поля = {
  фамилия: '',
  имя: '',
  отчество: '',
  телефон: '',
  город: '',
  тип: NO_VALUE,
  приём: '',
  серия: '',
  номер: '',
};

interface Ошибки {
  фамилия?: string;
  имя?: string;
  паспорт?: string;
  приём?: string;
}

const илиNull = (text: string) => (text.trim() === '' ? null : text.trim());

/** The errors of a filled form; empty when it may be sent. */
export function проверить(п: Поля, приёмНабран = ''): Ошибки {
  const ошибки: Ошибки = {};
  if (датаНедописана(п.приём, приёмНабран)) ошибки.приём = ДАТА_НЕДОПИСАНА;
  if (!п.фамилия.trim()) ошибки.фамилия = ТЕКСТЫ.фамилия;
  if (!п.имя.trim()) ошибки.имя = ТЕКСТЫ.имя;
  if (Boolean(п.серия.trim()) !== Boolean(п.номер.trim())) ошибки.паспорт = ТЕКСТЫ.паспорт;
  return ошибки;
}

export function телоНового(п: Поля): EmployeeIn {
  return {
    last_name: п.фамилия.trim(),
    first_name: п.имя.trim(),
    middle_name: илиNull(п.отчество),
    phone: илиNull(п.телефон),
    city: илиNull(п.город),
    employment_type_id: безТипа(п.тип),
    hired_at: п.приём || null,
    passport_series: илиNull(п.серия),
    passport_number: илиNull(п.номер),
  };
}

/** What the duplicate check asks, or null when it does not run. */
export function запросДубля(phone: string, series: string, number: string): DuplicatesQuery | null {
  if (!phone && !(series && number)) return null;
  return {
    ...(phone ? { phone } : {}),
    ...(series ? { passport_series: series } : {}),
    ...(number ? { passport_number: number } : {}),
  };
}

export function NewEmployeePanel({ onClose }: Pick<PanelContentProps, 'onClose'>) {
  const navigate = useNavigate();
  const location = useLocation();
  const canEdit = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const [поля, setПоля] = useState<Поля>(ПУСТО);
  const [ошибки, setОшибки] = useState<Ошибки>({});
  const [приёмНабран, setПриёмНабран] = useState('');
  const [проверка, setПроверка] = useState<DuplicatesQuery | null>(null);
  const create = useCreateEmployeeMutation();
  const action = useOneAction(create, { pendingText: ТЕКСТЫ.ждём });
  const сервер = (name: string) => fieldError(action.error, name);
  const дубли = useDuplicatesQuery(проверка ?? {}, проверка !== null);

  const задать = (имя: keyof Поля) => (value: string) => setПоля((п) => ({ ...п, [имя]: value }));
  const проверитьДубль = () =>
    setПроверка(запросДубля(поля.телефон.trim(), поля.серия.trim(), поля.номер.trim()));

  const сохранить = () =>
    action.run(
      (key) => {
        const найдено = проверить(поля, приёмНабран);
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        return { тело: телоНового(поля), ключПовтора: key };
      },
      {
        onSuccess: (card) => {
          if (!card) return;
          const { tab: _tab, ...search } = popPanel(parseSearch(location.search));
          navigate(peopleHref(DEFAULT_VIEW, setFilter(search, FILTER_STATUS, card.status), card.id));
        },
      },
    );

  return (
    <PanelForm
      label="Новый сотрудник"
      action={action}
      onSubmit={сохранить}
      onCancel={onClose}
      noRight={canEdit ? null : { warning: ТЕКСТЫ.безПрава, refusal: ТЕКСТЫ.отказБезПрава }}
      fields={ПОЛЯ_НОВОГО}
      submitText="Создать сотрудника"
      busyText="Создаём карточку…"
    >
      <TextField
        id="new-employee-last-name"
        label="Фамилия"
        required
        icon={RiUserLine}
        value={поля.фамилия}
        onChange={задать('фамилия')}
        placeholder="Иванов"
        error={ошибки.фамилия ?? сервер('last_name')}
      />
      <TextField
        id="new-employee-first-name"
        label="Имя"
        required
        value={поля.имя}
        onChange={задать('имя')}
        placeholder="Сергей"
        error={ошибки.имя ?? сервер('first_name')}
      />
      <TextField
        id="new-employee-middle-name"
        label="Отчество"
        value={поля.отчество}
        onChange={задать('отчество')}
        placeholder="Петрович"
        error={сервер('middle_name')}
        hint="Необязательно: у части людей отчества нет в документах."
      />
      <TextField
        id="new-employee-phone"
        label="Телефон"
        type="tel"
        inputMode="tel"
        icon={RiPhoneLine}
        value={поля.телефон}
        onChange={задать('телефон')}
        onBlur={проверитьДубль}
        placeholder={formatPhone('79991234567') ?? undefined}
        error={сервер('phone')}
        hint="Пишите как удобно: сервер приведёт номер к единому виду и проверит, нет ли такого человека."
      />
      <TextField
        id="new-employee-city"
        label="Город"
        value={поля.город}
        onChange={задать('город')}
        placeholder="Новосибирск"
        error={сервер('city')}
        hint="Город человека, а не объекта: по нему считают дорогу на вахту."
      />
      <EmploymentTypeField
        id="new-employee-employment-type"
        value={поля.тип}
        onChange={задать('тип')}
        error={сервер('employment_type_id')}
        hint="Штат, договор, самозанятый — от типа зависит представление в реестре."
      />
      <DateField
        id="new-employee-hired-at"
        label="Дата приёма"
        value={поля.приём}
        onChange={(iso, набрано) => {
          setПриёмНабран(набрано);
          задать('приём')(iso);
        }}
        error={ошибки.приём ?? сервер('hired_at')}
        hint="С неё считается стаж и первая вахта. Можно заполнить позже."
      />
      <div className="flex flex-col gap-1">
        <div className="grid grid-cols-2 gap-3">
          <TextField
            id="new-employee-passport-series"
            label="Серия паспорта"
            inputMode="numeric"
            autoComplete="off"
            maxLength={16}
            value={поля.серия}
            onChange={задать('серия')}
            onBlur={проверитьДубль}
            placeholder="4510"
            error={сервер('passport_series')}
          />
          <TextField
            id="new-employee-passport-number"
            label="Номер паспорта"
            inputMode="numeric"
            autoComplete="off"
            maxLength={32}
            value={поля.номер}
            onChange={задать('номер')}
            onBlur={проверитьДубль}
            placeholder="123456"
            error={сервер('passport_number')}
          />
        </div>
        {ошибки.паспорт ? (
          <Hint.Root hasError>
            <Hint.Icon as={RiErrorWarningFill} />
            {ошибки.паспорт}
          </Hint.Root>
        ) : (
          <Hint.Root>{ТЕКСТЫ.подсказкаПаспорта}</Hint.Root>
        )}
      </div>
      <DuplicateNotice report={дубли.isError ? null : дубли.data} note={ТЕКСТЫ.заметкаДубля} />
    </PanelForm>
  );
}
