// The reader of a pasted sheet of old debts: what the person copied from a spreadsheet becomes rows
// ready for the server (name, kind, amount in kopecks, the line as it reads) and lines not parsed,
// each with its line number and the reason in words.
// Decisions:
// - Two shapes, both real: one debt per row (surname, what for, amount, as lists are written by
//   hand) and one column per kind under a header row, as in the pay sheets ("ФИО, Билеты,
//   Обучение, Форма").
// - The reader never guesses an amount: a row where it cannot tell which number is the remainder
//   goes whole to the lines not parsed. Amounts go through the shared money reader only.
// - Cells are separated by a tab (what a spreadsheet puts on the clipboard), a semicolon, or two
//   white-space characters or more. A single space is no separator: it stands inside "Иванов С. П."
//   and inside "3 600".
// - Blank lines are dropped but keep their numbers, so "Строка 7" is line 7 of the person's sheet.
// - A totals row ("Итого", "Всего") is skipped without a word; the word boundary is written out,
//   since the built-in one knows only Latin letters, and "Итоговый" is a surname.
// - A kind is recognised by the first five letters of its title or by the whole title; shorter
//   stems start matching other words. Two extra words are known (спецодежда, аванс), each used only
//   when the dictionary has its code: each is money that could land in the wrong kind.
// - The reader does not look people up: the server compares surnames with one rule for namesakes.
import type { OpeningBalanceRowIn } from '@/shared/api/endpoints/losses';
import type { Kopecks } from '@/shared/api/types';
import { parseRublesToKopecks } from '@/shared/money/parse';

export interface ВидДолга {
  code: string;
  title: string;
}

export interface СтрокаЛиста {
  /** The line number in the paste, from 1, blank lines counted. */
  номер: number;
  имя: string;
  вид: string;
  сумма: Kopecks;
  /** How the row reads to a person; it goes into the debt's description. */
  текст: string;
}

export interface НеРазобрано {
  номер: number;
  /** The line as pasted. */
  текст: string;
  причина: string;
}

export interface РазборЛиста {
  строки: СтрокаЛиста[];
  неРазобрано: НеРазобрано[];
  вид: 'по строкам' | 'по столбцам';
}

const СТОЛБЕЦ_ИМЕНИ = /^(?:ф\.?и\.?о\.?|фамилия.*|сотрудник.*|работник.*|охранник.*|кто.*)$/s;
const ИТОГ = /^(?:итого|всего|итог)(?![a-zа-я])/;
const ЕЩЁ_СЛОВА: readonly (readonly [string, string])[] = [
  ['спецодежд', 'uniform'],
  ['аванс', 'unconfirmed_advance'],
];
const РАЗДЕЛИТЕЛЬ = /\t|;|\s{2,}/;
const ЗНАКИ_ВАЛЮТЫ = /₽|руб\.?|р\./gi;
const ТИРЕ = /^[-\u2013\u2014]+$/;
const БУКВА = /[a-zа-яё]/i;

export function нормально(текст: string): string {
  return текст.replace(/[ёЁ]/g, 'е').trim().toLowerCase();
}

/** The kind a word names, or null. */
export function видПоСлову(слово: string, виды: readonly ВидДолга[]): string | null {
  const с = нормально(слово)
    .replace(/[^a-zа-я ]/g, ' ')
    .trim();
  if (с.length < 3) return null;
  for (const вид of виды) {
    const название = нормально(вид.title);
    const основа = название.slice(0, 5);
    if (с.startsWith(основа) || с === название) return вид.code;
  }
  for (const [начало, code] of ЕЩЁ_СЛОВА) {
    if (с.startsWith(начало) && виды.some((в) => в.code === code)) return code;
  }
  return null;
}

function ячейки(строка: string): string[] {
  return строка.split(РАЗДЕЛИТЕЛЬ).map((я) => я.trim());
}

function безЗнаков(ячейка: string): string {
  return ячейка.replace(ЗНАКИ_ВАЛЮТЫ, '').trim();
}

/** The amount of a cell in kopecks, or null when the cell is no amount. */
function сумма(ячейка: string): Kopecks | null {
  const чисто = безЗнаков(ячейка);
  if (чисто === '') return null;
  const разбор = parseRublesToKopecks(чисто);
  return разбор.ok ? разбор.value : null;
}

function пустоДенег(ячейка: string): boolean {
  const чисто = безЗнаков(ячейка);
  return чисто === '' || ТИРЕ.test(чисто) || сумма(ячейка) === 0;
}

function естьБуква(текст: string): boolean {
  return БУКВА.test(текст);
}

function итог(имя: string): boolean {
  return ИТОГ.test(нормально(имя));
}

interface Линия {
  номер: number;
  текст: string;
}

