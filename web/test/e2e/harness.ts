// What every end-to-end test needs: Debian's Chromium driven by playwright-core (never a downloaded
// browser), a fake server of the file's own on a free loopback port, pages of the built interface
// pointed at that server, and the test pages built by the global set-up.
// Decisions:
// - Tests wait on states, never on times: a transient state of the interface is held open by a
//   gate of the fake server (`server.hold({ path })`, released by the test), and anything else by
//   waiting for what the page shows (`waitFor`, `expect.poll`). No `waitForTimeout`, no short
//   time limits: a loaded machine only makes a test slower, never red.
// - Chromium runs headless with the flags that keep it off the network (this machine refuses any
//   outside connection) and a fresh profile per launch.
// - The tests share one browser per worker (`testBrowser`), and each file works in contexts of its
//   own, which it closes at its end; a context is a fresh profile as a launch is. On two cores the
//   suite was CPU-bound (Chromium was most of the run's processor time), and a launch per file
//   was a tenth of the suite's. The tests' browser also runs without the optimising JavaScript
//   compiler and with its drawing in the browser's process, and its pages prefer reduced motion
//   unless a test asks otherwise: a test page runs seconds, not long enough for the compiler to
//   pay for itself, and an animation only draws frames nobody looks at. Together these took a
//   third off the suite's processor time. Each new window of the browser also built its address
//   bar's two suggestion popups as pages of their own, in a process of their own: half of what a
//   new page cost (0.7 processor seconds against 0.37 without them); the tests' browser goes
//   without them. The benchmarks launch a browser as people run it (`launchBrowser`), with the
//   page options they give.
// - Each test file starts its own fake server, so files run side by side without sharing state.
// - A page is pointed at the file's fake server by keeping its address in local storage before the
//   interface's script runs, as a person who checked the address in the sign-in screen would have.
// - A file whose figures hang on the calendar fixes the day on both sides: the fake server's
//   `today` and the browser's clock (`today` of the page options), so «the current month» is one
//   month for the server and the interface whatever day the run falls on.
import {
  chromium,
  type Browser,
  type BrowserContext,
  type BrowserContextOptions,
  type Page,
} from 'playwright-core';
import { inject } from 'vitest';
import { createFakeServer, type FakeServer, type FakeServerOptions } from '../fake-server/server';

export const CHROMIUM = process.env.ZARN_CHROMIUM ?? '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function appUrl(path = '/'): string {
  return new URL(path, inject('appUrl')).href;
}

/** An address on a test page built by the global set-up (`test/<name>/vite.config.ts`). */
export function pageUrl(name: string, path = '/'): string {
  const base = inject('pages')[name];
  if (!base) throw new Error(`no test page "${name}": is there a test/${name}/vite.config.ts?`);
  return new URL(path, base).href;
}

/**
 * Resolves once the page has rendered two frames and run the tasks queued before them, so the
 * effects of what it shows have run (a chunk it was going to ask for has been asked for).
 */
export function settled(page: Page): Promise<void> {
  return page.evaluate(
    () =>
      new Promise<void>((done) =>
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0))),
      ),
  );
}

export interface LaunchedBrowser {
  browser: Browser;
  close(): Promise<void>;
}

/** A browser as people run it, launched anew: the benchmarks' browser. */
export async function launchBrowser(): Promise<LaunchedBrowser> {
  // playwright-core gives every launch a fresh temporary profile of its own.
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS, headless: true });
  return { browser, close: () => browser.close() };
}

/**
 * The features the tests' browser goes without: playwright-core's own list (1.64), which a second
 * `--disable-features` would replace, not extend, and the address bar's suggestion popups, which
 * the browser builds as two pages of its own for every window, in a process of their own.
 */
