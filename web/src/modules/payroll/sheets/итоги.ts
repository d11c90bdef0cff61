// The sheet's totals as a chain (accrued − official − advance − deductions = payout) and the
// summary of what needs review before approval, both pure functions of the grid answer, with the
// words the two bars say. The review panel uses the same predicate and summary, so its list
// matches the bar's count person for person.
// Decisions:
// - Accrued and payout are the server's totals; the deductions are added here in whole kopecks
//   because the server sends no totals of them. Only what there was to withhold from is counted as
//   advance withheld (the rest became a debt), and carried-over advance moves from the other
//   deductions to the advance, so the chain's sum is unchanged.
// - Other deductions are the remainder between what was left after the advance and the payout, so
//   any composition of deduction columns a template may have is covered without a second list of
//   deduction kinds that would drift from the templates.
// - An official amount hidden from the viewer's role (null) is never summed as 0: the official
//   figure is then unknown (`official` null), the chain is not checked and nothing claims a zero.
// - A missing list of persons is not zero persons: `payoutByPeople` is null and the caption says
//   there was nothing to compare with.
// - Review counts come from the server's flags, never from zeros seen here: only the engine's flag
//   tells a cascade zero from accruals that equal the official part. An unlinked official period
//   is a remark of its own, because the server marks nobody `no_official_row` while none is linked.
// - A person or total of another server version never throws here: a figure with an unreadable
//   term is NaN, which the bars show as the marker in its own place (a float kopeck amount once
//   took the whole sheet down from the totals bar); a person that cannot be read needs review.
import type { PayrollEmployeeOut, PayrollTotalsOut } from '@/shared/api/endpoints/payroll';
import { formatKopecks } from '@/shared/money/format';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { перенесённыйАванс } from './аванс';
import { поле, попытка, счёт, целое } from './чтение';

/** Kopecks and counts of the chain; NaN where a term could not be read (the formatters refuse it). */
export interface SheetTotals {
  accrued: number;
  /** Null: hidden from the viewer's role for at least one person; never read as zero. */
  official: number | null;
  advance: number;
  advanceRequested: number;
  advanceCarried: number;
  deductions: number;
  payout: number;
  /** Null: the answer carries no list of persons. */
  payoutByPeople: number | null;
  employees: number;
  rows: number;
  excludedRows: number;
  calculated: boolean;
  /** An official period is linked to the sheet. */
  officialLinked: boolean;
}

export interface SheetReview {
  calculated: boolean;
  flagged: number;
  zeroedByCascade: number;
  noOfficialRow: number;
  rowsWithoutRate: number;
  notCalculated: number;
  excludedRows: number;
  officialUnlinked: boolean;
  nothingToCheck: boolean;
}

type Человек = Pick<
  PayrollEmployeeOut,
  | 'official_paid'
  | 'official_rest'
  | 'advance_total'
  | 'unofficial_base'
  | 'after_advance'
  | 'total_payout'
  | 'amounts'
>;

/** A whole number as it came, else NaN: a term that cannot be read makes its sum unreadable. */
const к = (value: unknown): number => (целое(value) ? value : Number.NaN);
/** A sum stays a number only while it is a safe whole one. */
const итог = (value: number): number => (Number.isSafeInteger(value) ? value : Number.NaN);

export function buildTotals(
  employees: readonly Человек[] | undefined,
  totals: PayrollTotalsOut,
  calculated: boolean,
  officialLinked = true,
): SheetTotals {
  let official = 0;
  let скрыто = false;
  let advance = 0;
  let advanceRequested = 0;
  let advanceCarried = 0;
  let deductions = 0;
  let payoutByPeople = 0;
  for (const p of employees ?? []) {
    const paid = поле(p, 'official_paid');
    const rest = поле(p, 'official_rest');
    if (paid === null || rest === null) скрыто = true;
    official += к(paid ?? 0) + к(rest ?? 0);
    const requested = к(поле(p, 'advance_total'));
    advanceRequested += requested;
    advance += Math.min(requested, Math.max(0, к(поле(p, 'unofficial_base'))));
    const carried = попытка(() => перенесённыйАванс(p), Number.NaN);
    advanceCarried += carried;
    advance += carried;
    const payout = к(поле(p, 'total_payout'));
    deductions += Math.max(0, к(поле(p, 'after_advance'))) - payout - carried;
    payoutByPeople += payout;
  }
  return {
    accrued: к(поле(totals, 'accrued')),
    official: скрыто ? null : итог(official),
    advance: итог(advance),
    advanceRequested: итог(advanceRequested),
    advanceCarried: итог(advanceCarried),
    deductions: итог(deductions),
    payout: к(поле(totals, 'total_payout')),
    payoutByPeople: employees ? итог(payoutByPeople) : null,
    employees: к(поле(totals, 'employees_count')),
    rows: к(поле(totals, 'rows_count')),
    excludedRows: к(поле(totals, 'excluded_rows')),
    calculated,
    officialLinked,
  };
}

