// The reader of decimal values as the display functions accept them, and the display characters
// every money and hours function shares.
// Decisions:
// - Two decimal grammars live in the program and are kept apart by name. The request door's
//   `decimalString` (shared/api/types) is strict: it brands values the interface SENDS, so "1." and
//   ".5" are refused there. This reader is lenient towards what the server SENDS for display:
//   optional "-", one or more digits, optionally "." and zero or more digits ("558." shows as 558);
//   surrounding whitespace is trimmed. Anything else is a broken contract and throws.
// - A value is read into an arbitrary-precision integer of units and a scale ("63.5" → 635n,
//   scale 1), so sums and comparisons are exact: 12.1 + 24.2 must give 36.3, never
//   36.300000000000004. Floating point never touches a value here.
// - Digit groups of three are joined by U+00A0 and a negative sign is U+2212, so a number is never
//   split across lines and never shows a hyphen.

/** The lenient grammar of decimal values received for display. */
export const LENIENT_DECIMAL = /^-?\d+(?:\.\d*)?$/;

/** U+00A0: joins digit groups, and a number to its unit. */
export const NBSP = '\u00a0';
/** U+2212: the minus sign of every shown number. */
export const MINUS = '\u2212';
/** U+2014: a missing value. */
export const DASH = '—';

export interface ReadDecimal {
  /** The digits without the point, negated for a leading "-". */
  units: bigint;
  /** How many fraction digits were written. */
  scale: number;
}

/** Whether a text matches the lenient grammar once trimmed. */
export function isLenientDecimal(value: unknown): value is string {
  return typeof value === 'string' && LENIENT_DECIMAL.test(value.trim());
}

/** Reads a decimal text into units and scale, or throws `fault(value)` when it does not match. */
export function readLenientDecimal(value: unknown, fault: (value: unknown) => string): ReadDecimal {
  if (!isLenientDecimal(value)) throw new Error(fault(value));
  const text = value.trim();
  const negative = text.startsWith('-');
  const [whole = '', fraction = ''] = (negative ? text.slice(1) : text).split('.');
  const magnitude = BigInt(whole + fraction);
  return { units: negative ? -magnitude : magnitude, scale: fraction.length };
}

/** Digits of a non-negative integer text grouped by three with U+00A0: "1234567" → "1 234 567". */
export function groupDigits(digits: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, NBSP);
}

/** The magnitude of units as digits, and their fraction with trailing zeros cut. */
export function splitUnits(units: bigint, scale: number): { whole: string; fraction: string } {
  const digits = (units < 0n ? -units : units).toString().padStart(scale + 1, '0');
  const whole = digits.slice(0, digits.length - scale);
  const fraction = scale > 0 ? digits.slice(digits.length - scale).replace(/0+$/, '') : '';
  return { whole, fraction };
}

/** The display form of an exact value: grouped, comma, trailing zeros cut, U+2212 when below zero. */
export function showExact({ units, scale }: ReadDecimal): string {
  const { whole, fraction } = splitUnits(units, scale);
  const sign = units < 0n ? MINUS : '';
  return `${sign}${groupDigits(whole)}${fraction ? `,${fraction}` : ''}`;
}
