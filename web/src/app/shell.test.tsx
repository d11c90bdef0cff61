// The shell as a person meets it: which section screen an address reaches and with which view,
// the window title, the refusals, the rail's sections and current mark, the row mark on the root,
// the single-flight sign-out, the doors of the own-account dialogs, and the crash screen's
// technical line. The feed and the live channel are held still: the shell's tests are about the frame.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { routes, загрузитьКадр } from './router';
import type { UserPayload } from '@/shared/api/types';
import type * as Notifications from '@/shared/api/endpoints/notifications';
import type * as Users from '@/shared/api/endpoints/users';
import type * as Session from '@/shared/auth/session';
import { useAuthStore } from '@/shared/auth/store';
import { signIn } from '@test/unit/session';

const logout = vi.hoisted(() => vi.fn<() => Promise<void>>());
vi.mock('@/shared/auth/session', async (original) => ({
  ...(await original<typeof Session>()),
  logout,
}));
const deleteMyself = vi.hoisted(() => vi.fn<() => Promise<void>>());
vi.mock('@/shared/api/endpoints/users', async (original) => ({
  ...(await original<typeof Users>()),
  deleteMyself,
}));
vi.mock('@/shared/api/endpoints/notifications', async (original) => ({
  ...(await original<typeof Notifications>()),
  fetchNotifications: () => new Promise(() => {}),
}));
vi.mock('@/shared/realtime/channel', () => ({ openRealtimeChannel: () => ({ close() {} }) }));
vi.mock('@/modules/payroll/PayrollSection', () => ({
  PayrollSection: ({ view }: { view?: string }) => <p>Расчёт: {view}</p>,
}));
vi.mock('@/modules/people/PeopleSection', () => ({
  PeopleSection: ({ view }: { view?: string }) => {
    if (view === 'broken') throw new Error('x');
    return <p>Люди: {view}</p>;
  },
}));
vi.mock('@/modules/cases/CasesSection', () => ({ CasesSection: () => <p>Раздел «Дела»</p> }));
vi.mock('@/modules/hiring/HiringSection', () => ({
  HiringSection: () => {
    throw { не: 'ошибка' };
  },
}));

// The frame behind the gate is a chunk of its own too, read once before the first test: the tests
// are about the frame, not about its loading.
beforeAll(() => загрузитьКадр());

/** The person of these tests: an HR officer whose name and sign-in name the rail shows. */
const КОЗЛОВА = { id: 'u1', display_name: 'Марина Козлова', login: 'kozlova', roles: ['hr'] };

function open(path: string) {
  const router = createMemoryRouter(routes, { initialEntries: [path] });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return router;
}

const railLinks = () =>
  Array.from(screen.getByRole('navigation', { name: 'Разделы' }).querySelectorAll('a'), (a) => [
    a.textContent,
    a.getAttribute('href'),
    a.getAttribute('aria-current'),
  ]);

beforeEach(() => {
  document.title = 'Зарн';
  logout.mockReset();
  deleteMyself.mockReset();
});
afterEach(() => {
  act(() => useAuthStore.setState({ user: null, permissions: [], status: 'anonymous', accessToken: null }));
});

describe('section screen', () => {
  it('answers an unknown section and leaves the title as the program name', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    open('/tasks');
    expect(await screen.findByText('Такого раздела в системе нет')).toBeInTheDocument();
    expect(document.title).toBe('Зарн');
  });

  it('refuses a section outside the rights with its title, and titles the window by it', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    open('/settings');
    expect(await screen.findByText('Раздел «Настройки» не входит в ваши права')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'На стартовый экран' })).toHaveAttribute('href', '/');
    expect(document.title).toBe('Настройки — Зарн');
  });

  it.each([
    ['/payroll', ['core.timesheet.view'], 'Расчёт: timesheet'],
    ['/payroll', ['core.dashboard.view'], 'Расчёт: summary'],
    ['/payroll/official', ['core.timesheet.view'], 'Расчёт: official'],
    ['/payroll/sheets/r/a%2Fb', ['core.payroll.view'], 'Расчёт: sheets'],
  ])('%s with %j shows %s', async (path, rights, shown) => {
    signIn(rights, КОЗЛОВА);
    open(path);
    expect(await screen.findByText(shown)).toBeInTheDocument();
    expect(document.title).toBe('Расчёт — Зарн');
  });

  it('opens the cases section by a direct link although the rail does not show it', async () => {
    signIn(['core.dashboard.view', 'core.rate.view'], КОЗЛОВА);
    open('/cases');
    expect(await screen.findByText('Раздел «Дела»')).toBeInTheDocument();
    expect(railLinks().map(([t]) => t)).toEqual(['Расчёт']);
  });

  it.each(['/%E0%A4%A', '/people/%E0%A4%A/r/%ZZ', '/people/employees?p=%E0%A4%A:1&q=%'])(
    'reads a broken address %s without a crash',
    async (path) => {
      signIn(['core.employee.view'], КОЗЛОВА);
      open(path);
      await screen.findByRole('navigation', { name: 'Разделы' });
      expect(screen.queryByText('Экран не удалось показать')).toBeNull();
    },
  );

  it('shows not-found for three segments inside the shell', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    open('/a/b/c');
    expect(await screen.findByText('Страница не найдена')).toBeInTheDocument();
    expect(screen.getByRole('navigation', { name: 'Разделы' })).toBeInTheDocument();
  });
});

