// The words of the correspondence archive: a hit's place in the source, whether its body folds, the
// author list with the chosen author kept, and the chat's caption with its count.
// Decisions:
// - A chat's export file is named after the chat and a chat has one file, so "{chat} · строка
//   {line}" is as exact an address as the file and line, and shorter; when the file is named
//   otherwise, the whole reference stands after the chat's name, nothing of it dropped.
// - Lines are counted by "\n" only: a body of more than six lines folds (six lines are the height
//   of an ordinary card). Long lines that wrap are left to the CSS clamp.
// - The chosen author stays in the list, first, even when the chosen chat has no message of his:
//   otherwise the filter would be set while the field read "все", and after a change of chat the
//   hits would vanish with no visible cause.
import { countLabel, type PluralForms } from '@/shared/text/plural';

export const PAGE_SIZE = 50;
export const СТРОК_ДО_СВОРАЧИВАНИЯ = 6;
export const MESSAGE_FORMS: PluralForms = ['сообщение', 'сообщения', 'сообщений'];

/** "Авансы · строка 91004" from «Авансы.txt:91004» in the chat «Авансы», else "{chat} · {ref}". */
export function подписьИсточника(sourceRef: string, chat: string): string {
  const двоеточие = sourceRef.lastIndexOf(':');
  const файл = двоеточие < 0 ? sourceRef : sourceRef.slice(0, двоеточие);
  const строка = двоеточие < 0 ? '' : sourceRef.slice(двоеточие + 1);
  const точка = файл.lastIndexOf('.');
  const имя = точка < 0 ? файл : файл.slice(0, точка);
  if (строка !== '' && chat !== '' && имя.endsWith(chat)) return `${chat} · строка ${строка}`;
  return `${chat} · ${sourceRef}`;
}

/** Whether a body has more lines than are shown folded. */
export function сворачивается(body: string): boolean {
  return body.split('\n').length > СТРОК_ДО_СВОРАЧИВАНИЯ;
}

/** The authors to offer: the chosen one first, then the server's order without him. */
export function авторыДляВыбора(items: readonly string[], выбран: string | undefined): string[] {
  if (!выбран) return [...items];
  return [выбран, ...items.filter((a) => a !== выбран)];
}

/** "Авансы · 1240 сообщений" for the chat selection. */
export function подписьЧата(chat: string, messages: number): string {
  return `${chat} · ${countLabel(messages, MESSAGE_FORMS)}`;
}
