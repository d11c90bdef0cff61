// How the settings section's end-to-end files get their browser and fake server and sign a person
// in: one Chromium and one fake server per file, started together before its tests and closed after
// them; a sign-in in a fresh context pointed at that server, landing on the address asked for; and
// a block of the settings found by its title.
// Decisions:
// - The address goes through the sign-in screen's `next`, as a link opened by a signed-out person
//   would, so a test starts where the person would land.
// - `settingsSession` registers the file's hooks itself; the server is read through a getter
//   because it exists only once the file's `beforeAll` has run. Each test resets the server at its
//   top, as the settings files always did.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

export interface SettingsSession {
  /** The file's fake server; there from the file's `beforeAll` on. */
  readonly server: FakeServer;
  /** Signs the demo account `login` in and lands on `path`, in a context of its own. */
  signedIn(login: string, path: string): Promise<Page>;
}

/** A block of the settings by its title. */
export const block = (page: Page, title: string) =>
  page.locator('section', { has: page.getByRole('heading', { name: title, level: 2 }) });

/** Starts the file's browser and fake server around its tests; call once at the file's top level. */
export function settingsSession(): SettingsSession {
  let chrome: LaunchedBrowser | undefined;
  let browser: Browser | undefined;
  let server: FakeServer | undefined;

  beforeAll(async () => {
    [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
    browser = chrome.browser;
  });
  afterAll(async () => {
    await chrome?.close();
    await server?.close();
  });

  return {
    get server() {
      if (!server) throw new Error('the fake server starts in the file’s beforeAll');
      return server;
    },
    async signedIn(login, path) {
      if (!browser || !server) throw new Error('the browser starts in the file’s beforeAll');
      const context = await newAppContext(browser, { server, colorScheme: 'light' });
      const page = await context.newPage();
      await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
      await page.getByLabel('Имя входа').fill(login);
      await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
      await page.getByRole('button', { name: 'Войти' }).click();
      await page.waitForURL((url) => url.pathname !== '/login');
      return page;
    },
  };
}
