// The writes of the users panel as the action layer presses them: what each one sends, the toast it
// declares and the accounts it makes stale.
// Decisions:
// - Every write goes straight to the users module of the server interface, never through the
//   mutation cache: the phrase, the new account's body and the codes are secrets, and the cache
//   keeps variables and answers for minutes after the form is gone.
// - The accounts are made stale and the toast shown inside the write, once its answer is in: a
//   dialog closed while its removal travelled must still refresh the list and say what happened.
// - One write per row for its patches, phone codes and sites: one latch per account (the panel
//   presses them under the account's record), so a second press on a row while its request
//   travels is refused in that row.
// - The new account, a removal and codes in bulk carry their form's key. The single code and its
//   revoke each carry a key of their own, sent with the request: one key for both once let a
//   revoke after an unanswered invite go with the invite's key.
import { useQueryClient } from '@tanstack/react-query';
import * as users from '@/shared/api/endpoints/users';
import type { MutationLike } from '@/shared/forms';
import { подтвердить, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import { ключиУчётных } from '@/shared/users/queries';
import { directWrite } from '../press';

export const ПОДТВЕРЖДЕНИЯ = {
  входОткрыт: {
    что: 'Вход в программу открыт',
    подробность: 'человек сможет открыть программу на компьютере под своим именем и фразой',
  },
  связана: {
    что: 'Учётная запись связана с карточкой',
    подробность: 'человек увидит свои данные: расчётный лист, подотчёт',
  },
  заведена: { что: 'Учётная запись заведена' },
  убрана: {
    что: 'Учётная запись убрана из системы',
    подробность: 'имя входа освободилось, код на руках больше не работает',
  },
} as const;

/** A write that refreshes the accounts and shows its toast, if it declares one, once it is done. */
export function useUsersWrite<I, R>(
  call: (input: I) => Promise<R>,
  confirm?: (input: I) => Подтверждение | null | undefined,
): MutationLike<I, R> {
  const client = useQueryClient();
  return directWrite(call, (_result, input) => {
    const c = confirm?.(input);
    if (c) подтвердить(c);
    void client.invalidateQueries({ queryKey: ключиУчётных.все });
  });
}


/** What a press on an account's row sends. */
export type RowWrite =
  | { kind: 'patch'; id: string; body: users.UserPatch; confirm?: Подтверждение }
  | { kind: 'invite'; id: string; key: string }
  | { kind: 'revoke'; id: string; key: string }
  | { kind: 'sites'; id: string; siteIds: string[] };

export type RowAnswer = users.UserOut | users.InviteOut | users.RevokeOut;

function sendRow(w: RowWrite): Promise<RowAnswer> {
  switch (w.kind) {
    case 'patch':
      return users.patchUser(w.id, w.body);
    case 'invite':
      return users.issueInvite(w.id, w.key);
    case 'revoke':
      return users.revokeInvite(w.id, w.key);
    case 'sites':
      return users.setUserSites(w.id, w.siteIds);
  }
}

export function useRowWrite(): MutationLike<RowWrite, RowAnswer> {
  return useUsersWrite(sendRow, (w) => (w.kind === 'patch' ? w.confirm : null));
}
