// The users panel: what each set of rights shows, the ticked lists changed at once and rolled back
// in their own row, the phrase editor's limit, the new-account body, the toasts the panel declares
// (and none where it declares none), and the phone codes one by one and in bulk.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { RoleOut } from '@/shared/api/endpoints/users';
import { EARLIER_TEXT, forgetActions } from '@/shared/forms';
import { назначитьПоказ, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { учётная, АДМИНИСТРАТОР } from './test-kit';
import { UsersPanel } from './UsersPanel';
import { ТЕКСТЫ_КОДОВ } from './users/Коды';
import { ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ } from './users/права';

const роль = (code: string, title: string): RoleOut => ({
  code,
  title,
  short: title,
  scope: '',
  assignable: true,
});
const РОЛИ = [
  роль('finance', 'Финансовый отдел'),
  роль('field_manager', 'Старший объекта'),
  роль('guard', 'Охранник'),
];

const ВСЕ = [
  учётная('u-admin', { display_name: 'Волков Дмитрий', roles: ['finance'], cabinet_access: true }),
  учётная('u-sedov', { display_name: 'Седов Игорь', roles: ['finance', 'guard'], bot_chats: ['assistant'] }),
  учётная('u-new', { display_name: 'Новиков Пётр', roles: [], has_password: false, invite_live: true }),
  учётная('u-off', { display_name: 'Лапин Олег', is_active: false }),
];

const МЕНЕДЖЕР = [
  'core.user.view',
  'core.user.manage',
  'core.user.access',
  'core.user.invite',
  'core.user.delete',
];

let server: ReturnType<typeof scriptedServer>;
let toasts: Подтверждение[];
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  server.on('GET /api/v1/users', list(ВСЕ));
  server.on('GET /api/v1/users/roles', РОЛИ);
  server.on('GET /api/v1/sites', list([]));
  server.on('GET /api/v1/employees', list([]));
  toasts = [];
  назначитьПоказ((п) => toasts.push(п));
});
afterEach(() => {
  назначитьПоказ(null);
  vi.unstubAllGlobals();
});

const строка = (login: string) => document.querySelector<HTMLElement>(`[data-учётная="${login}"]`)!;

async function открыть(права: string[]) {
  signIn(права, АДМИНИСТРАТОР);
  renderAt('/settings/general', <UsersPanel />);
  await screen.findByText('Седов Игорь');
}

async function пункты(login: string): Promise<string[]> {
  await userEvent.click(within(строка(login)).getByRole('button', { name: 'Ещё' }));
  const меню = document.querySelector('[data-меню-действий]')!;
  const имена = within(меню as HTMLElement)
    .getAllByRole('button')
    .map((b) => b.textContent ?? '');
  await userEvent.keyboard('{Escape}');
  return имена;
}

