// How one calculation rule is shown and what is sent for it: the control chosen by the kind and
// the options the server sends, the text a field starts with, and the value a save sends.
// Decisions:
// - The program knows no setting by its key: the kind and the closed list arrive with the value,
//   so a new setting on the server needs no new code here.
// - A switch is on only for "true" in any case; "yes", "1" and anything else are off. The server
//   writes booleans as "true"/"false", and guessing at other words would show a rule as on that
//   the server reads as off.
// - A closed list is always a choice, never a text field, so a code can neither be seen nor
//   mistyped. Values stored between double quotes (an old way of writing a code) are read without
//   one leading and one trailing quote.
// - Money is stored in kopecks and shown in whole roubles; a stored value that is not a whole
//   number is shown as it came rather than hidden. What is typed is sent as kopecks when it reads
//   as roubles; anything else («abc», «-5», nothing) is refused under the field with what it takes,
//   and nothing is sent: the server's answer for it once said only «Значение не подходит».
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { formatKopecks } from '@/shared/money/format';
import { parseRublesToKopecks } from '@/shared/money/parse';

export type ВидНастройки = 'переключатель' | 'выбор' | 'поле';

export function видНастройки(н: Pick<SettingOut, 'value_kind' | 'options'>): ВидНастройки {
  if (н.value_kind === 'bool') return 'переключатель';
  if (н.options && н.options.length > 0) return 'выбор';
  return 'поле';
}

export function включена(value: string): boolean {
  return value.toLowerCase() === 'true';
}

/** The value without one leading and one trailing double quote. */
export function безКавычек(value: string): string {
  let v = value;
  if (v.startsWith('"')) v = v.slice(1);
  if (v.endsWith('"')) v = v.slice(0, -1);
  return v;
}

/** The text a field starts with. */
export function текстНастройки(н: Pick<SettingOut, 'value_kind' | 'value'>): string {
  if (н.value_kind === 'money') {
    return /^-?\d+$/.test(н.value.trim()) && Number.isSafeInteger(Number(н.value))
      ? formatKopecks(Number(н.value))
      : н.value;
  }
  return безКавычек(н.value);
}

/** What a money rule takes, said under the field when the typed text is not that. */
export const СУММА_ПРАВИЛА = 'Сумма в рублях, целым числом от нуля: например, 1 500. Копейки округлятся до рубля.';
export const СУММА_ВЕЛИКА = 'Сумма слишком велика — проверьте, не лишний ли ноль.';

export type ЗначениеПравила = { ok: true; value: string } | { ok: false; текст: string };

/** The value a save sends for the typed text, or the words under the field. */
export function значениеДляОтправки(н: Pick<SettingOut, 'value_kind'>, набрано: string): ЗначениеПравила {
  const чисто = набрано.trim();
  if (н.value_kind !== 'money') return { ok: true, value: чисто };
  const прочтено = parseRublesToKopecks(чисто);
  if (прочтено.ok) return { ok: true, value: String(прочтено.value) };
  return { ok: false, текст: прочтено.reason === 'too_large' ? СУММА_ВЕЛИКА : СУММА_ПРАВИЛА };
}
