// What the deductions tab says about its month: which month it shows, why a month has no
// deductions, which kind is chosen, which people stand in the table and in what order, and the
// words of its header. Pure functions; the screen only draws them.
// Decisions:
// - The month is the one in the address when valid, else the payroll month (the previous calendar
//   month), the same rule as the pay-sheet view: on 5 March people settle February.
// - Three empty months are three different facts and never one zero: no pay sheets, pay sheets not
//   calculated yet, and calculated sheets that withheld nothing. Only the last is a true zero.
// - A kind in the address that this month does not have counts as no choice: the tab shows all
//   deductions rather than an empty table for a kind that simply did not occur.
// - With a kind chosen, people are ordered by that kind's amount, largest first, equal amounts by
//   name in Russian collation, so the order never depends on the server's arrival order.
// - A kind or a person one server version off never throws out of here: a record that cannot be
//   read keeps its place in the table (its row shows the marker), after those that can; the
//   sentences read their figures and throw naming the field, for the header to show the marker.
import type {
  DeductionKindOut,
  DeductionPersonOut,
  DeductionsReportOut,
} from '@/shared/api/endpoints/reports';
import { ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ, КАК_ПЕРЕНЕСТИ_ЗДЕСЬ, type СостояниеПереноса } from '@/shared/debts/перенос';
import type { SearchState } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { месяцИзАдресаИлиРасчётный, type Period } from '@/shared/time/period';
import { FILTER_DEDUCTION, FILTER_PERIOD } from '../route';
import { нужныйТекст, рублями } from '../чтение';
import { копейки, поле, счёт, целое } from '../sheets/чтение';

/** "1 человек", "2 человека", "5 человек". */
export const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];
/** After "у": "у 1 человека", "у 5 человек". */
export const ЛЮДЕЙ_РОД: PluralForms = ['человека', 'человек', 'человек'];

export function месяцУдержаний(search: Pick<SearchState, 'filters'>, сейчас: Date = new Date()): Period {
  return месяцИзАдресаИлиРасчётный(search.filters[FILTER_PERIOD], сейчас);
}

export type ПричинаПустоты = 'нет ведомостей' | 'не посчитаны' | 'ничего не удержано';

export interface Пустота {
  причина: ПричинаПустоты;
  title: string;
  description: string;
}

export function почемуПусто(
  отчёт: Pick<DeductionsReportOut, 'sheets' | 'sheets_calculated' | 'items'>,
  месяц: string,
  перенос: СостояниеПереноса = 'неизвестно',
): Пустота | null {
  if (отчёт.sheets === 0)
    return {
      причина: 'нет ведомостей',
      title: `За ${месяц} ведомостей нет`,
      description:
        'Удержания берутся из ведомостей месяца: аванс, билеты, форма, обучение и остальное — из тех же колонок. Создайте ведомости во вкладке «Ведомости», и удержания появятся здесь после расчёта.',
    };
  if (отчёт.sheets_calculated === 0)
    return {
      причина: 'не посчитаны',
      title: `Ведомости за ${месяц} ещё не посчитаны`,
      description:
        'Удержания появятся после расчёта: во вкладке «Ведомости» нажмите «Пересчитать весь период».',
    };
  if (отчёт.items.length === 0) {
    const начало = 'В посчитанных ведомостях месяца нет ни аванса, ни удержаний по долгам. ';
    return {
      причина: 'ничего не удержано',
      title: `За ${месяц} ничего не удержано`,
      description:
        перенос === 'не перенесены'
          ? `${начало}${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ.replace('сюда ещё не перенесены.', 'ещё не перенесены, и удерживать по ним пока нечего.')} ${КАК_ПЕРЕНЕСТИ_ЗДЕСЬ}`
          : `${начало}Это ответ расчёта, а не пропуск: если удержание ждали — проверьте долг человека и его график.`,
    };
  }
  return null;
}

/** The kind named by `f.deduction` when this month has it. */
export function выбранныйВид(
  отчёт: Pick<DeductionsReportOut, 'kinds'>,
  filters: Readonly<Record<string, string>>,
): DeductionKindOut | undefined {
  const код = filters[FILTER_DEDUCTION];
  return код ? отчёт.kinds.find((k) => поле(k, 'code') === код) : undefined;
}

const поИмени = new Intl.Collator('ru');

/** The people of the table: all in the server's order, or those with the kind, largest first. */
export function людиТаблицы(
  отчёт: Pick<DeductionsReportOut, 'items'>,
  вид: DeductionKindOut | undefined,
): DeductionPersonOut[] {
  if (!вид) return отчёт.items;
  // The kind's amount, 0 when the person has none; null when it cannot be read.
  const сумма = (ч: unknown): number | null => {
    const v = поле(поле(ч, 'amounts'), вид.code) ?? 0;
    return целое(v) ? v : null;
  };
  const имя = (ч: unknown) => {
    const v = поле(ч, 'employee_name');
    return typeof v === 'string' ? v : '';
  };
  return отчёт.items
    .filter((ч) => сумма(ч) !== 0)
    .sort((а, б) => {
      const [x, y] = [сумма(а), сумма(б)];
      if (x === null || y === null) return (x === null ? 1 : 0) - (y === null ? 1 : 0);
      return y - x || поИмени.compare(имя(а), имя(б));
    });
}

/** The sentence under the right side's header. */
export function подписьЗаголовка(
  отчёт: Pick<DeductionsReportOut, 'total' | 'items'>,
  вид: DeductionKindOut | undefined,
  рубли: (копейки: number) => string,
): string {
  if (!вид)
    return `${рубли(копейки(отчёт.total, 'total'))} у ${countLabel(отчёт.items.length, ЛЮДЕЙ_РОД)}. Числа — из колонок ведомостей месяца.`;
  return `${рубли(копейки(вид.total, 'total'))} у ${countLabel(счёт(вид.people, 'people'), ЛЮДЕЙ_РОД)}. Числа — из колонки «${isolate(нужныйТекст(вид.title, 'title'))}» ведомостей месяца.`;
}

/** A kind's line in the list of kinds: its sum and its people; throws naming a field it cannot read. */
export function подписьВида(вид: DeductionKindOut): string {
  return `${рублями(вид.total, 'total')} · ${countLabel(счёт(вид.people, 'people'), ЛЮДИ)}`;
}
