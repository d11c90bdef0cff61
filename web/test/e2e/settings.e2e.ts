// The settings section end to end in Chromium, as the administrator does the work: a calculation
// rule changed and kept by the server, a uniform item added with its dated price and offered at
// once to the issue form of the employee card (the list that form asks for), a complaint resolved,
// and the server address moved to another server, after which the person signs in there.
// Decisions:
// - The rule's save is held at a gate, so the pending button and the refused second press are seen
//   on any machine; what the server kept is read from its own store.
// - "Another server" is a second fake server on its own port: the move must end the session at the
//   first one (its log shows the revocation), send nothing signed to the second one before the
//   person signs in there, and keep the new address for the next start.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { testClient } from '../fake-server/core/test-client';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let other: FakeServer;

beforeAll(async () => {
  [chrome, server, other] = await Promise.all([testBrowser(), startFakeServer(), startFakeServer()]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await Promise.all([server?.close(), other?.close()]);
});

async function signIn(page: Page, login: string) {
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
}

async function signedIn(login: string, path: string): Promise<Page> {
  const context = await newAppContext(browser, { server, colorScheme: 'light' });
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await signIn(page, login);
  return page;
}

/** A block of the settings by its title. */
const block = (page: Page, title: string) =>
  page.locator('section', { has: page.getByRole('heading', { name: title, level: 2 }) });

const setting = (key: string) =>
  server
    .state()
    .store('settings')
    .settings.find((s) => s.key === key)!;

describe('the administrator keeps the settings', () => {
  it('changes a rule, adds a uniform item, resolves a complaint and moves to another server', async () => {
    server.reset();
    other.reset();
    const page = await signedIn('admin', '/settings/general');
    await page.getByRole('heading', { name: 'Настройки', level: 1 }).waitFor();

    // A calculation rule: the money value goes to the server in kopecks; a second press waits.
    const rule = page.locator('[data-настройка="payroll.min_payout"]');
    await rule.getByLabel('Наименьшая выплата').fill('1 200');
    const gate = server.hold({ method: 'PATCH', path: '/api/v1/settings/payroll.min_payout' });
    try {
      await rule.getByRole('button', { name: 'Сохранить' }).click();
      await rule.getByRole('button', { name: 'Сохраняем…' }).click();
      await rule.getByText('Уже отправили, ждём ответ сервера. Второй запрос не отправляем.').waitFor();
      await gate.reached(1);
    } finally {
      gate.release();
    }
    await page.getByText('Настройка сохранена').waitFor();
    expect(setting('payroll.min_payout').value).toBe('120000');
    expect(
      server.log.filter((e) => e.method === 'PATCH' && e.path.startsWith('/api/v1/settings/')),
    ).toHaveLength(1);

    // A uniform item with its price from a day a year back.
    const uniform = block(page, 'Цены на спецодежду');
    await uniform.getByRole('button', { name: 'Завести позицию' }).click();
    const form = uniform.getByRole('form', { name: 'Новая позиция спецодежды' });
    await form.getByLabel('Название').fill('Ботинки зимние');
    await form.getByLabel('Цена', { exact: true }).fill('16 140,50');
    await form.getByLabel('Цена действует с').fill('01.02.2025');
    await form.getByRole('button', { name: 'Завести' }).click();
    await page.getByText('Позиция спецодежды сохранена').waitFor();
    const item = uniform.getByRole('group', { name: 'Ботинки зимние' });
    await item.getByText('16\u00a0141\u00a0₽').waitFor();
    await item.getByText('действует с 01.02.2025').waitFor();
    const hr = await testClient(server).as('hr');
    const offered = (await hr.get('/api/v1/uniform/items')).body.items as { title: string; price: number }[];
    expect(offered.find((i) => i.title === 'Ботинки зимние')?.price).toBe(1_614_100);

    // A complaint: decided, it leaves the list.
    const complaints = block(page, 'Жалобы на переписку');
    await complaints.getByText('Неразобранных: 5. Обещанный срок ответа — сутки').waitFor();
    const insult = complaints.locator('[data-жалоба="cr-1"]');
    await insult.getByRole('button', { name: 'Предупредить автора' }).click();
    await insult.waitFor({ state: 'detached' });
    await complaints.getByText('Неразобранных: 4. Обещанный срок ответа — сутки').waitFor();
    expect(
      server
        .state()
        .store('chat-reports')
        .reports.find((r) => r.id === 'cr-1')?.resolution,
    ).toBe('warned');

    // The server moved: the session ends at the old one and the person signs in at the new one.
    const address = page.getByLabel('Адрес', { exact: true });
    await address.fill(other.url);
    await page.getByRole('button', { name: 'Проверить и сохранить' }).click();
    await page.waitForURL((url) => url.pathname === '/login');
    expect(await page.evaluate(() => localStorage.getItem('zarn.server-address'))).toBe(other.url);
    expect(server.log.some((e) => e.method === 'POST' && e.path === '/api/v1/auth/logout')).toBe(true);
    expect(other.log.filter((e) => e.path !== '/api/v1/health').map((e) => `${e.method} ${e.path}`)).toEqual(
      [],
    );

    await signIn(page, 'admin');
    await page.getByRole('heading', { name: 'Настройки', level: 1 }).waitFor();
    expect(other.log.some((e) => e.method === 'POST' && e.path === '/api/v1/auth/login')).toBe(true);
    await block(page, 'Цены на спецодежду').getByText('Куртка утеплённая').waitFor();
    await expect.poll(() => block(page, 'Цены на спецодежду').getByText('Ботинки зимние').count()).toBe(0);
    await page.context().close();
  });
});
