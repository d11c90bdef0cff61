// A post's hours a day against its simultaneous guards, and the readers of the two fields as
// people type them.
// Decisions:
// - A post's hours are all its guards' together (the server never multiplies by guards), so one
//   guard stands at most 24 a day. More is a warning, never a ban: some customers write it so.
// - The comparison is exact decimal (`moreHours`), so "24.00" with one guard is exactly a day.
// - Hours are trimmed, the first comma made a point, and checked with the decimal pattern first,
//   so "1e2" or "0x10" never pass; a text not yet a number gives no warning (the save says so).
// - Guards are a whole number of at least one, read without `Number` (which takes "1e1", " 2 "):
//   only digits pass.
import { formatHours, hoursWord, moreHours } from '@/shared/hours/format';
import { countLabel } from '@/shared/text/plural';

const ДЕСЯТИЧНОЕ = /^-?\d+(?:\.\d+)?$/;

/** The hours as they will be sent: trimmed, the first comma turned into a point. */
export function часыКакЧисло(текст: string): string {
  return текст.trim().replace(',', '.');
}

/** Whether the typed hours, once read, are a decimal text. */
export function часыЧислом(текст: string): boolean {
  return ДЕСЯТИЧНОЕ.test(часыКакЧисло(текст));
}

/** The typed number of guards as a whole number of at least one, else null. */
export function охранниковИзВвода(текст: string): number | null {
  const t = текст.trim();
  if (!/^\d+$/.test(t)) return null;
  const n = Number(t);
  return Number.isSafeInteger(n) && n >= 1 ? n : null;
}

const ПРИ_ОХРАННИКАХ = ['охраннике', 'охранниках', 'охранниках'] as const;

/** Hours with their word: "63,5 часа"; throws for what is not a decimal text. */
export const сЧасами = (часы: string) => `${formatHours(часы)} ${hoursWord(часы)}`;

/**
 * What is wrong with a post's hours, with what to do; null when they fit or are not a number yet
 * (also when the server sent them as something else: the hours themselves show the marker).
 */
export function лишниеЧасыПоста(часы: unknown, охранников: unknown): string | null {
  if (typeof часы !== 'string' || typeof охранников !== 'number') return null;
  if (!Number.isInteger(охранников) || охранников < 1) return null;
  const прочтено = часыКакЧисло(часы);
  if (!ДЕСЯТИЧНОЕ.test(прочтено)) return null;
  const предел = String(24 * охранников);
  if (!moreHours(прочтено, предел)) return null;
  if (охранников === 1) {
    return `${сЧасами(прочтено)} в сутки при одном охраннике, а в сутках всего 24 часа. Проверьте часы поста или число охранников.`;
  }
  return `${сЧасами(прочтено)} в сутки при ${countLabel(охранников, ПРИ_ОХРАННИКАХ)}, а вместе они отстоят за сутки самое большее ${сЧасами(предел)}. Проверьте часы поста или число охранников.`;
}
