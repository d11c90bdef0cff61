// Setting another person's pass phrase: the one way to help someone who forgot theirs (there is no
// recovery by mail).
// Decisions:
// - The phrase is dictated to the person, yet it is masked by default with a «Показать» toggle:
//   someone standing behind the administrator must not read it off the screen.
// - It is a secret in a form: component state only (never the cache, an address, a log or
//   storage), `autocomplete="new-password"`, no spell check, cleared when the editor closes.
// - The send button stays disabled under 12 characters; the field takes at most 128.
// - On a server address that is neither https nor loopback the editor says that the phrase
//   travels unencrypted: the administrator decides, but knowingly.
// - The press goes through the action layer, remembered by the account: a second press while the
//   phrase is on its way is refused in words, and the editor closed meanwhile says on reopening
//   what became of it. The server's text about the phrase stands under the field.
import { useState } from 'react';
import * as users from '@/shared/api/endpoints/users';
import { fieldError, RefusalLine, useOneAction } from '@/shared/forms';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { Outcome } from '../components/Outcome';
import { ЕЩЁ_ИДЁТ, useClearOnLeave } from '../press';
import { useUsersWrite } from './writes';

export const ФРАЗА_МИН = 12;
export const ФРАЗА_МАКС = 128;
export const ФРАЗА_НЕЗАШИФРОВАНА =
  'Адрес сервера не защищён (не https): фраза уйдёт по сети незашифрованной. Лучше задать её, когда программа работает с защищённым адресом.';

export interface PhraseEditorProps {
  userId: string;
  login: string;
  незашифровано: boolean;
  закрыть: () => void;
}

const ПОЛЕ_ФРАЗЫ = ['password'] as const;

export function PhraseEditor({ userId, login, незашифровано, закрыть }: PhraseEditorProps) {
  const action = useOneAction(
    useUsersWrite((password: string) => users.patchUser(userId, { password })),
    { remember: `users.phrase:${userId}`, pendingText: ЕЩЁ_ИДЁТ },
  );
  useClearOnLeave(action.clear);
  const [фраза, setФраза] = useState('');
  const [видна, setВидна] = useState(false);
  const длина = [...фраза].length;
  const отправить = () => {
    if (длина < ФРАЗА_МИН) return;
    action.run(() => фраза, {
      onSuccess: () => {
        setФраза('');
        закрыть();
      },
    });
  };
  const отмена = () => {
    setФраза('');
    action.clear();
    закрыть();
  };
  return (
    <form
      className="flex flex-col gap-3 rounded-xl bg-bg-weak-50 p-3"
      data-редактор-фразы
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <TextField
        id={`phrase-${login}`}
        label={`Новая фраза для «${login}»`}
        type={видна ? 'text' : 'password'}
        autoComplete="new-password"
        spellCheck={false}
        maxLength={ФРАЗА_МАКС}
        value={фраза}
        onChange={(v) => setФраза(v.slice(0, ФРАЗА_МАКС))}
        hint="Не короче 12 знаков. Продиктуйте её человеку и попросите сменить на свою: «Мой вход» под его именем внизу слева."
        error={fieldError(action.error, 'password')}
      />
      {незашифровано && <RefusalLine text={ФРАЗА_НЕЗАШИФРОВАНА} />}
      <div className="flex flex-wrap gap-2">
        <Button.Root type="submit" variant="primary" size="xsmall" disabled={длина < ФРАЗА_МИН}>
          {action.pending ? 'Задаём…' : 'Задать фразу'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          aria-pressed={видна}
          onClick={() => setВидна((v) => !v)}
        >
          {видна ? 'Скрыть' : 'Показать'}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="ghost" size="xsmall" onClick={отмена}>
          Отмена
        </Button.Root>
      </div>
      <Outcome action={action} fields={ПОЛЕ_ФРАЗЫ} />
    </form>
  );
}
