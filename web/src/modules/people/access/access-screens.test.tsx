// The access tab and the bulk invitation on screen: while the accounts list loads the tab shows a
// skeleton and never says that the person has no account; "Задать фразу" on an empty field sends
// nothing and says how short it is, and the field is one the browser neither fills nor checks;
// the bulk run is refused with words while the accounts list loads or after it failed, and runs
// once it has arrived.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import * as users from '@/shared/api/endpoints/users';
import type { UserOut } from '@/shared/api/endpoints/users';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { AccessTab } from '../card/access/AccessTab';
import { InvitePanel, ТЕКСТЫ_ПРИГЛАШЕНИЯ } from '../panels/InvitePanel';
import { запомнитьПриглашаемых } from '../panels/staff-selection';
import { renderAt, signIn } from '../test-kit/render';

vi.mock('@/shared/api/endpoints/users', async (original) => ({
  ...(await original<typeof users>()),
  listUsers: vi.fn(),
  listRoles: vi.fn(),
  patchUser: vi.fn(),
  createUser: vi.fn(),
  setUserRoles: vi.fn(),
  issueInvite: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/devices', () => ({
  listUserDevices: vi.fn(() => Promise.resolve([])),
  testUserDevices: vi.fn(),
}));

const ADMIN = [
  'core.user.view',
  'core.user.manage',
  'core.user.invite',
  'core.user.access',
  'core.role.assign',
];

const account = (over: Partial<UserOut> = {}) =>
  ({
    id: 'u-9',
    login: 'петров.и.и',
    display_name: 'Петров И. И.',
    is_active: true,
    employee_id: 'emp-9',
    roles: ['guard'],
    site_ids: [],
    site_names: [],
    created_at: '2026-01-01T10:00:00Z',
    has_password: false,
    cabinet_access: false,
    bot_chats: [],
    invite_live: false,
    last_login_at: null,
    ...over,
  }) as UserOut;

const employee = { id: 'emp-9', display_name: 'Петров И. И.' } as EmployeeOut;
const roles = [{ code: 'guard', title: 'Охранник', short: 'Охранник', scope: '', assignable: true }];

function asAdmin(permissions = ADMIN) {
  signIn(permissions);
  const state = useAuthStore.getState();
  useAuthStore.setState({ user: { ...state.user!, roles: ['admin'] } });
}

beforeEach(() => {
  vi.mocked(users.listRoles).mockResolvedValue(roles as never);
});
afterEach(() => vi.clearAllMocks());

describe('AccessTab', () => {
  it('shows a skeleton while the accounts load, never "no account"', async () => {
    asAdmin();
    let answer: (v: never) => void = () => undefined;
    vi.mocked(users.listUsers).mockImplementation(() => new Promise((r) => (answer = r)));
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    await waitFor(() => expect(users.listUsers).toHaveBeenCalled());
    expect(screen.queryByText('В систему не входит')).not.toBeInTheDocument();
    answer({ items: [], total: 0 } as never);
    await screen.findByText('В систему не входит');
  });

  it('"Задать фразу" on an empty field sends nothing and says how short it is', async () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Задать фразу для программы' }));
    const field = screen.getByLabelText('Новая фраза для входа «петров.и.и»');
    expect(field).toHaveAttribute('type', 'password');
    expect(field).toHaveAttribute('autocomplete', 'new-password');
    expect(field).toHaveAttribute('spellcheck', 'false');
    fireEvent.click(screen.getByRole('button', { name: 'Задать фразу' }));
    expect(screen.getByText('Коротко: нужно не меньше 12 знаков, сейчас 0.')).toBeInTheDocument();
    expect(users.patchUser).not.toHaveBeenCalled();
  });

  it('without the admin role says who sets a pass phrase and offers no button', async () => {
    signIn(ADMIN);
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    await screen.findByText(/Фразу для входа в программу задаёт администратор/);
    expect(screen.queryByRole('button', { name: 'Задать фразу для программы' })).not.toBeInTheDocument();
  });
});

describe('InvitePanel', () => {
  const people = [
    { id: 'emp-1', фамилия: 'Первый П. П.' },
    { id: 'emp-2', фамилия: 'Второй В. В.' },
  ];

  it('refuses the run while the accounts load and after they failed, and runs once they arrived', async () => {
    asAdmin();
    let answer: (v: never) => void = () => undefined;
    vi.mocked(users.listUsers).mockImplementation(() => new Promise((r) => (answer = r)));
    запомнитьПриглашаемых(people);
    const first = renderAt('/people/employees?p=emp-invite:выбор', <InvitePanel onClose={() => undefined} />);
    fireEvent.click(await screen.findByLabelText('Охранник'));
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылки (2)' }));
    expect(screen.getByText(ТЕКСТЫ_ПРИГЛАШЕНИЯ.списокГрузится)).toBeInTheDocument();
    expect(users.createUser).not.toHaveBeenCalled();
    expect(users.issueInvite).not.toHaveBeenCalled();

    vi.mocked(users.issueInvite).mockImplementation(
      async (id) => ({ link: `https://app.example/i/${id}`, code: 'C' }) as never,
    );
    answer({
      items: [account({ id: 'u-1', employee_id: 'emp-1', roles: ['field_manager'] })],
      total: 1,
    } as never);
    await screen.findByText('вход «петров.и.и»');
    vi.mocked(users.createUser).mockResolvedValue(
      account({ id: 'u-2', employee_id: 'emp-2', login: 'второй.в.в' }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылки (2)' }));
    await screen.findByText(/Ссылки готовы: 2 из 2/);
    expect(users.setUserRoles).not.toHaveBeenCalled();
    expect(users.createUser).toHaveBeenCalledTimes(1);
    first.unmount();

    vi.mocked(users.listUsers).mockRejectedValue(new ApiError({ code: 'internal', message: 'сбой' }, 500));
    запомнитьПриглашаемых(people);
    renderAt('/people/employees?p=emp-invite:выбор', <InvitePanel onClose={() => undefined} />);
    fireEvent.click(await screen.findByLabelText('Охранник'));
    await waitFor(() => {
      fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылки (2)' }));
      expect(screen.getByText(ТЕКСТЫ_ПРИГЛАШЕНИЯ.списокНеПришёл)).toBeInTheDocument();
    });
    expect(users.createUser).toHaveBeenCalledTimes(1);
  });

  it('says the people are gone after a reload and offers to close', () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [], total: 0 } as never);
    renderAt('/people/employees?p=emp-invite:выбор', <InvitePanel onClose={() => undefined} />);
    expect(screen.getByText(/Люди не выбраны/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Закрыть' })).toBeInTheDocument();
  });
});
