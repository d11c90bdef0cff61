// How a figure differs from last month, as a label beside a large figure, and its change in percent.
// Decisions:
// - No base, no label: a previous value that is missing or zero gives nothing. Growth from zero
//   has no percentage; "0 %" would claim that nothing changed, "+100 %" would be invented.
// - The percentage is rounded to a whole, halves going up (−2.5 → −2), and a rounded zero is said
//   in words ("как в прошлом месяце"): the comparison is a fact worth saying.
// - The caller says which direction is bad: a growing expense is bad, growing returns to the cash
//   desk are good, a growing payout is a plain fact.
// - The change is multiplied before it is divided, so whole amounts in kopecks give an exact
//   quotient wherever one exists (5 of 1000 is exactly 0.5 %, never 0.49999…).
import { MINUS } from '@/shared/money/decimal';

export type ТонДельты = 'плохо' | 'хорошо' | 'ровно';

export interface МеткаДельты {
  text: string;
  tone: ТонДельты;
}

/** round((стало − было) / |было| × 100), halves up; the base must not be zero. */
export function процентИзменения(стало: number, было: number): number {
  return Math.round(((стало - было) * 100) / Math.abs(было));
}

/** The change label against last month, or null when there is nothing to compare with. */
export function дельтаКПрошлому(
  стало: number,
  было: number | null | undefined,
  плохоЕсли: 'рост' | 'падение' = 'рост',
): МеткаДельты | null {
  if (было === null || было === undefined || было === 0) return null;
  const p = процентИзменения(стало, было);
  if (p === 0) return { text: 'как в прошлом месяце', tone: 'ровно' };
  const рост = p > 0;
  return {
    text: `${рост ? '+' : MINUS}${Math.abs(p)}% к прошлому месяцу`,
    tone: рост === (плохоЕсли === 'рост') ? 'плохо' : 'хорошо',
  };
}
