// The card's tab «Доступ»: how this person gets into the system (the account with login, roles,
// computer access, pass phrase, link and last sign-in), the actions on it, the issuing wizard and
// the phone block.
// Decisions:
// - While the accounts load, a skeleton, never "no account", which would have someone create a
//   second; a failed list is the error state with "Повторить"; a list-less answer is the marker.
// - Roles above one's own are not offered (`assignable`); only an `admin` sets another's phrase,
//   since whoever sets it can sign in as that person. Both limits are said in words.
// - The phrase lives only in this component's state, in a hidden field the browser neither fills
//   nor checks, cleared on close and success, never in address, log, cache or storage; a short one
//   sends nothing and says the length, an empty one asks for the phrase in its own words (a press
//   on the empty field once read «сейчас 0»).
// - Success refreshes the accounts root; results stand in the tab, no toast.
// - Revoking, the access switch and the phrase go through the action layer, each press outliving
//   the tab under the account's id. Each account field is read on its own.
import { RiKeyLine, RiShieldUserLine } from '@remixicon/react';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import * as users from '@/shared/api/endpoints/users';
import type { RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import {
  EarlierPress,
  fieldError,
  NOT_SENT,
  PanelForm,
  RefusalLine,
  ServerRefusal,
  useOneAction,
} from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { ключиУчётных, учётнаяЗаписьЧеловека, useРоли, useУчётныеЗаписи } from '@/shared/users/queries';
import { ПРАВА_ДОСТУПА } from '../../access/права';
import { поле, текстОбязателен } from '../../показ';
import type { PeopleRoute } from '../../route';
import { PhoneBlock } from './PhoneBlock';
import { AccessWizard } from './AccessWizard';

export const НАИМЕНЬШАЯ_ФРАЗА = 12;
/** The phrase field's error for a phrase of `n` characters, below the least length. */
export const коротко = (n: number) =>
  n === 0
    ? `Введите фразу: нужно не меньше ${НАИМЕНЬШАЯ_ФРАЗА} знаков.`
    : `Коротко: нужно не меньше ${НАИМЕНЬШАЯ_ФРАЗА} знаков, сейчас ${n}.`;

/** A server moment read as text; none for null or absent; anything else throws for the marker. */
const момент = (значение: unknown) => {
  if (значение === null || значение === undefined) return null;
  if (typeof значение !== 'string') throw new Error('момент пришёл не текстом');
  return parseMoment(значение);
};
const датаИВремя = (значение: unknown) => {
  const m = момент(значение);
  return m ? `${formatDateDMY(m)} в ${formatTimeHM(m)}` : null;
};
const дата = (значение: unknown) => {
  const m = момент(значение);
  return m ? formatDateDMY(m) : null;
};

/** The role titles of an account, or its codes when the roles are not known; null without roles. */
function ролиЗаписи(запись: UserOut, роли: unknown): string | null {
  if (!Array.isArray(запись.roles)) throw new Error('роли учётной записи пришли не списком');
  if (роли !== undefined && !Array.isArray(роли)) throw new Error('список ролей пришёл не списком');
  if (запись.roles.length === 0) return null;
  const коды = запись.roles.map((код) => текстОбязателен(код));
  const названия = (роли ?? [])
    .filter((р: RoleOut) => запись.roles.includes(р?.code))
    .map((р: RoleOut) => текстОбязателен(р.title));
  return (названия.length > 0 ? названия : коды).join(', ');
}

export function AccessTab({ employee }: { employee: EmployeeOut; route?: PeopleRoute }) {
  const записи = useУчётныеЗаписи();
  const роли = useРоли();
  // A list the answer did not carry is unknown, never "no account": that would invite a second one.
  const списокЧитается = !записи.isSuccess || Array.isArray(записи.data);
  const запись = списокЧитается ? учётнаяЗаписьЧеловека(записи.data, employee.id) : undefined;
  const ролиСписком = Array.isArray(роли.data) ? роли.data : undefined;
  const [мастер, setМастер] = useState(false);

  let тело;
  if (!списокЧитается) тело = <Unreadable field="items" record="учётные записи" />;
  else if (записи.error && записи.data === undefined)
    тело = (
      <ErrorState
        subject="учётные записи"
        error={записи.error as ApiError}
        onRetry={() => void записи.refetch()}
      />
    );
  else if (запись === undefined)
    тело = (
      <div aria-hidden className="flex flex-col gap-3">
        <Skeleton className="h-6 w-56" />
        <Skeleton className="h-40 w-full max-w-xl" />
      </div>
    );
  else
    тело = (
      <div className="flex flex-col gap-4">
        {мастер ? (
          <AccessWizard
            кого={{ employeeId: employee.id, фамилия: employee.display_name, запись }}
            роли={ролиСписком}
            ролиГрузятся={роли.isPending}
            onClose={() => setМастер(false)}
          />
        ) : запись === null ? (
          <Приглашение onInvite={() => setМастер(true)} />
        ) : (
          <AccountFields
            запись={запись}
            роли={роли.data}
            ролиГрузятся={роли.isPending}
            onWizard={() => setМастер(true)}
          />
        )}
        {запись && <PhoneBlock key={запись.id} userId={запись.id} />}
      </div>
    );

  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <RecordBoundary resetKey={записи.data}>{тело}</RecordBoundary>
      <DeleteNote />
    </div>
  );
}

