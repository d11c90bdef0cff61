// The sign-in screen with a scripted server: what each platform shows, the field checks, one
// request per submission, the server's words with the address panel opening, and where a
// successful sign-in leads, a kept session raised on this screen too (also once a server that did
// not answer comes back), a keyring that never answers, and the window title.
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { установитьХранителя, хранительВПамяти } from '@/shared/auth/refresh-token';
import { restoreSession } from '@/shared/auth/session';
import { useAuthStore } from '@/shared/auth/store';
import { забытьПлатформу, платформа } from '@/shared/desktop';
import { LoginPage } from './LoginPage';
import { АДРЕС_ДЕМОНСТРАЦИИ } from './настройки';

const user = (roles: string[], permissions: string[]) => ({
  id: 'u1',
  display_name: 'Лебедева М. С.',
  login: 'findir',
  employee_id: null,
  roles,
  permissions,
  hidden_fields: [],
});
const ok = (roles = ['finance'], permissions = ['core.accountable.view']) =>
  new Response(
    JSON.stringify({
      access_token: 'a',
      refresh_token: 'r',
      expires_in: 900,
      min_app_version: '1',
      user: user(roles, permissions),
    }),
    { status: 200, headers: { 'Content-Type': 'application/json' } },
  );
const refusal = () =>
  new Response(
    JSON.stringify({
      code: 'invalid_credentials',
      message: 'Неверное имя входа или фраза',
      next_action: 'Проверьте раскладку',
      fields: { password: 'Не та фраза' },
    }),
    { status: 401, headers: { 'Content-Type': 'application/json' } },
  );

let answer: () => Response | Promise<Response>;
let bodies: Record<string, unknown>[];

function Where() {
  const l = useLocation();
  return <p data-testid="адрес">{`${l.pathname}${l.search}`}</p>;
}

async function mount(entry: string | { pathname: string; state: unknown } = '/login', host?: string) {
  if (host) window.__ZARN__ = { invoke: async (cmd: string) => (cmd === 'платформа' ? host : null) };
  const router = createMemoryRouter(
    [
      { path: '/login', element: <LoginPage /> },
      { path: '*', element: <Where /> },
    ],
    { initialEntries: [entry] },
  );
  render(<RouterProvider router={router} />);
  await act(async () => {
    await платформа();
  });
  return router;
}

const name = () => screen.getByLabelText('Имя входа');
const phrase = () => screen.getByLabelText('Фраза для входа');

beforeEach(() => {
  установитьХранителя(хранительВПамяти());
  useAuthStore.getState().setAnonymous();
  bodies = [];
  answer = ok;
  vi.stubGlobal(
    'fetch',
    vi.fn(async (_url: string, init: RequestInit) => {
      bodies.push(JSON.parse(String(init.body)) as Record<string, unknown>);
      return answer();
    }),
  );
});

afterEach(() => {
  delete window.__ZARN__;
  забытьПлатформу();
  vi.unstubAllGlobals();
});

describe('what shows', () => {
  it('shows no platform part on the first frame', () => {
    const router = createMemoryRouter([{ path: '/login', element: <LoginPage /> }], {
      initialEntries: ['/login'],
    });
    render(<RouterProvider router={router} />);
    expect(screen.queryByTestId('сервер-свёрнут')).toBeNull();
    expect(screen.queryByText('Посмотреть демонстрацию')).toBeNull();
  });

  it.each([
    ['linux', true, false],
    ['windows', true, false],
    ['ipad', true, true],
    [undefined, true, true],
  ])('on %s: address panel %s, demonstration and documents %s', async (host, panel, extras) => {
    await mount('/login', host);
    expect(Boolean(screen.queryByTestId('сервер-свёрнут'))).toBe(panel);
    expect(Boolean(screen.queryByText('Посмотреть демонстрацию'))).toBe(extras);
    expect(Boolean(screen.queryByText('Политика конфиденциальности'))).toBe(extras);
  });
});

