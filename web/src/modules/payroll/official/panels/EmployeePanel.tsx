// The person panel («Человек в официальном контуре»): one person's whole official history — the
// totals over all periods, one line per period row, and the enforcement documents.
// Decisions:
// - Periods are ordered by their start dates read from the registry, newest first; a row whose
//   period the registry lacks is listed last as "период не нашёлся" rather than dropped.
// - Percents are shown as the server's text, never reformatted through a number.
// - More than one document in force is warned about: the percents add up.
import type { PanelContentProps } from '@/layout/panel-registry';
import type { EmployeeCircuitOut, OfficialPeriodOut, OfficialRowOut } from '@/shared/api/endpoints/official';
import { formatRubles } from '@/shared/money/format';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { useEmployeeCircuit, usePeriods } from '../queries';

const ПЕРИОДЫ: PluralForms = ['период', 'периода', 'периодов'];

export interface СтрокаИстории {
  id: string;
  label: string;
  value: string;
  note: string;
}

/** The history lines, newest period first, rows of unknown periods last. */
export function строкиИстории(
  rows: readonly OfficialRowOut[],
  periods: readonly OfficialPeriodOut[],
): СтрокаИстории[] {
  const поId = new Map(periods.map((p) => [p.id, p]));
  const сПериодом = rows.map((r) => ({ r, p: поId.get(r.official_period_id) }));
  сПериодом.sort((a, b) => {
    if (!a.p || !b.p) return a.p ? -1 : b.p ? 1 : 0;
    return b.p.date_from.localeCompare(a.p.date_from);
  });
  return сПериодом.map(({ r, p }) => {
    const value = [`к выдаче ${formatRubles(r.payable)}`];
    if (r.paid !== 0) value.push(`выплачено ${formatRubles(r.paid)}`);
    if (r.balance > 0) value.push(`остаток ${formatRubles(r.balance)}`);
    if (r.balance < 0) value.push(`переплата ${formatRubles(-r.balance)}`);
    const note = [r.state_title];
    if (r.writ_percent) note.push(`удержано ${r.writ_percent} % — ${formatRubles(r.writ_amount)}`);
    if (r.is_carried_in) note.push('пришло переносом из прошлого периода');
    if (r.carried_out !== 0) note.push(`ушло переносом ${formatRubles(r.carried_out)}`);
    return {
      id: r.id,
      label: p?.title ?? 'период не нашёлся',
      value: value.join(' · '),
      note: note.join(' · '),
    };
  });
}

export function EmployeePanel({ id }: PanelContentProps) {
  const история = useEmployeeCircuit(id);
  const реестр = usePeriods();
  if (!история.data) {
    if (история.error) {
      return (
        <ErrorState
          subject="официальную историю человека"
          error={история.error}
          onRetry={() => void история.refetch()}
        />
      );
    }
    return (
      <div className="flex flex-col gap-3">
        <Skeleton className="h-16 w-full" />
        <Skeleton className="h-40 w-full" />
      </div>
    );
  }
  return <История data={история.data} periods={реестр.data?.items ?? []} />;
}

function История({ data, periods }: { data: EmployeeCircuitOut; periods: readonly OfficialPeriodOut[] }) {
  const строки = строкиИстории(data.rows, periods);
  const действуют = data.writ_orders.filter((w) => w.is_active).length;
  const непогашено = data.totals.unsettled_total;
  return (
    <div className="flex flex-col gap-5" data-история={data.employee_id}>
      <p className="text-label-lg text-text-strong-950">{data.employee_name}</p>

      <section className="flex flex-col gap-2">
        <h3 className="text-label-md text-text-strong-950">Сколько по контуру всего</h3>
        <MetricRow columns={2}>
          <Metric
            label="Всего к выдаче"
            value={formatRubles(data.totals.payable)}
            tone="важный"
            note="по всем периодам, после удержаний по исполнительным документам"
          />
          <Metric
            label="Непогашено"
            value={formatRubles(непогашено)}
            tone={непогашено === 0 ? 'приглушённый' : 'тревожный'}
            note={непогашено === 0 ? 'всё выдано' : 'эти деньги переносятся из периода в период при закрытии'}
          />
        </MetricRow>
      </section>

      <section className="flex flex-col gap-2">
        <h3 className="text-label-md text-text-strong-950">
          История периодов · {countLabel(строки.length, ПЕРИОДЫ)}
        </h3>
        {строки.length === 0 ? (
          <p className="text-paragraph-sm text-text-sub-600">
            В официальном контуре этого человека нет ни в одном периоде. Так бывает у тех, кому официальная
            часть не начисляется вовсе: суммы в контур загружают из книги заказчика, и его там нет.
          </p>
        ) : (
          <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
            {строки.map((s) => (
              <li key={s.id} className="flex flex-col gap-0.5 px-3 py-2" data-строка-истории={s.id}>
                <span className="text-label-sm text-text-strong-950">{s.label}</span>
                <span className="text-paragraph-sm tabular-nums text-text-strong-950">{s.value}</span>
                <span className="text-paragraph-xs text-text-sub-600">{s.note}</span>
              </li>
            ))}
          </ul>
        )}
      </section>

      <section className="flex flex-col gap-2">
        <h3 className="text-label-md text-text-strong-950">Исполнительные документы</h3>
        {действуют > 1 && (
          <p role="alert" className="text-paragraph-sm text-warning-base">
            Действующих документов {действуют}: проценты складываются, проверьте, что в сумме они не съедают
            всю официальную часть.
          </p>
        )}
        {data.writ_orders.length === 0 ? (
          <p className="text-paragraph-sm text-text-sub-600">
            Исполнительных документов на этого человека нет: удержаний приставов в контуре не будет.
          </p>
        ) : (
          <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
            {data.writ_orders.map((w) => (
              <li key={w.id} className="flex flex-col gap-0.5 px-3 py-2">
                <span className="text-label-sm text-text-strong-950">
                  {w.document_number ? `№ ${w.document_number}` : 'Без номера'}
                </span>
                <span className="text-paragraph-sm text-text-strong-950">
                  {w.percent} % · {w.basis}
                </span>
                <span className="text-paragraph-xs text-text-sub-600">
                  с {formatDateOnly(w.date_from)}
                  {w.date_to ? ` по ${formatDateOnly(w.date_to)}` : ', без срока окончания'}
                  {!w.is_active && ' · не действует'}
                </span>
              </li>
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}
