// What a typed cell and a confirmed paste plan send: the amount read from the text, and the plan's
// accepted values grouped into one batch per person.
// Decisions:
// - An empty value means 0: the server removes the amount. Anything else is read as roubles by the
//   one money reader (grouped digits, comma or point, rounded to whole roubles: "5000,50" is
//   500 100 kopecks); what does not read is never sent.
// - The unit of a save is the person, not the cell: the deduction cascade applies once over all of
//   a person's tariff rows, and two requests for one person would overwrite each other, the last
//   winning. So a plan becomes exactly one batch per person, persons in the order of their first
//   accepted value, cells in the plan's order, with the version of the person's first accepted row.
// - A value of a plan that does not read is skipped: the grid's check let it through, and guessing
//   an amount is worse than leaving one cell unwritten.
import type { CellIn } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { parseRublesToKopecks } from '@/shared/money/parse';
import type { PastePlan } from '@/shared/grid';
import type { SheetRow } from './rows';

export const НЕ_РАЗОБРАЛАСЬ = 'Сумма не разобралась. Пишите рублями: 5 000 либо 5000,50.';

/** Kopecks of a typed value; "" is 0; null when it does not read. */
export function суммаЯчейкиИзТекста(value: string): Kopecks | null {
  const текст = value.trim();
  if (текст === '') return 0 as Kopecks;
  const разбор = parseRublesToKopecks(текст);
  return разбор.ok ? разбор.value : null;
}

export interface ПартияЧеловека {
  employeeId: string;
  name: string;
  version: number;
  cells: CellIn[];
}

export function партииВставки(accepted: PastePlan<SheetRow>['accepted']): ПартияЧеловека[] {
  const партии = new Map<string, ПартияЧеловека>();
  for (const { row, columnId, value } of accepted) {
    const amount = суммаЯчейкиИзТекста(value);
    if (amount === null) continue;
    const p = row.employee;
    let партия = партии.get(p.employee_id);
    if (!партия) {
      партия = { employeeId: p.employee_id, name: p.employee_name, version: p.version, cells: [] };
      партии.set(p.employee_id, партия);
    }
    партия.cells.push({ column_code: columnId, amount });
  }
  return [...партии.values()];
}
