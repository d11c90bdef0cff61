// Block "Кому перевести" of the summary: how much of the month's payout has been transferred, what
// remains, and the first twelve rows of the register handed to the bank client (the rest are in
// the export).
// Decisions:
// - The remainder to transfer is the one subtraction done here (payout minus transferred): both
//   terms are the register's own totals.
// - People with zero to pay are not in the register, so "Всего за месяц" names the summary's larger
//   head count beside the register's when both are known; the summary is read under its own key,
//   which the cost block above asks already (one request for both).
// - Only the last four digits of the payout requisites ever reach the screen.
import { RiHandCoinLine } from '@remixicon/react';
import {
  exportPayoutRegister,
  type PayoutRegisterOut,
  type PayrollSummaryOut,
  type ReportScope,
} from '@/shared/api/endpoints/reports';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { ДоляОтЦелого } from '@/shared/reports/ДоляОтЦелого';
import { ExportButton } from '@/shared/reports/ExportButton';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { usePayoutRegister, usePayrollSummary } from '../queries';
import { ЛЮДИ, первыеВыплаты, подписьВыплаты, примечаниеВсего } from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

export function PayoutBlock({ период, scope }: { период: Period; scope: ReportScope }) {
  const реестр = usePayoutRegister(период.year, период.month, scope);
  const сводка = usePayrollSummary(период.year, период.month, scope);
  const р = реестр.data;
  return (
    <Block
      title="Кому перевести"
      icon={RiHandCoinLine}
      note={р ? `${countLabel(р.total_employees, ЛЮДИ)} на ${formatRubles(р.total_payout)}` : undefined}
      action={
        <span data-печать="скрыть">
          <ExportButton
            что="реестр выплат"
            собрать={() => exportPayoutRegister({ year: период.year, month: период.month, ...scope })}
          />
        </span>
      }
    >
      <div data-блок="выплаты">
        <СостоянияБлока
          запрос={реестр}
          subject="реестр выплат"
          пусто={(d) => d.items.length === 0}
          empty={
            <ПустойБлок
              title="Переводить пока нечего"
              description="За этот месяц ни по одной ведомости нет положительной суммы к выплате. Она появится, когда ведомости посчитают."
            />
          }
        >
          {(d) => <Реестр р={d} сводка={сводка.data} />}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

function Реестр({ р, сводка }: { р: PayoutRegisterOut; сводка: PayrollSummaryOut | undefined }) {
  const { строки, ещё } = первыеВыплаты(р.items);
  return (
    <div className="flex flex-col gap-5">
      <ДоляОтЦелого
        value={р.paid_total}
        max={р.total_payout}
        подпись={`переведено ${р.paid_employees} из ${р.total_employees}`}
        когдаНеизвестно="К выплате за месяц ничего не вышло: делить не от чего."
      />
      <MetricRow columns={3}>
        <Metric
          label="Осталось перевести"
          value={formatKopecks(р.total_payout - р.paid_total)}
          note={countLabel(р.total_employees - р.paid_employees, ЛЮДИ)}
          tone="важный"
        />
        <Metric
          label="Уже переведено"
          value={formatKopecks(р.paid_total)}
          note={countLabel(р.paid_employees, ЛЮДИ)}
        />
        <Metric
          label="Всего за месяц"
          value={formatKopecks(р.total_payout)}
          note={примечаниеВсего(р, сводка)}
        />
      </MetricRow>
      <Список label="Реестр выплат">
        {строки.map((r) => (
          <СтрокаСписка
            key={`${r.employee_id}|${r.legal_entity_id}`}
            data-выплата={r.employee_id}
            название={r.employee_name}
            подпись={подписьВыплаты(r)}
            справа={
              <>
                {r.is_paid && (
                  <Badge.Root variant="lighter" color="green" size="medium">
                    Выплачено
                  </Badge.Root>
                )}
                <span>{formatRubles(r.total_payout)}</span>
              </>
            }
          />
        ))}
      </Список>
      {ещё && (
        <p className="text-paragraph-xs text-text-sub-600" data-ещё-реестра="">
          {ещё}
        </p>
      )}
    </div>
  );
}
