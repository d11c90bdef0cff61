// The words of the overview that depend on more than one fact: the employment line of a fired
// person, and the two money rows, which must tell "nothing owed" from "nothing known".
// Decisions:
// - The debts from before the program may not have been transferred yet. Until the transfer flag
//   says they were, "no debt" is written as "в программе нет" with the reason, never as a plain
//   "нет": a person fired on the strength of a plain "нет" could leave owing for a uniform that
//   was never transferred. An unknown flag (not asked, failed, not arrived) counts as not
//   transferred.
// - The ticket compensation is due once in a working life; whether it was paid before the program
//   is just as unknown, and says so.
// - A person fired by a bulk change of state has no firing date: the note then says only what is
//   kept, instead of "увольнение —".
// - A category is 4, 5 or 6 or none: anything else (absent, a text "5") throws for the field to
//   show the marker; an absent key once printed "undefined разряд".
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { дата } from '../показ';

export interface СтрокаДенег {
  label: string;
  value: string;
  /** The red badge "есть" instead of plain words. */
  тревога?: boolean;
  note: string;
}

const ОДИН_РАЗ = 'компенсация билета положена один раз';

export function строкиДенег(
  e: Pick<EmployeeOut, 'has_debt' | 'ticket_compensation_used'>,
  прошлоеИзвестно: boolean,
): [СтрокаДенег, СтрокаДенег] {
  const долг: СтрокаДенег = e.has_debt
    ? {
        label: 'Непогашенный долг',
        value: 'есть',
        тревога: true,
        note: 'увольнение с непогашенным долгом требует решения руководства — долг не исчезает вместе с человеком',
      }
    : прошлоеИзвестно
      ? {
          label: 'Непогашенный долг',
          value: 'нет',
          note: 'на человеке нет активных долгов: билеты, обучение, форма и удостоверение закрыты',
        }
      : {
          label: 'Непогашенный долг',
          value: 'в программе нет',
          note: 'долги до начала работы в программе сюда ещё не перенесены',
        };
  const билет: СтрокаДенег = e.ticket_compensation_used
    ? { label: 'Компенсация билета', value: 'уже использована', note: ОДИН_РАЗ }
    : прошлоеИзвестно
      ? { label: 'Компенсация билета', value: 'не использована', note: ОДИН_РАЗ }
      : {
          label: 'Компенсация билета',
          value: 'в программе не применялась',
          note: 'выплачивали ли её до начала работы в программе, сюда не переносилось, а положена она один раз',
        };
  return [долг, билет];
}

/** The note under "Статус занятости" of a fired person; a date in another form throws. */
export function заметкаУвольнения(firedAt: unknown): string {
  const день = дата(firedAt);
  return день ? `увольнение ${день}; история и долги сохранены` : 'история и долги сохранены';
}

/** "5 разряд"; null without a category; a category the law does not know throws. */
export function разряд(категория: unknown): string | null {
  if (категория === null) return null;
  if (категория !== 4 && категория !== 5 && категория !== 6) throw new Error('разряд не 4, 5 или 6');
  return `${категория} разряд`;
}