const TEST_DISABLED_FEATURES = [
  'AvoidUnnecessaryBeforeUnloadCheckSync',
  'DestroyProfileOnBrowserClose',
  'HttpsUpgrades',
  'HttpsFirstBalancedModeAutoEnable',
  'LensOverlay',
  'MediaRouter',
  'PaintHolding',
  'SuppressFullscreenFromUnfocusedView',
  'ThirdPartyStoragePartitioning',
  'AvoidCorsURLLoaderRestartOnRedirect',
  'TcpPortRandomizationWin',
  'OptimizationHints',
  'NetworkTimeServiceQuerying',
  'AimEnabled',
  'PreconnectToSearch',
  'msForceBrowserSignIn',
  'msEdgeUpdateLaunchServicesPreferredVersion',
  'WebUIOmniboxPopup',
  'WebUIOmniboxAimPopup',
  'WebUIOmniboxFullPopup',
];

/**
 * The flags of the tests' browser beyond a person's: no optimising compiler, drawing in-process,
 * no address bar popups.
 */
const TEST_ARGS = [
  ...CHROMIUM_ARGS,
  '--js-flags=--no-opt',
  '--in-process-gpu',
  `--disable-features=${TEST_DISABLED_FEATURES.join(',')}`,
];

/** The tests' browsers, whose pages prefer reduced motion unless a test says otherwise. */
const testBrowsers = new WeakSet<Browser>();
let workerBrowser: Promise<Browser> | undefined;

async function sharedBrowser(): Promise<Browser> {
  const running = workerBrowser && (await workerBrowser.catch(() => undefined));
  if (running?.isConnected()) return running;
  workerBrowser = chromium
    .launch({ executablePath: CHROMIUM, args: TEST_ARGS, headless: true })
    .then((browser) => {
      testBrowsers.add(browser);
      return browser;
    });
  return workerBrowser;
}

/**
 * The worker's browser for one test file (launched with the worker's first file, again if it has
 * gone); `close` closes the contexts the file opened in it. A worker runs its files one after
 * another, so every context open at a file's end is that file's.
 */
export async function testBrowser(): Promise<LaunchedBrowser> {
  const browser = await sharedBrowser();
  return {
    browser,
    close: async () => {
      await Promise.all(browser.contexts().map((context) => context.close().catch(() => undefined)));
    },
  };
}

export async function startFakeServer(options: FakeServerOptions = {}): Promise<FakeServer> {
  return createFakeServer({ port: 0, ...options });
}

export interface AppPageOptions extends BrowserContextOptions {
  /** The fake server the interface should talk to; kept as the checked server address. */
  server?: FakeServer;
  /** Extra local storage entries set before the interface's script runs. */
  storage?: Record<string, string>;
  /** The browser's calendar day (year-month-day): its clock reads 10:00 of that day. */
  today?: string;
}

/** 10:00 local time of a year-month-day. */
function morningOf(day: string): Date {
  const [y, m, d] = day.split('-').map(Number) as [number, number, number];
  return new Date(y, m - 1, d, 10, 0);
}

export async function newAppContext(browser: Browser, options: AppPageOptions = {}): Promise<BrowserContext> {
  const { server, storage, today, ...contextOptions } = options;
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
    locale: 'ru-RU',
    ...(testBrowsers.has(browser) ? { reducedMotion: 'reduce' as const } : {}),
    ...contextOptions,
  });
  // A page whose renderer died shows nothing more, and its test would only wait out its limit:
  // say so in the run's output.
  context.on('page', (page) =>
    page.on('crash', () => console.error(`the page's renderer crashed: ${page.url()}`)),
  );
  if (today) await context.clock.setSystemTime(morningOf(today));
  const entries = { ...(server ? { 'zarn.server-address': server.url } : {}), ...(storage ?? {}) };
  if (Object.keys(entries).length > 0) {
    await context.addInitScript((values: Record<string, string>) => {
      // Only on the first load of the context, so a test can still change storage and reload.
      if (sessionStorage.getItem('zarn.test.seeded')) return;
      sessionStorage.setItem('zarn.test.seeded', '1');
      for (const [k, v] of Object.entries(values)) localStorage.setItem(k, v);
    }, entries);
  }
  return context;
}

export async function openApp(browser: Browser, path = '/', options: AppPageOptions = {}): Promise<Page> {
  const context = await newAppContext(browser, options);
  const page = await context.newPage();
  await page.goto(appUrl(path));
  return page;
}
