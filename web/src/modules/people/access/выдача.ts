// Giving one person access in the one order the card and the bulk invitation both follow: the
// account (with a free login when there is none), the roles, then the one-time link, since a link
// before a role lets a person into a system where they see nothing. The server's own rules on
// logins, disabled accounts and higher roles apply unchanged.
// Decisions:
// - It never rejects: in a bulk run one failure must not stop the others; each person gets a row
//   with the server's words.
// - A taken login (refusal on `login`) retries with the next numbered one, up to five; any other
//   refusal ends at once.
// - An existing account's roles are replaced only when asked, with the right, a non-empty set that
//   differs (order ignored), since a replacement signs the person out everywhere; in bulk only an
//   account without roles gets one. Computer access is left to the tab's own switch.
// - Account and link each carry their own key; the run never repeats a request itself.
// - Code and link live only in the returned row: never in address, log, cache or storage.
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
