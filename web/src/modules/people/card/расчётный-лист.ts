// The payslip of one month as rows read top to bottom: per part (one legal entity and pay sheet)
// the state of its sums and its lines, and the remainders of the debts its deductions repay.
// Decisions:
// - Legal entities are never added up: each pays apart on its own days, so a grand total is a sum
//   nobody pays; the server's sentence stands there.
// - Missing sums are "not known yet", never zero: money rows show their state and the cause is
//   named once above them; sums are promised to appear only when hours alone are missing.
// - Every subtracted line carries U+2212 and a space, the official part included, so the page
//   reads as a formula and the person's own addition matches the total.
// - A debt is deducted into the column of its code; debts of one type sum into one remainder, in
//   whole kopecks.
// - The official split is absent (not zero) for roles that may not see it.
// - Every figure is read alone: a bad sum is `Нечитаемое` in its own line (the formatter's refusal
//   caught here); a subtracted line that is not a number shows its marker, never hidden as zero.
import type { PayslipDebt, PayslipDeduction, PayslipPart } from '@/shared/api/endpoints/payslip';
import { formatHours } from '@/shared/hours/format';
import { MINUS, NBSP } from '@/shared/money/decimal';
import { formatRubles } from '@/shared/money/format';
import { необязательное, сумма, текст } from '../показ';

/** A value that could not be read: which field, and why. */
export interface Нечитаемое {
  поле: string;
  ошибка: unknown;
}
export type Значение = string | Нечитаемое;

export const нечитаемо = (значение: unknown): значение is Нечитаемое =>
  typeof значение === 'object' && значение !== null && 'ошибка' in значение;

/** The value `draw` gives, or what could not be read. */
export function прочесть(draw: () => string, поле: string): Значение {
  try {
    return draw();
  } catch (ошибка) {
    return { поле, ошибка };
  }
}

export interface СтрокаЛиста {
  label: string;
  /** Null: the value is not known yet; `missing` says why. */
  value: Значение | null;
  missing?: string;
  note?: Значение;
  /** A subtracted line. */
  вычет?: boolean;
}

export type Предупреждение = { вид: 'часы' } | { вид: 'не посчитано'; причина: Значение } | null;

export const ТЕКСТ_ЧАСЫ_НЕ_ПРОСТАВЛЕНЫ =
  'Часы за этот месяц ещё не проставлены, поэтому расчёт пока пуст. Табель закрывает табельщик объекта — после этого суммы появятся здесь сами.';

export function текстНеПосчитано(причина: string): string {
  return `Начисление за этот месяц не посчитано: ${причина}. Суммы ниже появятся, когда причину устранят, — ноля здесь нет, есть «пока неизвестно».`;
}

export const минус = (amount: number) => `${MINUS}${NBSP}${сумма(amount)}`;

/** A subtracted sum is shown unless it is a zero or less; one that is not a number is shown to be marked. */
const вычитается = (сумма: unknown) => typeof сумма !== 'number' || сумма > 0;

/** A line's label from the server's title, else its code; our own word when neither is text. */
function подпись(title: unknown, code: unknown, своё: string): string {
  return текстИлиНет(title) || текстИлиНет(code) || своё;
}
const текстИлиНет = (значение: unknown) => (typeof значение === 'string' ? текст(значение) : null);

/** What keeps the part's sums unknown, if anything. */
export function состояниеЧасти(part: PayslipPart): {
  часыНет: boolean;
  неПосчитано: Значение | null;
  суммНет: boolean;
} {
  const часыНет = part.hours_filled === false;
  const причина = part.not_counted;
  const неПосчитано =
    причина !== null && причина !== undefined && причина !== ''
      ? прочесть(() => текст(причина)!, 'not_counted')
      : part.calculated === false
        ? 'расчёт ещё не проводился'
        : null;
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
  const свои = долги.filter((д) => д?.debt_type === вычет.column_code);
  if (свои.length === 0) return null;
  const остаток = свои.reduce((сумма, д) => сумма + д.outstanding, 0);
  const слова = остаток === 0 ? 'долг закрыт' : `осталось ${formatRubles(остаток)}`;
  const основание = необязательное(вычет, 'basis', текст);
  return основание ? `${слова} · ${основание}` : слова;
}

export function строкиЧасти(part: PayslipPart, долги: readonly PayslipDebt[]): СтрокаЛиста[] {
  const { часыНет, неПосчитано, суммНет } = состояниеЧасти(part);
  const строки: СтрокаЛиста[] = [];
  const норма = part.hours_norm ?? null;
  строки.push(
    часыНет
      ? { label: 'Часы', value: null, missing: 'табель за месяц не закрыт' }
      : норма !== null && норма !== ''
        ? {
            label: 'Часы',
            value: прочесть(() => `${formatHours(part.hours_fact)} из ${formatHours(норма)}`, 'hours_fact'),
            note: 'факт против нормы объекта',
          }
        : { label: 'Часы', value: прочесть(() => formatHours(part.hours_fact), 'hours_fact') },
  );
  строки.push(
    суммНет
      ? {
          label: 'Начислено',
          value: null,
          missing: неПосчитано !== null ? 'не посчитано' : 'считается от часов',
        }
      : { label: 'Начислено', value: прочесть(() => сумма(part.accruals_total), 'accruals_total') },
  );
  if (вычитается(part.official_total)) {
    const note =
      part.official_paid === undefined
        ? 'идёт по официальной ведомости, а не на руки'
        : прочесть(
            () => `${сумма(part.official_paid)} уже выплачено, ${сумма(part.official_rest ?? 0)} остаток`,
            'official_paid',
          );
    строки.push({
      label: 'Выплачивается официально',
      value: прочесть(() => минус(part.official_total), 'official_total'),
      note,
      вычет: true,
    });
  }
  if (вычитается(part.advance_total))
    строки.push({
      label: 'Аванс',
      value: прочесть(() => минус(part.advance_total), 'advance_total'),
      вычет: true,
    });
  for (const вычет of part.deductions) {
    const note = прочесть(
      () => остатокПослеВычета(вычет, долги) ?? необязательное(вычет, 'basis', текст) ?? '',
      'basis',
    );
    строки.push({
      label: подпись(вычет?.column_title, вычет?.column_code, 'Удержание'),
      value: прочесть(() => минус(вычет.amount), 'amount'),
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
          value: прочесть(() => сумма(part.total_payout), 'total_payout'),
          ...(part.zeroed_by_cascade === true
            ? { note: 'не хватило начисленного: остаток аванса перенесён на следующий месяц' }
            : {}),
        },
  );
  if (part.unexplained !== 0)
    строки.push({
      label: 'Не объяснено строками',
      value: прочесть(() => сумма(part.unexplained), 'unexplained'),
      note: 'расхождение итога с показанными слагаемыми — спросите финансовый отдел',
    });
  return строки;
}

/** The line of a debt's remainder under "Сколько ещё должен". */
export function строкаДолга(долг: PayslipDebt): СтрокаЛиста {
  const note = прочесть(() => необязательное(долг, 'note', текст) ?? '', 'note');
  return {
    label: подпись(долг?.debt_type_title, долг?.debt_type, 'Долг'),
    value: прочесть(() => сумма(долг.outstanding), 'outstanding'),
    ...(note ? { note } : {}),
  };
}
