// What the users panel may offer a person and how an account reads in its row: the four rights,
// the service chats, the notes said once above the list, the name and details lines, the roles
// line and the items of the «Ещё» menu.
// Decisions:
// - The panel hides what a person may not do and says once, above the list, what they may do:
//   a list of buttons that all answer with a refusal teaches nothing.
// - The access right is apart from the manage right: those who open access (the director,
//   operations) must not change other people's data, since setting a phrase means being able to
//   sign in as that person.
// - One's own account never offers the «Убрать» items whatever the rights: the server refuses
//   them too, and a shown item would first promise and then refuse.
// - A removed account has no actions at all, not even hidden ones: this screen neither changes
//   nor brings it back.
// - Only the exception is written in the details line (most accounts are phone-only, so program
//   access is named, its absence is not).
// - Service chats are titled here because the server holds only the bot's login and chat name;
//   a chat code the panel does not show is kept in every list it sends.
// - A row reads its account where it draws it: a field that is not what the record says is refused
//   by its reader, naming the field, and that line of the row shows the marker. Lists read as
//   empty when absent, a role without its title is named by its code, and the account is named
//   in labels by its sign-in name, else the dash, never "undefined": an account without its roles
//   once took the whole users block down.
import type { RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { readFlag, readList, readOptionalText, readText } from '@/shared/api/types';
import { DASH } from '@/shared/money/decimal';
import { can } from '@/shared/rbac/permissions';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';
import type { ПунктДействия } from '@/shared/ui/action-menu';

export const ПРАВО_МЕНЯТЬ = 'core.user.manage';
export const ПРАВО_ДОСТУПА = 'core.user.access';
export const ПРАВО_КОДОВ = 'core.user.invite';
export const ПРАВО_УДАЛЯТЬ = 'core.user.delete';

export const СЛУЖЕБНЫЕ_ПЕРЕПИСКИ: readonly { код: string; название: string }[] = [
  { код: 'avito', название: 'Авито: вопросы и разговоры' },
  { код: 'site_leads', название: 'Заявки с сайта' },
];

export const ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ = {
  вход: 'В программу на компьютере входят именем и фразой, в телефон — кодом. Роли заменяются целиком, снятая роль пропадает сразу.',
  толькоПросмотр: 'Здесь только просмотр: людей заводит и доступы раздаёт администратор.',
  неАдминистратор:
    'Вам можно выдавать коды и открывать людям вход. Завести человека, сменить роль или фразу для входа может администратор.',
  пусто: 'Пользователей нет. Первого администратора заводят при установке, остальных — кнопкой выше.',
  ролейНет: 'Ролей нет',
  переписки:
    'Переписки, которые приходят сами. Выключены, пока не включите: право на данные их не открывает. Помощника это не касается — он отвечает, когда его спросят, и есть у всех.',
  объектовНет: 'объектов в справочнике нет — открывать нечего',
} as const;

export interface Возможности {
  менять: boolean;
  доступ: boolean;
  коды: boolean;
  удалять: boolean;
  /** Any of manage, access or invite: the panel has actions. */
  действия: boolean;
}

export function возможности(permissions: readonly string[]): Возможности {
  const менять = can(permissions, ПРАВО_МЕНЯТЬ);
  const доступ = can(permissions, ПРАВО_ДОСТУПА);
  const коды = can(permissions, ПРАВО_КОДОВ);
  return {
    менять,
    доступ,
    коды,
    удалять: can(permissions, ПРАВО_УДАЛЯТЬ),
    действия: менять || доступ || коды,
  };
}

/** The note said once above the list, or null for a manager. */
export function заметкаПрав(в: Возможности): string | null {
  if (!в.действия) return ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.толькоПросмотр;
  if (!в.менять) return ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.неАдминистратор;
  return null;
}

export const убрана = (u: Pick<UserOut, 'archived_at'>) => Boolean(u.archived_at);

/** The account as labels and sentences name it: its name, else its sign-in name, else the dash. */
export function имяУчётной(u: { display_name?: unknown; login?: unknown } | null | undefined): string {
  for (const имя of [u?.display_name, u?.login]) if (typeof имя === 'string' && имя.trim() !== '') return имя;
  return DASH;
}

/** The account's name as its row shows it; refused when it is not text. */
export const имяВСтроке = (u: UserOut): string => readText(u.display_name, 'display_name');

/** What follows the name: " · убрана 14.12.2026", " · доступ закрыт" or nothing. */
export function состояниеСтроки(u: UserOut): string {
  const убранаКогда = readOptionalText(u.archived_at, 'archived_at');
  if (убранаКогда) return ` · убрана ${formatDateOnly(убранаКогда)}`;
  return readFlag(u.is_active, 'is_active') ? '' : ' · доступ закрыт';
}

/** "вход «sedov» · Седов Игорь · фраза не задана · входит в программу · код выдан, ещё не входил". */
export function подробностиСтроки(u: UserOut): string {
  const карточка = isolate(readOptionalText(u.employee_name, 'employee_name')) ?? 'нет карточки';
  let текст = `вход «${isolate(readText(u.login, 'login'))}» · ${карточка}`;
  if (!readFlag(u.has_password, 'has_password')) текст += ' · фраза не задана';
  if (readFlag(u.cabinet_access, 'cabinet_access')) текст += ' · входит в программу';
  if (readFlag(u.invite_live, 'invite_live')) текст += ' · код выдан, ещё не входил';
  return текст;
}

/** The roles of the dictionary that can be offered: those with a code; a title missing reads as the code. */
export function читаемыеРоли(роли: readonly RoleOut[] | null | undefined): RoleOut[] {
  return readList(роли).flatMap((р) =>
    typeof р?.code === 'string' && р.code !== ''
      ? [{ ...р, title: typeof р.title === 'string' && р.title.trim() !== '' ? р.title : р.code }]
      : [],
  );
}

/** "Роли: …" in the dictionary's order, or null when the account holds none («Ролей нет»). */
export function строкаРолей(u: Pick<UserOut, 'roles'>, роли: readonly RoleOut[]): string | null {
  const свои = readList(u.roles);
  const названия = роли.filter((р) => свои.includes(р.code)).map((р) => р.title);
  if (свои.length === 0) return null;
  return `Роли: ${названия.length > 0 ? названия.join(', ') : '…'}`;
}

/** The list with the code added at its end, or taken out. */
export function переключить(список: readonly string[], код: string, включить: boolean): string[] {
  const без = список.filter((к) => к !== код);
  return включить ? [...без, код] : без;
}

export interface СостояниеСтроки {
  своя: boolean;
  ролиОткрыты: boolean;
  карточкаОткрыта: boolean;
}

export interface ДействияСтроки {
  роли: () => void;
  карточка: () => void;
  фраза: () => void;
  вход: () => void;
  погасить: () => void;
  отключить: () => void;
  удалить: () => void;
}

/** The «Ещё» items of a living account, in their order, each only with its right. */
export function пунктыМеню(
  u: UserOut,
  в: Возможности,
  с: СостояниеСтроки,
  д: ДействияСтроки,
): ПунктДействия[] {
  const пункты: ПунктДействия[] = [];
  const кто = 'Кто это и что видит';
  const как = 'Как входит';
  if (в.менять) {
    пункты.push({
      подпись: с.ролиОткрыты ? 'Свернуть роли' : 'Изменить роли',
      группа: кто,
      выполнить: д.роли,
    });
    пункты.push({
      подпись: с.карточкаОткрыта
        ? 'Свернуть карточку'
        : u.employee_id
          ? 'Сменить карточку сотрудника'
          : 'Связать с карточкой сотрудника',
      группа: кто,
      выполнить: д.карточка,
    });
    пункты.push({
      подпись: u.has_password ? 'Сменить фразу для программы' : 'Задать фразу для программы',
      группа: как,
      выполнить: д.фраза,
    });
  }
  if (в.доступ)
    пункты.push({
      подпись: u.cabinet_access ? 'Закрыть вход в программу' : 'Пустить в программу',
      группа: как,
      выполнить: д.вход,
    });
  if (в.коды && u.invite_live)
    пункты.push({ подпись: 'Погасить код телефона', группа: как, выполнить: д.погасить });
  if (в.доступ && !с.своя)
    пункты.push(
      u.is_active
        ? { подпись: 'Отключить: человек вернётся', группа: 'Убрать', опасное: true, выполнить: д.отключить }
        : { подпись: 'Включить обратно', группа: 'Убрать', выполнить: д.отключить },
    );
  if (в.удалять && !с.своя)
    пункты.push({ подпись: 'Удалить насовсем', группа: 'Убрать', опасное: true, выполнить: д.удалить });
  return пункты;
}
