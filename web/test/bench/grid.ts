// Benchmark: the data grid's cost must not grow with its rows. Builds the grid page (test/grid),
// opens it in Debian's Chromium with 10,000 rows × 40 columns and with 50 rows × 40 columns, and
// prints for each (a) the time to the first frame that holds the grid, (b) the frame time while
// the wheel scrolls the grid from top to bottom (median and 95th percentile from
// requestAnimationFrame, and the main thread's busy time per frame), (c) the time per cursor step
// while ↓ is held for 500 rows, and (d) the JavaScript heap after a garbage collection; then the
// ratios 10,000 : 50 against the goals (scroll and cursor within 1.5×, first frame under 2×).
//   cd web && npx tsx test/bench/grid.ts      (BENCH_LOADS=n loads per size, default 3)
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

const web = fileURLToPath(new URL('../../', import.meta.url));
const LOADS = Number(process.env.BENCH_LOADS ?? 3);
const DAYS = 25; // 25 day columns beside the 15 others: 40 columns
const STEPS = 500;
const SETTLED = 200;
const WALKS = 3;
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

async function run(
  browser: Browser,
  url: string,
): Promise<{ big: Figures; small: Figures; notches: number }> {
  const loads: Record<number, number[]> = { [BIG]: [], [SMALL]: [] };
  const walks: Record<number, Awaited<ReturnType<typeof walk>>[]> = { [BIG]: [], [SMALL]: [] };
  const pages: Record<number, Awaited<ReturnType<typeof open>>> = {};
  for (let i = 0; i < LOADS; i++) {
    for (const rows of [BIG, SMALL]) {
      const opened = await open(browser, url, rows);
      loads[rows]!.push(opened.firstFrame);
      if (i === LOADS - 1) pages[rows] = opened;
      else await opened.page.context().close();
    }
  }
  const heap: Record<number, number> = {
    [BIG]: await heapMb(pages[BIG]!.cdp),
    [SMALL]: await heapMb(pages[SMALL]!.cdp),
  };
  const bigScroll = await scroll(pages[BIG]!.page, pages[BIG]!.cdp, null);
  const smallScroll = await scroll(pages[SMALL]!.page, pages[SMALL]!.cdp, bigScroll.notches);
  for (let i = 0; i < WALKS; i++) {
    for (const rows of [BIG, SMALL]) walks[rows]!.push(await walk(pages[rows]!.page, pages[rows]!.cdp, rows));
  }
  for (const p of Object.values(pages)) await p.page.context().close();
  const figures = (rows: number, s: typeof bigScroll): Figures => ({
    firstFrame: median(loads[rows]!),
    frameMedian: median(s.frames),
    frameP95: percentile(s.frames, 0.95),
    busyPerFrame: s.busyPerFrame,
    stepWall: median(walks[rows]!.map((w) => w.wall)),
    stepBusy: median(walks[rows]!.map((w) => w.busy)),
    scrollingStep: median(walks[rows]!.map((w) => w.scrollingStep)),
    heapMb: heap[rows]!,
  });
  return { big: figures(BIG, bigScroll), small: figures(SMALL, smallScroll), notches: bigScroll.notches };
}

const out = mkdtempSync(join(tmpdir(), 'zarn-bench-grid-'));
try {
  process.env.VITE_CONFIG_NATIVE_IGNORE_WARNING = 'true';
  await build({
    configFile: join(web, 'test/grid/vite.config.ts'),
    build: { outDir: out },
    logLevel: 'error',
  });
  const site = await serveDist(out);
  const chrome = await launchBrowser();
  try {
    const { big, small, notches } = await run(chrome.browser, site.url);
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
    let text = `grid benchmark: ${DAYS + 15} columns, ${LOADS} loads per size, ${notches} wheel notches of ${NOTCH} px, ${WALKS} × ${STEPS} cursor steps\n`;
    text += line('', `${SMALL} rows`, `${BIG} rows`, 'ratio');
    for (const [label, key, digits] of rows) {
      text += line(
        label,
        small[key].toFixed(digits),
        big[key].toFixed(digits),
        (big[key] / small[key]).toFixed(2),
      );
    }
    const ratio = (k: keyof Figures) => big[k] / small[k];
    const goals = [
      ['scroll frame p95 within 1.5×', ratio('frameP95') <= 1.5],
      ['scroll busy per frame within 1.5×', ratio('busyPerFrame') <= 1.5],
      ['cursor step that scrolls within 1.5×', ratio('scrollingStep') <= 1.5],
      ['first frame under 2×', ratio('firstFrame') < 2],
    ] as const;
    for (const [goal, met] of goals) text += `${met ? 'met    ' : 'MISSED '} ${goal}\n`;
    process.stdout.write(text);
  } finally {
    await chrome.close();
    await site.close();
  }
} finally {
  rmSync(out, { recursive: true, force: true });
}
