// The access tab and the bulk invitation on screen: while the accounts list loads the tab shows a
// skeleton and never says that the person has no account; "Задать фразу" on an empty field sends
// nothing and asks for the phrase (never «сейчас 0»), a short one says how short it is, and the
// field is one the browser neither fills nor checks;
// the bulk run is refused with words while the accounts list loads or after it failed, and runs
// once it has arrived; «Отмена» or closing the panel stops the run after the person in hand and
// the panel says how many links were issued. «Отмена» in the card's wizard while its link is being
// issued is refused with words and the link shows when it comes (it has replaced the old one); a
// wizard left with the tab while its press travels says so when reopened and sends nothing more;
// revoking, computer access and the pass phrase refuse a second press with words.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import * as users from '@/shared/api/endpoints/users';
import type { UserOut } from '@/shared/api/endpoints/users';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { EARLIER_TEXT, PENDING_TEXT } from '@/shared/forms';
import { ключиУчётных } from '@/shared/users/queries';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { AccessTab } from '../card/access/AccessTab';
import { ТЕКСТЫ_МАСТЕРА } from '../card/access/AccessWizard';
import { InvitePanel, ТЕКСТЫ_ПРИГЛАШЕНИЯ } from '../panels/InvitePanel';
import { запомнитьПриглашаемых } from '../panels/staff-selection';
import { userOut } from '../test-kit/fixtures';

vi.mock('@/shared/api/endpoints/users', async (original) => ({
  ...(await original<typeof users>()),
  listUsers: vi.fn(),
  listRoles: vi.fn(),
  patchUser: vi.fn(),
  createUser: vi.fn(),
  setUserRoles: vi.fn(),
  issueInvite: vi.fn(),
  revokeInvite: vi.fn(),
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

const account = userOut;

const employee = { id: 'emp-9', display_name: 'Петров И. И.' } as EmployeeOut;
const roles = [{ code: 'guard', title: 'Охранник', short: 'Охранник', scope: '', assignable: true }];

function asAdmin(permissions = ADMIN) {
  signIn(permissions);
  const state = useAuthStore.getState();
  useAuthStore.setState({ user: { ...state.user!, roles: ['admin'] } });
}

/** A call held until the test lets it answer. */
function held<T>() {
  let answer: (v: T) => void = () => undefined;
  const promise = new Promise<T>((r) => (answer = r));
  return { promise, answer: (v: T) => act(() => answer(v)) };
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

  it('"Задать фразу" on an empty field sends nothing and asks for the phrase; a short one is counted', async () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Задать фразу для программы' }));
    const field = screen.getByLabelText('Новая фраза для входа «петров.и.и»');
    expect(field).toHaveAttribute('type', 'password');
    expect(field).toHaveAttribute('autocomplete', 'new-password');
    expect(field).toHaveAttribute('spellcheck', 'false');
    fireEvent.click(screen.getByRole('button', { name: 'Задать фразу' }));
    expect(screen.getByText('Введите фразу: нужно не меньше 12 знаков.')).toBeInTheDocument();
    expect(screen.queryByText(/сейчас 0/)).not.toBeInTheDocument();
    fireEvent.change(field, { target: { value: 'коротка' } });
    expect(screen.getByText('Коротко: нужно не меньше 12 знаков, сейчас 7.')).toBeInTheDocument();
    fireEvent.change(field, { target: { value: '' } });
    expect(screen.getByText('Введите фразу: нужно не меньше 12 знаков.')).toBeInTheDocument();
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

describe('AccessTab — one press at a time', () => {
  const live = () =>
    account({ invite_live: true, invite_expires_at: '2026-01-04T10:00:00Z' } as Partial<UserOut>);

  it.each([
    {
      what: 'revoking the link',
      call: () => users.revokeInvite,
      press: 'Погасить ссылку',
      again: 'Гасим…',
      answer: { revoked: 1 },
    },
    {
      what: 'opening computer access',
      call: () => users.patchUser,
      press: 'Пустить в программу',
      again: 'Меняем…',
      answer: account({ cabinet_access: true }),
    },
  ])('a second press of $what while one travels is refused with words and sends nothing', async (c) => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [live()], total: 1 } as never);
    const call = held<never>();
    vi.mocked(c.call()).mockReturnValue(call.promise);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: c.press }));
    fireEvent.click(await screen.findByRole('button', { name: c.again }));
    expect(screen.getByText(PENDING_TEXT)).toBeInTheDocument();
    expect(c.call()).toHaveBeenCalledTimes(1);
    call.answer(c.answer as never);
    await waitFor(() => expect(screen.queryByText(PENDING_TEXT)).not.toBeInTheDocument());
    expect(c.call()).toHaveBeenCalledTimes(1);
  });

  it('a second press of "Задать фразу" while one travels is refused with words and sends nothing', async () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    const call = held<never>();
    vi.mocked(users.patchUser).mockReturnValue(call.promise);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Задать фразу для программы' }));
    fireEvent.change(screen.getByLabelText('Новая фраза для входа «петров.и.и»'), {
      target: { value: 'длинная фраза для входа' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Задать фразу' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Задаём…' }));
    expect(screen.getByText(PENDING_TEXT)).toBeInTheDocument();
    expect(users.patchUser).toHaveBeenCalledTimes(1);
    call.answer(account({ has_password: true }) as never);
    await waitFor(() =>
      expect(screen.queryByLabelText('Новая фраза для входа «петров.и.и»')).not.toBeInTheDocument(),
    );
    expect(users.patchUser).toHaveBeenCalledTimes(1);
  });
});

