// Benchmark: the data grid's cost must not grow with its rows. Builds the grid page (test/grid),
// opens it in Debian's Chromium with 10,000 rows × 40 columns and with 50 rows × 40 columns, and
// prints for each (a) the time to the first frame that holds the grid, (b) the frame time while
// the wheel scrolls the grid from top to bottom (median and 95th percentile from
// requestAnimationFrame, and the main thread's busy time per frame), (c) the time per cursor step
// while ↓ is held for 500 rows, and (d) the JavaScript heap after a garbage collection; then the
// goals with "met" or "short": a held ↓ step of the big grid within 16 ms of main-thread time and
// within 1.2× the small grid's, scroll and scrolling steps within 1.5×, the first frame within 2×.
//   cd web && npx tsx test/bench/grid.ts      (BENCH_LOADS=n loads per size, default 3;
//   BENCH_WALKS=n held walks, default 3; BENCH_AGAINST=<folder of another build of the grid page>
//   measures that build too, in turn; BENCH_TRACE=1 prints where a walk's time went)
// Decisions:
// - A script, not a timed test: the figures depend on the machine and its load, and a test that
//   fails on a busy machine teaches people to ignore it.
// - The 50-row grid cannot scroll 280,000 pixels or walk 500 rows, so it does the same number of
//   wheel notches and key steps back and forth between its ends; each figure is per frame or per
//   step, so the two sizes compare. A notch is 100 pixels, about three rows as a real wheel moves,
//   so the short grid's notches are whole ones too.
// - Loads and walks alternate between the sizes, so a slow moment of the machine falls on both.
// - Main-thread time comes from the browser's own task counter, which a headless frame clock
//   (a frame every 16.7 ms whatever the work) would otherwise hide.
// - A step of the 10,000-row grid scrolls it every time, while the 50-row grid scrolls only on the
//   steps beyond its first screen; the held-key figures mix both kinds, so the goal is judged on
//   the steps that scroll, measured one at a time in both grids.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Browser, CDPSession, Page } from 'playwright-core';
import { build } from 'vite';
import { launchBrowser } from '../e2e/harness';
import { serveDist } from '../static-server';
import { traced } from './trace';
import { againstFolder, machineLoad, verdict } from './verdict';

const web = fileURLToPath(new URL('../../', import.meta.url));
const LOADS = Number(process.env.BENCH_LOADS ?? 3);
const DAYS = 25; // 25 day columns beside the 15 others: 40 columns
const STEPS = 500;
const SETTLED = 200;
const WALKS = Number(process.env.BENCH_WALKS ?? 3);
// About three rows, as one notch of a mouse wheel.
const NOTCH = 100;
const BIG = 10_000;
const SMALL = 50;

const median = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)]!;
const percentile = (v: number[], p: number) =>
  [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))]!;

interface Figures {
  firstFrame: number;
  frameMedian: number;
  frameP95: number;
  busyPerFrame: number;
  stepWall: number;
  stepBusy: number;
  scrollingStep: number;
  heapMb: number;
}

async function busy(cdp: CDPSession): Promise<number> {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return (metrics.find((m) => m.name === 'TaskDuration')?.value ?? 0) * 1000;
}

async function open(browser: Browser, url: string, rows: number) {
  const context = await browser.newContext({ viewport: { width: 1360, height: 860 }, locale: 'ru-RU' });
  const page = await context.newPage();
  await page.goto(`${url}/?строк=${rows}&дней=${DAYS}`);
  await page.waitForFunction(() => window.сеткаПервыйКадр !== undefined);
  const firstFrame = await page.evaluate(() => window.сеткаПервыйКадр!);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return { page, cdp, firstFrame };
}

async function heapMb(cdp: CDPSession): Promise<number> {
  await cdp.send('HeapProfiler.collectGarbage');
  return (await cdp.send('Runtime.getHeapUsage')).usedSize / 1024 / 1024;
}

/**
 * Wheel notches over the grid, top to bottom; a grid too short for them goes back and forth.
 * Returns the frame times and the main thread's busy time per frame.
 */