function DeleteNote() {
  const permissions = useAuthStore((s) => s.permissions);
  if (!can(permissions, ПРАВА_ДОСТУПА.удалять)) return null;
  return (
    <p className="text-paragraph-xs text-text-sub-600">
      Убрать учётную запись целиком — в разделе «Настройки», там же, где список всех, кто входит в систему.
    </p>
  );
}

function Приглашение({ onInvite }: { onInvite: () => void }) {
  return (
    <Block title="В систему не входит" icon={RiShieldUserLine}>
      <div className="flex flex-col items-start gap-3">
        <p className="text-paragraph-sm text-text-strong-950">
          Учётной записи у человека нет: ни своего расчётного листа в телефоне, ни входа в программу.
          Пригласите его — выберите роль и пришлите ссылку.
        </p>
        <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={onInvite}>
          Пригласить
        </Button.Root>
      </div>
    </Block>
  );
}

function useAccountChange<V, R>(fn: (v: V) => Promise<R>) {
  const client = useQueryClient();
  return useMutation<R, Error, V>({
    mutationFn: fn,
    onSuccess: () => void client.invalidateQueries({ queryKey: ключиУчётных.все }),
  });
}

function AccountFields({
  запись,
  роли,
  ролиГрузятся,
  onWizard,
}: {
  запись: UserOut;
  /** As the roles' answer came: read where it is drawn. */
  роли: unknown;
  ролиГрузятся: boolean;
  onWizard: () => void;
}) {
  const permissions = useAuthStore((s) => s.permissions);
  const я = useAuthStore((s) => s.user);
  const админ = я?.roles.includes('admin') ?? false;
  const можноСсылки = can(permissions, ПРАВА_ДОСТУПА.приглашать);
  const можноВход = can(permissions, ПРАВА_ДОСТУПА.открыватьВход) && я?.id !== запись.id;
  const можноЗаводить = can(permissions, ПРАВА_ДОСТУПА.заводить);
  const погасить = useOneAction(
    useAccountChange((key: string) => users.revokeInvite(запись.id, key)),
    { remember: `people.revoke:${запись.id}` },
  );
  const вход = useOneAction(
    useAccountChange((открыть: boolean) => users.patchUser(запись.id, { cabinet_access: открыть })),
    { remember: `people.cabinet:${запись.id}` },
  );
  const [погашено, setПогашено] = useState<number | null>(null);
  const [фразаОткрыта, setФразаОткрыта] = useState(false);

  const id = запись.id;

  return (
    <Block title="Как этот человек входит" icon={RiKeyLine}>
      <div className="flex flex-col gap-4">
        <FieldList>
          <FieldRow
            label="Имя входа"
            value={поле(() => текстОбязателен(запись.login), 'login', id)}
            note="его набирают только в программе на компьютере; в телефон входят по ссылке"
          />
          <FieldRow
            label="Роли"
            pending={ролиГрузятся}
            value={поле(() => ролиЗаписи(запись, роли), 'roles', id)}
            missing="ролей нет"
            missingNote="человек войдёт и не увидит ничего: ни своего расчётного листа, ни денег"
          />
          <FieldRow
            label="Вход в программу на компьютере"
            value={запись.cabinet_access ? 'открыт' : 'закрыт'}
            note={
              запись.cabinet_access
                ? 'человек может открыть программу под своим именем и фразой'
                : 'в телефон он при этом входит: приложению вход в программу не нужен'
            }
          />
          <FieldRow
            label="Фраза для входа в программу"
            value={запись.has_password ? 'задана' : null}
            missing="не задана"
            missingNote="в программу на компьютере он не войдёт; в приложении фраза не нужна"
          />
          <FieldRow
            label="Ссылка для входа"
            value={поле(
              () =>
                запись.invite_live ? `выдана, годна до ${дата(запись.invite_expires_at) ?? DASH}` : null,
              'invite_expires_at',
              id,
            )}
            missing={запись.last_login_at ? 'не нужна: человек уже входил' : 'не выдана'}
            missingNote={
              запись.last_login_at ? undefined : 'без неё человек не войдёт в приложение на телефоне'
            }
            note={
              запись.invite_live
                ? 'человек ею ещё не воспользовался. Саму ссылку показать второй раз нельзя — выдайте новую'
                : undefined
            }
          />
          <FieldRow
            label="Последний вход"
            value={поле(() => датаИВремя(запись.last_login_at), 'last_login_at', id)}
            missing="ещё ни разу не входил"
          />
        </FieldList>

        <div className="flex flex-wrap gap-2">
          {можноСсылки && (
            <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={onWizard}>
              {запись.invite_live ? 'Выдать новую ссылку' : 'Выдать ссылку для входа'}
            </Button.Root>
          )}
          {можноСсылки && запись.invite_live && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              aria-busy={погасить.busy || undefined}
              onClick={() =>
                погасить.run((key) => key, { onSuccess: (ответ) => setПогашено(ответ?.revoked ?? 0) })
              }
            >
              {погасить.busy ? 'Гасим…' : 'Погасить ссылку'}
            </Button.Root>
          )}
          {можноВход && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              aria-busy={вход.busy || undefined}
              onClick={() => вход.run(() => !запись.cabinet_access)}
            >
              {вход.busy
                ? 'Меняем…'
                : запись.cabinet_access
                  ? 'Закрыть вход в программу'
                  : 'Пустить в программу'}
            </Button.Root>
          )}
          {можноЗаводить && админ && !фразаОткрыта && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              onClick={() => setФразаОткрыта(true)}
            >
              {запись.has_password ? 'Сменить фразу для программы' : 'Задать фразу для программы'}
            </Button.Root>
          )}
        </div>
        {можноЗаводить && !админ && (
          <p className="text-paragraph-sm text-text-sub-600">
            Фразу для входа в программу задаёт администратор: тот, кто ставит чужую фразу, может войти под
            этим человеком. В приложение на телефоне фраза не нужна — там вход по ссылке.
          </p>
        )}
        {погашено !== null && !запись.invite_live && (
          <Alert.Root variant="lighter" status="information" size="small">
            {погашено > 0
              ? 'Прежняя ссылка больше не работает. Чтобы человек вошёл, выдайте новую.'
              : 'Гасить было нечего: живой ссылки не было. Если человек уже вошёл, ссылка его доступ не заберёт — закройте вход.'}
          </Alert.Root>
        )}
        <EarlierPress state={погасить} />
        <EarlierPress state={вход} />
        <RefusalLine text={погасить.refusal} />
        <RefusalLine text={вход.refusal} />
        <ServerRefusal error={погасить.error} />
        <ServerRefusal error={вход.error} />
        {фразаОткрыта && <PhraseForm запись={запись} onClose={() => setФразаОткрыта(false)} />}
      </div>
    </Block>
  );
}