describe('a guard', () => {
  it('opens his own card by his start address and no other', async () => {
    const user: UserPayload = {
      id: 'u-guard',
      display_name: 'Сидоров',
      login: 'guard',
      employee_id: 'e/7',
      roles: ['guard'],
      permissions: ['core.payslip.view_own'],
      hidden_fields: [],
    };
    useAuthStore.setState({ user, permissions: user.permissions, status: 'authenticated', accessToken: 't' });
    // Drawn within an awaited act: the start address redirects in an effect, and the card's
    // section suspends while it loads in that same pass; React resumes a suspended part only for
    // an act that is awaited (before, the hint chosen 700 ms later happened to redraw it).
    const router = await act(async () => open('/'));
    await waitFor(() => expect(router.state.location.pathname).toBe('/people/employees/r/e%2F7'));
    expect(await screen.findByText('Люди: employees')).toBeInTheDocument();
    await act(() => router.navigate('/people/employees/r/e8'));
    expect(await screen.findByText('Раздел «Люди» не входит в ваши права')).toBeInTheDocument();
  });
});

describe('crash screen', () => {
  it('replaces only the section area and names what happened', async () => {
    signIn(['core.employee.view', 'hiring.candidate.view'], КОЗЛОВА);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    open('/people/broken');
    expect(await screen.findByText('Экран не удалось показать')).toBeInTheDocument();
    expect(screen.getByText('Что именно случилось: x')).toBeInTheDocument();
    expect(screen.getByRole('navigation', { name: 'Разделы' })).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'На стартовый экран' })).toHaveAttribute('href', '/');
    // A section's failure is its own boundary's: the last resort of clearing the storage is not offered.
    expect(screen.queryByRole('button', { name: 'Очистить сохранённые данные и обновить' })).toBeNull();
  });

  it('shows no technical line for a thrown plain object', async () => {
    signIn(['hiring.candidate.view'], КОЗЛОВА);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    open('/hiring/candidates');
    expect(await screen.findByText('Экран не удалось показать')).toBeInTheDocument();
    expect(screen.queryByText(/Что именно случилось/)).toBeNull();
  });
});