describe('a kept session', () => {
  it('is restored on this screen as well: it waits, then goes where a sign-in would', async () => {
    const keeper = хранительВПамяти();
    keeper.value = 'r0';
    установитьХранителя(keeper);
    useAuthStore.getState().setRestoring();
    let release!: (r: Response) => void;
    answer = () => new Promise((r) => (release = r));
    void restoreSession();
    await mount('/login?next=%2Fpeople%2Femployees');
    expect(screen.getByText('Открываем прошлую сессию…')).toBeInTheDocument();
    expect(screen.queryByLabelText('Имя входа')).toBeNull();
    await act(async () => release(ok()));
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent('/people/employees'));
    expect(bodies).toEqual([{ refresh_token: 'r0' }]);
  });

  it('that the server did not answer says so, and comes back by itself once the server does', async () => {
    localStorage.setItem('zarn.server-address', 'https://zarn.example.ru');
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(true);
    const keeper = хранительВПамяти();
    keeper.value = 'r0';
    установитьХранителя(keeper);
    useAuthStore.getState().setRestoring();
    answer = () => {
      throw new TypeError('Failed to fetch');
    };
    await mount();
    await act(async () => {
      await restoreSession();
    });
    const note = screen.getByRole('status');
    expect(note).toHaveTextContent('Сервер по адресу https://zarn.example.ru не ответил');
    expect(note).toHaveTextContent('Она откроется сама, как только сервер ответит');
    expect(screen.getByLabelText('Имя входа')).toBeInTheDocument();
    expect(keeper.value).toBe('r0');
    answer = ok;
    await act(async () => {
      window.dispatchEvent(new Event('online'));
    });
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent('/money/accountable'));
    localStorage.removeItem('zarn.server-address');
  });

  it('a person who opens the screen while signed in still sees the form, titled with the program alone', async () => {
    document.title = 'Люди — Зарн';
    useAuthStore.getState().setSession({ accessToken: 'a', expiresInSeconds: 900, user: user(['hr'], []) });
    await mount();
    expect(screen.getByLabelText('Имя входа')).toBeInTheDocument();
    expect(screen.queryByTestId('адрес')).toBeNull();
    expect(document.title).toBe('Зарн');
  });
});

