// The rules of the month registry as pure functions, so the column and the overview only draw:
// the list order, the client-side narrowing, the column head, a row's subtitle, the month's sums
// and the overview's words.
// Decisions:
// - Administrative sheets stand first: the administrative sheet is the whole month's, and nobody
//   should hunt for it among sixty sites. With the «По объектам» type they are left out here (the
//   server is not asked for site sheets only).
// - Sheets with nobody go down, never away: the count above the list includes them, and their row
//   is where a person is added. The partition is stable, so the server's order by name stays.
// - Three states of a row never mix: nobody in the sheet is «считать некого», a sheet not yet
//   calculated is «ещё не считали», a calculated zero is a sum.
// - The month's sums are the registry's own: the registry carries no breakdown of deductions, so
//   official part, advance and deductions are one term, and a negative one reads «+ Доплаты».
// - `подписьПересчёта` is the one source of the period-recalculation label; the header button and
//   every text pointing at it take it from here so they never diverge.
// - A record of another server version never takes the list down: the order, the narrowing and the
//   shared state read each sheet leniently and keep what they cannot read in its place, a row's
//   subtitle is parts that each fail alone (`частиСтроки`), and a month sum with an unreadable
//   term is unreadable (NaN), never a sum that left the bad sheet out.
// - A state the interface does not know shows its code as it came, in the neutral badge: a state
//   added on the server's side is seen, not hidden.
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { isPayrollStatus } from '@/shared/api/endpoints/payroll';
import { formatRubles } from '@/shared/money/format';
import { countLabel, pluralRu, type PluralForms } from '@/shared/text/plural';
import { АППАРАТ } from './месяц';
import { ключПоиска, естьДеньги, названиеПодходит } from './объекты-периода';
import type { Деньги } from './адрес';
import { копейки, поле, попытка, счёт, сумма, текст, текстИлиНет } from './чтение';

export const СОСТОЯНИЯ_ПО_УМОЛЧАНИЮ: Readonly<Record<string, string>> = Object.freeze({
  draft: 'Черновик',
  review: 'На согласовании',
  approved: 'Утверждена',
  paid: 'Выплачена',
  closed: 'Закрыта',
});

export const ВЕДОМОСТЬ_ФОРМЫ: PluralForms = ['ведомость', 'ведомости', 'ведомостей'];
export const ИЗ_ВЕДОМОСТЕЙ: PluralForms = ['ведомости', 'ведомостей', 'ведомостей'];
export const ЧЕЛОВЕК: PluralForms = ['человек', 'человека', 'человек'];

export const подписьПересчёта = (правит: boolean): string =>
  правит ? 'Пересчитать весь период' : 'Почему здесь нули';

/** The sheet's site, or `АППАРАТ`; a name that is not text throws. */
export const названиеВедомости = (в: Pick<PayrollOut, 'site_name'>): string =>
  текстИлиНет(в.site_name, 'site_name') ?? АППАРАТ;

const аппаратная = (в: PayrollOut) => попытка(() => в.site_id === null, false);
const никого = (в: PayrollOut) =>
  попытка(() => счёт(в.totals.employees_count, 'totals.employees_count') <= 0, false);

export function порядокРеестра(ведомости: readonly PayrollOut[], толькоОбъекты: boolean): PayrollOut[] {
  const аппарат = толькоОбъекты ? [] : ведомости.filter(аппаратная);
  const объекты = ведомости.filter((в) => !аппаратная(в));
  const порядок = [...аппарат, ...объекты];
  return [...порядок.filter((в) => !никого(в)), ...порядок.filter(никого)];
}

/** The ordered rows that pass the search and the money switch. */
export function сузить(
  упорядоченные: readonly PayrollOut[],
  q: string | undefined,
  деньги: Деньги,
): PayrollOut[] {
  const запрос = ключПоиска(q ?? '');
  // A sheet whose name or money cannot be read is neither found nor sorted by them: it shows only
  // in the whole list, with its marker.
  return упорядоченные.filter(
    (в) =>
      попытка(() => названиеПодходит(названиеВедомости(в), запрос), запрос === '') &&
      (деньги === null || попытка(() => естьДеньги(в) === (деньги === 'payable'), false)),
  );
}

/** The title of a sheet's state: the server's for a known code, the code itself for an unknown one. */
export function названиеСостояния(в: Pick<PayrollOut, 'status' | 'status_title'>): string {
  const код = текст(в.status, 'status');
  if (!isPayrollStatus(код)) return код;
  const название = текстИлиНет(в.status_title, 'status_title');
  return название?.trim() ? название : СОСТОЯНИЯ_ПО_УМОЛЧАНИЮ[код]!;
}

/** The badge colour of a state: a known state past the draft is green, the draft and any other grey. */
export const цветСостояния = (status: unknown): 'gray' | 'green' =>
  isPayrollStatus(status) && status !== 'draft' ? 'green' : 'gray';

/** The shared title when every sheet of the answer has one readable state, else null. */
export function общееСостояние(ведомости: readonly PayrollOut[]): string | null {
  if (ведомости.length === 0) return null;
  const первое = поле(ведомости[0], 'status');
  if (!ведомости.every((в) => поле(в, 'status') === первое)) return null;
  return попытка(() => названиеСостояния(ведомости[0]!), null);
}

