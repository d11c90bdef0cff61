// The panel «Новый кандидат»: a person taken in by hand; a panel, not a modal, since a new card
// can be undone (merged or moved to «Не согласован»).
// Decisions:
// - One key per filled form (the action layer), so a double press or a repeat after a lost answer
//   never makes two copies; a press while pending is refused in words.
// - The duplicate check runs on blur of surname or phone, never per keystroke: by phone once it
//   has ten digits, else by trimmed surname, else the previous check stays; cached checks answer.
// - A duplicate warns and never forbids: the save button stays.
// - The body is the eight fields, trimmed, empty as null; a partial birth date is refused, since
//   the blacklist check needs it.
// - Success opens the returned card as a new history entry with empty search; with `repeat` it is
//   the existing person's card.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { DateField } from '@/shared/ui/date-field';
import { TextField } from '@/shared/ui/text-field';
import type { CandidateIn, DuplicateSearchQuery } from '../api/candidates';
import { DuplicateNotice } from '../components/DuplicateNotice';
import { КТО_ПРАВИТ, ПРАВО_ПРАВКИ, useNoRight } from '../components/gate';
import { useCreateCandidateMutation, useDuplicateSearchQuery } from '../queries';
import { candidateHref } from '../route';

/** Digits a phone must hold before the check searches by it. */
export const ПОЛНЫЙ_НОМЕР = 10;

export const ЗАМЕТКА_ДУБЛЯ =
  'Это предупреждение, а не запрет: тёзки встречаются. Откройте найденную карточку и решите сами — если человек тот же, отклик лучше прикрепить к ней.';
export const НЕТ_ПРАВА =
  'Заводить кандидатов может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_СОЗДАЁТСЯ = 'Карточка уже создаётся, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН =
  'Нужна хотя бы фамилия или телефон: без того и другого карточку невозможно ни найти, ни склеить с откликом.';
export const ДАТА_НЕ_ДОПИСАНА = 'Дата набрана не до конца — допишите её или сотрите.';

/** What the duplicate check searches by for these fields, or null to leave the last check. */
export function поискДубля(фамилия: string, телефон: string): DuplicateSearchQuery | null {
  if (телефон.replace(/\D/g, '').length >= ПОЛНЫЙ_НОМЕР) return { phone: телефон };
  const f = фамилия.trim();
  return f !== '' ? { last_name: f } : null;
}

interface Поля {
  last_name: string;
  first_name: string;
  middle_name: string;
  phone: string;
  city: string;
  region: string;
  birth_date: string;
  guard_license_no: string;
}

const ПУСТО: Поля = {
  last_name: '',
  first_name: '',
  middle_name: '',
  phone: '',
  city: '',
  region: '',
  birth_date: '',
  guard_license_no: '',
};

/** The body's fields, each shown under its own field. */
const ПОЛЯ: readonly (keyof Поля)[] = Object.keys(ПУСТО) as (keyof Поля)[];

const илиНичего = (v: string) => (v.trim() === '' ? null : v.trim());

/** The body of the creation: exactly the form's eight fields. */
export function телоКандидата(поля: Поля): CandidateIn {
  return {
    last_name: илиНичего(поля.last_name),
    first_name: илиНичего(поля.first_name),
    middle_name: илиНичего(поля.middle_name),
    phone: илиНичего(поля.phone),
    city: илиНичего(поля.city),
    region: илиНичего(поля.region),
    guard_license_no: илиНичего(поля.guard_license_no),
    birth_date: поля.birth_date === '' ? null : поля.birth_date,
  };
}

