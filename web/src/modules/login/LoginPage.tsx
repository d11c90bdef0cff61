// The sign-in screen at /login: sign-in name and pass phrase, the server-address panel, and, in a
// browser tab and on the tablet, the demonstration and the two document links.
// Decisions:
// - The screen is shown whether or not a session exists; nothing redirects a signed-in person
//   away from it.
// - A second submission while one is pending sends nothing (a ref, so two Enter presses within
//   one frame still make one request); the button is never disabled, its label says what is
//   happening and a polite live line says the request is already on its way.
// - The sign-in name is trimmed, the phrase never: a phrase of spaces is sent as typed, because
//   the server compares byte for byte. Both fields turn off capitals, correction and spell check,
//   which tablet keyboards would otherwise apply.
// - The pass phrase lives only in this component's state: it never reaches an address, a log,
//   the cache or storage, and it is gone when the screen unmounts. It keeps the current-password
//   autocomplete, since this is the one form where the person's own phrase belongs.
// - Any server error, a wrong phrase included, opens the address panel by itself: after an
//   installation the wrong server is the most common cause of a failed sign-in.
// - After success the person goes to `next` only when it is an in-app path, else where the gate
//   remembered, else their start route, else "/" (see `адресПослеВхода`).
// - The platform parts (address panel, demonstration, document links) wait for the platform's
//   answer: not knowing yet is not "browser", and the tablet must never see the desktop variant.
// - A kept session means "restoring" here as on every address: the screen waits with the same
//   line as the gate, and a session that rises goes on where a sign-in would. When the server did
//   not answer (the token is kept, the session retries by itself) the screen says so and that the
//   session comes back by itself once the server answers; when it does, the person goes on
//   without the phrase. Before, a reload of this screen with the server back showed the empty
//   form and nothing else. A person who opens the screen while signed in still sees the form.
// - A server that does not answer is told as that: the server at the shown address does not
//   answer, with what to check, instead of the door's general words (written for screens that may
//   have saved something), which asked whether something "already happened".
// - The waiting words name the server only while the server is awaited: the session takes the
//   token into memory and keeps it in the background, so a keyring prompt never holds the button.
// - The window title is the program's name alone: after a sign-out from a section its title
//   («Люди — Зарн») must not stand over the sign-in form.
import {
  RiEyeLine,
  RiEyeOffLine,
  RiErrorWarningFill,
  RiLoader4Line,
  RiLock2Line,
  RiTimeLine,
  RiUser3Line,
} from '@remixicon/react';
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { ОткрываемСессию } from '@/shared/auth/RequireAuth';
import { login, loginDemo } from '@/shared/auth/session';
import { startRoute } from '@/shared/auth/start-route';
import { useAuthStore } from '@/shared/auth/store';
import { АДРЕС_ПОЛИТИКИ, АДРЕС_УСЛОВИЙ } from '@/shared/auth/документы';
import { useПлатформа } from '@/shared/desktop/где-мы';
import { ApiError } from '@/shared/errors/api-error';
import { useWindowTitle } from '@/shared/routing/заголовок-окна';
import * as Alert from '@/shared/ui/alert';
import { zarnMark } from '@/shared/ui/brand';
import * as Button from '@/shared/ui/button';
import * as Divider from '@/shared/ui/divider';
import * as Hint from '@/shared/ui/hint';
import * as Input from '@/shared/ui/input';
import * as Label from '@/shared/ui/label';
import { адресПослеВхода } from './next';
import { АДРЕС_ДЕМОНСТРАЦИИ } from './настройки';
import { ServerAddressPanel, текущийАдрес } from './ServerAddressPanel';

interface FieldErrors {
  login?: string;
  phrase?: string;
}

interface СловаОтказа {
  /** The address that did not answer, as the person reads it. */
  адрес: string;
  /** What to check when that server does not answer. */
  проверить: string;
  /** The words of a failure that is not a server's refusal at all. */
  неизвестно: { message: string; next_action: string };
}

/**
 * The error to show: a server that did not answer is named with its address and what to check;
 * any other `ApiError` as it came; anything else as an unknown failure in the given words.
 */
function какОшибка(error: unknown, слова: СловаОтказа): ApiError {
  if (ApiError.is(error) && error.code === 'network_offline') {
    return new ApiError(
      {
        code: error.code,
        message: 'Нет связи с сервером: компьютер сейчас без сети.',
        next_action: 'Проверьте сеть этого компьютера и повторите.',
      },
      null,
    );
  }
  if (ApiError.is(error) && error.isNetworkError) {
    return new ApiError(
      {
        code: error.code,
        message: `Сервер по адресу ${слова.адрес} не отвечает.`,
        next_action: слова.проверить,
      },
      null,
    );
  }
  if (ApiError.is(error)) return error;
  return new ApiError({ code: 'unknown_error', ...слова.неизвестно }, null);
}

