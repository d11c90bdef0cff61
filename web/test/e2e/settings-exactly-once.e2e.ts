// The settings' writes that make or decide something, each made exactly once in Chromium although
// its first answer is lost: a uniform item, a price line, a type of employment, a type of site,
// the company, an account and phone codes in bulk. A complaint's decision whose answer is lost is
// read again from the list, where it has been decided once. As the administrator. Then the
// new-account form sent empty: the server's text for each field stands under that field.
// Decisions:
// - A lost answer is the fake server's `drop`: the request runs there (the record is made) and the
//   connection closes. The page must say the answer did not come, keep the form as filled, and
//   send the second press with the same key, which the server answers from what it stored.
// - What the server made is read from its own store; the log says which key each attempt carried.
// - The company's form shows only while no company is kept, so that case empties the list first.
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { block, settingsSession } from './settings-session';

const session = settingsSession();
const signedIn = session.signedIn;
let server: FakeServer;
beforeAll(() => {
  server = session.server;
});

const store = <K extends 'losses' | 'org' | 'auth' | 'audit' | 'chat-reports'>(name: K) =>
  server.state().store(name);

const jacket = () => store('losses').uniform.find((i) => i.title === 'Куртка утеплённая')!;

/** The texts a field is described by: its hint and the error under it. */
const description = (field: Locator) =>
  field.evaluate((el) =>
    (el.getAttribute('aria-describedby') ?? '')
      .split(' ')
      .map((id) => document.getElementById(id)?.textContent ?? '')
      .join(' '),
  );

interface Case {
  what: string;
  path: () => string;
  /** Readies the server before the page opens. */
  ready?: () => void;
  /** Opens the form, fills it and answers the control whose press sends it. */
  open: (page: Page) => Promise<Locator>;
  /** What the page shows once the write is done. */
  done: (page: Page) => Locator;
  /** How many records the write has made on the server. */
  made: () => number;
}

const CASES: Case[] = [
  {
    what: 'a uniform item',
    path: () => '/api/v1/uniform/items',
    open: async (page) => {
      const uniform = block(page, 'Цены на спецодежду');
      await uniform.getByRole('button', { name: 'Завести позицию' }).click();
      const form = uniform.getByRole('form', { name: 'Новая позиция спецодежды' });
      await form.getByLabel('Название').fill('Ботинки зимние');
      await form.getByLabel('Цена', { exact: true }).fill('16 140,50');
      await form.getByLabel('Цена действует с').fill('01.02.2025');
      return form.getByRole('button', { name: 'Завести' });
    },
    done: (page) => page.getByText('Позиция спецодежды сохранена'),
    made: () => store('losses').uniform.filter((i) => i.title === 'Ботинки зимние').length,
  },
  {
    what: 'a price line',
    path: () => `/api/v1/uniform/items/${jacket().id}/prices`,
    open: async (page) => {
      const item = block(page, 'Цены на спецодежду').getByRole('group', { name: 'Куртка утеплённая' });
      await item.getByRole('button', { name: 'Цена и история' }).click();
      const prices = page.getByRole('group', { name: 'Цены: Куртка утеплённая' });
      await prices.getByLabel('Новая цена').fill('5 000');
      await prices.getByLabel('Почему поменяли').fill('новый договор');
      return prices.getByRole('button', { name: 'Записать цену' });
    },
    done: (page) => page.getByText('Цена записана: она действует с указанного дня'),
    made: () => jacket().prices.filter((p) => p.basis === 'новый договор').length,
  },
  {
    what: 'a type of employment',
    path: () => '/api/v1/employment-types',
    open: async (page) => {
      await page.getByRole('button', { name: 'Завести тип оформления' }).click();
      await page.locator('#employment-type-new-title').fill('По договору с самозанятым');
      return page.getByRole('button', { name: 'Завести оформление' });
    },
    done: (page) => page.getByText('Тип оформления сохранён'),
    made: () => store('org').employmentTypes.filter((t) => t.title === 'По договору с самозанятым').length,
  },
  {
    what: 'a type of site',
    path: () => '/api/v1/site-types',
    open: async (page) => {
      await page.getByRole('button', { name: 'Завести тип объекта' }).click();
      await page.locator('#site-type-new-title').fill('Вахтовый посёлок');
      return page.getByRole('button', { name: 'Завести тип объекта' });
    },
    done: (page) => page.getByText('Тип объекта сохранён'),
    made: () => store('org').siteTypes.filter((t) => t.title === 'Вахтовый посёлок').length,
  },
  {
    what: 'the company',
    path: () => '/api/v1/legal-entities',
    ready: () => void store('org').legalEntities.splice(0),
    open: async (page) => {
      const form = page.getByRole('form', { name: 'Завести компанию' });
      await form.getByLabel('Название компании').fill('ООО ЧОП «Север»');
      return form.getByRole('button', { name: 'Завести компанию' });
    },
    done: (page) => page.getByRole('form', { name: 'Реквизиты: ООО ЧОП «Север»' }),
    made: () => store('org').legalEntities.filter((l) => l.name === 'ООО ЧОП «Север»').length,
  },
  {
    what: 'an account',
    path: () => '/api/v1/users',
    open: async (page) => {
      await page.getByRole('button', { name: 'Завести человека' }).click();
      const form = page.getByRole('form', { name: 'Новая учётная запись' });
      await form.getByLabel('Имя входа').fill('kotov');
      await form.getByLabel('Как показывать').fill('Котов Пётр');
      await form.getByRole('checkbox', { name: 'Охранник' }).click();
      return form.getByRole('button', { name: 'Завести' });
    },
    done: (page) => page.getByText('Учётная запись заведена'),
    made: () => store('auth').accounts.filter((a) => a.user.login === 'kotov').length,
  },
  {
    what: 'phone codes in bulk',
    path: () => '/api/v1/users/invites',
    open: async (page) => {
      const panel = block(page, 'Пользователи и права');
      await panel.getByRole('button', { name: 'Коды пачкой' }).click();
      for (const name of guards()) await panel.getByRole('checkbox', { name: `Выбрать: ${name}` }).click();
      return panel.getByRole('button', { name: 'Выдать коды (2)' });
    },
    done: (page) => page.getByText('Коды приглашения: выдано 2'),
    made: () =>
      store('audit').entries.filter((e) => e.subject?.startsWith(`Код для телефона выдан: ${guards()[0]},`))
        .length,
  },
];

