// The panel «Новый заказчик»: a customer taken on together with its first contract. The contract
// is the optional second half of the same form: a customer without a contract has nothing to bind
// a site to, and left empty the customer is still created and the form says so.
// Decisions:
// - Two idempotency keys, one per record, both kept across failed presses and renewed only after
//   the whole form succeeded. One shared key would let a server that keys globally replay the
//   customer's answer for the contract request: no contract created, and the form would say it was.
// - Once the customer is created its id is remembered: when the contract then fails, the next press
//   sends only the contract, so the customer is never created twice. The customer's fields are
//   then locked with a line that says why, since an edit there would no longer be sent.
// - A contract is being created when a legal entity is chosen, a number typed or a date set; it is
//   never half-created: without the performer nobody knows who performs it and no site binds to it.
// - Every text is trimmed and a blank one sent as null. A signing date typed only in part is
//   refused instead of being sent as none.
// - The panel shows its own result ("Готово" or "Завести ещё одного") instead of closing: whether a
//   contract came with the customer decides what the person does next.
import { RiCheckboxCircleFill } from '@remixicon/react';
import { useState } from 'react';
import type { CustomerIn } from '@/shared/api/endpoints/org';
import {
  newIdempotencyKey,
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
import { PanelForm } from '../components/PanelForm';
import { ДАТА_НЕ_ДОПИСАНА, илиНичего, имяЮрлица } from './поля';

export const ПРЕДУПРЕЖДЕНИЕ =
  'Права на правку справочников у вас нет: форму можно заполнить, но заказчик не сохранится. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Заводит заказчиков тот, у кого есть право на правку справочников. Попросите администратора выдать его.';
export const УЖЕ_ИДЁТ = 'Заказчик уже заводится, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНО_НАЗВАНИЕ = 'Название обязательно: по нему заказчика ищут и в реестре, и в отчётах.';
export const НУЖНО_ЮРЛИЦО =
  'Для договора нужно юрлицо-исполнитель: от него зависит, в чью ведомость попадут люди объекта.';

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

interface Итог {
  name: string;
  сДоговором: boolean;
}

export function NewCustomerPanel({ onClose }: { onClose: () => void }) {
  const [ключЗаказчика, setКлючЗаказчика] = useState(newIdempotencyKey);
  const [ключДоговора, setКлючДоговора] = useState(newIdempotencyKey);
  const заказчик = useCreateCustomerMutation(ключЗаказчика);
  const договор = useCreateContractMutation(ключДоговора);
  const юрлица = useLegalEntitiesQuery();
  const [поля, setПоля] = useState<Поля>(ПУСТО);
  const [заведён, setЗаведён] = useState<{ id: string; name: string } | null>(null);
  const [ошибки, setОшибки] = useState<{ name?: string; legal?: string; signed?: string }>({});
  const [итог, setИтог] = useState<Итог | null>(null);
  const [идёт, setИдёт] = useState(false);

  const поле = (имя: keyof Поля) => (value: string) => setПоля((п) => ({ ...п, [имя]: value }));

  const начать = () => {
    setПоля(ПУСТО);
    setЗаведён(null);
    setОшибки({});
    setИтог(null);
    заказчик.reset();
    договор.reset();
  };

  const отправить = async () => {
    const сДоговором = договорНачат(поля);
    const next = {
      name: поля.name.trim() === '' && !заведён ? НУЖНО_НАЗВАНИЕ : undefined,
      legal: сДоговором && поля.legal_entity_id === NO_VALUE ? НУЖНО_ЮРЛИЦО : undefined,
      signed: поля.signed_at === '' && поля.signed_typed.trim() !== '' ? ДАТА_НЕ_ДОПИСАНА : undefined,
    };
    setОшибки(next);
    if (next.name || next.legal || next.signed) return;
    setИдёт(true);
    try {
      заказчик.reset();
      договор.reset();
      const кто = заведён ?? (await заказчик.mutateAsync(телоЗаказчика(поля)));
      if (!заведён) setЗаведён({ id: кто.id, name: кто.name });
      if (сДоговором) {
        await договор.mutateAsync({
          customer_id: кто.id,
          legal_entity_id: поля.legal_entity_id,
          number: илиНичего(поля.number),
          signed_at: поля.signed_at === '' ? null : поля.signed_at,
        });
      }
      setКлючЗаказчика(newIdempotencyKey());
      setКлючДоговора(newIdempotencyKey());
      setИтог({ name: кто.name, сДоговором });
    } catch {
      // The failed request's envelope is shown from its mutation; the form keeps what was typed.
    } finally {
      setИдёт(false);
    }
  };

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        <Alert.Root variant="lighter" status="success" size="small" role="status">
          <Alert.Icon as={RiCheckboxCircleFill} />
          <div className="flex flex-col gap-1">
            <p>
              {итог.сДоговором
                ? `Заказчик «${итог.name}» заведён вместе с договором.`
                : `Заказчик «${итог.name}» заведён без договора.`}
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
      название="Новый заказчик"
      предупреждение={ПРЕДУПРЕЖДЕНИЕ}
      нетПрава={НЕТ_ПРАВА}
      ужеИдёт={УЖЕ_ИДЁТ}
      идёт={идёт}
      ошибка={заказчик.error ?? договор.error}
      кнопка="Завести заказчика"
      кнопкаИдёт="Заводим…"
      onCancel={onClose}
      onSubmit={() => void отправить()}
    >
      {закрыто && (
        <Alert.Root variant="lighter" status="information" size="small" role="status">
          <p>
            Заказчик «{заведён.name}» уже заведён — осталось завести договор. Поля заказчика больше не
            отправляются: поправить их можно в его карточке.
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
        error={ошибки.name}
        disabled={закрыто}
      />
      <TextField
        id="customer-inn"
        label="ИНН"
        inputMode="numeric"
        value={поля.inn}
        onChange={поле('inn')}
        placeholder="5012345678"
        disabled={закрыто}
      />
      <TextField
        id="customer-industry"
        label="Отрасль"
        value={поля.industry}
        onChange={поле('industry')}
        placeholder="нефтегаз, торговый центр, застройщик"
        disabled={закрыто}
      />
      <TextField
        id="customer-region"
        label="Регион"
        value={поля.region}
        onChange={поле('region')}
        placeholder="ХМАО"
        disabled={закрыто}
      />
      <TextField
        id="customer-contact"
        label="Контактное лицо"
        value={поля.contact_person}
        onChange={поле('contact_person')}
        placeholder="Фамилия Имя"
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
          error={ошибки.legal}
        />
        <TextField
          id="customer-contract-number"
          label="Номер договора"
          value={поля.number}
          onChange={поле('number')}
          placeholder="12/2026"
        />
        <DateField
          id="customer-contract-signed"
          label="Подписан"
          value={поля.signed_at}
          onChange={(iso, набрано) => setПоля((п) => ({ ...п, signed_at: iso, signed_typed: набрано }))}
          error={ошибки.signed}
        />
      </section>
    </PanelForm>
  );
}
