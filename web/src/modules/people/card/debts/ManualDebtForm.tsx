// The manual debt form of the debts tab: for fines, repairs and loans (debts normally arise by
// themselves, from an accepted claim or a uniform issue). The type with the legal entity, the
// amount, the repayment schedule and the basis.
// Decisions:
// - The schedule starts at a fixed sum per pay (nine debts in ten) and takes the chosen type's
//   default monthly sum as its hint.
// - Every error shows at once, so the form is corrected in one pass.
// - A second press while the debt is on its way is refused with words and sends nothing; the form
//   keeps one idempotency key until a success (the action's), so a repeat after a lost answer
//   creates one deduction from pay, not two. The press outlives the form
//   (`people.debt:<employee id>`).
// - A refusal stands in the form's error alert, the server's field texts under their fields;
//   success closes the form.
import { useState } from 'react';
import { ПоляГрафика } from '@/shared/debts/ПоляГрафика';
import { useDebtScheduleTypes } from '@/shared/dictionaries/debt-schedule-types';
import { useDebtTypes } from '@/shared/dictionaries/debt-types';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { useCreateDebt } from '../../queries';
import { разобратьДолг, ТЕКСТЫ_ДОЛГОВ, type ОшибкиДолга, type ПоляДолга } from './правила';

/** The body's fields, each shown with the server's text under it. */
export const ПОЛЯ_ДОЛГА = [
  'debt_type',
  'legal_entity_id',
  'initial_amount',
  'schedule_type',
  'schedule_value',
  'basis',
] as const;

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
  const типы = useDebtTypes();
  const способы = useDebtScheduleTypes();
  const юрлица = useLegalEntitiesQuery();
  const завести = useCreateDebt(employeeId);
  const action = useOneAction(завести, {
    pendingText: ТЕКСТЫ_ДОЛГОВ.ждёмДолг,
    remember: `people.debt:${employeeId}`,
  });
  const сервер = (name: string) => fieldError(action.error, name);
  const тип = типы.data?.items.find((т) => т.code === поля.тип);
  const задать = (часть: Partial<ПоляДолга>) => setПоля((было) => ({ ...было, ...часть }));

  const отправить = () =>
    action.run(
      (key) => {
        const разбор = разобратьДолг(поля, employeeId, способы.data);
        setОшибки(разбор.ok ? {} : разбор.ошибки);
        return разбор.ok ? { тело: разбор.тело, ключПовтора: key } : NOT_SENT;
      },
      { onSuccess: () => onClose() },
    );

  return (
    <div className="max-w-2xl rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200">
      <PanelForm
        label="Новый долг"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        fields={ПОЛЯ_ДОЛГА}
        submitText="Завести долг"
        busyText="Заводим…"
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
            error={ошибки.тип ?? сервер('debt_type')}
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
            error={ошибки.юрлицо ?? сервер('legal_entity_id')}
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
          error={ошибки.сумма ?? сервер('initial_amount')}
        />
        <ПоляГрафика
          id={`долг-график-${employeeId}`}
          состояние={поля.график}
          onChange={(график) => задать({ график })}
          способы={способы.data}
          загружаются={способы.isPending}
          ошибкаСправочника={способы.error as ApiError | null}
          умолчаниеКопеек={тип?.default_schedule_value ?? null}
          ошибки={{
            тип: ошибки.графикТип ?? сервер('schedule_type'),
            значение: ошибки.графикЗначение ?? сервер('schedule_value'),
          }}
        />
        <TextField
          id={`долг-основание-${employeeId}`}
          label="Основание"
          required
          placeholder="штраф за утерю пропуска, служебная записка от 12.08"
          value={поля.основание}
          onChange={(основание) => задать({ основание })}
          error={ошибки.основание ?? сервер('basis')}
          hint="Останется в карточке долга: по нему через месяц объясняют человеку, за что удержали."
        />
      </PanelForm>
    </div>
  );
}
