// The checks of the uniform catalog before anything is sent: a new item, an edit of an item, a
// new price and the withdrawal of a price row. Each answers the body to send or the refusal to
// show, the first failing check in a fixed order.
// Decisions:
// - The right comes first: a person without it learns that before fixing fields for nothing.
// - A price is read by the one money parser (group spaces and apostrophes, comma or point, whole
//   roubles half up) and must be above zero: "0" and "abc" get the same words, the way to write it.
// - A new item's first price needs a start day no later than today: before it the item would have
//   no price at all, while form is issued by it. A later price may start in the future.
// - The order is a whole number 0 to 999 checked on its text first ("2,5", "1e2" are refused),
//   and an empty field means 0.
// - A withdrawal needs at least four letters of reason: the row stays in the history, and the
//   reason is read next to it. The only row in force cannot be withdrawn; the screen says so
//   before asking the server, which would refuse.
import type { Kopecks } from '@/shared/api/types';
import type { UniformPrice } from '@/shared/api/endpoints/losses';
import { parseRublesToKopecks } from '@/shared/money/parse';

export type Итог<T> = { ok: true; тело: T } | { ok: false; отказ: string };

export const ПРАВО_СПЕЦОДЕЖДЫ = 'core.dictionary.edit';

export const ТЕКСТЫ = {
  новаяБезПрава: 'Справочники заводит администратор: цена отсюда попадает людям в долг.',
  новаяБезНазвания: 'Название обязательно: его человек видит в выдаче и в своём долге.',
  ценаНеЧисло: 'Цена пишется числом: 16 140 или 16 140,50.',
  новаяБезДаты: 'Назовите день, с которого действует эта цена: без него прошлое останется без цены.',
  новаяВБудущем: 'День начала в будущем: до него у позиции не будет цены вовсе, а по ней выдают форму.',
  правкаБезПрава: 'Справочник правит администратор: отсюда цена попадает людям в долг.',
  правкаБезНазвания: 'Название стереть нельзя: его человек видит в выдаче и в своём долге.',
  порядок: 'Порядок — целое число от 0 до 999.',
  вернутьБезПрава:
    'Справочник ведёт администратор: отсюда цена попадает людям в долг. Попросите его вернуть позицию.',
  убратьБезПрава:
    'Справочник ведёт администратор: отсюда цена попадает людям в долг. Попросите его убрать позицию.',
  ценаБезПрава: 'Цену меняет администратор: отсюда она попадает людям в долг.',
  ценаБезДаты: 'Назовите день, с которого цена действует: без него непонятно, к чему её применять.',
  строкаБезПрава: 'Цены правит администратор: отсюда они попадают людям в долг.',
  единственнаяСтрока:
    'Это единственная действующая цена. Запишите верную с нужной датой, а потом уберите эту.',
  причина: 'Напишите, почему убираете: строка остаётся в истории, и рядом с ней читают причину.',
} as const;

function цена(набрано: string): Kopecks | null {
  const прочтено = parseRublesToKopecks(набрано);
  return прочтено.ok && прочтено.value > 0 ? прочтено.value : null;
}

export interface НоваяПозицияВвод {
  можно: boolean;
  название: string;
  цена: string;
  /** ISO date or "" while the date is incomplete. */
  с: string;
  сегодня: string;
}

export function проверитьНовуюПозицию(
  в: НоваяПозицияВвод,
): Итог<{ title: string; price: Kopecks; price_since: string }> {
  if (!в.можно) return { ok: false, отказ: ТЕКСТЫ.новаяБезПрава };
  const title = в.название.trim();
  if (title === '') return { ok: false, отказ: ТЕКСТЫ.новаяБезНазвания };
  const price = цена(в.цена);
  if (price === null) return { ok: false, отказ: ТЕКСТЫ.ценаНеЧисло };
  if (в.с === '') return { ok: false, отказ: ТЕКСТЫ.новаяБезДаты };
  if (в.с > в.сегодня) return { ok: false, отказ: ТЕКСТЫ.новаяВБудущем };
  return { ok: true, тело: { title, price, price_since: в.с } };
}

export function проверитьПравку(в: {
  можно: boolean;
  название: string;
  порядок: string;
}): Итог<{ title: string; sort_order: number }> {
  if (!в.можно) return { ok: false, отказ: ТЕКСТЫ.правкаБезПрава };
  const title = в.название.trim();
  if (title === '') return { ok: false, отказ: ТЕКСТЫ.правкаБезНазвания };
  const порядок = в.порядок.trim();
  if (порядок !== '' && !/^\d{1,3}$/.test(порядок)) return { ok: false, отказ: ТЕКСТЫ.порядок };
  return { ok: true, тело: { title, sort_order: порядок === '' ? 0 : Number(порядок) } };
}

export function проверитьЦену(в: {
  можно: boolean;
  цена: string;
  с: string;
  почему: string;
}): Итог<{ price: Kopecks; effective_from: string; basis?: string }> {
  if (!в.можно) return { ok: false, отказ: ТЕКСТЫ.ценаБезПрава };
  const price = цена(в.цена);
  if (price === null) return { ok: false, отказ: ТЕКСТЫ.ценаНеЧисло };
  if (в.с === '') return { ok: false, отказ: ТЕКСТЫ.ценаБезДаты };
  const basis = в.почему.trim();
  return {
    ok: true,
    тело: basis === '' ? { price, effective_from: в.с } : { price, effective_from: в.с, basis },
  };
}

/** Whether a withdrawal form may open for a row: the right, and another row in force. */
export function проверитьСнятиеСтроки(можно: boolean, строки: readonly UniformPrice[]): Итог<null> {
  if (!можно) return { ok: false, отказ: ТЕКСТЫ.строкаБезПрава };
  if (строки.filter((с) => с != null && !с.cancelled).length <= 1)
    return { ok: false, отказ: ТЕКСТЫ.единственнаяСтрока };
  return { ok: true, тело: null };
}

export function проверитьПричину(причина: string): Итог<string> {
  const чисто = причина.trim();
  return чисто.length < 4 ? { ok: false, отказ: ТЕКСТЫ.причина } : { ok: true, тело: чисто };
}