describe('AccessWizard', () => {
  it('«Отмена» while the link is being issued is refused with words, and the link shows when it comes', async () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    const call = held<never>();
    vi.mocked(users.issueInvite).mockReturnValue(call.promise);
    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Выдать ссылку для входа' }));
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылку для входа' }));
    await waitFor(() => expect(users.issueInvite).toHaveBeenCalledTimes(1));
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(screen.getByText(ТЕКСТЫ_МАСТЕРА.отмена)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Выдаём…' })).toBeInTheDocument();

    call.answer({ link: 'https://app.example/i/секрет', code: 'К0Д' } as never);
    expect(await screen.findByText('Ссылка готова')).toBeInTheDocument();
    expect(screen.getByText('https://app.example/i/секрет')).toBeInTheDocument();
    expect(users.issueInvite).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Понятно' }));
    expect(await screen.findByRole('button', { name: 'Выдать ссылку для входа' })).toBeInTheDocument();
    expect(screen.queryByText(/app\.example/)).not.toBeInTheDocument();
  });

  it('left with the tab while its press travels, reopened it says so, sends nothing, and closes', async () => {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue({ items: [account()], total: 1 } as never);
    const call = held<never>();
    vi.mocked(users.issueInvite).mockReturnValue(call.promise);
    const first = renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Выдать ссылку для входа' }));
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылку для входа' }));
    await waitFor(() => expect(users.issueInvite).toHaveBeenCalledTimes(1));
    first.unmount();

    renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />, {
      keepPresses: true,
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Выдать ссылку для входа' }));
    expect(screen.getByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Выдаём…' }));
    expect(users.issueInvite).toHaveBeenCalledTimes(1);
    // This wizard will never receive that press's link, so it does not hold the person for it.
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(await screen.findByRole('button', { name: 'Выдать ссылку для входа' })).toBeInTheDocument();
    expect(screen.queryByText(ТЕКСТЫ_МАСТЕРА.отмена)).not.toBeInTheDocument();
    call.answer({ link: 'https://app.example/i/секрет', code: 'К0Д' } as never);
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылку для входа' }));
    expect(await screen.findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(screen.queryByText(/app\.example/)).not.toBeInTheDocument();
    expect(users.issueInvite).toHaveBeenCalledTimes(1);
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

  const three = [
    { id: 'emp-1', фамилия: 'Первый П. П.' },
    { id: 'emp-2', фамилия: 'Второй В. В.' },
    { id: 'emp-3', фамилия: 'Третий Т. Т.' },
  ];
  const accounts = {
    items: three.map((ч, i) =>
      account({ id: `u-${i + 1}`, employee_id: ч.id, login: `вход-${i + 1}`, display_name: ч.фамилия }),
    ),
    total: 3,
  };

  /** Starts the run over three people with accounts, the first one's link held. */
  async function runHeldAtFirst() {
    asAdmin();
    vi.mocked(users.listUsers).mockResolvedValue(accounts as never);
    const first = held<never>();
    vi.mocked(users.issueInvite)
      .mockReturnValueOnce(first.promise)
      .mockImplementation(async (id) => ({ link: `https://app.example/i/${id}`, code: 'C' }) as never);
    запомнитьПриглашаемых(three);
    const view = renderAt('/people/employees?p=emp-invite:выбор', <InvitePanel onClose={() => undefined} />);
    await screen.findByText('вход «вход-3»');
    fireEvent.click(screen.getByLabelText('Охранник'));
    fireEvent.click(screen.getByRole('button', { name: 'Выдать ссылки (3)' }));
    await waitFor(() => expect(users.issueInvite).toHaveBeenCalledTimes(1));
    return { first, view };
  }

  it('«Отмена» stops the run after the person in hand and says how many links were issued', async () => {
    const { first } = await runHeldAtFirst();
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(screen.getByText(ТЕКСТЫ_ПРИГЛАШЕНИЯ.останавливаем)).toBeInTheDocument();

    first.answer({ link: 'https://app.example/i/u-1', code: 'C' } as never);
    await screen.findByText(/Раздачу остановили после 1 из 3: ссылок выдано 1\./);
    expect(users.issueInvite).toHaveBeenCalledTimes(1);
    expect(screen.getByText('https://app.example/i/u-1')).toBeInTheDocument();
    expect(screen.getAllByText(ТЕКСТЫ_ПРИГЛАШЕНИЯ.неДошли)).toHaveLength(2);
  });

  it('closing the panel while the run goes stops it after the person in hand', async () => {
    const { first, view } = await runHeldAtFirst();
    const refreshed = vi.spyOn(view.client, 'invalidateQueries');
    view.unmount();

    first.answer({ link: 'https://app.example/i/u-1', code: 'C' } as never);
    await waitFor(() => expect(refreshed).toHaveBeenCalledWith({ queryKey: ключиУчётных.все }));
    expect(users.issueInvite).toHaveBeenCalledTimes(1);
  });
});
