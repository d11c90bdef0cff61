// Every section's main screens at the two window widths people use (1280×800 and 1440×900): no
// text is cut without its whole text being reachable.
// Decisions:
// - Cut is measured, never looked at in pixels: a text element whose content is wider than its
//   clipping box (scroll width above client width), text running past a clipping ancestor's edge,
//   a line-clamped text taller than its box, a tab not wholly shown in its strip (outside it or
//   under its arrow), a column header partly under the pinned column.
// - Reachable means the whole text can be read: a `title` holding it on the element or an
//   ancestor, present or given on hover, or the tooltip the element opens on hover (opened and
//   read). The hover is real: the pointer rests on the element.
// - A box the person can scroll (overflow auto or scroll) is not a cut: the rest is a scroll away.
//   A grid is scrolled sideways once, past the middle of its first scrolling column, because that
//   is where a pinned column can cover the header beside it.
// - Text hidden from sight (zero opacity, visually hidden, collapsed) is not looked at. Measured
//   once the typeface is ready, every finite transition has run and no box still scrolls.
// - The pay sheet's life-cycle bar is measured on its own, in every state and with the registry
//   shown and collapsed: its words once narrowed to some 70 points and ran under its buttons, which
//   cuts nothing and so escapes the sweep.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, launchBrowser, settled, startFakeServer, type LaunchedBrowser } from './harness';
import { signedIn } from './people-kit';
import { openScreen, screensByRole } from './screens';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([launchBrowser(), startFakeServer()]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});

const ПРОБА = 'data-layout-probe';

interface Cut {
  text: string;
  /** The probe's number on the element, to hover it; null for a cut no hover can mend. */
  probe: number | null;
  /** The element opens a tooltip on hover. */
  tooltip: boolean;
}

