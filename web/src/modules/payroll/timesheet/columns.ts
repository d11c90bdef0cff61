// The column catalogue of the timesheet grid, the mark letters of a day and the per-day check of
// where the site's monthly shortfall lies. The screen builds the columns and computes the day
// states once per grid answer, and hands the states to the columns and to the totals row.
// Decisions:
// - By shifts: name, post, one column per day, total. Month totals: name, post, the month's hours;
//   no day columns and no total, since a total next to the one figure typed would repeat it.
// - A day outside the person's assignment is blocked and empty: before arrival and after departure
//   the cell does not exist, and a figure there would be paid for a day the person was elsewhere.
// - A day's tone belongs to the whole column (header, every cell, footer): the SITE was short that
//   day, and which row under-delivered does not follow from the data when the schedule was drawn
//   by hand. Only the cell that provably caused it is ringed: a mark that is not work, or hours
//   below the cell's own plan. Guessing a culprit from neighbouring days would teach people to
//   ignore red.
// - Text on a toned background keeps the theme's strong colour, never the alarm colour: red on
//   light red is unreadable in the dark theme.
// - Day states exist only with a norm above zero and some shift marked: a site with no norm, or a
//   month not yet kept, is unknown, not a month of holes. The states reach to the later of today
//   and the last drawn day, so a schedule drawn ahead shows its future short days while empty days
//   beyond it are not called holes.
// - In a month that may not be edited the blocked day cells carry neither the fill nor the ring;
//   the header and footer keep their tone, so the shortfall stays readable.
// - Column sums are exact decimal sums of the values present; with no value at all the sum is "—",
//   never "0": nobody marked that day, which is not zero hours.
// - Dates in sentences are cut from the date text (DD.MM), never passed through a time zone.
// - A row one server version off fails only its own cells (the grid marks a cell that throws): a
//   name or hours that cannot be read, a mark the program does not know (shown as its code). A day
//   with a cell that cannot be read has no state at all rather than a tone counted without it.
import { UnreadableField } from '@/shared/api/types';
import type { GridRowOut, ShiftMark } from '@/shared/api/endpoints/timesheet';
import type { CellState, GridColumn } from '@/shared/grid';
import { diffHours, formatHours, moreHours, sumHours } from '@/shared/hours/format';
import { isLenientDecimal } from '@/shared/money/decimal';
import { todayIso } from '@/shared/ui/date-field';
import { нужныйТекст, текстИлиПрочерк } from '../чтение';
import { поле } from '../sheets/чтение';

export const MARK_LETTER: Readonly<Record<Exclude<ShiftMark, 'worked'>, string>> = {
  absent: 'Н',
  sick: 'Б',
  day_off: 'О',
};

/** The six accepted letters, Cyrillic, either case. */
export const LETTER_TO_MARK: Readonly<Record<string, Exclude<ShiftMark, 'worked'>>> = {
  Н: 'absent',
  н: 'absent',
  Б: 'sick',
  б: 'sick',
  О: 'day_off',
  о: 'day_off',
};

export const MARK_TITLE: Readonly<Record<ShiftMark, string>> = {
  worked: 'Отработано',
  absent: 'Невыход',
  sick: 'Больничный',
  day_off: 'Отгул',
};

const ДНИ_НЕДЕЛИ = ['вс', 'пн', 'вт', 'ср', 'чт', 'пт', 'сб'] as const;

export const COLUMN_EMPLOYEE = 'employee';
export const COLUMN_POST = 'post';
export const COLUMN_TOTAL = 'total';
export const COLUMN_MONTH_TOTAL = 'month-total';

export const ПЕРИОД_ЗАКРЫТ = 'Период закрыт.';
const ПРИЧИНА_ИМЕНИ = 'Фамилия и назначение правятся в карточке человека, не в табеле.';
const ПРИЧИНА_ПОСТА = 'Пост меняется переводом в карточке человека.';

