// The block «Пользователи и права» of the settings: every account with its roles, service chats,
// sites, program access, pass phrase, employee card and phone code; creating and removing accounts.
// The block's parts live in `./users`: the row of one account and the editors it opens, the
// new-account form, the phone codes, the removal dialog and the writes.
// Decisions:
// - The panel hides the actions a person may not take and says once, above the list, what they may
//   do (`./users/права`); a removed account has no actions at all.
// - Answers to an action are drawn inside the row acted upon (`./users/AccountRow`), never in a
//   strip above the list. Only one row failure is kept; any new action clears it.
// - Roles and service chats change on screen at once and are replaced whole, one edit after another
//   per account (`./users/правки`); sites wait for the server's answer.
// - Every write goes through the action layer (`./users/writes`): secrets stay out of every cache
//   (the phrase, the new account's body and the codes are sent by direct calls), and codes live in
//   this component's state only.
// - One latch per account for its patches, codes and sites (the account's record latch of the
//   action layer): a second press on a row while its request is on its way is refused in words in
//   that row. Each action of a row keeps a key of its own: invite and revoke once shared the row's
//   key, so a revoke after an invite that got no answer went with the invite's key, and a server
//   that scopes keys by key alone would replay the invite's answer for it. The row shows the state
//   of its last pressed action.
// - The removal dialog is one for the panel, made anew for each account; its refusal stays inside
//   it, where the person looks.
// - Each account stands in its own boundary and each line of its row reads its own fields: a bad
//   account shows the marker in its row, or in the one line it spoils, and the others stay.
import { RiTeamLine, RiUserAddLine } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import * as users from '@/shared/api/endpoints/users';
import type { BulkInviteOut, UserOut } from '@/shared/api/endpoints/users';
import { serverAddress } from '@/shared/api/server-address';
import { readList } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { useOneAction, useOneActionPerItem, type Build } from '@/shared/forms';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { Подтверждение } from '@/shared/ui/toast/подтверждение';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { useРоли, useУчётныеЗаписи } from '@/shared/users/queries';
import { recordId, recordKey } from '@/layout/server-record';
import { ЕЩЁ_ИДЁТ } from './press';
import { AccountRow } from './users/AccountRow';
import { ИтогПачки, РазборПачкой, ТЕКСТЫ_КОДОВ, type ВыданныйКод } from './users/Коды';
import {
  возможности,
  заметкаПрав,
  переключить,
  читаемыеРоли,
  ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ,
  убрана,
} from './users/права';
import { адресНезашифрован, ПравкиСписков } from './users/правки';
import { УдалениеУчётнойЗаписи } from './users/УдалениеУчётнойЗаписи';
import { ФормаЗаведения } from './users/ФормаЗаведения';
import { ПОДТВЕРЖДЕНИЯ, useRowWrite, useUsersWrite, type RowAnswer, type RowWrite } from './users/writes';

/** The record latch every press on one account shares. */
const учётнаяЗапись = (id: string) => `settings.account:${id}`;

/** The press entry of one action on a row: the row itself, or the keyed action on it. */
const действиеНаСтроке = (id: string, действие?: 'invite' | 'revoke') =>
  действие ? `${действие}:${id}` : id;

