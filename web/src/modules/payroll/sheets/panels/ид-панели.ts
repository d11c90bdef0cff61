// The id of a month panel read back: a month, optionally a tilde and a site id (`2026-07~<site>`),
// as the creation, tariff and recalculation panels receive it from the address.
// Decisions:
// - The id is split at the FIRST tilde; an empty tail, or none, is no site (the whole month).
//   Whether a site id names a real site is for the site list to say, not for the parser.
// - The month falls back by the caller's rule: the tariffs and the recalculation take the current
//   calendar month, the creation panel the payroll month (the one before), as the sheet view does.
import { месяцИзАдресаИлиРасчётный, parsePeriod, type Period } from '@/shared/time/period';
import { РАЗДЕЛИТЕЛЬ_ОБЪЕКТА } from '../../route';

export interface ИдМесяца {
  месяц: Period;
  объект: string | null;
}

function разрезать(id: string): [string, string | null] {
  const i = id.indexOf(РАЗДЕЛИТЕЛЬ_ОБЪЕКТА);
  if (i < 0) return [id, null];
  const хвост = id.slice(i + 1);
  return [id.slice(0, i), хвост === '' ? null : хвост];
}

/** A malformed month gives the current calendar month. */
export function месяцИОбъект(id: string, сейчас: Date = new Date()): ИдМесяца {
  const [месяц, объект] = разрезать(id);
  return { месяц: parsePeriod(месяц, сейчас), объект };
}

/** A malformed month gives the payroll month, the month before the current one. */
export function месяцИОбъектРасчёта(id: string, сейчас: Date = new Date()): ИдМесяца {
  const [месяц, объект] = разрезать(id);
  return { месяц: месяцИзАдресаИлиРасчётный(месяц, сейчас), объект };
}