export interface СостояниеДня {
  /** Hours on the day over all rows; for a future day the drawn schedule. */
  факт: string;
  норма: string;
  /** норма − факт, two decimals: above zero not covered, below zero overtime. */
  разница: string;
  будущий: boolean;
}

export type СостояниеДней = ReadonlyMap<string, СостояниеДня>;

export interface ColumnsOptions {
  days: readonly string[];
  canEdit: boolean;
  blockedReason: string | null;
  monthTotalMode: boolean;
  состояние?: СостояниеДней;
}

/** "05.10" from "2026-10-05". */
export const деньМесяц = (day: string) => `${day.slice(8, 10)}.${day.slice(5, 7)}`;

export function деньНедели(day: string): string {
  const [y, m, d] = day.split('-').map(Number) as [number, number, number];
  return ДНИ_НЕДЕЛИ[new Date(Date.UTC(y, m - 1, d)).getUTCDay()]!;
}

const выходной = (day: string) => {
  const w = деньНедели(day);
  return w === 'сб' || w === 'вс';
};

/** A decimal text rounded half away from zero to two decimals. */
export function доСотых(value: string): string {
  const m = /^(-?)(\d+)(?:\.(\d+))?$/.exec(value);
  if (!m) return value;
  const [, sign, whole, frac = ''] = m;
  if (frac.length <= 2) return `${sign}${whole}.${frac.padEnd(2, '0')}`;
  let units = BigInt(`${whole}${frac.slice(0, 2)}`);
  if (Number(frac[2]) >= 5) units += 1n;
  const digits = units.toString().padStart(3, '0');
  const text = `${digits.slice(0, -2)}.${digits.slice(-2)}`;
  return units === 0n ? '0.00' : `${sign}${text}`;
}

const ЧИСЛО = /^-?\d+(?:\.\d+)?$/;

/** The cells of a row when it and they can be read (records with a day); null otherwise. */
function ячейкиСтроки(row: unknown): GridRowOut['cells'] | null {
  const cells = поле(row, 'cells');
  if (!Array.isArray(cells)) return null;
  return cells.every((c) => typeof поле(c, 'work_date') === 'string') ? (cells as GridRowOut['cells']) : null;
}

/** The cells of a row, or the failure naming them when they cannot be read. */
function ячейки(row: GridRowOut): GridRowOut['cells'] {
  const cells = ячейкиСтроки(row);
  if (cells === null) throw new UnreadableField('cells', поле(row, 'cells'));
  return cells;
}

/** Hours that may be null: a decimal text or null; anything else cannot be read. */
const часыЧитаются = (v: unknown) => v === null || v === undefined || isLenientDecimal(v);

/** Whether a cell of a day has hours or planned hours: that day is drawn. */
const нарисован = (cells: GridRowOut['cells'], day: string) =>
  cells.some((c) => c.work_date === day && (c.hours != null || c.planned_hours != null));

export function состояниеДней(
  rows: readonly GridRowOut[],
  days: readonly string[],
  нормаВДень: string | null | undefined,
  { естьСмены = true, сегодня = todayIso() }: { естьСмены?: boolean; сегодня?: string } = {},
): СостояниеДней {
  const states = new Map<string, СостояниеДня>();
  if (typeof нормаВДень !== 'string' || !ЧИСЛО.test(нормаВДень) || !moreHours(нормаВДень, '0')) return states;
  if (!естьСмены) return states;
  // A row whose cells cannot be read leaves every day unknown: its hours would be missing from all.
  const ячейки = rows.map(ячейкиСтроки);
  if (ячейки.some((x) => x === null)) return states;
  const все = ячейки as GridRowOut['cells'][];
  let граница = сегодня;
  for (const day of days) if (day > граница && все.some((cells) => нарисован(cells, day))) граница = day;
  for (const day of days) {
    if (day > граница) continue;
    const будущий = day > сегодня;
    const дня = все.flatMap((cells) => cells.filter((c) => c.work_date === day));
    if (!дня.every((c) => часыЧитаются(c.hours) && часыЧитаются(c.planned_hours))) continue;
    const часы: string[] = [];
    for (const c of дня) {
      if (c.mark !== 'worked') continue;
      const h = c.hours ?? (будущий ? c.planned_hours : null);
      if (h != null) часы.push(h);
    }
    const факт = sumHours(часы);
    states.set(day, { факт, норма: нормаВДень, разница: доСотых(diffHours(нормаВДень, факт)), будущий });
  }
  return states;
}

