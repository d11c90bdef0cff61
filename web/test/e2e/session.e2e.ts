// The session end to end in Chromium against the fake server: a planted `next` is ignored, a
// reload waits on "restoring" and returns to the same address, an access token that runs out
// mid-session is replaced without the person noticing, a change of person forgets the cache, the
// address panel keeps only a server of this system, sign-out completes with the server gone, and
// the sign-in screen raises a kept session too, also once a server that did not answer is back.
// Decisions:
// - Where each role lands is the start-route unit table's and the frame file's one pass over the
//   nine roles; it is not repeated here.
// - "Restoring" and the refused call are held open by gates on the refresh route, so the test sees
//   them however slow the machine is.
// - "No answer" is the browser failing the refresh itself (the request is aborted), which is what a
//   server that is down looks like; its return is announced by the network's own "online" event,
//   the cue the session follows at once, so the test waits on the section and on no timer.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  chrome = await testBrowser();
  browser = chrome.browser;
  server = await startFakeServer();
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});
beforeEach(() => server.reset());

async function control(path: string, body: unknown = {}) {
  const r = await fetch(`${server.url}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!r.ok) throw new Error(`${path} answered ${r.status}`);
}

async function open(
  path = '/login',
  target: FakeServer = server,
  storage: Record<string, string> = {},
): Promise<Page> {
  const context = await newAppContext(browser, { server: target, storage });
  const page = await context.newPage();
  await page.goto(appUrl(path));
  return page;
}

async function signIn(page: Page, login: string, password = `zarn-${login}`) {
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа').fill(password);
  await page.getByRole('button', { name: 'Войти' }).click();
}

const path = (page: Page) => {
  const url = new URL(page.url());
  return `${url.pathname}${url.search}`;
};

describe('signing in', () => {
  it('ignores a planted next', async () => {
    const page = await open('/login?next=%2F%2Fevil.example%2F');
    await signIn(page, 'findir');
    await page.waitForURL('**/money/accountable');
    await page.context().close();
  });
});

describe('a running session', () => {
  it('returns to the remembered address after sign-in, and to it again through "restoring" on reload', async () => {
    const page = await open('/people/employees?q=%D0%98%D0%B2');
    await page.waitForURL('**/login');
    await signIn(page, 'findir');
    await page.waitForURL('**/people/employees?q=%D0%98%D0%B2');
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    const restoring = server.hold({ path: '/api/v1/auth/refresh' });
    try {
      await page.reload();
      await page.getByText('Открываем прошлую сессию…').waitFor();
      expect(await page.getByRole('navigation', { name: 'Разделы' }).count()).toBe(0);
    } finally {
      restoring.release();
    }
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    expect(path(page)).toBe('/people/employees?q=%D0%98%D0%B2');
    await page.context().close();
  });

  it('replaces an access token that runs out without the person noticing', async () => {
    await control('/__fake/auth/settings', { access_ttl_seconds: 2 });
    const page = await open();
    // Held from the start: the interface asks for a new token by itself before the old one dies
    // (5 s after sign-in for a 2-second token), and the test lets the token die meanwhile.
    const refresh = server.hold({ path: '/api/v1/auth/refresh' });
    await signIn(page, 'director');
    await page.waitForURL('**/payroll/summary');
    await refresh.reached();
    await control('/__fake/auth/expire');
    refresh.release();
    await expect
      .poll(() => server.log.filter((e) => e.path === '/api/v1/auth/refresh' && e.status === 200).length)
      .toBeGreaterThanOrEqual(1);
    expect(new URL(page.url()).pathname).toBe('/payroll/summary');
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    expect(await page.getByLabel('Имя входа').count()).toBe(0);
    await page.context().close();
  });
});

describe('a change of person', () => {
  const A_MARK = 'строка-сотрудника-А';
  const PLANTED_AT = Date.now() - 60_000;
  const storedCopy = (userId: string) => ({
    'zarn.auth.last-user': userId,
    'zarn.query-cache': JSON.stringify({
      buster: 'zarn-1',
      timestamp: PLANTED_AT,
      clientState: {
        mutations: [],
        queries: [
          {
            queryKey: ['people', 'employees', {}],
            queryHash: '["people","employees",{}]',
            state: {
              data: {
                items: [{ id: 'e1', full_name: A_MARK }],
                total: 1,
                generated_at: new Date().toISOString(),
              },
              dataUpdatedAt: PLANTED_AT,
              dataUpdateCount: 1,
              error: null,
              errorUpdateCount: 0,
              errorUpdatedAt: 0,
              fetchFailureCount: 0,
              fetchFailureReason: null,
              fetchMeta: null,
              isInvalidated: false,
              status: 'success',
              fetchStatus: 'idle',
            },
          },
        ],
      },
    }),
  });
  const cacheText = (page: Page) => page.evaluate(() => localStorage.getItem('zarn.query-cache') ?? '');

  it('A signs out and B signs in: nothing of A is left for B', async () => {
    const page = await open('/login', server, storedCopy('u-findir'));
    await signIn(page, 'findir');
    await page.waitForURL('**/money/accountable');
    // The same person keeps the previous data (a change of person forgets it before the start
    // route opens, so landing there is the moment to look).
    expect(await cacheText(page)).toContain(A_MARK);
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL('**/login');
    await expect.poll(() => cacheText(page)).not.toContain(A_MARK);
    await signIn(page, 'hr');
    await page.waitForURL('**/people/employees');
    expect(await cacheText(page)).not.toContain(A_MARK);
    await page.context().close();
  });

  it('B signing in after A’s session ran out forgets A’s cache', async () => {
    const page = await open('/login', server, storedCopy('u-findir'));
    await signIn(page, 'hr');
    await page.waitForURL('**/people/employees');
    await expect.poll(() => page.evaluate(() => localStorage.getItem('zarn.auth.last-user'))).toBe('u-hr');
    await expect.poll(() => cacheText(page)).not.toContain(A_MARK);
    await page.context().close();
  });
});

describe('the server address', () => {
  it('refuses an address that answers as something else and keeps a good one', async () => {
    const page = await open();
    await page.getByTestId('сервер-свёрнут').click();
    const field = page.getByLabel('Адрес сервера');
    const save = page.getByRole('button', { name: 'Проверить и сохранить' });

    await field.fill(new URL(appUrl('/')).origin); // the interface's own static server: a page, not this system
    await save.click();
    await expect
      .poll(() => page.getByRole('alert').textContent())
      .toBe('Не сохранила: по адресу отвечает не сервер Зарна.');
    expect(await page.evaluate(() => localStorage.getItem('zarn.server-address'))).toBe(server.url);

    await field.fill('127.0.0.1:1');
    await save.click();
    await expect
      .poll(() => page.getByRole('alert').textContent())
      .toBe('Не сохранила: по этому адресу никто не отвечает.');

    const other = await startFakeServer();
    try {
      await field.fill(other.url.replace('http://', ''));
      await save.click();
      await page.getByText('Адрес сохранён. Можно входить.').waitFor();
      expect(await page.evaluate(() => localStorage.getItem('zarn.server-address'))).toBe(other.url);
      await signIn(page, 'findir');
      await page.waitForURL('**/money/accountable');
      expect(other.log.some((e) => e.path === '/api/v1/auth/login' && e.status === 200)).toBe(true);
    } finally {
      await other.close();
    }
    await page.context().close();
  });

  it('signs out to the sign-in screen with the server gone', async () => {
    const own = await startFakeServer();
    const page = await open('/login', own);
    await signIn(page, 'admin');
    await page.waitForURL('**/money/accountable');
    await own.close();
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL('**/login');
    expect(
      await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('zarn.auth.refresh'))),
    ).toEqual([]);
    await page.reload();
    await page.getByLabel('Имя входа').waitFor();
    expect(await page.getByText('Открываем прошлую сессию…').count()).toBe(0);
    await page.context().close();
  });
});

describe('the sign-in screen with a kept session', () => {
  async function signedIn(): Promise<Page> {
    const page = await open();
    await signIn(page, 'findir');
    await page.waitForURL('**/money/accountable');
    await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
    return page;
  }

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
    await expect.poll(() => page.title()).toBe('Суточные расходы — Зарн');
    await page.context().close();
  });

  it('says the server did not answer, and comes back by itself once it does', async () => {
    const page = await signedIn();
    const refreshes = () => server.log.filter((e) => e.path === '/api/v1/auth/refresh').length;
    await page.route('**/api/v1/auth/refresh', (route) => route.abort('connectionrefused'));
    await page.goto(appUrl('/login'));
    await page.getByText(`Сервер по адресу ${server.url} не ответил`).waitFor();
    expect(await page.getByText('Она откроется сама, как только сервер ответит').count()).toBe(1);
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
