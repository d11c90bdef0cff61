// Giving access: the login made from the registry name; five taken logins in a row end with the
// last refusal, any other refusal at once; roles kept or replaced as the settings say; a person
// without an account and without the right to create one gets the reason while the next still gets
// a link; the copied list carries only the links.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as users from '@/shared/api/endpoints/users';
import type { InviteOut, UserOut } from '@/shared/api/endpoints/users';
import { ApiError } from '@/shared/errors/api-error';
import {
  имяВхода,
  менятьРоли,
  списокСсылок,
  выдатьДоступ,
  НЕЛЬЗЯ_ЗАВОДИТЬ,
  НЕТ_СВЯЗИ,
  type ИтогВыдачи,
  type НастройкиВыдачи,
} from './выдача';

vi.mock('@/shared/api/endpoints/users', () => ({
  createUser: vi.fn(),
  setUserRoles: vi.fn(),
  issueInvite: vi.fn(),
}));

const запись = (over: Partial<UserOut> = {}) =>
  ({ id: 'u-1', login: 'образцов.о.о', roles: [], cabinet_access: false, ...over }) as UserOut;

const ссылка: InviteOut = {
  code: 'K7Q2-MX4P',
  code_hint: 'K7Q2',
  expires_at: '2026-08-18T10:00:00Z',
  issued_at: '2026-08-15T10:00:00Z',
  user_id: 'u-1',
  link: 'https://app.example/i/K7Q2MX4P',
};

const настройки = (over: Partial<НастройкиВыдачи> = {}): НастройкиВыдачи => ({
  роли: ['guard'],
  вПрограмму: false,
  можноРоли: true,
  можноЗаводить: true,
  менятьРольСуществующему: false,
  ...over,
});

const занят = () =>
  new ApiError(
    { code: 'validation_error', message: 'Проверьте поля', fields: { login: 'Это имя входа уже занято' } },
    422,
  );

beforeEach(() => {
  vi.mocked(users.createUser).mockReset();
  vi.mocked(users.setUserRoles).mockReset();
  vi.mocked(users.issueInvite).mockReset().mockResolvedValue(ссылка);
});

describe('имяВхода', () => {
  it.each([
    ['Образцов О. О.', 0, 'образцов.о.о'],
    ['Образцов О. О.', 1, 'образцов.о.о-2'],
    ['Образцов О. О.', 4, 'образцов.о.о-5'],
    ['Ли', 0, 'ли.вход'],
    ['  --  ', 0, '.вход'],
    ['Ёлкин-Smith А.', 0, 'ёлкин.smith.а'],
  ])('%s, attempt %i → %s', (фамилия, попытка, логин) => expect(имяВхода(фамилия, попытка)).toBe(логин));
});

