// The one way the interface reads an amount a person typed, and the words under the field when it
// cannot be read.
// Decisions:
// - Group separators of every kind are dropped (spaces, U+00A0, U+202F narrow no-break space, tabs,
//   apostrophes as in 85'000), and the FIRST comma is the decimal separator, equal to a point.
//   A second separator, a sign, letters or a leading point are "not a number": "1,234,5" and
//   "-5" are refused rather than guessed.
// - More than two fraction digits is its own refusal: "12,345" is never read as twelve thousand.
// - Amounts are whole roubles; kopecks typed are rounded half up at once ("1454,50" → 1 455 ₽),
//   not refused: a person with a receipt for 1 200,50 must be able to account for it.
// - Everything runs on the text and BigInt; a value beyond the safe integer range is "too large"
//   instead of silently losing its last digits.
// - The parser never throws: every bad input becomes a reason the caller shows with `moneyErrorText`.
import type { Kopecks } from '@/shared/api/types';

export type MoneyParseError = 'empty' | 'not_a_number' | 'too_many_fraction_digits' | 'too_large';

export type MoneyParseResult = { ok: true; value: Kopecks } | { ok: false; reason: MoneyParseError };

const SEPARATORS = /[\s'’ʼ]/g;
const TYPED_AMOUNT = /^(\d+)(?:\.(\d*))?$/;
const MAX_SAFE = BigInt(Number.MAX_SAFE_INTEGER);

/** Reads typed roubles into whole kopecks, rounded to the whole rouble, half up. */
export function parseRublesToKopecks(input: string): MoneyParseResult {
  const text = String(input ?? '')
    .replace(SEPARATORS, '')
    .replace(',', '.');
  if (text === '') return { ok: false, reason: 'empty' };
  const match = TYPED_AMOUNT.exec(text);
  if (!match) return { ok: false, reason: 'not_a_number' };
  const [, whole = '', fraction = ''] = match;
  if (fraction.length > 2) return { ok: false, reason: 'too_many_fraction_digits' };
  const total = BigInt(whole + fraction.padEnd(2, '0'));
  const rounded = ((total + 50n) / 100n) * 100n;
  if (total > MAX_SAFE || rounded > MAX_SAFE) return { ok: false, reason: 'too_large' };
  return { ok: true, value: Number(rounded) as Kopecks };
}

/**
 * The text under a money field for a reason; `subject` is the caller's noun phrase in the
 * accusative ("сумму за период", "целевую сумму").
 */
export function moneyErrorText(reason: MoneyParseError, subject: string): string {
  switch (reason) {
    case 'empty':
      return `Укажите ${subject} — без неё тариф не посчитать.`;
    case 'not_a_number':
      return `${subject.charAt(0).toUpperCase()}${subject.slice(1)} пишется цифрами: 85 000. Копейки округлятся до рубля.`;
    case 'too_many_fraction_digits':
      return 'После запятой не больше двух цифр. Копейки всё равно округлятся до рубля.';
    case 'too_large':
      return 'Сумма слишком велика — проверьте, не лишний ли ноль.';
  }
}
