// The gate pieces of the hiring section: whether the signed-in person holds a right, and what a
// form says and refuses without it.
// Decisions:
// - A refused press never disables a button: the button stays pressable and the reason is
//   written in words (the form frame's warning above a form the person may fill but not send,
//   and its refusal line under the press). Both say where to go, not only "no".
// - The right of most forms is the one that opens the candidate card to changes
//   (`hiring.candidate.edit`, held by recruiters and HR); the other forms name their own right and
//   whom to ask.
// - Hiding is navigation, not protection: the service refuses what the right does not allow.
import { useAuthStore } from '@/shared/auth/store';
import type { NoRight } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';

export const ПРАВО_ПРАВКИ = 'hiring.candidate.edit';
export const КТО_ПРАВИТ = 'Попросите администратора выдать право на правку карточек.';

/** Whether the signed-in person holds the right. */
export function useCan(code: string): boolean {
  const permissions = useAuthStore((s) => s.permissions);
  return can(permissions, code);
}

/** The warning above a form without the right: what cannot be done here, and who does it. */
export function безПрава(что: string, кто: string): string {
  return `Права ${что} у вас нет: форму можно заполнить, но действие не пройдёт. ${кто}`;
}

/** The form frame's gate of one right: null while the person holds it. */
export function useNoRight(code: string, words: { что: string; кто: string; отказ: string }): NoRight | null {
  return useCan(code) ? null : { warning: безПрава(words.что, words.кто), refusal: words.отказ };
}