describe('the rights decide what the panel offers', () => {
  it('view only: the note, no header actions, no menus, no code buttons', async () => {
    await открыть(['core.user.view']);
    expect(screen.getByText(ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.толькоПросмотр)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Ещё' })).toBeNull();
    expect(screen.queryByRole('button', { name: /Дать код|Заменить код/ })).toBeNull();
    expect(
      screen.queryByRole('button', { name: /Завести человека|Коды пачкой|Показать убранных/ }),
    ).toBeNull();
  });

  it('access only: the note for non-managers and only the access items', async () => {
    await открыть(['core.user.view', 'core.user.access']);
    expect(screen.getByText(ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.неАдминистратор)).toBeInTheDocument();
    expect(await пункты('sedov')).toEqual(['Пустить в программу', 'Отключить: человек вернётся']);
    expect(await пункты('off')).toEqual(['Пустить в программу', 'Включить обратно']);
    expect(screen.queryByRole('button', { name: 'Завести человека' })).toBeNull();
  });

  it('a manager gets every item on another row and no «Убрать» on his own', async () => {
    await открыть(МЕНЕДЖЕР);
    expect(screen.queryByText(ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.неАдминистратор)).toBeNull();
    expect(await пункты('new')).toEqual([
      'Изменить роли',
      'Связать с карточкой сотрудника',
      'Задать фразу для программы',
      'Пустить в программу',
      'Погасить код телефона',
      'Отключить: человек вернётся',
      'Удалить насовсем',
    ]);
    expect(await пункты('admin')).toEqual([
      'Изменить роли',
      'Связать с карточкой сотрудника',
      'Сменить фразу для программы',
      'Закрыть вход в программу',
    ]);
  });

  it('a removed account shows its date and has no buttons at all', async () => {
    server.on('GET /api/v1/users', (call: { query: URLSearchParams }) =>
      list(
        call.query.get('include_archived') === 'true'
          ? [
              ...ВСЕ,
              учётная('u-gone', {
                display_name: 'Ушедший',
                archived_at: '2026-12-14T10:00:00Z',
                is_active: false,
              }),
            ]
          : ВСЕ,
      ),
    );
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(screen.getByRole('button', { name: 'Показать убранных' }));
    await screen.findByText('Ушедший');
    expect(строка('gone').querySelector('[data-имя-учётной]')!.textContent).toBe(
      'Ушедший · убрана 14.12.2026',
    );
    expect(within(строка('gone')).queryAllByRole('button')).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Скрыть убранных' })).toBeInTheDocument();
  });
});

describe('roles and service chats', () => {
  const рольВ = (login: string, title: string) =>
    within(строка(login)).getByRole('checkbox', { name: title });

  it('a refused tick comes back in that row only, with the refusal there', async () => {
    let отказать!: () => void;
    server.on(
      'PUT /api/v1/users/u-sedov/roles',
      () =>
        new Promise((resolve) => {
          отказать = () => resolve({ code: 'role_not_assignable', message: 'Эту роль вы выдать не можете' });
        }),
      403,
    );
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    await userEvent.click(рольВ('sedov', 'Старший объекта'));
    expect(рольВ('sedov', 'Старший объекта')).toBeChecked();
    await waitFor(() => expect(server.callsTo('PUT /api/v1/users/u-sedov/roles')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/users/u-sedov/roles')[0]!.body).toEqual({
      roles: ['finance', 'guard', 'field_manager'],
    });
    act(() => отказать());
    expect(await within(строка('sedov')).findByText('Эту роль вы выдать не можете')).toBeInTheDocument();
    expect(рольВ('sedov', 'Старший объекта')).not.toBeChecked();
    expect(рольВ('sedov', 'Охранник')).toBeChecked();
    expect(within(строка('admin')).queryByText('Эту роль вы выдать не можете')).toBeNull();
  });

  it('two quick ticks, the first refused, end with the ticks the server holds', async () => {
    const ответы: (() => void)[] = [];
    let держит = ['finance', 'guard'];
    server.on('PUT /api/v1/users/u-sedov/roles', (call: { body: { roles: string[] } }) => {
      const n = ответы.length;
      return new Promise((resolve) => {
        ответы.push(() => {
          if (n === 0) return resolve({ code: 'conflict', message: 'Не вышло' });
          держит = call.body.roles;
          resolve(учётная('u-sedov', { roles: держит }));
        });
      });
    });
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    await userEvent.click(рольВ('sedov', 'Старший объекта'));
    await userEvent.click(рольВ('sedov', 'Охранник'));
    await waitFor(() => expect(ответы).toHaveLength(1));
    server.on('GET /api/v1/users', () =>
      list(ВСЕ.map((u) => (u.id === 'u-sedov' ? { ...u, roles: держит } : u))),
    );
    act(() => ответы[0]!());
    await waitFor(() => expect(ответы).toHaveLength(2));
    expect(server.callsTo('PUT /api/v1/users/u-sedov/roles')[1]!.body).toEqual({
      roles: ['finance', 'field_manager'],
    });
    act(() => ответы[1]!());
    await waitFor(() => expect(server.callsTo('GET /api/v1/users').length).toBeGreaterThan(1));
    await waitFor(() => expect(рольВ('sedov', 'Старший объекта')).toBeChecked());
    expect(рольВ('sedov', 'Охранник')).not.toBeChecked();
    expect(держит).toEqual(['finance', 'field_manager']);
  });

  it('unticking the last role sends the empty list; a chat keeps the code the panel does not show', async () => {
    server.on('PUT /api/v1/users/u-admin/roles', учётная('u-admin', { roles: [] }));
    server.on('PUT /api/v1/users/u-sedov/bot-chats', учётная('u-sedov'));
    await открыть(МЕНЕДЖЕР);
    server.on('GET /api/v1/users', list(ВСЕ.map((u) => (u.id === 'u-admin' ? { ...u, roles: [] } : u))));
    await userEvent.click(within(строка('admin')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    await userEvent.click(рольВ('admin', 'Финансовый отдел'));
    await waitFor(() => expect(server.callsTo('PUT /api/v1/users/u-admin/roles')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/users/u-admin/roles')[0]!.body).toEqual({ roles: [] });
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    expect(within(строка('admin')).getByText('Ролей нет')).toBeInTheDocument();
    await userEvent.click(рольВ('sedov', 'Заявки с сайта'));
    await waitFor(() => expect(server.callsTo('PUT /api/v1/users/u-sedov/bot-chats')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/users/u-sedov/bot-chats')[0]!.body).toEqual({
      bot_chats: ['assistant', 'site_leads'],
    });
  });
});

describe('the phrase, the new account and the toasts', () => {
  it('sends a phrase of 12, not 11, masked by default and kept out of spell check', async () => {
    server.on('PATCH /api/v1/users/u-sedov', учётная('u-sedov'));
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Сменить фразу для программы' }));
    const поле = screen.getByLabelText('Новая фраза для «sedov»');
    expect(поле).toHaveAttribute('type', 'password');
    expect(поле).toHaveAttribute('autocomplete', 'new-password');
    expect(поле).toHaveAttribute('spellcheck', 'false');
    expect(поле).toHaveAttribute('maxlength', '128');
    fireEvent.change(поле, { target: { value: 'а'.repeat(11) } });
    expect(screen.getByRole('button', { name: 'Задать фразу' })).toBeDisabled();
    fireEvent.change(поле, { target: { value: `${'а'.repeat(11)}б` } });
    expect(screen.getByRole('button', { name: 'Задать фразу' })).toBeEnabled();
    await userEvent.click(screen.getByRole('button', { name: 'Показать' }));
    expect(поле).toHaveAttribute('type', 'text');
    await userEvent.click(screen.getByRole('button', { name: 'Задать фразу' }));
    await waitFor(() => expect(screen.queryByLabelText('Новая фраза для «sedov»')).toBeNull());
    expect(server.callsTo('PATCH /api/v1/users/u-sedov')[0]!.body).toEqual({
      password: `${'а'.repeat(11)}б`,
    });
    expect(toasts).toEqual([]);
  });

  it('creates an account with the roles in tick order and no phrase when none was typed', async () => {
    server.on('POST /api/v1/users', учётная('u-x'));
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(screen.getByRole('button', { name: 'Завести человека' }));
    const форма = screen.getByRole('form', { name: 'Новая учётная запись' });
    fireEvent.change(within(форма).getByLabelText('Имя входа'), { target: { value: '  petrov ' } });
    fireEvent.change(within(форма).getByLabelText('Как показывать'), { target: { value: 'Петров Иван ' } });
    await userEvent.click(within(форма).getByRole('checkbox', { name: 'Охранник' }));
    await userEvent.click(within(форма).getByRole('checkbox', { name: 'Финансовый отдел' }));
    await userEvent.click(within(форма).getByRole('button', { name: 'Завести' }));
    await waitFor(() => expect(screen.queryByRole('form', { name: 'Новая учётная запись' })).toBeNull());
    expect(server.callsTo('POST /api/v1/users')[0]!.body).toEqual({
      login: 'petrov',
      display_name: 'Петров Иван',
      employee_id: null,
      roles: ['guard', 'finance'],
      cabinet_access: false,
    });
    expect(toasts).toEqual([{ что: 'Учётная запись заведена' }]);
  });

  it.each([
    [
      'opening program access',
      'sedov',
      'Пустить в программу',
      { cabinet_access: true },
      'Вход в программу открыт',
    ],
    ['closing program access', 'admin', 'Закрыть вход в программу', { cabinet_access: false }, null],
    ['disabling', 'sedov', 'Отключить: человек вернётся', { is_active: false }, null],
  ])('%s sends its change and toasts only where declared', async (_n, login, пункт, тело, тост) => {
    server.on(`PATCH /api/v1/users/u-${login}`, учётная(`u-${login}`));
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка(login)).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: пункт }));
    await waitFor(() => expect(server.callsTo(`PATCH /api/v1/users/u-${login}`)).toHaveLength(1));
    expect(server.callsTo(`PATCH /api/v1/users/u-${login}`)[0]!.body).toEqual(тело);
    await waitFor(() => expect(server.callsTo('GET /api/v1/users').length).toBeGreaterThan(1));
    expect(toasts.map((t) => t.что)).toEqual(тост ? [тост] : []);
  });

  it('removes an account through the dialog and keeps a refusal inside it', async () => {
    server.on('DELETE /api/v1/users/u-sedov', { code: 'conflict', message: 'Сейчас нельзя' }, 409);
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Удалить насовсем' }));
    const окно = await screen.findByRole('dialog');
    await userEvent.click(within(окно).getByRole('button', { name: 'Убрать из системы' }));
    expect(await within(окно).findByText('Сейчас нельзя')).toBeInTheDocument();
    expect(within(строка('sedov')).queryByText('Сейчас нельзя')).toBeNull();
    server.on('DELETE /api/v1/users/u-sedov', null, 200);
    await userEvent.click(within(окно).getByRole('button', { name: 'Убрать из системы' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(toasts.map((t) => t.что)).toEqual(['Учётная запись убрана из системы']);
  });
});

describe('a press outlives its dialog', () => {
  it('the removal closed while it travels says, opened again, that it is on its way, then what became of it', async () => {
    let ответить!: () => void;
    server.on('DELETE /api/v1/users/u-sedov', () => new Promise((r) => (ответить = () => r(null))));
    await открыть(МЕНЕДЖЕР);
    const удалить = async () => {
      await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
      await userEvent.click(screen.getByRole('button', { name: 'Удалить насовсем' }));
      return screen.findByRole('dialog');
    };
    await userEvent.click(within(await удалить()).getByRole('button', { name: 'Убрать из системы' }));
    await waitFor(() => expect(server.callsTo('DELETE /api/v1/users/u-sedov')).toHaveLength(1));
    await userEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Отмена' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    const снова = await удалить();
    expect(within(снова).getByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    await userEvent.click(within(снова).getByRole('button', { name: 'Убираем…' }));
    expect(server.callsTo('DELETE /api/v1/users/u-sedov')).toHaveLength(1);
    act(() => ответить());
    expect(await within(снова).findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(toasts.map((t) => t.что)).toEqual(['Учётная запись убрана из системы']);
  });

  it('the phrase editor closed while the phrase travels says, opened again, what became of it', async () => {
    let ответить!: () => void;
    server.on(
      'PATCH /api/v1/users/u-sedov',
      () => new Promise((r) => (ответить = () => r(учётная('u-sedov')))),
    );
    await открыть(МЕНЕДЖЕР);
    const открытьРедактор = async () => {
      await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Ещё' }));
      await userEvent.click(screen.getByRole('button', { name: 'Сменить фразу для программы' }));
      return строка('sedov').querySelector<HTMLElement>('[data-редактор-фразы]')!;
    };
    const редактор = await открытьРедактор();
    fireEvent.change(within(редактор).getByLabelText('Новая фраза для «sedov»'), {
      target: { value: 'двенадцать!!' },
    });
    await userEvent.click(within(редактор).getByRole('button', { name: 'Задать фразу' }));
    await waitFor(() => expect(server.callsTo('PATCH /api/v1/users/u-sedov')).toHaveLength(1));
    await userEvent.click(within(редактор).getByRole('button', { name: 'Отмена' }));
    act(() => ответить());
    const снова = await открытьРедактор();
    expect(await within(снова).findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(within(снова).getByLabelText('Новая фраза для «sedov»')).toHaveValue('');
  });
});

describe('phone codes', () => {
  it('an account without a role gets nothing sent, the hint, and its roles editor for a manager', async () => {
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('new')).getByRole('button', { name: 'Заменить код' }));
    expect(within(строка('new')).getByText(ТЕКСТЫ_КОДОВ.сначалаРоль)).toBeInTheDocument();
    expect(строка('new').querySelector('[data-редактор-ролей]')).not.toBeNull();
    expect(server.calls.filter((c) => c.method === 'POST')).toHaveLength(0);
  });

  it('without the manage right the hint says who gives roles, and no editor opens', async () => {
    await открыть(['core.user.view', 'core.user.invite']);
    await userEvent.click(within(строка('new')).getByRole('button', { name: 'Заменить код' }));
    expect(within(строка('new')).getByText(ТЕКСТЫ_КОДОВ.нетРолиНеАдмин)).toBeInTheDocument();
    expect(строка('new').querySelector('[data-редактор-ролей]')).toBeNull();
  });

  it('shows an issued code in its row, and moves it when another row gets one', async () => {
    const код = (id: string, code: string) => ({
      code,
      code_hint: code.slice(-2),
      expires_at: '2026-12-20T00:00:00Z',
      issued_at: '2026-12-17T00:00:00Z',
      user_id: id,
      link: `zarn-mobile://sign-in?code=${code}`,
    });
    server.on('POST /api/v1/users/u-sedov/invite', код('u-sedov', 'ABCD2345'));
    server.on('POST /api/v1/users/u-off/invite', код('u-off', 'WXYZ6789'));
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('sedov')).getByRole('button', { name: 'Дать код' }));
    expect(await within(строка('sedov')).findByText('ABCD2345')).toBeInTheDocument();
    await userEvent.click(within(строка('off')).getByRole('button', { name: 'Дать код' }));
    expect(await within(строка('off')).findByText('WXYZ6789')).toBeInTheDocument();
    expect(screen.queryByText('ABCD2345')).toBeNull();
    await userEvent.click(within(строка('off')).getByRole('button', { name: 'Понятно' }));
    expect(screen.queryByText('WXYZ6789')).toBeNull();
  });

  it.each([
    [1, 'Код отозван'],
    [0, 'Отзывать было нечего'],
  ])('a revoke of %i reads «%s»', async (revoked, текст) => {
    server.on('POST /api/v1/users/u-new/invite/revoke', { revoked, user_id: 'u-new' });
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('new')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Погасить код телефона' }));
    expect(await within(строка('new')).findByText(текст)).toBeInTheDocument();
    expect(toasts).toEqual([]);
  });

  it('an invite and a revoke on one account each carry a key of their own, the invite its own again on a retry', async () => {
    let invites = 0;
    server.on('POST /api/v1/users/u-code/invite', () => {
      invites += 1;
      if (invites === 1) throw new TypeError('Failed to fetch');
      return {
        code: 'ABCD2345',
        code_hint: '45',
        expires_at: '2026-12-20T00:00:00Z',
        issued_at: '2026-12-17T00:00:00Z',
        user_id: 'u-code',
        link: 'zarn-mobile://sign-in?code=ABCD2345',
      };
    });
    server.on('POST /api/v1/users/u-code/invite/revoke', { revoked: 1, user_id: 'u-code' });
    server.on(
      'GET /api/v1/users',
      list([...ВСЕ, учётная('u-code', { display_name: 'Кодов Илья', roles: ['guard'], invite_live: true })]),
    );
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(within(строка('code')).getByRole('button', { name: 'Заменить код' }));
    await waitFor(() => expect(within(строка('code')).getByRole('alert')).toBeInTheDocument());
    await userEvent.click(within(строка('code')).getByRole('button', { name: 'Ещё' }));
    await userEvent.click(screen.getByRole('button', { name: 'Погасить код телефона' }));
    expect(await within(строка('code')).findByText('Код отозван')).toBeInTheDocument();
    await userEvent.click(within(строка('code')).getByRole('button', { name: 'Заменить код' }));
    expect(await within(строка('code')).findByText('ABCD2345')).toBeInTheDocument();
    const key = (route: string, i: number) => server.callsTo(route)[i]!.headers.get('Idempotency-Key');
    const invite = 'POST /api/v1/users/u-code/invite';
    const revoke = 'POST /api/v1/users/u-code/invite/revoke';
    expect(key(invite, 0)).toBeTruthy();
    expect(key(revoke, 0)).toBeTruthy();
    expect(key(revoke, 0)).not.toBe(key(invite, 0));
    expect(key(invite, 1)).toBe(key(invite, 0));
  });

  it('issues codes for everyone with open access and prints the codes and nothing else', async () => {
    server.on('POST /api/v1/users/invites', {
      issued: 2,
      skipped: 1,
      rows: [
        {
          user_id: 'u-admin',
          display_name: 'Волков Дмитрий',
          login: 'admin',
          code: 'AAAA2222',
          expires_at: 'x',
          skipped_reason: null,
        },
        {
          user_id: 'u-sedov',
          display_name: 'Седов Игорь',
          login: 'sedov',
          code: 'BBBB3333',
          expires_at: 'x',
          skipped_reason: null,
        },
        {
          user_id: 'u-new',
          display_name: 'Новиков Пётр',
          login: 'new',
          code: null,
          expires_at: null,
          skipped_reason: 'Нет карточки',
        },
      ],
    });
    await открыть(МЕНЕДЖЕР);
    await userEvent.click(screen.getByRole('button', { name: 'Коды пачкой' }));
    expect(screen.getByRole('button', { name: 'Выдать коды (0)' })).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: 'Отметить всех с открытым доступом' }));
    await userEvent.click(screen.getByRole('button', { name: 'Выдать коды (3)' }));
    await waitFor(() => expect(server.callsTo('POST /api/v1/users/invites')).toHaveLength(1));
    expect(server.callsTo('POST /api/v1/users/invites')[0]!.body).toEqual({
      user_ids: ['u-admin', 'u-sedov', 'u-new'],
    });
    const лист = await waitFor(() => document.querySelector<HTMLElement>('[data-печать="документ"]')!);
    expect(лист.querySelector('[data-печать="скрыть"]')).not.toBeNull();
    const напечатано = Array.from(лист.querySelectorAll('h3, li')).map((e) => e.textContent);
    expect(напечатано).toEqual([
      'Коды приглашения: выдано 2, пропущено 1',
      'Волков Дмитрий · вход «admin»AAAA2222',
      'Седов Игорь · вход «sedov»BBBB3333',
      'Новиков Пётр · вход «new»Нет карточки',
    ]);
    expect(screen.getByRole('button', { name: 'Выдать коды (0)' })).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: 'Отменить раздачу' }));
    await userEvent.click(screen.getByRole('button', { name: 'Коды пачкой' }));
    expect(screen.queryByText('AAAA2222')).toBeNull();
  });
});
