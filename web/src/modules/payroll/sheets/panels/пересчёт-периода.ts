// The words of a period recalculation: the panel's count line, the report's money line, the sites
// where zeros remain and what each of them lacks, and the addresses the report leads to. Pure
// functions; the recalculation panel and the creation panel only draw them.
// Decisions:
// - Money first: the person pressed for money to appear, so the report says how much was accrued
//   and where money appeared before any list. The line has no full stop; the optional sentences
//   about tariffs filled in are joined to it with ". ".
// - Sites with zeros are only the sheets that were really recalculated: a skipped (approved, paid,
//   closed) sheet keeps its fixed sums and the report did not touch it.
// - What a sheet with zeros lacks is one sentence, and the registry's own `zero_reason` wins over
//   any wording of ours so one sheet is never described two ways in two places; a sheet with
//   nobody in it says so even when the registry has another reason.
// - The addresses are built by the section's address grammar, so they read as every other link of
//   the section does (filters in their fixed order).
import type { PayrollOut, RecalcPeriodOut, RecalcSheetOut } from '@/shared/api/endpoints/payroll';
import { buildSearch } from '@/shared/routing/search';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatRubles } from '@/shared/money/format';
import { formatPeriodKey } from '@/shared/time/period';
import {
  FILTER_MONEY,
  FILTER_PERIOD,
  FILTER_SHEET,
  MONEY_EMPTY,
  PANEL_SHEET_TARIFF,
  VIEW_SHEETS,
} from '../../route';

export const ЧЕЛОВЕК: PluralForms = ['человек', 'человека', 'человек'];
const НА_ОБЪЕКТАХ: PluralForms = ['объекте', 'объектах', 'объектах'];
const У_СТРОК: PluralForms = ['строки', 'строк', 'строк'];
const МЕШАЮТ: PluralForms = ['человек мешает', 'человека мешают', 'человек мешают'];

/** At most this many sites with zeros are named. */
export const ПОКАЗАТЬ_НУЛЕЙ = 12;

export const ПУТЬ_ВЕДОМОСТЕЙ = `/payroll/${VIEW_SHEETS}`;

export const ключОтчёта = (отчёт: Pick<RecalcPeriodOut, 'year' | 'month'>) =>
  formatPeriodKey({ year: отчёт.year, month: отчёт.month });

/** The month's list with the bulk-tariff panel of the month as the only panel. */
export function адресТарифов(ключМесяца: string): string {
  return `${ПУТЬ_ВЕДОМОСТЕЙ}${buildSearch({
    filters: { [FILTER_PERIOD]: ключМесяца },
    panels: [{ view: PANEL_SHEET_TARIFF, id: ключМесяца }],
  })}`;
}

/** The month's list narrowed to sheets without money, with a sheet open when given; no panel. */
export function адресБезДенег(ключМесяца: string, payrollId: string | null = null): string {
  const filters: Record<string, string> = { [FILTER_PERIOD]: ключМесяца, [FILTER_MONEY]: MONEY_EMPTY };
  if (payrollId) filters[FILTER_SHEET] = payrollId;
  return `${ПУТЬ_ВЕДОМОСТЕЙ}${buildSearch({ filters, panels: [] })}`;
}

/** "Ведомостей за месяц: 77, из них пересчитаются 40". */
export function строкаСчёта(всего: number, правятся: number): string {
  return `Ведомостей за месяц: ${всего}, из них пересчитаются ${правятся}`;
}

/** The line under the accrued sum. */
export function строкаДенег(
  отчёт: Pick<RecalcPeriodOut, 'sheets_with_money' | 'recalculated' | 'rate_pulled' | 'rate_refreshed'>,
): string {
  let т =
    отчёт.sheets_with_money > 0
      ? `Деньги появились на ${countLabel(отчёт.sheets_with_money, НА_ОБЪЕКТАХ)} из ${отчёт.recalculated}`
      : 'Денег не появилось ни на одном объекте: данных пока не хватает';
  if (отчёт.rate_pulled > 0)
    т += `. Тариф дозаполнен из назначений у ${countLabel(отчёт.rate_pulled, У_СТРОК)}`;
  if (отчёт.rate_refreshed !== undefined && отчёт.rate_refreshed > 0)
    т += `. Тариф обновлён по изменению тарифа у ${countLabel(отчёт.rate_refreshed, У_СТРОК)}`;
  return т;
}

export const начислено = (отчёт: Pick<RecalcPeriodOut, 'accrued'>) =>
  `${formatRubles(отчёт.accrued)} начислено`;

/** "3 человека — заполнить тариф". */
export const строкаПричины = (people: number, действие: string) =>
  `${countLabel(people, ЧЕЛОВЕК)} — ${действие}`;

export const мешают = (n: number) =>
  `Пока это не разобрано, утвердить ведомости не получится: ${countLabel(n, МЕШАЮТ)}.`;

/** The recalculated sheets that still pay out nothing, in report order. */
export function объектыСНулями(отчёт: Pick<RecalcPeriodOut, 'sheets'>): RecalcSheetOut[] {
  return отчёт.sheets.filter((s) => s.recalculated && s.total_payout === 0);
}

/** What one sheet with zeros lacks. */
export function чегоНеХватает(
  лист: Pick<RecalcSheetOut, 'employees' | 'blocking_employees'>,
  причинаРеестра: string | null | undefined,
): string {
  if (лист.employees === 0) return 'никого не назначили, считать некого';
  if (причинаРеестра) return причинаРеестра;
  if (лист.blocking_employees > 0) return `у ${лист.blocking_employees} не посчиталось`;
  return 'к выплате ноль, причины внутри ведомости';
}

/** The registry's reasons by sheet id, for `чегоНеХватает`. */
export function причиныРеестра(ведомости: readonly Pick<PayrollOut, 'id' | 'zero_reason'>[] | undefined) {
  return new Map((ведомости ?? []).map((в) => [в.id, в.zero_reason ?? null] as const));
}
