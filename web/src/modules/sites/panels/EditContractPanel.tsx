// The panel «Правка договора»: a contract's number, dates, performing legal entity and whether it
// is in force. Its customer never changes (sites and their pay sheets hang on it), and the form
// names it above the fields so nobody looks for it.
// Decisions:
// - The record is found in the full contract list; the form shows it until the first change and
//   holds the edits from then on.
// - An end before the start (compared as "YYYY-MM-DD" text) is refused: the server accepts such a
//   contract, and a site on it would silently stop counting as active.
// - An empty date is sent as null, which removes it: a contract without an end date is a legal
//   state and must be reachable again. A date typed only in part is refused instead.
// - The save is remembered under the contract: a panel closed while it travelled, opened again,
//   says that the press was sent and what became of it.
// - The customer's name above the form is isolated for direction and wraps in its box.
import { RiFileTextLine } from '@remixicon/react';
import { useState } from 'react';
import type { ContractOut, ContractPatch } from '@/shared/api/endpoints/org';
import { useContractsQuery, useLegalEntitiesQuery } from '@/shared/org/queries';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { DateField } from '@/shared/ui/date-field';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { NAME_BOX, nameInText } from '@/shared/org/names';
import { cnExt } from '@/utils/cn';
import { FlagField } from '../components/FieldErrorLine';
import { useNoDictionaryRight } from '../components/права';
import { usePatchContractMutation } from '../queries';
import { PANEL_EDIT_CONTRACT } from '../route';
import { ДАТА_НЕ_ДОПИСАНА, илиНичего, недописана, ЗаписьСписка } from './поля';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но сохранить договор не выйдет. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Править договоры может тот, у кого есть право на справочники. Попросите администратора выдать его — набранное никуда не денется.';
export const УЖЕ_ИДЁТ = 'Договор уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const КОНЕЦ_РАНЬШЕ = 'Дата окончания раньше начала: проверьте год.';
export const НУЖНО_ЮРЛИЦО = 'Выберите юрлицо-исполнитель: от него зависит, в чью ведомость попадут люди.';

const ПОЛЯ = ['number', 'legal_entity_id', 'signed_at', 'date_from', 'date_to', 'is_active'];

interface Дата {
  iso: string;
  набрано: string;
}

interface Поля {
  number: string;
  legal_entity_id: string;
  signed_at: Дата;
  date_from: Дата;
  date_to: Дата;
  is_active: boolean;
}

const дата = (v: string | null): Дата => ({ iso: v ?? '', набрано: v ?? '' });

const изЗаписи = (c: ContractOut): Поля => ({
  number: c.number ?? '',
  legal_entity_id: c.legal_entity_id,
  signed_at: дата(c.signed_at),
  date_from: дата(c.date_from),
  date_to: дата(c.date_to),
  is_active: c.is_active,
});

export function телоПравкиДоговора(поля: Поля): ContractPatch {
  return {
    number: илиНичего(поля.number),
    legal_entity_id: поля.legal_entity_id,
    signed_at: поля.signed_at.iso || null,
    date_from: поля.date_from.iso || null,
    date_to: поля.date_to.iso || null,
    is_active: поля.is_active,
  };
}

export function EditContractPanel({ id, onClose }: { id: string; onClose: () => void }) {
  const договоры = useContractsQuery();
  return (
    <ЗаписьСписка
      список={договоры.data}
      id={id}
      нет={{
        title: 'Этого договора больше нет в справочнике',
        description:
          'Ссылка ведёт на договор, которого не видно в списке: либо её прислали до того, как справочник поменяли, либо у вас нет доступа к справочникам. Вернитесь к карточке заказчика.',
      }}
    >
      {(запись) => <ContractForm запись={запись} onClose={onClose} />}
    </ЗаписьСписка>
  );
}