/** The short days, in date order: where the totals row's control leads. */
export function дниНедобора(состояние: СостояниеДней): string[] {
  return [...состояние]
    .filter(([, s]) => moreHours(s.разница, '0'))
    .map(([day]) => day)
    .sort();
}

type Тон = 'недобор' | 'переработка' | null;

function тонДня(s: СостояниеДня | undefined): Тон {
  if (!s) return null;
  if (moreHours(s.разница, '0')) return 'недобор';
  if (moreHours('0', s.разница)) return 'переработка';
  return null;
}

const ФОН: Record<Exclude<Тон, null>, string> = {
  недобор: 'bg-error-lighter font-medium text-text-strong-950',
  переработка: 'bg-warning-lighter font-medium text-text-strong-950',
};

/** The header's explanation of a toned day. */
export function пояснениеДня(day: string, s: СостояниеДня): string | null {
  const тон = тонДня(s);
  if (!тон) return null;
  const д = деньМесяц(day);
  const факт = formatHours(s.факт);
  const норма = formatHours(s.норма);
  if (тон === 'недобор') {
    return s.будущий
      ? `${д}: по графику ${факт} из ${норма} — не хватает ${formatHours(s.разница)} часов`
      : `${д}: вышло ${факт} из ${норма} — пост не закрыт ${formatHours(s.разница)} часов`;
  }
  const глагол = s.будущий ? 'по графику' : 'вышло';
  return `${д}: ${глагол} ${факт} из ${норма} — переработка ${formatHours(diffHours('0', s.разница))} часов`;
}

/** The exact sum of the values present; "—" when none is. */
function суммаИли(values: readonly (string | null)[]): string {
  const есть = values.filter((v): v is string => v !== null);
  return есть.length === 0 ? formatHours(null) : formatHours(sumHours(есть));
}

function содержимое(row: GridRowOut, day: string): { text: string; mark: ShiftMark | null; план: boolean } {
  const c = ячейки(row).find((x) => x.work_date === day);
  if (!c) return { text: '', mark: null, план: false };
  if (c.mark !== 'worked') {
    // A mark of a newer server reads as its code.
    const буква =
      (MARK_LETTER as Readonly<Record<string, string | undefined>>)[c.mark] ?? нужныйТекст(c.mark, 'mark');
    return { text: буква, mark: c.mark, план: false };
  }
  if (c.hours !== null) return { text: formatHours(c.hours), mark: 'worked', план: false };
  if (c.planned_hours !== null) return { text: formatHours(c.planned_hours), mark: 'worked', план: true };
  return { text: '', mark: 'worked', план: false };
}

/** The cell that provably caused a short day: a mark that is not work, or hours below its plan. */
function виноват(row: GridRowOut, day: string): boolean {
  const c = ячейки(row).find((x) => x.work_date === day);
  if (!c) return false;
  if (c.mark !== 'worked') return true;
  return c.planned_hours !== null && moreHours(c.planned_hours, c.hours ?? '0');
}

