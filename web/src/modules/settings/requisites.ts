// The company requisites form as data: its nine fields in the order of a document header with
// their words and widths, and the body of a save built from what changed.
// Decisions:
// - A save carries only the changed fields: requisites are edited as a batch (new bank details, a
//   new director), and the audit log writes one line per field present in a request, so an
//   unchanged field sent along would be logged as changed.
// - A field is compared as trimmed text with the record's value as text (null reads as empty); a
//   field cleared by the person is sent as null, which clears it on the server.
// - Widths are fixed in columns of a four-column grid: the fields differ in length (ten digits
//   against seventy characters), and free wrapping makes a staircase.
// - A record whose requisite came as something other than text is refused whole, naming the field,
//   and its form shows the marker instead: read as empty, the field would be sent as null by the
//   next save of another field and clear what the server holds.
import type { LegalEntityOut, LegalEntityPatch } from '@/shared/api/endpoints/org';
import { readOptionalText, readText } from '@/shared/api/types';

export type ПолеРеквизитов =
  | 'name'
  | 'inn'
  | 'kpp'
  | 'ogrn'
  | 'address'
  | 'bank_details'
  | 'signer_position'
  | 'signer_name'
  | 'signer_basis';

export interface ОписаниеПоля {
  поле: ПолеРеквизитов;
  подпись: string;
  пример: string;
  подсказка?: string;
  ширина: 1 | 2 | 3 | 4;
}

export const ПОЛЯ: readonly ОписаниеПоля[] = [
  { поле: 'name', подпись: 'Название', пример: 'ООО ЧОП «Зарн»', ширина: 2 },
  { поле: 'inn', подпись: 'ИНН', пример: '1234567890', ширина: 1 },
  { поле: 'kpp', подпись: 'КПП', пример: '123456789', ширина: 1 },
  { поле: 'ogrn', подпись: 'ОГРН', пример: '1234567890123', ширина: 1 },
  {
    поле: 'address',
    подпись: 'Юридический адрес',
    пример: '123456, Примерск, улица Образцовая, 1',
    ширина: 3,
  },
  {
    поле: 'bank_details',
    подпись: 'Банковские реквизиты',
    пример: 'р/с 40702810900000000001 в ПАО Примербанк, БИК 040000001',
    подсказка: 'Одной строкой, как в шапке документа',
    ширина: 4,
  },
  { поле: 'signer_position', подпись: 'Должность подписанта', пример: 'Генеральный директор', ширина: 1 },
  { поле: 'signer_name', подпись: 'Подписант', пример: 'Сомов Е. Л.', ширина: 1 },
  {
    поле: 'signer_basis',
    подпись: 'Действует на основании',
    пример: 'Устава',
    подсказка: 'Печатается только в форме под подпись',
    ширина: 2,
  },
];

export type ЗначенияРеквизитов = Record<ПолеРеквизитов, string>;

/** The form's texts for a record: every field as text, empty for null. */
export function значенияИз(запись: LegalEntityOut): ЗначенияРеквизитов {
  const значения = {} as ЗначенияРеквизитов;
  readText(запись.id, 'id');
  readText(запись.name, 'name');
  for (const { поле } of ПОЛЯ) {
    readOptionalText(запись[поле], поле);
    значения[поле] = запись[поле] ?? '';
  }
  return значения;
}

/** The changed fields only: a different trimmed text, or null for a field emptied. */
export function телоПравки(запись: LegalEntityOut, значения: ЗначенияРеквизитов): LegalEntityPatch {
  const тело: LegalEntityPatch = {};
  for (const { поле } of ПОЛЯ) {
    const было = запись[поле] ?? '';
    const стало = значения[поле].trim();
    if (стало !== было) тело[поле] = стало === '' ? null : стало;
  }
  return тело;
}

/** Whether every field reads as the record (trimmed), so nothing is left unsaved. */
export function совпадаетСЗаписью(запись: LegalEntityOut, значения: ЗначенияРеквизитов): boolean {
  return Object.keys(телоПравки(запись, значения)).length === 0;
}

export const ШИРИНА_КЛАСС: Readonly<Record<ОписаниеПоля['ширина'], string>> = {
  1: 'col-span-1',
  2: 'col-span-2 узко:col-span-1',
  3: 'col-span-3 средне:col-span-2 узко:col-span-1',
  4: 'col-span-4 средне:col-span-2 узко:col-span-1',
};
