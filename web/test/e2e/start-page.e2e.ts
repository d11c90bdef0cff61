// The start page paints its start frame in the saved theme before any script of the interface
// runs: the stored Russian words decide, anything else follows the system, and storage that throws
// leaves the page light. The interface's scripts are held back so the frame itself is measured,
// and the colour is read from painted pixels, not from a class name. The interface then lies on
// its theme's page ground, and the page under it carries that ground too. On a new profile the
// sign-in card is laid out once, in its own typeface: the subsets it draws are preloaded.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { appUrl, testBrowser, type LaunchedBrowser } from './harness';

const LIGHT = [245, 247, 250]; // hsl(216 33.33% 97.06%), the frame and the light page ground
const DARK = [14, 18, 27]; // hsl(221.54 31.71% 8.04%), the dark frame
const DARK_GROUND = [24, 27, 37]; // hsl(226.15 21.31% 11.96%), the dark page ground of the interface

let chrome: LaunchedBrowser;
beforeAll(async () => {
  chrome = await testBrowser();
});
afterAll(() => chrome.close());

async function startFrame(
  colorScheme: 'light' | 'dark',
  init: string,
  { scripts = false, path = '/', ready = '#каркас-запуска img' } = {},
): Promise<{ pixel: number[]; page: Page }> {
  const context = await chrome.browser.newContext({ colorScheme, viewport: { width: 400, height: 300 } });
  await context.addInitScript(init);
  const page = await context.newPage();
  if (!scripts) await page.route('**/assets/*.js', (route) => route.abort());
  await page.goto(appUrl(path));
  await page.waitForSelector(ready);
  const shot = await page.screenshot({ type: 'png' });
  // Decode the screenshot in a blank page and read a pixel away from the centred icon.
  const probe = await context.newPage();
  const pixel = await probe.evaluate(async (b64: string) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.width;
    canvas.height = img.height;
    const g = canvas.getContext('2d')!;
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(10, 10, 1, 1).data.slice(0, 3));
  }, shot.toString('base64'));
  return { pixel, page };
}

const store = (value: string | null) =>
  value === null ? '' : `localStorage.setItem('zarn.theme', ${JSON.stringify(value)});`;

describe('start frame theme', () => {
  it.each([
    ['тёмная', 'light', DARK],
    ['светлая', 'dark', LIGHT],
    [null, 'dark', DARK],
    [null, 'light', LIGHT],
    ['система', 'dark', DARK],
    ['dark', 'light', LIGHT],
    ['dark', 'dark', DARK],
  ] as const)('stored %s with the system %s', async (stored, scheme, expected) => {
    const { pixel, page } = await startFrame(scheme, store(stored));
    expect(pixel).toEqual(expected);
    await page.context().close();
  });

  // The root keeps the frame's colour (what an overscroll shows), the body the interface's ground.
  it.each([
    ['тёмная', DARK_GROUND, DARK, 'rgb(14, 18, 27)'],
    ['светлая', LIGHT, LIGHT, 'rgb(255, 255, 255)'],
  ] as const)(
    'in the %s theme the sign-in screen lies on the page ground, over a page of it',
    async (stored, expected, frame, plate) => {
      const { pixel, page } = await startFrame('light', store(stored), {
        scripts: true,
        path: '/login',
        ready: 'input[name="username"]',
      });
      expect(pixel).toEqual(expected);
      const ground = await page.evaluate(() => [
        getComputedStyle(document.documentElement).backgroundColor,
        getComputedStyle(document.body).backgroundColor,
      ]);
      expect(ground).toEqual([`rgb(${frame.join(', ')})`, `rgb(${expected.join(', ')})`]);
      // The product mark's plate is the card's own surface: no white disc in the dark.
      const markPlate = await page.$eval(
        'header img',
        (img) => getComputedStyle(img.parentElement!).backgroundColor,
      );
      expect(markPlate).toBe(plate);
      await page.context().close();
    },
  );

  it('lays the sign-in card out once, in its own typeface, on a new profile', async () => {
    const context = await chrome.browser.newContext({ viewport: { width: 1280, height: 800 } });
    // At the card's first appearance, before anything else runs: the width of its line of text.
    await context.addInitScript(() => {
      const width = (): number | null => {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
          if (!n.textContent?.startsWith('Войдите по имени')) continue;
          const range = document.createRange();
          range.selectNodeContents(n);
          return range.getBoundingClientRect().width;
        }
        return null;
      };
      const w = window as unknown as { __lineWidth: () => number | null; __firstWidth?: number | null };
      w.__lineWidth = width;
      new MutationObserver((_, observer) => {
        if (!document.querySelector('input[name="username"]')) return;
        observer.disconnect();
        w.__firstWidth = width();
      }).observe(document, { childList: true, subtree: true });
    });
    const page = await context.newPage();
    const fonts = new Map<string, Promise<void>>();
    page.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (!path.startsWith('/fonts/')) return;
      fonts.set(
        path,
        new Promise<void>((done) => {
          const end = (r: typeof request) => r === request && done();
          page.on('requestfinished', end);
          page.on('requestfailed', end);
        }),
      );
    });
    // The bundle waits for the fonts asked for before it (none were, before the preloads), so the
    // card's first frame meets them in memory however the two downloads happen to race.
    const beforeBundle: string[] = [];
    await page.route('**/assets/index-*.js', async (route) => {
      beforeBundle.push(...fonts.keys());
      await Promise.all(fonts.values());
      await route.continue();
    });
    await page.goto(appUrl('/login'));
    await page.waitForSelector('input[name="username"]');
    const [first, settledWidth] = await page.evaluate(async () => {
      await document.fonts.ready;
      const w = window as unknown as { __lineWidth: () => number | null; __firstWidth?: number | null };
      return [w.__firstWidth, w.__lineWidth()];
    });
    expect(first).toBeGreaterThan(0);
    expect(first).toBe(settledWidth);
    expect(beforeBundle.sort()).toEqual(['/fonts/inter-cyrillic.woff2', '/fonts/inter-latin.woff2']);
    await context.close();
  });

  it('stays light when local storage throws, even with a dark system', async () => {
    const { pixel, page } = await startFrame(
      'dark',
      "Object.defineProperty(window, 'localStorage', { get() { throw new Error('storage denied'); } });",
    );
    expect(pixel).toEqual(LIGHT);
    expect(await page.title()).toBe('Зарн');
    await page.context().close();
  });

  it('answers any interface address with the start page', async () => {
    const context = await chrome.browser.newContext();
    const page = await context.newPage();
    const response = await page.goto(appUrl('/people/employees?q=%D0%98%D0%B2'));
    expect(response?.headers()['content-type']).toMatch(/^text\/html/);
    expect(await page.locator('html').getAttribute('lang')).toBe('ru');
    await context.close();
  });
});