/** Every figure of the chain can be read (an unreadable one is shown as such, never checked). */
const читается = (t: SheetTotals): boolean =>
  [t.accrued, t.official ?? 0, t.advance, t.deductions, t.payout].every(Number.isSafeInteger);

/** accrued − official − advance − deductions = payout; an unknown or unreadable figure cannot be checked and passes. */
export function цепочкаСходится(t: SheetTotals): boolean {
  if (t.official === null || !читается(t)) return true;
  return t.accrued - t.official - t.advance - t.deductions === t.payout;
}

/** A person of another server version that cannot be read needs review too. */
export function требуетРазбора(
  p: Pick<
    PayrollEmployeeOut,
    'review_notes' | 'flag_zeroed_by_cascade' | 'no_official_row' | 'calculated_at'
  >,
): boolean {
  if (typeof p !== 'object' || p === null) return true;
  const notes = поле(p, 'review_notes');
  return (
    (Array.isArray(notes) && notes.length > 0) ||
    p.flag_zeroed_by_cascade === true ||
    p.no_official_row === true ||
    p.calculated_at === null
  );
}

export function buildReview(
  employees: readonly PayrollEmployeeOut[] | undefined,
  totals: PayrollTotalsOut,
  calculated: boolean,
  rowsWithoutRate = 0,
  officialLinked = true,
): SheetReview {
  const все = employees ?? [];
  const flagged = все.filter(требуетРазбора).length;
  const сколько = (ключ: string, значение: unknown) => все.filter((p) => поле(p, ключ) === значение).length;
  const строкБезТарифа = попытка(() => счёт(rowsWithoutRate, 'rows_without_rate'), 0);
  return {
    calculated,
    flagged,
    zeroedByCascade: сколько('flag_zeroed_by_cascade', true),
    noOfficialRow: сколько('no_official_row', true),
    notCalculated: сколько('calculated_at', null),
    excludedRows: попытка(() => счёт(поле(totals, 'excluded_rows'), 'totals.excluded_rows'), 0),
    rowsWithoutRate: строкБезТарифа,
    officialUnlinked: !officialLinked,
    nothingToCheck: calculated && flagged === 0 && строкБезТарифа === 0 && officialLinked,
  };
}

// ── The words of the bars ─────────────────────────────────────────────────────────────────

export const ЧЕЛОВЕК: PluralForms = ['человек', 'человека', 'человек'];
const ТАРИФНЫЕ: PluralForms = ['тарифная строка', 'тарифные строки', 'тарифных строк'];

export const ЦЕПОЧКА_НЕ_СХОДИТСЯ =
  'Вычеты не сходятся с итогом: официальная часть больше начисленного. Разберите это в панели проверки — до утверждения такая ведомость не пройдёт.';
export const ОФИЦИАЛЬНОЕ_СКРЫТО = 'не показывается вашей роли';

/** A figure is known when the sheet is calculated or the figure is not 0. */
export const известно = (t: SheetTotals, значение: number): boolean => t.calculated || значение !== 0;

export function примечаниеОфициальной(t: SheetTotals): string {
  if (t.official === null) return 'официальные суммы видит финансовый отдел; из итога они вычтены';
  if (t.official !== 0) return 'выплачено плюс остаток, до каскада';
  return t.officialLinked
    ? 'в связанном периоде официальных выплат этим людям нет'
    : 'официальный период не связан';
}

export function примечаниеАванса(t: SheetTotals): string {
  if (t.advanceRequested - (t.advance - t.advanceCarried) > 0)
    return `просили ${formatKopecks(t.advanceRequested)}: остаток ушёл в долг`;
  if (t.advance === 0) return 'через программу авансов не выдавали';
  if (t.advanceCarried === t.advance) return 'неудержанный аванс прошлых месяцев';
  if (t.advanceCarried > 0) return `из них прошлых месяцев ${formatKopecks(t.advanceCarried)}`;
  return 'удержан первым, до прочих';
}

