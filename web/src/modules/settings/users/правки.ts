// The ticked lists of an account (roles and service chats) changed at once on screen and replaced
// whole on the server, and the server-address check of the pass-phrase form.
// Decisions:
// - A tick shows at once: running fetches of the list are cancelled and the cached entry of the
//   current variant gets the new list before anything is sent, so the box does not wait half a
//   second for the server.
// - The new list is built from the latest cache, not from what the row drew: two quick ticks must
//   send "both", not "the second alone".
// - Edits of one account are sent one after another, in the order made: two PUTs of whole lists in
//   flight could land in the other order and leave the first one on the server.
// - A failure rolls back only when no later edit of the same account and list replaced the
//   snapshot; otherwise the later edit's list (which the server got whole) stands. Two quick ticks
//   with the first failing end with ticks matching the server.
// - The users root is made stale only when the account's queue is empty: a refetch in between
//   would draw the server's older list over a tick still on its way.
import type { QueryClient } from '@tanstack/react-query';
import type { UserOut } from '@/shared/api/endpoints/users';
import type { ListResponse } from '@/shared/api/types';
import { ключиУчётных } from '@/shared/users/queries';

export type СписокСчёта = 'roles' | 'bot_chats';

type Кэш = ListResponse<UserOut> | undefined;

function заменить(
  client: QueryClient,
  ключ: readonly unknown[],
  id: string,
  поле: СписокСчёта,
  новый: string[],
) {
  client.setQueryData<Кэш>(ключ, (старый) =>
    старый
      ? { ...старый, items: старый.items.map((u) => (u.id === id ? { ...u, [поле]: новый } : u)) }
      : старый,
  );
}

/** One queue per account; builds, shows, sends and, when still the latest, rolls back. */
export class ПравкиСписков {
  private очереди = new Map<string, { хвост: Promise<unknown>; ждут: number }>();
  private номера = new Map<string, number>();

  constructor(private client: QueryClient) {}

  /**
   * Changes one list of one account in the cached variant `убранные` with `построить` (given the
   * latest cached list) and sends the whole result with `отправить`. Resolves with the failure,
   * or null after a success.
   */
  править(
    убранные: boolean,
    id: string,
    поле: СписокСчёта,
    построить: (текущий: readonly string[]) => string[],
    отправить: (список: string[]) => Promise<unknown>,
  ): Promise<unknown> {
    const ключ = ключиУчётных.список(убранные);
    void this.client.cancelQueries({ queryKey: ключиУчётных.все });
    const до = this.client.getQueryData<Кэш>(ключ)?.items.find((u) => u.id === id);
    const прежний = [...(до?.[поле] ?? [])];
    const новый = построить(прежний);
    заменить(this.client, ключ, id, поле, новый);
    const метка = `${id}\u0000${поле}`;
    const номер = (this.номера.get(метка) ?? 0) + 1;
    this.номера.set(метка, номер);

    const очередь = this.очереди.get(id) ?? { хвост: Promise.resolve(), ждут: 0 };
    очередь.ждут += 1;
    const итог = очередь.хвост.then(async () => {
      try {
        await отправить(новый);
        return null;
      } catch (ошибка) {
        if (this.номера.get(метка) === номер) заменить(this.client, ключ, id, поле, прежний);
        return ошибка ?? new Error('отказ без причины');
      } finally {
        очередь.ждут -= 1;
        if (очередь.ждут === 0) {
          this.очереди.delete(id);
          void this.client.invalidateQueries({ queryKey: ключиУчётных.все });
        }
      }
    });
    очередь.хвост = итог;
    this.очереди.set(id, очередь);
    return итог;
  }
}

const LOOPBACK = /^(?:localhost|127(?:\.\d{1,3}){3}|\[::1\])$/i;

/** Whether a phrase sent to this server address travels unencrypted: neither https nor loopback. */
export function адресНезашифрован(адрес: string): boolean {
  let url: URL;
  try {
    url = new URL(адрес || globalThis.location?.origin || '');
  } catch {
    return false;
  }
  if (url.protocol === 'https:') return false;
  if (url.protocol !== 'http:' && url.protocol !== 'ws:') return false;
  return !LOOPBACK.test(url.hostname);
}
