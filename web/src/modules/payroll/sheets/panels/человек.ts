// The rules of the person panel, apart from its drawing: the four steps of the deduction cascade
// built from the server's numbers, the check of the steps against the total, the sentence under a
// zero total, a month sibling's subtitle and the month's closing line, and the checks of the
// one-off deduction and of a column amount in their order.
// Decisions:
// - The panel computes no money of its own. It adds up only the official part (paid plus rest),
//   the other deductions of the template's columns and, for the month, this sheet's total with its
//   siblings' (they share the legal entity, so the sum is honest). Amounts of different legal
//   entities are never added.
// - The cascade is steps, never one formula: its order is the substance (the official part comes
//   off first, the advance next, and when the accrual does not cover the advance nothing else is
//   withheld and the total is zeroed).
// - A step that took nothing away repeats no remaining amount.
// - A role whose official amounts are hidden (both null) reads "не показывается вашей роли" at
//   step 2, with no amount and no remaining line (the remaining line would give the hidden part
//   away by subtraction), never "выплачено 0": a zero there would say that nothing was paid
//   officially, which the role does not know.
// - The steps are built from the template's columns while the total is the server's; a deduction
//   in a column the template lacks makes them disagree, and the difference is named, never hidden.
import type {
  MonthSiblingOut,
  PayrollColumnOut,
  PayrollEmployeeOut,
} from '@/shared/api/endpoints/payroll';
import { COLUMN_ADVANCE } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { can } from '@/shared/rbac/permissions';
import { авансВКолонке, перенесённыйАванс } from '../аванс';
import { причинаПустоты, ТЕКСТ_ПРИЧИНЫ } from '../причины';
import { EDIT_PERMISSION } from './context';

/** The debt kinds whose deduction may get a one-off amount in one sheet. */
export const ВИДЫ_ПО_ДОЛГАМ = ['tickets', 'training', 'uniform', 'license', 'credit', 'housing'] as const;
/** The basis sent when a one-off deduction goes back to the schedule. */
export const ВЕРНУТЬ_ПО_ГРАФИКУ = 'вернули удержание по графику';
/** Payment marks. */
export const MARK_FACT_PERMISSION = 'core.payout.mark_fact';

export const СКРЫТО_ОТ_РОЛИ = 'не показывается вашей роли';
const МИНУС = '\u2212';

type Колонка = Pick<PayrollColumnOut, 'code' | 'title' | 'kind' | 'behaviour' | 'requires_basis'>;

export interface Удержание {
  code: string;
  title: string;
  amount: Kopecks;
}

/** The official part; a missing value counts as 0. */
export function официальнаяЧасть(p: Pick<PayrollEmployeeOut, 'official_paid' | 'official_rest'>): number {
  return (p.official_paid ?? 0) + (p.official_rest ?? 0);
}

/** Both official values hidden from this role. */
export const официальноеСкрыто = (p: Pick<PayrollEmployeeOut, 'official_paid' | 'official_rest'>) =>
  p.official_paid === null && p.official_rest === null;

/** The template's deductions but the advance, in the template's order, non-zero only. */
export function прочиеУдержания(
  columns: readonly Колонка[],
  amounts: Readonly<Record<string, Kopecks>> | undefined,
): Удержание[] {
  return columns
    .filter((c) => c.kind === 'deduction' && c.code !== COLUMN_ADVANCE)
    .map((c) => ({ code: c.code, title: c.title, amount: (amounts?.[c.code] ?? 0) as Kopecks }))
    .filter((u) => u.amount !== 0);
}

const сумма = (xs: readonly { amount: number }[]) => xs.reduce((s, x) => s + x.amount, 0);

export interface Шаг {
  номер: number;
  подпись: string;
  /** The step's amount, printed without a sign; null: not shown to this role. */
  сумма: number | null;
  пояснение: string;
  остаток: { подпись: string; сумма: number; тревога: boolean } | null;
}

export interface Каскад {
  шаги: Шаг[];
  /** Step 4 replaced by the warning: the total was zeroed by the cascade. */
  обнулено: { недостача: number } | null;
  /** What the steps leave unexplained; 0 when they agree with the total. */
  необъяснено: number;
}

type Расчёт = Pick<
  PayrollEmployeeOut,
  | 'accruals_total'
  | 'official_paid'
  | 'official_rest'
  | 'no_official_row'
  | 'unofficial_base'
  | 'advance_total'
  | 'after_advance'
  | 'amounts'
  | 'total_payout'
  | 'flag_zeroed_by_cascade'
>;

