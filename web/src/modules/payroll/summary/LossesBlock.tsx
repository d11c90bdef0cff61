// Block "Невозвратные потери за месяц" of the summary: what was lost in the month (and, beside it,
// over all time), on what, at whom, and who decided that it would not come back.
// Decisions:
// - Losses take the month alone: a loss belongs to a person, and there is no cut by sites, since
//   binding a loss through today's assignment would put a past loss where the person stands now.
// - The accumulated figure stands next to the monthly one, never instead of it, and only when the
//   server sends it.
// - Each cut shows its first five rows in the order received and says how many there are in all.
import { RiShieldLine } from '@remixicon/react';
import type { LossCut, LossesReportOut } from '@/shared/api/endpoints/losses';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { СтруктураСуммы } from '@/shared/reports/СтруктураСуммы';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { useLossesReport } from '../queries';
import { ЛЮДИ, СЛУЧАИ, разрез } from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

export function LossesBlock({ период }: { период: Period }) {
  const запрос = useLossesReport(период.year, период.month);
  return (
    <Block title="Невозвратные потери за месяц" icon={RiShieldLine}>
      <div data-блок="потери">
        <СостоянияБлока
          запрос={запрос}
          subject="невозвратные потери"
          пусто={(d) => d.items.length === 0}
          empty={
            <ПустойБлок
              icon={RiShieldLine}
              title="За этот месяц потерь нет"
              description="Ни одного списанного долга и ни одного невозвращённого остатка. Здесь появится разбивка по билетам, форме, подотчётным средствам и авансам, если что-то признают невозвратным."
            />
          }
        >
          {(d) => <Потери d={d} />}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

function Потери({ d }: { d: LossesReportOut }) {
  const случаев = countLabel(d.total_cases, СЛУЧАИ);
  return (
    <div className="flex flex-col gap-5">
      <MetricRow columns={2}>
        <Metric
          label="Потеряно за месяц"
          value={formatKopecks(d.total_amount)}
          note={случаев}
          tone="важный"
        />
        {d.total_all_time != null && (
          <Metric
            label="Потеряно за всё время"
            value={formatKopecks(d.total_all_time)}
            note="накопленным итогом"
          />
        )}
      </MetricRow>
      <СтруктураСуммы
        label="На чём потеряли"
        total={d.total_amount}
        showTotal={false}
        footnote={случаев}
        nameHeader="Причина"
        rows={d.items.map((i) => ({
          id: i.loss_type,
          title: i.title,
          subtitle: `${countLabel(i.people, ЛЮДИ)}, ${countLabel(i.cases, СЛУЧАИ)}`,
          amount: i.amount,
        }))}
      />
      <div className="grid gap-5 md:grid-cols-2">
        <РазрезПотерь
          title="У кого потеряли"
          rows={d.by_employee}
          пусто="Ни за кем: потери этого месяца не привязаны к людям"
        />
        <РазрезПотерь
          title="Кто признал невозвратными"
          rows={d.by_decider}
          пусто="Решений в этом месяце не принимали"
        />
      </div>
    </div>
  );
}

export function РазрезПотерь({
  title,
  rows,
  пусто,
}: {
  title: string;
  rows: readonly LossCut[] | undefined;
  пусто: string;
}) {
  const { строки, ещё } = разрез(rows);
  return (
    <section className="flex flex-col gap-2" aria-label={title} data-разрез={title}>
      <h3 className="text-label-sm text-text-strong-950">{title}</h3>
      {строки.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">{пусто}</p>
      ) : (
        <Список label={title}>
          {строки.map((r, i) => (
            <СтрокаСписка
              key={r.key ?? `без-ключа-${i}`}
              data-строка-разреза=""
              название={r.title}
              справа={formatRubles(r.amount)}
            />
          ))}
        </Список>
      )}
      {ещё && <p className="text-paragraph-xs text-text-sub-600">{ещё}</p>}
    </section>
  );
}
