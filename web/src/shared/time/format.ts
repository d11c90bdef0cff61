// Calendar dates, clock times and the data mark of a list, shown one way throughout.
// Decisions:
// - A server calendar date ("2026-08-15") is read as text, never through `new Date`, whose UTC
//   midnight is the evening before west of Greenwich; day arithmetic runs in UTC on the numbers.
// - Empty dates show "—"; a text that does not begin with a date is shown as it came, so the
//   unexpected is seen rather than hidden.
// - A moment that does not parse is null, so the mark is left out, never "NaN:NaN". Only ISO 8601
//   is read, each field checked against the calendar and clock first, since `Date.parse` accepts
//   "March 7" and rolls "2026-02-31" over to 3 March.
// - A short moment carries the date unless it is from today, since a bare time on yesterday's
//   data reads as today's.

const ДАТА = /^(\d{4})-(\d{2})-(\d{2})/;
const МОМЕНТ =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,9})?)?(?:Z|[+-](\d{2}):?(\d{2}))?)?$/i;

const два = (n: number) => String(n).padStart(2, '0');

function дмгг(день: number, месяц: number, год: number): string {
  return `${два(день)}.${два(месяц)}.${String(год).padStart(4, '0')}`;
}

/** DD.MM.YYYY of the local calendar day of a moment. */
export function formatDateDMY(момент: Date): string {
  return дмгг(момент.getDate(), момент.getMonth() + 1, момент.getFullYear());
}

/** HH:MM of the local time of a moment, 24-hour. */
export function formatTimeHM(момент: Date): string {
  return `${два(момент.getHours())}:${два(момент.getMinutes())}`;
}

/** A server calendar date read as text: "2026-08-15…" gives "15.08.2026"; nothing gives "—". */
export function formatDateOnly(значение: string | null | undefined): string {
  if (значение == null || значение === '') return '—';
  const m = ДАТА.exec(значение);
  if (!m) return значение;
  return `${m[3]}.${m[2]}.${m[1]}`;
}

function сдвинутьДень(значение: string | null | undefined, дней: number): string {
  const m = значение == null ? null : ДАТА.exec(значение);
  if (!m) return formatDateOnly(значение);
  // setUTCFullYear with all three fields: unlike Date.UTC it keeps years below 100 as written.
  const день = new Date(0);
  день.setUTCFullYear(Number(m[1]), Number(m[2]) - 1, Number(m[3]) + дней);
  return дмгг(день.getUTCDate(), день.getUTCMonth() + 1, день.getUTCFullYear());
}

/** The day before an exclusive period end: "2026-10-01" gives "30.09.2026". */
export function formatLastDayBefore(значение: string | null | undefined): string {
  return сдвинутьДень(значение, -1);
}

/** The day after a date: "2026-09-30" gives "01.10.2026" (the first day NOT covered by "по"). */
export function formatDayAfter(значение: string | null | undefined): string {
  return сдвинутьДень(значение, 1);
}

/** A server moment (ISO 8601 text) as a date-time, or null when missing, empty or unreadable. */
export function parseMoment(значение: string | null | undefined): Date | null {
  if (значение == null) return null;
  const текст = значение.trim();
  const m = МОМЕНТ.exec(текст);
  if (!m) return null;
  const [год = 0, месяц = 0, день = 0, часы = 0, минуты = 0, секунды = 0, часыЗоны = 0, минутыЗоны = 0] = m
    .slice(1)
    .map((поле) => (поле === undefined ? 0 : Number(поле)));
  const естьДень = месяц >= 1 && месяц <= 12 && день >= 1 && день <= днейВМесяце(год, месяц);
  const естьВремя = часы <= 23 && минуты <= 59 && секунды <= 59 && часыЗоны <= 23 && минутыЗоны <= 59;
  if (!естьДень || !естьВремя) return null;
  const мс = Date.parse(текст);
  return Number.isFinite(мс) ? new Date(мс) : null;
}

const ДНЕЙ = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

function днейВМесяце(год: number, месяц: number): number {
  const високосный = (год % 4 === 0 && год % 100 !== 0) || год % 400 === 0;
  return месяц === 2 && високосный ? 29 : (ДНЕЙ[месяц - 1] ?? 0);
}

function тотЖеДень(а: Date, б: Date): boolean {
  return а.getFullYear() === б.getFullYear() && а.getMonth() === б.getMonth() && а.getDate() === б.getDate();
}

/** "14:32" for a moment of today's local calendar day, else "14.08.2026, 21:07". */
export function formatMomentShort(момент: Date, сейчас: Date = new Date()): string {
  const время = formatTimeHM(момент);
  return тотЖеДень(момент, сейчас) ? время : `${formatDateDMY(момент)}, ${время}`;
}

/** "данные на 14:32" for a slice of today, else "данные на 14.08.2026, 21:07". */
export function formatDataAsOf(срез: Date, сейчас: Date = new Date()): string {
  return `данные на ${formatMomentShort(срез, сейчас)}`;
}
