// Block "Невозвратные потери за месяц" of the summary: what was lost in the month (and, beside it,
// over all time), on what, at whom, and who decided that it would not come back.
// Decisions:
// - Losses take the month alone: a loss belongs to a person, and there is no cut by sites, since
//   binding a loss through today's assignment would put a past loss where the person stands now.
// - The accumulated figure stands next to the monthly one, never instead of it, and only when the
//   server sends it.
// - Each cut shows its first five rows in the order received and says how many there are in all.
// - Each figure and row reads its own fields; a loss type that cannot be read is left out of the
//   composition and named under it with the marker.
import { RiShieldLine } from '@remixicon/react';
import type { LossCut, LossesReportOut } from '@/shared/api/endpoints/losses';
import { СтруктураСуммы, type СтрокаСтруктуры } from '@/shared/reports/СтруктураСуммы';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { useLossesReport } from '../queries';
import {
  Имя,
  НеПрочитанные,
  СтрокаИлиМетка,
  idПоКлючу,
  нужныйТекст,
  разобрать,
  рублями,
  суммой,
} from '../чтение';
import { копейки, показать, попытка, поле, счёт } from '../sheets/чтение';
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

/** A loss type as a row of the composition; throws on a field it cannot read. */
function видПотери(i: unknown): СтрокаСтруктуры {
  const people = счёт(поле(i, 'people'), 'people');
  const cases = счёт(поле(i, 'cases'), 'cases');
  return {
    id: нужныйТекст(поле(i, 'loss_type'), 'loss_type'),
    title: нужныйТекст(поле(i, 'title'), 'title'),
    subtitle: `${countLabel(people, ЛЮДИ)}, ${countLabel(cases, СЛУЧАИ)}`,
    amount: копейки(поле(i, 'amount'), 'amount'),
  };
}

function Потери({ d }: { d: LossesReportOut }) {
  const случаев = попытка(() => countLabel(счёт(d.total_cases, 'total_cases'), СЛУЧАИ), null);
  const виды = разобрать(d.items, видПотери, 'loss_type');
  const всего = попытка(() => копейки(d.total_amount, 'total_amount'), null);
  const строки = всего === null ? виды.строки.map((r) => ({ ...r, percent: Number.NaN })) : виды.строки;
  return (
    <div className="flex flex-col gap-5">
      <MetricRow columns={2}>
        <Metric
          label="Потеряно за месяц"
          value={показать(() => суммой(d.total_amount, 'total_amount'))}
          note={случаев ?? показать(() => countLabel(счёт(d.total_cases, 'total_cases'), СЛУЧАИ))}
          tone="важный"
        />
        {d.total_all_time != null && (
          <Metric
            label="Потеряно за всё время"
            value={показать(() => суммой(d.total_all_time, 'total_all_time'))}
            note="накопленным итогом"
          />
        )}
      </MetricRow>
      <СтруктураСуммы
        label="На чём потеряли"
        total={всего ?? 0}
        showTotal={false}
        footnote={случаев ?? undefined}
        nameHeader="Причина"
        rows={строки}
      />
      <НеПрочитанные сбои={виды.сбои} что="Не вошли в разбивку" />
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
          {строки.map((r, i) => {
            const id = idПоКлючу(r, 'key');
            return (
              <СтрокаИлиМетка key={id ?? `без-ключа-${i}`} record={r} id={id} as="li" className="py-2.5">
                <СтрокаРазреза r={r} />
              </СтрокаИлиМетка>
            );
          })}
        </Список>
      )}
      {ещё && <p className="text-paragraph-xs text-text-sub-600">{ещё}</p>}
    </section>
  );
}

function СтрокаРазреза({ r }: { r: LossCut }) {
  return (
    <СтрокаСписка
      data-строка-разреза=""
      название={<Имя>{нужныйТекст(r.title, 'title')}</Имя>}
      справа={рублями(r.amount, 'amount')}
    />
  );
}
