// The totals band above the pay sheet: accrued, minus three deductions, equals the payout, as one
// chain people check by subtracting in their heads; and the caption of the rows with the
// reconciliation of the sheet's payout against its people.
// Decisions:
// - Exactly three deductions with the sign of each operation in its label, and only the answer set
//   large: a row of equal numbers reads as a formula, and a formula that does not add up reads as
//   a miscalculation.
// - The chain closes in the roubles it shows: «− Прочие удержания» is shown as the rounded accrual
//   less the other rounded figures (`closingTermKopecks`), since each rounded on its own read a
//   rouble off a chain that adds up in kopecks. With the official part hidden nothing is closed.
// - A figure is known when the sheet is calculated or the figure is not 0; an unknown one is "—"
//   without a note (the review bar right above names the cause once). A known zero stays a number.
// - An official part hidden from the viewer's role is said in words, never shown as 0.
// - The reconciliation always says something: silence would read as if nothing had been checked.
// - A figure that cannot be read (a term of another server version) shows the marker in its own
//   place, without its note, and the chain is not checked against it; the other figures stand.
import type { ReactNode } from 'react';
import { closingTermKopecks, formatKopecks } from '@/shared/money/format';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { cn } from '@/utils/cn';
import { показать, попытка } from './чтение';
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
  shown = value,
  note,
  поле,
  важный = false,
}: {
  t: SheetTotals;
  label: string;
  value: number;
  /** What the figure shows, when it closes the chain in roubles; else the value itself. */
  shown?: number;
  /** Said only under a figure that can be read. */
  note: (t: SheetTotals) => string;
  /** The field the figure comes from, named by its marker. */
  поле: string;
  важный?: boolean;
}) {
  if (!известно(t, value))
    return <Metric label={label} value="—" tone={важный ? 'важный' : 'приглушённый'} />;
  const читается = Number.isSafeInteger(value);
  return (
    <Metric
      label={label}
      value={показать(() => formatKopecks(shown), поле)}
      note={читается ? показать(() => note(t)) : undefined}
      tone={важный ? 'важный' : value === 0 ? 'приглушённый' : 'обычный'}
    />
  );
}

const ДО_ВЫЧЕТОВ = () => 'тарифные строки и премии, до вычетов';
const НА_КАРТУ = () => 'на карту, после каскада';

export function TotalsBar({ totals: t, footer }: { totals: SheetTotals; footer?: ReactNode }) {
  return (
    <div
      className="flex flex-col gap-2 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3"
      data-итоги=""
    >
      <MetricRow columns={5}>
        <Величина t={t} label="Начислено" value={t.accrued} note={ДО_ВЫЧЕТОВ} поле="totals.accrued" />
        {t.official === null ? (
          <Metric
            label="− Официальная часть"
            value={ОФИЦИАЛЬНОЕ_СКРЫТО}
            note={примечаниеОфициальной(t)}
            tone="приглушённый"
          />
        ) : (
          <Величина
            t={t}
            label="− Официальная часть"
            value={t.official}
            note={примечаниеОфициальной}
            поле="official_paid"
          />
        )}
        <Величина
          t={t}
          label="− Аванс удержан"
          value={t.advance}
          note={примечаниеАванса}
          поле="advance_total"
        />
        <Величина
          t={t}
          label="− Прочие удержания"
          value={t.deductions}
          shown={
            t.official === null
              ? t.deductions
              : closingTermKopecks(t.deductions, t.accrued, [t.official, t.advance], t.payout)
          }
          note={примечаниеУдержаний}
          поле="after_advance"
        />
        <Величина
          t={t}
          label="= Всего к выплате"
          value={t.payout}
          note={НА_КАРТУ}
          поле="totals.total_payout"
          важный
        />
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
  const с = попытка(() => сверка(totals), null);
  return (
    <p className="text-paragraph-xs text-text-sub-600" data-строки="">
      {показать(() => подписьСтрок(totals))}
      <span className={cn('ml-3', с?.тревога && 'text-warning-base')} data-сверка="">
        {с ? с.текст : показать(() => сверка(totals).текст)}
      </span>
    </p>
  );
}
