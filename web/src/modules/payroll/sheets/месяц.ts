// Where in a person's other sheets of the same month a monthly item lies that this sheet shows as
// zero, and the sentence that says so under the cell.
// Decisions:
// - The scheduled uniform, the advance and the official part are taken once per person, month and
//   legal entity and lie in ONE of the person's sheets; the others show zero in that column, and
//   that zero, unexplained, reads as a deduction forgotten here and taken twice there.
// - Names and amounts come only from the person's `month_siblings`, which holds only the sheets the
//   viewer may see; a sibling the viewer cannot see is never mentioned, and an official part hidden
//   from the viewer (null) counts as nothing, so that sibling is not named for it either.
// - A column spreads over the month's sheets only when the server computes it (not typed by hand)
//   and it is a deduction or the official part: accruals and the total belong to each sheet, a
//   fine or alimony typed by hand is no monthly item, and a debt taken as a percent of the payout
//   is taken in every sheet and never sent in a sibling's amounts.
// - A customer's own column title may be a plural noun that would not agree with a verb, so an
//   unknown code reads "удержание «…» стоит" instead of putting the title before a verb.
import {
  COLUMN_ADVANCE,
  COLUMN_OFFICIAL_PAID,
  COLUMN_OFFICIAL_REST,
  type MonthSiblingOut,
  type PayrollColumnOut,
  type PayrollEmployeeOut,
} from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { авансВКолонке } from './аванс';

/** The name of the administrative sheet, which has no site. */
export const АППАРАТ = 'Аппарат управления';

export interface МестоВМесяце {
  сосед: MonthSiblingOut;
  /** The sibling's site, or `АППАРАТ`. */
  название: string;
  /** Positive kopecks. */
  сумма: Kopecks;
}

const ЧТО: Readonly<Record<string, string>> = {
  advance: 'аванс удерживается',
  uniform: 'форма удерживается',
  tickets: 'билет удерживается',
  training: 'обучение удерживается',
  license: 'удостоверение удерживается',
  credit: 'кредит удерживается',
  housing: 'квартиры удерживаются',
  official_paid: 'уже выплаченная официальная часть вычитается',
  official_rest: 'остаток официальной части вычитается',
};

type Колонка = Pick<PayrollColumnOut, 'code' | 'title' | 'kind' | 'behaviour'>;

function раскладывается(column: Колонка): boolean {
  return column.behaviour !== 'input' && (column.kind === 'deduction' || column.kind === 'official_split');
}

function суммаСоседа(сосед: MonthSiblingOut, code: string): number {
  if (code === COLUMN_ADVANCE) return авансВКолонке(сосед);
  if (code === COLUMN_OFFICIAL_PAID || code === COLUMN_OFFICIAL_REST) return сосед[code] ?? 0;
  return сосед.amounts?.[code] ?? 0;
}

/** The person's other visible sheets of the month holding money in the column, in the order received. */
export function местаВМесяце(
  person: Pick<PayrollEmployeeOut, 'month_siblings'>,
  code: string,
): МестоВМесяце[] {
  const места: МестоВМесяце[] = [];
  for (const сосед of person.month_siblings ?? []) {
    const сумма = суммаСоседа(сосед, code);
    if (сумма > 0) места.push({ сосед, название: сосед.site_name ?? АППАРАТ, сумма: сумма as Kopecks });
  }
  return места;
}

function гдеСловами(места: readonly МестоВМесяце[]): string {
  const части = места.map((м) => `«${м.название}»: ${formatRubles(м.сумма)}`);
  if (части.length === 1) return `в ведомости ${части[0]}`;
  return `в ведомостях ${части.slice(0, -1).join(', ')} и ${части.at(-1)}`;
}

/** The sentence under a cell whose monthly item lies in another sheet, or null. */
export function подсказкаМесяца(
  column: Колонка,
  person: Pick<PayrollEmployeeOut, 'month_siblings'>,
  value: Kopecks | number | null,
  periodTitle: string | null,
): string | null {
  if (!раскладывается(column)) return null;
  const места = местаВМесяце(person, column.code);
  if (места.length === 0) return null;
  const за = periodTitle ?? 'этот месяц';
  const где = гдеСловами(места);
  const вычет = column.kind === 'official_split';
  if (value === 0) {
    const что = Object.hasOwn(ЧТО, column.code) ? ЧТО[column.code] : `удержание «${column.title}» стоит`;
    const почему = вычет
      ? 'Здесь не вычитается, чтобы не вычесть дважды.'
      : 'Здесь не удерживается, чтобы не взять дважды.';
    return `За ${за} ${что} ${где}. ${почему}`;
  }
  return вычет ? `Остальное за ${за} вычитается ${где}.` : `Остальное за ${за} удерживается ${где}.`;
}
