// How the hiring screens write a moment and a date of the service.
// Decisions:
// - A moment (application received, stage changed, compensation applied) is written as the local
//   date and time with seconds, "14.08.2026, 10:05:07", built from its fields rather than from the
//   browser's locale: a browser set to another language must not change the order of the day and
//   the month.
// - A moment or date that cannot be read gives null, so each screen says in its own words that the
//   date did not come ("дата не пришла", "без даты") instead of showing "Invalid Date".
// - A calendar date ("2026-08-15", a hiring or retention day) is a legal fact read as text, never
//   through a time zone.
// - Each function takes whatever the server sent: a value that is no text (a date sent as a number
//   by a server one version off) is no readable date and gives null, never a crash on `.trim()`.
//   A screen that must tell such a value from a missing one reads the field first (`./read-fields`).
import { formatDateDMY, formatDateOnly, parseMoment } from '@/shared/time/format';

const два = (n: number) => String(n).padStart(2, '0');

/** The moment of a text; null for anything else. */
export const моментИз = (значение: unknown): Date | null =>
  typeof значение === 'string' ? parseMoment(значение) : null;

/** "14.08.2026, 10:05:07" in local time, or null for a missing or unreadable moment. */
export function моментПолностью(значение: unknown): string | null {
  const момент = моментИз(значение);
  if (!момент) return null;
  return `${formatDateDMY(момент)}, ${два(момент.getHours())}:${два(момент.getMinutes())}:${два(момент.getSeconds())}`;
}

/** The local calendar day of a moment as DD.MM.YYYY, or null. */
export function деньМомента(значение: unknown): string | null {
  const момент = моментИз(значение);
  return момент ? formatDateDMY(момент) : null;
}

/** A calendar date as DD.MM.YYYY, or null when it is missing or blank. */
export function датаИлиНет(значение: unknown): string | null {
  if (!непусто(значение)) return null;
  return formatDateOnly(значение);
}

/** Whether a value is a text that holds something besides blanks. */
export function непусто(text: unknown): text is string {
  return typeof text === 'string' && text.trim() !== '';
}