export function NewCandidatePanel({ onClose }: { onClose: () => void }) {
  const navigate = useNavigate();
  const нетПрава = useNoRight(ПРАВО_ПРАВКИ, {
    что: 'заводить кандидатов',
    кто: КТО_ПРАВИТ,
    отказ: НЕТ_ПРАВА,
  });
  const создание = useOneAction(useCreateCandidateMutation(), { pendingText: УЖЕ_СОЗДАЁТСЯ });
  const [поля, setПоля] = useState<Поля>(ПУСТО);
  const [датаНабрана, setДатаНабрана] = useState('');
  const [поиск, setПоиск] = useState<DuplicateSearchQuery | null>(null);
  const [ошибкаФамилии, setОшибкаФамилии] = useState<string | null>(null);
  const [ошибкаДаты, setОшибкаДаты] = useState<string | null>(null);
  const дубли = useDuplicateSearchQuery(поиск ?? {}, поиск !== null);

  const поле = (имя: keyof Поля) => (value: string) => setПоля((п) => ({ ...п, [имя]: value }));
  const проверитьДубли = () => {
    const next = поискДубля(поля.last_name, поля.phone);
    if (next) setПоиск(next);
  };

  const отправить = () =>
    создание.run(
      (key) => {
        const безФамилииИТелефона = поля.last_name.trim() === '' && поля.phone.trim() === '';
        const датаНеДописана = поля.birth_date === '' && датаНабрана.trim() !== '';
        setОшибкаФамилии(безФамилииИТелефона ? НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН : null);
        setОшибкаДаты(датаНеДописана ? ДАТА_НЕ_ДОПИСАНА : null);
        if (безФамилииИТелефона || датаНеДописана) return NOT_SENT;
        return { body: телоКандидата(поля), key };
      },
      { onSuccess: (card) => card && navigate(candidateHref(card.id)) },
    );
  const сервер = (имя: keyof Поля) => fieldError(создание.error, имя);
  /** A field with nothing but its value and the server's text under it. */
  const простое = (имя: 'first_name' | 'middle_name' | 'city' | 'region', label: string) => (
    <TextField
      id={`cand-${имя.replace('_', '-')}`}
      label={label}
      value={поля[имя]}
      onChange={поле(имя)}
      error={сервер(имя)}
    />
  );

  return (
    <PanelForm
      label="Новый кандидат"
      action={создание}
      noRight={нетПрава}
      fields={ПОЛЯ}
      submitText="Завести кандидата"
      busyText="Создаём…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <TextField
        id="cand-last-name"
        label="Фамилия"
        value={поля.last_name}
        onChange={поле('last_name')}
        onBlur={проверитьДубли}
        error={ошибкаФамилии ?? сервер('last_name')}
        hint="Площадка отдаёт имя не всегда: если его нет, оставьте пусто и заполните после разговора."
      />
      {простое('first_name', 'Имя')}
      {простое('middle_name', 'Отчество')}
      <TextField
        id="cand-phone"
        label="Телефон"
        type="tel"
        inputMode="tel"
        autoComplete="off"
        placeholder="+7 999 000-11-22"
        value={поля.phone}
        onChange={поле('phone')}
        onBlur={проверитьДубли}
        error={сервер('phone')}
        hint="В любом виде: приводит к общему одна функция на весь проект, на сервере."
      />
      {дубли.data && <DuplicateNotice report={дубли.data} note={ЗАМЕТКА_ДУБЛЯ} />}
      {простое('city', 'Город')}
      {простое('region', 'Регион')}
      <DateField
        id="cand-birth-date"
        label="Дата рождения"
        value={поля.birth_date}
        onChange={(iso, набрано) => {
          поле('birth_date')(iso);
          setДатаНабрана(набрано);
        }}
        error={ошибкаДаты ?? сервер('birth_date')}
        hint="Нужна сверке по чёрному списку: по одной фамилии совпадений слишком много."
      />
      <TextField
        id="cand-license"
        label="Удостоверение охранника"
        value={поля.guard_license_no}
        onChange={поле('guard_license_no')}
        error={сервер('guard_license_no')}
        hint="Номер удостоверения — самый сильный признак при сверке по чёрному списку."
      />
    </PanelForm>
  );
}
