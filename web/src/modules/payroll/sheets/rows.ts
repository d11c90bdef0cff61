// The rows of the pay-sheet grid made from the grid answer: one row per tariff row of a person, not
// one per person, and the exact sum of what a column shows.
// Decisions:
// - A grid row is a tariff row: a person often holds two posts, calculated apart with their own
//   hours and rate (90 000 at a norm of 558 hours beside 80 000 at 372); folded into one line one
//   rate would be lost, or two values would share a cell people compare down the page.
// - Person-level values (deductions, official part, total) belong to the person's first row only:
//   a uniform deduction of 1 000 is withheld once, and repeating it on a second row would show
//   2 000 and make the column disagree with the sheet's total. Hence `isFirstOfEmployee`.
// - A person without tariff rows is never dropped: deductions and an official part may still be
//   theirs, and dropping them would lose money owed. They get one row keyed by their calculation.
// - The server's order is kept (people by surname, rows by `sort_order`); the client never sorts,
//   or one day the grid and the printed form would differ and a person checking one against the
//   other line by line would follow the wrong lines.
// - `sumShown` adds whole kopecks exactly, an unknown value counting as nothing. It only gives a
//   footer where the server sends no total and a figure to compare with a server total; the server
//   stays the source of truth, and a difference is shown, never settled by picking one.
// - A person or row of another server version is never dropped and never throws here: it gets its
//   row, keyed by its place when it has no id, and its cells show the marker.
import type { PayrollEmployeeOut, PayrollRowOut } from '@/shared/api/endpoints/payroll';
import { kopecks, type Kopecks } from '@/shared/api/types';
import { idЗаписи, ключЗаписи, поле } from './чтение';

export interface SheetRow {
  /** The tariff row's id, or the person's calculation id when the person has no tariff row. */
  id: string;
  /** The person (the same object for all of the person's rows). */
  employee: PayrollEmployeeOut;
  /** The tariff row; absent when the person has none in this sheet. */
  row?: PayrollRowOut;
  /** Only here stand the deductions, the official part and the total. */
  isFirstOfEmployee: boolean;
  /** How many tariff rows the person has (0 for a person without rows). */
  rowsOfEmployee: number;
  /** The row's number within the person, from 1. */
  indexInEmployee: number;
}

export function flattenEmployees(employees: readonly PayrollEmployeeOut[] | undefined): SheetRow[] {
  const rows: SheetRow[] = [];
  (employees ?? []).forEach((employee, place) => {
    const own = поле(employee, 'rows');
    if (!Array.isArray(own) || own.length === 0) {
      rows.push({
        id: ключЗаписи(employee, place),
        employee,
        isFirstOfEmployee: true,
        rowsOfEmployee: 0,
        indexInEmployee: 1,
      });
      return;
    }
    (own as PayrollRowOut[]).forEach((row, i) =>
      rows.push({
        id: idЗаписи(row) ?? `${ключЗаписи(employee, place)}#${i}`,
        employee,
        row,
        isFirstOfEmployee: i === 0,
        rowsOfEmployee: own.length,
        indexInEmployee: i + 1,
      }),
    );
  });
  return rows;
}

export function sumShown(
  rows: readonly SheetRow[],
  amount: (row: SheetRow) => Kopecks | null | undefined,
): Kopecks {
  let sum = 0;
  for (const row of rows) sum += amount(row) ?? 0;
  return kopecks(sum);
}
