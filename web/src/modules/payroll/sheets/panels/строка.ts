// The rules of the tariff-row panel, apart from its drawing: what each field of a row says when it
// has no value, how typed hours, a norm and a direct rate are read, and which body the row edit
// and the tariff edit send, with the checks in their order.
// Decisions:
// - Hours, a norm and a rate are decimal strings end to end: the text is checked by a pattern
//   (no sign, no exponent, one separator) and sent with its comma turned into a point, never
//   through a number. "1e2" or "0x10" never reach a range check.
// - The norm is checked like hours before it is sent: a decimal, above zero (the accrual divides
//   by it: a zero norm would divide by zero on the server, an empty one would drop the tariff) and
//   at most 744, the hours of the longest month. Sent as typed, a norm of "5580" would cut the
//   person's month tenfold until someone noticed.
// - The row edit checks its input before any right (a malformed entry is said first, whoever
//   types it); the tariff edit checks the right first (whoever has no right must not learn the
//   format of a decision that is not theirs) and then the sheet, the basis and the values.
// - A field of another server version is never put into an edit field as something else: an
//   amount that is not whole kopecks or a norm that is not text throws, and the edit block shows
//   the marker instead of a form filled with rubbish.
// - Three answers for a missing rate: a salary row never has one, a row without tariff data never
//   gets one from any calculation, and any other row gets one with the next calculation.
import type { PayrollEmployeeOut, PayrollRowOut, RateMode, RowRateIn } from '@/shared/api/endpoints/payroll';
import { kopecks, type DecimalString, type Kopecks } from '@/shared/api/types';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { can } from '@/shared/rbac/permissions';
import { неизвестноИз, причинаПустоты, строкаБезТарифа, ТЕКСТ_ПРИЧИНЫ } from '../причины';
import { текстИлиНет } from '../чтение';
import { EDIT_PERMISSION, RATE_PERMISSION } from './context';

export const ТЕКСТЫ_СТРОКИ = {
  нетСтроки:
    'Этой тарифной строки в открытой ведомости нет. Скорее всего, ссылка ведёт в другую ведомость или строку уже убрали: выберите ведомость слева и откройте строку заново.',
  часы: 'Часы пишутся числом: 558 либо 216,5. Отрицательных часов не бывает.',
  норма:
    'Норма часов пишется числом больше нуля и не больше 744 — столько часов в самом длинном месяце: 558 либо 176,5.',
  ставка: 'Ставка за час пишется числом: 165 либо 165,5.',
  безПраваПравить: 'Править ведомость может финансовый отдел или администратор.',
  безПраваТариф:
    'Тариф меняет тот, у кого есть право на тарифы: финансовый отдел, руководство или администратор. Ввод часов такого права не даёт — это денежное решение.',
  закрыта: 'Эта ведомость закрыта для правок.',
  основаниеВывода: 'Без основания строка из расчёта не выводится: это денежное решение.',
  основаниеТарифа: 'Без основания тариф не меняется: через месяц объяснить это будет нечем.',
  вПути: 'Изменение уже отправлено, ждём ответ сервера. Второй раз не отправляем.',
} as const;

const ЧАСЫ = /^\d+(?:[.,]\d{1,2})?$/;
const СТАВКА = /^\d+(?:[.,]\d{1,6})?$/;
const НОРМА_НАИБОЛЬШАЯ = 744n;

type Прочтено<T> = { ok: true; value: T } | { ok: false; error: string };

const вТочку = (text: string) => text.replace(',', '.') as DecimalString;

/** Typed hours: digits with at most two decimals, either separator; a decimal string or the refusal. */
export function прочестьЧасы(text: string): Прочтено<DecimalString> {
  const t = text.trim();
  return ЧАСЫ.test(t) ? { ok: true, value: вТочку(t) } : { ok: false, error: ТЕКСТЫ_СТРОКИ.часы };
}

