// Tariff arithmetic of the fake server: the hourly rate computed from a pair (amount for the period
// and norm of hours, or target amount and hours worked), with six decimals, exactly.
// Decision: integers only (BigInt), rounding half away from zero. 90 000 ₽ for 360 h is
// "250.000000"; 85 000 ₽ for 558 h is "152.329749"; a float would be a kopeck off on a pay sheet.
import { decimalString, type DecimalString, type Kopecks } from '@/shared/api/types';

function hundredths(hours: string): bigint {
  const m = /^(\d+)(?:\.(\d{1,2}))?$/.exec(hours);
  if (!m) throw new Error(`hours are not a decimal with two places at most: "${hours}"`);
  return BigInt(m[1]!) * 100n + BigInt((m[2] ?? '').padEnd(2, '0') || '0');
}

function roundDiv(num: bigint, den: bigint): bigint {
  return (num * 2n + den) / (den * 2n);
}

/** Roubles an hour with six decimals for `amount` kopecks over `hours`, or null when hours are zero. */
export function rateFor(amount: Kopecks | number, hours: string): DecimalString | null {
  const h = hundredths(hours);
  if (h === 0n) return null;
  // kopecks / 100 / (h / 100) roubles, scaled by 10^6.
  const micro = roundDiv(BigInt(amount) * 1_000_000n, h);
  const digits = micro.toString().padStart(7, '0');
  return decimalString(`${digits.slice(0, -6)}.${digits.slice(-6)}`);
}

/** A direct rate written with six decimals ("250" → "250.000000"). */
export function sixPlaces(rate: string): DecimalString {
  const [whole, frac = ''] = rate.split('.');
  return decimalString(`${whole}.${frac.padEnd(6, '0').slice(0, 6)}`);
}
