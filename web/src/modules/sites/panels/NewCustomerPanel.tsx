// The panel «Новый заказчик»: a customer taken on with its first contract, the optional second
// half of the form; left empty, the customer is still created and the form says so.
// Decisions:
// - Two actions, one key each, since one shared key could let the server replay the customer's
//   answer for the contract (none made, yet reported).
// - Once created, the customer's id is kept: after a failed contract the next press sends only the
//   contract, and the customer's fields lock with a line saying why.
// - A contract is meant once a legal entity, a number or a date is given, and is never half-made:
//   without the performer no site can bind to it.
// - Texts are trimmed, blanks sent as null; a partly typed signing date is refused.
// - The panel shows its own result ("Готово", "Завести ещё одного") instead of closing, since
//   whether a contract came decides what comes next. The name in sentences is isolated.
import { RiCheckboxCircleFill } from '@remixicon/react';
import { useState } from 'react';
import type { ContractIn, CustomerIn } from '@/shared/api/endpoints/org';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import {
  useCreateContractMutation,
  useCreateCustomerMutation,
  useLegalEntitiesQuery,
} from '@/shared/org/queries';
import type { ApiError } from '@/shared/errors/api-error';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField } from '@/shared/ui/date-field';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { isolate } from '@/shared/text/isolate';
import { useNoDictionaryRight } from '../components/права';
import { ДАТА_НЕ_ДОПИСАНА, илиНичего, имяЮрлица } from './поля';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но заказчик не сохранится. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Заводит заказчиков тот, у кого есть право на правку справочников. Попросите администратора выдать его.';
export const УЖЕ_ИДЁТ = 'Заказчик уже заводится, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНО_НАЗВАНИЕ = 'Название обязательно: по нему заказчика ищут и в реестре, и в отчётах.';
export const НУЖНО_ЮРЛИЦО =
  'Для договора нужно юрлицо-исполнитель: от него зависит, в чью ведомость попадут люди объекта.';

const ПОЛЯ_ЗАКАЗЧИКА = ['name', 'inn', 'industry', 'region', 'contact_person', 'contact_phone'];
const ПОЛЯ_ДОГОВОРА = ['legal_entity_id', 'number', 'signed_at'];

interface Поля {
  name: string;
  inn: string;
  industry: string;
  region: string;
  contact_person: string;
  contact_phone: string;
  legal_entity_id: string;
  number: string;
  signed_at: string;
  signed_typed: string;
}

const ПУСТО: Поля = {
  name: '',
  inn: '',
  industry: '',
  region: '',
  contact_person: '',
  contact_phone: '',
  legal_entity_id: NO_VALUE,
  number: '',
  signed_at: '',
  signed_typed: '',
};

/** Whether the form's second half starts a contract. */
export function договорНачат(поля: Pick<Поля, 'legal_entity_id' | 'number' | 'signed_typed'>): boolean {
  return поля.legal_entity_id !== NO_VALUE || поля.number.trim() !== '' || поля.signed_typed.trim() !== '';
}

export function телоЗаказчика(поля: Поля): CustomerIn {
  return {
    name: поля.name.trim(),
    inn: илиНичего(поля.inn),
    industry: илиНичего(поля.industry),
    region: илиНичего(поля.region),
    contact_person: илиНичего(поля.contact_person),
    contact_phone: илиНичего(поля.contact_phone),
  };
}

export function телоДоговора(поля: Поля, customerId: string): ContractIn {
  return {
    customer_id: customerId,
    legal_entity_id: поля.legal_entity_id,
    number: илиНичего(поля.number),
    signed_at: поля.signed_at === '' ? null : поля.signed_at,
  };
}

interface Итог {
  name: string;
  сДоговором: boolean;
}

