// Money that hangs: accountable money nobody has reported for too long. One rule for the director's
// case «Не отчитались дольше 14 дней» and for the desk it leads to, so both count the same people.
// Decisions:
// - Every accountable person counts, switched off or not: a switched-off person who still holds
//   1 000 ₽ unreported for 37 days is exactly the money that gets forgotten. The case once asked
//   active persons only and said 12 people / 115 200 ₽ over a desk that listed 13 / 116 200 ₽.
// - Hanging means the oldest unreported money waited at least the threshold AND something is still
//   on the person; a person whose days are unknown (null) does not count, nor a record too broken
//   to read (a desk line once fell over a null row and took the desk with it).
// - The threshold is the server's `unreported_alert_days`; the server does not send it, so the
//   number lives here, once.
// - The sum is added as integer kopecks on BigInt and checked back into a safe integer: a total of
//   money must never drift through floating point or pass a malformed figure on.
import type { PersonOut } from '@/shared/api/endpoints/accountable';
import type { Kopecks } from '@/shared/api/types';

/** Days after which unreported money counts as hanging (the server's `unreported_alert_days`). */
export const ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ = 14;

type Holder = Pick<PersonOut, 'oldest_unreported_days' | 'balance'>;

/** Whether the person's money hangs. */
export function зависло(p: Holder | null | undefined): boolean {
  const дни: unknown = p?.oldest_unreported_days;
  const остаток: unknown = p?.balance?.unconfirmed_balance;
  return (
    typeof дни === 'number' &&
    дни >= ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ &&
    typeof остаток === 'number' &&
    остаток > 0
  );
}

/** Adds kopecks exactly; a figure that is not a whole safe number fails the sum instead of skewing it. */
export function sumKopecks(суммы: readonly number[]): Kopecks {
  let итог = 0n;
  for (const с of суммы) {
    if (!Number.isSafeInteger(с)) throw new Error(`копейки передаются целым числом, получено ${String(с)}`);
    итог += BigInt(с);
  }
  const число = Number(итог);
  if (!Number.isSafeInteger(число)) throw new Error('сумма вышла за пределы точного счёта');
  return число as Kopecks;
}

/** The hanging persons of a list, in its order, and what hangs on them together. */
export function зависшие<T extends Holder>(люди: readonly T[]): { люди: T[]; сумма: Kopecks } {
  const зависли = люди.filter(зависло);
  return { люди: зависли, сумма: sumKopecks(зависли.map((п) => п.balance.unconfirmed_balance)) };
}
