// How the section draws a value straight from a server answer (a sum, a count, a text, a code's
// title, one record of a list), each failing in its own place, so one bad field never takes its
// neighbours, its row or the screen with it.
// Decisions:
// - A sum the formatter refuses, or a required sum that is absent, shows the marker (a dash would
//   read as "no money"); a null sum keeps the dash where null means "not given".
// - A count that is not whole shows the marker, never "NaN" or "undefined".
// - An absent or empty text shows the dash; a number prints as it came; anything else fails its
//   row. A code without a title shows itself, so a new server state is seen; no code, the dash.
// - Server text in our sentences is isolated for direction (`isolate`); elements holding it alone
//   isolate and wrap it by class (`ВНЕШНИЙ_ТЕКСТ`), so a long word stays in its box.
// - One list record stands in its own boundary (`ЗаписьСписка`): null or partial shows the marker
//   in its row and draws again when a fresh answer brings it.
import type { ReactNode } from 'react';
import { DASH } from '@/shared/money/decimal';
import { formatKopecks, formatRubles, type MoneyValue } from '@/shared/money/format';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { parseMoment } from '@/shared/time/format';
import { isolate } from '@/shared/text/isolate';
import { drawOr, RecordBoundary, Unreadable, UNREADABLE } from '@/shared/ui/unreadable';
import { cnExt } from '@/utils/cn';

/** Classes of an element that holds one server text alone: isolated for direction, wrapped anywhere. */
export const ВНЕШНИЙ_ТЕКСТ = '[unicode-bidi:isolate] [overflow-wrap:anywhere]';

const описание = (value: unknown) =>
  value === undefined ? 'ничего' : (JSON.stringify(value) ?? String(value));

/** The record's id for a marker's tooltip, when the record has one. */
export function idЗаписи(запись: unknown): string | undefined {
  const id = (запись as { id?: unknown } | null | undefined)?.id;
  return typeof id === 'string' && id !== '' ? id : undefined;
}

/** A React key for a record of a list: its id, else its place. */
export const ключЗаписи = (запись: unknown, место: number) => idЗаписи(запись) ?? `#${место}`;

/** A sum in its form (whole roubles by default), or the marker when it cannot be shown. */
export function сумма(
  value: unknown,
  поле: string,
  запись?: string,
  форма: (value: MoneyValue) => string = formatKopecks,
): ReactNode {
  if (value === undefined) return <Unreadable field={поле} record={запись} error="суммы нет в ответе" />;
  return drawOr(() => форма(value as MoneyValue), поле, запись);
}

/** A sum inside a sentence of ours: its form (roubles with the sign by default), or the marker's words. */
export function суммаВТексте(value: unknown, форма: (value: MoneyValue) => string = formatRubles): string {
  try {
    return форма(value as MoneyValue);
  } catch {
    return UNREADABLE;
  }
}

/** A server text inside a sentence of ours: the dash when absent, isolated for direction. */
export const вФразе = (value: unknown): string => isolate(текст(value));

/** The value as a whole number; anything else throws (the caller's marker shows it). */
export function целое(value: unknown, поле: string): number {
  if (typeof value === 'number' && Number.isSafeInteger(value)) return value;
  throw new Error(`${поле}: ожидалось целое число, пришло ${описание(value)}`);
}

/** "3 заявки", or the marker when the count is not a whole number. */
export function счёт(value: unknown, формы: PluralForms, поле: string, запись?: string): ReactNode {
  return drawOr(() => countLabel(целое(value, поле), формы), поле, запись);
}

/** A server text as it came; the dash when it is absent or empty; anything but text or a number throws. */
export function текст(value: unknown): string {
  if (value === null || value === undefined || value === '') return DASH;
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  throw new Error(`ожидался текст, пришло ${описание(value)}`);
}

/** The title of a code; a code without one as it came; the dash when there is no code. */
export function названиеКода(названия: Readonly<Record<string, string>>, код: unknown): string {
  if (typeof код === 'string' && Object.prototype.hasOwnProperty.call(названия, код)) return названия[код]!;
  return текст(код);
}

/** The moment of an answer's slice, or null when it is absent or not a moment (never "now"). */
export function моментСреза(value: unknown): Date | null {
  return typeof value === 'string' ? parseMoment(value) : null;
}

/** The list of an answer that no shape has read (reports): a list, else nothing. */
export function списокИз<T>(value: readonly T[] | null | undefined): readonly T[] {
  return Array.isArray(value) ? value : [];
}

/** Calls `draw` in its own render, so what the drawing reads of a record throws inside the boundary. */
function Отрисовка({ draw }: { draw: () => ReactNode }) {
  return draw();
}

/**
 * One record of a list inside its own boundary: what the record throws shows the marker in a row
 * of the list (`className`: the row's padding), and a fresh record draws it again. A function child
 * is called inside the boundary, so the row's props may read the record too.
 */
export function ЗаписьСписка({
  запись,
  className,
  children,
}: {
  запись: unknown;
  className?: string;
  children: ReactNode | (() => ReactNode);
}) {
  const id = idЗаписи(запись);
  return (
    <RecordBoundary
      resetKey={запись}
      record={id}
      fallback={(error) => (
        <li
          className={cnExt('border-b border-stroke-soft-200 px-4 py-2', className)}
          data-запись-не-читается={id ?? ''}
        >
          <Unreadable record={id} error={error} />
        </li>
      )}
    >
      {typeof children === 'function' ? <Отрисовка draw={children} /> : children}
    </RecordBoundary>
  );
}
