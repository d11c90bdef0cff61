// The manual debt form of the debts tab: for fines, repairs and loans (debts normally arise by
// themselves, from an accepted claim or a uniform issue). The type with the legal entity, the
// amount, the repayment schedule and the basis.
// Decisions:
// - The schedule starts at a fixed sum per pay (nine debts in ten) and takes the chosen type's
//   default monthly sum as its hint.
// - Every error shows at once, so the form is corrected in one pass.
// - A second press while the debt is on its way is refused with words and sends nothing; the form
//   keeps one idempotency key until a success, so a repeat after a lost answer creates one
//   deduction from pay, not two.
// - A refusal stands in the form's error alert; success closes the form.
import { useRef, useState } from 'react';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import { ПоляГрафика } from '@/shared/debts/ПоляГрафика';
import { useDebtScheduleTypes } from '@/shared/dictionaries/debt-schedule-types';
import { useDebtTypes } from '@/shared/dictionaries/debt-types';
import type { ApiError } from '@/shared/errors/api-error';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { ФормаПанели } from '../../components/ФормаПанели';
import { useCreateDebt } from '../../queries';
import { разобратьДолг, ТЕКСТЫ_ДОЛГОВ, type ОшибкиДолга, type ПоляДолга } from './правила';

const НАЧАЛО: ПоляДолга = {
  тип: NO_VALUE,
  юрлицо: NO_VALUE,
  сумма: '',
  график: { тип: 'per_payroll', значение: '' },
  основание: '',
};

export function ManualDebtForm({ employeeId, onClose }: { employeeId: string; onClose: () => void }) {
  const [поля, setПоля] = useState<ПоляДолга>(НАЧАЛО);
  const [ошибки, setОшибки] = useState<ОшибкиДолга>({});
  const [отказ, setОтказ] = useState<string | null>(null);
  const идёт = useRef(false);
  const ключ = useRef(newIdempotencyKey());
  const типы = useDebtTypes();
  const способы = useDebtScheduleTypes();
  const юрлица = useLegalEntitiesQuery();
  const завести = useCreateDebt(employeeId);
  const тип = типы.data?.items.find((т) => т.code === поля.тип);
  const задать = (часть: Partial<ПоляДолга>) => setПоля((было) => ({ ...было, ...часть }));

  const отправить = () => {
    if (идёт.current) return setОтказ(ТЕКСТЫ_ДОЛГОВ.ждёмДолг);
    setОтказ(null);
    const разбор = разобратьДолг(поля, employeeId, способы.data);
    if (!разбор.ok) return setОшибки(разбор.ошибки);
    setОшибки({});
    идёт.current = true;
    завести.mutate(
      { тело: разбор.тело, ключПовтора: ключ.current },
      {
        onSuccess: () => {
          ключ.current = newIdempotencyKey();
          onClose();
        },
        onError: (error) => {
          if (keyRenewsAfter(error)) ключ.current = newIdempotencyKey();
        },
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  return (
    <div className="max-w-2xl rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200">
      <ФормаПанели
        onSubmit={отправить}
        onCancel={onClose}
        безПрава={null}
        ошибка={завести.error}
        отказ={отказ}
        кнопка="Завести долг"
        ждём="Заводим…"
        pending={завести.isPending}
      >
        <div className="grid gap-3 sm:grid-cols-2">
          <SelectField
            id={`долг-тип-${employeeId}`}
            label="Тип долга"
            required
            value={поля.тип}
            onChange={(значение) => задать({ тип: значение })}
            options={(типы.data?.items ?? []).map((т) => ({ value: т.code, label: т.title }))}
            placeholder="выберите тип"
            pending={типы.isPending}
            failed={типы.isError}
            failedError={типы.error as ApiError | null}
            emptyNote="Справочник типов долга пуст. Так не бывает: он приходит из контракта, значит система развёрнута не до конца."
            error={ошибки.тип}
          />
          <SelectField
            id={`долг-юрлицо-${employeeId}`}
            label="Юрлицо"
            required
            value={поля.юрлицо}
            onChange={(значение) => задать({ юрлицо: значение })}
            options={(юрлица.data?.items ?? []).map((ю) => ({ value: ю.id, label: ю.short_name || ю.name }))}
            placeholder="выберите юрлицо"
            pending={юрлица.isPending}
            failed={юрлица.isError}
            failedError={юрлица.error as ApiError | null}
            emptyNote="Юрлиц в справочнике нет. Их заводит администратор в настройках системы."
            hint="Удержим из ведомости этого юрлица."
            error={ошибки.юрлицо}
          />
        </div>
        <TextField
          id={`долг-сумма-${employeeId}`}
          label="Сумма долга"
          required
          placeholder="5 000"
          inputMode="decimal"
          value={поля.сумма}
          onChange={(сумма) => задать({ сумма })}
          error={ошибки.сумма}
        />
        <ПоляГрафика
          id={`долг-график-${employeeId}`}
          состояние={поля.график}
          onChange={(график) => задать({ график })}
          способы={способы.data}
          загружаются={способы.isPending}
          ошибкаСправочника={способы.error as ApiError | null}
          умолчаниеКопеек={тип?.default_schedule_value ?? null}
          ошибки={{ тип: ошибки.графикТип, значение: ошибки.графикЗначение }}
        />
        <TextField
          id={`долг-основание-${employeeId}`}
          label="Основание"
          required
          placeholder="штраф за утерю пропуска, служебная записка от 12.08"
          value={поля.основание}
          onChange={(основание) => задать({ основание })}
          error={ошибки.основание}
          hint="Останется в карточке долга: по нему через месяц объясняют человеку, за что удержали."
        />
      </ФормаПанели>
    </div>
  );
}
