// The month (`Period`): its address form, its titles in three grammatical cases, month arithmetic
// and the payroll month.
// Decisions:
// - The month is parsed in exactly one place (`прочитать`), so two readings of one address can
//   never part at a year boundary. Only the exact form YYYY-MM with a year 2000..2100 and a month
//   01..12 is a month: "2026-8" and "2026-08-01" are not, and count as no month in the address.
// - A month is shown by its name and year, never as "the current period": a link to a month must
//   open that month for a colleague, not the colleague's present month.
// - The payroll month is the month before the present local month: wages are paid after the month
//   ends. It is computed only for an address that names no month; a chosen month is always written
//   into the address and so survives a reload and midnight at the turn of a month.
// - Leafing stops at the bounds: a shift that would leave 2000..2100 returns the month unchanged.
// - A month number outside 1..12 in a title is written as the number itself rather than throwing.

export interface Period {
  year: number;
  /** 1 = January … 12 = December. */
  month: number;
}

export const MIN_YEAR = 2000;
export const MAX_YEAR = 2100;

const ИМЕНИТЕЛЬНЫЙ = [
  'Январь',
  'Февраль',
  'Март',
  'Апрель',
  'Май',
  'Июнь',
  'Июль',
  'Август',
  'Сентябрь',
  'Октябрь',
  'Ноябрь',
  'Декабрь',
];
const ПРЕДЛОЖНЫЙ = [
  'январе',
  'феврале',
  'марте',
  'апреле',
  'мае',
  'июне',
  'июле',
  'августе',
  'сентябре',
  'октябре',
  'ноябре',
  'декабре',
];
const РОДИТЕЛЬНЫЙ = [
  'января',
  'февраля',
  'марта',
  'апреля',
  'мая',
  'июня',
  'июля',
  'августа',
  'сентября',
  'октября',
  'ноября',
  'декабря',
];

const ФОРМА = /^(\d{4})-(\d{2})$/;

function прочитать(значение: string | null | undefined): Period | null {
  if (значение == null) return null;
  const m = ФОРМА.exec(значение);
  if (!m) return null;
  const year = Number(m[1]);
  const month = Number(m[2]);
  if (year < MIN_YEAR || year > MAX_YEAR || month < 1 || month > 12) return null;
  return { year, month };
}

function местныйМесяц(момент: Date): Period {
  return { year: момент.getFullYear(), month: момент.getMonth() + 1 };
}

/** The month written in the address when valid, otherwise null (a chosen month vs. a default). */
export function месяцИзАдреса(значение: string | null | undefined): Period | null {
  return прочитать(значение);
}

/** The month written in the address when valid, otherwise the present local month. */
export function parsePeriod(значение: string | null | undefined, сейчас: Date = new Date()): Period {
  return прочитать(значение) ?? местныйМесяц(сейчас);
}

/** The payroll month: the month before the present local month. */
export function расчётныйМесяц(сейчас: Date = new Date()): Period {
  return shiftPeriod(местныйМесяц(сейчас), -1);
}

/** The month written in the address when valid, otherwise the payroll month. */
export function месяцИзАдресаИлиРасчётный(
  значение: string | null | undefined,
  сейчас: Date = new Date(),
): Period {
  return прочитать(значение) ?? расчётныйМесяц(сейчас);
}

/** The address form: "2026-08". */
export function formatPeriodKey(период: Period): string {
  return `${String(период.year).padStart(4, '0')}-${String(период.month).padStart(2, '0')}`;
}

function имя(список: readonly string[], период: Period): string {
  return `${список[период.month - 1] ?? String(период.month)} ${период.year}`;
}

/** "Август 2026". After "по" callers use it in lower case (the accusative equals the nominative). */
export function formatPeriodTitle(период: Period): string {
  return имя(ИМЕНИТЕЛЬНЫЙ, период);
}

/** "мае 2026", for "в мае 2026". */
export function месяцВПредложном(период: Period): string {
  return имя(ПРЕДЛОЖНЫЙ, период);
}

/** "ноября 2025", for "с ноября 2025". */
export function месяцВРодительном(период: Period): string {
  return имя(РОДИТЕЛЬНЫЙ, период);
}

/** The month `сдвиг` months later (negative: earlier), crossing years; unchanged beyond 2000..2100. */
export function shiftPeriod(период: Period, сдвиг: number): Period {
  const счёт = период.year * 12 + (период.month - 1) + Math.trunc(сдвиг);
  const year = Math.floor(счёт / 12);
  const month = счёт - year * 12 + 1;
  if (year < MIN_YEAR || year > MAX_YEAR) return период;
  return { year, month };
}
