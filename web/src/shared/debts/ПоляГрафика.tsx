// The pair of fields that say how a debt is repaid (the method and, unless it needs nothing, its
// value) and the reader of what was typed into them.
// Decisions:
// - The value's meaning, label and explanation come from the method's server record.
// - An empty amount in roubles is allowed: the server takes the type's default or says there is
//   none, since an unagreed debt is better visible in review than missing; without a default a
//   warning says nothing will be deducted, so the debt does not hang for months.
// - Zero is refused ("не удерживать" is an empty field); months 1–120, percent 1–100; whole
//   numbers one to four digits before any range check.
// - A method not in the loaded list is refused with a wait, never sent as a stale code.
// - Choosing a method clears the value: "6" typed as months must not become 6 ₽.
// - No basis field and no buttons (the form places them); `id` prefixes the field ids, since one
//   screen may hold two such forms.
import { RiErrorWarningFill } from '@remixicon/react';
import type { DebtScheduleTypeOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import type { ApiError } from '@/shared/errors/api-error';
import { formatRubles } from '@/shared/money/format';
import { parseRublesToKopecks } from '@/shared/money/parse';
import * as Hint from '@/shared/ui/hint';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';

export interface СостояниеГрафика {
  /** A repayment method code, or the select's empty value. */
  тип: string;
  значение: string;
}

export const ПУСТОЙ_ГРАФИК: СостояниеГрафика = Object.freeze({ тип: NO_VALUE, значение: '' });

export type РазборГрафика =
  | { ok: true; schedule_type: string; schedule_value: number | null }
  | { ok: false; поле: 'тип' | 'значение'; ошибка: string };

type Способы = ListResponse<DebtScheduleTypeOut> | undefined;

const отказ = (поле: 'тип' | 'значение', ошибка: string): РазборГрафика => ({ ok: false, поле, ошибка });

const ЦЕЛОЕ = /^\d{1,4}$/;

const ПО_ВИДУ = {
  months: {
    пусто: 'Укажите, за сколько месяцев гасить долг.',
    нецелое: 'Месяцы пишутся целым числом: 3, 6, 12.',
    вне: 'Месяцев бывает от 1 до 120.',
    наибольшее: 120,
    пример: '6',
  },
  percent: {
    пусто: 'Укажите, какой процент от выплаты удерживать.',
    нецелое: 'Процент пишется целым числом: 10, 25, 50.',
    вне: 'Процент бывает от 1 до 100.',
    наибольшее: 100,
    пример: '25',
  },
} as const;

/** Reads the two fields into the body values, or the one field and text to show. */
export function разобратьГрафик(состояние: СостояниеГрафика, способы: Способы): РазборГрафика {
  if (!состояние.тип || состояние.тип === NO_VALUE) return отказ('тип', 'Выберите, как гасить долг.');
  const способ = способы?.items.find((с) => с.code === состояние.тип);
  if (!способ) return отказ('тип', 'Способ ещё не загрузился, повторите через миг.');
  const ok = (schedule_value: number | null): РазборГрафика => ({
    ok: true,
    schedule_type: способ.code,
    schedule_value,
  });
  if (способ.value_kind === 'none') return ok(null);
  const набрано = состояние.значение.trim();
  if (способ.value_kind === 'kopecks') {
    if (набрано === '') return ok(null);
    const сумма = parseRublesToKopecks(набрано);
    if (!сумма.ok) return отказ('значение', 'Сумма пишется числом: 1 000 или 1 000,50.');
    if (сумма.value <= 0) {
      return отказ('значение', 'Ноль означает «не удерживать»: оставьте поле пустым либо укажите сумму.');
    }
    return ok(сумма.value);
  }
  const вид = ПО_ВИДУ[способ.value_kind];
  if (набрано === '') return отказ('значение', вид.пусто);
  if (!ЦЕЛОЕ.test(набрано)) return отказ('значение', вид.нецелое);
  const число = Number(набрано);
  if (число < 1 || число > вид.наибольшее) return отказ('значение', вид.вне);
  return ok(число);
}

export const НЕ_УДЕРЖИТСЯ_НИЧЕГО =
  'Пока сумма не указана, с человека не удержат ни рубля — долг будет висеть и попадёт в панель проверки при каждом расчёте.';

export interface ПоляГрафикаProps {
  состояние: СостояниеГрафика;
  onChange: (состояние: СостояниеГрафика) => void;
  способы: Способы;
  загружаются: boolean;
  ошибкаСправочника: ApiError | null;
  /** The debt type's default monthly deduction in kopecks, or null. */
  умолчаниеКопеек: number | null;
  ошибки?: { тип?: string | null; значение?: string | null };
  /** Prefix of the field ids. */
  id: string;
}

export function ПоляГрафика({
  состояние,
  onChange,
  способы,
  загружаются,
  ошибкаСправочника,
  умолчаниеКопеек,
  ошибки,
  id,
}: ПоляГрафикаProps) {
  const список = способы?.items ?? [];
  const способ = список.find((с) => с.code === состояние.тип);
  const вид = способ?.value_kind;
  const безУмолчания = умолчаниеКопеек === null;
  const подсказкаСуммы = безУмолчания
    ? 'Без суммы по этому долгу не удержится ничего: он будет висеть, пока сумму не укажут.'
    : `Оставьте пусто — будем удерживать ${formatRubles(умолчаниеКопеек)} в месяц, как принято для этого типа долга. Если у человека в месяце несколько ведомостей, сумма удержится один раз.`;

  return (
    <div className="flex flex-col gap-3">
      <SelectField
        id={`${id}-schedule-type`}
        label="Как гасить"
        required
        value={состояние.тип || NO_VALUE}
        onChange={(тип) => onChange({ тип, значение: '' })}
        options={список.map((с) => ({ value: с.code, label: с.title }))}
        placeholder="выберите способ"
        pending={загружаются}
        failed={ошибкаСправочника !== null}
        failedError={ошибкаСправочника}
        emptyNote="Способов гашения нет. Так не бывает: они приходят из контракта, значит система развёрнута не до конца."
        hint={способ?.hint}
        error={ошибки?.тип ?? null}
      />
      {способ && вид !== 'none' && (
        <div className="flex flex-col gap-1">
          <TextField
            id={`${id}-schedule-value`}
            label={способ.value_label}
            required={вид !== 'kopecks'}
            value={состояние.значение}
            onChange={(значение) => onChange({ тип: состояние.тип, значение })}
            placeholder={вид === 'kopecks' ? '1 000' : ПО_ВИДУ[вид!].пример}
            inputMode={вид === 'kopecks' ? 'decimal' : 'numeric'}
            error={ошибки?.значение ?? null}
            hint={вид === 'kopecks' ? подсказкаСуммы : undefined}
          />
          {вид === 'kopecks' && безУмолчания && состояние.значение.trim() === '' && (
            <Hint.Root hasError>
              <Hint.Icon as={RiErrorWarningFill} />
              {НЕ_УДЕРЖИТСЯ_НИЧЕГО}
            </Hint.Root>
          )}
        </div>
      )}
    </div>
  );
}
