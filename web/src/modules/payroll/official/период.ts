// The period rules of the official screen, apart from its components so they are tested as tables:
// which period to propose for creation and how its bounds read, and which period an address shows
// once the registry has answered.
// Decisions:
// - A period runs from the 15th to the 14th of the next month. The proposal is named by the month
//   of its 15th; its year and month are read as text from `date_from`, never through a date
//   conversion, which shifts a day west of Greenwich.
// - With no periods yet, before the 15th the running period began a month earlier.
// - A period named in the address is shown or said to be absent, never replaced by another one:
//   sums typed into the wrong period land on the wrong people's money. A named period missing
//   from the registry is looked for once more (it may have been created a moment ago); only an
//   answer newer than the one that lacked it decides that it is absent.
// - A failed registry is never presented as an absent period or an empty registry.
import type { OfficialPeriodOut } from '@/shared/api/endpoints/official';
import type { Period } from '@/shared/time/period';

const mm = (n: number) => String(n).padStart(2, '0');

/** Moves a month by whole months across year ends, without bounds. */
export function сдвинуть(p: Period, months: number): Period {
  const index = p.year * 12 + (p.month - 1) + months;
  return { year: Math.floor(index / 12), month: (((index % 12) + 12) % 12) + 1 };
}

/** The month to create: after the newest period's start month, else the running one by today. */
export function предложитьПериод(
  periods: readonly Pick<OfficialPeriodOut, 'date_from'>[],
  today: string,
): Period {
  const newest = periods[0];
  if (newest) {
    const [year, month] = newest.date_from.slice(0, 7).split('-').map(Number);
    return сдвинуть({ year: year!, month: month! }, 1);
  }
  const [year, month, day] = today.slice(0, 10).split('-').map(Number);
  const этот = { year: year!, month: month! };
  return day! >= 15 ? этот : сдвинуть(этот, -1);
}

/** "15.08.2026 — 14.09.2026": the 15th of the month and the 14th of the next. */
export function подписьПредложения(p: Period): string {
  const next = сдвинуть(p, 1);
  return `15.${mm(p.month)}.${p.year} — 14.${mm(next.month)}.${next.year}`;
}

/** What the registry knows at the moment the screen decides. */
export interface СостояниеРеестра {
  items: readonly OfficialPeriodOut[] | undefined;
  /** The last request failed. */
  failed: boolean;
  /** When the answer on hand was received (0: none). */
  answeredAt: number;
}

export type ВыборПериода =
  /** Nothing to say about periods yet (first load, or a named period looked for once more). */
  | { вид: 'ждём' }
  /** The registry failed and nothing is cached: its error state says everything. */
  | { вид: 'сбой' }
  | { вид: 'пусто' }
  | { вид: 'нет-такого'; newest: OfficialPeriodOut | null }
  | { вид: 'период'; period: OfficialPeriodOut };

/**
 * Which period to show. `lookedAt` is the answer time noted when a named period was first found
 * missing (null while it has not been).
 */
export function выбратьПериод(
  named: string | null,
  реестр: СостояниеРеестра,
  lookedAt: number | null,
): ВыборПериода {
  const { items } = реестр;
  if (!items) return реестр.failed ? { вид: 'сбой' } : { вид: 'ждём' };
  if (named === null) return items[0] ? { вид: 'период', period: items[0] } : { вид: 'пусто' };
  const found = items.find((p) => p.id === named);
  if (found) return { вид: 'период', period: found };
  if (lookedAt === null || реестр.answeredAt <= lookedAt) return { вид: 'ждём' };
  return items[0] ? { вид: 'нет-такого', newest: items[0] } : { вид: 'пусто' };
}
