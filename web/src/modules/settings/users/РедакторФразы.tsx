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
// - A second press while the phrase is on its way is refused in words and sends nothing.
import { useState } from 'react';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { TextField } from '@/shared/ui/text-field';
import { ЕЩЁ_ИДЁТ, Отказ } from '../components/Отказ';

export const ФРАЗА_МИН = 12;
export const ФРАЗА_МАКС = 128;
export const ФРАЗА_НЕЗАШИФРОВАНА =
  'Адрес сервера не защищён (не https): фраза уйдёт по сети незашифрованной. Лучше задать её, когда программа работает с защищённым адресом.';

export interface РедакторФразыProps {
  login: string;
  незашифровано: boolean;
  задать: (фраза: string) => Promise<unknown>;
  закрыть: () => void;
}

// The hooks linter knows only Latin capitals as component names, hence the Latin inner name.
function PhraseEditor({ login, незашифровано, задать, закрыть }: РедакторФразыProps) {
  const [фраза, setФраза] = useState('');
  const [видна, setВидна] = useState(false);
  const [идёт, setИдёт] = useState(false);
  const [ошибка, setОшибка] = useState<unknown>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const длина = [...фраза].length;
  const отправить = async () => {
    if (идёт) return setОтказ(ЕЩЁ_ИДЁТ);
    if (длина < ФРАЗА_МИН) return;
    setОтказ(null);
    setОшибка(null);
    setИдёт(true);
    const итог = await задать(фраза);
    setИдёт(false);
    if (итог === null) {
      setФраза('');
      закрыть();
    } else setОшибка(итог);
  };
  const отмена = () => {
    setФраза('');
    setОшибка(null);
    закрыть();
  };
  return (
    <form
      className="flex flex-col gap-3 rounded-xl bg-bg-weak-50 p-3"
      data-редактор-фразы
      onSubmit={(e) => {
        e.preventDefault();
        void отправить();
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
      />
      {незашифровано && <Отказ текст={ФРАЗА_НЕЗАШИФРОВАНА} />}
      <div className="flex flex-wrap gap-2">
        <Button.Root type="submit" variant="primary" size="xsmall" disabled={длина < ФРАЗА_МИН}>
          {идёт ? 'Задаём…' : 'Задать фразу'}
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
      <Отказ текст={отказ} />
      {ошибка !== null && <ErrorAlert error={ошибка} />}
    </form>
  );
}

export const РедакторФразы = PhraseEditor;
