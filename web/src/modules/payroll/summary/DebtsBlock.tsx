// Block "Долги сотрудников" of the summary: what remains to be repaid, what was withheld in the
// month, the remainder by debt type and the people who left with a debt.
// Decisions:
// - Debts take the month and the legal entity only (a debt belongs to a person, and it is withheld
//   from that entity's sheets); with a customer or a site chosen the block says that this filter
//   does not apply here, rather than showing the whole company's debts as if narrowed.
// - An empty list before the old debts were carried over must never read as "nobody owes": the
//   empty wording follows the carry-over flag (the shared wording of an empty debts list of
//   everybody), and only after the carry-over says "Действующих долгов нет".
// - The server computes no shares for debts; the composition widget computes them. Its own total
//   is switched off, as the same figure stands in the row above.
// - Each figure and row reads its own fields; a debt type that cannot be read is left out of the
//   composition and named under it with the marker, and with the remainder unreadable the shares
//   show the marker too (a share of an unknown whole is no share).
import { RiScales3Line, RiHandCoinLine } from '@remixicon/react';
import { exportDebts, type DebtsReportOut, type LeavingDebtor } from '@/shared/api/endpoints/reports';
import { пустоУВсех, состояниеПереноса, useПереносДолгов } from '@/shared/debts/перенос';
import { ExportButton } from '@/shared/reports/ExportButton';
import { СтруктураСуммы, type СтрокаСтруктуры } from '@/shared/reports/СтруктураСуммы';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { useDebtsReport } from '../queries';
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
import { ДОЛГИ, ЛЮДИ, ТИПЫ_ДОЛГА } from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

export function DebtsBlock({
  период,
  legalEntityId,
  отборПоОбъекту,
}: {
  период: Period;
  legalEntityId: string | undefined;
  /** A customer or a site is chosen, which this block does not apply. */
  отборПоОбъекту: boolean;
}) {
  const запрос = useDebtsReport(период.year, период.month, legalEntityId);
  const перенос = состояниеПереноса(useПереносДолгов());
  const пусто =
    перенос === 'перенесены'
      ? {
          title: 'Действующих долгов нет',
          description:
            'Ни за кем не числится форма, билет, обучение или удостоверение. Появится долг — здесь будет его тип, остаток и сколько удержано за месяц.',
        }
      : пустоУВсех(перенос);
  return (
    <Block
      title="Долги сотрудников"
      icon={RiScales3Line}
      note={
        отборПоОбъекту
          ? 'Отбор по заказчику и объекту здесь не применяется: долг числится за человеком, а не за объектом'
          : undefined
      }
      action={
        <span data-печать="скрыть">
          <ExportButton
            что="реестр долгов"
            собрать={() =>
              exportDebts({ year: период.year, month: период.month, legal_entity_id: legalEntityId })
            }
          />
        </span>
      }
    >
      <div data-блок="долги">
        <СостоянияБлока
          запрос={запрос}
          subject="долги сотрудников"
          пусто={(d) => d.items.length === 0}
          empty={<ПустойБлок icon={RiHandCoinLine} title={пусто.title} description={пусто.description} />}
        >
          {(d) => <Долги d={d} />}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

/** A debt type as a row of the composition; throws on a field it cannot read. */
function типДолга(i: unknown): СтрокаСтруктуры {
  const people = счёт(поле(i, 'people'), 'people');
  const debts = счёт(поле(i, 'debts'), 'debts');
  return {
    id: нужныйТекст(поле(i, 'debt_type'), 'debt_type'),
    title: нужныйТекст(поле(i, 'title'), 'title'),
    subtitle: `${countLabel(people, ЛЮДИ)}, ${countLabel(debts, ДОЛГИ)}`,
    amount: копейки(поле(i, 'outstanding_total'), 'outstanding_total'),
    note: рублями(поле(i, 'repaid_in_period'), 'repaid_in_period'),
  };
}

function Долги({ d }: { d: DebtsReportOut }) {
  const уволены = d.leaving_with_debt;
  const типы = разобрать(d.items, типДолга, 'debt_type');
  const остаток = попытка(() => копейки(d.total_outstanding, 'total_outstanding'), null);
  const строки = остаток === null ? типы.строки.map((r) => ({ ...r, percent: Number.NaN })) : типы.строки;
  return (
    <div className="flex flex-col gap-5">
      <MetricRow columns={3}>
        <Metric
          label="Осталось погасить"
          value={показать(() => суммой(d.total_outstanding, 'total_outstanding'))}
          note={countLabel(d.items.length, ТИПЫ_ДОЛГА)}
          tone="важный"
        />
        <Metric label="Удержано за месяц" value={показать(() => суммой(d.total_repaid, 'total_repaid'))} />
        <Metric
          label="Уволены с долгом"
          value={String(уволены.length)}
          note={уволены.length === 0 ? 'решать не по кому' : 'по каждому нужно решение'}
        />
      </MetricRow>
      <СтруктураСуммы
        label="Из чего сложился остаток"
        total={остаток ?? 0}
        showTotal={false}
        nameHeader="Тип долга"
        noteHeader="Удержано за месяц"
        rows={строки}
      />
      <НеПрочитанные сбои={типы.сбои} что="Не вошли в разбивку" />
      {уволены.length > 0 && (
        <div className="rounded-xl border border-warning-base p-4" data-уволены-с-долгом="">
          <p className="text-label-sm text-text-strong-950">Уволены, но долг остался</p>
          <p className="text-paragraph-sm text-text-sub-600">
            Расчёт по ним заблокирован, пока по каждому долгу не принято решение: удержать, списать или
            реструктурировать.
          </p>
          <Список label="Уволены с долгом">
            {уволены.map((u, место) => {
              const id = idПоКлючу(u, 'employee_id');
              return (
                <СтрокаИлиМетка key={id ?? `#${место}`} record={u} id={id} as="li" className="py-2.5">
                  <Уволен u={u} />
                </СтрокаИлиМетка>
              );
            })}
          </Список>
        </div>
      )}
    </div>
  );
}

function Уволен({ u }: { u: LeavingDebtor }) {
  return (
    <СтрокаСписка
      data-уволен={u.employee_id}
      название={<Имя>{нужныйТекст(u.employee_name, 'employee_name')}</Имя>}
      справа={рублями(u.outstanding, 'outstanding')}
    />
  );
}
