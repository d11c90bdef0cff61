// The cases queue end to end in Chromium against the fake server, as the director starts the day:
// the seeded cases in weight order with their counts and sums, a case followed into the list
// behind it with the same number, a live signal that assembles the queue again, and the deputy's
// queue, which holds the case of people on shift without a post (the director may not extend
// assignments, so his queue never asks for that list).
// Decisions:
// - Every case of the director is followed to its list, and the number (and the sum, where the
//   list states one) is read where the list's own user reads it: a case that disagrees with the
//   rows behind its link is the fault this queue exists to avoid.
// - The queue's requests are read from the fake server's log, never timed: a signal's refetch is
//   proven by a new request for the claims after the frame was sent. Each test closes its page, so a
//   queue refreshing itself on its timer never writes into the next test's log.
import type { Browser, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { address, signedIn } from './people-kit';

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

/** Text as read: every run of spaces, no-break ones included, as one space. */
const flat = (t: string) => t.replace(/\s+/g, ' ').trim();
const карточки = (page: Page) => page.getByRole('list', { name: 'Дела' }).getByRole('link');
const порядок = (page: Page) =>
  карточки(page).evaluateAll((links) => links.map((a) => a.getAttribute('data-дело')));

async function control(path: string, body: unknown) {
  const r = await fetch(`${server.url}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!r.ok) throw new Error(`${path} answered ${r.status}`);
}

describe('the cases queue', () => {
  it('the director reads the queue, follows a case to its list and sees it assembled again on a signal', async () => {
    server.reset();
    const page = await signedIn(browser, server, 'director', '/cases/list');
    await page.getByRole('heading', { name: 'Дела' }).waitFor();
    await expect
      .poll(() => порядок(page))
      .toEqual([
        'unreported_overdue',
        'rate_missing',
        'debt_after_dismissal',
        'official_unpaid',
        'official_carry',
        'claims_submitted',
      ]);
    await page.getByText(/^6\sдел ждут решения$/).waitFor();
    const чеки = page.locator('[data-дело="claims_submitted"]');
    expect(await чеки.getAttribute('href')).toBe('/money/claims');
    await чеки.getByText('заявок').waitFor();

    // The fired people with a debt: the register behind the link counts the same people.
    const долги = page.locator('[data-дело="debt_after_dismissal"]');
    const сколько = (await долги.locator('.tabular-nums').first().textContent())!.trim();
    await долги.click();
    await page.waitForURL((u) => u.pathname === '/people/employees');
    expect(address(page)).toBe('/people/employees?f.debt=true&f.status=fired');
    await page.getByRole('heading', { name: new RegExp(`^${сколько}\\s`) }).waitFor();

    await page.goBack();
    await карточки(page).first().waitFor();
    await expect
      .poll(
        async () =>
          ((await (await fetch(`${server.url}/__fake/realtime`)).json()) as { authenticated: number })
            .authenticated,
      )
      .toBe(1);
    const до = server.log.length;
    await control('/__fake/notifications', {
      login: 'director',
      title: 'Новый отчёт ждёт проверки',
      type_code: 'expense_claim',
      entity: 'expense_claim',
      entity_id: 'cl-001',
    });
    await expect
      .poll(() =>
        server.log.slice(до).some((e) => e.path === '/api/v1/accountable/claims' && e.status === 200),
      )
      .toBe(true);
    // The director's queue refreshes itself on a timer: it must not ask anything in the next test.
    await page.context().close();
  });

  it('every case of the director leads to a list that counts the same number and sum', async () => {
    server.reset();
    const page = await signedIn(browser, server, 'director', '/cases/list');
    await expect.poll(async () => (await порядок(page)).length).toBe(6);
    // Where each destination says the same thing, and the words it must hold for the case's number
    // {n} and sum {s}, read where the list's own user reads them.
    const destinations: Record<
      string,
      { read: (p: Page) => Locator; says: (n: string, s: string) => string[] }
    > = {
      unreported_overdue: {
        read: (p) => p.locator('[data-зависшие]'),
        says: (n, s) => [`: ${n} `, `на ${s}`],
      },
      rate_missing: {
        read: (p) => p.getByRole('region', { name: 'Тарифы: чего не хватает' }),
        says: (n) => [`людей ${n},`],
      },
      debt_after_dismissal: {
        read: (p) => p.getByRole('heading', { level: 2 }).first(),
        says: (n) => [`${n} `],
      },
      official_unpaid: {
        read: (p) => p.getByText(/^Закрытию мешает:/),
        says: (n, s) => [`: ${n} `, `на ${s}.`],
      },
      official_carry: {
        read: (p) => p.getByText(/— эти деньги перенесутся при закрытии$/).locator('..'),
        says: (n, s) => [s, `${n} строк`],
      },
      claims_submitted: {
        read: (p) => p.getByRole('heading', { level: 2 }).first(),
        says: (n) => [`${n} заяв`],
      },
    };
    const followed: string[] = [];
    for (const code of await порядок(page)) {
      const card = page.locator(`[data-дело="${code!}"]`);
      const [count, sum = ''] = (await card.locator('.tabular-nums').allInnerTexts()).map(flat);
      const destination = destinations[code!];
      expect(destination, `no destination check for ${code!}`).toBeDefined();
      await card.click();
      await page.waitForURL((u) => u.pathname !== '/cases/list');
      // The destination's figure is there before it is read; reading it never waits on a clock.
      await destination!.read(page).first().waitFor();
      const read = () =>
        destination!
          .read(page)
          .allInnerTexts()
          .then((texts) => flat(texts.join(' ')));
      for (const words of destination!.says(count!, sum))
        await expect.poll(read, { message: `${code!}: «${words}»` }).toContain(words);
      followed.push(code!);
      await page.goto(appUrl('/cases/list'));
      await карточки(page).first().waitFor();
    }
    expect(followed.sort()).toEqual(Object.keys(destinations).sort());
    await page.context().close();
  });

  it("the deputy's queue holds the people on shift without a post, leading to the timesheet's panel", async () => {
    server.reset();
    const page = await signedIn(browser, server, 'deputy', '/cases/list');
    const безПоста = page.locator('[data-дело="on_shift_unassigned"]');
    await безПоста.waitFor();
    expect(await безПоста.getAttribute('href')).toBe('/payroll/timesheet?p=ts-unassigned:all');
    const asked = (prefix: string) =>
      server.log.some((e) => e.user === 'deputy' && e.path.startsWith(prefix));
    // The deputy sees no accountable money and no official contour: those sources are never asked.
    expect(asked('/api/v1/accountable/')).toBe(false);
    expect(asked('/api/v1/official/')).toBe(false);
  });
});
