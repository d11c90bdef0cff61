// The sign-in screen with a kept session, end to end in Chromium: loaded while the session is
// kept it raises the session as every address does ("restoring", then on to the start route),
// and when the server does not answer it says so and brings the session back by itself once the
// server answers, without the pass phrase.
// Decisions:
// - "Restoring" is held open by a gate on the refresh route; "no answer" is the browser failing
//   the refresh itself (the request is aborted), which is what a server that is down looks like.
// - The server's return is announced by the network's own "online" event, the cue the session
//   follows at once, so the test waits on the section appearing and on no timer.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, launchBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  chrome = await launchBrowser();
  browser = chrome.browser;
  server = await startFakeServer();
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});
beforeEach(() => server.reset());

/** A page signed in as the finance director, on the start route. */
async function signedIn(): Promise<Page> {
  const context = await newAppContext(browser, { server });
  const page = await context.newPage();
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill('findir');
  await page.getByLabel('Фраза для входа').fill('zarn-findir');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL('**/money/accountable');
  await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
  return page;
}

const refreshes = () => server.log.filter((e) => e.path === '/api/v1/auth/refresh').length;

describe('the sign-in screen with a kept session', () => {
  it('raises the session when the screen is loaded, through "restoring", to the start route', async () => {
    const page = await signedIn();
    const restoring = server.hold({ path: '/api/v1/auth/refresh' });
    try {
      await page.goto(appUrl('/login'));
      await page.getByText('Открываем прошлую сессию…').waitFor();
      expect(await page.getByLabel('Имя входа').count()).toBe(0);
    } finally {
      restoring.release();
    }
    await page.waitForURL('**/money/accountable');
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    expect(await page.title()).toBe('Суточные расходы — Зарн');
    await page.context().close();
  });

  it('says the server did not answer, and comes back by itself once it does', async () => {
    const page = await signedIn();
    await page.route('**/api/v1/auth/refresh', (route) => route.abort('connectionrefused'));
    await page.goto(appUrl('/login'));
    const note = page.getByText(`Сервер по адресу ${server.url} не ответил`);
    await note.waitFor();
    await expect.poll(() => page.getByText('Она откроется сама, как только сервер ответит').count()).toBe(1);
    expect(await page.title()).toBe('Зарн');
    const before = refreshes();
    await page.unroute('**/api/v1/auth/refresh');
    await page.evaluate(() => window.dispatchEvent(new Event('online')));
    await page.waitForURL('**/money/accountable');
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    expect(refreshes()).toBeGreaterThan(before);
    await page.context().close();
  });
});
