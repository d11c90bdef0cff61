// The payslip of one month as rows to read top to bottom: per part (one legal entity and pay
// sheet) the state of its sums and its lines, and the remainders of the debts its deductions
// repay.
// Decisions:
// - Legal entities are never added up: each pays separately and on its own days, so a grand total
//   would be a sum nobody pays. The server's sentence stands in its place.
// - Missing sums are "not known yet", never zero: with the hours not filled or the accrual not
//   counted, the money rows show their state and the cause is named once, above them. That the
//   sums will appear by themselves is promised only when the hours alone are missing.
// - Every subtracted line carries U+2212 and a space before the amount, the official part
//   included: the page reads as a formula, and a subtracted line without its minus makes the
//   person's own addition disagree with the total.
// - A debt is deducted into the column of the same code; several debts of one type are summed
//   into one remainder. The sum is of whole kopecks, exact.
// - The official split is absent for roles that may not see it: absence, not zero, tells a hidden
//   split from an unpaid one.
import type { PayslipDebt, PayslipDeduction, PayslipPart } from '@/shared/api/endpoints/payslip';
import { formatHours } from '@/shared/hours/format';
import { MINUS, NBSP } from '@/shared/money/decimal';
import { formatRubles } from '@/shared/money/format';

export interface СтрокаЛиста {
  label: string;
  /** Null: the value is not known yet; `missing` says why. */
  value: string | null;
  missing?: string;
  note?: string;
  /** A subtracted line. */
  вычет?: boolean;
}

export type Предупреждение = { вид: 'часы' } | { вид: 'не посчитано'; причина: string } | null;

export const ТЕКСТ_ЧАСЫ_НЕ_ПРОСТАВЛЕНЫ =
  'Часы за этот месяц ещё не проставлены, поэтому расчёт пока пуст. Табель закрывает табельщик объекта — после этого суммы появятся здесь сами.';

export function текстНеПосчитано(причина: string): string {
  return `Начисление за этот месяц не посчитано: ${причина}. Суммы ниже появятся, когда причину устранят, — ноля здесь нет, есть «пока неизвестно».`;
}

export const минус = (amount: number) => `${MINUS}${NBSP}${formatRubles(amount)}`;

/** What keeps the part's sums unknown, if anything. */
export function состояниеЧасти(part: PayslipPart): {
  часыНет: boolean;
  неПосчитано: string | null;
  суммНет: boolean;
} {
  const часыНет = part.hours_filled === false;
  const неПосчитано = part.not_counted || (part.calculated === false ? 'расчёт ещё не проводился' : null);
  return { часыНет, неПосчитано, суммНет: часыНет || неПосчитано !== null };
}

export function предупреждениеЧасти(part: PayslipPart): Предупреждение {
  const с = состояниеЧасти(part);
  if (с.неПосчитано !== null) return { вид: 'не посчитано', причина: с.неПосчитано };
  if (с.часыНет) return { вид: 'часы' };
  return null;
}

/** The remainder of the debts a deduction repays, as its note; null when it repays none. */
export function остатокПослеВычета(вычет: PayslipDeduction, долги: readonly PayslipDebt[]): string | null {
  const свои = долги.filter((д) => д.debt_type === вычет.column_code);
  if (свои.length === 0) return null;
  const остаток = свои.reduce((сумма, д) => сумма + д.outstanding, 0);
  const слова = остаток === 0 ? 'долг закрыт' : `осталось ${formatRubles(остаток)}`;
  return вычет.basis ? `${слова} · ${вычет.basis}` : слова;
}

export function строкиЧасти(part: PayslipPart, долги: readonly PayslipDebt[]): СтрокаЛиста[] {
  const { часыНет, неПосчитано, суммНет } = состояниеЧасти(part);
  const строки: СтрокаЛиста[] = [];
  const норма = part.hours_norm ?? null;
  строки.push(
    часыНет
      ? { label: 'Часы', value: null, missing: 'табель за месяц не закрыт' }
      : норма
        ? {
            label: 'Часы',
            value: `${formatHours(part.hours_fact)} из ${formatHours(норма)}`,
            note: 'факт против нормы объекта',
          }
        : { label: 'Часы', value: formatHours(part.hours_fact) },
  );
  строки.push(
    суммНет
      ? {
          label: 'Начислено',
          value: null,
          missing: неПосчитано !== null ? 'не посчитано' : 'считается от часов',
        }
      : { label: 'Начислено', value: formatRubles(part.accruals_total) },
  );
  if (part.official_total > 0) {
    const note =
      part.official_paid === undefined
        ? 'идёт по официальной ведомости, а не на руки'
        : `${formatRubles(part.official_paid)} уже выплачено, ${formatRubles(part.official_rest ?? 0)} остаток`;
    строки.push({ label: 'Выплачивается официально', value: минус(part.official_total), note, вычет: true });
  }
  if (part.advance_total > 0) строки.push({ label: 'Аванс', value: минус(part.advance_total), вычет: true });
  for (const вычет of part.deductions) {
    const note = остатокПослеВычета(вычет, долги) ?? вычет.basis ?? undefined;
    строки.push({
      label: вычет.column_title || вычет.column_code,
      value: минус(вычет.amount),
      ...(note ? { note } : {}),
      вычет: true,
    });
  }
  строки.push(
    суммНет
      ? {
          label: 'К выплате',
          value: null,
          missing:
            неПосчитано !== null ? 'появится, когда начисление посчитают' : 'появится после закрытия табеля',
        }
      : {
          label: 'К выплате',
          value: formatRubles(part.total_payout),
          ...(part.zeroed_by_cascade
            ? { note: 'не хватило начисленного: остаток аванса перенесён на следующий месяц' }
            : {}),
        },
  );
  if (typeof part.unexplained === 'number' && part.unexplained !== 0)
    строки.push({
      label: 'Не объяснено строками',
      value: formatRubles(part.unexplained),
      note: 'расхождение итога с показанными слагаемыми — спросите финансовый отдел',
    });
  return строки;
}
