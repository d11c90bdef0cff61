// Day-month-year typing and reading, done by the program rather than the browser.
// Decisions:
// - The browser's date input follows the language of the browser, not of the page: with an English
//   browser "05.08" would silently be the fifth of May. So digits are read by position here.
// - Every separator works (dot, slash, hyphen, space): only digits are kept, at most eight, and the
//   dots are placed by the field, since a numeric keypad may have no dot.
// - A complete date must exist on the calendar: the date is built and compared back, so 31.02 is
//   refused although each part is in range.
// - Today is the local date, not the UTC one, which in the evening east of Moscow is yesterday.

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** The display string for what was typed: "05082026" → "05.08.2026", "0508" → "05.08". */
export function показПоВводу(typed: string): string {
  const d = typed.replace(/\D/g, '').slice(0, 8);
  if (d.length <= 2) return d;
  if (d.length <= 4) return `${d.slice(0, 2)}.${d.slice(2)}`;
  return `${d.slice(0, 2)}.${d.slice(2, 4)}.${d.slice(4)}`;
}

/** The ISO date of a display string, or "" when it is incomplete or no such date exists. */
export function показВIso(display: string): string {
  const d = display.replace(/\D/g, '');
  if (d.length !== 8) return '';
  const day = Number(d.slice(0, 2));
  const month = Number(d.slice(2, 4));
  const year = Number(d.slice(4));
  if (year < 1900 || year > 2200 || month < 1 || month > 12 || day < 1) return '';
  const date = new Date(year, month - 1, day);
  if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) return '';
  return `${pad(year, 4)}-${pad(month)}-${pad(day)}`;
}

/** "2026-08-25" → "25.08.2026"; anything that is not an ISO date → "". */
export function isoВПоказ(iso: string): string {
  const m = ISO.exec(iso);
  return m ? `${m[3]}.${m[2]}.${m[1]}` : '';
}

/** Today's local date as ISO. */
export function todayIso(now: Date = new Date()): string {
  return `${pad(now.getFullYear(), 4)}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

/** Whether a display string holds eight digits that make no date. */
export function датыНет(display: string): boolean {
  return display.replace(/\D/g, '').length === 8 && показВIso(display) === '';
}
