// Benchmark: the people register with the demo's 320 employees against the same register grown to
// 10,000. For each size it prints the time from opening /people/employees to the first rows
// painted, the heap in use after that, the time from a search keystroke to the next frame, from
// pressing Enter in the search to the rows of the server's answer painted (the round trip
// included), from choosing a state tab to its rows painted (no request: the tabs divide the one
// answer), and what the stored copy of the cache holds afterwards; the search of the big register
// beside its goal with "met" or "short".
//   cd web && npm run build && npx tsx test/bench/people-register.ts
//   (BENCH_LOADS=n loads and searches of each size, BENCH_DEBUG=1 the steps as they pass,
//   BENCH_AGAINST=<folder of another build> measures that build too, load by load in turn,
//   BENCH_TRACE=1 prints where the main thread's time went during this build's last search,
//   BENCH_DIST=<folder> measures that build as this one (a build made with `npx vite build
//   --minify false --outDir <folder>` names its functions in the trace))
// Decisions:
// - Each load drops the stored cache and opens the register afresh, so the first rows wait for
//   the server's answer and the search is never answered from an earlier one; the session stays.
// - "Painted" is the second animation frame after the awaited change appeared, on the page's own
//   clock, noticed by a mutation observer; actions are dispatched inside the page, so the driver's
//   round trip is not counted.
// - A search counts as applied when the rows of its own answer are painted: the address holds the
//   text, the caption speaks of the whole register (no state tab), and its number is below the
//   register's size. The list drawn over the previous answer while the search travels does not
//   count.
// - The text is put into the box and Enter pressed in one go inside the page, so the box's own
//   pause before applying by itself never runs out first, however slow the machine.
// - Tab switches are measured after the stored copy has been written: the write serialises the
//   whole cache on the main thread, and a switch that met it would measure the write.
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { launchBrowser, newAppContext, startFakeServer } from '../e2e/harness';
import { serveDist } from '../static-server';
import { traced } from './trace';
import { againstFolder, machineLoad, verdict } from './verdict';

const LOADS = Number(process.env.BENCH_LOADS ?? 3);
const SEARCH = 'Иван';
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

const caption = `(document.querySelector('[data-список] h2')?.textContent ?? '')`;
const searchBox = `document.querySelector('input[type=search][aria-label^="Поиск человека"]')`;

/** Puts the text into the search box (as typing would) and presses Enter there, in one task. */
const typeAndEnter = (text: string) => `(() => {
  const box = ${searchBox};
  box.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, ${JSON.stringify(text)});
  box.dispatchEvent(new Event('input', { bubbles: true }));
  box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
})()`;

/** The rows of the search's own answer: the whole register's caption, narrowed below its size. */
const narrowed = (size: number) =>
  `location.search.startsWith('?q=') && !${caption}.includes('·') && ${caption}.includes('человек') && Number(${caption}.replace(/\\D/g, '')) < ${size} && document.querySelector('[data-строки-реестра] a') !== null`;

interface Figures {
  first: number[];
  heap: number[];
  searches: number[];
  rendered: number;
  keys: number[];
  tabs: number[];
  stored: { chars: number; register: boolean; queries: number };
}

const dist =
  process.env.BENCH_DIST ?? fileURLToPath(new URL('../../dist/', import.meta.url)).replace(/\/$/, '');
const other = againstFolder();
const [fake, chrome, ...sites] = await Promise.all([
  startFakeServer(),
  launchBrowser(),
  serveDist(dist),
  ...(other ? [serveDist(other)] : []),
]);

async function signIn(web: string) {
  const context = await newAppContext(chrome.browser, { server: fake });
  const page = await context.newPage();
  await page.goto(new URL('/login', web).href);
  await page.getByLabel('Имя входа').fill('hr');
  await page.getByLabel('Фраза для входа').fill('zarn-hr');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  debug('signed in');
  return { page, cdp: await context.newCDPSession(page) };
}

async function openFresh(page: Page, web: string) {
  await page.evaluate(() => localStorage.removeItem('zarn.query-cache'));
  await page.goto(new URL('/people/employees', web).href);
  return nextPaint(page, `document.querySelector('[data-строки-реестра] a') !== null`);
}

