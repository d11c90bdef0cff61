// The month of a monthly register, read from the address and the answer, and the words of its
// captions: the chosen, requested and data months, the month displayed, the stepper's title, the
// slice line and an issue's caption.
// Decisions:
// - The chosen month is only what the address holds (years 2000..2100); without one the register
//   asks with `latest_if_empty`, so the data month is read from `period_from`, never assumed.
// - The displayed month (chosen, else data, else current) drives stepper, arrows and export; with
//   none chosen and no answer yet the stepper holds its placeholder rather than a month that
//   would change when the answer lands.
// - An issue's caption drops a purpose that only repeats the recipient's name (the old book wrote
//   the surname there), compared on digits and letters only, "ё" as "е".
// - A month start that is not text is no month; a purpose is isolated for direction; a method
//   without a title shows its code.
import type { IssueOut } from '@/shared/api/endpoints/accountable';
import type { SearchState } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { formatDataAsOf, formatDateDMY, formatDateOnly } from '@/shared/time/format';
import {
  formatPeriodKey,
  formatPeriodTitle,
  месяцИзАдреса,
  parsePeriod,
  shiftPeriod,
  type Period,
} from '@/shared/time/period';
import { METHOD_TITLES } from '../dictionaries';
import { названиеКода, моментСреза } from '../показ';
import { FILTER_ENTITY, FILTER_PERIOD, FILTER_PERSON } from '../route';

export interface МесяцыРеестра {
  /** The month in the address, or null. */
  выбран: Period | null;
  /** The month asked: the chosen one, else the current one. */
  запрошен: Period;
  текущий: Period;
  entity: string | undefined;
  person: string | undefined;
  естьОтбор: boolean;
}

export function месяцыРеестра(search: SearchState, сейчас: Date = new Date()): МесяцыРеестра {
  const выбран = месяцИзАдреса(search.filters[FILTER_PERIOD]);
  const текущий = parsePeriod(null, сейчас);
  const entity = search.filters[FILTER_ENTITY] || undefined;
  const person = search.filters[FILTER_PERSON] || undefined;
  return {
    выбран,
    запрошен: выбран ?? текущий,
    текущий,
    entity,
    person,
    естьОтбор: Boolean(entity || person),
  };
}

/** The month of an answer from its `period_from` ("2026-05-01"), or null. */
export function месяцДанных(periodFrom: string | null | undefined): Period | null {
  return typeof periodFrom === 'string' && periodFrom !== '' ? месяцИзАдреса(periodFrom.slice(0, 7)) : null;
}

/** The month shown: chosen, else of the data, else the current one. */
export function показанныйМесяц(м: МесяцыРеестра, данных: Period | null): Period {
  return м.выбран ?? данных ?? м.текущий;
}

/** The stepper's title, or null (its placeholder) while the month is still to be answered. */
export function заголовокСтеппера(м: МесяцыРеестра, данных: Period | null, ждём: boolean): string | null {
  if (!м.выбран && данных === null && ждём) return null;
  return formatPeriodTitle(показанныйМесяц(м, данных));
}

/** The address value of the month `сдвиг` months from the given one. */
export const ключСдвига = (месяц: Period, сдвиг: number) => formatPeriodKey(shiftPeriod(месяц, сдвиг));

/** «данные на 14:32 · отбор: Щит», the parts that exist joined by " · ". */
export function строкаСреза(generatedAt: string | null | undefined, отбор: string | null): string {
  const срез = моментСреза(generatedAt);
  return [срез ? formatDataAsOf(срез) : null, отбор].filter((x): x is string => Boolean(x)).join(' · ');
}

const слова = (текст: string) =>
  текст
    .toLowerCase()
    .replace(/ё/g, 'е')
    .split(/[^0-9a-zа-я]+/)
    .filter((w) => w !== '');

/** Whether every word of the purpose begins some word of the name (no words at all: it does). */
export function повторяетИмя(purpose: string, name: string): boolean {
  const имя = слова(name);
  return слова(purpose).every((w) => имя.some((n) => n.startsWith(w)));
}

/** "12.05.2026 · наличными · Топливо": the day, the method and a purpose that says something. */
export function подписьВыдачи(
  issue: Pick<IssueOut, 'issued_on' | 'issued_at' | 'method' | 'purpose' | 'employee_name'>,
): string {
  const момент = моментСреза(issue.issued_at);
  const день = issue.issued_on ? formatDateOnly(issue.issued_on) : момент ? formatDateDMY(момент) : null;
  const цель = typeof issue.purpose === 'string' ? issue.purpose.trim() : '';
  const имя = typeof issue.employee_name === 'string' ? issue.employee_name : '';
  return [
    день,
    issue.method == null ? null : названиеКода(METHOD_TITLES, issue.method),
    цель !== '' && !повторяетИмя(цель, имя) ? isolate(цель) : null,
  ]
    .filter((x): x is string => Boolean(x))
    .join(' · ');
}
