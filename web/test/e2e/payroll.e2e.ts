// The section «Расчёт» end to end in Chromium against the fake server, as each seeded role: the
// rail leads to the view the role's rights open first, the strip holds exactly the tabs those
// rights allow, a tab change drops the filters and panels of the address, a panel of the section
// opens from a link; and a role without the section's rights is stopped by the shell and sends no
// request of the section's areas at all (read from the fake server's request log).
// Decision: one browser and one fake server for the file, a fresh context per role (its own session),
// so roles never share a signed-in state and the file stays well under a minute.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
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
  await Promise.all([chrome?.close(), server?.close()]);
});

async function signedIn(login: string): Promise<Page> {
  const context = await newAppContext(browser, { server });
  const page = await context.newPage();
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  return page;
}

const rail = (page: Page) => page.getByRole('navigation', { name: 'Разделы' });
const strip = (page: Page) => page.getByRole('tablist', { name: 'Представления расчёта' });
const pathOf = (page: Page) => {
  const url = new URL(page.url());
  return decodeURIComponent(url.pathname + url.search);
};
/** Requests of the section's server areas that this person made. */
const sectionRequests = (login: string) =>
  server.log.filter(
    (e) =>
      e.user === login &&
      /^\/api\/v1\/(payroll|timesheets|official|reports|debts|payouts)(\/|$)/.test(e.path),
  );

const ALL = ['Ведомости', 'Табель', 'Официально', 'Сводка', 'Долги', 'Удержания', 'Расчёт сотрудника'];

describe('each role opens «Расчёт» on its own view', () => {
  it.each([
    ['director', ALL, 'sheets', 'Ведомости'],
    ['findir', ALL, 'sheets', 'Ведомости'],
    [
      'deputy',
      ['Ведомости', 'Табель', 'Сводка', 'Долги', 'Удержания', 'Расчёт сотрудника'],
      'sheets',
      'Ведомости',
    ],
    ['timekeeper', ['Табель'], 'timesheet', 'Табель'],
    ['senior', ['Табель'], 'timesheet', 'Табель'],
    ['admin', ALL, 'sheets', 'Ведомости'],
  ])('%s', async (login, tabs, view, current) => {
    const page = await signedIn(login);
    await rail(page).getByRole('link', { name: 'Расчёт' }).click();
    await page.waitForURL((url) => url.pathname === `/payroll/${view}`);
    await expect.poll(() => strip(page).getByRole('tab').allTextContents()).toEqual(tabs);
    // The address changes before the new view renders (navigations run as transitions), and a
    // role that starts on another view of this section keeps its old tab marked for a moment.
    await expect.poll(() => strip(page).getByRole('tab', { selected: true }).textContent()).toBe(current);
    await expect.poll(() => page.title()).toBe('Расчёт — Зарн');
    await page.context().close();
  });
});

describe('a role without the section', () => {
  it.each(['hr', 'recruiter', 'guard'])(
    '%s is stopped by the shell and asks nothing of the section',
    async (login) => {
      const page = await signedIn(login);
      expect(await rail(page).getByRole('link', { name: 'Расчёт' }).count()).toBe(0);
      await page.goto(appUrl('/payroll/sheets?f.period=2026-07&p=sheet-tariff:2026-07'));
      await page.getByText('Раздел «Расчёт» не входит в ваши права').waitFor();
      expect(await page.getByRole('tablist', { name: 'Представления расчёта' }).count()).toBe(0);
      expect(sectionRequests(login)).toEqual([]);
      await page.context().close();
    },
  );
});

describe('addresses of the section', () => {
  it('a panel opens from a link with its month and site, and the tilde stays bare', async () => {
    const page = await signedIn('findir');
    await page.goto(appUrl('/payroll/sheets?f.period=2026-07&p=sheet-tariff:2026-07~site-001'));
    await page.getByRole('heading', { name: 'Тарифы: чего не хватает' }).waitFor();
    expect(new URL(page.url()).search).toBe('?f.period=2026-07&p=sheet-tariff:2026-07~site-001');
    await page.keyboard.press('Escape');
    await page.waitForURL((url) => url.search === '?f.period=2026-07');
    await page.context().close();
  });

  it('a tab change drops the filters of the address, and Back returns to them', async () => {
    const page = await signedIn('findir');
    await page.goto(appUrl('/payroll/sheets?f.period=2026-05&f.sheet=pr-2026-05-site-001'));
    await strip(page).getByRole('tab', { name: 'Табель' }).click();
    await page.waitForURL((url) => url.pathname === '/payroll/timesheet');
    expect(pathOf(page)).toBe('/payroll/timesheet');
    await page.goBack();
    await page.waitForURL((url) => url.pathname === '/payroll/sheets');
    expect(pathOf(page)).toBe('/payroll/sheets?f.period=2026-05&f.sheet=pr-2026-05-site-001');
    await page.context().close();
  });

  it('a link of the official contour opened without its right gives its refusal and no tab', async () => {
    const page = await signedIn('deputy');
    await page.goto(appUrl('/payroll/official'));
    await page.getByText('Официальная часть вам не показывается').waitFor();
    expect(await strip(page).getByRole('tab', { name: 'Официально' }).count()).toBe(0);
    expect(sectionRequests('deputy').filter((e) => e.path.startsWith('/api/v1/official'))).toEqual([]);
    await page.context().close();
  });
});