function ContractForm({ запись, onClose }: { запись: ContractOut; onClose: () => void }) {
  const сохранение = useOneAction(usePatchContractMutation(запись.id), {
    pendingText: УЖЕ_ИДЁТ,
    remember: `sites.${PANEL_EDIT_CONTRACT}:${запись.id}`,
  });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ, НЕТ_ПРАВА);
  const юрлица = useLegalEntitiesQuery();
  const [правки, setПравки] = useState<Поля | null>(null);
  const [ошибки, setОшибки] = useState<Partial<Record<'legal' | 'signed' | 'from' | 'to', string>>>({});
  const поля = правки ?? изЗаписи(запись);
  const поле =
    <K extends keyof Поля>(имя: K) =>
    (value: Поля[K]) =>
      setПравки({ ...поля, [имя]: value });
  const полеДаты = (имя: 'signed_at' | 'date_from' | 'date_to') => (iso: string, набрано: string) =>
    поле(имя)({ iso, набрано });

  const отправить = () =>
    сохранение.run(
      () => {
        const { signed_at, date_from, date_to } = поля;
        const next = {
          legal: поля.legal_entity_id === NO_VALUE ? НУЖНО_ЮРЛИЦО : undefined,
          signed: недописана(signed_at.iso, signed_at.набрано) ? ДАТА_НЕ_ДОПИСАНА : undefined,
          from: недописана(date_from.iso, date_from.набрано) ? ДАТА_НЕ_ДОПИСАНА : undefined,
          to: недописана(date_to.iso, date_to.набрано)
            ? ДАТА_НЕ_ДОПИСАНА
            : date_from.iso && date_to.iso && date_to.iso < date_from.iso
              ? КОНЕЦ_РАНЬШЕ
              : undefined,
        };
        setОшибки(next);
        if (Object.values(next).some(Boolean)) return NOT_SENT;
        return телоПравкиДоговора(поля);
      },
      { onSuccess: onClose },
    );
  const сервер = (имя: string) => fieldError(сохранение.error, имя);

  return (
    <PanelForm
      label="Правка договора"
      action={сохранение}
      noRight={нетПрава}
      fields={ПОЛЯ}
      submitText="Сохранить"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
      above={
        <p className={cnExt('text-paragraph-sm text-text-sub-600', NAME_BOX)}>
          Заказчик: {nameInText(запись.customer_name) ?? 'без названия'}. Он не меняется — договор с объектами
          и ведомостями привязан именно к нему.
        </p>
      }
    >
      <TextField
        id="contract-edit-number"
        label="Номер договора"
        icon={RiFileTextLine}
        value={поля.number}
        onChange={поле('number')}
        placeholder="Д-0001"
        hint="Пусто — договор так и останется «без номера»."
        error={сервер('number')}
      />
      <SelectField
        id="contract-edit-legal"
        label="Юрлицо-исполнитель"
        required
        value={поля.legal_entity_id}
        onChange={поле('legal_entity_id')}
        options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: l.name }))}
        placeholder="Выберите юрлицо"
        pending={юрлица.isPending}
        failed={юрлица.isError}
        failedError={юрлица.error as ApiError | null}
        emptyNote="Юрлиц в справочнике нет: их заводит администратор в настройках."
        hint="От него зависит, в чью ведомость попадут люди объектов этого договора."
        error={ошибки.legal ?? сервер('legal_entity_id')}
      />
      <DateField
        id="contract-edit-signed"
        label="Подписан"
        value={поля.signed_at.iso}
        onChange={полеДаты('signed_at')}
        error={ошибки.signed ?? сервер('signed_at')}
      />
      <DateField
        id="contract-edit-from"
        label="Действует с"
        value={поля.date_from.iso}
        onChange={полеДаты('date_from')}
        error={ошибки.from ?? сервер('date_from')}
      />
      <DateField
        id="contract-edit-to"
        label="Действует по"
        value={поля.date_to.iso}
        onChange={полеДаты('date_to')}
        error={ошибки.to ?? сервер('date_to')}
        hint="Пусто — без срока окончания."
      />
      <FlagField
        id="contract-edit-active"
        label="Договор действует"
        checked={поля.is_active}
        onCheckedChange={поле('is_active')}
        hint="Снимите отметку, если договор закончился: он пропадёт из выбора при заведении объектов, а привязанные объекты и ведомости останутся на месте."
        error={сервер('is_active')}
      />
    </PanelForm>
  );
}
