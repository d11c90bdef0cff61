// How the section's screens read one value of a server record before drawing it: a text, a whole
// number, a date, a month, a count with its noun. An agreed form comes back ready; a missing one
// as null (the field's missing words); anything else throws, so the cell, field or row shows the
// marker in place (`drawOr`, `RecordBoundary`).
// Decisions:
// - Nothing turns a wrong value into text ("undefined разряд", "NaN"): the marker or the value.
// - Null means "not filled"; an absent key of a field the record always carries is a broken answer
//   and throws. A field the contract lets be absent is read through `необязательное`, which takes
//   absent as not filled, exactly like null: read as always carried, a placing warning without its
//   hint showed the marker where «Нет действующего удостоверения охранника» belonged. Only a key
//   the record's type marks optional is taken, and the record shapes hold those keys against the
//   contract. Fields a role may not see are tested by key (`hasField`) first.
// - Server text is isolated for direction (an override in a site's name reversed its neighbours)
//   and its element wraps a long unbroken word (`ТекстСервера`).
// - An amount the record always carries reads null as broken, not "—"; the formatter's refusal of a
//   float or an amount beyond 2^53 becomes the marker too.
import type { ReactNode } from 'react';
import { formatRubles } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { formatPeriodTitle } from '@/shared/time/period';
import { drawOr } from '@/shared/ui/unreadable';

const ДАТА = /^\d{4}-\d{2}-\d{2}$/;

/** What came instead, in words for the marker's tooltip. */
function пришло(значение: unknown): string {
  if (значение === undefined) return 'поля нет в ответе';
  if (значение === null) return 'пусто';
  if (Array.isArray(значение)) return 'пришёл список';
  return `пришло ${typeof значение === 'number' ? 'число' : typeof значение === 'object' ? 'объект' : typeof значение}`;
}

const отказ = (ожидалось: string, значение: unknown) =>
  new Error(`ожидался ${ожидалось}, ${пришло(значение)}`);

/** A text field: the text isolated for direction; null or "" when not filled. */
export function текст(значение: unknown): string | null {
  if (значение === null || значение === '') return null;
  if (typeof значение !== 'string') throw отказ('текст', значение);
  return isolate(значение);
}

/** A text the record must carry (a name, a title): throws when it is missing too. */
export function текстОбязателен(значение: unknown): string {
  const т = текст(значение);
  if (т === null || т.trim() === '') throw отказ('текст', значение);
  return т;
}

/** The keys of a record that its type, and so its contract, lets be absent. */
export type МожетОтсутствовать<T> = {
  [K in keyof T]-?: Record<never, never> extends Pick<T, K> ? K : never;
}[keyof T];

/**
 * A field the contract lets be absent, read by `прочесть` when it came; absent reads as null (the
 * field's missing words), as null does. A record that is not an object throws for the marker.
 */
export function необязательное<T extends object, K extends МожетОтсутствовать<T>, R>(
  запись: T,
  ключ: K,
  прочесть: (значение: unknown) => R | null,
): R | null {
  return Object.hasOwn(запись, ключ) ? прочесть(запись[ключ]) : null;
}

/** A whole number (a count, a category). */
export function целое(значение: unknown): number {
  if (typeof значение !== 'number' || !Number.isSafeInteger(значение)) throw отказ('целое число', значение);
  return значение;
}

/** "14 смен": a count with its agreeing noun. */
export function счёт(значение: unknown, формы: PluralForms): string {
  return countLabel(целое(значение), формы);
}

/** A year-month-day date as DD.MM.YYYY; null when not filled. */
export function дата(значение: unknown): string | null {
  if (значение === null || значение === '') return null;
  if (typeof значение !== 'string' || !ДАТА.test(значение)) throw отказ('день', значение);
  return formatDateOnly(значение);
}

/** "Июль 2026" of a year and a month the record carries. */
export function месяцГода(год: unknown, номер: unknown): string {
  const m = целое(номер);
  if (m < 1 || m > 12) throw new Error(`месяца ${m} нет`);
  return formatPeriodTitle({ year: целое(год), month: m });
}

/** An amount the record always carries, in whole roubles with the sign; null is no amount here. */
export function сумма(значение: unknown): string {
  if (typeof значение !== 'number') throw отказ('сумма', значение);
  return formatRubles(значение);
}

/** A flag: true or false only. */
export function да(значение: unknown): boolean {
  if (typeof значение !== 'boolean') throw отказ('признак да или нет', значение);
  return значение;
}

/** The element that holds server text: isolated as a whole, and a long word wraps inside it. */
export function ТекстСервера({ children, className }: { children: ReactNode; className?: string }) {
  return (
    <span className={`[overflow-wrap:anywhere] [unicode-bidi:isolate] ${className ?? ''}`}>{children}</span>
  );
}

/**
 * A field's value drawn with `draw`: null when it is not filled (the field's missing words), the
 * value in a box that wraps, or the marker when drawing it threw.
 */
export function поле(draw: () => ReactNode, field: string, record?: string): ReactNode {
  const value = drawOr(draw, field, record);
  if (value === null || value === undefined || value === false) return null;
  return <ТекстСервера>{value}</ТекстСервера>;
}
