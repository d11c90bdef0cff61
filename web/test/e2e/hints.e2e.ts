// First-time hints end to end in Chromium against the fake server: the queue's hint opens beside
// the cases, over none of them, and whole inside the window.
// Decisions:
// - Hints are off under automation; the test turns them on with their own switch, on a new
//   profile, and opens the queue first so its lesson is the shell's one hint.
// - It waits for the bubble (a state); the coordinator's pause is the interface's own.
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let server: FakeServer;
beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

it('opens the queue’s hint beside the cases, covering none of them', async () => {
  const context = await newAppContext(chrome.browser, {
    server,
    viewport: { width: 1440, height: 900 },
    storage: { 'zarn.hints.show-in-automation': 'да' },
  });
  const page = await context.newPage();
  await page.goto(appUrl('/login?next=%2Fcases'));
  await page.getByLabel('Имя входа').fill('director');
  await page.getByLabel('Фраза для входа').fill('zarn-director');
  await page.getByRole('button', { name: 'Войти' }).click();
  const bubble = page.locator('[data-подсказка="дела-это-очередь"]');
  await bubble.waitFor();
  await expect.poll(() => bubble.getAttribute('data-state')).toBe('open');
  const placed = await page.evaluate(() => {
    const hint = document.querySelector('[data-подсказка]')!.getBoundingClientRect();
    const cards = [...document.querySelectorAll('[data-дело]')].map((c) => c.getBoundingClientRect());
    const overlaps = (a: DOMRect, b: DOMRect) =>
      a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    return {
      cards: cards.length,
      covered: cards.filter((c) => overlaps(hint, c)).length,
      inside: hint.top >= 0 && hint.left >= 0 && hint.bottom <= innerHeight && hint.right <= innerWidth,
    };
  });
  expect(placed).toEqual({ cards: 6, covered: 0, inside: true });
  await context.close();
});
