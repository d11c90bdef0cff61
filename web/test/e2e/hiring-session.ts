// How the hiring section's end-to-end files get their browser and fake server and sign a person in:
// one Chromium and one fake server per file, started together before its roads and closed after
// them, and a sign-in that opens a fresh context pointed at that server, fills the sign-in screen
// with the demo account's phrase, and lands on the address asked for.
// Decisions:
// - The address goes through the sign-in screen's `next`, as a link opened by a signed-out person
//   would, so the roads start where the person would land.
// - `hiringSession` registers the file's hooks itself, so every hiring file starts and closes the
//   pair the same way; the server is read through a getter because it exists only once the file's
//   `beforeAll` has run. Resetting the server before each road is the file's choice (`resetEach`):
//   some files reset at the top of each road instead, and that stays theirs.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

export async function signedInAt(
  browser: Browser,
  server: FakeServer,
  login: string,
  path: string,
): Promise<Page> {
  const context = await newAppContext(browser, { server, colorScheme: 'light' });
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  return page;
}

export interface HiringSession {
  /** The file's fake server; there from the file's `beforeAll` on. */
  readonly server: FakeServer;
  /** Signs the demo account `login` in and lands on `path`, in a context of its own. */
  signedIn(login: string, path: string): Promise<Page>;
}

/** Starts the file's browser and fake server around its roads; call once at the file's top level. */
export function hiringSession(options: { resetEach?: boolean } = {}): HiringSession {
  let chrome: LaunchedBrowser | undefined;
  let server: FakeServer | undefined;

  beforeAll(async () => {
    [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  });
  afterAll(async () => {
    await chrome?.close();
    await server?.close();
  });
  if (options.resetEach) beforeEach(() => session.server.reset());

  const session: HiringSession = {
    get server() {
      if (!server) throw new Error('the fake server starts in the file’s beforeAll');
      return server;
    },
    signedIn(login, path) {
      if (!chrome) throw new Error('the browser starts in the file’s beforeAll');
      return signedInAt(chrome.browser, session.server, login, path);
    },
  };
  return session;
}
