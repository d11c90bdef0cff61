// Block "Сколько стоит месяц" of the summary: the twelve-month series first (whether the cost grows
// is asked before how much this month costs), then the month's totals chain as a formula — accrued
// minus the official part minus advance and deductions equals the payout — the warning when the
// chain does not add up, and one row per pay sheet.
// Decisions:
// - Every total is the server's; the only arithmetic here is the chain check (see ./сводка).
// - A month without sheets shows its empty state alone: the series of earlier months is not shown
//   either, since it would answer a question the empty month does not raise.
// - A sheet whose sum is unknown shows "—" and the reason is named once under the list.
import { RiCalculatorLine } from '@remixicon/react';
import {
  exportPayrollSummary,
  type PayrollSummaryOut,
  type ReportScope,
} from '@/shared/api/endpoints/reports';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { ExportButton } from '@/shared/reports/ExportButton';
import { СтоимостьМесяца } from '@/shared/reports/СтоимостьМесяца';
import { formatDataAsOf } from '@/shared/time/format';
import type { Period } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { usePayrollSummary, usePayrollTrend } from '../queries';
import {
  оНеизвестныхСуммах,
  предупреждениеЦепочки,
  примечаниеКВыплате,
  расхождениеЦепочки,
  строкиВедомостей,
} from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

/** "данные на …" of the answer's slice; nothing when the moment is not a valid one. */
function срезДанных(generatedAt: string | undefined): string | undefined {
  if (!generatedAt) return undefined;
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
                <СтоимостьМесяца data={ряд.data} showHeadline={false} />
              )}
              <Месяц d={d} />
            </div>
          )}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

const тише = (сумма: number) => (сумма === 0 ? 'приглушённый' : 'обычный');

function Месяц({ d }: { d: PayrollSummaryOut }) {
  const удержано = d.total_advance_withheld + d.total_deductions;
  const предупреждение = предупреждениеЦепочки(расхождениеЦепочки(d));
  const строки = строкиВедомостей(d.items);
  const оНеизвестных = оНеизвестныхСуммах(строки);
  return (
    <div className="flex flex-col gap-4">
      <MetricRow columns={4}>
        <Metric label="Начислено" value={formatKopecks(d.total_accrued)} />
        <Metric
          label="− Официальная часть"
          value={formatKopecks(d.total_official)}
          note="вычитается до удержаний"
          tone={тише(d.total_official)}
        />
        <Metric
          label="− Аванс и удержания"
          value={formatKopecks(удержано)}
          note="аванс, форма, билеты, обучение, штрафы"
          tone={тише(удержано)}
        />
        <Metric
          label="= К выплате"
          value={formatKopecks(d.total_payout)}
          note={примечаниеКВыплате(d)}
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
        {строки.map((с) => (
          <СтрокаСписка
            key={с.id}
            data-ведомость={с.id}
            название={с.название}
            подпись={с.подпись}
            справа={formatRubles(с.сумма)}
          />
        ))}
      </Список>
      {оНеизвестных && (
        <p className="text-paragraph-xs text-text-sub-600" data-прочерк="">
          {оНеизвестных}
        </p>
      )}
    </div>
  );
}
