// Benchmark: a pay sheet of 300 people and 30 columns in the real interface against the fake
// server. The finance director's registry is the demo month's; the grid answer of one of its
// sheets is replaced in the browser by a generated one of 300 people (one tariff row each) under
// a template of 28 columns (the name and the post make 30). It prints the time from pressing the
// sheet's row in the registry to the frame that holds the grid's first cells, and the frame time
// while the wheel scrolls the sheet from top to bottom (median and 95th percentile from
// requestAnimationFrame), each beside its goal with "met" or "short".
//   cd web && npm run build && npx tsx test/bench/pay-sheet.ts      (BENCH_LOADS=n, default 3)
//   BENCH_AGAINST=<folder of another build> measures that build too, load by load in turn;
//   BENCH_TRACE=1 prints where the main thread's time went while this build scrolled.
//   BENCH_DIST=<folder> measures that build as this one (a build made with `npx vite build
//   --minify false --outDir <folder>` names its functions in the trace).
// Decisions:
// - The big answer is made in the browser's network layer, not in the fake server: the fake
//   server's demo stays the one every test reads, and the figures measure the interface (columns,
//   bars, grid), not how fast a fake calculates 300 people.
// - Every load opens the registry afresh with the grid not cached, so the press waits for the
//   answer as it would at the end of a month; every load also scrolls, and the frames of all
//   loads make the percentiles.
// - "Painted" is the second animation frame after the grid's first cell appeared, on the page's
//   own clock; the press is dispatched inside the page, so the driver's round trip is not counted.
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import type {
  PayrollColumnOut,
  PayrollEmployeeOut,
  PayrollGridOut,
  PayrollOut,
} from '@/shared/api/endpoints/payroll';
import { launchBrowser, newAppContext, startFakeServer } from '../e2e/harness';
import { serveDist } from '../static-server';
import { traced } from './trace';
import { againstFolder, machineLoad, verdict } from './verdict';

const LOADS = Number(process.env.BENCH_LOADS ?? 3);
const PEOPLE = 300;
const SHEET = 'pr-2026-07-site-001';
const NOTCH = 100;
const median = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)]!;
const percentile = (v: number[], p: number) =>
  [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))]!;

/** The demo sheet's answer grown to 300 people under 28 template columns. */
function grown(real: PayrollGridOut): PayrollGridOut {
  const base = real.columns ?? [];
  const extra: PayrollColumnOut[] = Array.from({ length: Math.max(0, 28 - base.length) }, (_, i) => ({
    ...base.find((c) => c.code === 'bonus')!,
    code: `bench_${i}`,
    title: `Доплата ${i + 1}`,
    catalog_title: `Доплата ${i + 1}`,
    kind: i % 2 === 0 ? 'accrual' : 'deduction',
    kind_title: i % 2 === 0 ? 'Начисление' : 'Удержание',
    behaviour: 'computed',
  }));
  const columns = [...base.slice(0, -1), ...extra, base.at(-1)!];
  const model = real.employees![1]!;
  const employees: PayrollEmployeeOut[] = Array.from({ length: PEOPLE }, (_, i) => ({
    ...model,
    id: `bench-pe-${i}`,
    employee_id: `bench-emp-${i}`,
    employee_name: `Сотрудник ${String(i + 1).padStart(3, '0')} Тестовый`,
    amounts: Object.fromEntries(
      extra.map((c, j) => [c.code, ((i + j) % 5) * 10_000]),
    ) as PayrollEmployeeOut['amounts'],
    rows: (model.rows ?? []).map((r) => ({ ...r, id: `bench-row-${i}` })),
  }));
  const payroll: PayrollOut = {
    ...real.payroll,
    totals: { ...real.payroll.totals, employees_count: PEOPLE, rows_count: PEOPLE },
  };
  return { ...real, payroll, columns, employees, totals: payroll.totals };
}

