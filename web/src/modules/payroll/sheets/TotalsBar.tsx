// The totals band above the pay sheet: accrued, minus three deductions, equals the payout, as one
// chain people check by subtracting in their heads; and the caption of the rows with the
// reconciliation of the sheet's payout against its people.
// Decisions:
// - Exactly three deductions with the sign of each operation in its label, and only the answer set
//   large: a row of equal numbers reads as a formula, and a formula that does not add up reads as
//   a miscalculation.
// - A figure is known when the sheet is calculated or the figure is not 0; an unknown one is "—"
//   without a note (the review bar right above names the cause once). A known zero stays a number.
// - An official part hidden from the viewer's role is said in words, never shown as 0.
// - The reconciliation always says something: silence would read as if nothing had been checked.
import type { ReactNode } from 'react';
import { formatKopecks } from '@/shared/money/format';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { cn } from '@/utils/cn';
import {
  ЦЕПОЧКА_НЕ_СХОДИТСЯ,
  ОФИЦИАЛЬНОЕ_СКРЫТО,
  известно,
  подписьСтрок,
  примечаниеАванса,
  примечаниеОфициальной,
  примечаниеУдержаний,
  сверка,
  цепочкаСходится,
  type SheetTotals,
} from './итоги';

function Величина({
  t,
  label,
  value,
  note,
  важный = false,
}: {
  t: SheetTotals;
  label: string;
  value: number;
  note: string;
  важный?: boolean;
}) {
  if (!известно(t, value))
    return <Metric label={label} value="—" tone={важный ? 'важный' : 'приглушённый'} />;
  return (
    <Metric
      label={label}
      value={formatKopecks(value)}
      note={note}
      tone={важный ? 'важный' : value === 0 ? 'приглушённый' : 'обычный'}
    />
  );
}

export function TotalsBar({ totals: t, footer }: { totals: SheetTotals; footer?: ReactNode }) {
  return (
    <div
      className="flex flex-col gap-2 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3"
      data-итоги=""
    >
      <MetricRow columns={5}>
        <Величина t={t} label="Начислено" value={t.accrued} note="тарифные строки и премии, до вычетов" />
        {t.official === null ? (
          <Metric
            label="− Официальная часть"
            value={ОФИЦИАЛЬНОЕ_СКРЫТО}
            note={примечаниеОфициальной(t)}
            tone="приглушённый"
          />
        ) : (
          <Величина t={t} label="− Официальная часть" value={t.official} note={примечаниеОфициальной(t)} />
        )}
        <Величина t={t} label="− Аванс удержан" value={t.advance} note={примечаниеАванса(t)} />
        <Величина t={t} label="− Прочие удержания" value={t.deductions} note={примечаниеУдержаний(t)} />
        <Величина t={t} label="= Всего к выплате" value={t.payout} note="на карту, после каскада" важный />
      </MetricRow>
      {t.calculated && !цепочкаСходится(t) && (
        <p role="alert" className="text-paragraph-sm text-warning-base" data-цепочка="">
          {ЦЕПОЧКА_НЕ_СХОДИТСЯ}
        </p>
      )}
      {footer && (
        <div className="flex flex-wrap items-center justify-between gap-x-4 gap-y-1 border-t border-stroke-soft-200 pt-2">
          {footer}
        </div>
      )}
    </div>
  );
}

export function RowsCaption({ totals }: { totals: SheetTotals }) {
  const с = сверка(totals);
  return (
    <p className="text-paragraph-xs text-text-sub-600" data-строки="">
      {подписьСтрок(totals)}
      <span className={cn('ml-3', с.тревога && 'text-warning-base')} data-сверка="">
        {с.текст}
      </span>
    </p>
  );
}
