// What the end date "По" of an assignment means, said the same way wherever it is typed or shown.
// For the program "По" is the last day, inclusive: from the next day the person is in neither the
// timesheet nor the sheet of that post. People read it as the period of work, so every field "По"
// shows the consequence with its date.
// Decisions:
// - A half-typed or impossible date ("31.02.2026") leaves the date field empty, and an empty "По"
//   means an assignment with no end: such a submission is stopped, never sent as open-ended.
// - Dates are compared as YYYY-MM-DD text and shifted by calendar arithmetic in UTC on the parsed
//   numbers, so no time zone can move a day.
// - "More than a month ago" steps back one calendar month and clamps the day to that month's
//   length: against 31.03 the comparison date is 28 or 29 February, never 3 March.
import { formatDateOnly, formatDayAfter } from '@/shared/time/format';
import { formatPeriodKey, type Period } from '@/shared/time/period';

export type КогоКасаетсяДата = 'человек' | 'люди поста' | 'люди постов';

const ДАТА = /^(\d{4})-(\d{2})-(\d{2})$/;

function полнаяДата(значение: string | null | undefined): значение is string {
  if (!значение) return false;
  const m = ДАТА.exec(значение);
  if (!m) return false;
  const [год, месяц, день] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return месяц >= 1 && месяц <= 12 && день >= 1 && день <= днейВМесяце(год, месяц);
}

function днейВМесяце(год: number, месяц: number): number {
  return new Date(Date.UTC(год, месяц, 0)).getUTCDate();
}

export const ДАТА_ПО_НЕДОПИСАНА =
  'Дата набрана не целиком или такой даты нет. Допишите её как 30.09.2026 или очистите поле: пустое значит «без даты окончания».';

/** True when the field gave no date while the typed text holds a digit: the date is not whole. */
export function датаПоНедописана(
  датаПо: string | null | undefined,
  набрано: string | null | undefined,
): boolean {
  return !датаПо && /\d/.test(набрано ?? '');
}

/** The consequence of "По" with the first day no longer covered; null unless the date is whole. */
export function последствиеДатыПо(
  датаПо: string | null | undefined,
  кого: КогоКасаетсяДата = 'человек',
): string | null {
  if (!полнаяДата(датаПо)) return null;
  const д = formatDayAfter(датаПо);
  switch (кого) {
    case 'человек':
      return `С ${д} человека не будет в табеле и ведомости этого поста.`;
    case 'люди поста':
      return `С ${д} этих людей не будет в табеле и ведомости этого поста.`;
    case 'люди постов':
      return `С ${д} этих людей не будет в табеле и ведомостях их постов.`;
  }
}

/** True when the end is earlier than the first day of the month before the timesheet month. */
export function кончилосьДоПрошлогоМесяца(датаКонца: string, месяц: Period): boolean {
  return датаКонца < `${formatPeriodKey(прошлыйМесяц(месяц))}-01`;
}

function прошлыйМесяц({ year, month }: Period): Period {
  return month === 1 ? { year: year - 1, month: 12 } : { year, month: month - 1 };
}

/** True when the end is earlier than today one calendar month back (the day clamped to that month). */
export function разрывБольшеМесяца(датаКонца: string, сегодня: string): boolean {
  if (!полнаяДата(сегодня)) return false;
  const [год, месяц, день] = сегодня.split('-').map(Number) as [number, number, number];
  const прошлый = прошлыйМесяц({ year: год, month: месяц });
  const деньТам = Math.min(день, днейВМесяце(прошлый.year, прошлый.month));
  return датаКонца < `${formatPeriodKey(прошлый)}-${String(деньТам).padStart(2, '0')}`;
}

/** Why an extension of a long-ended assignment puts the person back into every timesheet since. */
export function давноКончилось(датаКонца: string): string {
  return `Назначение кончилось ${formatDateOnly(датаКонца)}: продление вернёт человека во все табели с ${formatDayAfter(датаКонца)}. Если он был в отъезде, поставьте его на пост заново с нужного дня.`;
}

/** A sheet already created keeps the rows it gathered: an extension does not reach it by itself. */
export function вСозданнуюВедомость(кого: 'человек' | 'люди'): string {
  return кого === 'человек'
    ? 'Если ведомость месяца уже создана без него, откройте её и нажмите «Добавить человека»: сама она его не возьмёт.'
    : 'Если ведомость месяца уже создана без них, откройте её и нажмите «Добавить человека»: сама она их не возьмёт.';
}
