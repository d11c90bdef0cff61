// The start page paints its start frame in the saved theme before any script of the interface
// runs: the stored Russian words decide, anything else follows the system, and storage that throws
// leaves the page light. The interface's scripts are held back so the frame itself is measured,
// and the colour is read from painted pixels, not from a class name. The interface then appears
// on the same colour, and the page under it carries it too.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { appUrl, launchBrowser, type LaunchedBrowser } from './harness';

const LIGHT = [245, 247, 250]; // hsl(216 33.33% 97.06%)
const DARK = [24, 27, 37]; // hsl(226.15 21.31% 11.96%)

let chrome: LaunchedBrowser;
beforeAll(async () => {
  chrome = await launchBrowser();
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

  it.each([
    ['тёмная', DARK, 'rgb(14, 18, 27)'],
    ['светлая', LIGHT, 'rgb(255, 255, 255)'],
  ] as const)(
    'in the %s theme the sign-in screen appears on the start frame’s colour, over a page of it',
    async (stored, expected, plate) => {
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
      expect(ground).toEqual([`rgb(${expected.join(', ')})`, `rgb(${expected.join(', ')})`]);
      // The product mark's plate is the card's own surface: no white disc in the dark.
      const markPlate = await page.$eval(
        'header img',
        (img) => getComputedStyle(img.parentElement!).backgroundColor,
      );
      expect(markPlate).toBe(plate);
      await page.context().close();
    },
  );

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
