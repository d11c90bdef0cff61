// Exact decimal arithmetic of the fake server's areas: hours, norms and rates travel as
// decimal text and money as whole kopecks, and the server side must add and divide them without
// floating point, or its own answers would disagree with each other by a kopeck.
// Decisions:
// - A decimal is held as a BigInt of units at a fixed scale (hours at 2, rates at 6); division
//   rounds half away from zero, the rule the interface shows money by.
// - A rate is roubles an hour with six decimals, computed from the period amount and the norm
//   (85 000 ₽ for 558 h → "152.329749"); an accrual is computed from the amount, the hours and the
//   norm directly, never from the rounded rate (which would give 84 816 instead of 85 000).

export const HOURS_SCALE = 2;
export const RATE_SCALE = 6;

const TEN = 10n;
const pow10 = (n: number) => TEN ** BigInt(n);

/** Units of `text` at `scale` (extra digits are rounded half away from zero). */
export function units(text: string, scale: number): bigint {
  const m = /^(-?)(\d+)(?:\.(\d+))?$/.exec(text.trim());
  if (!m) throw new Error(`not a decimal: "${text}"`);
  const [, sign, whole, frac = ''] = m;
  let value: bigint;
  if (frac.length <= scale) {
    value = BigInt(whole! + frac.padEnd(scale, '0'));
  } else {
    value = roundDiv(BigInt(whole! + frac), pow10(frac.length - scale));
  }
  return sign === '-' ? -value : value;
}

/** Decimal text of `value` units at `scale`, with exactly `scale` digits after the point. */
export function text(value: bigint, scale: number): string {
  const negative = value < 0n;
  const digits = (negative ? -value : value).toString().padStart(scale + 1, '0');
  const whole = digits.slice(0, digits.length - scale);
  const frac = digits.slice(digits.length - scale);
  return `${negative ? '-' : ''}${whole}${scale > 0 ? `.${frac}` : ''}`;
}

/** num / den rounded half away from zero. */
export function roundDiv(num: bigint, den: bigint): bigint {
  if (den === 0n) throw new Error('division by zero');
  const negative = num < 0n !== den < 0n;
  const a = num < 0n ? -num : num;
  const b = den < 0n ? -den : den;
  const q = (a * 2n + b) / (b * 2n);
  return negative ? -q : q;
}

/** Hours as units of hundredths. */
export const hoursUnits = (h: string | null | undefined): bigint => (h ? units(h, HOURS_SCALE) : 0n);
export const hoursText = (u: bigint): string => text(u, HOURS_SCALE);

/** The sum of decimal texts, written with `scale` digits. */
export function sumDecimals(values: readonly (string | null | undefined)[], scale = HOURS_SCALE): string {
  return text(
    values.reduce<bigint>((acc, v) => acc + (v ? units(v, scale) : 0n), 0n),
    scale,
  );
}

/** Roubles an hour, six decimals: period amount (kopecks) ÷ 100 ÷ norm. */
export function rateOf(periodAmount: number, norm: string): string | null {
  const n = units(norm, RATE_SCALE);
  if (n === 0n) return null;
  // periodAmount kopecks → roubles at RATE_SCALE: amount × 10^(scale-2); divide by norm (also at scale).
  return text(roundDiv(BigInt(periodAmount) * pow10(RATE_SCALE - 2) * pow10(RATE_SCALE), n), RATE_SCALE);
}

/** Kopecks accrued for `hours` of a period amount with `norm`: amount × hours ÷ norm, rounded. */
export function accruedByPeriod(periodAmount: number, hours: string, norm: string): number {
  const n = units(norm, RATE_SCALE);
  if (n === 0n) return 0;
  return Number(roundDiv(BigInt(periodAmount) * units(hours, RATE_SCALE), n));
}

/** Kopecks for `hours` at an hourly rate in roubles (decimal text). */
export function accruedByRate(hourlyRate: string, hours: string): number {
  // rate (roubles, scale 6) × hours (scale 2) → kopecks: × 100 ÷ 10^(6+2)
  return Number(roundDiv(units(hourlyRate, RATE_SCALE) * units(hours, HOURS_SCALE) * 100n, pow10(RATE_SCALE + HOURS_SCALE)));
}

/** Kopecks × percent ÷ 100, the percent as decimal text, rounded half up (away from zero). */
export function percentOf(amount: number, percent: string): number {
  return Number(roundDiv(BigInt(amount) * units(percent, 4), 100n * pow10(4)));
}

/** value ÷ total × 100 as text with two decimals, or null when total is zero. */
export function percentText(value: string, total: string): string | null {
  const t = units(total, HOURS_SCALE);
  if (t === 0n) return null;
  return text(roundDiv(units(value, HOURS_SCALE) * 10000n, t), 2);
}

/** A decimal text divided by an integer, with `scale` digits. */
export function divide(value: string, by: number, scale = HOURS_SCALE): string {
  return text(roundDiv(units(value, scale), BigInt(by)), scale);
}
