// Block "Сколько стоит месяц" of the summary: the twelve-month series first (whether the cost grows
// is asked before how much this month costs), then the month's totals chain as a formula — accrued
// minus the official part minus advance and deductions equals the payout — the warning when the
// chain does not add up, and one row per pay sheet.
// Decisions:
// - Every total is the server's; the only arithmetic here is the chain check (see ./сводка) and
//   the shown «− Аванс и удержания», which closes the row in the roubles it shows
//   (`closingTermKopecks`): rounded one by one, a chain that adds up in kopecks read a rouble off.
// - A month without sheets shows its empty state alone: the series of earlier months is not shown
//   either, since it would answer a question the empty month does not raise.
// - A sheet whose sum is unknown shows "—" and the reason is named once under the list.
// - Each figure and each sheet's row reads its own fields: one that cannot be read shows the
//   marker in its place and the chain check is left out (it cannot be made on a figure unknown).
import { RiCalculatorLine } from '@remixicon/react';
import {
  exportPayrollSummary,
  type PayrollSummaryOut,
  type ReportScope,
  type SitePayroll,
} from '@/shared/api/endpoints/reports';
import { DASH } from '@/shared/money/decimal';
import { closingTermKopecks, formatKopecks, formatRubles } from '@/shared/money/format';
import { ExportButton } from '@/shared/reports/ExportButton';
import { СтоимостьМесяца } from '@/shared/reports/СтоимостьМесяца';
import { formatDataAsOf } from '@/shared/time/format';
import type { Period } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { usePayrollSummary, usePayrollTrend } from '../queries';
import { Имя, СтрокаИлиМетка, idПоКлючу, суммой } from '../чтение';
import { копейки, показать, попытка } from '../sheets/чтение';
import {
  многоЮрлиц,
  оНеизвестныхСуммах,
  предупреждениеЦепочки,
  примечаниеКВыплате,
  расхождениеЦепочки,
  строкаВедомости,
  читаемыеСтроки,
} from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

/** "данные на …" of the answer's slice; nothing when the moment is not a valid text one. */
export function срезДанных(generatedAt: unknown): string | undefined {
  if (typeof generatedAt !== 'string' || generatedAt === '') return undefined;
  const момент = new Date(generatedAt);
  return Number.isNaN(момент.getTime()) ? undefined : formatDataAsOf(момент);
}

export function CostBlock({ период, scope }: { период: Period; scope: ReportScope }) {
  const сводка = usePayrollSummary(период.year, период.month, scope);
  const ряд = usePayrollTrend(период.year, период.month, scope);
  return (
    <Block
      title="Сколько стоит месяц"
      icon={RiCalculatorLine}
      note={срезДанных(сводка.data?.generated_at)}
      action={
        <span data-печать="скрыть">
          <ExportButton
            что="расчёт"
            собрать={() => exportPayrollSummary({ year: период.year, month: период.month, ...scope })}
          />
        </span>
      }
    >
      <div data-блок="стоимость">
        <СостоянияБлока
          запрос={сводка}
          subject="сводку по ведомостям"
          пусто={(d) => d.items.length === 0}
          empty={
            <ПустойБлок
              icon={RiCalculatorLine}
              title="За этот месяц ведомостей нет"
              description="Ведомость заводится на каждый объект: откройте «Ведомости» и нажмите «Создать ведомость»."
            />
          }
        >
          {(d) => (
            <div className="flex flex-col gap-5">
              {ряд.data && ряд.data.items.length > 0 && (
                <СтрокаИлиМетка record={ряд.data} id={undefined}>
                  <СтоимостьМесяца data={ряд.data} showHeadline={false} />
                </СтрокаИлиМетка>
              )}
              <Месяц d={d} />
            </div>
          )}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

const тише = (сумма: unknown) => (сумма === 0 ? 'приглушённый' : 'обычный');

/** What was withheld: the advance withheld and the deductions, each read on its own. */
const удержаноВсего = (d: PayrollSummaryOut) =>
  копейки(d.total_advance_withheld, 'total_advance_withheld') +
  копейки(d.total_deductions, 'total_deductions');

function Месяц({ d }: { d: PayrollSummaryOut }) {
  const удержано = попытка(() => удержаноВсего(d), null);
  const предупреждение = попытка(() => предупреждениеЦепочки(расхождениеЦепочки(d)), null);
  const сЮрлицом = многоЮрлиц(d.items);
  const оНеизвестных = оНеизвестныхСуммах(читаемыеСтроки(d.items));
  return (
    <div className="flex flex-col gap-4">
      <MetricRow columns={4}>
        <Metric label="Начислено" value={показать(() => суммой(d.total_accrued, 'total_accrued'))} />
        <Metric
          label="− Официальная часть"
          value={показать(() => суммой(d.total_official, 'total_official'))}
          note="вычитается до удержаний"
          tone={тише(d.total_official)}
        />
        <Metric
          label="− Аванс и удержания"
          value={показать(() =>
            formatKopecks(
              closingTermKopecks(удержаноВсего(d), d.total_accrued, [d.total_official], d.total_payout),
            ),
          )}
          note="аванс, форма, билеты, обучение, штрафы"
          tone={тише(удержано)}
        />
        <Metric
          label="= К выплате"
          value={показать(() => суммой(d.total_payout, 'total_payout'))}
          note={показать(() => примечаниеКВыплате(d))}
          tone="важный"
        />
      </MetricRow>
      {предупреждение && (
        <p
          role="note"
          className="rounded-lg bg-warning-lighter px-3 py-2 text-paragraph-sm text-text-strong-950"
          data-цепочка=""
        >
          {предупреждение}
        </p>
      )}
      <Список label="Ведомости месяца">
        {d.items.map((i, место) => {
          const id = idПоКлючу(i, 'payroll_id');
          return (
            <СтрокаИлиМетка key={id ?? `#${место}`} record={i} id={id} as="li" className="py-2.5">
              <Ведомость i={i} сЮрлицом={сЮрлицом} />
            </СтрокаИлиМетка>
          );
        })}
      </Список>
      {оНеизвестных && (
        <p className="text-paragraph-xs text-text-sub-600" data-прочерк="">
          {оНеизвестных}
        </p>
      )}
    </div>
  );
}

function Ведомость({ i, сЮрлицом }: { i: SitePayroll; сЮрлицом: boolean }) {
  const с = строкаВедомости(i, сЮрлицом);
  return (
    <СтрокаСписка
      data-ведомость={с.id}
      название={<Имя>{с.название}</Имя>}
      подпись={с.подпись}
      справа={с.сумма === null ? DASH : formatRubles(с.сумма)}
    />
  );
}
