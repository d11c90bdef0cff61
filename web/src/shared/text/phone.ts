// Display form of a Russian phone number: "+7 999 000-11-22".
// Decisions:
// - Phones are stored as eleven digits in a row, which nobody can read aloud from the screen, so
//   only the digits are kept and grouped when there are exactly eleven beginning with 7 or 8 (8 is
//   the domestic prefix of the same number).
// - Anything else is returned unchanged, with its own characters: fitting a foreign or short number
//   into the Russian mask would show a wrong phone. Null or missing stays null.

export function formatPhone(значение: string | null | undefined): string | null {
  if (значение == null) return null;
  const цифры = значение.replace(/\D/g, '');
  if (цифры.length !== 11 || (цифры[0] !== '7' && цифры[0] !== '8')) return значение;
  return `+7 ${цифры.slice(1, 4)} ${цифры.slice(4, 7)}-${цифры.slice(7, 9)}-${цифры.slice(9, 11)}`;
}
