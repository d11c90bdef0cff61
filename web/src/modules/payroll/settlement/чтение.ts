// Reading the settlement document's records before they are grouped, counted or stepped through:
// the period, the totals of a legal entity and the gaps of missing data. What the document draws
// per field is read where it is drawn (../чтение); these readers decide which records take part.
// Decisions:
// - A period is four whole bounds with months 1…12, or none: a period that came but cannot be
//   read throws, so the title shows the marker and the steppers act as if the server chose none.
// - A legal entity's total takes part only with a text id and name: the blocks are grouped under
//   that id, and the name titles its blocks. A total that cannot be read is named with the marker
//   and its blocks are not drawn under another entity.
// - A gap takes part only when everything the shared text above the list reads can be read (its
//   kind, month, site, hint, step and the reason hours are refused); the rest are named with the
//   marker under the list, so one gap of a newer server never takes the whole block down.
// - A block belongs to an entity only by the same text id: a block that is no record or has no
//   such id belongs to none and is named among the months that could not be read.
import { UnreadableField } from '@/shared/api/types';
import type {
  PayslipPeriodGap,
  PayslipPeriodRange,
  PayslipPeriodTotals,
} from '@/shared/api/endpoints/payslip';
import { isLenientDecimal } from '@/shared/money/decimal';
import { запись, нужныйТекст, текстИлиПрочерк } from '../чтение';
import { поле, счёт, текст } from '../sheets/чтение';

function месяц(value: unknown, field: string): number {
  const м = счёт(value, field);
  if (м < 1 || м > 12) throw new UnreadableField(field, value);
  return м;
}

/** The document's period, or null when none came; a period that cannot be read throws. */
export function периодДокумента(value: unknown): PayslipPeriodRange | null {
  if (value === undefined || value === null) return null;
  const п = запись(value, 'period');
  счёт(п.year_from, 'year_from');
  месяц(п.month_from, 'month_from');
  счёт(п.year_to, 'year_to');
  месяц(п.month_to, 'month_to');
  return п as unknown as PayslipPeriodRange;
}

/** A legal entity's total that can head its group: a record with a text id and name. */
export function итогДокумента(value: unknown): PayslipPeriodTotals {
  const итог = запись(value, 'totals');
  нужныйТекст(итог.legal_entity_id, 'legal_entity_id');
  нужныйТекст(итог.legal_entity_name, 'legal_entity_name');
  return итог as unknown as PayslipPeriodTotals;
}

/** Whether the block belongs to the legal entity of that id. */
export const блокЮрлица = (блок: unknown, id: string): boolean => поле(блок, 'legal_entity_id') === id;

/** A gap whose shared texts can be read. */
export function пробелДокумента(value: unknown): PayslipPeriodGap {
  const п = запись(value, 'gaps');
  нужныйТекст(п.kind, 'kind');
  счёт(п.period_year, 'period_year');
  месяц(п.period_month, 'period_month');
  текст(п.text, 'text');
  текстИлиПрочерк(п.site_id, 'site_id');
  текстИлиПрочерк(п.site_name, 'site_name');
  текстИлиПрочерк(п.hint, 'hint');
  текстИлиПрочерк(п.entry_blocked_reason, 'entry_blocked_reason');
  if (п.timesheet_hours !== undefined && п.timesheet_hours !== null && !isLenientDecimal(п.timesheet_hours))
    throw new UnreadableField('timesheet_hours', п.timesheet_hours);
  const шаг = запись(п.step, 'step');
  нужныйТекст(шаг.kind, 'step.kind');
  текст(шаг.label, 'step.label');
  текстИлиПрочерк(шаг.site_id, 'step.site_id');
  текстИлиПрочерк(шаг.payroll_id, 'step.payroll_id');
  счёт(шаг.year, 'step.year');
  месяц(шаг.month, 'step.month');
  return п as unknown as PayslipPeriodGap;
}
