// A hiring date typed only in part: the date field gives out nothing for "10.04.20" or "31.02.2024",
// which a form would send as "no date" (and in the edit form erase the date the card holds). Both
// employee forms refuse it with these words instead.
export const ДАТА_НЕДОПИСАНА =
  'Дата набрана не целиком или такой даты нет. Допишите её как 10.04.2024 или очистите поле.';

/** True when the field gave out nothing while its typed text holds at least one digit. */
export function датаНедописана(iso: string, набрано: string): boolean {
  return iso === '' && /\d/.test(набрано);
}
