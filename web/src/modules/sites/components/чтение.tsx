// Reading a server record's fields where the sites section draws them, and what stands where one
// cannot be drawn.
// Decisions:
// - A server one version off sends fields missing, null or of another kind. A required field that
//   is not what it should be throws `UnreadableField`, which the row's boundary or `drawOr` turns
//   into the grey marker naming it; the rest of the row, card and section keep working.
// - Optional text reads null when absent, null or blank; another kind is unreadable, not missing.
// - Counts are safe whole numbers, never "NaN человек".
// - A caption counts `total`; a bad total shows the marker's words and the rows still show. A
//   slice time that is no text is no time mark, never "now".
import { UnreadableField } from '@/shared/api/types';
import type { ReactNode } from 'react';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { parseMoment } from '@/shared/time/format';
import { RecordBoundary, UNREADABLE, Unreadable } from '@/shared/ui/unreadable';
import { NAME_BOX } from '@/shared/org/names';
import { cnExt } from '@/utils/cn';

/** Text the record must have (a name): a non-blank string, else it throws. */
export function нужныйТекст(value: unknown, field: string): string {
  if (typeof value === 'string' && value.trim() !== '') return value;
  throw new UnreadableField(field, value);
}

/** Optional text: the string, or null when absent, null or blank; another kind throws. */
export function текстИлиНет(value: unknown, field: string): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  throw new UnreadableField(field, value);
}

/** A count: a safe whole number, else it throws. */
export function счёт(value: unknown, field: string): number {
  if (typeof value === 'number' && Number.isSafeInteger(value)) return value;
  throw new UnreadableField(field, value);
}

/** An optional count (a post's guard category): null when absent or null; another kind throws. */
export function счётИлиНет(value: unknown, field: string): number | null {
  return value === undefined || value === null ? null : счёт(value, field);
}

/** Whether the value is a count (a safe whole number). */
export const этоСчёт = (value: unknown): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

/** A flag: true or false, else it throws. */
export function флаг(value: unknown, field: string): boolean {
  if (typeof value === 'boolean') return value;
  throw new UnreadableField(field, value);
}

/** The field a drawing failed on, when the failure says. */
export const полеСбоя = (error: unknown): string | undefined =>
  error instanceof UnreadableField ? error.field : undefined;

/**
 * A value drawn with `draw`, or the marker when drawing it throws: the kit's `drawOr`, with the
 * field taken from the failure when it names one.
 */
export function нарисовать(draw: () => ReactNode, record: string | undefined, field?: string): ReactNode {
  try {
    return draw();
  } catch (error) {
    return <Unreadable field={полеСбоя(error) ?? field} record={record} error={error} />;
  }
}

/** One record's row, card or block: its failure shows the marker in its place. */
export function СтрокаИлиМетка({
  record,
  id,
  className = 'border-b border-stroke-soft-200 px-4 py-3',
  children,
}: {
  /** The record itself: a fresh one draws again. */
  record: unknown;
  id: string | undefined;
  className?: string;
  children: ReactNode;
}) {
  return (
    <RecordBoundary
      record={id}
      resetKey={record}
      fallback={(error) => (
        <div className={className}>
          <Unreadable field={полеСбоя(error)} record={id} error={error} />
        </div>
      )}
    >
      {children}
    </RecordBoundary>
  );
}

/** A name from the server in its own element: isolated for direction, long words wrap. */
export function Имя({ children, className }: { children: ReactNode; className?: string }) {
  return <span className={cnExt(NAME_BOX, className)}>{children}</span>;
}

/** A list's caption: the count of `total` once the answer is there. */
export function подписьСписка(
  data: { total?: unknown } | undefined,
  формы: PluralForms,
  заголовок: string,
): string {
  if (!data) return заголовок;
  return этоСчёт(data.total) ? countLabel(data.total, формы) : `${заголовок} · ${UNREADABLE}`;
}

/** The slice time of a list answer; none when the server sent no moment. */
export const срезСписка = (data: { generated_at?: unknown } | undefined): Date | null =>
  typeof data?.generated_at === 'string' ? parseMoment(data.generated_at) : null;

/** A record's id (or another key holding it) for keys and the marker's tooltip, whatever came. */
export const idЗаписи = (record: unknown, key = 'id'): string | undefined => {
  const id =
    typeof record === 'object' && record !== null ? (record as Record<string, unknown>)[key] : undefined;
  return typeof id === 'string' ? id : undefined;
};

/**
 * An optional text of a record as a card field shows it: in its own element (`Имя`), null for the
 * field's missing words, the marker when it came as something else. `показ` gives its display form.
 */
export function текстПоля(
  value: unknown,
  field: string,
  record: string | undefined,
  показ: (text: string) => string | null = (text) => text,
): ReactNode {
  return нарисовать(() => {
    const text = текстИлиНет(value, field);
    const shown = text === null ? null : показ(text);
    return shown === null ? null : <Имя>{shown}</Имя>;
  }, record);
}