describe('submitting', () => {
  it('checks the fields first and sends nothing', async () => {
    await mount();
    await userEvent.type(name(), '   ');
    await userEvent.click(screen.getByRole('button', { name: 'Войти' }));
    expect(screen.getByText('Введите имя входа')).toBeInTheDocument();
    expect(screen.getByText('Введите фразу для входа')).toBeInTheDocument();
    expect(bodies).toEqual([]);
  });

  it('sends the trimmed name and the phrase as typed, once for two quick Enters', async () => {
    let release!: (r: Response) => void;
    answer = () => new Promise((r) => (release = r));
    await mount();
    await userEvent.type(name(), '  findir ');
    await userEvent.type(phrase(), '   {Enter}{Enter}');
    expect(screen.getByText('Проверяем имя и фразу…')).toBeInTheDocument();
    expect(screen.getByText('Запрос уже ушёл, ждём ответ сервера.')).toBeInTheDocument();
    expect(bodies).toEqual([{ login: 'findir', password: '   ', device_kind: 'web' }]);
    await act(async () => release(ok()));
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent('/money/accountable'));
  });

  it('shows the server’s words, marks the phrase and opens the address panel; a collapsed panel stays collapsed', async () => {
    answer = refusal;
    await mount();
    await userEvent.type(name(), 'findir');
    await userEvent.type(phrase(), 'x{Enter}');
    expect(await screen.findByRole('alert')).toHaveTextContent('Неверное имя входа или фраза');
    expect(screen.getByRole('alert')).toHaveTextContent('Проверьте раскладку');
    expect(screen.getByText('Не та фраза')).toBeInTheDocument();
    expect(screen.getByTestId('сервер-открыт')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Свернуть' }));
    await userEvent.type(phrase(), 'y{Enter}');
    await waitFor(() => expect(bodies).toHaveLength(2));
    await screen.findByRole('alert');
    expect(screen.getByTestId('сервер-свёрнут')).toBeInTheDocument();
  });

  it.each([
    [
      false,
      'Нет связи с сервером: компьютер сейчас без сети.',
      'Проверьте сеть этого компьютера и повторите',
    ],
    [true, 'Сервер по адресу https://zarn.example.ru не отвечает.', 'Проверьте адрес сервера ниже'],
  ])('a server that does not answer (online %s) is named with what to check', async (online, words, step) => {
    localStorage.setItem('zarn.server-address', 'https://zarn.example.ru');
    answer = () => {
      throw new TypeError('Failed to fetch');
    };
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    await mount();
    await userEvent.type(name(), 'findir');
    await userEvent.type(phrase(), 'x{Enter}');
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent(words);
    expect(alert).toHaveTextContent(step);
    expect(alert).not.toHaveTextContent('не сделалось ли уже');
    localStorage.removeItem('zarn.server-address');
  });

  it('a demonstration server that does not answer is named, with no advice to check the own address', async () => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(true);
    answer = () => {
      throw new TypeError('Failed to fetch');
    };
    await mount();
    await userEvent.click(screen.getByRole('button', { name: 'Посмотреть демонстрацию' }));
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent(`Сервер по адресу ${АДРЕС_ДЕМОНСТРАЦИИ} не отвечает.`);
    expect(alert).toHaveTextContent('Повторите чуть позже; на вход по имени и фразе это не влияет.');
  });

  it('a keyring prompt left open does not hold the sign-in', async () => {
    установитьХранителя({
      спрашиваетЧеловека: true,
      known: () => false,
      read: async () => null,
      write: () => new Promise<void>(() => undefined),
      remove: () => new Promise<void>(() => undefined),
    });
    await mount();
    await userEvent.type(name(), 'findir');
    await userEvent.type(phrase(), 'x{Enter}');
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent('/money/accountable'));
  });

  it.each([
    ['/login?next=%2Fpeople%2Femployees%3Fq%3Da', '/people/employees?q=a'],
    ['/login?next=%2F%2Fevil.example', '/money/accountable'],
    [
      { pathname: '/login', state: { from: { pathname: '/payroll/sheets', search: '?f.period=2026-07' } } },
      '/payroll/sheets?f.period=2026-07',
    ],
  ])('from %j goes to %s', async (entry, expected) => {
    const router = await mount(entry);
    await userEvent.type(name(), 'findir');
    await userEvent.type(phrase(), 'x{Enter}');
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent(expected));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('goes to "/" for a person without a section', async () => {
    answer = () => ok([], []);
    await mount();
    await userEvent.type(name(), 'nobody');
    await userEvent.type(phrase(), 'x{Enter}');
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent(/^\/$/));
  });
});

describe('a sign-in answer one server version off', () => {
  const json = (body: unknown, status = 200) =>
    new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
  const signedIn = (spoil: (u: Record<string, unknown>) => void) => {
    const u: Record<string, unknown> = user(['finance'], ['core.accountable.view']);
    spoil(u);
    return json({ access_token: 'a', refresh_token: 'r', expires_in: 900, min_app_version: '1', user: u });
  };
  const submit = async () => {
    await mount();
    await userEvent.type(name(), 'findir');
    await userEvent.type(phrase(), 'x{Enter}');
  };

  it.each<[string, (u: Record<string, unknown>) => void, RegExp]>([
    ['no roles', (u) => delete u.roles, /^\/money\/accountable$/],
    ['null permissions', (u) => (u.permissions = null), /^\/$/],
    ['no hidden fields', (u) => delete u.hidden_fields, /^\/money\/accountable$/],
    ['a name that is a number', (u) => (u.display_name = 7), /^\/money\/accountable$/],
  ])('%s still signs in and goes on', async (_n, spoil, where) => {
    answer = () => signedIn(spoil);
    await submit();
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent(where));
  });

  it.each<[string, () => Response]>([
    [
      'no person at all',
      () => json({ access_token: 'a', refresh_token: 'r', expires_in: 900, min_app_version: '1' }),
    ],
    ['a refusal without its words', () => json({ code: 'invalid_credentials' }, 401)],
    ['a refusal that is no envelope', () => json(['нет'], 401)],
  ])('%s keeps the screen, says the sign-in failed, and prints no "undefined"', async (_n, reply) => {
    answer = reply;
    await submit();
    expect(await screen.findByRole('alert')).toBeInTheDocument();
    expect(screen.getByLabelText('Имя входа')).toBeInTheDocument();
    expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
  });
});
