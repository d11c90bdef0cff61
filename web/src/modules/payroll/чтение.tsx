// Reading a server record's fields where the payroll section's screens draw them, beyond what the
// pay sheets' reader (./sheets/чтение) already gives: the field failure, counts, kopecks, lists,
// the marker and the record boundary all come from there, once.
// Decisions:
// - A name the row is known by must be non-blank text: a blank or missing one throws
//   `UnreadableField`, and the row's boundary shows the marker (one debt without a name once took
//   the whole registry down on `имя.trim()`).
// - Optional text reads as null when absent, null or blank, so the screen's own dash stands; a
//   value of another kind is not "missing", it is unreadable and says so.
// - A required amount is formatted only after it is read as whole kopecks, and hours only after
//   they are read as decimal text: the formatters keep refusing a float, an amount beyond 2^53 or
//   hours sent as a number, and the figure shows the marker naming the field.
// - A state reads as its title, else as its raw code (a code of a newer server stands as itself in
//   a neutral badge), never as "undefined".
// - A row of a list stands in its own boundary keyed by the record, so a fresh answer draws it
//   again; the element standing for a failed row keeps the list's markup (an `li` in a `ul`).
import { UnreadableField } from '@/shared/api/types';
import type { ReactNode } from 'react';
import { formatHours } from '@/shared/hours/format';
import { isLenientDecimal } from '@/shared/money/decimal';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { NAME_BOX } from '@/shared/org/names';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { cnExt } from '@/utils/cn';
import { копейки, маркер, поле, целое } from './sheets/чтение';

/** Text the record must have (a name): a non-blank string, else it throws. */
export function нужныйТекст(value: unknown, field: string): string {
  if (typeof value === 'string' && value.trim() !== '') return value;
  throw new UnreadableField(field, value);
}

/** Optional text: the string, or null when absent, null or blank; another kind throws. */
export function текстИлиПрочерк(value: unknown, field: string): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  throw new UnreadableField(field, value);
}

/** A required amount in the "number" form ("25 934,50"). */
export const суммой = (value: unknown, field: string): string => formatKopecks(копейки(value, field));

/** A required amount with "₽". */
export const рублями = (value: unknown, field: string): string => formatRubles(копейки(value, field));

/** Required hours in their display form: a decimal text, else it throws (a number is no hours). */
export function часы(value: unknown, field: string): string {
  if (isLenientDecimal(value)) return formatHours(value);
  throw new UnreadableField(field, value);
}

/** Hours that may be absent: the dash for absent or null, else as `часы`. */
export function часыИлиПрочерк(value: unknown, field: string): string {
  return value === undefined || value === null ? formatHours(null) : часы(value, field);
}

/**
 * Whole kopecks added up: the sum, or the failure naming the field and the first term that is not
 * whole kopecks (a sum that outgrows 2^53 fails the same way), for a figure to show as the marker.
 */
export function сложить(
  terms: readonly unknown[],
  field: string,
): { value: number; сбой: UnreadableField | null } {
  let value = 0;
  for (const term of terms) {
    if (!целое(term)) return { value: Number.NaN, сбой: new UnreadableField(field, term) };
    value += term;
  }
  return Number.isSafeInteger(value)
    ? { value, сбой: null }
    : { value: Number.NaN, сбой: new UnreadableField(field, value) };
}

/** A flag: true or false, else it throws. */
export function флаг(value: unknown, field: string): boolean {
  if (typeof value === 'boolean') return value;
  throw new UnreadableField(field, value);
}

/** A record of a list (an object), else it throws naming the list. */
export function запись(value: unknown, field: string): Record<string, unknown> {
  if (typeof value === 'object' && value !== null && !Array.isArray(value))
    return value as Record<string, unknown>;
  throw new UnreadableField(field, value);
}

/** A state's words: its title when the server sent one, else its raw code; throws when neither is text. */
export function словоСостояния(title: unknown, code: unknown, field: string): string {
  const слово = текстИлиПрочерк(title, `${field}_title`);
  return слово ?? нужныйТекст(code, field);
}

/** The record's id under `key` for keys and the marker's tooltip, whatever came. */
export function idПоКлючу(record: unknown, key: string): string | undefined {
  const id = поле(record, key);
  return typeof id === 'string' && id !== '' ? id : undefined;
}

/** One record's row, card or block: what it throws shows the marker in its place. */
export function СтрокаИлиМетка({
  record,
  id,
  className,
  as: Обёртка = 'div',
  колонок = 1,
  children,
}: {
  /** The record itself: a fresh one draws again. */
  record: unknown;
  id: string | undefined;
  className?: string;
  /** The element standing in place of the row (an `li` in a list, a `tr` of a table). */
  as?: 'div' | 'li' | 'span' | 'p' | 'tr';
  /** The columns a table row spans. */
  колонок?: number;
  children: ReactNode;
}) {
  return (
    <RecordBoundary
      record={id}
      resetKey={record}
      fallback={(error) =>
        Обёртка === 'tr' ? (
          <tr className={className}>
            <td colSpan={колонок} className="px-3 py-2">
              {маркер(error, undefined, id)}
            </td>
          </tr>
        ) : (
          <Обёртка className={className}>{маркер(error, undefined, id)}</Обёртка>
        )
      }
    >
      {children}
    </RecordBoundary>
  );
}

/** A name from the server in its own element: isolated for direction, long words wrap. */
export function Имя({ children, className }: { children: ReactNode; className?: string }) {
  return <span className={cnExt(NAME_BOX, className)}>{children}</span>;
}

/** A record of a list that could not be read, for the line that names it. */
export interface Сбой {
  id: string | undefined;
  error: unknown;
}

/**
 * The records of a list read for a widget that takes ready rows (a sum's structure): those read,
 * and those whose reading threw, for `НеПрочитанные` to name under the widget.
 */
export function разобрать<T>(
  items: readonly unknown[],
  прочесть: (item: unknown) => T,
  ключ = 'id',
): { строки: T[]; сбои: Сбой[] } {
  const строки: T[] = [];
  const сбои: Сбой[] = [];
  for (const item of items) {
    try {
      строки.push(прочесть(item));
    } catch (error) {
      сбои.push({ id: idПоКлючу(item, ключ), error });
    }
  }
  return { строки, сбои };
}

/** The line naming the records a widget left out, a marker each; nothing when none. */
export function НеПрочитанные({ сбои, что }: { сбои: readonly Сбой[]; что: string }) {
  if (сбои.length === 0) return null;
  return (
    <p className="text-paragraph-xs text-text-sub-600" data-не-прочитаны="">
      {что}:{' '}
      {сбои.map((с, i) => (
        <span key={с.id ?? `#${i}`}>
          {i > 0 && ', '}
          {маркер(с.error, undefined, с.id)}
        </span>
      ))}
    </p>
  );
}