describe('выдатьДоступ', () => {
  const кого = { employeeId: 'emp-1', фамилия: 'Образцов О. О.', запись: null };

  it('goes on past taken logins and after five the last refusal stands', async () => {
    vi.mocked(users.createUser).mockRejectedValue(занят());
    const итог = await выдатьДоступ(кого, настройки());
    expect(vi.mocked(users.createUser).mock.calls.map(([b]) => b.login)).toEqual([
      'образцов.о.о',
      'образцов.о.о-2',
      'образцов.о.о-3',
      'образцов.о.о-4',
      'образцов.о.о-5',
    ]);
    expect(итог).toMatchObject({ ссылка: null, код: null, логин: null, причина: 'Проверьте поля' });
    expect(users.issueInvite).not.toHaveBeenCalled();
  });

  it('stops at once on another refusal, in the server words with the hint', async () => {
    vi.mocked(users.createUser).mockRejectedValue(
      new ApiError({ code: 'forbidden', message: 'Роль выше вашей', hint: 'выдаёт директор' }, 403),
    );
    const итог = await выдатьДоступ(кого, настройки());
    expect(users.createUser).toHaveBeenCalledTimes(1);
    expect(итог.причина).toBe('Роль выше вашей: выдаёт директор');
  });

  it('creates with the second login, the roles and the flag, then issues the link', async () => {
    vi.mocked(users.createUser)
      .mockRejectedValueOnce(занят())
      .mockResolvedValueOnce(запись({ login: 'образцов.о.о-2' }));
    const итог = await выдатьДоступ(кого, настройки({ вПрограмму: true }));
    expect(users.createUser).toHaveBeenLastCalledWith(
      {
        login: 'образцов.о.о-2',
        display_name: 'Образцов О. О.',
        employee_id: 'emp-1',
        roles: ['guard'],
        cabinet_access: true,
      },
      expect.any(String),
    );
    // each attempt is another body, so it carries a key of its own
    const [первая, вторая] = vi.mocked(users.createUser).mock.calls.map((c) => c[1]);
    expect(первая).not.toBe(вторая);
    expect(users.issueInvite).toHaveBeenCalledWith(expect.anything(), expect.any(String));
    expect(итог).toEqual({
      employeeId: 'emp-1',
      фамилия: 'Образцов О. О.',
      логин: 'образцов.о.о-2',
      ссылка: ссылка.link,
      код: ссылка.code,
      годенДо: ссылка.expires_at,
      причина: null,
    });
  });

  it('without the right to create accounts gives the reason and sends nothing', async () => {
    const итог = await выдатьДоступ(кого, настройки({ можноЗаводить: false }));
    expect(итог.причина).toBe(НЕЛЬЗЯ_ЗАВОДИТЬ);
    expect(users.createUser).not.toHaveBeenCalled();
  });

  it('a failure without an envelope says the server was not reached', async () => {
    vi.mocked(users.issueInvite).mockRejectedValue(new TypeError('fetch failed'));
    expect((await выдатьДоступ({ ...кого, запись: запись({ roles: ['guard'] }) }, настройки())).причина).toBe(
      НЕТ_СВЯЗИ,
    );
  });
});

describe('менятьРоли', () => {
  it.each([
    ['bulk, roles kept', ['site_senior'], настройки(), false],
    ['bulk, no roles yet gets the role', [], настройки(), true],
    ['card, a different set', ['site_senior'], настройки({ менятьРольСуществующему: true }), true],
    [
      'card, the same set in another order',
      ['b', 'a'],
      настройки({ роли: ['a', 'b'], менятьРольСуществующему: true }),
      false,
    ],
    ['without the role right', [], настройки({ можноРоли: false }), false],
    ['nothing chosen', [], настройки({ роли: [] }), false],
  ])('%s', (_name, roles, settings, expected) =>
    expect(менятьРоли(запись({ roles }), settings)).toBe(expected),
  );
});

it('a bulk run: a refused person gets a row and the others continue; the list leaves them out', async () => {
  const люди = [
    { employeeId: 'e1', фамилия: 'Первый П. П.', запись: запись({ id: 'u1', roles: ['guard'] }) },
    { employeeId: 'e2', фамилия: 'Второй В. В.', запись: null },
    { employeeId: 'e3', фамилия: 'Третий Т. Т.', запись: запись({ id: 'u3', roles: ['site_senior'] }) },
  ];
  vi.mocked(users.issueInvite).mockImplementation(async (id) => ({
    ...ссылка,
    link: `https://app.example/i/${id}`,
  }));
  const итоги: ИтогВыдачи[] = [];
  for (const ч of люди) итоги.push(await выдатьДоступ(ч, настройки({ можноЗаводить: false })));
  expect(итоги.map((и) => и.причина)).toEqual([null, НЕЛЬЗЯ_ЗАВОДИТЬ, null]);
  expect(users.setUserRoles).not.toHaveBeenCalled();
  expect(списокСсылок(итоги)).toBe(
    'Первый П. П. — https://app.example/i/u1\nТретий Т. Т. — https://app.example/i/u3',
  );
});
