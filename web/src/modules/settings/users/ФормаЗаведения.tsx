// The new-account form of the users panel (manage right): sign-in name, display name, a first
// pass phrase, program access, the employee card and the roles.
// Decisions:
// - Program access is its own box, off by default: it is a separate decision, never a consequence
//   of setting a phrase.
// - Roles go in the order they were ticked; the phrase is left out of the body when empty (the
//   person then enters the phone by code only); the names are trimmed; the server checks the rest
//   and its refusal stays in the form with every typed value.
// - The phrase is a secret in a form: component state only, masked with a «Показать» toggle,
//   `autocomplete="new-password"`, no spell check, gone when the form closes; on an unencrypted
//   server address the form says so.
// - The press goes through the action layer with the key of this filling: a second press while the
//   account is being created is refused in words, and a retry after a lost answer is the same
//   request (it once met «Это имя входа уже занято» for the account it had just made).
// - The server's field texts stand under their fields (the sign-in name, the display name, the
//   phrase, the card, the roles): the form once said «Исправьте отмеченные поля» with none marked.
import { RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import * as users from '@/shared/api/endpoints/users';
import type { RoleOut, UserIn } from '@/shared/api/endpoints/users';
import { fieldError, RefusalLine, useOneAction } from '@/shared/forms';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import * as Hint from '@/shared/ui/hint';
import { TextField } from '@/shared/ui/text-field';
import { Outcome } from '../components/Outcome';
import { SendButton } from '../components/SendButton';
import { ЕЩЁ_ИДЁТ } from '../press';
import { переключить } from './права';
import { ВыборКарточки } from './ВыборКарточки';
import { ФРАЗА_МАКС, ФРАЗА_НЕЗАШИФРОВАНА } from './PhraseEditor';
import { ПОДТВЕРЖДЕНИЯ, useUsersWrite } from './writes';

export interface ЗаполнениеФормы {
  login: string;
  display_name: string;
  password: string;
  cabinet_access: boolean;
  employee_id: string | null;
  roles: string[];
}

/** The body of `createUser`: trimmed names, roles in tick order, no phrase when it is empty. */
export function телоЗаведения(ф: ЗаполнениеФормы): UserIn {
  const тело: UserIn = {
    login: ф.login.trim(),
    display_name: ф.display_name.trim(),
    employee_id: ф.employee_id,
    roles: [...ф.roles],
    cabinet_access: ф.cabinet_access,
  };
  if (ф.password !== '') тело.password = ф.password;
  return тело;
}

const ПУСТАЯ: ЗаполнениеФормы = {
  login: '',
  display_name: '',
  password: '',
  cabinet_access: false,
  employee_id: null,
  roles: [],
};

export interface ФормаЗаведенияProps {
  роли: readonly RoleOut[];
  незашифровано: boolean;
  закрыть: () => void;
}

/** The body's fields whose server texts stand under the form's own fields. */
export const ПОЛЯ_ЗАВЕДЕНИЯ = ['login', 'display_name', 'password', 'employee_id', 'roles'] as const;

export function ФормаЗаведения({ роли, незашифровано, закрыть }: ФормаЗаведенияProps) {
  const action = useOneAction(
    useUsersWrite(
      ({ тело, key }: { тело: UserIn; key: string }) => users.createUser(тело, key),
      () => ПОДТВЕРЖДЕНИЯ.заведена,
    ),
    { pendingText: ЕЩЁ_ИДЁТ },
  );
  const [ф, setФ] = useState<ЗаполнениеФормы>(ПУСТАЯ);
  const [видна, setВидна] = useState(false);
  const поставить = <K extends keyof ЗаполнениеФормы>(k: K, v: ЗаполнениеФормы[K]) =>
    setФ((was) => ({ ...was, [k]: v }));
  const отправить = () =>
    action.run((key) => ({ тело: телоЗаведения(ф), key }), {
      onSuccess: () => {
        setФ(ПУСТАЯ);
        закрыть();
      },
    });
  const поле = (имя: (typeof ПОЛЯ_ЗАВЕДЕНИЯ)[number]) => fieldError(action.error, имя);
  const ошибкаРолей = поле('roles');
  return (
    <form
      aria-label="Новая учётная запись"
      className="flex flex-col gap-4 rounded-xl border border-stroke-soft-200 p-4"
      data-форма-заведения
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        <TextField
          id="new-user-login"
          label="Имя входа"
          autoComplete="off"
          spellCheck={false}
          value={ф.login}
          onChange={(v) => поставить('login', v)}
          hint="Латиницей или кириллицей, без пробелов. Его человек набирает при входе."
          error={поле('login')}
        />
        <TextField
          id="new-user-name"
          label="Как показывать"
          value={ф.display_name}
          onChange={(v) => поставить('display_name', v)}
          hint="Фамилия и имя: их видно в журнале действий и в очередях."
          error={поле('display_name')}
        />
        <div className="flex flex-col gap-2">
          <TextField
            id="new-user-password"
            label="Фраза для входа"
            type={видна ? 'text' : 'password'}
            autoComplete="new-password"
            spellCheck={false}
            maxLength={ФРАЗА_МАКС}
            value={ф.password}
            onChange={(v) => поставить('password', v.slice(0, ФРАЗА_МАКС))}
            hint="Для программы на компьютере. В приложение человек входит по коду, а не по фразе."
            error={поле('password')}
          />
          <Button.Root
            type="button"
            variant="neutral"
            mode="ghost"
            size="xxsmall"
            className="self-start"
            aria-pressed={видна}
            onClick={() => setВидна((v) => !v)}
          >
            {видна ? 'Скрыть фразу' : 'Показать фразу'}
          </Button.Root>
          {незашифровано && ф.password !== '' && <RefusalLine text={ФРАЗА_НЕЗАШИФРОВАНА} />}
        </div>
        <div className="flex items-center">
          <CheckboxField
            id="new-user-cabinet"
            label="Может входить в программу на компьютере"
            checked={ф.cabinet_access}
            onCheckedChange={(v) => поставить('cabinet_access', v)}
          />
        </div>
      </div>
      <ВыборКарточки
        id="new-user-card"
        значение={ф.employee_id}
        выбрать={(id) => поставить('employee_id', id)}
        подсказка="Без карточки человек не увидит своего расчётного листа и своего подотчёта. Администратору и финансовому отделу она не нужна."
        ошибка={поле('employee_id')}
      />
      <fieldset
        className="flex flex-col gap-2"
        aria-describedby={ошибкаРолей ? 'new-user-roles-error' : undefined}
        aria-invalid={ошибкаРолей ? true : undefined}
      >
        <legend className="mb-2 text-label-sm text-text-strong-950">Роли</legend>
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-3 lg:grid-cols-4">
          {роли.map((р) => (
            <CheckboxField
              key={р.code}
              id={`new-user-role-${р.code}`}
              label={р.title}
              checked={ф.roles.includes(р.code)}
              onCheckedChange={(v) => поставить('roles', переключить(ф.roles, р.code, v))}
            />
          ))}
        </div>
        {ошибкаРолей && (
          <Hint.Root id="new-user-roles-error" hasError>
            <Hint.Icon as={RiErrorWarningFill} />
            {ошибкаРолей}
          </Hint.Root>
        )}
      </fieldset>
      <Outcome action={action} fields={ПОЛЯ_ЗАВЕДЕНИЯ} />
      <SendButton pending={action.pending} pendingText="Заводим…" className="self-start">
        Завести
      </SendButton>
    </form>
  );
}
