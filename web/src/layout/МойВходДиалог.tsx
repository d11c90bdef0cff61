// "Мой вход": a signed-in person changes their own sign-in name and pass phrase, whatever their
// role. It opens from the person's name in the rail: the settings section is not open to every
// role, and without this door an employee could never change the phrase made up for them.
// Decisions:
// - The current phrase is asked even when only the name changes: a computer left unattended for a
//   minute would otherwise let anyone change both, lock the owner out for good, and leave the
//   owner's name in the audit log.
// - The checks run in a fixed order and stop at the first failure, each answered with words or a
//   focused field whose own error already says why; the button is never greyed out instead. The
//   press goes through the action layer: a press while the request is pending sends nothing and
//   says so, and the button reads "Меняем…".
// - The change carries the key of this filling: a retry after a lost answer gets the first answer
//   back, where a repeat without it would meet the old phrase refused. The press is remembered:
//   the dialog closed while it travelled says, opened again, what became of it.
// - The server ends every session of the person on every device and answers with a new sign-in for
//   this one; that answer is adopted into the session before "done" shows, or the next request
//   would go out with a revoked token and land on the sign-in screen. The adoption is part of the
//   write itself, so it does not depend on the dialog still being open.
// - A failure shows the server's envelope, its field texts under the fields, and keeps everything
//   typed. A network failure keeps the door's own words (the change may have happened on the
//   server); the dialog claims nothing about which sign-in is still valid.
// - Phrases live only in this component's state (never an address, a log, the cache or storage),
//   with the browser's roles for the current and the new password and no spell check; the whole
//   form is made anew for every opening, so closing it in any way clears and masks them again.
// - Under the form stand the privacy link (the same address as on the sign-in screen; the policy
//   is never copied into the program), the door to closing one's own account, and the version line
//   with the update history (`СтрокаВерсии`), whose action the rail gives (it closes this dialog
//   first, then opens the history).
// - The minimum of 12 characters is the server's own, named here so the person learns it before
//   sending; every field takes at most 128 characters.
import { RiErrorWarningFill, RiEyeLine, RiEyeOffLine, RiKey2Line, RiUser3Line } from '@remixicon/react';
import { useEffect, useId, useState, type FormEvent } from 'react';
import { changeMyCredentials, type CredentialsIn } from '@/shared/api/endpoints/users';
import { adoptSession } from '@/shared/auth/session';
import { АДРЕС_ПОЛИТИКИ } from '@/shared/auth/документы';
import {
  EarlierPress,
  fieldError,
  NOT_SENT,
  RefusalLine,
  ServerRefusal,
  useOneAction,
  type MutationLike,
} from '@/shared/forms';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import * as Modal from '@/shared/ui/modal';
import { TextField } from '@/shared/ui/text-field';
import { СтрокаВерсии } from './ЧтоНового';

export const МИНИМУМ_ФРАЗЫ = 12;
export const ПРЕДЕЛ_ПОЛЯ = 128;

export const ЗАМЕТКА_НЕТ_ФРАЗЫ = 'Впишите нынешнюю фразу: без неё смена не пройдёт.';
export const ЗАМЕТКА_НЕЧЕГО = 'Пока менять нечего: впишите новое имя входа либо новую фразу.';
export const ГОТОВО =
  'Готово. Если вы входили в программу где-то ещё — на другом компьютере или на телефоне, — там вход закрыт: войдите заново новыми данными. Здесь всё осталось открытым, заново вводить ничего не надо.';

const длина = (текст: string) => Array.from(текст).length;

/** The body's fields whose server texts stand under the dialog's own fields. */
const ПОЛЯ = ['login', 'current_password', 'password'] as const;

/** The change and the adoption of its new sign-in, as one write. */
const смена: MutationLike<{ тело: CredentialsIn; key: string }, unknown> = {
  mutateAsync: async ({ тело, key }) => {
    const ответ = await changeMyCredentials(тело, key);
    await adoptSession(ответ);
    return ответ;
  },
};

