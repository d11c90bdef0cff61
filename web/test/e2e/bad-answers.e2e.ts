// Every section's main screens over answers one server version off, and a stored cache poisoned
// with one bad record: the screen keeps working, each record it cannot read says so in its place,
// and no "undefined", "null" or "NaN" reaches the person.
// Decisions:
// - The fake server spoils the screen's own answers (its section's paths): the first seven records
//   of every list get one kind each — a field dropped, null, of the wrong type, a fraction, beyond
//   2^53, an unknown code, a list that is not there — so one load meets every kind, each in its own
//   row, and the run stays short enough for every CI run.
// - A screen has settled when its loaded words, a marker or a failure stand on it and no skeleton
//   is left: never after a time.
// - A failure of the whole section or of the frame is the fault; a marker, an empty list or a
//   row's own refusal is the sound behaviour.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { signedIn } from './people-kit';
import { MAIN_SCREENS, openScreen, screensByRole, type MainScreen } from './screens';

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

/** Where the program keeps its stored copy of answers (the app's query cache key). */
const QUERY_CACHE_KEY = 'zarn.query-cache';
/** A section or a whole list given up: the fault, when no request failed. */
const FAILED = /не удалось (показать|загрузить)/i;
const LEAKED = /\b(undefined|null|NaN)\b/;

/** Opens the screen and waits until it has settled on whatever it can show. */
async function settle(page: Page, screen: MainScreen) {
  await page.goto(appUrl(screen.path));
  await expect
    .poll(
      () =>
        page.evaluate(
          ({ ready, failed }) => {
            // Figures and their nouns are joined by no-break spaces; the words are matched as read.
            const text = document.body.innerText.replace(/\s+/g, ' ');
            const shown =
              new RegExp(ready).test(text) ||
              new RegExp(failed, 'i').test(text) ||
              document.querySelector('[data-unreadable]') !== null;
            const loading = document.querySelector('main .animate-pulse, main [data-скелет]') !== null;
            return shown && !loading;
          },
          { ready: screen.ready.source, failed: FAILED.source },
        ),
      { timeout: 60_000, message: `${screen.name} never settled` },
    )
    .toBe(true);
}

/** What the person reads: the page's text and the names and hints on its elements. */
function readable(page: Page) {
  return page.evaluate(() => {
    const parts = [document.body.innerText];
    for (const el of document.querySelectorAll('[aria-label], [title], [placeholder]'))
      for (const a of ['aria-label', 'title', 'placeholder']) {
        const v = el.getAttribute(a);
        if (v) parts.push(v);
      }
    return parts.join('\n');
  });
}

describe('answers one server version off', () => {
  for (const [login, screens] of screensByRole())
    it(`the screens of ${login} keep working and mark what they cannot read`, async () => {
      server.reset();
      const page = await signedIn(browser, server, login, screens[0]!.path);
      const faults: string[] = [];
      let marked = 0;
      for (const screen of screens) {
        const spoilings = screen.reads.map((prefix) => server.spoil(prefix));
        await settle(page, screen);
        const text = await readable(page);
        const spoiled = spoilings.flatMap((s) => s.spoiled);
        for (const s of spoilings) s.stop();
        if (FAILED.test(text)) faults.push(`${screen.name}: the screen failed as a whole`);
        const leak = LEAKED.exec(text);
        if (leak)
          faults.push(`${screen.name}: «${text.slice(Math.max(0, leak.index - 40), leak.index + 20)}»`);
        if (spoiled.length === 0)
          faults.push(`${screen.name}: no answer of ${screen.reads.join(', ')} was spoiled`);
        marked += await page.locator('[data-unreadable]').count();
      }
      expect(faults).toEqual([]);
      // Spoiled figures were drawn somewhere among the role's screens, each as its marker.
      expect(marked).toBeGreaterThan(0);
      await page.context().close();
    });
});

describe('a stored cache poisoned with one bad record', () => {
  it('draws from the fresh answers after a reload', async () => {
    server.reset();
    const screen = MAIN_SCREENS.find((s) => s.name === 'people register')!;
    const page = await signedIn(browser, server, screen.login, screen.path);
    await openScreen(page, screen);
    const stored = () =>
      page.evaluate((key) => {
        const raw = localStorage.getItem(key);
        return raw !== null && raw.includes('"employees"') && raw.includes('Абрамов Вадим Ильдарович');
      }, QUERY_CACHE_KEY);
    await expect.poll(stored, { message: 'the register reached the stored copy' }).toBe(true);
    // The register's first record (alphabetically the seed's Абрамов) is the one poisoned.
    // Before the next document's scripts run, one record of the stored register is made into what
    // no server sends (every field but its id an object), as an earlier version could have stored.
    await page.addInitScript((key) => {
      if (sessionStorage.getItem('poisoned')) return;
      sessionStorage.setItem('poisoned', '1');
      const copy = JSON.parse(localStorage.getItem(key)!) as {
        clientState: { queries: { queryKey: unknown[]; state: { data: unknown } }[] };
      };
      for (const q of copy.clientState.queries) {
        if (q.queryKey[0] !== 'people' || q.queryKey[1] !== 'employees') continue;
        const data = q.state.data as { items?: Record<string, unknown>[] };
        const first = data.items?.[0];
        if (first) for (const k of Object.keys(first)) if (k !== 'id') first[k] = { не: 'то' };
      }
      localStorage.setItem(key, JSON.stringify(copy));
    }, QUERY_CACHE_KEY);
    await page.reload();
    await page.getByText(screen.ready).first().waitFor();
    await page.getByText('Абрамов Вадим Ильдарович').first().waitFor();
    expect(await page.evaluate(() => sessionStorage.getItem('poisoned'))).toBe('1');
    expect(FAILED.test(await page.locator('body').innerText())).toBe(false);
    await page.context().close();
  });
});