export function UsersPanel() {
  const permissions = useAuthStore((s) => s.permissions);
  const своеId = useAuthStore((s) => s.user?.id ?? null);
  const в = возможности(permissions);
  const client = useQueryClient();
  const правки = useMemo(() => new ПравкиСписков(client), [client]);
  const незашифровано = адресНезашифрован(serverAddress());

  const [показатьУбранных, setПоказатьУбранных] = useState(false);
  const список = useУчётныеЗаписи(показатьУбранных);
  const роли = useРоли();

  const [формаОткрыта, setФормаОткрыта] = useState(false);
  const [ролиУ, setРолиУ] = useState<string | null>(null);
  const [карточкаУ, setКарточкаУ] = useState<string | null>(null);
  const [фразаУ, setФразаУ] = useState<string | null>(null);
  const строки = useOneActionPerItem(useRowWrite(), { pendingText: ЕЩЁ_ИДЁТ, recordText: ЕЩЁ_ИДЁТ });
  // Only the last action's failure is kept: a new action on any row clears the one before.
  const [последняя, setПоследняя] = useState<string | null>(null);
  // The action last pressed on each row, whose state the row shows.
  const [действиеСтроки, setДействиеСтроки] = useState<Readonly<Record<string, string>>>({});
  const [сбойСписка, setСбойСписка] = useState<{ id: string; ошибка: unknown } | null>(null);

  const [удаляем, setУдаляем] = useState<UserOut | null>(null);

  const [код, setКод] = useState<ВыданныйКод | null>(null);
  const [отзыв, setОтзыв] = useState<{ id: string; сколько: number } | null>(null);
  const [подсказка, setПодсказка] = useState<{ id: string; текст: string } | null>(null);
  const [пачка, setПачка] = useState(false);
  const [выбор, setВыбор] = useState<string[]>([]);
  const [итогПачки, setИтогПачки] = useState<BulkInviteOut | null>(null);
  const пачкой = useOneAction(
    useUsersWrite(({ ids, key }: { ids: string[]; key: string }) => users.issueInvitesBulk(ids, key)),
    { pendingText: ЕЩЁ_ИДЁТ },
  );

  /**
   * Presses one row: the account's latch, the row's failure, the row's answer; `действие` names the
   * action when it carries a key of its own (a code, its revoke), so no two actions share one.
   */
  const вСтроке = (
    id: string,
    build: Build<RowWrite>,
    готово?: (ответ: RowAnswer | undefined) => void,
    действие?: 'invite' | 'revoke',
  ) => {
    const пункт = действиеНаСтроке(id, действие);
    setПоследняя(id);
    setСбойСписка(null);
    setДействиеСтроки((было) => (было[id] === пункт ? было : { ...было, [id]: пункт }));
    строки.run(пункт, build, { records: [учётнаяЗапись(id)], onSuccess: (ответ) => готово?.(ответ) });
  };

  const исправить = (u: UserOut, body: users.UserPatch, confirm?: Подтверждение, готово?: () => void) =>
    вСтроке(u.id, () => ({ kind: 'patch', id: u.id, body, confirm }), готово);

  const поставитьСписок = (u: UserOut, поле: 'roles' | 'bot_chats', код: string, включить: boolean) => {
    setПоследняя(null);
    setСбойСписка(null);
    void правки
      .править(
        показатьУбранных,
        u.id,
        поле,
        (текущий) => переключить(текущий, код, включить),
        (новый) => (поле === 'roles' ? users.setUserRoles(u.id, новый) : users.setUserBotChats(u.id, новый)),
      )
      .then((ошибка) => ошибка !== null && setСбойСписка({ id: u.id, ошибка }));
  };

  const датьКод = (u: UserOut) => {
    if (readList(u.roles).length === 0) {
      setКод(null);
      setПодсказка({ id: u.id, текст: в.менять ? ТЕКСТЫ_КОДОВ.сначалаРоль : ТЕКСТЫ_КОДОВ.нетРолиНеАдмин });
      if (в.менять) setРолиУ(u.id);
      return;
    }
    setПодсказка(null);
    вСтроке(
      u.id,
      (key) => ({ kind: 'invite', id: u.id, key }),
      (ответ) => {
        const выдан = ответ as users.InviteOut | undefined;
        if (!выдан) return;
        setОтзыв(null);
        setКод({ id: u.id, code: выдан.code, link: выдан.link });
      },
      'invite',
    );
  };

  const погасить = (u: UserOut) =>
    вСтроке(
      u.id,
      (key) => ({ kind: 'revoke', id: u.id, key }),
      (ответ) => {
        const итог = ответ as users.RevokeOut | undefined;
        if (!итог) return;
        setКод(null);
        setОтзыв({ id: u.id, сколько: итог.revoked });
      },
      'revoke',
    );

  const переключитьПачку = () => {
    setПачка((v) => !v);
    setВыбор([]);
    setИтогПачки(null);
    пачкой.clear();
  };

  const выдатьПачкой = () => {
    if (выбор.length === 0) return;
    пачкой.run((key) => ({ ids: выбор, key }), {
      onSuccess: (итог) => {
        if (итог) setИтогПачки(итог);
        setВыбор([]);
      },
    });
  };

  const заметка = заметкаПрав(в);
  const всеРоли = useMemo(() => читаемыеРоли(роли.data), [роли.data]);

  return (
    <Block
      title="Пользователи и права"
      icon={RiTeamLine}
      note="Кто входит в систему и что ему видно"
      action={
        в.действия && (
          <>
            {в.коды && (
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xsmall"
                onClick={переключитьПачку}
              >
                {пачка ? 'Отменить раздачу' : 'Коды пачкой'}
              </Button.Root>
            )}
            {в.менять && (
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xsmall"
                aria-expanded={формаОткрыта}
                onClick={() => setФормаОткрыта((v) => !v)}
              >
                <Button.Icon as={RiUserAddLine} />
                {формаОткрыта ? 'Отменить' : 'Завести человека'}
              </Button.Root>
            )}
          </>
        )
      }
    >
      <div className="flex flex-col gap-4" data-пользователи>
        <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.вход}</p>
        {заметка && (
          <p className="text-paragraph-sm text-text-strong-950" data-заметка-прав>
            {заметка}
          </p>
        )}
        {формаОткрыта && в.менять && (
          <ФормаЗаведения
            роли={всеРоли}
            незашифровано={незашифровано}
            закрыть={() => setФормаОткрыта(false)}
          />
        )}
        {пачка && в.коды && (
          <РазборПачкой
            выбрано={выбор.length}
            action={пачкой}
            выдать={выдатьПачкой}
            всехСДоступом={() =>
              setВыбор(
                readList(список.data)
                  .filter((u) => typeof u?.id === 'string' && u.is_active === true && !убрана(u))
                  .map((u) => u.id),
              )
            }
          />
        )}
        {пачка && итогПачки && <ИтогПачки итог={итогПачки} />}
        {удаляем && <УдалениеУчётнойЗаписи key={удаляем.id} кого={удаляем} закрыть={() => setУдаляем(null)} />}
        <ScreenState
          data={список.data}
          error={список.error as ApiError | null}
          subject="список пользователей"
          isEmpty={(d) => d.length === 0}
          loading={
            <div className="flex flex-col gap-3" data-скелет="пользователи">
              {[0, 1, 2, 3].map((i) => (
                <Skeleton key={i} className="h-14 w-full" />
              ))}
            </div>
          }
          empty={
            <EmptyState
              icon={RiTeamLine}
              title="Пользователей нет"
              description={ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.пусто}
            />
          }
          onRetry={() => void список.refetch()}
        >
          {(учётные) => (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Пользователи">
              {учётные.map((u, i) => {
                const id = recordId(u);
                return (
                  <li
                    key={recordKey(u, i)}
                    className="py-3 first:pt-0 last:pb-0"
                    data-учётная={typeof u?.login === 'string' ? u.login : undefined}
                  >
                    <RecordBoundary record={id} resetKey={u}>
                      <AccountRow
                        u={u}
                        в={в}
                        роли={всеРоли}
                        своя={id !== undefined && id === своеId}
                        вПачке={пачка && в.коды}
                        отмечена={id !== undefined && выбор.includes(id)}
                        отметить={(v) =>
                          setВыбор((s) =>
                            v ? [...s.filter((x) => x !== u.id), u.id] : s.filter((x) => x !== u.id),
                          )
                        }
                        ролиОткрыты={id !== undefined && ролиУ === id}
                        карточкаОткрыта={id !== undefined && карточкаУ === id}
                        фразаОткрыта={id !== undefined && фразаУ === id}
                        незашифровано={незашифровано}
                        сбой={id !== undefined && сбойСписка?.id === id ? сбойСписка.ошибка : null}
                        действие={строки.of(id === undefined ? '' : (действиеСтроки[id] ?? id))}
                        последняя={id !== undefined && последняя === id}
                        подсказка={id !== undefined && подсказка?.id === id ? подсказка.текст : null}
                        отзыв={id !== undefined && отзыв?.id === id ? отзыв.сколько : null}
                        код={id !== undefined && код?.id === id ? код : null}
                        закрытьКод={() => setКод(null)}
                        датьКод={() => датьКод(u)}
                        поставить={(поле, к, v) => поставитьСписок(u, поле, к, v)}
                        поставитьОбъект={(siteId, v) =>
                          вСтроке(u.id, () => ({
                            kind: 'sites',
                            id: u.id,
                            siteIds: переключить(readList(u.site_ids), siteId, v),
                          }))
                        }
                        связать={(employeeId) =>
                          исправить(
                            u,
                            { employee_id: employeeId },
                            employeeId ? ПОДТВЕРЖДЕНИЯ.связана : undefined,
                            () => setКарточкаУ(null),
                          )
                        }
                        закрытьФразу={() => setФразаУ(null)}
                        действия={{
                          роли: () => setРолиУ((id) => (id === u.id ? null : u.id)),
                          карточка: () => setКарточкаУ((id) => (id === u.id ? null : u.id)),
                          фраза: () => setФразаУ(u.id),
                          вход: () =>
                            исправить(
                              u,
                              { cabinet_access: !u.cabinet_access },
                              u.cabinet_access ? undefined : ПОДТВЕРЖДЕНИЯ.входОткрыт,
                            ),
                          погасить: () => погасить(u),
                          отключить: () => исправить(u, { is_active: !u.is_active }),
                          удалить: () => setУдаляем(u),
                        }}
                      />
                    </RecordBoundary>
                  </li>
                );
              })}
            </ul>
          )}
        </ScreenState>
        {в.удалять && (
          <button
            type="button"
            className="min-h-11 self-start px-1 text-label-sm text-text-sub-600 hover:text-text-strong-950"
            onClick={() => setПоказатьУбранных((v) => !v)}
          >
            {показатьУбранных ? 'Скрыть убранных' : 'Показать убранных'}
          </button>
        )}
      </div>
    </Block>
  );
}