export function LoginPage() {
  const платформа = useПлатформа();
  const navigate = useNavigate();
  const location = useLocation();
  const nameId = useId();
  const phraseId = useId();
  const [name, setName] = useState('');
  const [phrase, setPhrase] = useState('');
  const [shown, setShown] = useState(false);
  const [pending, setPending] = useState(false);
  const pendingRef = useRef(false);
  const [serverError, setServerError] = useState<ApiError | null>(null);
  const [fieldErrors, setFieldErrors] = useState<FieldErrors>({});
  const status = useAuthStore((s) => s.status);
  const awaitingServer = useAuthStore((s) => s.awaitingServer);
  const sessionUser = useAuthStore((s) => s.user);
  const ждалиСессию = useRef(false);
  useWindowTitle(undefined);

  // A kept session that rises while this screen waits goes on where a sign-in would.
  useEffect(() => {
    if (status === 'restoring' || awaitingServer) {
      ждалиСессию.current = true;
      return;
    }
    if (status !== 'authenticated') ждалиСессию.current = false;
    if (status !== 'authenticated' || !ждалиСессию.current || pendingRef.current || !sessionUser) return;
    ждалиСессию.current = false;
    navigate(адресПослеВхода(location.search, location.state, sessionUser), { replace: true });
  }, [status, awaitingServer, sessionUser, navigate, location.search, location.state]);

  const begin = () => {
    ждалиСессию.current = false;
    pendingRef.current = true;
    setPending(true);
    setServerError(null);
    setFieldErrors({});
  };
  const end = () => {
    pendingRef.current = false;
    setPending(false);
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (pendingRef.current) return;
    const loginName = name.trim();
    const errors: FieldErrors = {};
    if (!loginName) errors.login = 'Введите имя входа';
    if (phrase === '') errors.phrase = 'Введите фразу для входа';
    if (errors.login || errors.phrase) {
      setFieldErrors(errors);
      return;
    }
    begin();
    try {
      const user = await login(loginName, phrase);
      navigate(адресПослеВхода(location.search, location.state, user), { replace: true });
    } catch (error) {
      const failure = какОшибка(error, {
        адрес: текущийАдрес(),
        проверить:
          'Проверьте адрес сервера ниже и сеть этого компьютера. Если всё верно, сервер, видимо, выключен или недоступен — сообщите администратору.',
        неизвестно: {
          message: 'вход не удался по неизвестной причине',
          next_action: 'повторите попытку; не помогло — сообщите администратору',
        },
      });
      setServerError(failure);
      const fields = failure.envelope.fields ?? {};
      setFieldErrors({
        ...(fields.login ? { login: fields.login } : {}),
        ...(fields.password ? { phrase: fields.password } : {}),
      });
    } finally {
      end();
    }
  };

  const demo = async () => {
    begin();
    try {
      const user = await loginDemo(АДРЕС_ДЕМОНСТРАЦИИ);
      navigate(startRoute(user) ?? '/', { replace: true });
    } catch (error) {
      setServerError(
        какОшибка(error, {
          адрес: АДРЕС_ДЕМОНСТРАЦИИ,
          проверить: 'Повторите чуть позже; на вход по имени и фразе это не влияет.',
          неизвестно: {
            message: 'демонстрация не открылась',
            next_action: 'повторите чуть позже; на вход по имени и фразе это не влияет',
          },
        }),
      );
    } finally {
      end();
    }
  };

  const вкладкаИлиПланшет = платформа === 'браузер' || платформа === 'ipad';

  if (status === 'restoring') return <ОткрываемСессию />;

  return (
    <main className="flex h-full w-full flex-col items-center overflow-y-auto bg-bg-weak-50 px-4 py-8">
      <div className="m-auto flex w-full justify-center">
        <div className="flex w-full max-w-[448px] flex-col gap-5 rounded-20 bg-bg-white-0 p-6 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200 sm:p-8">
          <header className="flex flex-col items-center gap-3 text-center">
            <div className="flex size-16 items-center justify-center rounded-full bg-bg-white-0 shadow-regular-xs ring-1 ring-inset ring-stroke-soft-200">
              <img src={zarnMark} alt="" className="h-8 w-auto" />
            </div>
            <h1 className="text-title-h5 text-text-strong-950">Зарн</h1>
            <p className="text-paragraph-sm text-text-sub-600">
              Войдите по имени и фразе, выданным администратором.
            </p>
          </header>
          <Divider.Root />
          <form className="flex flex-col gap-4" noValidate onSubmit={(e) => void submit(e)}>
            {awaitingServer && !serverError && (
              <Alert.Root variant="lighter" status="information" size="small" role="status">
                <Alert.Icon as={RiTimeLine} />
                <div className="flex flex-col gap-1" data-ждём-сервер="">
                  <p>
                    Сервер по адресу {текущийАдрес()} не ответил, поэтому прошлая сессия ещё не открылась.
                  </p>
                  <p className="text-paragraph-xs opacity-80">
                    Она откроется сама, как только сервер ответит, — фразу вводить не нужно. Если ждать
                    приходится долго, проверьте сеть этого компьютера и адрес сервера ниже.
                  </p>
                </div>
              </Alert.Root>
            )}
            {serverError && (
              <Alert.Root variant="light" status="error" size="small" role="alert">
                <Alert.Icon as={RiErrorWarningFill} />
                <div className="flex flex-col gap-1">
                  <p>{serverError.envelope.message}</p>
                  {serverError.envelope.next_action && (
                    <p className="text-paragraph-xs opacity-80">{serverError.envelope.next_action}</p>
                  )}
                </div>
              </Alert.Root>
            )}

            <div className="flex flex-col gap-1">
              <Label.Root htmlFor={nameId}>Имя входа</Label.Root>
              <Input.Root size="small" hasError={Boolean(fieldErrors.login)}>
                <Input.Wrapper>
                  <Input.Icon as={RiUser3Line} />
                  <Input.Input
                    id={nameId}
                    name="username"
                    autoFocus
                    autoComplete="username"
                    autoCapitalize="none"
                    autoCorrect="off"
                    spellCheck={false}
                    value={name}
                    onChange={(e) => setName(e.target.value)}
                    aria-invalid={fieldErrors.login ? true : undefined}
                    aria-describedby={fieldErrors.login ? `${nameId}-ошибка` : undefined}
                  />
                </Input.Wrapper>
              </Input.Root>
              {fieldErrors.login && (
                <Hint.Root hasError id={`${nameId}-ошибка`}>
                  <Hint.Icon as={RiErrorWarningFill} />
                  {fieldErrors.login}
                </Hint.Root>
              )}
            </div>

            <div className="flex flex-col gap-1">
              <Label.Root htmlFor={phraseId}>Фраза для входа</Label.Root>
              <Input.Root size="small" hasError={Boolean(fieldErrors.phrase)}>
                <Input.Wrapper>
                  <Input.Icon as={RiLock2Line} />
                  <Input.Input
                    id={phraseId}
                    name="password"
                    type={shown ? 'text' : 'password'}
                    autoComplete="current-password"
                    autoCapitalize="none"
                    autoCorrect="off"
                    spellCheck={false}
                    value={phrase}
                    onChange={(e) => setPhrase(e.target.value)}
                    aria-invalid={fieldErrors.phrase ? true : undefined}
                    aria-describedby={fieldErrors.phrase ? `${phraseId}-ошибка` : undefined}
                  />
                  <button
                    type="button"
                    className="flex size-5 shrink-0 items-center justify-center text-text-soft-400 outline-none цель-тача hover:text-text-sub-600 focus-visible:text-text-strong-950"
                    aria-label={shown ? 'Скрыть фразу' : 'Показать фразу'}
                    title={shown ? 'Скрыть фразу' : 'Показать фразу'}
                    onClick={() => setShown((v) => !v)}
                  >
                    {shown ? (
                      <RiEyeOffLine className="size-5" aria-hidden />
                    ) : (
                      <RiEyeLine className="size-5" aria-hidden />
                    )}
                  </button>
                </Input.Wrapper>
              </Input.Root>
              {fieldErrors.phrase && (
                <Hint.Root hasError id={`${phraseId}-ошибка`}>
                  <Hint.Icon as={RiErrorWarningFill} />
                  {fieldErrors.phrase}
                </Hint.Root>
              )}
            </div>

            {платформа !== null && (
              <ServerAddressPanel
                развернуть={serverError !== null || awaitingServer}
                толькоЗащищённый={платформа === 'ipad'}
              />
            )}

            <div className="flex flex-col gap-2">
              <Button.Root type="submit" variant="primary" mode="filled" size="medium" className="w-full">
                {pending ? (
                  <>
                    <Button.Icon as={RiLoader4Line} className="animate-spin" aria-hidden />
                    Проверяем имя и фразу…
                  </>
                ) : (
                  'Войти'
                )}
              </Button.Root>
              <p className="min-h-4 text-center text-paragraph-xs text-text-sub-600" aria-live="polite">
                {pending ? 'Запрос уже ушёл, ждём ответ сервера.' : ''}
              </p>
              {вкладкаИлиПланшет && (
                <Button.Root
                  type="button"
                  variant="neutral"
                  mode="stroke"
                  size="medium"
                  className="w-full"
                  onClick={() => void demo()}
                >
                  Посмотреть демонстрацию
                </Button.Root>
              )}
            </div>
          </form>

          <p className="text-paragraph-xs text-text-sub-600">
            Забыли фразу? Новую задаёт администратор в настройках программы. Код из приложения на телефоне
            сюда не подходит: в программу входят именем и фразой.
          </p>

          {вкладкаИлиПланшет && (
            <nav className="flex flex-wrap justify-center gap-x-4 gap-y-1 text-paragraph-xs text-text-sub-600">
              <a
                href={АДРЕС_ПОЛИТИКИ}
                target="_blank"
                rel="noreferrer noopener"
                className="inline-flex items-center underline decoration-dotted underline-offset-4 тач:min-h-11 hover:text-text-strong-950"
              >
                Политика конфиденциальности
              </a>
              <a
                href={АДРЕС_УСЛОВИЙ}
                target="_blank"
                rel="noreferrer noopener"
                className="inline-flex items-center underline decoration-dotted underline-offset-4 тач:min-h-11 hover:text-text-strong-950"
              >
                Условия использования
              </a>
            </nav>
          )}
        </div>
      </div>
    </main>
  );
}
