// Matching the palette's screens to the typed text, by the beginning of words.
// Decisions:
// - By word beginnings, because a person looking for something types the beginning of a word
//   ("вед", "зарпл", "чёрн"). A similarity measure that accepts the letters in order but apart
//   finds "Настройки", "Журнал действий" and "Долги" for "вед", and no threshold separates such
//   noise from right answers.
// - Lower case, "ё" read as "е" (people type "черный" more often than "чёрный"); words are split
//   at anything that is not a digit, a Latin a–z or a Cyrillic а–я.
// - A word of the text found in the name weighs 2, in a synonym 1; one word found nowhere rejects
//   the row, so "чёрный отпуск" does not show "Чёрный список" for its first word. Equal scores
//   keep the table order.
// - When the text as typed finds nothing, the same text moved to the Russian layout is tried
//   second: a word found as typed matters more than what a moved word might find. So "dtl" finds
//   "Ведомости", and so does "ведомости dtl" (the typed attempt fails on "dtl", the moved text
//   "ведомости вед" then matches).
// - An empty text lists every available screen, those of the section in the current address
//   first: a person who opens the palette inside «Расчёт» is most likely going next door.
import type { Адрес } from './адреса';
import { сРаскладки } from './раскладка';

export interface Совпадение {
  адрес: Адрес;
  счёт: number;
}

function нормализовать(text: string): string {
  return text.toLowerCase().replaceAll('ё', 'е');
}

/** The normalised words of a text, empty ones dropped. */
export function слова(text: string): string[] {
  return нормализовать(text)
    .split(/[^0-9a-zа-я]+/)
    .filter((слово) => слово !== '');
}

interface Слова {
  названия: string[];
  синонимов: string[];
}

const словаАдреса = new WeakMap<Адрес, Слова>();

function разобрать(адрес: Адрес): Слова {
  let готово = словаАдреса.get(адрес);
  if (!готово) {
    готово = { названия: слова(адрес.название), синонимов: адрес.синонимы.flatMap(слова) };
    словаАдреса.set(адрес, готово);
  }
  return готово;
}

function оценить(адрес: Адрес, искомые: readonly string[]): number {
  const { названия, синонимов } = разобрать(адрес);
  let счёт = 0;
  for (const искомое of искомые) {
    if (названия.some((с) => с.startsWith(искомое))) счёт += 2;
    else if (синонимов.some((с) => с.startsWith(искомое))) счёт += 1;
    else return 0;
  }
  return счёт;
}

function попытка(адреса: readonly Адрес[], искомые: readonly string[]): Совпадение[] {
  if (искомые.length === 0) return [];
  return адреса
    .map((адрес) => ({ адрес, счёт: оценить(адрес, искомые) }))
    .filter((с) => с.счёт > 0)
    .sort((а, б) => б.счёт - а.счёт);
}

/**
 * The rows matching the text, best first. `текущийРаздел` is the first segment of the current
 * address; it only orders the list of an empty text.
 */
export function отобрать(
  адреса: readonly Адрес[],
  text: string,
  текущийРаздел: string | null = null,
): Совпадение[] {
  if (text.trim() === '') {
    const свои = адреса.filter((а) => а.раздел === текущийРаздел);
    const прочие = адреса.filter((а) => а.раздел !== текущийРаздел);
    return [...свои, ...прочие].map((адрес) => ({ адрес, счёт: 1 }));
  }
  const найдено = попытка(адреса, слова(text));
  if (найдено.length > 0) return найдено;
  const сдвинутый = сРаскладки(text);
  return сдвинутый === text ? [] : попытка(адреса, слова(сдвинутый));
}