/** A typed norm: like hours, and above zero, at most 744. */
export function прочестьНорму(text: string): Прочтено<DecimalString> {
  const t = text.trim();
  if (!ЧАСЫ.test(t)) return { ok: false, error: ТЕКСТЫ_СТРОКИ.норма };
  const [whole = '', fraction = ''] = t.split(/[.,]/);
  const сотые = BigInt(whole) * 100n + BigInt(fraction.padEnd(2, '0'));
  if (сотые <= 0n || сотые > НОРМА_НАИБОЛЬШАЯ * 100n) return { ok: false, error: ТЕКСТЫ_СТРОКИ.норма };
  return { ok: true, value: вТочку(t) };
}

/** A typed direct rate: digits with at most six decimals. */
export function прочестьСтавку(text: string): Прочтено<DecimalString> {
  const t = text.trim();
  return СТАВКА.test(t) ? { ok: true, value: вТочку(t) } : { ok: false, error: ТЕКСТЫ_СТРОКИ.ставка };
}

/** Kopecks as a plain number of roubles for a field: 8 500 000 → "85000", 8 500 050 → "85000,50". */
export function рублиВПоле(value: Kopecks | null | undefined): string {
  if (value === null || value === undefined) return '';
  kopecks(value);
  const whole = Math.trunc(value / 100);
  const rest = Math.abs(value % 100);
  return rest === 0 ? String(whole) : `${whole},${String(rest).padStart(2, '0')}`;
}

// ── What a field says without a value ─────────────────────────────────────────────────────

type Ряд = Pick<
  PayrollRowOut,
  | 'row_type'
  | 'rate_mode'
  | 'rate'
  | 'period_amount'
  | 'norm_hours'
  | 'target_amount'
  | 'hours'
  | 'is_excluded'
>;

const оклад = (row: Pick<PayrollRowOut, 'row_type'>) => row.row_type === 'salary';

export const нетЧасов =
  'в табеле за месяц у человека нет смен на этом объекте, а табель ещё открыт: не выходил — закройте табель, выходил — отметьте смены';

export function нетНормы(row: Ряд): string {
  return оклад(row) || row.rate_mode === 'direct'
    ? 'не нужна: начисление считается без неё'
    : 'в назначении человека не задана норма часов: без неё ставку не посчитать';
}

export function нетСуммыЗаПериод(row: Ряд): string {
  if (оклад(row)) return 'начисление задано суммой оклада, без пары «сумма за период и норма»';
  if (row.rate_mode === 'direct') return 'не нужна: ставка задана прямо, в рублях за час';
  return 'в назначении человека не заполнена сумма за период';
}

export function нетСтавки(row: Ряд): string {
  if (оклад(row)) return 'у строки-оклада ставки нет по устройству: начисление задано суммой';
  if (строкаБезТарифа(row)) return 'ставки нет: в назначении не заполнен тариф, посчитать её не из чего';
  return 'ставка появится вместе с расчётом: она считается из суммы за период и нормы часов';
}

/** The accrual to show, or the words in its place: a zero before the calculation is unknown. */
export function начисленоСтроки(
  person: Pick<PayrollEmployeeOut, 'flags' | 'calculated_at'>,
  row: Ряд & Pick<PayrollRowOut, 'accrued'>,
): { сумма: Kopecks } | { нет: string } {
  const reason = причинаПустоты(person, row);
  if (row.accrued === 0 && (person.calculated_at == null || неизвестноИз(reason))) {
    return {
      нет: reason
        ? ТЕКСТ_ПРИЧИНЫ[reason]
        : 'расчёта по этому человеку ещё не было: величина неизвестна, а не равна нулю',
    };
  }
  return { сумма: row.accrued };
}

// ── The row edit ──────────────────────────────────────────────────────────────────────────

export type ИзменениеСтроки =
  | { hours: DecimalString }
  | { accrued: Kopecks }
  | { is_excluded: false }
  | { is_excluded: true; exclusion_basis: string };

