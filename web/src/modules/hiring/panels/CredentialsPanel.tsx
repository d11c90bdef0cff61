// The panel «Доступы площадки» (id = account id): one credential set of the account — the client
// id and the board's secret — stored on the organisation's server, or replaced.
// Decisions:
// - The secret lives in this component's state only: a password field with «Показать»,
//   `autocomplete="new-password"`, no spell check, cleared on «Отмена», success and leaving; its
//   mutation stays out of the cache (`gcTime` 0, reset on leaving), never in an address, log or
//   storage; the stored secret is never shown. It is sent as typed; the identifier is trimmed.
// - The set choice has no preselection and its hint says what it serves; the top line says what
//   the account holds, so a replacement is conscious ("взять прежний будет неоткуда").
// - On plain http to another machine the form warns the secret crosses unencrypted, never
//   claiming "зашифрованным".
// - A press checks the right (`hiring.avito.manage_accounts`), a pending save, then all field
//   errors at once; success closes and rereads the accounts. The action layer keeps only the
//   outcome under the account's identity, never the body.
import { useEffect, useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import type { AccountOut, KeyKind } from '../api/platform';
import { useNoRight } from '../components/gate';
import { адресНезашифрован, KEY_KINDS, названиеНабора } from '../components/площадка';
import { useAccountsQuery, useSetCredentialsMutation } from '../queries';
import { PANEL_CREDENTIALS } from '../route';
import { MANAGE_OWNER, MANAGE_PERMISSION } from '../views/AccountsList';

export const НЕТ_ПРАВА = `Заводить доступы площадки может администратор. ${MANAGE_OWNER}`;
export const УЖЕ_СОХРАНЯЮТСЯ = 'Доступы уже сохраняются, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖЕН_НАБОР = 'Выберите набор: от этого зависит, что записью можно будет делать.';
export const НУЖЕН_ИДЕНТИФИКАТОР = 'Введите идентификатор доступа — площадка выдаёт его в паре с секретом.';
export const НУЖЕН_СЕКРЕТ = 'Введите секрет целиком: прежний не подставляется, его негде взять.';
export const СЕКРЕТ_ЗАШИФРОВАН =
  'Секрет уходит на сервер зашифрованным и обратно не возвращается никогда: посмотреть его нельзя ни здесь, ни в карточке записи. Заменить — можно в любой момент, этой же формой.';
export const СЕКРЕТ_НЕЗАШИФРОВАН =
  'Адрес сервера не защищён (не https): секрет уйдёт по сети незашифрованным, его может прочитать любой на пути до сервера. Лучше завести доступы, когда программа работает с защищённым адресом. Обратно секрет не возвращается никогда: посмотреть его нельзя ни здесь, ни в карточке записи.';

export const SECRET_MAX = 512;

export const ПОДСКАЗКА_НАБОРА: Readonly<Record<KeyKind | 'none', string>> = {
  none: 'Наборы не взаимозаменяемы: переписка идёт только ключом компании, вакансии — ключом сотрудника.',
  company:
    'Ключом компании работает переписка с соискателями: и приём входящих сообщений, и ответы помощника. Вакансии им тоже размещаются.',
  employee:
    'Ключом сотрудника ведутся вакансии: пакет размещения на площадке привязан к сотруднику, а не к компании. Переписка им не работает.',
};

/** The line on top of the panel: what the account already holds. */
export function состояниеНаборов(account: Pick<AccountOut, 'credentials'>): string {
  const заведены = account.credentials.filter((c) => c.configured);
  if (заведены.length === 0)
    return 'На этой записи пока не заведено ни одного набора: она не умеет ни размещать вакансии, ни вести переписку.';
  if (заведены.length === account.credentials.length)
    return 'На этой записи заведены оба набора. Новый секрет затрёт прежний, и взять прежний будет неоткуда.';
  return `На этой записи заведён только ${названиеНабора(account, заведены[0]!.kind).toLocaleLowerCase('ru')}. Второй набор пока пуст.`;
}

function какНабор(value: string): KeyKind | null {
  return (KEY_KINDS as readonly string[]).includes(value) ? (value as KeyKind) : null;
}

export function CredentialsPanel({ accountId, onClose }: { accountId: string; onClose: () => void }) {
  const записи = useAccountsQuery();
  const нетПрава = useNoRight(MANAGE_PERMISSION, {
    что: 'заводить доступы площадки',
    кто: MANAGE_OWNER,
    отказ: НЕТ_ПРАВА,
  });
  const мутация = useSetCredentialsMutation(accountId);
  const сохранение = useOneAction(мутация, {
    pendingText: УЖЕ_СОХРАНЯЮТСЯ,
    remember: `${PANEL_CREDENTIALS}:${accountId}`,
  });
  const account = записи.data?.items.find((a) => a.id === accountId);
  const [набор, setНабор] = useState<string>(NO_VALUE);
  const [идентификатор, setИдентификатор] = useState('');
  const [секрет, setСекрет] = useState('');
  const [виден, setВиден] = useState(false);
  const [ошибки, setОшибки] = useState<{ набор?: string; идентификатор?: string; секрет?: string }>({});
  const незашифровано = адресНезашифрован();

  const { reset } = мутация;
  // The secret of a failed attempt stays in the mutation's variables while the panel is open;
  // when the panel goes, so does the mutation.
  useEffect(() => () => reset(), [reset]);

  const вид = какНабор(набор);
  const заведён = вид ? Boolean(account?.credentials.find((c) => c.kind === вид)?.configured) : false;

  const закрыть = () => {
    setСекрет('');
    setВиден(false);
    reset();
    onClose();
  };

  const отправить = () =>
    сохранение.run(
      () => {
        const id = идентификатор.trim();
        const нашли = {
          ...(вид ? {} : { набор: НУЖЕН_НАБОР }),
          ...(id === '' ? { идентификатор: НУЖЕН_ИДЕНТИФИКАТОР } : {}),
          ...(секрет === '' ? { секрет: НУЖЕН_СЕКРЕТ } : {}),
        };
        setОшибки(нашли);
        if (!вид || id === '' || секрет === '') return NOT_SENT;
        return { kind: вид, client_id: id, client_secret: секрет };
      },
      { onSuccess: закрыть },
    );

  return (
    <PanelForm
      label="Доступы площадки"
      action={сохранение}
      noRight={нетПрава}
      fields={['client_id', 'client_secret']}
      submitText={заведён ? 'Заменить доступы' : 'Сохранить доступы'}
      busyText="Сохраняем доступы…"
      onCancel={закрыть}
      onSubmit={отправить}
    >
      {account && <p className="text-paragraph-sm text-text-strong-950">{состояниеНаборов(account)}</p>}
      <SelectField
        id="credentials-kind"
        label="Какой набор кладём"
        required
        value={набор}
        onChange={setНабор}
        options={KEY_KINDS.map((kind) => ({ value: kind, label: названиеНабора(account, kind) }))}
        placeholder="Выберите набор доступов"
        pending={записи.isPending}
        error={ошибки.набор ?? null}
        hint={ПОДСКАЗКА_НАБОРА[вид ?? 'none']}
      />
      <TextField
        id="credentials-client-id"
        label="Идентификатор доступа"
        required
        maxLength={255}
        autoComplete="off"
        spellCheck={false}
        value={идентификатор}
        onChange={setИдентификатор}
        placeholder="Выдаётся площадкой в настройках приложения"
        error={ошибки.идентификатор ?? fieldError(сохранение.error, 'client_id')}
      />
      <div className="flex flex-col gap-2">
        <TextField
          id="credentials-secret"
          label="Секрет доступа"
          required
          type={виден ? 'text' : 'password'}
          autoComplete="new-password"
          spellCheck={false}
          maxLength={SECRET_MAX}
          value={секрет}
          onChange={(v) => setСекрет(v.slice(0, SECRET_MAX))}
          placeholder={заведён ? 'Введите новый секрет целиком' : 'Секрет из настроек площадки'}
          error={ошибки.секрет ?? fieldError(сохранение.error, 'client_secret')}
        />
        <Button.Root
          type="button"
          variant="neutral"
          mode="ghost"
          size="xxsmall"
          className="self-start"
          aria-pressed={виден}
          aria-controls="credentials-secret"
          onClick={() => setВиден((v) => !v)}
        >
          {виден ? 'Скрыть секрет' : 'Показать секрет'}
        </Button.Root>
      </div>
      {незашифровано ? (
        <Alert.Root variant="lighter" status="warning" size="small" role="status">
          <p>{СЕКРЕТ_НЕЗАШИФРОВАН}</p>
        </Alert.Root>
      ) : (
        <p className="text-paragraph-sm text-text-sub-600">{СЕКРЕТ_ЗАШИФРОВАН}</p>
      )}
    </PanelForm>
  );
}
