// The month's reconciliation of a cash-flow register as a formula: issued − spent (− returned) =
// left, every figure as the server computed it.
// Decisions:
// - One test (`естьСверка`) decides the block, and the screen repeats the spending total large
//   only without it, so the total shows exactly once.
// - No block without both `issued_total` and `left_total` (the server builds none for readers the
//   desk does not pay, under a person filter, or in older answers), since a row claiming nothing
//   was issued would be untrue for a person paid by transfer.
// - The operator stands in the label (typographic minus), the remainder carries no sign ("сверх
//   выданного"), and a zero return adds no term.
// - Under a legal-entity filter returns are left out, and the row says so.
// - Each figure fails on its own: an unshowable sum or count shows the marker in its figure.
import { RiScales3Line } from '@remixicon/react';
import type { ReactNode } from 'react';
import type { CashFlowReportOut } from '@/shared/api/endpoints/reports';
import { formatRubles } from '@/shared/money/format';
import type { PluralForms } from '@/shared/text/plural';
import { Block } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { сумма, счёт } from '../показ';

export const ISSUE_FORMS: PluralForms = ['выдача', 'выдачи', 'выдач'];
export const ACCEPTED_CLAIM_FORMS: PluralForms = ['принятая заявка', 'принятые заявки', 'принятых заявок'];

type Сверка = Pick<CashFlowReportOut, 'issued_total' | 'left_total'>;

/** Whether the report carries the reconciliation: `issued_total` and `left_total` both present. */
export function естьСверка(данные: Сверка): boolean {
  return данные.issued_total != null && данные.left_total != null;
}

export interface СверкаМесяцаProps {
  данные: CashFlowReportOut;
  /** The month in words, lower case, taken from the data. */
  месяц: string;
  юрлицоВыбрано: boolean;
  срез?: ReactNode;
}

export function СверкаМесяца({ данные, месяц, юрлицоВыбрано, срез }: СверкаМесяцаProps) {
  if (!естьСверка(данные)) return null;
  const вернули = данные.returned_total ?? 0;
  const осталось = данные.left_total ?? 0;
  const сверх = осталось < 0;
  const рубли = (value: unknown, поле: string) => сумма(value, поле, undefined, formatRubles);
  return (
    <Block title="Сверка месяца" icon={RiScales3Line} note={срез}>
      <div className="flex flex-col gap-3" data-сверка="">
        <MetricRow columns={вернули > 0 ? 4 : 3}>
          <Metric
            label={`Выдано за ${месяц}`}
            value={рубли(данные.issued_total, 'issued_total')}
            note={счёт(данные.issued_count ?? 0, ISSUE_FORMS, 'issued_count')}
          />
          <Metric
            label={'\u2212 Потрачено'}
            value={рубли(данные.total_amount, 'total_amount')}
            note={счёт(данные.total_claims, ACCEPTED_CLAIM_FORMS, 'total_claims')}
          />
          {вернули > 0 && (
            <Metric
              label={'\u2212 Вернули в кассу'}
              value={рубли(вернули, 'returned_total')}
              note="в этом месяце"
            />
          )}
          <Metric
            label={сверх ? '= Потрачено сверх выданного' : '= Осталось'}
            value={рубли(typeof осталось === 'number' ? Math.abs(осталось) : осталось, 'left_total')}
            tone="важный"
            note={
              сверх
                ? 'принятый расход больше выдач за этот месяц'
                : 'от выданного в этом месяце; остаток на руках на вкладке «Подотчёт»'
            }
          />
        </MetricRow>
        {данные.returned_total == null && юрлицоВыбрано && (
          <p className="text-paragraph-xs text-text-sub-600">
            Возвраты по юрлицам не разделены: в сверке не учтены
          </p>
        )}
      </div>
    </Block>
  );
}