async function scroll(page: Page, cdp: CDPSession, notches: number | null) {
  const grid = page.locator('[role=grid]');
  const box = (await grid.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  // A string, so the bundler of this script adds no helper names the page does not have.
  await page.evaluate(`(() => {
    window.кадры = [];
    window.стоп = false;
    let last = performance.now();
    const tick = (t) => {
      window.кадры.push(t - last);
      last = t;
      if (!window.стоп) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  })()`);
  const edge = (down: boolean) =>
    grid.evaluate(
      (el, d) => (d ? el.scrollTop + el.clientHeight >= el.scrollHeight - 1 : el.scrollTop <= 0),
      down,
    );
  const before = await busy(cdp);
  let done = 0;
  let down = true;
  for (;;) {
    if (notches === null ? await edge(true) : done >= notches) break;
    if (notches !== null && (await edge(down))) down = !down;
    await page.mouse.wheel(0, down ? NOTCH : -NOTCH);
    done++;
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const frames = (await page.evaluate(
    `(() => { window.стоп = true; return window.кадры.slice(1); })()`,
  )) as number[];
  return { frames, busyPerFrame: ((await busy(cdp)) - before) / Math.max(frames.length, 1), notches: done };
}

/** ↓ held for STEPS rows (a short grid turns at its ends, holding ↑ back); wall and busy ms per step. */
async function walk(page: Page, cdp: CDPSession, rows: number) {
  const grid = page.locator('[role=grid]');
  await grid.evaluate((el) => (el.scrollTop = 0));
  await page.locator('[data-cell="0:5"]').click();
  let row = 0;
  let dir = 1;
  const key = () => (dir > 0 ? 'ArrowDown' : 'ArrowUp');
  const turn = () => {
    if (row + dir > rows - 1 || row + dir < 0) dir = -dir;
    row += dir;
  };

  // Held: the key repeats as fast as the page takes it.
  const before = await busy(cdp);
  const started = performance.now();
  for (let i = 0; i < STEPS; i++) {
    const was = dir;
    turn();
    if (was !== dir) await page.keyboard.up(was > 0 ? 'ArrowDown' : 'ArrowUp');
    await page.keyboard.down(key());
  }
  await page.keyboard.up(key());
  await page.locator(`[data-cell="${row}:5"][aria-selected="true"]`).waitFor();
  const held = { wall: (performance.now() - started) / STEPS, busy: ((await busy(cdp)) - before) / STEPS };

  // One step at a time, each left to draw its frame: the main thread's work of that step alone,
  // and whether it scrolled the grid (the short grid's steps inside its screen do not).
  const settle = () =>
    grid.evaluate(
      (el) =>
        new Promise<number>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(el.scrollTop)))),
    );
  let top = await settle();
  const scrolling: number[] = [];
  for (let i = 0; i < SETTLED; i++) {
    turn();
    const b0 = await busy(cdp);
    await page.keyboard.press(key());
    const next = await settle();
    const b1 = await busy(cdp);
    if (next !== top) scrolling.push(b1 - b0);
    top = next;
  }
  return { ...held, scrollingStep: median(scrolling) };
}

interface Result {
  big: Figures;
  small: Figures;
  notches: number;
}

/** Every build at `urls` measured, loads and walks taking the builds and sizes in turn. */
async function run(browser: Browser, urls: string[]): Promise<Result[]> {
  type Opened = Awaited<ReturnType<typeof open>>;
  type Walk = Awaited<ReturnType<typeof walk>>;
  const each = urls.map(() => ({
    loads: { [BIG]: [], [SMALL]: [] } as Record<number, number[]>,
    walks: { [BIG]: [], [SMALL]: [] } as Record<number, Walk[]>,
    pages: {} as Record<number, Opened>,
  }));
  for (let i = 0; i < LOADS; i++) {
    for (const [b, url] of urls.entries()) {
      for (const rows of [BIG, SMALL]) {
        const opened = await open(browser, url, rows);
        each[b]!.loads[rows]!.push(opened.firstFrame);
        if (i === LOADS - 1) each[b]!.pages[rows] = opened;
        else await opened.page.context().close();
      }
    }
  }
  const results: Result[] = [];
  const heaps: Record<number, number>[] = [];
  const scrolls: {
    bigScroll: Awaited<ReturnType<typeof scroll>>;
    smallScroll: Awaited<ReturnType<typeof scroll>>;
  }[] = [];
  for (const e of each) {
    heaps.push({ [BIG]: await heapMb(e.pages[BIG]!.cdp), [SMALL]: await heapMb(e.pages[SMALL]!.cdp) });
    const bigScroll = await scroll(e.pages[BIG]!.page, e.pages[BIG]!.cdp, null);
    const smallScroll = await scroll(e.pages[SMALL]!.page, e.pages[SMALL]!.cdp, bigScroll.notches);
    scrolls.push({ bigScroll, smallScroll });
  }
  for (let i = 0; i < WALKS; i++) {
    for (const [b, e] of each.entries()) {
      for (const rows of [BIG, SMALL]) {
        const p = e.pages[rows]!;
        const step = () => walk(p.page, p.cdp, rows);
        e.walks[rows]!.push(
          b === 0 && i === 0
            ? await traced(browser, p.page, `held walk of ${rows} rows`, step)
            : await step(),
        );
      }
    }
  }
  for (const [b, e] of each.entries()) {
    for (const p of Object.values(e.pages)) await p.page.context().close();
    const { bigScroll, smallScroll } = scrolls[b]!;
    const figures = (rows: number, s: typeof bigScroll): Figures => ({
      firstFrame: median(e.loads[rows]!),
      frameMedian: median(s.frames),
      frameP95: percentile(s.frames, 0.95),
      busyPerFrame: s.busyPerFrame,
      stepWall: median(e.walks[rows]!.map((w) => w.wall)),
      stepBusy: median(e.walks[rows]!.map((w) => w.busy)),
      scrollingStep: median(e.walks[rows]!.map((w) => w.scrollingStep)),
      heapMb: heaps[b]![rows]!,
    });
    results.push({
      big: figures(BIG, bigScroll),
      small: figures(SMALL, smallScroll),
      notches: bigScroll.notches,
    });
  }
  return results;
}