export interface ПоляВхода {
  имя: string;
  нынешняя: string;
  новая: string;
  повтор: string;
}

export type ПроверкаВхода =
  | { итог: 'отправить'; тело: CredentialsIn }
  | { итог: 'заметка'; заметка: string; фокус?: keyof ПоляВхода }
  | { итог: 'фокус'; фокус: keyof ПоляВхода };

/** The checks of "Сохранить", in their order, and the body to send when they pass. */
export function проверитьВход(поля: ПоляВхода, текущийЛогин: string): ПроверкаВхода {
  const имя = поля.имя.trim();
  const меняемИмя = имя !== '' && имя !== текущийЛогин;
  const меняемФразу = поля.новая !== '';
  if (поля.нынешняя === '') return { итог: 'заметка', заметка: ЗАМЕТКА_НЕТ_ФРАЗЫ, фокус: 'нынешняя' };
  if (!меняемИмя && !меняемФразу) return { итог: 'заметка', заметка: ЗАМЕТКА_НЕЧЕГО };
  if (меняемФразу && длина(поля.новая) < МИНИМУМ_ФРАЗЫ) return { итог: 'фокус', фокус: 'новая' };
  if (меняемФразу && поля.повтор !== поля.новая) return { итог: 'фокус', фокус: 'повтор' };
  return {
    итог: 'отправить',
    тело: {
      current_password: поля.нынешняя,
      ...(меняемИмя ? { login: имя } : {}),
      ...(меняемФразу ? { password: поля.новая } : {}),
    },
  };
}

export interface МойВходДиалогProps {
  open: boolean;
  onClose: () => void;
  login: string;
  /** Closes this dialog and opens the update history (the version line's action). */
  onOpenHistory?: () => void;
  /** Closes this dialog and opens the closing of one's own account. */
  onOpenClosing: () => void;
}

export function МойВходДиалог({ open, onClose, ...rest }: МойВходДиалогProps) {
  return (
    <Modal.Root open={open} onOpenChange={(o) => !o && onClose()}>
      <Modal.Content className="max-w-[28rem]">
        <CredentialsForm onClose={onClose} {...rest} />
      </Modal.Content>
    </Modal.Root>
  );
}