/** The column head: "Ведомости" before any answer, "3 из 77 ведомостей" when narrowed, else "77 ведомостей". */
export function заголовокРеестра(
  всего: number,
  показано: number,
  грузится: boolean,
  сужено: boolean,
): string {
  if (грузится && всего === 0) return 'Ведомости';
  if (сужено) return `${показано} из ${всего}\u00a0${pluralRu(всего, ИЗ_ВЕДОМОСТЕЙ)}`;
  return countLabel(всего, ВЕДОМОСТЬ_ФОРМЫ);
}

/** One part of a row's subtitle: drawn alone, so a bad figure fails only itself. */
export interface ЧастьСтроки {
  поле: string;
  текст: () => string;
}

/** A row's subtitle before the reason: people, then the sum or why there is none, then who did not calculate. */
export function частиСтроки(в: PayrollOut, пометка: string | null): ЧастьСтроки[] {
  const люди = () => счёт(в.totals.employees_count, 'totals.employees_count');
  const рассчитаны = () => счёт(в.calculated_employees, 'calculated_employees');
  const части: ЧастьСтроки[] = [{ поле: 'totals.employees_count', текст: () => countLabel(люди(), ЧЕЛОВЕК) }];
  // With the people unreadable the sum still stands: their marker already says what is wrong.
  if (попытка(люди, 1) <= 0) части.push({ поле: 'totals.employees_count', текст: () => 'считать некого' });
  else
    части.push({
      поле: 'totals.total_payout',
      текст: () =>
        рассчитаны() > 0
          ? formatRubles(копейки(в.totals.total_payout, 'totals.total_payout'))
          : 'ещё не считали',
    });
  const причина = typeof в.zero_reason === 'string' && в.zero_reason.trim() !== '';
  if (!причина && попытка(рассчитаны, 0) > 0 && в.blocking_employees !== 0)
    части.push({
      поле: 'blocking_employees',
      текст: () => {
        const сколько = счёт(в.blocking_employees, 'blocking_employees');
        if (сколько <= 0) return '';
        return `у ${сколько} не посчиталось`;
      },
    });
  if (пометка) части.push({ поле: 'zero_reason', текст: () => пометка });
  return части;
}

/** The subtitle as one line of text; throws where a part cannot be read. */
export function подписьСтроки(в: PayrollOut, пометка: string | null): string {
  return частиСтроки(в, пометка)
    .map((ч) => ч.текст())
    .filter((т) => т !== '')
    .join(' · ');
}

export interface СводкаМесяца {
  /** NaN: some sheet's count cannot be read. */
  людей: number;
  /** Kopecks; NaN when some sheet's figure cannot be read (the formatter refuses it). */
  начислено: number;
  вычтено: number;
  кВыплате: number;
  рассчитано: number;
  /** Per state code the title of its first sheet; null: the state cannot be read. */
  поСостояниям: { код: string; название: string | null; сколько: number }[];
}

const НЕ_ЧИТАЕТСЯ_СОСТОЯНИЕ = '\u2014?';

export function сводкаМесяца(ведомости: readonly PayrollOut[]): СводкаМесяца {
  const итоги = ведомости.map((в) => поле(в, 'totals'));
  const начислено = сумма(...итоги.map((т) => поле(т, 'accrued')));
  const кВыплате = сумма(...итоги.map((т) => поле(т, 'total_payout')));
  const состояния = new Map<string, { код: string; название: string | null; сколько: number }>();
  for (const в of ведомости) {
    const код = поле(в, 'status');
    const ключ = typeof код === 'string' ? код : НЕ_ЧИТАЕТСЯ_СОСТОЯНИЕ;
    const с = состояния.get(ключ);
    if (с) с.сколько += 1;
    else состояния.set(ключ, { код: ключ, название: попытка(() => названиеСостояния(в), null), сколько: 1 });
  }
  return {
    людей: сумма(...итоги.map((т) => поле(т, 'employees_count'))),
    начислено,
    вычтено: сумма(начислено, -кВыплате),
    кВыплате,
    рассчитано: ведомости.filter((в) => попытка(() => счёт(в.calculated_employees, '') > 0, false)).length,
    поСостояниям: [...состояния.values()],
  };
}

/** The overview's alert when some sheets are not calculated; null when all are. */
export function словаНепосчитанных(всего: number, рассчитано: number, правит: boolean): string | null {
  if (рассчитано === всего) return null;
  const начало =
    всего === 1
      ? 'Ведомость ещё не посчитана: деньги появляются не от создания, а от пересчёта. Часы приходят из табеля объекта.'
      : рассчитано === 0
        ? `Ни одна из ${всего}\u00a0ведомостей ещё не посчитана. Деньги появляются не от создания, а от пересчёта: часы приходят из табеля объекта.`
        : `Посчитано ${рассчитано} из ${всего}\u00a0ведомостей. У остальных не хватает данных: причины названы в списке ведомостей.`;
  const дальше = правит
    ? `Чтобы посчитать заново, нажмите «${подписьПересчёта(true)}» вверху.`
    : `Что с этим делать, объясняет кнопка «${подписьПересчёта(false)}» вверху.`;
  return `${начало} ${дальше}`;
}
