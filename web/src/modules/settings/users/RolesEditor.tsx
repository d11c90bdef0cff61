// The editor of an account's roles and service chats, opened in its row (manage right).
// Decisions:
// - Both lists are shown whole, every role of the dictionary and every known chat, and a tick
//   replaces the whole list on the server: there is no "add one role", since a role taken away
//   must disappear at once (the sending and its order are `./правки`).
// - A role is titled from the dictionary (by its code when the title is missing), a chat by the
//   panel's own titles (`./права`): the server holds only the bot's login and chat name.
import type { RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { readList } from '@/shared/api/types';
import { isolate } from '@/shared/text/isolate';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { имяУчётной, СЛУЖЕБНЫЕ_ПЕРЕПИСКИ, ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ } from './права';
import type { СписокСчёта } from './правки';

/** The roles and service chats of one account as boxes to tick; each tick is sent at once. */
export function RolesEditor({
  u,
  роли,
  поставить,
}: {
  u: UserOut;
  роли: readonly RoleOut[];
  поставить: (поле: СписокСчёта, код: string, включить: boolean) => void;
}) {
  return (
    <div className="flex flex-col gap-3 rounded-xl bg-bg-weak-50 p-3" data-редактор-ролей>
      <fieldset>
        <legend className="sr-only">Роли: {isolate(имяУчётной(u))}</legend>
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-3 lg:grid-cols-4">
          {роли.map((р) => (
            <CheckboxField
              key={р.code}
              id={`role-${u.id}-${р.code}`}
              label={р.title}
              checked={readList(u.roles).includes(р.code)}
              onCheckedChange={(v) => поставить('roles', р.code, v)}
            />
          ))}
        </div>
      </fieldset>
      <fieldset className="flex flex-col gap-2">
        <legend className="mb-1 text-paragraph-xs text-text-sub-600">{ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.переписки}</legend>
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-3">
          {СЛУЖЕБНЫЕ_ПЕРЕПИСКИ.map((ч) => (
            <CheckboxField
              key={ч.код}
              id={`chat-${u.id}-${ч.код}`}
              label={ч.название}
              checked={readList(u.bot_chats).includes(ч.код)}
              onCheckedChange={(v) => поставить('bot_chats', ч.код, v)}
            />
          ))}
        </div>
      </fieldset>
    </div>
  );
}