function CredentialsForm({ onClose, login, onOpenClosing, onOpenHistory }: Omit<МойВходДиалогProps, 'open'>) {
  const ид = useId();
  const id = (поле: keyof ПоляВхода) => `${ид}-${поле}`;
  const [поля, setПоля] = useState<ПоляВхода>({ имя: login, нынешняя: '', новая: '', повтор: '' });
  const [видны, setВидны] = useState(false);
  const action = useOneAction(смена, { remember: 'own.credentials' });
  const очистить = action.clear;
  // Closed in any way, the dialog forgets its messages; opened again it tells only an earlier press.
  useEffect(() => очистить, [очистить]);
  const [заметка, setЗаметка] = useState<string | null>(null);
  const [готово, setГотово] = useState(false);

  const поле = (имя: keyof ПоляВхода) => ({
    id: id(имя),
    value: поля[имя],
    maxLength: ПРЕДЕЛ_ПОЛЯ,
    spellCheck: false,
    onChange: (value: string) => setПоля((п) => ({ ...п, [имя]: value })),
  });
  const фраза = { type: видны ? 'text' : 'password' } as const;
  const новаяКороткая = поля.новая !== '' && длина(поля.новая) < МИНИМУМ_ФРАЗЫ;
  const повторНеТот = поля.повтор !== '' && поля.повтор !== поля.новая;

  const сохранить = (e?: FormEvent) => {
    e?.preventDefault();
    action.run(
      (key) => {
        const проверка = проверитьВход(поля, login);
        if (проверка.итог === 'отправить') {
          setЗаметка(null);
          return { тело: проверка.тело, key };
        }
        setЗаметка(проверка.итог === 'заметка' ? проверка.заметка : null);
        if (проверка.фокус) document.getElementById(id(проверка.фокус))?.focus();
        return NOT_SENT;
      },
      {
        onSuccess: () => {
          setПоля((п) => ({ ...п, нынешняя: '', новая: '', повтор: '' }));
          setГотово(true);
        },
      },
    );
  };

  return (
    <>
      <Modal.Header
        icon={RiKey2Line}
        title="Мой вход"
        description="Имя и фраза, которыми вы открываете программу."
      />
      {готово ? (
        <>
          <Modal.Body>
            <p role="status" className="text-paragraph-sm text-text-strong-950">
              {ГОТОВО}
            </p>
          </Modal.Body>
          <Modal.Footer>
            <Button.Root variant="neutral" mode="stroke" size="small" className="w-full" onClick={onClose}>
              Закрыть
            </Button.Root>
          </Modal.Footer>
        </>
      ) : (
        <form noValidate onSubmit={сохранить}>
          <Modal.Body className="flex flex-col gap-4">
            <EarlierPress state={action} />
            <TextField
              {...поле('имя')}
              label="Имя входа"
              icon={RiUser3Line}
              autoComplete="username"
              hint="Оставьте как есть, если менять не нужно."
              error={fieldError(action.error, 'login')}
            />
            <TextField
              {...поле('нынешняя')}
              {...фраза}
              label="Нынешняя фраза"
              required
              autoComplete="current-password"
              hint="Нужна всегда: так программа понимает, что за компьютером именно вы."
              error={fieldError(action.error, 'current_password')}
            />
            <TextField
              {...поле('новая')}
              {...фраза}
              label="Новая фраза"
              autoComplete="new-password"
              hint="Оставьте пустым, если меняете только имя. Не короче 12 знаков."
              error={новаяКороткая ? 'Не короче 12 знаков.' : fieldError(action.error, 'password')}
            />
            {поля.новая !== '' && (
              <TextField
                {...поле('повтор')}
                {...фраза}
                label="Новая фраза ещё раз"
                required
                autoComplete="new-password"
                hint="Проверка от опечатки: фразу вводят вслепую, и опечатку видно только здесь."
                error={повторНеТот ? 'Не совпадает с новой фразой.' : null}
              />
            )}
            <LinkButton.Root
              type="button"
              variant="gray"
              size="small"
              className="self-start"
              onClick={() => setВидны((в) => !в)}
            >
              <LinkButton.Icon as={видны ? RiEyeOffLine : RiEyeLine} />
              {видны ? 'Скрыть фразы' : 'Показать фразы'}
            </LinkButton.Root>

            {заметка && (
              <Alert.Root variant="light" status="error" size="small" role="alert">
                <Alert.Icon as={RiErrorWarningFill} />
                {заметка}
              </Alert.Root>
            )}
            <ServerRefusal error={action.error} placed={ПОЛЯ} />
            <RefusalLine text={action.refusal} />

            <div className="flex flex-col items-start gap-2 border-t border-stroke-soft-200 pt-4 text-paragraph-xs">
              <a
                href={АДРЕС_ПОЛИТИКИ}
                target="_blank"
                rel="noreferrer noopener"
                className="text-text-sub-600 underline decoration-dotted underline-offset-4 hover:text-text-strong-950"
              >
                Как мы обращаемся с вашими данными
              </a>
              <LinkButton.Root type="button" variant="error" size="small" onClick={onOpenClosing}>
                Закрыть свою учётную запись
              </LinkButton.Root>
              <СтрокаВерсии открыть={() => onOpenHistory?.()} />
            </div>
          </Modal.Body>
          <Modal.Footer>
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              className="flex-1"
              onClick={onClose}
            >
              Отмена
            </Button.Root>
            <Button.Root type="submit" size="small" className="flex-1" aria-busy={action.busy || undefined}>
              {action.pending ? 'Меняем…' : 'Сохранить'}
            </Button.Root>
          </Modal.Footer>
        </form>
      )}
    </>
  );
}
