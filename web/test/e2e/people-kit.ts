// What the people section's end-to-end files share: signing in through the sign-in page and landing
// on a people address, and reading the address back as a person would.
import type { Browser, BrowserContextOptions, Page } from 'playwright-core';
import type { FakeServer } from '../fake-server/server';
import { appUrl, newAppContext } from './harness';

/** A fresh context signed in as `login` (phrase "zarn-<login>"), standing on `path`. */
export async function signedIn(
  browser: Browser,
  server: FakeServer,
  login: string,
  path: string,
  options: BrowserContextOptions = {},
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
