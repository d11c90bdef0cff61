// The numbers of the funnel as the screen writes them: days on a stage, shares as percents, and
// the stuck threshold read from the address.
// Decisions:
// - Rounding works on the decimal text of the service's number, never by multiplying floats:
//   4.35 is 4.3499999… in binary, and `Math.round(4.35 * 10) / 10` reads "4,3" where the service
//   meant 4.35; 0.285 × 100 is 28.499999…. The shortest text of a number (`String`) is the number
//   the service wrote, so the digits are shifted and rounded there, halves upward.
// - Days: missing is "—" (nothing to count; zero would say the stage is passed at once), one
//   decimal place, a comma, no decimal part for a whole result ("3 дн.", "0 дн.").
// - The threshold in force is the number of `f.stuck` above zero as it stands, a fraction too
//   ("2.5" asks for 2.5 days; it once fell back to 7 while the address said otherwise), else 7. A
//   text that is not a plain decimal ("1e2", "0x10", "-3", "5,5") counts as no threshold.
// - A threshold is written with a decimal comma and no rounding ("2,5 дней").

export const ПОРОГИ = [3, 7, 14, 30] as const;
export const ПОРОГ_ПО_УМОЛЧАНИЮ = 7;

const ЧИСЛО = /^(-?)(\d+)(?:\.(\d+))?(?:e([+-]?\d+))?$/i;

/**
 * `value` × 10^`shift` rounded to `places` decimal places, halves upward (away from zero), as
 * text with a comma and without trailing zeros; null for a value that is not a finite number.
 */
export function roundDecimalText(value: number, places: number, shift = 0): string | null {
  if (!Number.isFinite(value)) return null;
  const m = ЧИСЛО.exec(String(value));
  if (!m) return null;
  const минус = m[1] === '-';
  const целая = m[2]!;
  const дробная = m[3] ?? '';
  let цифры = целая + дробная;
  // The position of the decimal point within `цифры`.
  let точка = целая.length + Number(m[4] ?? 0) + shift;
  if (точка < 0) {
    цифры = '0'.repeat(-точка) + цифры;
    точка = 0;
  }
  if (цифры.length < точка + places + 1) цифры = цифры.padEnd(точка + places + 1, '0');
  const оставить = цифры.slice(0, точка + places);
  const следующая = Number(цифры[точка + places]);
  let число = BigInt(оставить === '' ? '0' : оставить);
  if (следующая >= 5) число += 1n;
  let текст = число.toString().padStart(places + 1, '0');
  const цел = текст.slice(0, текст.length - places).replace(/^0+(?=\d)/, '');
  const дроб = places > 0 ? текст.slice(текст.length - places).replace(/0+$/, '') : '';
  текст = дроб === '' ? цел : `${цел},${дроб}`;
  return минус && текст !== '0' ? `−${текст}` : текст;
}

/** "4,3 дн.", "3 дн.", or "—" for a stage nobody has passed. */
export function formatDays(days: number | null | undefined): string {
  const текст = days == null ? null : roundDecimalText(days, 1);
  return текст == null ? '—' : `${текст} дн.`;
}

/** A fraction as a whole percent: 0.285 gives "29%"; missing gives "—". */
export function formatShare(share: number | null | undefined): string {
  const текст = share == null ? null : roundDecimalText(share, 0, 2);
  return текст == null ? '—' : `${текст}%`;
}

const ДЕСЯТИЧНОЕ = /^\d+(?:\.\d+)?$/;

/** The stuck threshold in force for the filter's text. */
export function stuckDaysFromFilter(text: string | undefined): number {
  const t = text?.trim();
  if (t === undefined || !ДЕСЯТИЧНОЕ.test(t)) return ПОРОГ_ПО_УМОЛЧАНИЮ;
  const n = Number(t);
  return Number.isFinite(n) && n > 0 ? n : ПОРОГ_ПО_УМОЛЧАНИЮ;
}

/** A threshold of days in words: "7", "2,5"; null for anything but a number above zero. */
export function formatThreshold(days: unknown): string | null {
  if (typeof days !== 'number' || !Number.isFinite(days) || days <= 0) return null;
  return roundDecimalText(days, 20);
}
