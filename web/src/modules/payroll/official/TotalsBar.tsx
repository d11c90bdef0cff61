// The period's five money values in one row, and the caption of the rows over the grid.
// Decisions:
// - The totals are always the whole period's, never the filter's: the server counts them so.
// - Unpaid and overpaid are two values, never one: their sum with signs hides both, while the
//   first is carried at closing and the second is sorted out by hand.
// - Only the first value is large; trouble is carried by colour, not by size, and a zero is muted
//   with words that say there is nothing, because a bare zero reads as a count never made.
import type { OfficialGridOut, OfficialTotalsOut } from '@/shared/api/endpoints/official';
import { formatRubles } from '@/shared/money/format';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { Metric, MetricRow } from '@/shared/ui/metric';

export const СТРОКИ: PluralForms = ['строка', 'строки', 'строк'];
export const ТРАНШИ: PluralForms = ['транш', 'транша', 'траншей'];

export function TotalsBar({ totals }: { totals: OfficialTotalsOut }) {
  const t = totals;
  return (
    <MetricRow
      columns={5}
      className="rounded-xl bg-bg-white-0 px-4 py-3 ring-1 ring-inset ring-stroke-soft-200"
    >
      <Metric
        label="Всего к выдаче"
        value={formatRubles(t.payable)}
        tone="важный"
        note={
          t.writ_amount === 0
            ? 'удержаний по исполнительным документам нет'
            : `после удержания ${formatRubles(t.writ_amount)}`
        }
      />
      <Metric label="Выплачено" value={formatRubles(t.paid)} note="траншами с проставленной датой" />
      <Metric
        label="Заведено, не выдано"
        value={formatRubles(t.planned)}
        tone={t.planned === 0 ? 'приглушённый' : 'обычный'}
        note={
          t.planned === 0
            ? 'незакрытых траншей нет'
            : `${countLabel(t.unpaid_tranches, ТРАНШИ)}; остаток эта сумма не уменьшает`
        }
      />
      <Metric
        label="Непогашено"
        value={formatRubles(t.unsettled_total)}
        tone={t.unsettled_rows === 0 ? 'приглушённый' : 'тревожный'}
        note={
          t.unsettled_rows === 0
            ? 'все строки погашены полностью'
            : t.refused_rows > 0
              ? `${countLabel(t.unsettled_rows, СТРОКИ)}, по ${t.refused_rows} отказались переносить — эти деньги останутся здесь`
              : `${countLabel(t.unsettled_rows, СТРОКИ)} — эти деньги перенесутся при закрытии`
        }
      />
      <Metric
        label="Переплата"
        value={formatRubles(t.overpaid_total)}
        tone={t.overpaid_rows === 0 ? 'приглушённый' : 'тревожный'}
        note={
          t.overpaid_rows === 0
            ? 'переплат нет'
            : `${countLabel(t.overpaid_rows, СТРОКИ)} — выдали больше начисленного, переносом это не является`
        }
      />
    </MetricRow>
  );
}

/** "Показано 3 из 12; …" under a filter, else "12 строк в периоде, из них 2 пришло переносом". */
export function подписьСтрок(grid: Pick<OfficialGridOut, 'rows_shown' | 'rows_total' | 'period'>): string {
  if (grid.rows_shown !== grid.rows_total) {
    return `Показано ${grid.rows_shown} из ${grid.rows_total}; итоги — по всему периоду, а не по отбору`;
  }
  const { rows_count, carried_in_rows } = grid.period.totals;
  const перенос = carried_in_rows > 0 ? `, из них ${carried_in_rows} пришло переносом` : '';
  return `${countLabel(rows_count, СТРОКИ)} в периоде${перенос}`;
}

export function RowsCaption({
  grid,
}: {
  grid: Pick<OfficialGridOut, 'rows_shown' | 'rows_total' | 'period'>;
}) {
  return <p className="text-label-sm text-text-strong-950">{подписьСтрок(grid)}</p>;
}
