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
// - Each figure, the share and each row read their own fields: one that cannot be read shows the
//   marker in its place, and the remainder is not subtracted from a term it cannot read.
import { RiHandCoinLine } from '@remixicon/react';
import {
  exportPayoutRegister,
  type PayoutRegisterOut,
  type PayoutRegisterRow,
  type PayrollSummaryOut,
  type ReportScope,
} from '@/shared/api/endpoints/reports';
import { formatKopecks } from '@/shared/money/format';
import { ДоляОтЦелого } from '@/shared/reports/ДоляОтЦелого';
import { ExportButton } from '@/shared/reports/ExportButton';
import { countLabel } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { usePayoutRegister, usePayrollSummary } from '../queries';
import { Имя, СтрокаИлиМетка, idПоКлючу, нужныйТекст, рублями, суммой } from '../чтение';
import { копейки, показать, счёт } from '../sheets/чтение';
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
      note={
        р
          ? показать(
              () =>
                `${countLabel(счёт(р.total_employees, 'total_employees'), ЛЮДИ)} на ${рублями(р.total_payout, 'total_payout')}`,
            )
          : undefined
      }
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

function Доля({ р }: { р: PayoutRegisterOut }) {
  return (
    <ДоляОтЦелого
      value={копейки(р.paid_total, 'paid_total')}
      max={копейки(р.total_payout, 'total_payout')}
      подпись={`переведено ${счёт(р.paid_employees, 'paid_employees')} из ${счёт(р.total_employees, 'total_employees')}`}
      когдаНеизвестно="К выплате за месяц ничего не вышло: делить не от чего."
    />
  );
}

const людей = (n: unknown, field: string) => countLabel(счёт(n, field), ЛЮДИ);

function Реестр({ р, сводка }: { р: PayoutRegisterOut; сводка: PayrollSummaryOut | undefined }) {
  const { строки, ещё } = первыеВыплаты(р.items);
  return (
    <div className="flex flex-col gap-5">
      <СтрокаИлиМетка record={р} id={undefined} as="p">
        <Доля р={р} />
      </СтрокаИлиМетка>
      <MetricRow columns={3}>
        <Metric
          label="Осталось перевести"
          value={показать(() =>
            formatKopecks(копейки(р.total_payout, 'total_payout') - копейки(р.paid_total, 'paid_total')),
          )}
          note={показать(() =>
            countLabel(
              счёт(р.total_employees, 'total_employees') - счёт(р.paid_employees, 'paid_employees'),
              ЛЮДИ,
            ),
          )}
          tone="важный"
        />
        <Metric
          label="Уже переведено"
          value={показать(() => суммой(р.paid_total, 'paid_total'))}
          note={показать(() => людей(р.paid_employees, 'paid_employees'))}
        />
        <Metric
          label="Всего за месяц"
          value={показать(() => суммой(р.total_payout, 'total_payout'))}
          note={показать(() => примечаниеВсего(р, сводка))}
        />
      </MetricRow>
      <Список label="Реестр выплат">
        {строки.map((r, место) => {
          const id = idПоКлючу(r, 'employee_id');
          return (
            <СтрокаИлиМетка
              key={`${id ?? `#${место}`}|${idПоКлючу(r, 'legal_entity_id') ?? ''}`}
              record={r}
              id={id}
              as="li"
              className="py-2.5"
            >
              <Выплата r={r} />
            </СтрокаИлиМетка>
          );
        })}
      </Список>
      {ещё && (
        <p className="text-paragraph-xs text-text-sub-600" data-ещё-реестра="">
          {ещё}
        </p>
      )}
    </div>
  );
}

function Выплата({ r }: { r: PayoutRegisterRow }) {
  return (
    <СтрокаСписка
      data-выплата={r.employee_id}
      название={<Имя>{нужныйТекст(r.employee_name, 'employee_name')}</Имя>}
      подпись={подписьВыплаты(r)}
      справа={
        <>
          {r.is_paid === true && (
            <Badge.Root variant="lighter" color="green" size="medium">
              Выплачено
            </Badge.Root>
          )}
          <span>{рублями(r.total_payout, 'total_payout')}</span>
        </>
      }
    />
  );
}
