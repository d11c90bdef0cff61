// Calendar arithmetic of the fake server's areas on year-month-day texts: days and months added,
// the first and last day of a month, moments on a day, and the dates and month names as the
// server's texts write them.
// Decision: dates stay year-month-day texts and are computed in UTC, never in the machine's zone:
// the same seed gives the same calendar on every machine.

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

/** The date of a day of a month. */
export const dayOf = (year: number, month: number, day: number) => `${year}-${pad2(month)}-${pad2(day)}`;

/** The month `delta` months from year/month. */
export function shiftMonth(year: number, month: number, delta: number): { year: number; month: number } {
  const index = year * 12 + (month - 1) + delta;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

const MONTHS = [
  'январь',
  'февраль',
  'март',
  'апрель',
  'май',
  'июнь',
  'июль',
  'август',
  'сентябрь',
  'октябрь',
  'ноябрь',
  'декабрь',
];
/** The month's name in lower case ("август"). */
export const monthName = (month: number) => MONTHS[month - 1]!;
/** "Август 2026". */
export const monthTitle = (year: number, month: number) =>
  `${monthName(month).charAt(0).toUpperCase()}${monthName(month).slice(1)} ${year}`;

/** The calendar month of the server's today. */
export function currentMonth(state: { today: string }): { year: number; month: number } {
  const [y, m] = state.today.split('-').map(Number) as [number, number];
  return { year: y, month: m };
}

export const ruDate = (day: string) => `${day.slice(8, 10)}.${day.slice(5, 7)}.${day.slice(0, 4)}`;

/**
 * The moment of a change made now, on the server's today: the time of day is real, the date is the
 * state's, so a record made in a test whose today is fixed lands in that month's reports.
 */
export function stamp(state: { today: string }): string {
  return `${state.today}T${new Date().toISOString().slice(11)}`;
}

