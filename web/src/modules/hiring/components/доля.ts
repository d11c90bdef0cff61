// A fraction from 0 to 1 (the assistant's confidence threshold, a found value's confidence) as the
// whole percent a person reads, and the percent a person types back into a fraction.
// Decisions:
// - Both ways run on the decimal text, never through multiplying a float: 0.725 × 100 is
//   72.49999999999999 in floating point, so a threshold of 72.5 % showed as 72 instead of 73.
//   The number is taken at its shortest decimal text and the digits are shifted by two.
// - A whole percent is rounded half up, as money is everywhere in the system.
// - A typed percent is checked with a decimal pattern before any range check (no "1e2", no
//   "0x10", no sign); the first comma counts as the point. The fraction keeps at most four decimal
//   places (hundredths of a percent), so "72,5" gives exactly 0.725.

const ДЕСЯТИЧНОЕ = /^(\d+)(?:\.(\d*))?$/;

/** The shortest decimal text of a finite non-negative number, without an exponent. */
function текстЧисла(value: number): string | null {
  if (!Number.isFinite(value) || value < 0) return null;
  const short = String(value);
  return /e/i.test(short) ? value.toFixed(12) : short;
}

/** The whole percent of a fraction ("0.725" or 0.725 → 73), or null when it does not read. */
export function процентДоли(value: number | string | null | undefined): number | null {
  if (value == null) return null;
  const text = typeof value === 'number' ? текстЧисла(value) : value.trim();
  if (text == null) return null;
  const m = ДЕСЯТИЧНОЕ.exec(text);
  if (!m) return null;
  const [, whole = '0', fraction = ''] = m;
  // percent = whole·100 + the first two fraction digits; the third one rounds.
  const digits = fraction.padEnd(3, '0');
  const percent = Number(whole) * 100 + Number(digits.slice(0, 2));
  return Number(digits[2]) >= 5 ? percent + 1 : percent;
}

/** A typed percent as a fraction with at most four decimal places, or null when it is no 0..100. */
export function долюИзПроцентов(typed: string): number | null {
  const text = typed.trim().replace(',', '.');
  const m = ДЕСЯТИЧНОЕ.exec(text);
  if (!m) return null;
  const [, whole = '0', fraction = ''] = m;
  const wholeValue = Number(whole);
  if (wholeValue > 100 || (wholeValue === 100 && /[1-9]/.test(fraction))) return null;
  // hundredths of a percent, rounded half up on the third fraction digit
  const digits = fraction.padEnd(3, '0');
  let basis = wholeValue * 100 + Number(digits.slice(0, 2));
  if (Number(digits[2]) >= 5) basis += 1;
  return basis / 10000;
}
