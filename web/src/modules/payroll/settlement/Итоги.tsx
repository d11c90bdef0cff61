// The totals of one legal entity, read as a formula: accrued − advance − official − deductions
// (± the adjustment) = due for the whole time; then what is paid and what is left to pay.
// Decisions:
// - Money never computed is not zero: when some sheet of the entity has no money and nothing is
//   left to pay, every sum but the paid one shows "—" with "Итог пока не посчитан" and the
//   reasons, and "платить нечего" or "всё выплачено" are said only of a computed total.
// - "Уже выплачено" is always a number: payments are facts known for any sheet.
// - The adjustment is a term of its own, its sign in the label as for the other terms, and only
//   when it is not zero; its name says which kind of difference it is.
// - A reason about the tariff links to the person's assignments, where the tariff is filled in;
//   reasons about hours get no link, since the gaps block names their steps.
// - Each figure reads its own total: one that cannot be read (a float, an amount beyond 2^53, a
//   missing total) shows the marker in its place; the note under the remainder is said only on
//   totals that were read.
import { RiAlertLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { PayslipPeriodBlock, PayslipPeriodTotals } from '@/shared/api/endpoints/payslip';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as LinkButton from '@/shared/ui/link-button';
import { Metric, MetricRow, type MetricTone } from '@/shared/ui/metric';
import { НЕИЗВЕСТНО, итогНеизвестен, непосчитанноеВБлоках, поправкаИтога, сЗаглавной } from './тексты';
import { суммой } from '../чтение';
import { показать } from '../sheets/чтение';

export interface ИтогЮрлицаProps {
  итог: PayslipPeriodTotals;
  заголовок: string;
  фраза: string | null;
  блоки: readonly PayslipPeriodBlock[];
  предварительно: boolean;
  человек: string;
}

/** The note under "Осталось выплатить", by the first rule that applies. */
export function пояснениеОстатка(
  итог: PayslipPeriodTotals,
  неизвестен: boolean,
  частичный: boolean,
  предварительно: boolean,
): string {
  if (неизвестен) return 'сколько платить, пока неизвестно';
  if (итог.overpaid > 0)
    return `выплачено на ${formatRubles(итог.overpaid)} больше, чем положено: система сама ничего не удерживает`;
  if (итог.remaining === 0 && предварительно)
    return итог.to_issue !== 0
      ? 'по посчитанному всё выплачено, итог предварительный'
      : 'по посчитанному ноль, итог предварительный';
  if (итог.remaining === 0) return итог.to_issue !== 0 ? 'всё выплачено' : 'платить нечего';
  if (итог.remaining_unapproved > 0)
    return `из них ${formatRubles(итог.remaining_unapproved)} по ведомостям в работе: там сумма ещё может измениться`;
  if (частичный) return 'по посчитанному, итог неполный';
  return 'к выдаче за всё время минус выплаченное';
}

export function ИтогЮрлица({ итог, заголовок, фраза, блоки, предварительно, человек }: ИтогЮрлицаProps) {
  const непосчитано = непосчитанноеВБлоках(блоки);
  const неизвестен = итогНеизвестен(непосчитано, итог);
  const частичный = !неизвестен && непосчитано.без > 0;
  const сумма = (v: number, field: string) =>
    неизвестен ? НЕИЗВЕСТНО : показать(() => суммой(v, field), field);
  const тон = (v: number): MetricTone => (неизвестен || v === 0 ? 'приглушённый' : 'обычный');
  const поправка = неизвестен ? 0 : итог.adjustment;
  const слова = typeof поправка === 'number' && поправка !== 0 ? поправкаИтога(поправка, блоки) : null;
  const проТариф = непосчитано.причины.some((п) => п.toLowerCase().includes('тариф'));

  return (
    <Block title={заголовок} note={фраза ?? undefined}>
      <div className="flex flex-col gap-4" data-итог-юрлица={итог.legal_entity_id}>
        {неизвестен && (
          <Alert.Root variant="lighter" status="warning" size="small" role="status" data-итог-неизвестен="">
            <Alert.Icon as={RiAlertLine} />
            <div className="flex flex-col gap-1">
              <p className="text-label-sm">Итог пока не посчитан</p>
              <ul className="list-disc pl-5">
                {непосчитано.причины.map((п) => (
                  <li key={п}>{сЗаглавной(п)}</li>
                ))}
              </ul>
              {проТариф && (
                <div data-печать="скрыть">
                  <LinkButton.Root variant="primary" size="small" underline asChild>
                    <Link to={`/people/employees/r/${encodeURIComponent(человек)}?tab=assignments`}>
                      Открыть назначения человека: тариф заполняют там
                    </Link>
                  </LinkButton.Root>
                </div>
              )}
            </div>
          </Alert.Root>
        )}
        <MetricRow columns={слова ? 6 : 5}>
          <Metric
            label="Начислено"
            value={сумма(итог.accruals_total, 'accruals_total')}
            tone={неизвестен ? 'приглушённый' : 'обычный'}
            note={итог.bonus > 0 ? 'по часам и тарифу, вместе с премией' : 'по часам и тарифу'}
          />
          <Metric
            label="− Аванс"
            value={сумма(итог.advance, 'advance')}
            tone={тон(итог.advance)}
            note="выданный и удержанный"
          />
          <Metric
            label="− Официально"
            value={сумма(итог.official_total, 'official_total')}
            tone={тон(итог.official_total)}
            note="вычитается до остальных удержаний"
          />
          <Metric
            label="− Удержания"
            value={сумма(итог.deductions_total, 'deductions_total')}
            tone={тон(итог.deductions_total)}
            note="форма, билеты, обучение, штрафы"
          />
          {слова && (
            <Metric
              label={слова.метка}
              value={показать(() => formatKopecks(Math.abs(поправка)), 'adjustment')}
              note={слова.пояснение}
            />
          )}
          <Metric
            label="= К выдаче за всё время"
            value={сумма(итог.to_issue, 'to_issue')}
            tone={неизвестен ? 'приглушённый' : 'важный'}
            note={неизвестен ? 'не посчитано' : 'то же число, что «К выдаче за все время» в листе расчёта'}
          />
        </MetricRow>
        <MetricRow columns={2}>
          <Metric
            label="Уже выплачено"
            value={показать(() => суммой(итог.paid, 'paid'), 'paid')}
            tone={итог.paid === 0 ? 'приглушённый' : 'обычный'}
            note={итог.paid === 0 ? 'отметок о переводе нет' : 'отметки о переводе и выплаченные ведомости'}
          />
          <Metric
            label="Осталось выплатить"
            value={сумма(итог.remaining, 'remaining')}
            tone={неизвестен ? 'приглушённый' : 'главный'}
            note={показать(() => пояснениеОстатка(итог, неизвестен, частичный, предварительно))}
          />
        </MetricRow>
        {частичный && (
          <p className="text-paragraph-sm text-text-sub-600" data-без-расчёта="">
            Ведомостей без расчёта: {непосчитано.без} из {непосчитано.всего}. В итог они не вошли, причины
            названы ниже, в таблице.
          </p>
        )}
      </div>
    </Block>
  );
}
