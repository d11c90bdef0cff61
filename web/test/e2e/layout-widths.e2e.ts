// Every section's main screens at the two window widths people use (1280×800 and 1440×900): no
// text is cut without its whole text being reachable.
// Decisions:
// - What is cut is measured inside the page by ./layout-probe, which the desktop host's sweep runs
//   too (test/webview): a cut text, a tab not wholly shown or not taking the pointer all over, a
//   column header partly under the pinned column.
// - Reachable means the whole text can be read: a `title` holding it on the element or an
//   ancestor, present or given on hover, or the tooltip the element opens on hover (opened and
//   read). The hover is real: the pointer rests on the element.
// - A grid is scrolled sideways once, past the middle of its first scrolling column, because that
//   is where a pinned column can cover the header beside it.
// - Measured once the typeface is ready, every finite transition has run and no box still scrolls.
// - The pay sheet's life-cycle bar is measured on its own, in every state and with the registry
//   shown and collapsed: its words once narrowed to some 70 points and ran under its buttons, which
//   cuts nothing and so escapes the sweep.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, settled, startFakeServer, type LaunchedBrowser } from './harness';
import {
  animationsDone,
  cutCandidates,
  scrollGridsSideways,
  scrollPositions,
  type Cut,
} from './layout-probe';
import { signedIn } from './people-kit';
import { openScreen, screensByRole } from './screens';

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

const ПРОБА = 'data-layout-probe';

/**
 * Hovers a cut element and tells whether its whole text is then reachable: a title given on hover
 * (to it or an ancestor), or the tooltip it opens.
 */
async function reachableOnHover(page: Page, cut: Cut): Promise<boolean> {
  const element = page.locator(`[${ПРОБА}="${cut.probe}"]`);
  await element.hover({ force: true });
  const titled = await element.evaluate((el, text) => {
    for (let e: Element | null = el; e; e = e.parentElement) {
      const t = e.getAttribute('title');
      if (t !== null && t.replace(/\s+/g, ' ').includes(text)) return true;
    }
    return false;
  }, cut.text);
  let said = '';
  if (!titled && cut.tooltip) {
    const tip = page.getByRole('tooltip').first();
    await tip.waitFor();
    said = ((await tip.textContent()) ?? '').replace(/\s+/g, ' ');
  }
  // In steps: a tooltip keeps a grace area between the point where the pointer left and itself,
  // and closes only on a move outside it; a single jump would make the far corner that point.
  await page.mouse.move(0, 0, { steps: 8 });
  if (cut.tooltip) await page.getByRole('tooltip').first().waitFor({ state: 'detached' });
  return titled || said.includes(cut.text);
}

/** The texts cut on the page without a way to read them whole. */
async function cutTexts(page: Page): Promise<string[]> {
  await untilStill(page);
  const out: string[] = [];
  for (const cut of await page.evaluate(cutCandidates, ПРОБА)) {
    if (cut.probe !== null && (await reachableOnHover(page, cut))) continue;
    out.push(cut.text);
  }
  return [...new Set(out)];
}

/**
 * Waits until every finite animation and transition has run (a tab fading out) and no box of the
 * page moves between two drawn frames (a strip centring its tab).
 */
async function untilStill(page: Page): Promise<void> {
  await page.evaluate(animationsDone);
  let before = await page.evaluate(scrollPositions);
  for (;;) {
    await settled(page);
    const now = await page.evaluate(scrollPositions);
    if (now === before) return;
    before = now;
  }
}

describe.each([
  [1280, 800],
  [1440, 900],
])('at %i×%i', (width, height) => {
  it.each(screensByRole())('the screens of %s cut no text', async (login, screens) => {
    const page = await signedIn(browser, server, login, screens[0]!.path, { viewport: { width, height } });
    const found: Record<string, string[]> = {};
    for (const screen of screens) {
      await openScreen(page, screen);
      const cut = await cutTexts(page);
      if (await page.evaluate(scrollGridsSideways)) cut.push(...(await cutTexts(page)));
      if (cut.length > 0) found[screen.name] = [...new Set(cut)];
    }
    await page.context().close();
    expect(found).toEqual({});
  });
});

describe('the pay sheet’s life-cycle bar at 1280×800', () => {
  it('keeps its words at least 20 rem wide and clear of its buttons, in every state, registry shown or collapsed', async () => {
    const page = await signedIn(browser, server, 'findir', '/payroll/sheets', {
      viewport: { width: 1280, height: 800 },
    });
    await page
      .getByText(/\d+\sведомост/)
      .first()
      .waitFor();
    const sheets = await page.evaluate(() => [
      ...new Set(
        [...document.querySelectorAll<HTMLAnchorElement>('a[href*="f.sheet="]')].map((a) =>
          new URL(a.href).searchParams.get('f.sheet'),
        ),
      ),
    ]);
    const found: Record<string, unknown> = {};
    for (const list of ['', '&f.list=off']) {
      const states = new Set<string>();
      for (const sheet of sheets) {
        if (['approved', 'draft', 'paid', 'review'].every((s) => states.has(s))) break;
        await page.goto(appUrl(`/payroll/sheets?f.sheet=${sheet}${list}`));
        const bar = page.locator('[data-жизненный-цикл]');
        await bar.waitFor();
        await settled(page);
        const state = (await bar.getAttribute('data-жизненный-цикл')) ?? '';
        if (states.has(state)) continue;
        states.add(state);
        const seen = await bar.evaluate((el) => {
          // The state words with their explanation, and the row they share with the buttons.
          const column = el.querySelector('[data-состояние]')!.parentElement!;
          const words = column.getBoundingClientRect();
          const row = column.parentElement!.getBoundingClientRect();
          const over = [...el.querySelectorAll('button, input')]
            .map((b) => ({
              text: b.textContent?.trim() || b.getAttribute('id'),
              r: b.getBoundingClientRect(),
            }))
            .filter(
              ({ r }) =>
                r.left < words.right && r.right > words.left && r.top < words.bottom && r.bottom > words.top,
            )
            .map(({ text }) => text);
          return { width: Math.round(words.width), room: Math.round(Math.min(row.width, 320)), over };
        });
        if (seen.width < seen.room || seen.over.length > 0) found[`${state}${list}`] = seen;
      }
      expect([...states].sort()).toEqual(expect.arrayContaining(['approved', 'draft', 'paid', 'review']));
    }
    await page.context().close();
    expect(found).toEqual({});
  });
});
