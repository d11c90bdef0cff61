// Matching the palette's screens to the typed text by the beginning of words.
// Decisions:
// - Word beginnings, since people type "вед", "зарпл", "чёрн", and a letters-in-order similarity
//   finds "Настройки" for "вед" with no threshold to tell noise from answers.
// - Lower case, "ё" as "е"; words split at anything but a digit, Latin a–z or Cyrillic а–я.
// - A word found in the name weighs 2, in a synonym 1; a word found nowhere rejects the row, so
//   "чёрный отпуск" does not show "Чёрный список"; ties keep table order.
// - Only when the text as typed finds nothing is it tried in the Russian layout, so "dtl" and
//   "ведомости dtl" both find "Ведомости".
// - An empty text lists every available screen, the current section's first.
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
