// What the advance column of a person (or of a person's other sheet of the month) holds: this
// month's advance and the advance of past months not yet withheld.
// Decision: an advance of past months comes back as a debt, is withheld with the debts, and the
// server puts it into the same column on top of this month's; so the column holds the larger of
// the column's amount and this month's advance, and the carried part is the excess. When the
// cascade zeroes a person no debt is withheld, the column holds exactly this month's advance and
// nothing is carried.
import { COLUMN_ADVANCE } from '@/shared/api/endpoints/payroll';
import { kopecks, type Kopecks } from '@/shared/api/types';

export interface САвансом {
  advance_total: Kopecks;
  amounts?: Record<string, Kopecks>;
}

/** The amount in the advance column. */
export function авансВКолонке(x: САвансом): Kopecks {
  return kopecks(Math.max(x.amounts?.[COLUMN_ADVANCE] ?? 0, x.advance_total));
}

/** The advance of past months withheld here; never negative. */
export function перенесённыйАванс(x: САвансом): Kopecks {
  return kopecks(Math.max(0, авансВКолонке(x) - x.advance_total));
}
