// Benchmark: the people register with the demo's 320 employees against the same register grown to
// 10,000. For each size it prints the time from opening /people/employees to the first rows
// painted, the heap in use after that, the time from a search keystroke to the next frame, from
// pressing Enter to the narrowed rows painted (a server round trip included), from choosing a state
// tab to its rows painted (no request: the tabs divide the one answer), and what the stored copy of
// the cache holds afterwards. The server sends the whole register in one answer, so the list draws
// only the rows in view; these figures show that it stays responsive at ten thousand.
//   cd web && npm run build && npx tsx test/bench/people-register.ts
//   (BENCH_LOADS=n loads of each size, BENCH_DEBUG=1 the steps as they pass)
// Decisions:
// - Each load drops the stored cache first, so the first rows wait for the server's answer and
//   never come from the previous load; the session stays.
// - "Painted" is the second animation frame after the awaited change appeared, on the page's own
//   clock, noticed by a mutation observer; actions are dispatched inside the page, so the driver's
//   round trip is not counted.
// - Tab switches are measured after the stored copy has been written: the write serialises the
//   whole cache on the main thread, and a switch that met it would measure the write.
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { launchBrowser, newAppContext, startFakeServer } from '../e2e/harness';
import { serveDist } from '../static-server';

const LOADS = Number(process.env.BENCH_LOADS ?? 3);
const debug = (what: string) => process.env.BENCH_DEBUG && process.stderr.write(`${what}\n`);
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

/**
 * Resolves with the page time at which the frame after `ready` first held true was painted. Page
 * scripts go as text: the bundler of this file names functions with a helper the page lacks.
 */
function nextPaint(page: Page, ready: string): Promise<number> {
  return page.evaluate(`new Promise((resolve) => {
    const check = () => Boolean(${ready});
    const done = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    if (check()) return done();
    const watch = new MutationObserver(() => {
      if (!check()) return;
      watch.disconnect();
      done();
    });
    watch.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  })`) as Promise<number>;
}

/** Runs `act` in the page and answers the time until the frame after `ready` held true. */
function actToPaint(page: Page, act: string, ready: string): Promise<number> {
  return page.evaluate(`new Promise((resolve) => {
    const check = () => Boolean(${ready});
    const start = performance.now();
    const watch = new MutationObserver(() => {
      if (!check()) return;
      watch.disconnect();
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - start)));
    });
    watch.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    ${act};
  })`) as Promise<number>;
}

/** The time from a letter typed into the focused field to the frame after it. */
async function letterToFrame(page: Page, letter: string): Promise<number> {
  await page.evaluate(`window.__кадр = new Promise((resolve) => {
    document.activeElement.addEventListener('input', () => {
      const start = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - start)));
    }, { once: true });
  }); undefined`);
  await page.keyboard.type(letter);
  return (await page.evaluate('window.__кадр')) as number;
}

const dist = fileURLToPath(new URL('../../dist/', import.meta.url)).replace(/\/$/, '');
const [fake, web, chrome] = await Promise.all([startFakeServer(), serveDist(dist), launchBrowser()]);
try {
  for (const size of [320, 10_000]) {
    fake.reset();
    if (size > 320) {
      const grown = await fetch(`${fake.url}/__fake/people/grow`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ count: size }),
      });
      if (!grown.ok) throw new Error(`grow answered ${grown.status}`);
    }
    const context = await newAppContext(chrome.browser, { server: fake });
    const page = await context.newPage();
    await page.goto(new URL('/login', web.url).href);
    await page.getByLabel('Имя входа').fill('hr');
    await page.getByLabel('Фраза для входа').fill('zarn-hr');
    await page.getByRole('button', { name: 'Войти' }).click();
    await page.waitForURL((url) => url.pathname !== '/login');
    debug('signed in');
    const cdp = await context.newCDPSession(page);

    const first: number[] = [];
    const heap: number[] = [];
    for (let i = 0; i < LOADS; i++) {
      await page.evaluate(() => localStorage.removeItem('zarn.query-cache'));
      await page.goto(new URL('/people/employees', web.url).href);
      first.push(await nextPaint(page, `document.querySelector('[data-строки-реестра] a') !== null`));
      await cdp.send('HeapProfiler.collectGarbage');
      heap.push((await cdp.send('Runtime.getHeapUsage')).usedSize);
    }
    debug('loads done');
    const rendered = await page.locator('[data-строки-реестра] a').count();

    const search = page.getByRole('searchbox', { name: /Поиск человека/ });
    await search.focus();
    const keyTimes: number[] = [];
    for (const letter of 'Иван') {
      keyTimes.push(await letterToFrame(page, letter));
    }
    debug('keys done');
    const caption = `(document.querySelector('[data-список] h2')?.textContent ?? '')`;
    const narrowed = await actToPaint(
      page,
      `document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))`,
      `location.search.startsWith('?q=') && !${caption}.includes('на вахте') && ${caption}.includes('человек')`,
    );

    debug('narrowed');
    const opened = Date.now();
    await page.goto(new URL('/people/employees', web.url).href);
    await page.locator('[data-строки-реестра] a').first().waitFor();
    // The stored copy is written at most once a second: wait for the write after the load, so
    // the tab switches below are not measured against the write's own work.
    await page.waitForFunction(
      `(JSON.parse(localStorage.getItem('zarn.query-cache') ?? '{"timestamp":0}').timestamp ?? 0) > ${opened}`,
    );
    const tabTimes: number[] = [];
    for (const [tab, tail] of [
      ['reserve', 'резерв'],
      ['on_shift', 'на вахте'],
      ['fired', 'уволены'],
    ]) {
      tabTimes.push(
        await actToPaint(
          page,
          `document.querySelector('[data-вкладка="${tab}"]').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }))`,
          `${caption}.includes('${tail}')`,
        ),
      );
    }
    debug('tab done');
    const stored = await page.evaluate(() => {
      const raw = localStorage.getItem('zarn.query-cache');
      if (!raw) return { chars: 0, register: false, queries: 0 };
      const copy = JSON.parse(raw) as { clientState: { queries: { queryKey: unknown[] }[] } };
      return {
        chars: raw.length,
        queries: copy.clientState.queries.length,
        register: copy.clientState.queries.some(
          (q) => q.queryKey[0] === 'people' && q.queryKey[1] === 'employees',
        ),
      };
    });

    process.stdout.write(
      `people register, ${size} employees: first rows painted ${median(first).toFixed(0)} ms after opening ` +
        `(median of ${LOADS}); heap in use ${(median(heap) / 1024 / 1024).toFixed(1)} MB; ` +
        `${rendered} row links in the page; keystroke to next frame ${median(keyTimes).toFixed(0)} ms ` +
        `(worst ${Math.max(...keyTimes).toFixed(0)}); search applied to rows painted ${narrowed.toFixed(0)} ms; ` +
        `tab switch to rows painted ${median(tabTimes).toFixed(0)} ms; stored cache ${(stored.chars / 1024 / 1024).toFixed(1)} M ` +
        `characters, ${stored.queries} queries, register ${stored.register ? 'kept' : 'dropped by the overflow rule'}\n`,
    );
    await context.close();
  }
} finally {
  await chrome.close();
  await web.close();
  await fake.close();
}
