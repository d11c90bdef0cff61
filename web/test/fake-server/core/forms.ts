// Reading requests in the fake server's areas: a body field by field, a form refused with every
// field error at once, query numbers and flags, and sums of money as the server's messages write
// them.
// Decision: a form is refused with 422 `validation_error` and `fields` naming every faulty field
// under the body's field names, as the real server does, so screens can mark fields, not a banner.
import { fail } from './http';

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

/** The query's integer, or the fallback when it is missing or not a whole number. */
export function queryInt(query: URLSearchParams, key: string, fallback: number | null = null): number | null {
  const raw = query.get(key);
  if (raw === null || !/^-?\d+$/.test(raw)) return fallback;
  return Number(raw);
}

/** A positive plain decimal of the address ("2.5"), as a number; anything else takes the fallback. */
export function queryPositive(query: URLSearchParams, key: string, fallback: number): number {
  const raw = query.get(key);
  if (raw === null || !/^\d+(?:\.\d+)?$/.test(raw) || Number(raw) <= 0) return fallback;
  return Number(raw);
}

export const queryFlag = (query: URLSearchParams, key: string): boolean | null =>
  query.get(key) === 'true' ? true : query.get(key) === 'false' ? false : null;

/** Kopecks as whole roubles in a message of the server ("1 000 ₽"). */
export const rub = (k: number) =>
  `${Math.round(k / 100)
    .toLocaleString('ru-RU')
    .replace(/\u00a0/g, ' ')} ₽`;
