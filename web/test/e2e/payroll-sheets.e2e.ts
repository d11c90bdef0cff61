// The pay sheets end to end in Chromium against the fake server, as the finance director: last
// month opens by itself with its overview, a site is found by search, a city is collapsed and
// stays collapsed after a reload, a sheet opens in the grid with its review and totals bars, and
// switching to another sheet keeps the first one's numbers (not openable) until the second one
// arrives; then, as the deputy head whose role does not see the official amounts, the same sheet
// says so instead of showing a zero or a false chain warning.
// Decisions:
// - One browser and one fake server for the file; the finance director's road is one page whose
//   steps build on each other as a person's work does; the deputy gets a context of his own.
// - The browser's clock is set to the fake server's day, so «last month» is the demo month.
// - The moment between two sheets is held open by a gate on the second sheet's grid, never by a
//   delay.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

const signedIn = (login: string) => signedInOnDemoDay(browser, server, login);

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedIn('findir');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const head = () => page.locator('[data-заголовок-реестра]');
const row = (name: string) => page.locator('[data-реестр] li').filter({ hasText: name });
const city = (name: string) => page.locator('[data-реестр] button[data-город]').filter({ hasText: name });
const query = () => new URL(page.url()).search;

describe('the finance director reads the month', () => {
  it('opens last month without writing it into the address, with the overview and the cities', async () => {
    await page.goto(appUrl('/payroll/sheets'));
    await page.getByRole('heading', { name: 'Июль 2026: 31\u00a0ведомость' }).waitFor();
    expect(await head().textContent()).toBe('31\u00a0ведомость');
    expect(query()).toBe('');
    expect(await city('Казань').count()).toBe(1);
    expect(await page.locator('[data-связанный-период]').textContent()).toMatch(
      /^периода нет|^не связана|15\.07\.2026/,
    );
  });

  it('finds sites by search, without city headers, and shows all again', async () => {
    await page.getByRole('searchbox', { name: 'Найти объект' }).fill('галерея');
    await page.keyboard.press('Enter');
    await head().filter({ hasText: '2 из 31\u00a0ведомости' }).waitFor();
    expect(await page.locator('[data-реестр] li').count()).toBe(2);
    expect(await page.locator('[data-реестр] button[data-город]').count()).toBe(0);
    expect(decodeURIComponent(query())).toBe('?q=галерея');
    await page.getByRole('searchbox', { name: 'Найти объект' }).fill('');
    await page.keyboard.press('Enter');
    await head()
      .filter({ hasText: /^31\u00a0ведомость$/ })
      .waitFor();
  });

  it('collapses a city on this device, and it stays collapsed after a reload', async () => {
    await row('Элеватор «Колос»').waitFor();
    await city('Казань').click();
    await row('Элеватор «Колос»').waitFor({ state: 'detached' });
    expect(await city('Казань').getAttribute('aria-expanded')).toBe('false');
    expect(await page.evaluate(() => localStorage.getItem('zarn.sheets.collapsed-cities'))).toBe(
      '["казань"]',
    );
    await page.reload();
    await city('Казань').waitFor();
    expect(await city('Казань').getAttribute('aria-expanded')).toBe('false');
    expect(await row('ТЦ «Галерея»').count()).toBe(0);
  });

  it('opens a sheet in the grid with its review and totals bars', async () => {
    await row('Склад «Меридиан» на Складочной').click();
    await page.waitForURL((u) => u.searchParams.get('f.sheet') === 'pr-2026-07-site-001');
    const area = page.locator('[data-сетка-ведомости="pr-2026-07-site-001"]');
    await area.waitFor();
    await area.locator('[role=grid] [data-cell="0:0"]').waitFor();
    expect(await area.locator('[data-разбор]').count()).toBe(1);
    const totals = area.locator('[data-итоги]');
    expect(await totals.getByText('= Всего к выплате').count()).toBe(1);
    expect(await totals.getByText('382\u00a0670', { exact: true }).count()).toBe(1);
    expect(await area.locator('[data-сверка]').textContent()).toBe('итог сходится со строками');
    expect(await page.locator('[data-цепочка]').count()).toBe(0);
  });

  it('switching sheets keeps the first one’s numbers, not openable, until the second arrives', async () => {
    const gate = server.hold({ method: 'GET', path: '/api/v1/payroll/pr-2026-07-site-003' });
    await row('Гипермаркет «Меридиан» на Варшавке').click();
    await gate.reached();
    const first = page.locator('[data-сетка-ведомости="pr-2026-07-site-001"]');
    // The grid is asked for at the press, so the request may arrive before the screen redraws.
    await page.locator('[data-сетка-ведомости="pr-2026-07-site-001"]:not([data-текущая])').waitFor();
    expect(await first.count()).toBe(1);
    expect(await first.getAttribute('data-текущая')).toBeNull();
    await first.locator('[role=grid] [data-cell="0:0"] button').click();
    await page.locator('[data-отказ]').filter({ hasText: 'Ведомость ещё едет' }).waitFor();
    expect(new URL(page.url()).searchParams.get('p')).toBeNull();
    gate.release();
    await page.locator('[data-сетка-ведомости="pr-2026-07-site-003"][data-текущая]').waitFor();
    expect(await page.locator('[data-отказ]').count()).toBe(0);
  });

  it('collapsing the list keeps the sheet and names it in the header', async () => {
    await page.getByRole('button', { name: 'Свернуть реестр ведомостей' }).click();
    await page.locator('[data-реестр]').waitFor({ state: 'detached' });
    expect(await page.locator('[data-открытая]').textContent()).toMatch(
      /^Гипермаркет «Меридиан» на Варшавке · /,
    );
    await page.getByRole('button', { name: 'Показать реестр ведомостей' }).click();
    await page.locator('[data-реестр]').waitFor();
  });
});

describe('a role that does not see the official amounts', () => {
  it('reads the hidden wording and no chain warning', async () => {
    const deputy = await signedIn('deputy');
    await deputy.goto(appUrl('/payroll/sheets?f.sheet=pr-2026-07-site-001'));
    const area = deputy.locator('[data-сетка-ведомости="pr-2026-07-site-001"]');
    await area.locator('[role=grid] [data-cell="0:0"]').waitFor();
    expect(await area.locator('[data-итоги]').getByText('не показывается вашей роли').count()).toBe(1);
    expect(await deputy.locator('[data-цепочка]').count()).toBe(0);
    expect(await deputy.locator('[data-связанный-период]').textContent()).toMatch(/^вам не показывается/);
    await deputy.context().close();
  });
});