describe('rail', () => {
  it('lists only the visible sections, each to its default view, marking the current one', async () => {
    signIn(
      ['core.payroll.view', 'core.timesheet.view', 'core.employee.view', 'core.dashboard.view'],
      КОЗЛОВА,
    );
    open('/payroll/timesheet');
    await screen.findByText('Расчёт: timesheet');
    expect(railLinks()).toEqual([
      ['Люди', '/people/employees', null],
      ['Расчёт', '/payroll/sheets', 'page'],
      ['Дела', '/cases/list', null],
    ]);
  });

  it('sends one sign-out however often it is pressed and lands on the sign-in address', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    let finish!: () => void;
    logout.mockImplementation(() => new Promise<void>((r) => (finish = r)));
    const router = open('/people');
    const button = await screen.findByRole('button', { name: 'Выйти' });
    fireEvent.click(button);
    fireEvent.click(button);
    expect(logout).toHaveBeenCalledTimes(1);
    expect(screen.getByText('Выходим…')).toBeInTheDocument();
    await act(async () => finish());
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('puts the bare program name back as the window title on the sign-in screen', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    logout.mockResolvedValue(undefined);
    const router = open('/people');
    await screen.findByText('Люди: employees');
    expect(document.title).toBe('Люди — Зарн');
    fireEvent.click(screen.getByRole('button', { name: 'Выйти' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    await waitFor(() => expect(document.title).toBe('Зарн'));
  });

  it('gives the person’s name, cut in the rail, whole as its tooltip', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    const long = 'Константинопольская-Преображенская Александра Вениаминовна';
    act(() => useAuthStore.setState({ user: { ...useAuthStore.getState().user!, display_name: long } }));
    open('/people');
    const line = await screen.findByText(long, { selector: '[data-пользователь] > span' });
    fireEvent.pointerMove(line.parentElement!);
    expect(await screen.findByRole('tooltip')).toHaveTextContent(long);
  });

  it.each([
    ['a number', 42, 'kozlova'],
    ['absent', undefined, 'kozlova'],
    ['blank', '  ', 'kozlova'],
  ])(
    'names the person by the sign-in name when the name is %s, never taking the frame down',
    async (_n, name, shown) => {
      signIn(['core.employee.view'], КОЗЛОВА);
      const user = { ...useAuthStore.getState().user!, display_name: name } as unknown as UserPayload;
      act(() => useAuthStore.setState({ user }));
      open('/people');
      await screen.findByText('Люди: employees');
      expect(screen.getByText(shown, { selector: '[data-пользователь] > span' })).toBeInTheDocument();
    },
  );

  it('still lands on the sign-in address when signing out fails', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    logout.mockRejectedValue(new Error('сервер недоступен'));
    const router = open('/people');
    fireEvent.click(await screen.findByRole('button', { name: 'Выйти' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
  });
});

describe('own account from the rail', { timeout: 20_000 }, () => {
  it('closes "Мой вход" before the closing dialog, sends one deletion however often pressed, and signs out', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    let удалить!: () => void;
    deleteMyself.mockImplementation(() => new Promise<void>((r) => (удалить = r)));
    logout.mockResolvedValue();
    const router = open('/people');
    fireEvent.click(await screen.findByRole('button', { name: /^Марина Козлова/ }));
    expect(screen.getByRole('dialog', { name: 'Мой вход' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть свою учётную запись' }));
    const закрытие = await screen.findByRole('dialog', { name: 'Закрыть свою учётную запись?' });
    expect(screen.queryByRole('dialog', { name: 'Мой вход' })).toBeNull();
    expect(закрытие).toHaveTextContent('Вход «kozlova» перестанет работать сразу.');

    const кнопка = screen.getByRole('button', { name: 'Закрыть запись' });
    fireEvent.click(кнопка);
    fireEvent.click(screen.getByRole('button', { name: 'Закрываем…' }));
    fireEvent.keyDown(закрытие, { key: 'Escape' });
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(screen.getByRole('dialog', { name: 'Закрыть свою учётную запись?' })).toBeInTheDocument();
    expect(deleteMyself).toHaveBeenCalledTimes(1);
    await act(async () => удалить());
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(router.state.historyAction).toBe('REPLACE');
    expect(logout).toHaveBeenCalledTimes(1);
  });
});

describe('demonstration strip', () => {
  it('stands above the rail, as a note, only on a demonstration', async () => {
    signIn(['core.employee.view'], КОЗЛОВА);
    open('/people');
    await screen.findByRole('navigation', { name: 'Разделы' });
    expect(screen.queryByRole('note')).toBeNull();
    act(() => useAuthStore.setState({ demoBanner: true }));
    const strip = screen.getByRole('note');
    expect(strip).toHaveTextContent(
      'Демонстрационный стенд: фамилии и суммы выдуманы, это не данные компании',
    );
    expect(strip.compareDocumentPosition(screen.getByRole('navigation', { name: 'Разделы' }))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
    expect(strip.closest('[data-печать]')).toBeNull();
    act(() => useAuthStore.setState({ demoBanner: false }));
  });
});

describe('row mark on the root', () => {
  it.each([
    ['/people/employees/r/abc', 'есть'],
    ['/people/employees', null],
    ['/people/employees/r/', null],
  ])('%s gives %j', async (path, mark) => {
    signIn(['core.employee.view'], КОЗЛОВА);
    open(path);
    await screen.findByRole('navigation', { name: 'Разделы' });
    expect(document.documentElement.getAttribute('data-строка')).toBe(mark);
  });
});

describe('start address', () => {
  it('redirects by role, replacing "/"', async () => {
    signIn(['core.accountable.view'], { ...КОЗЛОВА, roles: ['finance'] });
    const router = open('/');
    await waitFor(() => expect(router.state.location.pathname).toBe('/money/accountable'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('explains and stays when no section is assigned', async () => {
    signIn([], КОЗЛОВА);
    const router = open('/');
    expect(await screen.findByText('Разделы не назначены')).toBeInTheDocument();
    expect(router.state.location.pathname).toBe('/');
  });
});