export function разобратьЛист(
  текст: string,
  виды: readonly ВидДолга[],
  поУмолчанию: string | null,
): РазборЛиста {
  const линии: Линия[] = текст
    .replace(/\r\n?/g, '\n')
    .split('\n')
    .map((т, i) => ({ номер: i + 1, текст: т }))
    .filter((л) => л.текст.trim() !== '');
  if (линии.length === 0) return { строки: [], неРазобрано: [], вид: 'по строкам' };

  const шапка = ячейки(линии[0]!.текст);
  const этоШапка =
    шапка.every((я) => сумма(я) === null) &&
    шапка.some((я) => СТОЛБЕЦ_ИМЕНИ.test(нормально(я)) || видПоСлову(я, виды) !== null);
  if (!этоШапка) return поСтрокам(линии, виды, поУмолчанию);

  const столбецИмени = Math.max(
    0,
    шапка.findIndex((я) => СТОЛБЕЦ_ИМЕНИ.test(нормально(я))),
  );
  const столбцы = шапка
    .map((я, индекс) => ({ индекс, название: я, вид: индекс === столбецИмени ? null : видПоСлову(я, виды) }))
    .filter((с): с is { индекс: number; название: string; вид: string } => с.вид !== null);
  if (столбцы.length === 0) return поСтрокам(линии.slice(1), виды, поУмолчанию);

  const строки: СтрокаЛиста[] = [];
  const неРазобрано: НеРазобрано[] = [];
  for (const л of линии.slice(1)) {
    const я = ячейки(л.текст);
    const имя = я[столбецИмени] ?? '';
    if (итог(имя)) continue;
    if (!естьБуква(имя)) {
      неРазобрано.push({ номер: л.номер, текст: л.текст, причина: 'нет фамилии в столбце ФИО' });
      continue;
    }
    for (const с of столбцы) {
      const ячейка = я[с.индекс];
      if (ячейка === undefined || пустоДенег(ячейка)) continue;
      const копейки = сумма(ячейка);
      if (копейки === null) {
        неРазобрано.push({
          номер: л.номер,
          текст: л.текст,
          причина: `в столбце «${с.название}» не сумма: «${ячейка}»`,
        });
        continue;
      }
      строки.push({
        номер: л.номер,
        имя,
        вид: с.вид,
        сумма: копейки,
        текст: `${имя} · ${с.название} · ${ячейка}`,
      });
    }
  }
  return { строки, неРазобрано, вид: 'по столбцам' };
}

function поСтрокам(
  линии: readonly Линия[],
  виды: readonly ВидДолга[],
  поУмолчанию: string | null,
): РазборЛиста {
  const строки: СтрокаЛиста[] = [];
  const неРазобрано: НеРазобрано[] = [];
  const нельзя = (л: Линия, причина: string) => неРазобрано.push({ номер: л.номер, текст: л.текст, причина });
  const образцы = виды
    .slice(0, 4)
    .map((в) => в.title.toLowerCase())
    .join(', ');
  for (const л of линии) {
    const [имя = '', ...прочие] = ячейки(л.текст).filter((я) => я !== '');
    if (итог(имя)) continue;
    if (!естьБуква(имя)) {
      нельзя(л, 'первым столбцом должна идти фамилия');
      continue;
    }
    const суммы: string[] = [];
    const слова: string[] = [];
    for (const я of прочие) (сумма(я) === null ? слова : суммы).push(я);
    if (суммы.length === 0) {
      нельзя(л, 'нет суммы остатка');
      continue;
    }
    if (суммы.length > 1) {
      нельзя(
        л,
        'в строке несколько чисел — не понять, какое из них остаток. Оставьте одно или добавьте первой строкой заголовки столбцов',
      );
      continue;
    }
    const копейки = сумма(суммы[0]!)!;
    if (копейки === 0) {
      нельзя(л, 'остаток ноль — переносить нечего');
      continue;
    }
    let вид: string | null = null;
    for (const слово of слова) {
      вид = видПоСлову(слово, виды);
      if (вид !== null) break;
    }
    if (вид === null && слова.length === 0) вид = поУмолчанию;
    if (вид === null) {
      нельзя(
        л,
        слова.length > 0
          ? `вид долга «${слова.join(' ')}» не узнан: напишите, как в программе, — ${образцы}…`
          : 'не сказано, за что долг: допишите столбец «за что» или выберите вид ниже',
      );
      continue;
    }
    const названиеВида = виды.find((в) => в.code === вид)?.title ?? вид;
    строки.push({
      номер: л.номер,
      имя,
      вид,
      сумма: копейки,
      текст: `${имя} · ${названиеВида} · ${суммы[0] ?? ''}`,
    });
  }
  return { строки, неРазобрано, вид: 'по строкам' };
}

/** The rows for the server, each with the person chosen among namesakes for its position. */
export function строкиДляСервера(
  строки: readonly СтрокаЛиста[],
  выбор: Readonly<Record<number, string>>,
): OpeningBalanceRowIn[] {
  return строки.map((с, i) => ({
    line: с.текст,
    name: с.имя,
    debt_type: с.вид,
    amount: с.сумма,
    employee_id: выбор[i] ?? null,
  }));
}
