// The three lines of one record of the state history: what changed, when and by whom, and why.
// Decisions:
// - The record made when the person was created has no former state and reads as the creation.
// - The moment is shown in local time; a moment that does not parse is said to be missing rather
//   than shown as "NaN" or as the raw text.
// - Who changed it is said only in kind: the user id is an internal number that means nothing to
//   the reader and is never shown.
// - A missing or blank basis says whom to ask, since the history is read months later.
import type { StatusHistoryOut } from '@/shared/api/endpoints/people';
import type { PluralForms } from '@/shared/text/plural';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import { statusTitle } from '../dictionaries';

export const ФОРМЫ_СМЕН: PluralForms = ['смена статуса', 'смены статуса', 'смен статуса'];

export interface СтрокиЗаписи {
  что: string;
  когда: string;
  основание: string;
}

export function строкиЗаписи(запись: StatusHistoryOut): СтрокиЗаписи {
  const в = statusTitle(запись.status_to);
  const что =
    запись.status_from === null || запись.status_from === undefined
      ? `Человек заведён со статусом «${в}»`
      : `«${statusTitle(запись.status_from)}» → «${в}»`;
  const момент = parseMoment(запись.changed_at);
  const время = момент ? `${formatDateDMY(момент)}, ${formatTimeHM(момент)}` : 'время не записано';
  const кто =
    запись.changed_by === null || запись.changed_by === undefined
      ? 'изменено системой'
      : 'изменил сотрудник системы';
  const основание = запись.basis?.trim()
    ? `основание: ${запись.basis.trim()}`
    : 'основание не указано — спросить у того, кто менял';
  return { что, когда: `${время} · ${кто}`, основание };
}