export function каскад(p: Расчёт, columns: readonly Колонка[]): Каскад {
  const скрыто = официальноеСкрыто(p);
  const официально = официальнаяЧасть(p);
  const перенесено = перенесённыйАванс(p);
  const аванс = p.advance_total + перенесено;
  const прочие = прочиеУдержания(columns, p.amounts);
  const прочихВсего = сумма(прочие);
  const остатокАванса = p.after_advance - перенесено;

  const шаги: Шаг[] = [
    {
      номер: 1,
      подпись: 'Начислено',
      сумма: p.accruals_total,
      пояснение: 'по тарифным строкам и внетарифным начислениям',
      остаток: null,
    },
    {
      номер: 2,
      подпись: 'Минус официальная часть',
      сумма: скрыто ? null : официально,
      пояснение: p.no_official_row
        ? 'человека нет в связанном официальном периоде: подставлены нули'
        : скрыто
          ? СКРЫТО_ОТ_РОЛИ
          : `выплачено ${formatRubles(p.official_paid ?? 0)} плюс остаток ${formatRubles(p.official_rest ?? 0)}`,
      остаток:
        !скрыто && официально !== 0
          ? { подпись: 'остаётся на карту до удержаний', сумма: p.unofficial_base, тревога: false }
          : null,
    },
    {
      номер: 3,
      подпись: 'Минус аванс',
      сумма: аванс,
      пояснение:
        перенесено === 0
          ? 'принятые заявки подотчёта с этим получателем; удерживаются первыми'
          : p.advance_total === 0
            ? 'неудержанный аванс прошлых месяцев'
            : `этого месяца ${formatRubles(p.advance_total)}, неудержанный прошлых месяцев ${formatRubles(перенесено)}`,
      остаток:
        аванс !== 0
          ? p.after_advance < 0
            ? { подпись: 'начисленного на аванс не хватило', сумма: остатокАванса, тревога: true }
            : { подпись: 'остаётся после аванса', сумма: остатокАванса, тревога: false }
          : null,
    },
  ];
  if (!p.flag_zeroed_by_cascade) {
    шаги.push({
      номер: 4,
      подпись: 'Минус прочие удержания',
      сумма: прочихВсего,
      пояснение:
        прочие.length === 0
          ? 'в этом расчёте ничего не удержано'
          : прочие.map((u) => `${u.title} ${formatRubles(u.amount)}`).join(', '),
      остаток: null,
    });
  }
  return {
    шаги,
    обнулено: p.flag_zeroed_by_cascade ? { недостача: Math.abs(p.after_advance) } : null,
    необъяснено: p.flag_zeroed_by_cascade ? 0 : p.after_advance - перенесено - прочихВсего - p.total_payout,
  };
}

/** How a server step's amount is printed: its magnitude, "− " before a deduction that is not 0. */
export function суммаШагаСервера(amount: number, direction: string | undefined): string {
  const текст = formatRubles(Math.abs(amount));
  return direction === 'deduction' && amount !== 0 ? `${МИНУС} ${текст}` : текст;
}

/** The one line under a zero total, or null when the total is not an ordinary zero. */
export function почемуНоль(
  p: Pick<PayrollEmployeeOut, 'flags' | 'total_payout' | 'flag_zeroed_by_cascade' | 'accruals_total'>,
): string | null {
  if (p.total_payout !== 0 || p.flag_zeroed_by_cascade) return null;
  const reason = причинаПустоты(p, null);
  if (reason) return ТЕКСТ_ПРИЧИНЫ[reason];
  if (p.accruals_total > 0)
    return 'Ноль штатный: начисления равны официальной части, и на карту в этом месяце не идёт ничего. В разбор замечаний такая строка не попадает.';
  return 'Начислено ноль, поэтому и на карту ноль: в этом месяце у человека нет ни часов, ни окладной суммы.';
}

// ── The month's other sheets ──────────────────────────────────────────────────────────────

/** A sibling's subtitle: its state, then what was withheld there. */
export function составСоседа(s: MonthSiblingOut, columns: readonly Колонка[]): string {
  if (s.calculated_at == null) return `${s.status_title} · ещё не посчитана: суммы неизвестны`;
  const части: string[] = [s.status_title];
  const аванс = авансВКолонке(s);
  if (аванс > 0) части.push(`аванс ${formatRubles(аванс)}`);
  if (s.official_paid != null && s.official_rest != null && s.official_paid + s.official_rest > 0)
    части.push(`официальная часть ${formatRubles(s.official_paid + s.official_rest)}`);
  const удержания = columns.filter((c) => c.kind === 'deduction' && c.code !== COLUMN_ADVANCE);
  for (const c of удержания) {
    const v = s.amounts[c.code] ?? 0;
    if (v > 0) части.push(`${c.title.toLocaleLowerCase('ru')} ${formatRubles(v)}`);
  }
  const известные = new Set(удержания.map((c) => c.code));
  for (const [code, v] of Object.entries(s.amounts)) {
    if (code !== COLUMN_ADVANCE && !известные.has(code) && v > 0) части.push(`${code} ${formatRubles(v)}`);
  }
  return части.length === 1 ? 'ничего не удержано' : части.join(' · ');
}