const out = mkdtempSync(join(tmpdir(), 'zarn-bench-grid-'));
try {
  process.env.VITE_CONFIG_NATIVE_IGNORE_WARNING = 'true';
  await build({
    configFile: join(web, 'test/grid/vite.config.ts'),
    build: { outDir: out },
    logLevel: 'error',
  });
  const other = againstFolder();
  const sites = [await serveDist(out), ...(other ? [await serveDist(other)] : [])];
  const chrome = await launchBrowser();
  try {
    const loadBefore = await machineLoad();
    const [mine, theirs] = (await run(
      chrome.browser,
      sites.map((s) => s.url),
    )) as [Result, Result | undefined];
    const { big, small, notches } = mine;
    const rows: [string, keyof Figures, number][] = [
      ['first frame, ms from navigation', 'firstFrame', 0],
      ['scroll frame, median ms', 'frameMedian', 1],
      ['scroll frame, 95th percentile ms', 'frameP95', 1],
      ['scroll main-thread busy, ms per frame', 'busyPerFrame', 2],
      ['cursor step (↓ held), wall ms', 'stepWall', 2],
      ['cursor step (↓ held), main-thread busy ms', 'stepBusy', 2],
      ['cursor step that scrolls, main-thread ms', 'scrollingStep', 2],
      ['JS heap after GC, MB', 'heapMb', 1],
    ];
    const line = (a: string, b: string, c: string, d: string) =>
      `${a.padEnd(40)}${b.padStart(10)}${c.padStart(12)}${d.padStart(9)}\n`;
    let text = `grid benchmark: ${DAYS + 15} columns, ${LOADS} loads per size, ${notches} wheel notches of ${NOTCH} px, ${WALKS} × ${STEPS} cursor steps${theirs ? ', two builds in turn' : ''}\n`;
    text += `${loadBefore} before, ${await machineLoad()} after\n`;
    text += line('', `${SMALL} rows`, `${BIG} rows`, 'ratio');
    for (const [label, key, digits] of rows) {
      text += line(
        label,
        small[key].toFixed(digits),
        big[key].toFixed(digits),
        (big[key] / small[key]).toFixed(2),
      );
    }
    const ratio = (r: Result, k: keyof Figures) => r.big[k] / r.small[k];
    const judged = [
      {
        label: 'cursor step (↓ held), main-thread ms, 10,000 rows',
        value: big.stepBusy,
        goal: 16,
        unit: 'ms',
        against: theirs?.big.stepBusy,
      },
      {
        label: 'cursor step (↓ held), 10,000 : 50 rows',
        value: ratio(mine, 'stepBusy'),
        goal: 1.2,
        unit: '×',
        against: theirs && ratio(theirs, 'stepBusy'),
      },
      {
        label: 'cursor step that scrolls, 10,000 : 50 rows',
        value: ratio(mine, 'scrollingStep'),
        goal: 1.5,
        unit: '×',
        against: theirs && ratio(theirs, 'scrollingStep'),
      },
      {
        label: 'scroll frame p95, 10,000 : 50 rows',
        value: ratio(mine, 'frameP95'),
        goal: 1.5,
        unit: '×',
        against: theirs && ratio(theirs, 'frameP95'),
      },
      {
        label: 'scroll busy per frame, 10,000 : 50 rows',
        value: ratio(mine, 'busyPerFrame'),
        goal: 1.5,
        unit: '×',
        against: theirs && ratio(theirs, 'busyPerFrame'),
      },
      {
        label: 'first frame, 10,000 : 50 rows',
        value: ratio(mine, 'firstFrame'),
        goal: 2,
        unit: '×',
        against: theirs && ratio(theirs, 'firstFrame'),
      },
    ] as const;
    for (const j of judged) text += `${verdict(j)}\n`;
    if (theirs) {
      text += 'this build : the other, side by side (below 1 is quicker):\n';
      for (const [label, key] of rows) {
        text += `  ${label.padEnd(42)} 50 rows ${(small[key] / theirs.small[key]).toFixed(2)}   10,000 rows ${(big[key] / theirs.big[key]).toFixed(2)}\n`;
      }
    }
    process.stdout.write(text);
  } finally {
    await chrome.close();
    await Promise.all(sites.map((s) => s.close()));
  }
} finally {
  rmSync(out, { recursive: true, force: true });
}
