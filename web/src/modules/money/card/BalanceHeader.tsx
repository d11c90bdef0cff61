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
// - Every figure fails on its own: a sum that cannot be shown, or a balance that did not come at
//   all, shows the marker in its figure; an unknown level shows its code, a missing one the dash (the
//   label once read "Неподтверждённый остаток · undefined").
import type { BalanceOut, PersonCardOut } from '@/shared/api/endpoints/accountable';
import { formatRubles } from '@/shared/money/format';
import * as Alert from '@/shared/ui/alert';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { drawOr } from '@/shared/ui/unreadable';
import { LEVEL_TITLES } from '../dictionaries';
import { ВНЕШНИЙ_ТЕКСТ, названиеКода, сумма, текст } from '../показ';

export function BalanceHeader({ person }: { person: PersonCardOut }) {
  const b: Partial<BalanceOut> = person.balance ?? {};
  const id = person.id;
  return (
    <div className="flex flex-col gap-3" data-баланс="">
      <Metric
        label={`Неподтверждённый остаток · ${названиеКода(LEVEL_TITLES, person.level)}`}
        value={сумма(b.unconfirmed_balance, 'balance.unconfirmed_balance', id)}
        tone="главный"
      />
      {b.company_owes === true && (
        <p className={`text-paragraph-sm text-text-sub-600 ${ВНЕШНИЙ_ТЕКСТ}`}>{текст(b.explanation)}</p>
      )}
      <MetricRow columns={3} className="max-w-xl">
        <Metric label="На рассмотрении" value={сумма(b.under_review, 'balance.under_review', id)} />
        <Metric label="Не отчитано" value={сумма(b.not_reported, 'balance.not_reported', id)} />
        <Metric
          label="Отклонено · справочно"
          value={сумма(b.rejected, 'balance.rejected', id)}
          tone="приглушённый"
        />
      </MetricRow>
      {(b.in_transit_out ?? 0) > 0 && (
        <Alert.Root variant="lighter" status="information" size="small">
          {drawOr(() => formatRubles(b.in_transit_out), 'balance.in_transit_out', id)} передаётся другому
          лицу, получатель ещё не подтвердил. У вас сумма пока не списана, у него не зачислена.
        </Alert.Root>
      )}
      {(b.in_transit_in ?? 0) > 0 && (
        <Alert.Root variant="lighter" status="information" size="small">
          Вам передают {drawOr(() => formatRubles(b.in_transit_in), 'balance.in_transit_in', id)}. Пока вы не
          подтвердили получение, сумма не числится ни на вас, ни на передающем.
        </Alert.Root>
      )}
      {person.invariant_ok === true ? (
        <p className={`text-paragraph-xs text-text-soft-400 ${ВНЕШНИЙ_ТЕКСТ}`} data-сверка="сошлась">
          {текст(person.invariant_text)}
        </p>
      ) : (
        <Alert.Root variant="lighter" status="warning" size="small" data-сверка="разошлась">
          <span className={ВНЕШНИЙ_ТЕКСТ}>{текст(person.invariant_text)}</span>
        </Alert.Root>
      )}
    </div>
  );
}
