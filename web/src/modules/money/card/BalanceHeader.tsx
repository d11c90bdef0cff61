// The balance of one accountable person, above every tab of the card: the one main figure, its
// parts right under it, money on its way between people, and the server's check that every issued
// kopeck is in exactly one state.
// Decisions:
// - The server's explanation is shown only when the company owes the person: a negative balance
//   without words reads as a calculation error, while in the ordinary case the three parts under
//   the balance say the same.
// - The parts stand right under the balance, not pushed to the far edge, so they read as its parts;
//   the rejected sum is for reference only and muted.
// - The invariant is always shown: agreement is a result too, and silence would read as if no check
//   had been made. A failed check is a warning.
import type { PersonCardOut } from '@/shared/api/endpoints/accountable';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import * as Alert from '@/shared/ui/alert';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { LEVEL_TITLES } from '../dictionaries';

export function BalanceHeader({ person }: { person: PersonCardOut }) {
  const b = person.balance;
  return (
    <div className="flex flex-col gap-3" data-баланс="">
      <Metric
        label={`Неподтверждённый остаток · ${LEVEL_TITLES[person.level]}`}
        value={formatKopecks(b.unconfirmed_balance)}
        tone="главный"
      />
      {b.company_owes && <p className="text-paragraph-sm text-text-sub-600">{b.explanation}</p>}
      <MetricRow columns={3} className="max-w-xl">
        <Metric label="На рассмотрении" value={formatKopecks(b.under_review)} />
        <Metric label="Не отчитано" value={formatKopecks(b.not_reported)} />
        <Metric label="Отклонено · справочно" value={formatKopecks(b.rejected)} tone="приглушённый" />
      </MetricRow>
      {b.in_transit_out > 0 && (
        <Alert.Root variant="lighter" status="information" size="small">
          {formatRubles(b.in_transit_out)} передаётся другому лицу, получатель ещё не подтвердил. У вас сумма
          пока не списана, у него не зачислена.
        </Alert.Root>
      )}
      {b.in_transit_in > 0 && (
        <Alert.Root variant="lighter" status="information" size="small">
          Вам передают {formatRubles(b.in_transit_in)}. Пока вы не подтвердили получение, сумма не числится ни
          на вас, ни на передающем.
        </Alert.Root>
      )}
      {person.invariant_ok ? (
        <p className="text-paragraph-xs text-text-soft-400" data-сверка="сошлась">
          {person.invariant_text}
        </p>
      ) : (
        <Alert.Root variant="lighter" status="warning" size="small" data-сверка="разошлась">
          {person.invariant_text}
        </Alert.Root>
      )}
    </div>
  );
}
