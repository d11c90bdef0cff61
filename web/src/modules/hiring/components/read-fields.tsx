// Reading a hiring record's fields where a screen draws them, and what stands where one cannot be.
// Decisions:
// - Each field is read where it is drawn, since a server one version off sends fields missing or
//   of another kind: a wrong one throws `UnreadableField`, which the row's `RecordBlock` or
//   `drawField` turns into the grey marker naming it, and the rest keeps working. A boundary
//   catches only what is read inside it, so a parent's row is passed as a function.
// - Optional text absent, null or blank reads as null (the screen's words stand); another kind is
//   unreadable, not missing.
// - Counts are safe whole numbers, never "NaN" beside a word; an unknown enum code shows as it came
//   in the neutral badge, a non-text code is unreadable.
// - A caption whose `total` is no count shows the marker's words, rows still show; a slice time
//   that is no moment is no time mark, never "now".
// - Server names and notes stand isolated for direction and wrap long words (`NAME_BOX`), since a
//   5 000-character patronymic drew one line wider than the screen.
import { UnreadableField } from '@/shared/api/types';
import type { ReactNode } from 'react';
import { NAME_BOX } from '@/shared/org/names';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { parseMoment } from '@/shared/time/format';
import { RecordBoundary, UNREADABLE, Unreadable } from '@/shared/ui/unreadable';
import { cnExt } from '@/utils/cn';

/** Text the record must have (a name, a title): a non-blank string, else it throws. */
export function requiredText(value: unknown, field: string): string {
  if (typeof value === 'string' && value.trim() !== '') return value;
  throw new UnreadableField(field, value);
}

/** Optional text: the string, or null when absent, null or blank; another kind throws. */
export function optionalText(value: unknown, field: string): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  throw new UnreadableField(field, value);
}

/** A service code (a stage, a status, a source): any text, shown as it came when unknown. */
export function serviceCode(value: unknown, field: string): string {
  if (typeof value === 'string' && value !== '') return value;
  throw new UnreadableField(field, value);
}

/** A count: a safe whole number, else it throws. */
export function wholeCount(value: unknown, field: string): number {
  if (typeof value === 'number' && Number.isSafeInteger(value)) return value;
  throw new UnreadableField(field, value);
}

/** Whether the value is a count (a safe whole number). */
export const isCount = (value: unknown): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

/** A flag: true or false, else it throws. */
export function requiredFlag(value: unknown, field: string): boolean {
  if (typeof value === 'boolean') return value;
  throw new UnreadableField(field, value);
}

/** An optional flag ("не спрашивали" when absent): null when absent or null; another kind throws. */
export function optionalFlag(value: unknown, field: string): boolean | null {
  return value === undefined || value === null ? null : requiredFlag(value, field);
}

/** The field a drawing failed on, when the failure says. */
const failedField = (error: unknown): string | undefined =>
  error instanceof UnreadableField ? error.field : undefined;

/** A value drawn with `draw`, or the marker (naming the failed field) when drawing it throws. */
export function drawField(draw: () => ReactNode, record: string | undefined, field?: string): ReactNode {
  try {
    return draw();
  } catch (error) {
    return <Unreadable field={failedField(error) ?? field} record={record} error={error} />;
  }
}

/** Plain text for a place that takes no element (an option's label, a tooltip): the marker's words. */
export function textOrMarker(draw: () => string): string {
  try {
    return draw();
  } catch {
    return UNREADABLE;
  }
}

/** One record's row, card or block: its failure shows the marker in its place. */
export function RecordBlock({
  record,
  id,
  className = 'border-b border-stroke-soft-200 px-4 py-3',
  as: Tag = 'div',
  children,
}: {
  /** The record itself: a fresh one draws again. */
  record: unknown;
  id: string | undefined;
  className?: string;
  /** The element of the fallback (`li` inside a list; `tr` is drawn with one cell across). */
  as?: 'div' | 'li' | 'tr';
  /** The drawing; a function is called inside the boundary (a row built by its parent's helper). */
  children: ReactNode | (() => ReactNode);
}) {
  return (
    <RecordBoundary
      record={id}
      resetKey={record}
      fallback={(error) => {
        const marker = <Unreadable field={failedField(error)} record={id} error={error} />;
        return Tag === 'tr' ? (
          <tr className="border-b border-stroke-soft-200 last:border-b-0">
            <td colSpan={99} className="px-3 py-2">
              {marker}
            </td>
          </tr>
        ) : (
          <Tag className={className}>{marker}</Tag>
        );
      }}
    >
      {typeof children === 'function' ? <Drawn draw={children} /> : children}
    </RecordBoundary>
  );
}

/** Calls `draw` in its own render, so what it throws reaches the boundary above. */
function Drawn({ draw }: { draw: () => ReactNode }) {
  return draw();
}

/** A name, note or message from the server in its own element: isolated, long words wrap. */
export function ServerText({ children, className }: { children: ReactNode; className?: string }) {
  return <span className={cnExt(NAME_BOX, className)}>{children}</span>;
}

/** A list's caption: the count of `total` once the answer is there. */
export function listCaption(
  data: { total?: unknown } | undefined,
  forms: PluralForms,
  title: string,
): string {
  if (!data) return title;
  return isCount(data.total) ? countLabel(data.total, forms) : `${title} · ${UNREADABLE}`;
}

/** The slice time of an answer; none when the server sent no moment. */
export const sliceTime = (data: { generated_at?: unknown } | undefined): Date | null =>
  typeof data?.generated_at === 'string' ? parseMoment(data.generated_at) : null;

/** A record's id (or another key holding it) for keys and the marker's tooltip, whatever came. */
export const recordId = (record: unknown, key = 'id'): string | undefined => {
  const id =
    typeof record === 'object' && record !== null ? (record as Record<string, unknown>)[key] : undefined;
  return typeof id === 'string' ? id : undefined;
};

/** Whether fewer rows came than the answer's total says there are (a total that is no count: no). */
export const pageIsPartial = (d: { items: readonly unknown[]; total?: unknown }): boolean =>
  isCount(d.total) && d.items.length < d.total;