export function NewCustomerPanel({ onClose }: { onClose: () => void }) {
  const заказчик = useOneAction(useCreateCustomerMutation(), { pendingText: УЖЕ_ИДЁТ });
  const договор = useOneAction(useCreateContractMutation(), { pendingText: УЖЕ_ИДЁТ });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ, НЕТ_ПРАВА);
  const юрлица = useLegalEntitiesQuery();
  const [поля, setПоля] = useState<Поля>(ПУСТО);
  const [заведён, setЗаведён] = useState<{ id: string; name: string } | null>(null);
  const [ошибки, setОшибки] = useState<{ name?: string; legal?: string; signed?: string }>({});
  const [итог, setИтог] = useState<Итог | null>(null);

  const поле = (имя: keyof Поля) => (value: string) => setПоля((п) => ({ ...п, [имя]: value }));

  const начать = () => {
    setПоля(ПУСТО);
    setЗаведён(null);
    setОшибки({});
    setИтог(null);
    заказчик.clear();
    договор.clear();
  };

  const отправить = () => {
    const сДоговором = договорНачат(поля);
    const годится = (кто: { id: string } | null) => {
      const next = {
        name: поля.name.trim() === '' && !кто ? НУЖНО_НАЗВАНИЕ : undefined,
        legal: сДоговором && поля.legal_entity_id === NO_VALUE ? НУЖНО_ЮРЛИЦО : undefined,
        signed: поля.signed_at === '' && поля.signed_typed.trim() !== '' ? ДАТА_НЕ_ДОПИСАНА : undefined,
      };
      setОшибки(next);
      return !next.name && !next.legal && !next.signed;
    };
    const завестиДоговор = (кто: { id: string; name: string }) =>
      договор.run((key) => (годится(кто) ? { body: телоДоговора(поля, кто.id), key } : NOT_SENT), {
        onSuccess: () => setИтог({ name: кто.name, сДоговором: true }),
      });
    if (заведён) {
      // The customer exists: only the contract is sent (a press while it travels is refused).
      if (сДоговором || договор.busy) завестиДоговор(заведён);
      else if (годится(заведён)) setИтог({ name: заведён.name, сДоговором: false });
      return;
    }
    заказчик.run((key) => (годится(null) ? { body: телоЗаказчика(поля), key } : NOT_SENT), {
      onSuccess: (кто) => {
        if (!кто) return;
        const созданный = { id: кто.id, name: кто.name };
        setЗаведён(созданный);
        if (сДоговором) завестиДоговор(созданный);
        else setИтог({ name: созданный.name, сДоговором: false });
      },
    });
  };
  /** The press in hand: the customer's until it is created, then the contract's. */
  const нажатие = заведён ? договор : заказчик;
  const сервер = (имя: string) => fieldError(нажатие.error, имя);

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        <Alert.Root variant="lighter" status="success" size="small" role="status">
          <Alert.Icon as={RiCheckboxCircleFill} />
          <div className="flex flex-col gap-1">
            <p>
              {итог.сДоговором
                ? `Заказчик «${isolate(итог.name)}» заведён вместе с договором.`
                : `Заказчик «${isolate(итог.name)}» заведён без договора.`}
            </p>
            {!итог.сДоговором && (
              <p>
                Договора у него нет. Объект привязывается к договору — заведите его, прежде чем заводить
                объекты этого заказчика.
              </p>
            )}
          </div>
        </Alert.Root>
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root variant="primary" mode="filled" size="small" type="button" onClick={onClose}>
            Готово
          </Button.Root>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={начать}>
            Завести ещё одного
          </Button.Root>
        </div>
      </div>
    );
  }

  const закрыто = заведён !== null;
  const варианты = (юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: имяЮрлица(l) }));

  return (
    <PanelForm
      label="Новый заказчик"
      action={нажатие}
      noRight={нетПрава}
      fields={заведён ? ПОЛЯ_ДОГОВОРА : ПОЛЯ_ЗАКАЗЧИКА}
      submitText="Завести заказчика"
      busyText="Заводим…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      {закрыто && (
        <Alert.Root variant="lighter" status="information" size="small" role="status">
          <p>
            Заказчик «{isolate(заведён.name)}» уже заведён — осталось завести договор. Поля заказчика больше
            не отправляются: поправить их можно в его карточке.
          </p>
        </Alert.Root>
      )}
      <TextField
        id="customer-name"
        label="Название"
        required
        value={поля.name}
        onChange={поле('name')}
        placeholder="ООО «Ромашка»"
        error={ошибки.name ?? сервер('name')}
        disabled={закрыто}
      />
      <TextField
        id="customer-inn"
        label="ИНН"
        inputMode="numeric"
        value={поля.inn}
        onChange={поле('inn')}
        placeholder="5012345678"
        error={сервер('inn')}
        disabled={закрыто}
      />
      <TextField
        id="customer-industry"
        label="Отрасль"
        value={поля.industry}
        onChange={поле('industry')}
        placeholder="нефтегаз, торговый центр, застройщик"
        error={сервер('industry')}
        disabled={закрыто}
      />
      <TextField
        id="customer-region"
        label="Регион"
        value={поля.region}
        onChange={поле('region')}
        placeholder="ХМАО"
        error={сервер('region')}
        disabled={закрыто}
      />
      <TextField
        id="customer-contact"
        label="Контактное лицо"
        value={поля.contact_person}
        onChange={поле('contact_person')}
        placeholder="Фамилия Имя"
        error={сервер('contact_person')}
        disabled={закрыто}
      />
      <TextField
        id="customer-phone"
        label="Телефон"
        type="tel"
        inputMode="tel"
        value={поля.contact_phone}
        onChange={поле('contact_phone')}
        placeholder="+7 999 000-11-22"
        error={сервер('contact_phone')}
        disabled={закрыто}
      />
      <section
        aria-label="Договор с ним"
        className="flex flex-col gap-4 rounded-xl bg-bg-weak-50 p-4 ring-1 ring-inset ring-stroke-soft-200"
      >
        <div className="flex flex-col gap-1">
          <h3 className="text-label-sm text-text-strong-950">Договор с ним</h3>
          <p className="text-paragraph-xs text-text-sub-600">
            Можно не заполнять сейчас. Но объект привязывается к договору: без него объекты этого заказчика
            завести не выйдет.
          </p>
        </div>
        <SelectField
          id="customer-contract-legal"
          label="Юрлицо-исполнитель"
          value={поля.legal_entity_id}
          onChange={поле('legal_entity_id')}
          options={варианты}
          noneLabel="пока без договора"
          placeholder="выберите юрлицо"
          pending={юрлица.isPending}
          failed={юрлица.isError}
          failedError={юрлица.error as ApiError | null}
          emptyNote="Юрлиц в справочнике нет. Их заводит администратор в настройках системы."
          error={ошибки.legal ?? сервер('legal_entity_id')}
        />
        <TextField
          id="customer-contract-number"
          label="Номер договора"
          value={поля.number}
          onChange={поле('number')}
          placeholder="12/2026"
          error={сервер('number')}
        />
        <DateField
          id="customer-contract-signed"
          label="Подписан"
          value={поля.signed_at}
          onChange={(iso, набрано) => setПоля((п) => ({ ...п, signed_at: iso, signed_typed: набрано }))}
          error={ошибки.signed ?? сервер('signed_at')}
        />
      </section>
    </PanelForm>
  );
}