async function scroll(page: Page) {
  const grid = (await page.locator('[role=grid]').elementHandle())!;
  const box = (await grid.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.evaluate(`(() => {
    window.кадры = [];
    window.стоп = false;
    let last = performance.now();
    const tick = (t) => { window.кадры.push(t - last); last = t; if (!window.стоп) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  })()`);
  for (;;) {
    const end = await grid.evaluate((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1);
    if (end) break;
    await page.mouse.wheel(0, NOTCH);
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return (await page.evaluate(`(() => { window.стоп = true; return window.кадры.slice(1); })()`)) as number[];
}

interface Figures {
  opens: number[];
  frames: number[];
}

const dist =
  process.env.BENCH_DIST ?? fileURLToPath(new URL('../../dist/', import.meta.url)).replace(/\/$/, '');
const other = againstFolder();
const [fake, chrome, ...sites] = await Promise.all([
  startFakeServer({ today: '2026-08-14' }),
  launchBrowser(),
  serveDist(dist),
  ...(other ? [serveDist(other)] : []),
]);

/** One load of the sheet in the build at `web`: the press timed, then the scroll. */
async function load(web: string, figures: Figures, trace: boolean) {
  fake.reset();
  const context = await newAppContext(chrome.browser, {
    server: fake,
    viewport: { width: 1440, height: 900 },
  });
  await context.clock.setSystemTime(new Date(2026, 7, 14, 10, 0));
  await context.route(`${fake.url}/api/v1/payroll/${SHEET}`, async (route) => {
    const answer = await route.fetch();
    await route.fulfill({ response: answer, json: grown((await answer.json()) as PayrollGridOut) });
  });
  const page = await context.newPage();
  await page.goto(new URL('/login', web).href);
  await page.getByLabel('Имя входа').fill('findir');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-findir');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  await page.goto(new URL('/payroll/sheets', web).href);
  await page.locator(`[data-ведомость="${SHEET}"] a`).waitFor();
  const press = () =>
    page.evaluate(`new Promise((resolve) => {
    const ready = () => document.querySelector('[data-сетка-ведомости="${SHEET}"] [role=grid] [data-cell="0:0"]');
    const start = performance.now();
    const watch = new MutationObserver(() => {
      if (!ready()) return;
      watch.disconnect();
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - start)));
    });
    watch.observe(document.body, { subtree: true, childList: true });
    document.querySelector('[data-ведомость="${SHEET}"] a').click();
  })`) as Promise<number>;
  figures.opens.push(
    trace ? await traced(chrome.browser, page, 'pay sheet registry press', press) : await press(),
  );
  const frames = trace
    ? await traced(chrome.browser, page, 'pay sheet wheel scroll', () => scroll(page))
    : await scroll(page);
  figures.frames.push(...frames);
  await context.close();
}

try {
  const loadBefore = await machineLoad();
  const builds: Figures[] = sites.map(() => ({ opens: [], frames: [] }));
  for (let i = 0; i < LOADS; i++) {
    for (const [b, site] of sites.entries()) await load(site.url, builds[b]!, b === 0 && i === LOADS - 1);
  }
  const [mine, theirs] = builds as [Figures, Figures | undefined];
  const f = (n: number) => `${n.toFixed(1)} ms`;
  process.stdout.write(
    [
      `pay sheet of ${PEOPLE} people × 30 columns, ${LOADS} loads${theirs ? ` of each build, in turn` : ''}; ${loadBefore} before, ${await machineLoad()} after`,
      `  registry press → grid painted, each load: ${mine.opens.map(f).join(', ')}`,
      `  wheel scroll top to bottom: ${mine.frames.length} frames, median ${f(median(mine.frames))}`,
      verdict({
        label: 'registry press → grid painted, median',
        value: median(mine.opens),
        goal: 150,
        unit: 'ms',
        against: theirs && median(theirs.opens),
      }),
      verdict({
        label: 'wheel scroll frame, 95th percentile',
        value: percentile(mine.frames, 0.95),
        goal: 17,
        unit: 'ms',
        against: theirs && percentile(theirs.frames, 0.95),
      }),
      '',
    ].join('\n'),
  );
} finally {
  await Promise.all([chrome.close(), fake.close(), ...sites.map((s) => s.close())]);
}