function PhraseForm({ запись, onClose }: { запись: UserOut; onClose: () => void }) {
  const [фраза, setФраза] = useState('');
  const [нажато, setНажато] = useState(false);
  const задать = useOneAction(
    useAccountChange((password: string) => users.patchUser(запись.id, { password })),
    { remember: `people.phrase:${запись.id}` },
  );
  const закрыть = () => {
    setФраза('');
    onClose();
  };
  const короткая = фраза.length < НАИМЕНЬШАЯ_ФРАЗА;
  const ошибка = (фраза.length > 0 || нажато) && короткая ? коротко(фраза.length) : null;
  return (
    <div className="max-w-xl">
      <PanelForm
        label="Фраза для входа в программу"
        action={задать}
        onSubmit={() =>
          задать.run(
            () => {
              setНажато(true);
              return короткая ? NOT_SENT : фраза;
            },
            { onSuccess: закрыть },
          )
        }
        onCancel={закрыть}
        fields={['password']}
        submitText="Задать фразу"
        busyText="Задаём…"
      >
        <TextField
          id={`фраза-${запись.id}`}
          label={`Новая фраза для входа «${typeof запись.login === 'string' ? isolate(запись.login) : DASH}»`}
          type="password"
          autoComplete="new-password"
          spellCheck={false}
          maxLength={128}
          value={фраза}
          onChange={setФраза}
          error={ошибка ?? fieldError(задать.error, 'password')}
          hint="Не короче 12 знаков. Продиктуйте её человеку и попросите сменить на свою: «Мой вход» под его именем внизу слева."
        />
      </PanelForm>
    </div>
  );
}
