// The period summary of accountable money: indicator tiles leading to the screens that explain
// them, the first unfolding into the breakdown by person, the age of unconfirmed money, the
// thirty-day strip and what cannot be counted yet. `СводкаПодотчёта` loads it for a legal entity
// or all; it opens as a panel in a narrow window.
// Decisions:
// - It asks for no month, so the unconfirmed money is counted as of now like the list beside it.
// - Nothing is summed here: every figure comes ready from the server.
// - Every tile's address carries the month and legal entity, so the person lands on the same
//   figures; an unknown indicator is no tile but a line under "Чего ещё не хватает".
// - The age block needs buckets and a positive total; the strip shows only when money moved (the
//   server always sends thirty days, zeros included) and is its own request.
// - A bad field fails its own tile or block; a summary without its month still draws.
import type { ReactNode } from 'react';
import { useState } from 'react';
import type { DashboardOut, KpiOut } from '@/shared/api/endpoints/accountable';
import type { CashTrendOut } from '@/shared/api/endpoints/reports';
import type { ApiError } from '@/shared/errors/api-error';
import { ДавностьПодотчёта } from '@/shared/reports/ДавностьПодотчёта';
import { ДеньгиВПолях } from '@/shared/reports/ДеньгиВПолях';
import { pluralRu } from '@/shared/text/plural';
import { formatDateOnly, formatLastDayBefore } from '@/shared/time/format';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { KpiTile, type KpiTileProps } from '@/shared/reports/KpiTile';
import { текст } from '../показ';
import { useCashTrend, useDashboard } from '../queries';
import { payrollPath } from '../route';
import { РазборПодотчёта } from './РазборПодотчёта';

/** "Август 2026 · 01.08.2026 — 31.08.2026": the end is exclusive, so the last day is the one before. */
export function подписьПериода(d: Pick<DashboardOut, 'period_title' | 'period_from' | 'period_to'>): string {
  return `${текст(d.period_title)} · ${formatDateOnly(d.period_from)} — ${formatLastDayBefore(d.period_to)}`;
}

/** "у 14 человек", or nothing when the count is zero or absent. */
export function сноскаЛюдей(kpi: KpiOut | undefined): string | null {
  const n = kpi?.count;
  if (typeof n !== 'number' || !Number.isSafeInteger(n) || n === 0) return null;
  return `у ${n} ${pluralRu(n, ['человека', 'человек', 'человек'])}`;
}

/** The lines of "Чего ещё не хватает": each unknown one of the two, reason and what is missing. */
export function чегоНеХватает(d: Pick<DashboardOut, 'debts_to_withhold' | 'understaffed_hours'>): string[] {
  return [d.debts_to_withhold, d.understaffed_hours]
    .filter((k) => k?.state === 'unknown')
    .map((k) => [k.reason, k.expected_from].filter((x) => typeof x === 'string' && x !== '').join(': '))
    .filter((line) => line !== '');
}

/** Whether the strip has anything to show: the answer came with days and some money moved. */
export function деньгиДвигались(trend: CashTrendOut | undefined): trend is CashTrendOut {
  return (
    trend !== undefined &&
    Array.isArray(trend.items) &&
    trend.items.length > 0 &&
    (trend.total_issued > 0 || trend.total_returned > 0 || trend.total_spent > 0)
  );
}

/** A card of the summary; what its content throws shows the marker in the card. */
function Карточка({ children, данные }: { children: ReactNode; данные?: unknown }) {
  return (
    <div className="rounded-xl border border-stroke-soft-200 bg-bg-white-0 p-4">
      <RecordBoundary resetKey={данные}>{children}</RecordBoundary>
    </div>
  );
}

/** One indicator's tile; an indicator that cannot be drawn keeps the tile with its title and the marker. */
function Показатель({ поле, ...плитка }: KpiTileProps & { поле: string }) {
  return (
    <RecordBoundary
      resetKey={плитка.value}
      fallback={(error) => (
        <div
          role="group"
          aria-label={плитка.title}
          className="flex min-w-0 flex-col gap-2 rounded-xl border border-stroke-soft-200 bg-bg-white-0 p-4"
        >
          <span className="min-w-0 truncate text-paragraph-xs text-text-sub-600">{плитка.title}</span>
          <Unreadable field={поле} error={error} />
        </div>
      )}
    >
      <KpiTile {...(плитка as KpiTileProps)} />
    </RecordBoundary>
  );
}

export interface PeriodSummaryProps {
  data: DashboardOut;
  trend?: CashTrendOut;
  legalEntityId?: string;
  /** Drawn inside the summary panel: the panel's header already carries the title and the inset. */
  вПанели?: boolean;
}

