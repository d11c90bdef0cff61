// The sites section end to end in Chromium against the fake server, as the deputy head of guarding
// does the work: the staffing summary in words, the registry narrowed to one customer, the posts
// of a site (the site travels, the search does not), a post of 36 hours for one guard with its
// warning, and a new customer taken on with its contract after the contract was refused once.
// Decisions:
// - The post's creation is held at a gate of the fake server, so the pending state and the refused
//   second press are seen whatever the machine's speed.
// - The contract is refused by the fake server itself: the legal entity is taken out of its store
//   for one press and put back, so the retry is checked on the server's records (one customer, one
//   contract), not on the screen. The server's word for the performer stands under its select.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { orgStore } from '../fake-server/areas/org.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});

async function signedIn(login: string, path: string): Promise<Page> {
  const context = await newAppContext(browser, { server, colorScheme: 'light' });
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  return page;
}

const requests = (method: string, path: string) =>
  server.log.filter((e) => e.method === method && e.path === path);

describe('the deputy keeps the sites', () => {
  it("reads the staffing, narrows the registry, opens a site's posts and creates a post with the hours warning", async () => {
    server.reset();
    const page = await signedIn('deputy', '/sites/objects');
    await page.waitForURL('**/sites/objects');
    const summary = page.getByRole('region', { name: 'Что с объектами' });
    await summary.getByRole('heading', { name: 'Где не хватает людей' }).waitFor();
    await summary.getByText('Не хватает 6 человек на 3 объектах.').waitFor();
    await expect.poll(() => summary.locator('[data-короткий]').count()).toBe(3);

    await page.getByRole('tab', { name: 'Заказчики' }).click();
    await page.waitForURL('**/sites/customers');
    // The registry's rows name their customers too: wait for the customers' list to replace them.
    await page.getByLabel('Поиск заказчика по названию').waitFor();
    await page.getByRole('link', { name: /ООО «Торговый дом Меридиан»/ }).click();
    await page.getByRole('link', { name: 'Объекты заказчика' }).click();
    await page.waitForURL('**/sites/objects?f.customer=cu-001');
    await page.getByRole('heading', { name: '4\u00a0объекта' }).waitFor();

    await page.getByLabel('Поиск объекта по названию').fill('Склад');
    await page.waitForURL(/q=%D0%A1%D0%BA%D0%BB%D0%B0%D0%B4/);
    await page.getByRole('link', { name: /Склад «Меридиан» на Складочной/ }).click();
    await page.waitForURL('**/sites/objects/r/site-001?**');
    await page
      .getByRole('tablist', { name: 'Представления раздела «Объекты»' })
      .getByRole('tab', { name: 'Посты' })
      .click();
    await page.waitForURL((url) => url.pathname === '/sites/posts' && url.search === '?f.site=site-001');
    await page.getByRole('heading', { name: '2\u00a0поста' }).waitFor();

    await page.getByRole('link', { name: 'Склад «Меридиан» на Складочной' }).click();
    await page.waitForURL(
      (url) => url.pathname === '/sites/objects/r/site-001' && url.searchParams.get('tab') === 'posts',
    );
    await page.locator('[data-карточка]').getByRole('link', { name: 'Новый пост' }).click();
    const panel = page.getByRole('region', { name: 'Новый пост' });
    await panel.getByText('Объект: Склад «Меридиан» на Складочной').waitFor();
    await panel.getByLabel('Название поста').fill('Пост у шлагбаума');
    await panel.getByLabel('Часов в сутки').fill('36');
    await panel
      .getByText(
        '36 часов в сутки при одном охраннике, а в сутках всего 24 часа. Проверьте часы поста или число охранников. Создать пост это не мешает: решать вам.',
      )
      .waitFor();

    const postsBefore = requests('GET', '/api/v1/sites/site-001/posts').length;
    const gate = server.hold({ method: 'POST', path: '/api/v1/sites/site-001/posts' });
    try {
      await panel.getByRole('button', { name: 'Создать пост' }).click();
      await panel.getByRole('button', { name: 'Создаём пост…' }).click();
      await panel.getByText('Пост уже создаётся, ждём ответ сервера. Второй запрос не отправляем.').waitFor();
      await gate.reached(1);
    } finally {
      gate.release();
    }
    await page.waitForURL(
      (url) => url.pathname === '/sites/objects/r/site-001' && url.searchParams.get('tab') === 'posts',
    );
    expect(requests('POST', '/api/v1/sites/site-001/posts')).toHaveLength(1);
    await expect
      .poll(() => requests('GET', '/api/v1/sites/site-001/posts').length)
      .toBeGreaterThan(postsBefore);
    const created = orgStore(server.state()).posts.filter(
      (p) => p.site_id === 'site-001' && p.name === 'Пост у шлагбаума',
    );
    expect(created).toHaveLength(1);
    expect(created[0]).toMatchObject({ hours_per_day: '36', simultaneous_guards: 1 });
    await page.context().close();
  });

  it('takes on a customer with a contract, retrying a refused contract without a second customer', async () => {
    server.reset();
    const page = await signedIn('deputy', '/sites/customers');
    await page.getByRole('link', { name: 'Новый заказчик' }).click();
    const panel = page.getByRole('region', { name: 'Новый заказчик' });
    await panel.getByLabel('Название').fill('ООО «Ромашка»');
    await panel.getByLabel('ИНН').fill('5012345678');
    await panel.getByRole('combobox', { name: 'Юрлицо-исполнитель' }).click();
    await page.getByRole('option', { name: 'ООО «Зарн Охрана»' }).click();
    await panel.getByLabel('Номер договора').fill('12/2026');
    await panel.getByLabel('Подписан').fill('01.08.2026');

    const entities = orgStore(server.state()).legalEntities;
    const at = entities.findIndex((l) => l.id === 'le-1');
    const [entity] = entities.splice(at, 1);
    await panel.getByRole('button', { name: 'Завести заказчика' }).click();
    await panel
      .getByText('Заказчик «ООО «Ромашка»» уже заведён — осталось завести договор.', { exact: false })
      .waitFor();
    await panel.getByText('Выберите юрлицо', { exact: true }).waitFor();
    expect(
      await panel.getByRole('combobox', { name: 'Юрлицо-исполнитель' }).getAttribute('aria-invalid'),
    ).toBe('true');
    entities.splice(at, 0, entity!);

    await panel.getByRole('button', { name: 'Завести заказчика' }).click();
    await panel.getByText('Заказчик «ООО «Ромашка»» заведён вместе с договором.').waitFor();
    const store = orgStore(server.state());
    const customers = store.customers.filter((c) => c.name === 'ООО «Ромашка»');
    expect(customers).toHaveLength(1);
    expect(store.contracts.filter((c) => c.customer_id === customers[0]!.id)).toHaveLength(1);
    expect(requests('POST', '/api/v1/customers')).toHaveLength(1);
    expect(requests('POST', '/api/v1/contracts')).toHaveLength(2);

    await panel.getByRole('button', { name: 'Готово' }).click();
    await page.getByRole('link', { name: /ООО «Ромашка»/ }).click();
    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: /ООО «Ромашка»/ }).waitFor();
    await card.getByText('№ 12/2026').waitFor();
    await card.getByText('подписан 01.08.2026 · без срока окончания').waitFor();
    await card.getByText('Объектов нет').waitFor();
    await page.context().close();
  });
});
