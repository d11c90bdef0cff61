// How the hiring section's end-to-end files sign a person in: a fresh context pointed at the file's
// fake server, the sign-in screen with the demo account's phrase, and the address asked for.
// Decision: the address goes through the sign-in screen's `next`, as a link opened by a signed-out
// person would, so the roads start where the person would land.
import type { Browser, Page } from 'playwright-core';
import type { FakeServer } from '../fake-server/server';
import { appUrl, newAppContext } from './harness';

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