/** The closing line of the month's block: its label and amount (null: not all are calculated). */
export function итогМесяца(
  p: Pick<PayrollEmployeeOut, 'calculated_at' | 'total_payout' | 'month_siblings_hidden'>,
  siblings: readonly MonthSiblingOut[],
): { подпись: string; сумма: number | null } {
  if (p.calculated_at == null || siblings.some((s) => s.calculated_at == null))
    return { подпись: 'Всего к выплате за месяц: не все ведомости посчитаны', сумма: null };
  const всего = p.total_payout + сумма(siblings.map((s) => ({ amount: s.total_payout })));
  return {
    подпись: p.month_siblings_hidden
      ? 'Всего к выплате за месяц по ведомостям, которые вам видны'
      : 'Всего к выплате за месяц, с этой ведомостью',
    сумма: всего,
  };
}

// ── The one-off deduction and the column amount ───────────────────────────────────────────

type Прочтено<T> = { ok: true; value: T } | { ok: false; error: string };

export const ТЕКСТЫ_ЧЕЛОВЕКА = {
  нетЧеловека:
    'Этого человека в открытой ведомости нет. Скорее всего, ссылка ведёт в другую ведомость: выберите её слева и откройте строку заново.',
  неПосчитан:
    'Расчёт по этому человеку ещё не проводился. Числа ниже — не нули, а неизвестные величины: показывать их нулями значило бы сказать, что к выплате ничего не положено.',
  безПраваУдержания: 'Удержания в ведомости меняет финансовый отдел или администратор.',
  безПраваПравить: 'Править ведомость может финансовый отдел или администратор.',
  закрыта: 'Эта ведомость закрыта для правок.',
  нетВида: 'Выберите удержание: без него непонятно, какой долг гасить.',
  нетСуммы: 'Поставьте сумму. Ноль, если в этом месяце не удерживать.',
  основаниеУдержания: 'Напишите основание: через месяц никто не вспомнит, почему удержали иначе.',
  нетКолонки: 'Выберите колонку: без неё непонятно, куда класть сумму.',
  вПути: 'Запись уже отправлена, ждём ответ сервера. Второй раз не отправляем.',
} as const;

/** The kinds the one-off block offers: the template's deductions of a debt kind, in its order. */
export function видыРазовых(columns: readonly Колонка[]): Колонка[] {
  return columns.filter(
    (c) => c.kind === 'deduction' && (ВИДЫ_ПО_ДОЛГАМ as readonly string[]).includes(c.code),
  );
}

/** The name of a debt kind: its column's title, or its code when the template has none. */
export function названиеВида(columns: readonly Колонка[], code: string): string {
  return columns.find((c) => c.code === code)?.title ?? code;
}

export interface РазовоеТело {
  amount: Kopecks | null;
  basis: string;
}

/** The one-off deduction's body, or the first refusal in the order of the checks. */
export function разовоеУдержание(
  права: readonly string[],
  canEdit: boolean,
  вид: string | null,
  название: string,
  текст: string,
  основание: string,
): Прочтено<РазовоеТело> {
  if (!can(права, EDIT_PERMISSION)) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.безПраваУдержания };
  if (!canEdit) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.закрыта };
  if (!вид) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.нетВида };
  if (!текст.trim()) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.нетСуммы };
  const r = parseRublesToKopecks(текст);
  if (!r.ok) return { ok: false, error: moneyErrorText(r.reason, `сумму «${название}»`) };
  const basis = основание.trim();
  if (basis.length < 3) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.основаниеУдержания };
  return { ok: true, value: { amount: r.value, basis } };
}

/** A return to the schedule: only the rights are checked; the basis explains itself. */
export function возвратПоГрафику(права: readonly string[], canEdit: boolean): Прочтено<РазовоеТело> {
  if (!can(права, EDIT_PERMISSION)) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.безПраваУдержания };
  if (!canEdit) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.закрыта };
  return { ok: true, value: { amount: null, basis: ВЕРНУТЬ_ПО_ГРАФИКУ } };
}

/** The columns the amount block offers: the template's input columns, in its order. */
export const вводимыеКолонки = (columns: readonly Колонка[]) => columns.filter((c) => c.behaviour === 'input');

export interface Ячейка {
  column_code: string;
  amount: Kopecks;
  basis: string | null;
}

/** The column amount's cell, or the first refusal; an empty amount is 0, which removes it. */
export function суммаПоКолонке(
  права: readonly string[],
  canEdit: boolean,
  колонка: Колонка | null,
  текст: string,
  основание: string,
): Прочтено<Ячейка> {
  if (!can(права, EDIT_PERMISSION)) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.безПраваПравить };
  if (!canEdit) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.закрыта };
  if (!колонка) return { ok: false, error: ТЕКСТЫ_ЧЕЛОВЕКА.нетКолонки };
  let amount = 0 as Kopecks;
  if (текст.trim()) {
    const r = parseRublesToKopecks(текст);
    if (!r.ok) return { ok: false, error: moneyErrorText(r.reason, `сумму по колонке «${колонка.title}»`) };
    amount = r.value;
  }
  const basis = основание.trim();
  if (колонка.requires_basis && !basis)
    return { ok: false, error: `Колонка «${колонка.title}» требует основания: без него сумма не сохранится.` };
  return { ok: true, value: { column_code: колонка.code, amount, basis: basis || null } };
}
