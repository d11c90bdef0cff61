// The users and the audit log end to end in Chromium. As the administrator: an account created for
// a guard and linked to his card, a role given and taken away (each saved at once), a pass phrase
// set, a phone code issued, codes for three people printed as one sheet, and an account removed.
// As the director: the log read, those changes at the top of «Входы и права», the reversals
// filter sent by action, and one more page read by its cursor.
// Decisions:
// - What the server kept is read from its own store, not from the screen: a tick that only looks
//   saved is the fault this test is for.
// - The next page of the log is held at a gate, so its pending words are seen on any machine.
import { beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { block, settingsSession } from './settings-session';

const session = settingsSession();
const signedIn = session.signedIn;
let server: FakeServer;
beforeAll(() => {
  server = session.server;
});

const account = (login: string) =>
  server
    .state()
    .store('auth')
    .accounts.find((a) => a.user.login === login)!;

describe('the administrator keeps the accounts and the director reads the log', () => {
  it('creates, links, ticks, sets a phrase, gives codes, removes; the log shows it', async () => {
    server.reset();
    const state = server.state();
    const linked = new Set(state.store('auth').accounts.map((a) => a.user.employee_id));
    const guard = state.store('people').employees.find((e) => e.status === 'reserve' && !linked.has(e.id))!;
    const surname = guard.display_name.split(' ')[0]!;

    const page = await signedIn('admin', '/settings/general');
    const panel = block(page, 'Пользователи и права');
    await panel.getByText('Роли:').first().waitFor();
    const row = (login: string) => panel.locator(`[data-учётная="${login}"]`);

    // A new account for the guard, linked to his card.
    await panel.getByRole('button', { name: 'Завести человека' }).click();
    const form = panel.getByRole('form', { name: 'Новая учётная запись' });
    await form.getByLabel('Имя входа').fill('kotov');
    await form.getByLabel('Как показывать').fill(guard.display_name);
    await form.getByLabel('Поиск по фамилии').fill(surname);
    await form.getByRole('combobox', { name: 'Карточка сотрудника' }).click();
    await page.getByRole('option', { name: guard.display_name, exact: true }).click();
    await form.getByRole('checkbox', { name: 'Охранник' }).click();
    await form.getByRole('button', { name: 'Завести' }).click();
    await page.getByText('Учётная запись заведена').waitFor();
    await row('kotov').getByText(`вход «kotov» · ${guard.display_name}`).waitFor();
    expect(account('kotov').user).toMatchObject({ employee_id: guard.id, roles: ['guard'] });

    // A role given and taken away, each saved at once.
    await row('kotov').getByRole('button', { name: 'Ещё' }).click();
    await page.getByRole('button', { name: 'Изменить роли' }).click();
    const senior = row('kotov').getByRole('checkbox', { name: 'Старший объекта' });
    await senior.click();
    await expect.poll(() => account('kotov').user.roles).toEqual(['guard', 'field_manager']);
    await row('kotov').getByText('Объекты:').waitFor();
    await senior.click();
    await expect.poll(() => account('kotov').user.roles).toEqual(['guard']);
    await row('kotov').getByText('Объекты:').waitFor({ state: 'detached' });

    // A pass phrase for the program.
    await row('kotov').getByRole('button', { name: 'Ещё' }).click();
    await page.getByRole('button', { name: 'Задать фразу для программы' }).click();
    await row('kotov').getByLabel('Новая фраза для «kotov»').fill('зимний-вечер-42');
    await row('kotov').getByRole('button', { name: 'Задать фразу' }).click();
    await row('kotov').getByLabel('Новая фраза для «kotov»').waitFor({ state: 'detached' });
    expect(account('kotov').password).toBe('зимний-вечер-42');

    // A phone code in the row.
    await row('kotov').getByRole('button', { name: 'Дать код' }).click();
    await row('kotov').getByText('Код для телефона:').waitFor();
    await row('kotov').getByText('код выдан, ещё не входил').waitFor();
    await row('kotov').getByRole('button', { name: 'Понятно' }).click();

    // Codes for three people at once, printed as one sheet.
    const three = state
      .store('auth')
      .accounts.filter((a) => a.active && a.user.employee_id && a.user.roles.includes('guard'))
      .slice(0, 3)
      .map((a) => a.user.display_name);
    await panel.getByRole('button', { name: 'Коды пачкой' }).click();
    for (const name of three) await panel.getByRole('checkbox', { name: `Выбрать: ${name}` }).click();
    await panel.getByRole('button', { name: 'Выдать коды (3)' }).click();
    const sheet = panel.locator('[data-печать="документ"]');
    await sheet.getByText('Коды приглашения: выдано 3').waitFor();
    expect(await sheet.locator('li').count()).toBe(3);
    await panel.getByRole('button', { name: 'Отменить раздачу' }).click();

    // An account removed through the dialog.
    const gone = state.store('auth').accounts.find((a) => a.user.login === 'deputy')!;
    await row('deputy').getByRole('button', { name: 'Ещё' }).click();
    await page.getByRole('button', { name: 'Удалить насовсем' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Убрать из системы' }).click();
    await page.getByText('Учётная запись убрана из системы').first().waitFor();
    await row('deputy').waitFor({ state: 'detached' });
    expect(state.store('users').accounts.find((a) => a.id === gone.user.id)!.archived_at).not.toBeNull();

    // The director reads the log: the administrator's changes on top of «Входы и права».
    const director = await signedIn('director', '/settings/audit');
    await director
      .getByText(/записей|записи|запись/)
      .first()
      .waitFor();
    await director.getByRole('combobox', { name: 'Что показывать' }).click();
    await director.getByRole('option', { name: 'Входы и права' }).click();
    const first = director.locator('[data-запись]').first();
    await first.getByText(/Учётная запись убрана из системы: .*вход «deputy»/).waitFor();
    await director
      .getByText(/Роли учётной записи: .*вход «kotov»/)
      .first()
      .waitFor();

    // The reversals, asked by action.
    await director.getByRole('combobox', { name: 'Что показывать' }).click();
    await director.getByRole('option', { name: 'Отмены и списания' }).click();
    await director.getByText('сторнировал · выдача денег').first().waitFor();
    const reversals = server.log.filter((e) => e.path === '/api/v1/audit').at(-1)!;
    expect(new URLSearchParams(reversals.query).getAll('action')).toEqual(['reverse', 'write_off']);

    // One more page of everything but sign-ins, by the last id shown.
    await director.getByRole('combobox', { name: 'Что показывать' }).click();
    await director.getByRole('option', { name: 'все действия, кроме входов' }).click();
    const more = director.getByRole('button', { name: 'Показать ещё' });
    await more.waitFor();
    const lastId = await director.locator('[data-запись]').last().getAttribute('data-запись');
    const gate = server.hold({ method: 'GET', path: '/api/v1/audit' });
    try {
      await more.click();
      await director.getByRole('button', { name: 'Читаем журнал…' }).waitFor();
      await gate.reached(1);
    } finally {
      gate.release();
    }
    await director.getByText(/· показано 200/).waitFor();
    const paged = server.log.filter((e) => e.path === '/api/v1/audit').at(-1)!;
    expect(new URLSearchParams(paged.query).get('before_id')).toBe(lastId);
  });
});
