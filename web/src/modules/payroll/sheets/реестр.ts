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
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { kopecks, type Kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { countLabel, pluralRu, type PluralForms } from '@/shared/text/plural';
import { АППАРАТ } from './месяц';
import { ключПоиска, естьДеньги, названиеПодходит } from './объекты-периода';
import type { Деньги } from './адрес';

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

export const названиеВедомости = (в: Pick<PayrollOut, 'site_name'>): string => в.site_name ?? АППАРАТ;

export function порядокРеестра(ведомости: readonly PayrollOut[], толькоОбъекты: boolean): PayrollOut[] {
  const аппарат = толькоОбъекты ? [] : ведомости.filter((в) => в.site_id === null);
  const объекты = ведомости.filter((в) => в.site_id !== null);
  const порядок = [...аппарат, ...объекты];
  return [
    ...порядок.filter((в) => в.totals.employees_count > 0),
    ...порядок.filter((в) => в.totals.employees_count <= 0),
  ];
}

/** The ordered rows that pass the search and the money switch. */
export function сузить(
  упорядоченные: readonly PayrollOut[],
  q: string | undefined,
  деньги: Деньги,
): PayrollOut[] {
  const запрос = ключПоиска(q ?? '');
  return упорядоченные.filter(
    (в) =>
      названиеПодходит(названиеВедомости(в), запрос) &&
      (деньги === 'payable' ? естьДеньги(в) : деньги === 'empty' ? !естьДеньги(в) : true),
  );
}

/** The shared title when every sheet of the answer has one state, else null. */
export function общееСостояние(ведомости: readonly PayrollOut[]): string | null {
  if (ведомости.length === 0) return null;
  const первое = ведомости[0]!.status;
  return ведомости.every((в) => в.status === первое) ? ведомости[0]!.status_title : null;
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

/** A row's subtitle before the reason: people, then the sum or why there is none, then who did not calculate. */
export function подписьСтроки(в: PayrollOut, пометка: string | null): string {
  const части = [countLabel(в.totals.employees_count, ЧЕЛОВЕК)];
  if (в.totals.employees_count <= 0) части.push('считать некого');
  else if (в.calculated_employees > 0) части.push(formatRubles(в.totals.total_payout));
  else части.push('ещё не считали');
  const причина = typeof в.zero_reason === 'string' && в.zero_reason.trim() !== '';
  if (в.calculated_employees > 0 && в.blocking_employees > 0 && !причина)
    части.push(`у ${в.blocking_employees} не посчиталось`);
  if (пометка) части.push(пометка);
  return части.join(' · ');
}

export interface СводкаМесяца {
  людей: number;
  начислено: Kopecks;
  вычтено: Kopecks;
  кВыплате: Kopecks;
  рассчитано: number;
  поСостояниям: { код: string; название: string; сколько: number }[];
}

export function сводкаМесяца(ведомости: readonly PayrollOut[]): СводкаМесяца {
  let людей = 0;
  let начислено = 0;
  let кВыплате = 0;
  let рассчитано = 0;
  const состояния = new Map<string, { код: string; название: string; сколько: number }>();
  for (const в of ведомости) {
    людей += в.totals.employees_count;
    начислено += в.totals.accrued;
    кВыплате += в.totals.total_payout;
    if (в.calculated_employees > 0) рассчитано += 1;
    const с = состояния.get(в.status);
    if (с) с.сколько += 1;
    else состояния.set(в.status, { код: в.status, название: в.status_title, сколько: 1 });
  }
  return {
    людей,
    начислено: kopecks(начислено),
    вычтено: kopecks(начислено - кВыплате),
    кВыплате: kopecks(кВыплате),
    рассчитано,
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
