// The block «Пользователи и права» of the settings: every account with its roles, service chats,
// sites, program access, pass phrase, employee card and phone code; creating and removing accounts.
// Decisions:
// - The panel hides the actions a person may not take and says once, above the list, what they may
//   do (`./users/права`); a removed account has no actions at all.
// - Answers to an action are drawn inside the row acted upon, never in a strip above the list: at
//   the bottom of a long list a strip above is off screen. Only one row failure is kept; any new
//   action clears it.
// - Roles and service chats change on screen at once and are replaced whole, one edit after another
//   per account (`./users/правки`); sites wait for the server's answer.
// - Every write goes through the action layer (`./users/writes`): secrets stay out of every cache
//   (the phrase, the new account's body and the codes are sent by direct calls), and codes live in
//   this component's state only.
// - One latch per account for its patches, codes and sites: a second press on a row while its
//   request is on its way is refused in words in that row.
// - The removal dialog is one for the panel, made anew for each account; its refusal stays inside
//   it, where the person looks.
// - Each account stands in its own boundary and each line of its row reads its own fields: a bad
//   account shows the marker in its row, or in the one line it spoils, and the others stay.
import { RiSmartphoneLine, RiTeamLine, RiUserAddLine } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import * as users from '@/shared/api/endpoints/users';
import type { BulkInviteOut, RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { serverAddress } from '@/shared/api/server-address';
import { readList } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import {
  RefusalLine,
  ServerRefusal,
  useOneAction,
  useOneActionPerItem,
  type ActionState,
  type Build,
} from '@/shared/forms';
import { nameInText } from '@/shared/org/names';
import { useSitesQuery } from '@/shared/org/queries';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';
import { МенюДействий } from '@/shared/ui/action-menu';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { Подтверждение } from '@/shared/ui/toast/подтверждение';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { useРоли, useУчётныеЗаписи } from '@/shared/users/queries';
import { recordId, recordKey, ServerText } from '@/layout/server-record';
import { AccountRemovalDialog } from './AccountRemovalDialog';
import { ЕЩЁ_ИДЁТ } from './press';
import {
  ИтогОтзыва,
  ИтогПачки,
  КодВСтроке,
  РазборПачкой,
  ТЕКСТЫ_КОДОВ,
  type ВыданныйКод,
} from './users/Коды';
import {
  возможности,
  заметкаПрав,
  имяВСтроке,
  имяУчётной,
  переключить,
  подробностиСтроки,
  пунктыМеню,
  СЛУЖЕБНЫЕ_ПЕРЕПИСКИ,
  состояниеСтроки,
  строкаРолей,
  читаемыеРоли,
  ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ,
  убрана,
  type Возможности,
} from './users/права';
import { адресНезашифрован, ПравкиСписков } from './users/правки';
import { ВыборКарточки } from './users/ВыборКарточки';
import { РедакторФразы } from './users/РедакторФразы';
import { ФормаЗаведения } from './users/ФормаЗаведения';
import { ПОДТВЕРЖДЕНИЯ, useRowWrite, useUsersWrite, type RowAnswer, type RowWrite } from './users/writes';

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
  const строки = useOneActionPerItem(useRowWrite(), { pendingText: ЕЩЁ_ИДЁТ });
  // Only the last action's failure is kept: a new action on any row clears the one before.
  const [последняя, setПоследняя] = useState<string | null>(null);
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

  /** Presses one row: the row's latch, the row's failure, the row's answer. */
  const вСтроке = (id: string, build: Build<RowWrite>, готово?: (ответ: RowAnswer | undefined) => void) => {
    setПоследняя(id);
    setСбойСписка(null);
    строки.run(id, build, { onSuccess: (ответ) => готово?.(ответ) });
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
        {удаляем && <AccountRemovalDialog key={удаляем.id} кого={удаляем} закрыть={() => setУдаляем(null)} />}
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
                      <Строка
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
                        действие={строки.of(id ?? '')}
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

interface СтрокаProps {
  u: UserOut;
  в: Возможности;
  роли: readonly RoleOut[];
  своя: boolean;
  вПачке: boolean;
  отмечена: boolean;
  отметить: (v: boolean) => void;
  ролиОткрыты: boolean;
  карточкаОткрыта: boolean;
  фразаОткрыта: boolean;
  незашифровано: boolean;
  /** A refused tick of roles or chats in this row. */
  сбой: unknown;
  /** The row's own press: its latch, refusal and failure. */
  действие: ActionState;
  /** Whether the panel's last action was on this row (only its failure is shown). */
  последняя: boolean;
  подсказка: string | null;
  отзыв: number | null;
  код: ВыданныйКод | null;
  закрытьКод: () => void;
  датьКод: () => void;
  поставить: (поле: 'roles' | 'bot_chats', код: string, включить: boolean) => void;
  поставитьОбъект: (siteId: string, включить: boolean) => void;
  связать: (employeeId: string | null) => void;
  закрытьФразу: () => void;
  действия: Parameters<typeof пунктыМеню>[3];
}

function Строка(p: СтрокаProps) {
  const { u, в } = p;
  const живая = !убрана(u);
  const сДействиями = в.действия && живая;
  const пункты = сДействиями
    ? пунктыМеню(
        u,
        в,
        { своя: p.своя, ролиОткрыты: p.ролиОткрыты, карточкаОткрыта: p.карточкаОткрыта },
        p.действия,
      )
    : [];
  const рольСтроки = строкаРолей(u, p.роли);
  const имя = имяУчётной(u);
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-start gap-3">
        {p.вПачке && живая && (
          <RowCheckbox
            id={`bulk-${u.id}`}
            label={`Выбрать: ${isolate(имя)}`}
            checked={p.отмечена}
            onCheckedChange={p.отметить}
          />
        )}
        <div className="flex min-w-0 flex-1 flex-col gap-0.5">
          <p className="text-label-sm text-text-strong-950 [overflow-wrap:anywhere]" data-имя-учётной>
            {drawOr(
              () => (
                <ServerText>{имяВСтроке(u)}</ServerText>
              ),
              undefined,
              u.id,
            )}
            {drawOr(() => состояниеСтроки(u), undefined, u.id)}
          </p>
          <p
            className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]"
            data-подробности-учётной
          >
            {drawOr(() => подробностиСтроки(u), undefined, u.id)}
          </p>
        </div>
        {сДействиями && (
          <div className="flex shrink-0 items-center gap-2">
            {в.коды && (
              <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={p.датьКод}>
                <Button.Icon as={RiSmartphoneLine} />
                {u.invite_live ? 'Заменить код' : 'Дать код'}
              </Button.Root>
            )}
            <МенюДействий подпись={имя} пункты={пункты} />
          </div>
        )}
      </div>
      <RefusalLine text={p.действие.refusal} />
      {p.последняя && <ServerRefusal error={p.действие.error} />}
      <ServerRefusal error={p.сбой} />
      <RefusalLine text={p.подсказка} />
      {p.отзыв !== null && <ИтогОтзыва сколько={p.отзыв} />}
      {p.код && <КодВСтроке код={p.код} закрыть={p.закрытьКод} />}
      {p.ролиОткрыты && в.менять && живая ? (
        <РедакторРолей u={u} роли={p.роли} поставить={p.поставить} />
      ) : (
        <p
          className={
            рольСтроки ? 'text-paragraph-xs text-text-sub-600' : 'text-paragraph-xs text-warning-base'
          }
          data-роли
        >
          {рольСтроки ?? ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.ролейНет}
        </p>
      )}
      {p.фразаОткрыта && в.менять && живая && (
        <РедакторФразы
          userId={u.id}
          login={u.login}
          незашифровано={p.незашифровано}
          закрыть={p.закрытьФразу}
        />
      )}
      {p.карточкаОткрыта && в.менять && живая && (
        <div className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-3" data-редактор-карточки>
          <ВыборКарточки
            id={`card-${u.id}`}
            значение={u.employee_id ?? null}
            выбрать={(id) => p.связать(id)}
            подсказка="По этой связи человек видит СВОИ данные: расчётный лист охраннику, подотчёт старшему. Без неё он войдёт и не увидит ничего."
          />
          {u.employee_id && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xxsmall"
              className="self-start"
              onClick={() => p.связать(null)}
            >
              Отвязать карточку
            </Button.Root>
          )}
        </div>
      )}
      {в.менять && живая && readList(u.roles).includes('field_manager') && (
        <SeniorSites u={u} поставить={p.поставитьОбъект} />
      )}
    </div>
  );
}

function РедакторРолей({
  u,
  роли,
  поставить,
}: {
  u: UserOut;
  роли: readonly RoleOut[];
  поставить: СтрокаProps['поставить'];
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

function SeniorSites({ u, поставить }: { u: UserOut; поставить: СтрокаProps['поставитьОбъект'] }) {
  const объекты = useSitesQuery();
  const все = readList(объекты.data?.items).filter((s) => typeof s?.id === 'string');
  const свои = readList(u.site_ids);
  return (
    <div className="flex flex-wrap items-center gap-x-4 gap-y-2 text-paragraph-sm" data-объекты-старшего>
      <span className="text-text-sub-600">Объекты:</span>
      {объекты.data && все.length === 0 && (
        <span className="text-text-sub-600">{ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.объектовНет}</span>
      )}
      {все.map((s) => (
        <CheckboxField
          key={s.id}
          id={`site-${u.id}-${s.id}`}
          label={<ServerText>{nameInText(s.name) ?? DASH}</ServerText>}
          checked={свои.includes(s.id)}
          onCheckedChange={(v) => поставить(s.id, v)}
        />
      ))}
    </div>
  );
}
