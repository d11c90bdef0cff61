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
// - Secrets stay out of every cache: the phrase, the new account's body and the invite codes are
//   sent by direct calls, not through the mutation cache (which keeps variables and answers for
//   minutes after the form is gone), and codes live in this component's state only.
// - A second press on a row while its request is on its way is refused in words in that row.
// - The removal dialog is one for the panel; its refusal stays inside it, where the person looks.
import { RiSmartphoneLine, RiTeamLine, RiUserAddLine } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import * as users from '@/shared/api/endpoints/users';
import type { BulkInviteOut, RoleOut, UserIn, UserOut } from '@/shared/api/endpoints/users';
import { serverAddress } from '@/shared/api/server-address';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { useSitesQuery } from '@/shared/org/queries';
import { МенюДействий } from '@/shared/ui/action-menu';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { подтвердить } from '@/shared/ui/toast/подтверждение';
import { ключиУчётных, useРоли, useУчётныеЗаписи } from '@/shared/users/queries';
import { AccountRemovalDialog } from './AccountRemovalDialog';
import { ЕЩЁ_ИДЁТ, Отказ } from './components/Отказ';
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
  имяСтроки,
  переключить,
  подробностиСтроки,
  пунктыМеню,
  СЛУЖЕБНЫЕ_ПЕРЕПИСКИ,
  строкаРолей,
  ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ,
  убрана,
  type Возможности,
} from './users/права';
import { адресНезашифрован, ПравкиСписков } from './users/правки';
import { ВыборКарточки } from './users/ВыборКарточки';
import { РедакторФразы } from './users/РедакторФразы';
import { ФормаЗаведения } from './users/ФормаЗаведения';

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

/** A call's failure, or null after a success. */
async function попытка(f: () => Promise<unknown>): Promise<unknown> {
  try {
    await f();
    return null;
  } catch (e) {
    return e ?? new Error('отказ без причины');
  }
}

interface СбойСтроки {
  id: string;
  ошибка?: unknown;
  отказ?: string;
}

