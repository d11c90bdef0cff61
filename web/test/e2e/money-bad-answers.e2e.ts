// The accountable desk end to end over an answer one server version off: the browser's request for
// the desk is answered with its first person spoiled (a float balance, an unknown level). The row
// shows the marker and the code, the other rows and the summary read as usual, no crash screen
// appears, the spoiled answer never reaches the stored cache, and after a reload the desk does not
// draw it again from storage: it waits for the fresh answer, which draws clean.
// Decisions:
// - The spoiling happens in the browser's network layer (`page.route`), over the fake server's real
//   answer, so the fake server stays a faithful server and the test says exactly what deviated.
// - "Never stored" is read from local storage once it holds the claims queue, opened only after the
//   spoiled desk had drawn (a state, not a wait): a copy written that late must lack the desk's
//   query, whatever clean copy the sign-in had stored before the spoiling began.
// - After the reload the desk's request is held open by the test until it has looked at the screen,
//   so what is drawn meanwhile can only come from storage.
import type { Browser, Page, Route } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { accountableStore, personOut } from '../fake-server/areas/accountable.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { signedIn } from './people-kit';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});
beforeEach(() => server.reset());

/** The desk's request, with or without a query. */
const PERSONS = (url: URL) => url.pathname === '/api/v1/accountable/persons';
const CACHE_KEY = 'zarn.query-cache';

/** Answers the desk's request with the server's own answer, its first person spoiled. */
async function spoilFirstPerson(route: Route) {
  const response = await route.fetch();
  const answer = (await response.json()) as { items: Record<string, unknown>[] };
  const first = answer.items[0] as { balance: Record<string, unknown>; level: unknown };
  first.balance.unconfirmed_balance = 1500.5;
  first.level = 'boss';
  await route.fulfill({ response, json: answer });
}

const stored = (page: Page) => page.evaluate((key) => localStorage.getItem(key) ?? '', CACHE_KEY);

describe('the desk over a spoiled answer', () => {
  it('marks the bad row, keeps the rest, never stores the answer and draws the fresh one after a reload', async () => {
    const page = await signedIn(browser, server, 'findir', '/money/accountable');
    await page.context().route(PERSONS, spoilFirstPerson);
    await page.reload();

    const desk = page.getByRole('list', { name: 'Подотчётные лица' });
    const rows = desk.getByRole('listitem');
    await rows.first().locator('[data-unreadable="balance.unconfirmed_balance"]').waitFor();
    expect(await rows.first().textContent()).toContain('boss');
    const all = accountableStore(server.state()).persons.map((p) => personOut(server.state(), p));
    expect(await rows.count()).toBe(all.length);
    expect(await desk.locator('[data-unreadable]').count()).toBe(1);
    expect(await page.getByText('Экран не удалось показать').count()).toBe(0);
    await page.getByRole('group', { name: 'Неподтверждённый подотчёт' }).waitFor();
    expect(await page.locator('body').textContent()).not.toMatch(/undefined|NaN/);

    // A copy stored after the desk had drawn holds the queue opened since, and not the desk.
    await page.getByRole('tab', { name: 'Очередь приёмки' }).click();
    await page.getByRole('list', { name: 'Заявки на приёмку' }).waitFor();
    await expect.poll(async () => (await stored(page)).includes('"claims"')).toBe(true);
    const copy = await stored(page);
    expect(copy).toContain('"dashboard"');
    expect(copy).not.toContain('"persons"');

    // After a reload nothing of the spoiled answer comes back from storage; the fresh one draws clean.
    await page.context().unroute(PERSONS);
    let release: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route(PERSONS, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(appUrl('/money/accountable'));
    await page.getByRole('group', { name: 'Неподтверждённый подотчёт' }).waitFor();
    expect(await page.locator('[data-unreadable]').count()).toBe(0);
    expect(await rows.count()).toBe(0);
    release();
    await rows.nth(all.length - 1).waitFor();
    expect(await desk.locator('[data-unreadable]').count()).toBe(0);
    expect(await rows.first().textContent()).not.toContain('boss');
  });
});
