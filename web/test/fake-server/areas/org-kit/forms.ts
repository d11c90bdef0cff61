// Small helpers of the fake server's areas: reading a request body field by field, refusing a
// form with every field error at once, calendar arithmetic on year-month-day texts, and sums of
// money as the server's messages write them.
// Decisions:
// - A form is refused with 422 `validation_error` and `fields` naming every faulty field under
//   the body's field names, as the real server does, so screens can mark fields, not a banner.
// - Dates stay year-month-day texts and are computed in UTC, never in the machine's zone: the
//   same seed gives the same calendar on every machine.
import { fail } from '../../core/http';

export type Fields = Record<string, string>;

export function refuseFields(fields: Fields, message = 'Проверьте поля формы'): never {
  return fail(422, 'validation_error', message, {
    fields,
    next_action: 'Исправьте отмеченные поля и отправьте снова',
  });
}

/** Throws the collected field errors, if any. */
export function check(fields: Fields): void {
  if (Object.keys(fields).length > 0) refuseFields(fields);
}

export const has = (body: Record<string, unknown>, key: string) =>
  Object.prototype.hasOwnProperty.call(body, key);

export function text(
  body: Record<string, unknown>,
  key: string,
  fields: Fields,
  label = 'Заполните поле',
): string {
  const v = body[key];
  if (typeof v !== 'string' || v.trim() === '') {
    fields[key] = label;
    return '';
  }
  return v.trim();
}

export function optionalText(body: Record<string, unknown>, key: string): string | null {
  const v = body[key];
  return typeof v === 'string' && v.trim() !== '' ? v.trim() : null;
}

const DATE = /^\d{4}-\d{2}-\d{2}$/;
export const isDate = (v: unknown): v is string =>
  typeof v === 'string' && DATE.test(v) && !Number.isNaN(Date.parse(`${v}T00:00:00Z`));

export function date(body: Record<string, unknown>, key: string, fields: Fields): string {
  const v = body[key];
  if (!isDate(v)) {
    fields[key] = 'Укажите дату';
    return '';
  }
  return v;
}

export function optionalDate(body: Record<string, unknown>, key: string, fields: Fields): string | null {
  const v = body[key];
  if (v === undefined || v === null || v === '') return null;
  if (!isDate(v)) {
    fields[key] = 'Дата не распознана';
    return null;
  }
  return v;
}

export const DECIMAL = /^-?\d+(?:\.\d+)?$/;
export const isDecimal = (v: unknown): v is string => typeof v === 'string' && DECIMAL.test(v);
export const isKopecks = (v: unknown): v is number => typeof v === 'number' && Number.isSafeInteger(v);

export function addDays(day: string, n: number): string {
  const d = new Date(`${day}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
}

export function addMonths(day: string, n: number): string {
  const d = new Date(`${day}T00:00:00Z`);
  d.setUTCMonth(d.getUTCMonth() + n);
  return d.toISOString().slice(0, 10);
}

export function monthDays(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

export const pad2 = (n: number) => String(n).padStart(2, '0');
export const monthStart = (year: number, month: number) => `${year}-${pad2(month)}-01`;
export const monthEnd = (year: number, month: number) =>
  `${year}-${pad2(month)}-${pad2(monthDays(year, month))}`;

/** A moment on `day` at `hh:mm` Moscow time, as an ISO text in UTC. */
export function momentOn(day: string, hh = 10, mm = 0): string {
  return new Date(
    Date.UTC(+day.slice(0, 4), +day.slice(5, 7) - 1, +day.slice(8, 10), hh - 3, mm),
  ).toISOString();
}

/** The query's integer, or the fallback when it is missing or not a whole number. */
export function queryInt(query: URLSearchParams, key: string, fallback: number | null = null): number | null {
  const raw = query.get(key);
  if (raw === null || !/^-?\d+$/.test(raw)) return fallback;
  return Number(raw);
}

export const queryFlag = (query: URLSearchParams, key: string): boolean | null =>
  query.get(key) === 'true' ? true : query.get(key) === 'false' ? false : null;

const MONTHS = [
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
export const monthTitle = (year: number, month: number) => `${MONTHS[month - 1]} ${year}`;

export const ruDate = (day: string) => `${day.slice(8, 10)}.${day.slice(5, 7)}.${day.slice(0, 4)}`;

/**
 * The moment of a change made now, on the server's today: the time of day is real, the date is the
 * state's, so a record made in a test whose today is fixed lands in that month's reports.
 */
export function stamp(state: { today: string }): string {
  return `${state.today}T${new Date().toISOString().slice(11)}`;
}

/** Kopecks as whole roubles in a message of the server ("1 000 ₽"). */
export const rub = (k: number) =>
  `${Math.round(k / 100)
    .toLocaleString('ru-RU')
    .replace(/\u00a0/g, ' ')} ₽`;
