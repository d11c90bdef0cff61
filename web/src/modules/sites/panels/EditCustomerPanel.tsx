// The panel «Правка заказчика»: a customer's name, requisites and contact mended in place, and the
// flag that ends (or resumes) the work with it.
// Decisions:
// - The record is found in the full customer list, not the column's searched one: the panel is
//   addressed by link and may be opened from anywhere.
// - The form shows the record as it stands until the first change, then holds the person's edits
//   until the panel closes; a refresh of the record never overwrites them.
// - The INN is checked by length only (10 digits for an organisation, 12 for an entrepreneur,
//   counting digits alone): a digit lost in copying is the typo this screen exists for. It is sent
//   as typed, spaces included.
// - Every field is sent; a blank one as null, which removes the value (a contact who left is worse
//   shown than absent). Ending the work is the flag, not a dialog, because the same flag undoes it.
// - The save is remembered under the customer: a panel closed while it travelled, opened again,
//   says that the press was sent and what became of it.
import { useState } from 'react';
import type { CustomerOut, CustomerPatch } from '@/shared/api/endpoints/org';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { useCustomersQuery } from '@/shared/org/queries';
import { TextField } from '@/shared/ui/text-field';
import { FlagField } from '../components/FieldErrorLine';
import { useNoDictionaryRight } from '../components/права';
import { usePatchCustomerMutation } from '../queries';
import { PANEL_EDIT_CUSTOMER } from '../route';
import { илиНичего, Рядом, ЗаписьСписка } from './поля';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но сохранить заказчика не выйдет. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Править заказчиков может тот, у кого есть право на справочники. Попросите администратора выдать его — набранное никуда не денется.';
export const УЖЕ_ИДЁТ = 'Заказчик уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const НЕЛЬЗЯ_СТЕРЕТЬ = 'Название стереть нельзя: по нему заказчика находят в реестре и отчётах.';
export const ИНН_НЕ_ТОЙ_ДЛИНЫ =
  'В ИНН 10 цифр у организации и 12 у предпринимателя. Проверьте, все ли на месте.';

/** Whether a typed INN has the length of an INN (blank passes: the INN is optional). */
export function иннПодходит(инн: string): boolean {
  if (инн.trim() === '') return true;
  const цифр = инн.replace(/\D/g, '').length;
  return цифр === 10 || цифр === 12;
}

const ПОЛЯ = ['name', 'industry', 'region', 'inn', 'contact_person', 'contact_phone', 'is_active'];

interface Поля {
  name: string;
  industry: string;
  region: string;
  inn: string;
  contact_person: string;
  contact_phone: string;
  is_active: boolean;
}

const изЗаписи = (c: CustomerOut): Поля => ({
  name: c.name,
  industry: c.industry ?? '',
  region: c.region ?? '',
  inn: c.inn ?? '',
  contact_person: c.contact_person ?? '',
  contact_phone: c.contact_phone ?? '',
  is_active: c.is_active,
});

export function телоПравкиЗаказчика(поля: Поля): CustomerPatch {
  return {
    name: поля.name.trim(),
    industry: илиНичего(поля.industry),
    region: илиНичего(поля.region),
    inn: илиНичего(поля.inn),
    contact_person: илиНичего(поля.contact_person),
    contact_phone: илиНичего(поля.contact_phone),
    is_active: поля.is_active,
  };
}

export function EditCustomerPanel({ id, onClose }: { id: string; onClose: () => void }) {
  const заказчики = useCustomersQuery();
  return (
    <ЗаписьСписка
      список={заказчики.data}
      id={id}
      нет={{
        title: 'Этого заказчика больше нет в справочнике',
        description:
          'Ссылка ведёт на заказчика, которого не видно в списке: либо её прислали до того, как справочник поменяли, либо у вас нет доступа к справочникам. Вернитесь к списку заказчиков.',
      }}
    >
      {(запись) => <CustomerForm запись={запись} onClose={onClose} />}
    </ЗаписьСписка>
  );
}

function CustomerForm({ запись, onClose }: { запись: CustomerOut; onClose: () => void }) {
  const сохранение = useOneAction(usePatchCustomerMutation(запись.id), {
    pendingText: УЖЕ_ИДЁТ,
    remember: `sites.${PANEL_EDIT_CUSTOMER}:${запись.id}`,
  });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ, НЕТ_ПРАВА);
  const [правки, setПравки] = useState<Поля | null>(null);
  const [ошибки, setОшибки] = useState<{ name?: string; inn?: string }>({});
  const поля = правки ?? изЗаписи(запись);
  const поле =
    <K extends keyof Поля>(имя: K) =>
    (value: Поля[K]) =>
      setПравки({ ...поля, [имя]: value });

  const отправить = () =>
    сохранение.run(
      () => {
        const next = {
          name: поля.name.trim() === '' ? НЕЛЬЗЯ_СТЕРЕТЬ : undefined,
          inn: иннПодходит(поля.inn) ? undefined : ИНН_НЕ_ТОЙ_ДЛИНЫ,
        };
        setОшибки(next);
        if (next.name || next.inn) return NOT_SENT;
        return телоПравкиЗаказчика(поля);
      },
      { onSuccess: onClose },
    );
  const сервер = (имя: string) => fieldError(сохранение.error, имя);

  return (
    <PanelForm
      label="Правка заказчика"
      action={сохранение}
      noRight={нетПрава}
      fields={ПОЛЯ}
      submitText="Сохранить"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <TextField
        id="customer-edit-name"
        label="Название"
        required
        value={поля.name}
        onChange={поле('name')}
        error={ошибки.name ?? сервер('name')}
      />
      <Рядом>
        <TextField
          id="customer-edit-industry"
          label="Отрасль"
          value={поля.industry}
          onChange={поле('industry')}
          placeholder="Нефтегаз"
          error={сервер('industry')}
        />
        <TextField
          id="customer-edit-region"
          label="Регион"
          value={поля.region}
          onChange={поле('region')}
          placeholder="ХМАО"
          error={сервер('region')}
        />
      </Рядом>
      <TextField
        id="customer-edit-inn"
        label="ИНН"
        inputMode="numeric"
        maxLength={12}
        value={поля.inn}
        onChange={поле('inn')}
        error={ошибки.inn ?? сервер('inn')}
        hint="10 цифр у организации, 12 у предпринимателя."
      />
      <TextField
        id="customer-edit-contact"
        label="Контактное лицо"
        value={поля.contact_person}
        onChange={поле('contact_person')}
        placeholder="Фамилия и инициалы"
        error={сервер('contact_person')}
      />
      <TextField
        id="customer-edit-phone"
        label="Телефон"
        type="tel"
        inputMode="tel"
        value={поля.contact_phone}
        onChange={поле('contact_phone')}
        placeholder="+7 999 000-11-22"
        hint="По нему звонят, когда на объекте что-то случилось."
        error={сервер('contact_phone')}
      />
      <FlagField
        id="customer-edit-active"
        label="Заказчик действует"
        checked={поля.is_active}
        onCheckedChange={поле('is_active')}
        hint="Снимите отметку, если работу с ним закончили: он пропадёт из выбора при заведении объектов, а его договоры, объекты и ведомости останутся на месте."
        error={сервер('is_active')}
      />
    </PanelForm>
  );
}
