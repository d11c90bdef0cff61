// The balance of one accountable person, for the money area's own answers and for the assistant's:
// what was issued, what reports and returns closed, what travels between people, what is left.
// Decisions:
// - Only records in force count: a reversed record and its counter-record both leave the sums.
// - A transfer counts for the receiver once accepted; while pending it is "in transit" for both
//   sides and is already off the sender's unconfirmed balance.
// - A negative balance is the company's debt to the person (`company_owes`), told in words,
//   never shown as a negative sum on hand.
import type { BalanceOut } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import type { AreaStores } from '../../core/area';
import { rub } from '../../core/forms';

/** A money record that counts: posted and not a reversal. */
export const inForce = (r: { status: string; reversal_of_id: string | null }) =>
  r.status === 'posted' && r.reversal_of_id === null;

/** The person's balance from the records in force. */
export function balanceOf(store: AreaStores['accountable'], personId: string): BalanceOut {
  const sum = (xs: { amount: number }[]) => xs.reduce((n, x) => n + x.amount, 0);
  const issues = sum(store.issues.filter((i) => i.accountable_person_id === personId && inForce(i)));
  const transfersIn = sum(
    store.transfers.filter((t) => t.to_person_id === personId && t.status === 'accepted'),
  );
  const transfersOut = sum(
    store.transfers.filter((t) => t.from_person_id === personId && t.status === 'accepted'),
  );
  const inTransitOut = sum(
    store.transfers.filter((t) => t.from_person_id === personId && t.status === 'pending'),
  );
  const inTransitIn = sum(
    store.transfers.filter((t) => t.to_person_id === personId && t.status === 'pending'),
  );
  const returns = sum(store.returns.filter((r) => r.accountable_person_id === personId && inForce(r)));
  const claims = store.claims.filter(
    (c) => c.accountable_person_id === personId && c.reversal_of_id === null,
  );
  const confirmed = sum(claims.filter((c) => c.status === 'accepted'));
  const underReview = sum(claims.filter((c) => c.status === 'submitted'));
  const rejected = sum(claims.filter((c) => c.status === 'rejected' || c.status === 'returned'));
  const issued = issues + transfersIn;
  const writtenOff = returns + transfersOut;
  const unconfirmed = issued - confirmed - writtenOff - inTransitOut;
  const notReported = Math.max(0, unconfirmed - underReview);
  const owes = unconfirmed < 0;
  return {
    issued: kopecks(issued),
    written_off: kopecks(writtenOff),
    confirmed: kopecks(confirmed),
    under_review: kopecks(underReview),
    rejected: kopecks(rejected),
    unconfirmed_balance: kopecks(unconfirmed),
    not_reported: kopecks(notReported),
    in_transit_out: kopecks(inTransitOut),
    in_transit_in: kopecks(inTransitIn),
    company_owes: owes,
    explanation: owes
      ? `Потрачено больше, чем выдано: компания должна ${rub(-unconfirmed)}`
      : unconfirmed === 0
        ? 'Всё выданное закрыто отчётами и возвратами'
        : `На руках ${rub(unconfirmed)}: ${underReview > 0 ? `${rub(underReview)} в отчётах на проверке, ` : ''}${rub(notReported)} ещё не отчитано`,
  };
}
