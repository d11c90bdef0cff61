// The confirmation of removing a user account, opened from the account's «Ещё» menu in the users
// block. It names the consequences instead of asking whether the person is sure, and asks no
// written basis: removing ten training accounts in a row must stay easy.
// Decisions:
// - It is the layer's confirmation (`ConfirmAction`): a second press while the removal travels is
//   refused in words, and the refusal stays inside the dialog, where the person looks.
// - The owner opens it for one account (`кого`) and is told when it closes (`закрыть`); the dialog
//   presses by itself, with the key of its own filling, so a retry after a lost answer is the same
//   request. An answer that the account is already gone counts as the removal done.
// - The press is remembered by the account: the dialog closed while the removal travelled, opened
//   again for that account, says what became of it. Made anew for each account, a late answer
//   never closes the dialog opened in its place.
// - The name stands as its own phrase ("{name}, вход «login»"): surnames are not declined here.
//   Both are isolated for direction; one that did not come reads as the dash.
import { RiDeleteBinLine } from '@remixicon/react';
import * as users from '@/shared/api/endpoints/users';
import { ConfirmAction, useOneAction } from '@/shared/forms';
import { DASH } from '@/shared/money/decimal';
import { nameInText } from '@/shared/org/names';
import { alreadyAs, ЕЩЁ_ИДЁТ } from '../press';
import { ПОДТВЕРЖДЕНИЯ, useUsersWrite } from './writes';

export const ПОСЛЕДСТВИЯ_УДАЛЕНИЯ = [
  'Запись пропадёт из списка.',
  'Имя входа освободится: его сразу можно выдать другому человеку.',
  'Код для телефона, если он у человека на руках, перестанет работать. Открытые окна программы закроются.',
  'Всё, что человек делал раньше, останется: деньги, ведомости, переписка и журнал. Без этого цифры перестали бы сходиться.',
] as const;

export interface УдалениеУчётнойЗаписиProps {
  кого: { id: string; display_name: string; login: string };
  /** Called on every way of closing, and once the removal is done. */
  закрыть: () => void;
}

export function УдалениеУчётнойЗаписи({ кого, закрыть }: УдалениеУчётнойЗаписиProps) {
  const удаление = useOneAction(
    useUsersWrite(
      ({ id, key }: { id: string; key: string }) => users.deleteUser(id, key),
      () => ПОДТВЕРЖДЕНИЯ.убрана,
    ),
    {
      remember: `users.remove:${кого.id}`,
      pendingText: ЕЩЁ_ИДЁТ,
      alreadyDone: alreadyAs({ not_found: 'Учётная запись уже убрана из системы.' }),
    },
  );
  return (
    <ConfirmAction
      trigger={null}
      open
      onOpenChange={(open) => !open && закрыть()}
      icon={RiDeleteBinLine}
      title="Убрать учётную запись?"
      description={`${nameInText(кого.display_name) ?? DASH}, вход «${nameInText(кого.login) ?? DASH}». Вернуть запись этим экраном будет нельзя.`}
      consequences={
        <div className="flex flex-col gap-3 text-paragraph-sm text-text-strong-950">
          <ul className="flex list-disc flex-col gap-1.5 pl-5">
            {ПОСЛЕДСТВИЯ_УДАЛЕНИЯ.map((строка) => (
              <li key={строка}>{строка}</li>
            ))}
          </ul>
          <p className="text-text-sub-600">
            Если человек уезжает и вернётся, лучше не убирать его, а закрыть доступ: тогда имя входа остаётся
            за ним.
          </p>
        </div>
      }
      action={удаление}
      onConfirm={(close) => удаление.run((key) => ({ id: кого.id, key }), { onSuccess: close })}
      confirmText="Убрать из системы"
      busyText="Убираем…"
    />
  );
}