export function PeriodSummary({ data, trend, legalEntityId, вПанели = false }: PeriodSummaryProps) {
  const [разбор, setРазбор] = useState(false);
  const месяц = typeof data.period_from === 'string' ? data.period_from.slice(0, 7) : '';
  const адрес = (вид: Parameters<typeof payrollPath>[0], свой: Record<string, string> = {}) =>
    payrollPath(вид, месяц, legalEntityId, свой);
  const итог = data.unconfirmed_total?.amount ?? 0;
  const корзины = data.unconfirmed_by_age ?? [];
  const недостаёт = чегоНеХватает(data);
  return (
    <div className={вПанели ? 'flex flex-col gap-4' : 'flex flex-col gap-4 p-5 узко:p-4'} data-сводка="">
      <div className="flex flex-col gap-0.5">
        {!вПанели && <h2 className="text-label-lg text-text-strong-950">Сводка за период</h2>}
        <p className="text-paragraph-sm text-text-sub-600">{подписьПериода(data)}</p>
      </div>
      <div className="grid grid-cols-2 gap-3">
        <Показатель
          поле="unconfirmed_total"
          title="Неподтверждённый подотчёт"
          value={data.unconfirmed_total}
          footnote={сноскаЛюдей(data.people_with_balance)}
          onOpen={() => setРазбор((о) => !о)}
          открыто={разбор}
        />
        <Показатель
          поле="debts_total"
          title="Долги сотрудников"
          value={data.debts_total}
          footnote="действующие, за всё время"
          href={адрес('debts', { open: 'on' })}
        />
        <Показатель
          поле="understaffed_sites"
          title="Объекты с недобором"
          value={data.understaffed_sites}
          footnote="на сегодня, по активным постам"
          href={адрес('summary', { focus: 'staffing' })}
        />
        <Показатель
          поле="payable_total"
          title="К выплате за период"
          value={data.payable_total}
          href={адрес('summary')}
        />
        {data.debts_to_withhold?.state !== 'unknown' && (
          <Показатель
            поле="debts_to_withhold"
            title="Удержится в этом расчёте"
            value={data.debts_to_withhold}
            footnote="по посчитанным ведомостям периода"
            href={адрес('sheets')}
          />
        )}
        {data.understaffed_hours?.state !== 'unknown' && (
          <Показатель
            поле="understaffed_hours"
            title="Недобор в часах"
            value={data.understaffed_hours}
            footnote="по табелям месяца; со знаком минус — переработка"
            href={адрес('timesheet')}
          />
        )}
      </div>
      {разбор && (
        <RecordBoundary resetKey={итог}>
          <РазборПодотчёта legalEntityId={legalEntityId} total={итог} />
        </RecordBoundary>
      )}
      {корзины.length > 0 && итог > 0 && (
        <Карточка данные={корзины}>
          <ДавностьПодотчёта buckets={корзины} total={итог} />
        </Карточка>
      )}
      {деньгиДвигались(trend) && (
        <Карточка данные={trend}>
          <ДеньгиВПолях data={trend} />
        </Карточка>
      )}
      {недостаёт.length > 0 && (
        <Карточка>
          <div className="flex flex-col gap-2">
            <h3 className="text-label-sm text-text-strong-950">Чего ещё не хватает</h3>
            <ul className="flex flex-col gap-1 text-paragraph-sm text-text-sub-600">
              {недостаёт.map((line) => (
                <li key={line} className="[overflow-wrap:anywhere] [unicode-bidi:isolate]">
                  {line}
                </li>
              ))}
            </ul>
          </div>
        </Карточка>
      )}
    </div>
  );
}

function SummaryLoader({ legalEntityId, вПанели = false }: { legalEntityId?: string; вПанели?: boolean }) {
  const dashboard = useDashboard({ legal_entity_id: legalEntityId });
  const trend = useCashTrend({ days: 30, legal_entity_id: legalEntityId });
  return (
    <ScreenState
      data={dashboard.data}
      error={dashboard.error as ApiError | null}
      subject="сводку подотчёта за период"
      isEmpty={() => false}
      empty={null}
      onRetry={() => void dashboard.refetch()}
      loading={
        <div className="flex flex-col gap-4 p-5" aria-hidden>
          <Skeleton className="h-6 w-40" />
          <div className="grid grid-cols-2 gap-3">
            {[0, 1, 2, 3].map((i) => (
              <Skeleton key={i} className="h-24" />
            ))}
          </div>
        </div>
      }
    >
      {(data) => (
        <PeriodSummary data={data} trend={trend.data} legalEntityId={legalEntityId} вПанели={вПанели} />
      )}
    </ScreenState>
  );
}
export { SummaryLoader as СводкаПодотчёта };