try {
  const loadBefore = await machineLoad();
  const lines: string[] = [];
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
    const sessions = [];
    for (const site of sites) sessions.push({ web: site.url, ...(await signIn(site.url)) });
    const builds: Figures[] = sessions.map(() => ({
      first: [],
      heap: [],
      searches: [],
      rendered: 0,
      keys: [],
      tabs: [],
      stored: { chars: 0, register: false, queries: 0 },
    }));

    for (let i = 0; i < LOADS; i++) {
      for (const [b, { page, cdp, web }] of sessions.entries()) {
        const f = builds[b]!;
        f.first.push(await openFresh(page, web));
        await cdp.send('HeapProfiler.collectGarbage');
        f.heap.push((await cdp.send('Runtime.getHeapUsage')).usedSize);
        f.rendered = await page.locator('[data-строки-реестра] a').count();
        const search = () => actToPaint(page, typeAndEnter(SEARCH), narrowed(size));
        f.searches.push(
          b === 0 && i === LOADS - 1
            ? await traced(chrome.browser, page, `register of ${size}: search applied`, search)
            : await search(),
        );
        debug(`load ${i} of build ${b} done`);
      }
    }

    for (const [b, { page, web }] of sessions.entries()) {
      const f = builds[b]!;
      await openFresh(page, web);
      await page.getByRole('searchbox', { name: /Поиск человека/ }).focus();
      for (const letter of SEARCH) f.keys.push(await letterToFrame(page, letter));
      debug('keys done');

      const opened = Date.now();
      await openFresh(page, web);
      // The stored copy is written at most once a second: wait for the write after the load, so
      // the tab switches below are not measured against the write's own work.
      await page.waitForFunction(
        `(JSON.parse(localStorage.getItem('zarn.query-cache') ?? '{"timestamp":0}').timestamp ?? 0) > ${opened}`,
      );
      for (const [tab, tail] of [
        ['reserve', 'резерв'],
        ['on_shift', 'на вахте'],
        ['fired', 'уволены'],
      ]) {
        f.tabs.push(
          await actToPaint(
            page,
            `document.querySelector('[data-вкладка="${tab}"]').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }))`,
            `${caption}.includes('${tail}')`,
          ),
        );
      }
      debug('tabs done');
      f.stored = await page.evaluate(() => {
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
      await page.context().close();
    }

    const [mine, theirs] = builds as [Figures, Figures | undefined];
    lines.push(
      `people register, ${size} employees: first rows painted ${median(mine.first).toFixed(0)} ms after opening ` +
        `(median of ${LOADS}); heap in use ${(median(mine.heap) / 1024 / 1024).toFixed(1)} MB; ` +
        `${mine.rendered} row links in the page; keystroke to next frame ${median(mine.keys).toFixed(0)} ms ` +
        `(worst ${Math.max(...mine.keys).toFixed(0)}); search applied to its rows painted ${median(mine.searches).toFixed(0)} ms ` +
        `(each: ${mine.searches.map((s) => s.toFixed(0)).join(', ')}); ` +
        `tab switch to rows painted ${median(mine.tabs).toFixed(0)} ms; stored cache ${(mine.stored.chars / 1024 / 1024).toFixed(1)} M ` +
        `characters, ${mine.stored.queries} queries, register ${mine.stored.register ? 'kept' : 'dropped by the overflow rule'}`,
    );
    if (theirs) {
      lines.push(
        `  the other build: first rows ${median(theirs.first).toFixed(0)} ms, search ${median(theirs.searches).toFixed(0)} ms ` +
          `(each: ${theirs.searches.map((s) => s.toFixed(0)).join(', ')}), tab switch ${median(theirs.tabs).toFixed(0)} ms, ` +
          `keystroke ${median(theirs.keys).toFixed(0)} ms`,
      );
    }
    if (size === 10_000) {
      lines.push(
        verdict({
          label: `register of ${size}: search applied → its rows painted, median`,
          value: median(mine.searches),
          goal: 50,
          unit: 'ms',
          against: theirs && median(theirs.searches),
        }),
      );
    }
  }
  process.stdout.write(`${loadBefore} before, ${await machineLoad()} after\n${lines.join('\n')}\n`);
} finally {
  await Promise.all([chrome.close(), fake.close(), ...sites.map((s) => s.close())]);
}