export const примечаниеУдержаний = (t: SheetTotals): string =>
  t.deductions === 0 ? 'в этом расчёте ничего не удержано' : 'форма, билеты, обучение, штрафы';

/** "12 человек, 14 тарифных строк, 2 вне расчёта"; throws where a count cannot be read. */
export function подписьСтрок(t: SheetTotals): string {
  const вне = счёт(t.excludedRows, 'totals.excluded_rows');
  return `${countLabel(счёт(t.employees, 'totals.employees_count'), ЧЕЛОВЕК)}, ${countLabel(счёт(t.rows, 'totals.rows_count'), ТАРИФНЫЕ)}${вне > 0 ? `, ${вне} вне расчёта` : ''}`;
}

export interface Сверка {
  текст: string;
  тревога: boolean;
}

export function сверка(t: SheetTotals): Сверка {
  if (t.payoutByPeople === null)
    return { текст: 'сверить итог со строками не с чем: список людей в ответе не приехал', тревога: false };
  if (!t.calculated) return { текст: 'сверять нечего: расчёта ещё не было', тревога: false };
  // An unreadable figure on either side is shown as such, never as a difference.
  счёт(t.payout, 'totals.total_payout');
  счёт(t.payoutByPeople, 'total_payout');
  if (t.payout === t.payoutByPeople) return { текст: 'итог сходится со строками', тревога: false };
  return {
    текст: `итог ведомости ${formatKopecks(t.payout)}, а по людям выходит ${formatKopecks(t.payoutByPeople)} — расхождение, покажите его разработчикам`,
    тревога: true,
  };
}

export type ВидРазбора = 'не-считали' | 'чисто' | 'замечания';

export interface СловаРазбора {
  вид: ВидРазбора;
  главное: string;
  дальше: string | null;
  заполнитьТариф: boolean;
  разобрать: boolean;
}

/** The review bar's one sentence; `естьТарифы`: the screen can open the tariff sheet. */
export function словаРазбора(r: SheetReview, естьТарифы: boolean): СловаРазбора {
  const заполнитьТариф = r.rowsWithoutRate > 0 && естьТарифы;
  if (!r.calculated) {
    const дальше = [
      r.rowsWithoutRate > 0
        ? `Тариф не заполнен в ${r.rowsWithoutRate}: без суммы за период и нормы часов начислять не из чего, и пересчёт этого не изменит.`
        : null,
      r.excludedRows > 0 ? `Строк выведено из расчёта с основанием: ${r.excludedRows}.` : null,
    ].filter((x): x is string => x !== null);
    return {
      вид: 'не-считали',
      главное:
        'Расчёт по этой ведомости ещё не проводился: суммы в колонках не нули, а неизвестные величины.',
      дальше: дальше.length > 0 ? дальше.join(' ') : null,
      заполнитьТариф,
      разобрать: false,
    };
  }
  if (r.nothingToCheck) {
    return {
      вид: 'чисто',
      главное:
        'Замечаний нет: ни обнулённых каскадом итогов, ни людей без строки в официальном периоде, ни непосчитанных строк.',
      дальше:
        r.excludedRows > 0
          ? `Строк выведено из расчёта с основанием: ${r.excludedRows} — это штатное дело, а не замечание.`
          : null,
      заполнитьТариф: false,
      разобрать: false,
    };
  }
  const части = [
    r.zeroedByCascade > 0 ? `обнулено каскадом итогов: ${r.zeroedByCascade}` : null,
    r.noOfficialRow > 0 ? `нет в официальном периоде: ${r.noOfficialRow}` : null,
    r.notCalculated > 0 ? `без расчёта: ${r.notCalculated}` : null,
    r.rowsWithoutRate > 0 ? `тариф не заполнен в строках: ${r.rowsWithoutRate}` : null,
    r.officialUnlinked
      ? 'официальный период не связан — официальная часть не вычтена, к выплате завышено на неё'
      : null,
  ].filter((x): x is string => x !== null);
  return {
    вид: 'замечания',
    главное:
      r.flagged > 0
        ? `Требуют разбора до утверждения: ${countLabel(r.flagged, ЧЕЛОВЕК)}`
        : 'Проверьте до утверждения',
    дальше: части.length > 0 ? части.join(', ') : null,
    заполнитьТариф,
    разобрать: r.flagged > 0,
  };
}
