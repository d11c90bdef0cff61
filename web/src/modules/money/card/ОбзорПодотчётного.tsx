// The overview tab of the accountable person's card: what passed through the person (with the
// personal reconciliation act), the person's debts, what changed in thirty days, and how the system
// treats the person (threshold, report age, whether the person still keeps accounts).
// Decisions:
// - The thirty-day strip shows only when money moved: a flat zero line would claim a quiet month
//   where the truth is that no money moved through the person.
// - "Не задан" is said with what it means (the row never turns red), and the report age in words
//   for the two cases a number would misread: nothing waits, and less than a day.
// - Each figure and block fails on its own: a sum, a report age or a state that cannot be shown
//   shows the marker in its figure; the strip stands in a boundary of its own.
import { RiSettings3Line } from '@remixicon/react';
import type { BalanceOut, PersonCardOut } from '@/shared/api/endpoints/accountable';
import { exportReconciliation } from '@/shared/api/endpoints/reports';
import { ExportButton } from '@/shared/reports/ExportButton';
import { ДеньгиВПолях } from '@/shared/reports/ДеньгиВПолях';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { сумма } from '../показ';
import { useCashTrend } from '../queries';
import { деньгиДвигались } from '../views/PeriodSummary';
import { давностьОтчёта } from './правила';
import { ДолгиСотрудника } from './ДолгиСотрудника';

function Overview({ person, onSettings }: { person: PersonCardOut; onSettings: () => void }) {
  const trend = useCashTrend({ days: 30, accountable_person_id: person.id });
  const b: Partial<BalanceOut> = person.balance ?? {};
  const id = person.id;
  return (
    <div className="flex flex-col gap-4">
      <Block
        title="Что прошло через человека"
        action={
          <ExportButton
            что="акт сверки"
            собрать={() => exportReconciliation({ accountable_person_id: person.id })}
          />
        }
      >
        <MetricRow columns={3}>
          <Metric label="Оборот выдач" value={сумма(b.issued, 'balance.issued', id)} note="за всё время" />
          <Metric label="Подтверждено чеками" value={сумма(b.confirmed, 'balance.confirmed', id)} />
          <Metric label="Списано" value={сумма(b.written_off, 'balance.written_off', id)} />
        </MetricRow>
      </Block>
      <ДолгиСотрудника employeeId={person.employee_id} employeeName={person.employee_name} />
      {деньгиДвигались(trend.data) && (
        <Block title="Что менялось за тридцать дней">
          <RecordBoundary resetKey={trend.data}>
            <ДеньгиВПолях data={trend.data} />
          </RecordBoundary>
        </Block>
      )}
      <Block
        title="Как система его ведёт"
        action={
          <Button.Root variant="neutral" mode="stroke" size="xsmall" type="button" onClick={onSettings}>
            <Button.Icon as={RiSettings3Line} />
            Настроить
          </Button.Root>
        }
      >
        <MetricRow columns={3}>
          {person.soft_limit === null ? (
            <Metric
              label="Порог подсветки"
              value="не задан"
              tone="приглушённый"
              note="пока не задан, строка в пульте не краснеет ни при какой сумме"
            />
          ) : (
            <Metric
              label="Порог подсветки"
              value={сумма(person.soft_limit, 'soft_limit', id)}
              note="выше него строка краснеет в пульте"
            />
          )}
          <Metric
            label="Давность отчёта"
            value={drawOr(() => давностьОтчёта(person.oldest_unreported_days), 'oldest_unreported_days', id)}
          />
          <Metric
            label="Состояние"
            value={
              typeof person.is_active === 'boolean' ? (
                person.is_active ? (
                  'действующее'
                ) : (
                  'отключено'
                )
              ) : (
                <Unreadable field="is_active" record={id} />
              )
            }
            tone={person.is_active === false ? 'приглушённый' : 'обычный'}
          />
        </MetricRow>
      </Block>
    </div>
  );
}
export { Overview as ОбзорПодотчётного };
