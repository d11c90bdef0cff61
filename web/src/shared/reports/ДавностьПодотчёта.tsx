// How old the unconfirmed accountable money is: one figure per age bucket, led by a sentence about
// the oldest bucket, since decisions are made on the oldest money, not on the largest bucket.
// Decisions:
// - A zero bucket shows a zero, not a dash: it was counted. Only the oldest bucket with money in it
//   is red.
// - No proportion bar: with real proportions near 95 : 1 : 3 : 2 three segments would be slivers.
// - People are counted with the agreeing noun, joined by a no-break space ("у 1 человека", "у 5
//   человек"); nobody is "никого".
// - A bucket whose sum or count cannot be shown (a float, an amount beyond 2^53) shows the marker
//   in its own figure; the other buckets read as usual.
import type { ReactNode } from 'react';
import type { AgeBucketOut } from '@/shared/api/endpoints/accountable';
import { formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { drawOr } from '@/shared/ui/unreadable';

/** round(amount / total × 100), or 0 when the total is 0. */
export function доляКорзины(amount: number, total: number): number {
  return total > 0 ? Math.round((amount / total) * 100) : 0;
}

export function людейВКорзине(people: number): string {
  return people === 0 ? 'никого' : countLabel(people, ['человек', 'человека', 'человек']);
}

function целое(value: number, поле: string): number {
  if (!Number.isSafeInteger(value))
    throw new Error(`${поле}: ожидалось целое число, пришло ${String(value)}`);
  return value;
}

function ОСтаром({ bucket }: { bucket: AgeBucketOut }) {
  if (bucket.amount === 0) {
    return (
      <p className="text-paragraph-sm text-text-strong-950">
        Дольше месяца не висит ничего: отчитываются вовремя.
      </p>
    );
  }
  return (
    <p className="text-paragraph-sm text-text-strong-950">
      Дольше месяца висит{' '}
      <span className="text-error-base">
        {drawOr(() => formatRubles(bucket.amount), 'amount', bucket.code)}
      </span>{' '}
      у{' '}
      {drawOr(
        () => countLabel(целое(bucket.people, 'people'), ['человека', 'человек', 'человек']),
        'people',
        bucket.code,
      )}{' '}
      — с этого и начинать.
    </p>
  );
}

export interface ДавностьПодотчётаProps {
  buckets: readonly AgeBucketOut[];
  /** Kopecks the buckets add up to. */
  total: number;
  action?: ReactNode;
}

export function ДавностьПодотчёта({ buckets, total, action }: ДавностьПодотчётаProps) {
  const старые = buckets.find((b) => b.code === 'stale');
  return (
    <div className="flex flex-col gap-4" data-отчёт="давность-подотчёта">
      <div className="flex items-start justify-between gap-3">
        <div className="flex flex-col gap-1">
          <div className="text-label-sm text-text-strong-950">Сколько времени висит</div>
          {старые && <ОСтаром bucket={старые} />}
        </div>
        {action}
      </div>
      <MetricRow columns={4}>
        {buckets.map((b) => (
          <Metric
            key={b.code}
            label={b.title}
            value={drawOr(() => formatRubles(b.amount), 'amount', b.code)}
            tone={b.code === 'stale' && b.amount > 0 ? 'тревожный' : 'обычный'}
            note={drawOr(
              () =>
                `${доляКорзины(целое(b.amount, 'amount'), total)}% · ${людейВКорзине(целое(b.people, 'people'))}`,
              'people',
              b.code,
            )}
          />
        ))}
      </MetricRow>
    </div>
  );
}