/** Two guards with cards, named as the bulk list shows them. */
const guards = () =>
  store('auth')
    .accounts.filter((a) => a.active && a.user.employee_id && a.user.roles.includes('guard'))
    .slice(0, 2)
    .map((a) => a.user.display_name);

describe('a write whose answer is lost is made once', () => {
  it.each(CASES)('$what: the repeat carries the same key and the server keeps one', async (c) => {
    server.reset();
    c.ready?.();
    const page = await signedIn('admin', '/settings/general');
    await page.getByRole('heading', { name: 'Настройки', level: 1 }).waitFor();
    const press = await c.open(page);
    const path = c.path();

    const lost = server.drop({ method: 'POST', path });
    await press.click();
    await page
      .getByText(/ответ от сервера не пришёл/i)
      .first()
      .waitFor();
    expect(lost.dropped).toBeGreaterThan(0);
    expect(c.made()).toBe(1);
    lost.stop();

    await press.click();
    await c.done(page).first().waitFor();
    expect(c.made()).toBe(1);
    const sent = server.log.filter((e) => e.method === 'POST' && e.path === path);
    expect(sent[0]!.idempotency_key).toBeTruthy();
    expect(new Set(sent.map((e) => e.idempotency_key)).size).toBe(1);
    expect(sent.at(-1)).toMatchObject({ status: 200, replayed: true });
    await page.context().close();
  });
});

describe('a decision whose answer is lost', () => {
  it('reads the complaints again: the decided one has left the list, decided once', async () => {
    server.reset();
    const page = await signedIn('admin', '/settings/general');
    const complaints = block(page, 'Жалобы на переписку');
    const path = '/api/v1/chat/reports/cr-1/resolve';
    const lost = server.drop({ method: 'POST', path });
    await complaints
      .locator('[data-жалоба="cr-1"]')
      .getByRole('button', { name: 'Предупредить автора' })
      .click();
    await complaints.locator('[data-жалоба="cr-1"]').waitFor({ state: 'detached' });
    await complaints.getByText('Неразобранных: 4. Обещанный срок ответа — сутки').waitFor();
    lost.stop();
    expect(lost.dropped).toBeGreaterThan(0);
    expect(store('chat-reports').reports.find((r) => r.id === 'cr-1')?.resolution).toBe('warned');
    const sent = server.log.filter((e) => e.method === 'POST' && e.path === path);
    expect(sent.filter((e) => !e.replayed)).toHaveLength(1);
    expect(new Set(sent.map((e) => e.idempotency_key)).size).toBe(1);
    await page.context().close();
  });
});

describe('the new account sent empty', () => {
  it("shows the server's text for each field under that field", async () => {
    server.reset();
    const page = await signedIn('admin', '/settings/general');
    await page.getByRole('button', { name: 'Завести человека' }).click();
    const form = page.getByRole('form', { name: 'Новая учётная запись' });
    await form.getByRole('button', { name: 'Завести' }).click();
    await expect
      .poll(() => description(form.getByLabel('Имя входа')))
      .toContain('Имя входа — не короче трёх символов');
    expect(await description(form.getByLabel('Как показывать'))).toContain(
      'Укажите, как показывать человека',
    );
    expect(store('auth').accounts.some((a) => a.user.login === '')).toBe(false);
    await page.context().close();
  });
});
