// The tariff fields every form that sets a tariff shares: the mode select and the fields of the
// mode, with the line that says who computes the rate. The check itself is `buildRateValues`.
// Decisions:
// - The mode is a select, not a row of three buttons: the titles are long and a narrow panel must
//   hold them.
// - Amounts and hours get the decimal keyboard; the texts stay as typed (the check reads them on
//   submit), and each mode keeps its own texts when the mode is switched.
// - An error under a field goes away as soon as that field is edited: the person sees the error he
//   is fixing disappear, not the others. The server's texts of a refused save stand under the
//   fields of the shown mode (`rateServerErrors`), the form's own checks win over them.
import type { RateMode } from '@/shared/api/endpoints/people';
import { fieldError } from '@/shared/forms';
import { SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { rateModeTitle } from '../dictionaries';
import {
  ПОЛЯ_РЕЖИМА,
  ПОДСКАЗКА_РЕЖИМА,
  ПОРЯДОК_РЕЖИМОВ,
  type RateErrors,
  type RateFieldName,
  type RateFormState,
} from './rate-values';

export {
  buildRateValues,
  EMPTY_RATE_FORM,
  type RateErrors,
  type RateFieldName,
  type RateFormState,
  type RateValues,
  ПОЛЯ_РЕЖИМА,
} from './rate-values';

export interface RateFieldsProps {
  idPrefix: string;
  value: RateFormState;
  onChange: (next: RateFormState, edited?: RateFieldName) => void;
  errors: RateErrors;
}

export function RateFields({ idPrefix, value, onChange, errors }: RateFieldsProps) {
  const поле = (key: keyof Omit<RateFormState, 'mode'>, wire: RateFieldName) => (text: string) =>
    onChange({ ...value, [key]: text }, wire);
  return (
    <div className="flex flex-col gap-4" data-тариф="">
      <SelectField
        id={`${idPrefix}-режим`}
        label="Как считается тариф"
        required
        value={value.mode}
        onChange={(mode) => onChange({ ...value, mode: mode as RateMode }, 'rate_mode')}
        options={ПОРЯДОК_РЕЖИМОВ.map((m) => ({ value: m, label: rateModeTitle(m) }))}
        placeholder="Выберите способ"
        hint={ПОДСКАЗКА_РЕЖИМА[value.mode]}
        error={errors.rate_mode}
      />
      {value.mode === 'by_period' && (
        <>
          <TextField
            id={`${idPrefix}-сумма`}
            label="Сумма за период, рублей"
            required
            inputMode="decimal"
            autoComplete="off"
            placeholder="85 000"
            value={value.periodAmount}
            onChange={поле('periodAmount', 'period_amount')}
            error={errors.period_amount}
            hint="Столько человек получает за полный период при полной норме."
          />
          <TextField
            id={`${idPrefix}-норма`}
            label="Норма часов за период"
            required
            inputMode="decimal"
            autoComplete="off"
            placeholder="558"
            value={value.normHours}
            onChange={поле('normHours', 'norm_hours')}
            error={errors.norm_hours}
            hint="Берётся из объекта: сумма часов в сутки по постам, умноженная на дни периода."
          />
        </>
      )}
      {value.mode === 'by_target' && (
        <>
          <TextField
            id={`${idPrefix}-цель`}
            label="Целевая сумма, рублей"
            required
            inputMode="decimal"
            autoComplete="off"
            placeholder="74 516"
            value={value.targetAmount}
            onChange={поле('targetAmount', 'target_amount')}
            error={errors.target_amount}
            hint="Столько человек должен получить на руки по итогу — например после взыскания."
          />
          <TextField
            id={`${idPrefix}-часы`}
            label="Отработанные часы"
            required
            inputMode="decimal"
            autoComplete="off"
            placeholder="348"
            value={value.factHours}
            onChange={поле('factHours', 'fact_hours_for_target')}
            error={errors.fact_hours_for_target}
            hint="Из целевой суммы и этих часов получится ставка — обратный ход через ставку теряет рубли."
          />
        </>
      )}
      {value.mode === 'direct' && (
        <TextField
          id={`${idPrefix}-ставка`}
          label="Ставка, рублей в час"
          required
          inputMode="decimal"
          autoComplete="off"
          placeholder="165"
          value={value.hourlyRate}
          onChange={поле('hourlyRate', 'hourly_rate')}
          error={errors.hourly_rate}
          hint="Единственный режим, где ставку задают напрямую: объекты с фиксированной ставкой."
        />
      )}
      <p className="text-paragraph-xs text-text-sub-600">
        {value.mode === 'direct'
          ? 'Ставка уйдёт как есть и появится в карточке назначения.'
          : 'Ставку посчитает система и покажет в карточке назначения: вводить её не надо.'}
      </p>
    </div>
  );
}

/** The server's texts for the tariff fields the shown mode has, under their wire names. */
export function rateServerErrors(error: unknown, mode: RateMode): RateErrors {
  const out: RateErrors = {};
  for (const name of ПОЛЯ_РЕЖИМА[mode]) {
    const text = fieldError(error, name);
    if (text) out[name] = text;
  }
  return out;
}

/** The errors without the one of the field just edited. */
export function безОшибки(errors: RateErrors, edited: RateFieldName | undefined): RateErrors {
  if (!edited || !(edited in errors)) return errors;
  const { [edited]: _снято, ...rest } = errors;
  return rest;
}
