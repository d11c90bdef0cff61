// Every way the interface shows money and decimal values: whole roubles of an amount, a rate in
// whole roubles, an exact decimal, and a short label for a chart axis.
// Decisions:
// - No kopecks on screen: whole kopecks shown in whole roubles, half a rouble up on the magnitude
//   (−1454,50 shows −1455), and never "−0" (the compact label too).
// - A missing value shows "—", a computed zero "0": unknown and nothing must look different.
// - An unsafe amount or a rate or decimal off the grammar throws: a broken contract must not
//   quietly show rubbish for money; the screen's crash handling shows it.
// - Amount arithmetic runs on BigInt, since |v| + 50 may leave the safe range at the edge.
// - Rates round on their text, half away from zero (152.5 shows 153), never through floats.
// - A chain shown as a formula ("accrued − deductions = payout") closes in the roubles it shows:
//   each figure rounded on its own may not (8 221 987 − 1 273 565 shows 6 948 421, from 822 198 660,
//   127 356 522 and 694 842 138 kopecks), so one subtracted term is shown as the rounded minuend
//   less the other rounded figures (`closingTermKopecks`). Only a chain that closes in kopecks is
//   closed so: one that does not keeps every figure's own rounding, and the screen says it.
// - The one rate sent as a JSON number (the payslip block's `rate`) is rounded from its shortest
//   decimal text, for display only; nothing is computed from it.
import { DASH, MINUS, NBSP, groupDigits, readLenientDecimal, splitUnits } from './decimal';

export type MoneyValue = number | null | undefined;
export type DecimalValue = string | null | undefined;

const RUB = `${NBSP}₽`;

function isMissing(value: unknown): value is null | undefined | '' {
  return value === null || value === undefined || value === '';
}

function kopecksOf(value: number): bigint {
  if (typeof value !== 'number' || !Number.isSafeInteger(value)) {
    throw new Error(`копейки передаются целым числом, получено ${String(value)}`);
  }
  return BigInt(value);
}

/** floor((|k| + half) / unit): the magnitude rounded half up. */
function roundedMagnitude(k: bigint, unit: bigint): bigint {
  const magnitude = k < 0n ? -k : k;
  return (magnitude + unit / 2n) / unit;
}

function signed(negative: boolean, magnitude: bigint, text: string): string {
  return negative && magnitude !== 0n ? `${MINUS}${text}` : text;
}

/** Whole roubles of an amount in kopecks, grouped: the "number" form for a money column. */
export function formatKopecks(value: MoneyValue): string {
  if (value === null || value === undefined) return DASH;
  const k = kopecksOf(value);
  const roubles = roundedMagnitude(k, 100n);
  return signed(k < 0n, roubles, groupDigits(roubles.toString()));
}

/** Whole roubles of an amount in kopecks, signed, rounded half away from zero. */
function wholeRoubles(k: bigint): bigint {
  const roubles = roundedMagnitude(k, 100n);
  return k < 0n ? -roubles : roubles;
}

/**
 * The amount to show for `term` in the chain `minuend − term − others… = result`, so that the chain
 * read in whole roubles closes: the whole roubles of the rounded minuend less the rounded others
 * and the rounded result, as kopecks (a multiple of 100). A chain that does not close in kopecks,
 * or any figure that is not whole kopecks, gives `term` back as it is.
 */
export function closingTermKopecks(
  term: number,
  minuend: number,
  others: readonly number[],
  result: number,
): number {
  const figures = [term, minuend, ...others, result];
  if (!figures.every((v) => Number.isSafeInteger(v))) return term;
  const sum = (values: readonly bigint[]) => values.reduce((a, b) => a + b, 0n);
  const othersK = others.map(BigInt);
  if (BigInt(minuend) - sum(othersK) - BigInt(term) !== BigInt(result)) return term;
  const shown =
    (wholeRoubles(BigInt(minuend)) - sum(othersK.map(wholeRoubles)) - wholeRoubles(BigInt(result))) * 100n;
  return Number.isSafeInteger(Number(shown)) ? Number(shown) : term;
}

/** `formatKopecks` with the rouble sign; "—" stays bare. */
export function formatRubles(value: MoneyValue): string {
  const number = formatKopecks(value);
  return number === DASH ? DASH : `${number}${RUB}`;
}

const rateFault = (value: unknown) => `ставка передаётся десятичной строкой, получено «${String(value)}»`;

/** Whole roubles of a rate given as decimal text, half away from zero on the text. */
export function formatRateWholeRubles(value: DecimalValue): string {
  if (isMissing(value)) return DASH;
  const { units, scale } = readLenientDecimal(value, rateFault);
  const magnitude = units < 0n ? -units : units;
  const digits = magnitude.toString().padStart(scale + 1, '0');
  let whole = BigInt(digits.slice(0, digits.length - scale));
  if (scale > 0 && Number(digits[digits.length - scale]) >= 5) whole += 1n;
  return signed(units < 0n, whole, groupDigits(whole.toString()));
}

/** `formatRateWholeRubles` with the rouble sign; "—" stays bare. */
export function formatRateRubles(value: DecimalValue): string {
  const number = formatRateWholeRubles(value);
  return number === DASH ? DASH : `${number}${RUB}`;
}

/** A rate that arrives as a JSON number of roubles an hour, in whole roubles with the sign. */
export function formatRateNumberRubles(value: number | null | undefined): string {
  if (value === null || value === undefined) return DASH;
  if (typeof value !== 'number' || !Number.isFinite(value)) {
    throw new Error(`ставка передаётся числом, получено ${String(value)}`);
  }
  // The shortest text that reads back as this number; exponent forms (1e-7, 1e21) are written out.
  let text = String(value);
  if (Math.abs(value) >= 1e21) text = BigInt(value).toString();
  else if (/e/i.test(text)) text = value.toFixed(20);
  return formatRateRubles(text);
}

const decimalFault = (value: unknown) => `дробная величина передаётся строкой, получено «${String(value)}»`;

/** The exact value of a decimal text with a comma, trailing fraction zeros cut, grouped. */
export function formatDecimalExact(value: DecimalValue): string {
  if (isMissing(value)) return DASH;
  const { units, scale } = readLenientDecimal(value, decimalFault);
  const { whole, fraction } = splitUnits(units, scale);
  const text = `${groupDigits(whole)}${fraction ? `,${fraction}` : ''}`;
  return signed(units < 0n, units, text);
}

function tenths(t: bigint): string {
  const whole = t / 10n;
  const rest = t % 10n;
  return rest === 0n ? whole.toString() : `${whole},${rest}`;
}

/** A short label for a chart axis or a bar: "13,6 млн", "591,8 тыс", "1 000". */
export function formatKopecksCompact(value: MoneyValue): string {
  if (value === null || value === undefined) return DASH;
  const k = kopecksOf(value);
  const magnitude = k < 0n ? -k : k;
  // Thresholds compare the exact roubles before rounding: 999,5 ₽ is "1 000", not "1 тыс".
  if (magnitude >= 100_000_000n) {
    const t = roundedMagnitude(k, 10_000_000n);
    return signed(k < 0n, t, `${tenths(t)}${NBSP}млн`);
  }
  if (magnitude >= 100_000n) {
    const t = roundedMagnitude(k, 10_000n);
    return signed(k < 0n, t, `${tenths(t)}${NBSP}тыс`);
  }
  const roubles = roundedMagnitude(k, 100n);
  return signed(k < 0n, roubles, groupDigits(roubles.toString()));
}
