// Why a person, or one tariff row, has no money: the one reading of the server's marks and the
// row's empty fields, and the one text per reason, so the cells, the bars and the panels of the pay
// sheet name the same cause with the same words.
// Decisions:
// - The server marks a person with a code, a colon and a count ("rate_missing:2"); only the code
//   before the first colon counts.
// - Given a row, the tariff and the hours are judged on that row (a person with two rows may lack
//   the tariff on one only); an implausible rate and an impossible norm always come from the
//   person's marks.
// - The order is the order of what to mend first: a missing tariff, then an implausible rate, an
//   impossible norm, then missing hours.
// - Only a missing tariff and missing hours make a number unknown ("—" instead of "0"); the other
//   two leave it computed but wrong, and it is shown.
// - A salary row always has its tariff (the sum itself) and never waits for hours; an excluded row
//   waits for nothing.
// - Marks of another server version (not a list, an item that is not text) mark nothing.
import type { PayrollEmployeeOut, PayrollRowOut } from '@/shared/api/endpoints/payroll';

export type ПричинаПустоты = 'нет тарифа' | 'ставка невозможна' | 'норма невозможна' | 'нет часов';

export const ТЕКСТ_ПРИЧИНЫ: Readonly<Record<ПричинаПустоты, string>> = Object.freeze({
  'нет тарифа':
    'Не посчитано: в назначении не заполнен тариф — ни суммы за период с нормой часов, ни ставки. Начислять не от чего, и пересчёт этого не изменит. Заполните тариф: кнопка «Заполнить тариф» в полосе над сеткой.',
  'ставка невозможна':
    'Ставка меньше 50 ₽ в час — так не бывает. Похоже, в сумму за период попало начисленное за месяц, а ставка на объекте задана прямо, в рублях за час. Поправьте тариф в назначении.',
  'норма невозможна':
    'Норма часов больше, чем часов в месяце: начислено во столько же раз меньше, чем следует. Похоже, это норма объекта, а не человека. Поправьте норму в назначении.',
  'нет часов':
    'Часов нет: в табеле за месяц у человека нет ни одной смены на этом объекте, а табель ещё открыт — программа не знает, не выходил он или смены просто не отмечены. Не выходил — закройте табель, и здесь встанет ноль. Выходил — отметьте смены в табеле.',
});

type Строка = Pick<
  PayrollRowOut,
  'row_type' | 'rate_mode' | 'rate' | 'period_amount' | 'norm_hours' | 'target_amount'
>;

/** Whether a tariff row has nothing to accrue from. */
export function строкаБезТарифа(row: Строка): boolean {
  if (row.row_type === 'salary') return false;
  switch (row.rate_mode) {
    case 'direct':
      return row.rate == null;
    case 'by_target':
      return row.target_amount == null;
    default:
      return row.period_amount == null || row.norm_hours == null;
  }
}

function естьМетка(person: Pick<PayrollEmployeeOut, 'flags'>, код: string): boolean {
  const метки: unknown = person.flags;
  return Array.isArray(метки) && метки.some((м) => typeof м === 'string' && м.split(':', 1)[0] === код);
}

/** Why there is no money here, or null when a zero, if any, is true. */
export function причинаПустоты(
  person: Pick<PayrollEmployeeOut, 'flags'>,
  row: (Строка & Pick<PayrollRowOut, 'hours' | 'is_excluded'>) | null,
): ПричинаПустоты | null {
  if (row ? строкаБезТарифа(row) : естьМетка(person, 'rate_missing')) return 'нет тарифа';
  if (естьМетка(person, 'rate_implausible')) return 'ставка невозможна';
  if (естьМетка(person, 'norm_impossible')) return 'норма невозможна';
  const безЧасов = row
    ? row.row_type !== 'salary' && !row.is_excluded && row.hours == null
    : естьМетка(person, 'hours_missing');
  return безЧасов ? 'нет часов' : null;
}

/** Whether the reason makes the number unknown ("—") rather than wrong. */
export function неизвестноИз(reason: ПричинаПустоты | null): boolean {
  return reason === 'нет тарифа' || reason === 'нет часов';
}
