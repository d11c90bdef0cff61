// Giving one person access, in the one order both the card and the bulk invitation follow: the
// account (created with a free login when there is none), then the roles, then the one-time link.
// A link issued before a role lets a person into a system where they see nothing, which reads as a
// broken program. There is no combined server operation, so the server's own rules on taken
// logins, disabled accounts and roles above one's own apply unchanged.
// Decisions:
// - The procedure never rejects: in a bulk run one failed person must not stop the others, and
//   every person gets a row that says why in the server's words.
// - A taken login (the refusal names the field `login`) is retried with the next numbered login,
//   up to five attempts; any other refusal ends at once; after five the last refusal stands.
// - Roles of an existing account are replaced only when that is asked, the right is held, the
//   chosen set is not empty and differs from the current one (order ignored): a replacement raises
//   the account's version and signs the person out everywhere. In the bulk run one role for all
//   would silently replace a site senior's own role, so there only an account without roles gets
//   it. Computer access of an existing account is left to the tab's own switch.
// - The account and the link carry a key, as every creating write does. The run never repeats a
//   request itself (a cancelled run stops instead), and each login attempt is another body, so
//   each request has a key of its own.
// - The code and the link live only in the returned row (component state): never in the address,
//   a log, the cache or storage.
import * as users from '@/shared/api/endpoints/users';
import type { UserOut } from '@/shared/api/endpoints/users';
import { newIdempotencyKey } from '@/shared/api/idempotency';
import { ApiError } from '@/shared/errors/api-error';

export const ПОПЫТОК_ИМЕНИ = 5;

export interface КогоПриглашаем {
  employeeId: string;
  /** The registry name, surname with initials; also the account's display name. */
  фамилия: string;
  /** The person's account, or null when none exists. */
  запись: UserOut | null;
}

export interface НастройкиВыдачи {
  роли: readonly string[];
  вПрограмму: boolean;
  можноРоли: boolean;
  можноЗаводить: boolean;
  менятьРольСуществующему: boolean;
}

export interface ИтогВыдачи {
  employeeId: string;
  фамилия: string;
  логин: string | null;
  ссылка: string | null;
  код: string | null;
  годенДо: string | null;
  /** Filled exactly when there is no link. */
  причина: string | null;
}

export const НЕЛЬЗЯ_ЗАВОДИТЬ =
  'учётной записи нет, а заводит её администратор или финансовый директор — попросите их, вход человеку вы потом откроете сами';
export const НЕТ_СВЯЗИ = 'не вышло связаться с сервером';

const НЕ_БУКВА = /[^0-9a-zа-яё]+/gu;

/** The login made from the registry name; attempt n ≥ 1 appends "-" and n + 1. */
export function имяВхода(фамилия: string, попытка = 0): string {
  let основа = фамилия
    .toLocaleLowerCase('ru')
    .replace(НЕ_БУКВА, '.')
    .replace(/^\.+|\.+$/g, '');
  if (основа.length < 3) основа += '.вход';
  return попытка === 0 ? основа : `${основа}-${попытка + 1}`;
}

/** The server's words for a failure: its message, then ": " and its hint. */
export function причинаОтказа(error: unknown): string {
  if (!ApiError.is(error)) return НЕТ_СВЯЗИ;
  const { message, hint } = error.envelope;
  return hint ? `${message}: ${hint}` : message;
}

const логинЗанят = (error: unknown) => ApiError.is(error) && Boolean(error.envelope.fields?.login);

async function завести(кого: КогоПриглашаем, настройки: НастройкиВыдачи): Promise<UserOut> {
  let последняя: unknown;
  for (let попытка = 0; попытка < ПОПЫТОК_ИМЕНИ; попытка += 1) {
    try {
      return await users.createUser(
        {
          login: имяВхода(кого.фамилия, попытка),
          display_name: кого.фамилия,
          employee_id: кого.employeeId,
          roles: [...настройки.роли],
          cabinet_access: настройки.вПрограмму,
        },
        newIdempotencyKey(),
      );
    } catch (error) {
      if (!логинЗанят(error)) throw error;
      последняя = error;
    }
  }
  throw последняя;
}

const тотЖеНабор = (а: readonly string[], б: readonly string[]) => {
  const ба = new Set(а);
  const бб = new Set(б);
  return ба.size === бб.size && [...ба].every((р) => бб.has(р));
};

/** Whether the roles of an existing account are replaced by the chosen ones. */
export function менятьРоли(запись: UserOut, настройки: НастройкиВыдачи): boolean {
  return (
    настройки.можноРоли &&
    настройки.роли.length > 0 &&
    (настройки.менятьРольСуществующему || запись.roles.length === 0) &&
    !тотЖеНабор(запись.roles, настройки.роли)
  );
}

const безСсылки = (кого: КогоПриглашаем, причина: string): ИтогВыдачи => ({
  employeeId: кого.employeeId,
  фамилия: кого.фамилия,
  логин: null,
  ссылка: null,
  код: null,
  годенДо: null,
  причина,
});

/** Gives one person access; never rejects. */
export async function выдатьДоступ(кого: КогоПриглашаем, настройки: НастройкиВыдачи): Promise<ИтогВыдачи> {
  try {
    let запись = кого.запись;
    if (!запись) {
      if (!настройки.можноЗаводить) return безСсылки(кого, НЕЛЬЗЯ_ЗАВОДИТЬ);
      запись = await завести(кого, настройки);
    } else if (менятьРоли(запись, настройки)) {
      запись = await users.setUserRoles(запись.id, [...настройки.роли]);
    }
    const ссылка = await users.issueInvite(запись.id, newIdempotencyKey());
    return {
      employeeId: кого.employeeId,
      фамилия: кого.фамилия,
      логин: запись.login,
      ссылка: ссылка.link,
      код: ссылка.code,
      годенДо: ссылка.expires_at ?? null,
      причина: null,
    };
  } catch (error) {
    return безСсылки(кого, причинаОтказа(error));
  }
}

/** The text copied to the clipboard: "{name} — {link}" for each result with a link. */
export function списокСсылок(итоги: readonly ИтогВыдачи[]): string {
  return итоги
    .filter((и) => и.ссылка)
    .map((и) => `${и.фамилия} — ${и.ссылка}`)
    .join('\n');
}
