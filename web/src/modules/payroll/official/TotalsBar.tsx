// The period's five money values in one row, and the caption of the rows over the grid.
// Decisions:
// - The totals are always the whole period's, never the filter's: the server counts them so.
// - Unpaid and overpaid are two values, never one: their sum with signs hides both, while the
//   first is carried at closing and the second is sorted out by hand.
// - Only the first value is large; trouble is carried by colour, not by size, and a zero is muted
//   with words that say there is nothing, because a bare zero reads as a count never made.
// - Each value and each note reads its own fields: one that cannot be read (a float, an amount
//   beyond 2^53, a missing total) shows the marker in its place, and the others stand.
import type { OfficialGridOut, OfficialTotalsOut } from '@/shared/api/endpoints/official';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { запись, рублями } from '../чтение';
import { показать, поле, счёт } from '../sheets/чтение';

export const СТРОКИ: PluralForms = ['строка', 'строки', 'строк'];
export const ТРАНШИ: PluralForms = ['транш', 'транша', 'траншей'];

/** A muted tone for a count read as zero; the ordinary one otherwise (an unreadable count included). */
const тише = (n: unknown, иначе: 'обычный' | 'тревожный') => (n === 0 ? 'приглушённый' : иначе);

export function TotalsBar({ totals }: { totals: OfficialTotalsOut }) {
  const t = запись(totals, 'totals') as unknown as OfficialTotalsOut;
  const строк = (n: unknown, field: string) => countLabel(счёт(n, field), СТРОКИ);
  return (
    <MetricRow
      columns={5}
      className="rounded-xl bg-bg-white-0 px-4 py-3 ring-1 ring-inset ring-stroke-soft-200"
    >
      <Metric
        label="Всего к выдаче"
        value={показать(() => рублями(t.payable, 'payable'))}
        tone="важный"
        note={показать(() =>
          t.writ_amount === 0
            ? 'удержаний по исполнительным документам нет'
            : `после удержания ${рублями(t.writ_amount, 'writ_amount')}`,
        )}
      />
      <Metric
        label="Выплачено"
        value={показать(() => рублями(t.paid, 'paid'))}
        note="траншами с проставленной датой"
      />
      <Metric
        label="Заведено, не выдано"
        value={показать(() => рублями(t.planned, 'planned'))}
        tone={тише(t.planned, 'обычный')}
        note={показать(() =>
          t.planned === 0
            ? 'незакрытых траншей нет'
            : `${countLabel(счёт(t.unpaid_tranches, 'unpaid_tranches'), ТРАНШИ)}; остаток эта сумма не уменьшает`,
        )}
      />
      <Metric
        label="Непогашено"
        value={показать(() => рублями(t.unsettled_total, 'unsettled_total'))}
        tone={тише(t.unsettled_rows, 'тревожный')}
        note={показать(() => {
          if (t.unsettled_rows === 0) return 'все строки погашены полностью';
          const отказ = счёт(t.refused_rows, 'refused_rows');
          return отказ > 0
            ? `${строк(t.unsettled_rows, 'unsettled_rows')}, по ${отказ} отказались переносить — эти деньги останутся здесь`
            : `${строк(t.unsettled_rows, 'unsettled_rows')} — эти деньги перенесутся при закрытии`;
        })}
      />
      <Metric
        label="Переплата"
        value={показать(() => рублями(t.overpaid_total, 'overpaid_total'))}
        tone={тише(t.overpaid_rows, 'тревожный')}
        note={показать(() =>
          t.overpaid_rows === 0
            ? 'переплат нет'
            : `${строк(t.overpaid_rows, 'overpaid_rows')} — выдали больше начисленного, переносом это не является`,
        )}
      />
    </MetricRow>
  );
}

/** "Показано 3 из 12; …" under a filter, else "12 строк в периоде, из них 2 пришло переносом". */
export function подписьСтрок(grid: Pick<OfficialGridOut, 'rows_shown' | 'rows_total' | 'period'>): string {
  const показано = счёт(grid.rows_shown, 'rows_shown');
  const всего = счёт(grid.rows_total, 'rows_total');
  if (показано !== всего) {
    return `Показано ${показано} из ${всего}; итоги — по всему периоду, а не по отбору`;
  }
  const итоги = поле(grid.period, 'totals');
  const перенесено = счёт(поле(итоги, 'carried_in_rows'), 'carried_in_rows');
  const перенос = перенесено > 0 ? `, из них ${перенесено} пришло переносом` : '';
  return `${countLabel(счёт(поле(итоги, 'rows_count'), 'rows_count'), СТРОКИ)} в периоде${перенос}`;
}

export function RowsCaption({
  grid,
}: {
  grid: Pick<OfficialGridOut, 'rows_shown' | 'rows_total' | 'period'>;
}) {
  return <p className="text-label-sm text-text-strong-950">{показать(() => подписьСтрок(grid))}</p>;
}
