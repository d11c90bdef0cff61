// Agreement of a number with a Russian noun: "1 объект", "2 объекта", "5 объектов".
// Decisions:
// - The form is chosen on the absolute value with its fraction dropped (1.7 takes the form of 1,
//   −2 the form of 2), by the last two digits first (11..14 always take the third form) and then
//   the last digit; a heading over a list must read as Russian, never "5 объект".
// - `countLabel` writes the number as it was given and joins it to the word with a no-break space
//   (U+00A0), so number and word never part across lines.

/** The three noun forms: after 1, after 2, after 5 ("объект", "объекта", "объектов"). */
export type PluralForms = readonly [string, string, string];

export function pluralRu(число: number, формы: PluralForms): string {
  const n = Math.trunc(Math.abs(число));
  const две = n % 100;
  const одна = n % 10;
  if (две >= 11 && две <= 14) return формы[2];
  if (одна === 1) return формы[0];
  if (одна >= 2 && одна <= 4) return формы[1];
  return формы[2];
}

/** "281 человек", "74 заявки": the number as given, U+00A0 and the agreeing form. */
export function countLabel(число: number, формы: PluralForms): string {
  return `${число}\u00a0${pluralRu(число, формы)}`;
}
