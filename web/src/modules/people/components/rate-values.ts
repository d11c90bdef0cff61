// The tariff as a form holds it (the text as typed, for each of three modes) and the one check
// that turns it into the values a placing, a batch or a tariff change sends.
// Decisions:
// - The hourly rate is typed only in "direct"; otherwise the pair is entered and the server
//   computes the rate. Nothing here computes one, even for display, since a rounded rate loses
//   roubles and would disagree with the pay sheet.
// - Each mode keeps its own texts; only the shown mode is checked and sent.
// - Money goes through the one money parser: "85 000,50" goes out as 8 500 100 kopecks.
// - Hours and the direct rate travel as decimal text (trimmed, first comma a point, the decimal
//   pattern before any range check: "63 5", "1e2", "0x10" refused) and must be "больше нуля",
//   since the server divides by the norm and hours.
// - Both fields of a pair are checked together and both errors come back at once.
import type { DecimalString, Kopecks } from '@/shared/api/types';
import type { RateMode } from '@/shared/api/endpoints/people';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';

/** The modes in the order of the mode select. */
export const ПОРЯДОК_РЕЖИМОВ: readonly RateMode[] = ['by_period', 'by_target', 'direct'];

/** The hint under the mode select, by mode. */
export const ПОДСКАЗКА_РЕЖИМА: Readonly<Record<RateMode, string>> = {
  by_period: 'Человек получает сумму за полный период; ставку считает сервер от неё и нормы.',
  by_target: 'Задаётся сумма к начислению за отработанные часы; так же делается взыскание.',
  direct: 'Ставка задаётся числом. Только для объектов с фиксированной ценой часа.',
};

/** The wire fields a tariff may name (the mode and its five values), so a form can put an error under each. */
export type RateFieldName =
  'rate_mode' | 'period_amount' | 'norm_hours' | 'target_amount' | 'fact_hours_for_target' | 'hourly_rate';

/** The wire fields each mode shows, the mode's select first. */
export const ПОЛЯ_РЕЖИМА: Readonly<Record<RateMode, readonly RateFieldName[]>> = {
  by_period: ['rate_mode', 'period_amount', 'norm_hours'],
  by_target: ['rate_mode', 'target_amount', 'fact_hours_for_target'],
  direct: ['rate_mode', 'hourly_rate'],
};

export type RateErrors = Partial<Record<RateFieldName, string>>;

export interface RateFormState {
  mode: RateMode;
  periodAmount: string;
  normHours: string;
  targetAmount: string;
  factHours: string;
  hourlyRate: string;
}

export const EMPTY_RATE_FORM: RateFormState = Object.freeze({
  mode: 'by_period',
  periodAmount: '',
  normHours: '',
  targetAmount: '',
  factHours: '',
  hourlyRate: '',
});

export type RateValues =
  | { rate_mode: 'by_period'; period_amount: Kopecks; norm_hours: DecimalString }
  | { rate_mode: 'by_target'; target_amount: Kopecks; fact_hours_for_target: DecimalString }
  | { rate_mode: 'direct'; hourly_rate: DecimalString };

export type RateBuild = { ok: true; values: RateValues } | { ok: false; errors: RateErrors };

export const ТЕКСТЫ_ТАРИФА = {
  норма: 'Норма часов пишется числом больше нуля: 558 или 63.5. Её берут из объекта.',
  часы: 'Отработанные часы пишутся числом больше нуля: 348 или 347.5. Из них и целевой суммы получится ставка.',
  ставка: 'Ставка пишется числом рублей в час больше нуля: 165 или 152.33.',
} as const;

const ДЕСЯТИЧНОЕ = /^-?\d+(?:\.\d+)?$/;

/** The typed decimal in wire form, or null when it is no number above zero. */
export function readPositiveDecimal(typed: string): DecimalString | null {
  const text = typed.trim().replace(',', '.');
  if (!ДЕСЯТИЧНОЕ.test(text)) return null;
  if (text.startsWith('-') || !/[1-9]/.test(text)) return null;
  return text as DecimalString;
}

type Деньги = { ok: true; value: Kopecks } | { ok: false; error: string };

function деньги(typed: string, subject: string): Деньги {
  const read = parseRublesToKopecks(typed);
  return read.ok
    ? { ok: true, value: read.value }
    : { ok: false, error: moneyErrorText(read.reason, subject) };
}

/** Checks the shown mode's fields and returns its values, or every error at once. */
export function buildRateValues(state: RateFormState): RateBuild {
  const errors: RateErrors = {};
  switch (state.mode) {
    case 'by_period': {
      const amount = деньги(state.periodAmount, 'сумму за период');
      const norm = readPositiveDecimal(state.normHours);
      if (!amount.ok) errors.period_amount = amount.error;
      if (norm === null) errors.norm_hours = ТЕКСТЫ_ТАРИФА.норма;
      if (!amount.ok || norm === null) return { ok: false, errors };
      return { ok: true, values: { rate_mode: 'by_period', period_amount: amount.value, norm_hours: norm } };
    }
    case 'by_target': {
      const amount = деньги(state.targetAmount, 'целевую сумму');
      const hours = readPositiveDecimal(state.factHours);
      if (!amount.ok) errors.target_amount = amount.error;
      if (hours === null) errors.fact_hours_for_target = ТЕКСТЫ_ТАРИФА.часы;
      if (!amount.ok || hours === null) return { ok: false, errors };
      return {
        ok: true,
        values: { rate_mode: 'by_target', target_amount: amount.value, fact_hours_for_target: hours },
      };
    }
    case 'direct': {
      const rate = readPositiveDecimal(state.hourlyRate);
      if (rate === null) return { ok: false, errors: { hourly_rate: ТЕКСТЫ_ТАРИФА.ставка } };
      return { ok: true, values: { rate_mode: 'direct', hourly_rate: rate } };
    }
  }
}