function колонкаДня(day: string, o: ColumnsOptions): GridColumn<GridRowOut> {
  const s = o.состояние?.get(day);
  const тон = тонДня(s);
  const пояснение = s ? пояснениеДня(day, s) : null;
  const фон = тон ? ФОН[тон] : undefined;
  return {
    id: day,
    title: String(Number(day.slice(8, 10))),
    subtitle: деньНедели(day),
    hint: пояснение ?? undefined,
    width: 44,
    align: 'center',
    headClassName: фон ?? (выходной(day) ? 'text-text-soft-400' : undefined),
    cell: (row) => {
      if (day < row.date_from) {
        return {
          text: '',
          behaviour: 'blocked',
          reason: `Человек заступил ${деньМесяц(row.date_from)}: раньше его на объекте не было.`,
          className: 'bg-bg-weak-50',
        };
      }
      if (row.date_to !== null && day > row.date_to) {
        return {
          text: '',
          behaviour: 'blocked',
          reason: `Человек уехал ${деньМесяц(row.date_to)}: позже его на объекте не было.`,
          className: 'bg-bg-weak-50',
        };
      }
      const { text, mark, план } = содержимое(row, day);
      const c = ячейки(row).find((x) => x.work_date === day);
      const raw = c?.hours ?? '';
      if (!o.canEdit) {
        return { text, raw, behaviour: 'blocked', reason: o.blockedReason ?? ПЕРИОД_ЗАКРЫТ };
      }
      const классы = [
        фон,
        mark !== null && mark !== 'worked' ? 'text-warning-base' : undefined,
        план ? 'text-text-soft-400' : undefined,
        тон === 'недобор' && виноват(row, day) ? 'ring-1 ring-inset ring-error-base' : undefined,
      ].filter(Boolean);
      return { text, raw, behaviour: 'input', className: классы.join(' ') || undefined };
    },
    footer: (rows) => ({
      text: суммаИли(rows.map((r) => ячейки(r).find((c) => c.work_date === day)?.hours ?? null)),
      behaviour: 'computed',
      className: фон,
    }),
  };
}

export function buildColumns(o: ColumnsOptions): GridColumn<GridRowOut>[] {
  const employee: GridColumn<GridRowOut> = {
    id: COLUMN_EMPLOYEE,
    title: 'Фамилия и имя',
    width: 190,
    sticky: true,
    always: true,
    align: 'left',
    cell: (row) => ({
      text: нужныйТекст(row.employee_name, 'employee_name'),
      behaviour: 'linked',
      reason: ПРИЧИНА_ИМЕНИ,
    }),
    footer: () => ({ text: 'Итого по объекту', behaviour: 'computed' }),
  };
  const post: GridColumn<GridRowOut> = {
    id: COLUMN_POST,
    title: 'Пост',
    width: 120,
    align: 'left',
    cell: (row) => ({
      text: текстИлиПрочерк(row.post_name, 'post_name') ?? '',
      behaviour: 'linked',
      reason: ПРИЧИНА_ПОСТА,
    }),
  };
  if (o.monthTotalMode) {
    const monthTotal: GridColumn<GridRowOut> = {
      id: COLUMN_MONTH_TOTAL,
      title: 'Часов за месяц',
      subtitle: 'вводится',
      width: 140,
      align: 'right',
      cell: (row): CellState => {
        const text = row.month_total_hours === null ? '' : formatHours(row.month_total_hours);
        const raw = row.month_total_hours ?? '';
        return o.canEdit
          ? { text, raw, behaviour: 'input' }
          : { text, raw, behaviour: 'blocked', reason: o.blockedReason ?? ПЕРИОД_ЗАКРЫТ };
      },
      footer: (rows) => ({
        text: суммаИли(rows.map((r) => r.month_total_hours)),
        behaviour: 'computed',
      }),
    };
    return [employee, post, monthTotal];
  }
  const total: GridColumn<GridRowOut> = {
    id: COLUMN_TOTAL,
    title: 'Итог',
    subtitle: 'часов',
    width: 78,
    align: 'right',
    always: true,
    headClassName: 'bg-bg-weak-50',
    cell: (row) => ({
      text: formatHours(row.total_hours),
      raw: row.total_hours,
      behaviour: 'computed',
      className: 'font-medium',
    }),
    footer: (rows) => ({
      text: суммаИли(rows.map((r) => r.total_hours)),
      behaviour: 'computed',
      className: 'font-medium',
    }),
  };
  return [employee, post, ...o.days.map((d) => колонкаДня(d, o)), total];
}
