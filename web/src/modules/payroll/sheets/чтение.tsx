// Reading the fields of a pay-sheet answer where the sheets draw them, and what stands where one
// cannot be drawn: the one place that says what a field that is not what it should be becomes.
// Decisions:
// - A server one version off sends a field missing, null or of another kind. A required field that
//   is not what it should be throws `UnreadableField`, which the figure (`показать`) or the row's
//   and block's boundary (`Запись`) turns into the grey marker naming the field; the rest of the
//   row, the bar and the screen keep working (one person without `review_notes` once took the
//   person panel down).
// - Money is a safe whole number of kopecks: a float, a text or an amount beyond 2^53 is refused
//   by the money formatter, and a sum with such a term is unreadable too (`сумма` gives NaN,
//   which the formatter refuses), never a number that quietly left the bad term out.
// - Counts are safe whole numbers: anything else would print "NaN" or "undefined" beside a word.
// - Optional text reads as null when absent or null, so the screen's own words stand; a value of
//   another kind is not "missing", it is unreadable and says so.
// - Orders, filters and groupings of a list never throw: a record they cannot read keeps its place
//   (`попытка`), and its row shows the marker.
// - An element holding one server text alone isolates it for direction and lets a long unbroken
//   word wrap (`ВНЕШНИЙ_ТЕКСТ`); text put into a sentence of ours goes through `isolate`.
import { UnreadableField } from '@/shared/api/types';
import type { ReactNode } from 'react';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';

/** Classes of an element holding one server text: isolated for direction, wrapped anywhere. */
export const ВНЕШНИЙ_ТЕКСТ = '[unicode-bidi:isolate] [overflow-wrap:anywhere]';

/** The field of a record that may itself be anything (null, a number, a list). */
export function поле(запись: unknown, ключ: string): unknown {
  return typeof запись === 'object' && запись !== null && !Array.isArray(запись)
    ? (запись as Record<string, unknown>)[ключ]
    : undefined;
}

/** A count: a safe whole number, else it throws. */
export function счёт(value: unknown, field: string): number {
  if (typeof value === 'number' && Number.isSafeInteger(value)) return value;
  throw new UnreadableField(field, value);
}

/** A required amount in kopecks: a safe whole number, else it throws. */
export function копейки(value: unknown, field: string): number {
  return счёт(value, field);
}

/** An amount that may be null (not given, hidden from the role); absent or another kind throws. */
export function копейкиИлиНет(value: unknown, field: string): number | null {
  return value === null ? null : счёт(value, field);
}

/** Required text: a string, else it throws. */
export function текст(value: unknown, field: string): string {
  if (typeof value === 'string') return value;
  throw new UnreadableField(field, value);
}

/** Optional text: the string, or null when absent or null; another kind throws. */
export function текстИлиНет(value: unknown, field: string): string | null {
  if (value === undefined || value === null) return null;
  return текст(value, field);
}

/** A server day (year-month-day, or a moment cut to its day), or null when not given; absent or another kind throws. */
export function деньИлиНет(value: unknown, field: string): string | null {
  if (value === null) return null;
  if (typeof value === 'string' && /^\d{4}-\d{2}-\d{2}/u.test(value)) return value.slice(0, 10);
  throw new UnreadableField(field, value);
}

/** A list the record must have: the list, else it throws. */
export function список(value: unknown, field: string): readonly unknown[] {
  if (Array.isArray(value)) return value;
  throw new UnreadableField(field, value);
}

/** The sum of whole kopecks; NaN (which every formatter refuses) when any term is not one. */
export function сумма(...слагаемые: unknown[]): number {
  let итог = 0;
  for (const x of слагаемые) {
    if (typeof x !== 'number' || !Number.isSafeInteger(x)) return Number.NaN;
    итог += x;
  }
  return Number.isSafeInteger(итог) ? итог : Number.NaN;
}

/** Whether the value is a safe whole number (a readable count or amount). */
export const целое = (value: unknown): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

/** The value `прочесть` gives, or `иначе` when reading the record throws. */
export function попытка<T>(прочесть: () => T, иначе: T): T {
  try {
    return прочесть();
  } catch {
    return иначе;
  }
}

/** The record's id for a marker's tooltip and a React key, when it has a text one. */
export function idЗаписи(запись: unknown): string | undefined {
  const id = поле(запись, 'id');
  return typeof id === 'string' && id !== '' ? id : undefined;
}

/** A React key for a record of a list: its id, else its place. */
export const ключЗаписи = (запись: unknown, место: number, ключ = 'id'): string => {
  const id = поле(запись, ключ);
  return typeof id === 'string' && id !== '' ? id : `#${место}`;
};

/** The marker for a failure: the field the failure names, else the one given. */
export function маркер(error: unknown, field?: string, record?: string): ReactNode {
  const своё = error instanceof UnreadableField ? error.field : field;
  return <Unreadable field={своё} record={record} error={error} />;
}

/** A figure drawn by `нарисовать`, or the marker naming the field it failed on. */
export function показать(нарисовать: () => ReactNode, field?: string, record?: string): ReactNode {
  try {
    return нарисовать();
  } catch (error) {
    return маркер(error, field, record);
  }
}

/**
 * One record of a list or one block of a panel: what it throws stays inside and shows the marker
 * (or `вместо`), and a fresh record draws it again.
 */
export function Запись({
  запись,
  field,
  вместо,
  children,
}: {
  запись: unknown;
  field?: string;
  вместо?: (error: unknown) => ReactNode;
  children: ReactNode;
}) {
  const id = idЗаписи(запись);
  return (
    <RecordBoundary
      resetKey={запись}
      record={id}
      field={field}
      fallback={вместо ?? ((error) => маркер(error, field, id))}
    >
      {children}
    </RecordBoundary>
  );
}
