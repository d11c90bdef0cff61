// The three lines of one record of the state history: what changed, when and by whom, and why.
// Decisions:
// - The record made when the person was created has no former state and reads as the creation.
// - The moment is shown in local time; a missing one is said to be not recorded, and one that is
//   not a moment throws, so its line shows the marker rather than "NaN" or the raw text.
// - Who changed it is said only in kind: the user id is an internal number that means nothing to
//   the reader and is never shown.
// - A missing or blank basis says whom to ask, since the history is read months later; a basis is
//   server text and comes isolated for direction.
// - Each line is read on its own (`строкиЗаписи` gives three readers): one field in another form
//   marks its own line, the other two stay.
import type { StatusHistoryOut } from '@/shared/api/endpoints/people';
import type { PluralForms } from '@/shared/text/plural';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import { statusTitle } from '../dictionaries';
import { текст } from '../показ';

export const ФОРМЫ_СМЕН: PluralForms = ['смена статуса', 'смены статуса', 'смен статуса'];

export interface СтрокиЗаписи {
  что: () => string;
  когда: () => string;
  основание: () => string;
}

function момент(значение: unknown): string {
  if (значение === null || значение === undefined) return 'время не записано';
  const м = typeof значение === 'string' ? parseMoment(значение) : null;
  if (!м) throw new Error('ожидался момент времени');
  return `${formatDateDMY(м)}, ${formatTimeHM(м)}`;
}

export function строкиЗаписи(запись: StatusHistoryOut): СтрокиЗаписи {
  return {
    что: () => {
      const в = statusTitle(запись.status_to);
      return запись.status_from === null || запись.status_from === undefined
        ? `Человек заведён со статусом «${в}»`
        : `«${statusTitle(запись.status_from)}» → «${в}»`;
    },
    когда: () => {
      const кто =
        запись.changed_by === null || запись.changed_by === undefined
          ? 'изменено системой'
          : 'изменил сотрудник системы';
      return `${момент(запись.changed_at)} · ${кто}`;
    },
    основание: () => {
      const основание = текст(запись.basis)?.trim();
      return основание ? `основание: ${основание}` : 'основание не указано — спросить у того, кто менял';
    },
  };
}
