// Hours: exact sums and differences, exact comparisons, the display form and the agreeing noun.
// Decisions:
// - Hours travel as decimal text ("63.5", "558.00") and are read into BigInt units with a scale;
//   floating point never touches them, so 12.1 + 24.2 is 36.3 and a norm summed from the posts'
//   hours never loses a tenth.
// - A sum or difference is written in the wire form at the largest scale of its terms, trailing
//   zeros kept ("12.10" + "1" → "13.10"), with a hyphen-minus: it is a value to pass on, not a text
//   to show. `formatHours` makes the display form.
// - "558" and "558.0" are the same hours: comparisons are by value, never by text.
// - A value that is not decimal text throws a refusal in words, whatever came (a number, a flag, a
//   record): it is a broken contract, not something to show, and a server one version off sent
//   hours as a JSON number. The refusal is caught where the value is drawn, never a TypeError from
//   inside here.
// - A missing value (absent, null, blank) shows "—", zero shows "0".
// - Hours a person typed ("7,5", " 12 ") go on the wire as the decimal string every other decimal
//   travels as ("7.5", "12"), a decimal comma turned into a point: the timesheet once sent the
//   comma as typed while the settlement sent a point, and only the server's tolerance kept both.
import { decimalString, type DecimalString } from '@/shared/api/types';
import { DASH, readLenientDecimal, showExact, type ReadDecimal } from '@/shared/money/decimal';
import { pluralRu } from '@/shared/text/plural';

/** What came, in words that never throw themselves (a record without a prototype has no String). */
function came(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint')
    return String(value);
  if (value === null || value === undefined) return String(value);
  return Array.isArray(value) ? 'список' : typeof value === 'object' ? 'запись' : typeof value;
}

const fault = (value: unknown) => `часы передаются десятичной строкой, получено «${came(value)}»`;

const read = (value: unknown): ReadDecimal => readLenientDecimal(value, fault);

function atScale({ units, scale }: ReadDecimal, target: number): bigint {
  return units * 10n ** BigInt(target - scale);
}

function wire(units: bigint, scale: number): string {
  const digits = (units < 0n ? -units : units).toString().padStart(scale + 1, '0');
  const text = scale > 0 ? `${digits.slice(0, -scale)}.${digits.slice(-scale)}` : digits;
  return units < 0n ? `-${text}` : text;
}

function difference(left: string, right: string): { units: bigint; scale: number } {
  const a = read(left);
  const b = read(right);
  const scale = Math.max(a.scale, b.scale);
  return { units: atScale(a, scale) - atScale(b, scale), scale };
}

/** The exact sum of hours, at the largest scale among them; an empty list sums to "0". */
export function sumHours(values: readonly string[]): string {
  const terms = values.map(read);
  const scale = terms.reduce((max, v) => Math.max(max, v.scale), 0);
  return wire(
    terms.reduce((sum, v) => sum + atScale(v, scale), 0n),
    scale,
  );
}

/** The exact left − right, sign kept. */
export function diffHours(left: string, right: string): string {
  const { units, scale } = difference(left, right);
  return wire(units, scale);
}

/** Equal in value: "558" and "558.0". */
export function sameHours(left: string, right: string): boolean {
  return difference(left, right).units === 0n;
}

/** Left strictly greater than right: "400" > "372.0"; "372" is not > "372.0". */
export function moreHours(left: string, right: string): boolean {
  return difference(left, right).units > 0n;
}

/** Checked typed hours in the wire form: "7,5" → "7.5"; throws on text that is no decimal. */
export function typedHours(text: string): DecimalString {
  if (typeof text !== 'string') throw new Error(fault(text));
  return decimalString(text.trim().replace(',', '.'));
}

/** The display form: "558", "63,5", "1 800" with U+00A0, U+2212 below zero; "—" when missing. */
export function formatHours(value: unknown): string {
  if (value === null || value === undefined || (typeof value === 'string' && value.trim() === ''))
    return DASH;
  return showExact(read(value));
}

/** "час", "часа" or "часов", agreeing with the number of hours. */
export function hoursWord(value: string): string {
  const { units, scale } = read(value);
  const magnitude = units < 0n ? -units : units;
  const unit = 10n ** BigInt(scale);
  if (magnitude % unit !== 0n) return 'часа';
  // The last two digits decide the form; they fit a Number whatever the size of the whole.
  return pluralRu(Number((magnitude / unit) % 100n), ['час', 'часа', 'часов']);
}
