// What a typed or pasted value of the timesheet becomes: the hours check of the grid, the cell
// write a day value turns into, the month-total write, and the sentence that asks before the
// entry mode is switched.
// Decisions:
// - Hours are checked by their form before their size: digits with at most two decimals after a
//   point or a comma. A general number reader would let "1e2", "0x10" or " 12 " through, and the
//   server would then be asked to read them. A leading minus is recognised only to say that hours
//   are never negative.
// - 744 (24 × 31) caps day cells and month totals alike; multiples of the shift length are not
//   required (real workbooks hold 8 or 54 hours).
// - The mark letters are a day's marks. In the month-total column a letter is refused, since it
//   would reach the server as the hours "Н", and so is anything else that is not hours, with words
//   of that column: the day cells' message lists the letters as allowed, and a person refused for
//   «Н» was told «Н» was fine.
// - The shift type belongs to the whole row, so it is offered in the cell menu after the grid's
//   own items: one item per type with the current one marked, and "Снять тип смены" only when the
//   row has a type or mixed types.
// - Clearing a cell never turns an absence into a worked shift: an empty value over a mark keeps
//   the mark. Hours go on the wire as the shared decimal string ("7,5" → "7.5").
// - A letter is looked up among the table's own keys only: "constructor" or "toString" once passed
//   as a mark (an inherited property) and sent a cell without one.
import {
  НАЗВАНИЕ_ТИПА_СМЕНЫ,
  SHIFT_TYPES,
  type CellIn,
  type EntryMode,
  type GridOut,
  type GridRowOut,
  type MonthTotalIn,
  type ShiftMark,
  type ShiftType,
} from '@/shared/api/endpoints/timesheet';
import type { ПунктМеню } from '@/shared/grid';
import { typedHours } from '@/shared/hours/format';
import { LETTER_TO_MARK } from './columns';

export const НЕ_ЧАСЫ =
  'Ожидались часы числом (12, 7,5) либо отметка буквой: Н невыход, Б больничный, О отгул.';
export const НЕ_ЧАСЫ_ИТОГА =
  'В итог за месяц пишутся только часы числом (168, 7,5). Отметки буквой — Н, Б, О — ставятся по дням, в посменном вводе.';
export const ОТРИЦАТЕЛЬНЫЕ = 'Часы не бывают отрицательными.';
export const БОЛЬШЕ_744 = 'В месяце не бывает больше 744 часов.';

const ЧАСЫ = /^(-?)(\d+)(?:[.,](\d{1,2}))?$/;

/** The mark a typed letter stands for, from the table's own keys only; null for anything else. */
export function маркаБуквы(value: string): Exclude<ShiftMark, 'worked'> | null {
  return Object.hasOwn(LETTER_TO_MARK, value) ? LETTER_TO_MARK[value]! : null;
}

/** The grid's check of a committed or pasted value; `итогМесяца` for the month-total column. */
export function проверитьЧасы(value: string, итогМесяца = false): string | null {
  const v = value.trim();
  if (v === '') return null;
  const неЧасы = итогМесяца ? НЕ_ЧАСЫ_ИТОГА : НЕ_ЧАСЫ;
  if (маркаБуквы(v)) return итогМесяца ? неЧасы : null;
  const m = ЧАСЫ.exec(v);
  if (!m) return неЧасы;
  const [, минус, целые, доли = ''] = m;
  const сотые = BigInt(целые!) * 100n + BigInt(доли.padEnd(2, '0') || '0');
  if (минус && сотые > 0n) return ОТРИЦАТЕЛЬНЫЕ;
  if (сотые > 74400n) return БОЛЬШЕ_744;
  return null;
}

/** A typed day value of a row as the cell write. */
export function вЯчейку(row: GridRowOut, day: string, value: string): CellIn {
  const v = value.trim();
  const mark = маркаБуквы(v);
  if (mark) return { assignment_id: row.assignment_id, work_date: day, hours: null, mark };
  if (v === '') {
    const existing = row.cells.find((c) => c.work_date === day);
    if (existing && existing.mark !== 'worked') {
      return { assignment_id: row.assignment_id, work_date: day, hours: null, mark: existing.mark };
    }
  }
  return {
    assignment_id: row.assignment_id,
    work_date: day,
    hours: v === '' ? null : typedHours(v),
    mark: 'worked',
  };
}

export function вИтог(row: GridRowOut, value: string): MonthTotalIn {
  const v = value.trim();
  return { assignment_id: row.assignment_id, hours: v === '' ? null : typedHours(v) };
}

/** What switching to `mode` erases for good, as the confirmation says it. */
export function вопросПереключения(сетка: GridOut, mode: EntryMode): string {
  if (mode === 'month_total') {
    const n = сетка.rows.reduce((sum, r) => sum + r.cells.filter((c) => c.hours !== null).length, 0);
    return `Переход на итог за месяц погасит проставленные по дням часы: ${n === 0 ? 'таких нет' : n}. Вернуть их будет нечем, график при этом сохранится.`;
  }
  const n = сетка.rows.filter((r) => r.month_total_hours !== null).length;
  return `Переход на посменный режим погасит итоговые цифры за месяц: ${n === 0 ? 'таких нет' : n}. Вернуть их будет нечем.`;
}

/** The cell menu's shift-type items for a row; `выбрать` gets the type, or null to remove it. */
export function пунктыТипаСмены(row: GridRowOut, выбрать: (type: ShiftType | null) => void): ПунктМеню[] {
  const пункты: ПунктМеню[] = SHIFT_TYPES.map((t, i) => ({
    подпись: row.shift_type === t ? `${НАЗВАНИЕ_ТИПА_СМЕНЫ[t]} — стоит сейчас` : НАЗВАНИЕ_ТИПА_СМЕНЫ[t],
    выполнить: () => выбрать(t),
    черта: i === 0,
  }));
  if (row.shift_type !== null || row.shift_type_mixed) {
    пункты.push({ подпись: 'Снять тип смены', выполнить: () => выбрать(null) });
  }
  return пункты;
}