/** The change of the hours or the salary sum read from its field. */
export function изменениеЗначения(
  row: Pick<PayrollRowOut, 'row_type'>,
  text: string,
): Прочтено<ИзменениеСтроки> {
  if (оклад(row)) {
    const r = parseRublesToKopecks(text);
    return r.ok
      ? { ok: true, value: { accrued: r.value } }
      : { ok: false, error: moneyErrorText(r.reason, 'сумму оклада') };
  }
  const часы = прочестьЧасы(text);
  return часы.ok ? { ok: true, value: { hours: часы.value } } : часы;
}

/** The change of the exclusion: a return needs no basis, a removal needs one. */
export function изменениеВывода(
  row: Pick<PayrollRowOut, 'is_excluded'>,
  basis: string,
): Прочтено<ИзменениеСтроки> {
  if (row.is_excluded) return { ok: true, value: { is_excluded: false } };
  const t = basis.trim();
  if (!t) return { ok: false, error: ТЕКСТЫ_СТРОКИ.основаниеВывода };
  return { ok: true, value: { is_excluded: true, exclusion_basis: t } };
}

/** Whether a checked change may be sent: the right, then the sheet; null when it may. */
export function отказПравки(права: readonly string[], canEdit: boolean): string | null {
  if (!can(права, EDIT_PERMISSION)) return ТЕКСТЫ_СТРОКИ.безПраваПравить;
  if (!canEdit) return ТЕКСТЫ_СТРОКИ.закрыта;
  return null;
}

// ── The tariff edit ───────────────────────────────────────────────────────────────────────

export interface ВводТарифа {
  режим: RateMode;
  сумма: string;
  цель: string;
  норма: string;
  ставка: string;
  основание: string;
}

export const РЕЖИМЫ: readonly { value: RateMode; label: string }[] = [
  { value: 'by_period', label: 'Сумма за период и норма часов' },
  { value: 'by_target', label: 'Целевая сумма: сколько человек должен получить' },
  { value: 'direct', label: 'Фиксированная ставка за час' },
];

const режимСтроки = (mode: string | null | undefined): RateMode =>
  mode === 'by_target' || mode === 'direct' ? mode : 'by_period';

/** The tariff fields as the row fills them when the panel opens. */
export function вводИзСтроки(
  row: Pick<PayrollRowOut, 'rate_mode' | 'period_amount' | 'target_amount' | 'norm_hours'>,
): ВводТарифа {
  return {
    режим: режимСтроки(row.rate_mode),
    сумма: рублиВПоле(row.period_amount),
    цель: рублиВПоле(row.target_amount),
    норма: текстИлиНет(row.norm_hours, 'norm_hours') ?? '',
    ставка: '',
    основание: '',
  };
}

/** The tariff body, or the first refusal: right, sheet, basis, then the mode's values. */
export function телоТарифа(
  права: readonly string[],
  canEdit: boolean,
  version: number,
  ввод: ВводТарифа,
): Прочтено<RowRateIn> {
  if (!can(права, RATE_PERMISSION)) return { ok: false, error: ТЕКСТЫ_СТРОКИ.безПраваТариф };
  if (!canEdit) return { ok: false, error: ТЕКСТЫ_СТРОКИ.закрыта };
  const basis = ввод.основание.trim();
  if (!basis) return { ok: false, error: ТЕКСТЫ_СТРОКИ.основаниеТарифа };
  const тело: RowRateIn = { basis, rate_mode: ввод.режим, version };
  if (ввод.режим === 'direct') {
    const ставка = прочестьСтавку(ввод.ставка);
    return ставка.ok ? { ok: true, value: { ...тело, hourly_rate: ставка.value } } : ставка;
  }
  const поЦели = ввод.режим === 'by_target';
  const сумма = parseRublesToKopecks(поЦели ? ввод.цель : ввод.сумма);
  if (!сумма.ok)
    return { ok: false, error: moneyErrorText(сумма.reason, поЦели ? 'целевую сумму' : 'сумму за период') };
  const норма = прочестьНорму(ввод.норма);
  if (!норма.ok) return норма;
  return {
    ok: true,
    value: поЦели
      ? { ...тело, target_amount: сумма.value, norm_hours: норма.value }
      : { ...тело, period_amount: сумма.value, norm_hours: норма.value },
  };
}
