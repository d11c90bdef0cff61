// How the payroll section's end-to-end files sign a person in on the demo day: a fresh context
// pointed at the file's fake server, its browser clock set to the server's today, and the sign-in
// screen filled with the demo account's phrase.
// Decision: the browser's calendar is the fake server's. The demo month of the seed is the month
// before the server's today, and a screen that opens on «the current month» or fills in today's
// date as the day of transfer must agree with the server about which day that is; a browser on the
// machine's own date would open on a month with no sheets at all.
import type { Browser, Page } from 'playwright-core';
import type { FakeServer } from '../fake-server/server';
import { appUrl, newAppContext, type AppPageOptions } from './harness';

/** The fake server's today for the payroll files (`startFakeServer({ today: DEMO_TODAY })`). */
export const DEMO_TODAY = '2026-08-14';

/** Signs the demo account `login` in, in a context of its own, with the clock on the demo day. */
export async function signedInOnDemoDay(
  browser: Browser,
  server: FakeServer,
  login: string,
  options: Omit<AppPageOptions, 'server'> = {},
): Promise<Page> {
  const context = await newAppContext(browser, { ...options, server });
  const [y, m, d] = DEMO_TODAY.split('-').map(Number) as [number, number, number];
  await context.clock.setSystemTime(new Date(y, m - 1, d, 10, 0));
  const page = await context.newPage();
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  return page;
}