/** The texts cut on the page, with the elements that may still show them whole in a tooltip. */
function cutCandidates(page: Page): Promise<Cut[]> {
  return page.evaluate((attr) => {
    const out: { text: string; probe: number | null; tooltip: boolean }[] = [];
    for (const e of document.querySelectorAll(`[${attr}]`)) e.removeAttribute(attr);
    const norm = (s: string) => s.replace(/\s+/g, ' ').trim();
    const clips = (s: CSSStyleDeclaration) => s.overflowX === 'hidden' || s.overflowX === 'clip';
    const scrolls = (s: CSSStyleDeclaration) => s.overflowX === 'auto' || s.overflowX === 'scroll';
    const unseen = (el: Element) => {
      for (let e: Element | null = el; e && e !== document.body; e = e.parentElement) {
        const s = getComputedStyle(e);
        if (s.opacity === '0' || s.visibility === 'hidden') return true;
        if (s.clip === 'rect(0px, 0px, 0px, 0px)' || s.clipPath === 'inset(50%)') return true;
      }
      const r = el.getBoundingClientRect();
      return r.width <= 1 || r.height <= 1;
    };
    const titled = (el: Element, text: string) => {
      for (let e: Element | null = el; e; e = e.parentElement) {
        const t = e.getAttribute('title');
        if (t !== null && norm(t).includes(text)) return true;
      }
      return false;
    };
    /** The nearest clipping ancestor before any box the person can scroll. */
    const clipper = (el: Element) => {
      for (let e = el.parentElement; e && e !== document.body; e = e.parentElement) {
        const s = getComputedStyle(e);
        if (scrolls(s)) return null;
        if (clips(s)) return e;
      }
      return null;
    };
    const tooltipTrigger = (el: Element) =>
      el.closest(
        '[data-state="closed"]:not([role]):not([aria-expanded]):not([aria-pressed]):not([aria-checked])',
      );
    let probes = 0;
    const report = (el: Element, text: string) => {
      if (titled(el, text)) return;
      // Looked at where the screen shows it: wholly in the window and on top at its middle, so the
      // pointer can rest on it without scrolling anything.
      const r = el.getBoundingClientRect();
      if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) return;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!hit || !(el.contains(hit) || hit.contains(el))) return;
      el.setAttribute(attr, String(probes));
      out.push({ text, probe: probes++, tooltip: tooltipTrigger(el) !== null });
    };

    for (const el of document.querySelectorAll<HTMLElement>('body *')) {
      if (el.closest('[aria-hidden="true"], [data-печать="скрыть"], svg, input, textarea, select, option'))
        continue;
      const own = [...el.childNodes].some(
        (n) => n.nodeType === Node.TEXT_NODE && norm(n.textContent ?? '') !== '',
      );
      if (!own || el.getClientRects().length === 0 || unseen(el)) continue;
      const text = norm(el.textContent ?? '');
      const style = getComputedStyle(el);
      if (clips(style) && el.scrollWidth > el.clientWidth + 1) {
        report(el, text);
        continue;
      }
      if (style.webkitLineClamp !== 'none' && el.scrollHeight > el.clientHeight + 1) {
        report(el, text);
        continue;
      }
      // Text running past a clipping ancestor's edge (wholly outside it is not shown, not cut).
      const box = clipper(el);
      if (!box) continue;
      const b = box.getBoundingClientRect();
      for (const n of el.childNodes) {
        if (n.nodeType !== Node.TEXT_NODE || norm(n.textContent ?? '') === '') continue;
        const range = document.createRange();
        range.selectNodeContents(n);
        const r = range.getBoundingClientRect();
        if ((r.left < b.right && r.right > b.right + 1) || (r.left < b.left - 1 && r.right > b.left)) {
          report(el, text);
          break;
        }
      }
    }

    // A tab is whole or not shown: both of its ends are on top at its middle height.
    for (const tab of document.querySelectorAll<HTMLElement>('[role="tab"]')) {
      if (tab.getClientRects().length === 0 || unseen(tab)) continue;
      const r = tab.getBoundingClientRect();
      const y = r.top + r.height / 2;
      if (y < 0 || y > innerHeight) continue;
      const whole = [r.left + 2, r.right - 2].every((x) => {
        const hit = document.elementFromPoint(x, y);
        return hit !== null && tab.contains(hit);
      });
      if (!whole)
        out.push({
          text: `tab «${norm(tab.textContent ?? '')}» is not wholly shown`,
          probe: null,
          tooltip: false,
        });
    }

    // A column header beside the pinned column is either wholly beside it or wholly under it.
    for (const row of document.querySelectorAll('[role="row"]')) {
      const heads = [...row.querySelectorAll<HTMLElement>(':scope > [role="columnheader"]')];
      const pinned = heads.filter((h) => getComputedStyle(h).left !== 'auto');
      if (pinned.length === 0) continue;
      const edge = Math.max(...pinned.map((h) => h.getBoundingClientRect().right));
      for (const h of heads) {
        if (pinned.includes(h)) continue;
        const r = h.getBoundingClientRect();
        if (r.left < edge - 1 && r.right > edge + 1) {
          const text = `header «${norm(h.textContent ?? '')}» partly under the pinned column`;
          out.push({ text, probe: null, tooltip: false });
        }
      }
    }
    return out;
  }, ПРОБА);
}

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
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  await untilStill(page);
  const out: string[] = [];
  for (const cut of await cutCandidates(page)) {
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
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getComputedTiming().endTime !== Infinity)
        .map((a) => a.finished.catch(() => undefined)),
    ).then(() => undefined),
  );
  const positions = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('*')]
        .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
        .map((e) => `${e.scrollLeft}:${e.scrollTop}`)
        .join(' '),
    );
  let before = await positions();
  for (;;) {
    await settled(page);
    const now = await positions();
    if (now === before) return;
    before = now;
  }
}

/** Scrolls every grid that scrolls sideways to just past the middle of its first scrolling column. */
async function scrollGridsSideways(page: Page): Promise<boolean> {
  return page.evaluate(async () => {
    const grids = [...document.querySelectorAll<HTMLElement>('[role="grid"]')].filter(
      (g) => g.scrollWidth > g.clientWidth + 1,
    );
    await Promise.all(
      grids.map((g) => {
        const heads = [...g.querySelectorAll<HTMLElement>('[role="columnheader"]')];
        const first = heads.find((h) => getComputedStyle(h).left === 'auto');
        if (!first) return undefined;
        const pinned = heads.filter((h) => getComputedStyle(h).left !== 'auto');
        const edge = pinned.length ? Math.max(...pinned.map((h) => h.offsetLeft + h.offsetWidth)) : 0;
        const before = g.scrollLeft;
        return new Promise<void>((done) => {
          g.addEventListener('scrollend', () => done(), { once: true });
          g.scrollTo({ left: first.offsetLeft - edge + first.offsetWidth * 0.6, behavior: 'instant' });
          // A scroll that ends where it started (snapped back) fires no end.
          if (g.scrollLeft === before) done();
        });
      }),
    );
    return grids.length > 0;
  });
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
      if (await scrollGridsSideways(page)) cut.push(...(await cutTexts(page)));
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