export function UsersPanel() {
  const permissions = useAuthStore((s) => s.permissions);
  const своеId = useAuthStore((s) => s.user?.id ?? null);
  const в = возможности(permissions);
  const client = useQueryClient();
  const правки = useMemo(() => new ПравкиСписков(client), [client]);
  const обновить = () => client.invalidateQueries({ queryKey: ключиУчётных.все });
  const незашифровано = адресНезашифрован(serverAddress());

  const [показатьУбранных, setПоказатьУбранных] = useState(false);
  const список = useУчётныеЗаписи(показатьУбранных);
  const роли = useРоли();

  const [формаОткрыта, setФормаОткрыта] = useState(false);
  const [ролиУ, setРолиУ] = useState<string | null>(null);
  const [карточкаУ, setКарточкаУ] = useState<string | null>(null);
  const [фразаУ, setФразаУ] = useState<string | null>(null);
  const [сбой, setСбой] = useState<СбойСтроки | null>(null);
  const [идут, setИдут] = useState<ReadonlySet<string>>(new Set());

  const [удаляем, setУдаляем] = useState<UserOut | null>(null);
  const [удаление, setУдаление] = useState<{ идёт: boolean; ошибка: unknown; отказ: string | null }>({
    идёт: false,
    ошибка: null,
    отказ: null,
  });

  const [код, setКод] = useState<ВыданныйКод | null>(null);
  const [отзыв, setОтзыв] = useState<{ id: string; сколько: number } | null>(null);
  const [подсказка, setПодсказка] = useState<{ id: string; текст: string } | null>(null);
  const [пачка, setПачка] = useState(false);
  const [выбор, setВыбор] = useState<string[]>([]);
  const [итогПачки, setИтогПачки] = useState<BulkInviteOut | null>(null);
  const [пачкаИдёт, setПачкаИдёт] = useState(false);
  const [ошибкаПачки, setОшибкаПачки] = useState<unknown>(null);

  /** Runs one row request: refuses a second one in words, clears the old failure, keeps the new. */
  const вСтроке = async (id: string, f: () => Promise<unknown>): Promise<boolean> => {
    if (идут.has(id)) {
      setСбой({ id, отказ: ЕЩЁ_ИДЁТ });
      return false;
    }
    setСбой(null);
    setИдут((s) => new Set(s).add(id));
    const ошибка = await попытка(f);
    setИдут((s) => {
      const n = new Set(s);
      n.delete(id);
      return n;
    });
    if (ошибка !== null) {
      setСбой({ id, ошибка });
      return false;
    }
    void обновить();
    return true;
  };

  const исправить = (
    u: UserOut,
    тело: users.UserPatch,
    подтверждение?: { что: string; подробность?: string },
  ) =>
    вСтроке(u.id, () => users.patchUser(u.id, тело)).then((ok) => {
      if (ok && подтверждение) подтвердить(подтверждение);
      return ok;
    });

  const поставитьСписок = (u: UserOut, поле: 'roles' | 'bot_chats', код: string, включить: boolean) => {
    setСбой(null);
    void правки
      .править(
        показатьУбранных,
        u.id,
        поле,
        (текущий) => переключить(текущий, код, включить),
        (новый) => (поле === 'roles' ? users.setUserRoles(u.id, новый) : users.setUserBotChats(u.id, новый)),
      )
      .then((ошибка) => ошибка !== null && setСбой({ id: u.id, ошибка }));
  };

  const датьКод = (u: UserOut) => {
    if (u.roles.length === 0) {
      setКод(null);
      setПодсказка({ id: u.id, текст: в.менять ? ТЕКСТЫ_КОДОВ.сначалаРоль : ТЕКСТЫ_КОДОВ.нетРолиНеАдмин });
      if (в.менять) setРолиУ(u.id);
      return;
    }
    setПодсказка(null);
    let выдан: users.InviteOut | null = null;
    void вСтроке(u.id, async () => {
      выдан = await users.issueInvite(u.id);
    }).then((ok) => {
      if (ok && выдан) {
        setОтзыв(null);
        setКод({ id: u.id, code: выдан.code, link: выдан.link });
      }
    });
  };

  const погасить = (u: UserOut) => {
    let ответ: users.RevokeOut | null = null;
    void вСтроке(u.id, async () => {
      ответ = await users.revokeInvite(u.id);
    }).then((ok) => {
      if (ok && ответ) {
        setКод(null);
        setОтзыв({ id: u.id, сколько: ответ.revoked });
      }
    });
  };

  const переключитьПачку = () => {
    setПачка((v) => !v);
    setВыбор([]);
    setИтогПачки(null);
    setОшибкаПачки(null);
  };

  const выдатьПачкой = async () => {
    if (пачкаИдёт || выбор.length === 0) return;
    setОшибкаПачки(null);
    setПачкаИдёт(true);
    try {
      const итог = await users.issueInvitesBulk(выбор);
      setИтогПачки(итог);
      setВыбор([]);
      void обновить();
    } catch (e) {
      setОшибкаПачки(e ?? new Error('отказ без причины'));
    } finally {
      setПачкаИдёт(false);
    }
  };

  const завести = async (тело: UserIn) => {
    const ошибка = await попытка(() => users.createUser(тело));
    if (ошибка === null) {
      подтвердить(ПОДТВЕРЖДЕНИЯ.заведена);
      void обновить();
    }
    return ошибка;
  };

  const убрать = async () => {
    if (!удаляем) return;
    if (удаление.идёт) return setУдаление((s) => ({ ...s, отказ: ЕЩЁ_ИДЁТ }));
    setУдаление({ идёт: true, ошибка: null, отказ: null });
    const ошибка = await попытка(() => users.deleteUser(удаляем.id));
    if (ошибка === null) {
      подтвердить(ПОДТВЕРЖДЕНИЯ.убрана);
      setУдаляем(null);
      setУдаление({ идёт: false, ошибка: null, отказ: null });
      void обновить();
    } else setУдаление({ идёт: false, ошибка, отказ: null });
  };

  const заметка = заметкаПрав(в);
  const всеРоли = роли.data ?? [];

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
            завести={завести}
            закрыть={() => setФормаОткрыта(false)}
          />
        )}
        {пачка && в.коды && (
          <РазборПачкой
            выбрано={выбор.length}
            идёт={пачкаИдёт}
            ошибка={ошибкаПачки}
            выдать={() => void выдатьПачкой()}
            всехСДоступом={() =>
              setВыбор((список.data ?? []).filter((u) => u.is_active && !убрана(u)).map((u) => u.id))
            }
          />
        )}
        {пачка && итогПачки && <ИтогПачки итог={итогПачки} />}
        <AccountRemovalDialog
          кого={удаляем}
          идёт={удаление.идёт}
          ошибка={удаление.ошибка}
          отказ={удаление.отказ}
          закрыть={() => {
            setУдаляем(null);
            setУдаление({ идёт: false, ошибка: null, отказ: null });
          }}
          убрать={() => void убрать()}
        />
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
              {учётные.map((u) => (
                <li key={u.id} className="py-3 first:pt-0 last:pb-0" data-учётная={u.login}>
                  <Строка
                    u={u}
                    в={в}
                    роли={всеРоли}
                    своя={u.id === своеId}
                    вПачке={пачка && в.коды}
                    отмечена={выбор.includes(u.id)}
                    отметить={(v) =>
                      setВыбор((s) =>
                        v ? [...s.filter((x) => x !== u.id), u.id] : s.filter((x) => x !== u.id),
                      )
                    }
                    ролиОткрыты={ролиУ === u.id}
                    карточкаОткрыта={карточкаУ === u.id}
                    фразаОткрыта={фразаУ === u.id}
                    незашифровано={незашифровано}
                    сбой={сбой?.id === u.id ? сбой : null}
                    подсказка={подсказка?.id === u.id ? подсказка.текст : null}
                    отзыв={отзыв?.id === u.id ? отзыв.сколько : null}
                    код={код?.id === u.id ? код : null}
                    закрытьКод={() => setКод(null)}
                    датьКод={() => датьКод(u)}
                    поставить={(поле, к, v) => поставитьСписок(u, поле, к, v)}
                    поставитьОбъект={(siteId, v) => {
                      if (идут.has(u.id)) return setСбой({ id: u.id, отказ: ЕЩЁ_ИДЁТ });
                      void вСтроке(u.id, () => users.setUserSites(u.id, переключить(u.site_ids, siteId, v)));
                    }}
                    связать={(employeeId) => {
                      const тело = { employee_id: employeeId };
                      void исправить(u, тело, employeeId ? ПОДТВЕРЖДЕНИЯ.связана : undefined).then(
                        (ok) => ok && setКарточкаУ(null),
                      );
                    }}
                    задатьФразу={async (фраза) => {
                      const ошибка = await попытка(() => users.patchUser(u.id, { password: фраза }));
                      if (ошибка === null) void обновить();
                      return ошибка;
                    }}
                    закрытьФразу={() => setФразаУ(null)}
                    действия={{
                      роли: () => setРолиУ((id) => (id === u.id ? null : u.id)),
                      карточка: () => setКарточкаУ((id) => (id === u.id ? null : u.id)),
                      фраза: () => setФразаУ(u.id),
                      вход: () =>
                        void исправить(
                          u,
                          { cabinet_access: !u.cabinet_access },
                          u.cabinet_access ? undefined : ПОДТВЕРЖДЕНИЯ.входОткрыт,
                        ),
                      погасить: () => погасить(u),
                      отключить: () => void исправить(u, { is_active: !u.is_active }),
                      удалить: () => {
                        setУдаление({ идёт: false, ошибка: null, отказ: null });
                        setУдаляем(u);
                      },
                    }}
                  />
                </li>
              ))}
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
  сбой: СбойСтроки | null;
  подсказка: string | null;
  отзыв: number | null;
  код: ВыданныйКод | null;
  закрытьКод: () => void;
  датьКод: () => void;
  поставить: (поле: 'roles' | 'bot_chats', код: string, включить: boolean) => void;
  поставитьОбъект: (siteId: string, включить: boolean) => void;
  связать: (employeeId: string | null) => void;
  задатьФразу: (фраза: string) => Promise<unknown>;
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
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-start gap-3">
        {p.вПачке && живая && (
          <RowCheckbox
            id={`bulk-${u.id}`}
            label={`Выбрать: ${u.display_name}`}
            checked={p.отмечена}
            onCheckedChange={p.отметить}
          />
        )}
        <div className="flex min-w-0 flex-1 flex-col gap-0.5">
          <p className="text-label-sm text-text-strong-950">{имяСтроки(u)}</p>
          <p className="text-paragraph-xs text-text-sub-600">{подробностиСтроки(u)}</p>
        </div>
        {сДействиями && (
          <div className="flex shrink-0 items-center gap-2">
            {в.коды && (
              <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={p.датьКод}>
                <Button.Icon as={RiSmartphoneLine} />
                {u.invite_live ? 'Заменить код' : 'Дать код'}
              </Button.Root>
            )}
            <МенюДействий подпись={u.display_name} пункты={пункты} />
          </div>
        )}
      </div>
      {p.сбой?.отказ && <Отказ текст={p.сбой.отказ} />}
      {p.сбой?.ошибка !== undefined && p.сбой?.ошибка !== null && <ErrorAlert error={p.сбой.ошибка} />}
      {p.подсказка && <Отказ текст={p.подсказка} />}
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
          login={u.login}
          незашифровано={p.незашифровано}
          задать={p.задатьФразу}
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
      {в.менять && живая && u.roles.includes('field_manager') && (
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
        <legend className="sr-only">Роли: {u.display_name}</legend>
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-3 lg:grid-cols-4">
          {роли.map((р) => (
            <CheckboxField
              key={р.code}
              id={`role-${u.id}-${р.code}`}
              label={р.title}
              checked={u.roles.includes(р.code)}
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
              checked={u.bot_chats.includes(ч.код)}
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
  const все = объекты.data?.items ?? [];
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
          label={s.name}
          checked={u.site_ids.includes(s.id)}
          onCheckedChange={(v) => поставить(s.id, v)}
        />
      ))}
    </div>
  );
}
