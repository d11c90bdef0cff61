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
//   as roubles, else as typed, so the server's refusal names the fault.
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

/** The value a save sends for the typed text. */
export function значениеДляОтправки(н: Pick<SettingOut, 'value_kind'>, набрано: string): string {
  const чисто = набрано.trim();
  if (н.value_kind !== 'money') return чисто;
  const прочтено = parseRublesToKopecks(чисто);
  return прочтено.ok ? String(прочтено.value) : чисто;
}
