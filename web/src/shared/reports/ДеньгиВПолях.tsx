// Whether the money in the field (issued to accountable people and not yet accounted for) grows or
// shrinks: a line of the running balance day by day and the formula issued − returned − spent.
// Decisions:
// - The line is the running balance, not daily issues: a person reads whether money piles up.
//   It is summed in whole kopecks, and the change under it is the server's own totals (issued −
//   returned − spent), so the formula row adds up exactly; for a consecutive series of days the
//   two agree, and the tests hold them to it.
// - The minus in the labels is U+2212, and the change carries "+" only when it grew.
// - The days are counted in words with the agreeing noun: "30 дней назад", "31 день назад".
// - A total that cannot be shown (a float, an amount beyond 2^53) shows the marker in its own
//   figure, and the change it enters neither prints nor is explained in words.
import type { CashDayRow, CashTrendOut } from '@/shared/api/endpoints/reports';
import { MINUS } from '@/shared/money/decimal';
import { formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { SparkLineChart } from '@/shared/ui/chart-spark-line';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { drawOr } from '@/shared/ui/unreadable';

/** The running balance after each day, in kopecks. */
export function ходОстатка(items: readonly CashDayRow[]): { day: string; running: number }[] {
  let running = 0;
  return items.map(({ day, issued, returned, spent }) => {
    running += issued - returned - spent;
    return { day, running };
  });
}

/** The change over the period from the server's totals. */
export function измененияЗаПериод(data: CashTrendOut): number {
  return data.total_issued - data.total_returned - data.total_spent;
}

export function подписьИзменения(change: number): string {
  if (change > 0) return '= Стало больше на';
  if (change < 0) return '= Стало меньше на';
  return '= Не изменилось';
}

export function выводОДеньгах(change: number): string {
  if (change > 0) {
    return 'Выдавали быстрее, чем отчитывались и возвращали: денег, за которые ещё не отчитались, стало больше.';
  }
  if (change < 0)
    return 'Отчитывались и возвращали быстрее, чем выдавали: неподтверждённых денег стало меньше.';
  return 'Сколько выдали, столько и вернули с отчётами.';
}

export function ДеньгиВПолях({ data }: { data: CashTrendOut }) {
  const ход = ходОстатка(data.items);
  const change = измененияЗаПериод(data);
  return (
    <div className="flex flex-col gap-4" data-отчёт="деньги-в-полях">
      <div className="flex flex-col gap-1">
        <div className="text-paragraph-sm text-text-sub-600">
          Сколько денег на руках у людей, день за днём
        </div>
        <SparkLineChart data={ход} index="day" category="running" height={48} />
        <div className="flex justify-between text-paragraph-xs text-text-sub-600">
          <span>{countLabel(data.items.length, ['день', 'дня', 'дней'])} назад</span>
          <span>сегодня</span>
        </div>
      </div>
      <MetricRow columns={4}>
        <Metric label="Выдано" value={drawOr(() => formatRubles(data.total_issued), 'total_issued')} />
        <Metric
          label={`${MINUS} Возвращено`}
          value={drawOr(() => formatRubles(data.total_returned), 'total_returned')}
        />
        <Metric
          label={`${MINUS} Принято расходом`}
          value={drawOr(() => formatRubles(data.total_spent), 'total_spent')}
        />
        <Metric
          label={подписьИзменения(change)}
          value={drawOr(() => `${change > 0 ? '+' : ''}${formatRubles(change)}`, 'change')}
          tone="важный"
        />
      </MetricRow>
      {Number.isSafeInteger(change) && (
        <p className="text-paragraph-sm text-text-strong-950">{выводОДеньгах(change)}</p>
      )}
    </div>
  );
}
