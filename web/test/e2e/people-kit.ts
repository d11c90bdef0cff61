// What the people section's end-to-end files share: one Chromium and one fake server a file, the
// server reset before every test; signing in through the sign-in page and landing on a people
// address; opening the bulk invitation over the register's first three people; placing a person on
// another post right after his placement ends (the case an extension meets as busy elsewhere); and
// reading the address back as a person would. A run started on a fixed day (`peopleRun({ today })`) puts every
// browser it signs in on that day too.
import type { Browser, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { addDays } from '../fake-server/core/calendar';
import type { FakeServer, FakeServerOptions } from '../fake-server/server';
import {
  appUrl,
  testBrowser,
  newAppContext,
  startFakeServer,
  type AppPageOptions,
  type LaunchedBrowser,
} from './harness';

/** What a signed-in context may be given besides its server. */
export type SignInOptions = Omit<AppPageOptions, 'server'>;

export interface PeopleRun {
  /** The file's fake server, there once the file's setup has run. */
  readonly server: FakeServer;
  /** A fresh context signed in as `login`, standing on `path`. */
  signedIn(login: string, path: string, options?: SignInOptions): Promise<Page>;
}

/**
 * Starts Chromium and the fake server for the calling file, resets the server (seeded data, an
 * empty log, no gates) before each of its tests and closes both after the last one.
 */
export function peopleRun(serverOptions: FakeServerOptions = {}): PeopleRun {
  let chrome: LaunchedBrowser | undefined;
  let server: FakeServer | undefined;
  const day: SignInOptions = serverOptions.today ? { today: serverOptions.today } : {};
  beforeAll(async () => {
    [chrome, server] = await Promise.all([testBrowser(), startFakeServer(serverOptions)]);
  });
  afterAll(async () => {
    await chrome?.close();
    await server?.close();
  });
  beforeEach(() => server!.reset());
  return {
    get server() {
      return server!;
    },
    signedIn: (login, path, options) =>
      signedIn(chrome!.browser, server!, login, path, { ...day, ...options }),
  };
}

/** A fresh context signed in as `login` (phrase "zarn-<login>"), standing on `path`. */
export async function signedIn(
  browser: Browser,
  server: FakeServer,
  login: string,
  path: string,
  options: SignInOptions = {},
): Promise<Page> {
  const context = await newAppContext(browser, { server, ...options });
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа').fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname === new URL(path, 'http://x').pathname);
  return page;
}

/** The page's path and query, percent-decoded. */
export const address = (page: Page) => {
  const url = new URL(page.url());
  return decodeURIComponent(url.pathname + url.search);
};

/**
 * Ticks the first three people of the register on screen and opens «Пригласить выбранных»; gives
 * the panel and the three names in the register's order.
 */
export async function inviteFirstThree(page: Page): Promise<{ panel: Locator; names: string[] }> {
  const boxes = page.getByRole('checkbox', { name: /^Выбрать: / });
  await boxes.first().waitFor({ state: 'attached' });
  const names: string[] = [];
  for (const n of [0, 1, 2]) {
    const box = boxes.nth(n);
    names.push((await box.getAttribute('aria-label'))!.replace(/^Выбрать: /, ''));
    await box.check({ force: true });
  }
  await page.getByRole('link', { name: 'Пригласить выбранных' }).click();
  return { panel: page.getByRole('region', { name: 'Пригласить выбранных' }), names };
}

/**
 * Puts the person of the seeded placement `as-0003` on `post-001` from five days after that
 * placement ends, with no end: an extension past those days then meets him busy elsewhere.
 * Answers the placement being extended.
 */
export function placeElsewhereAfterOwn(server: FakeServer) {
  const people = server.state().store('people');
  const org = server.state().store('org');
  const own = people.assignments.find((a) => a.id === 'as-0003')!;
  const other = org.posts.find((p) => p.id === 'post-001')!;
  const site = org.sites.find((s) => s.id === other.site_id)!;
  people.assignments.push({
    ...own,
    id: 'as-e2e-elsewhere',
    post_id: other.id,
    post_name: other.name,
    site_id: site.id,
    site_name: site.name,
    date_from: addDays(own.date_to!, 5),
    date_to: null,
    extensions: [],
  });
  return own;
}
