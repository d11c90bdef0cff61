// Benchmark: a persisted cache of about 4 MB is raised at start and its first data row painted
// before any answer of the server. Builds a small page around the interface's own providers,
// fills local storage with a 4 MB copy of the cache, holds the fake server's answers at a gate
// until the first data row is painted, and prints the time from the start of the page's scripts
// to that row (median of five loads in Debian's Chromium). A row that waits for an answer never
// comes while the gate is shut, and the load fails.
//   cd web && npx tsx test/bench/cache-restore.ts      (BENCH_LOADS=n loads, BENCH_DEBUG=1 raw figures)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { build } from 'vite';
import { launchBrowser, startFakeServer } from '../e2e/harness';
import health from '../fake-server/areas/health.area';
import { serveDist } from '../static-server';

const ROOT = fileURLToPath(new URL('./cache-restore/', import.meta.url));
const SRC = fileURLToPath(new URL('../../src', import.meta.url));
const LOADS = Number(process.env.BENCH_LOADS ?? 5);

/** A persisted copy of the cache in the library's form, about `megabytes` MB of people lists. */
function persistedCopy(megabytes: number): string {
  const now = Date.now();
  const queries = [];
  let size = 0;
  for (let list = 0; size < megabytes * 1024 * 1024; list++) {
    const items = Array.from({ length: 500 }, (_, i) => ({
      id: `e-${list}-${i}`,
      full_name: `Сотрудник ${list}-${i} Иванович`,
      status: 'active',
      status_title: 'Работает',
      phone: '+7 900 000-00-00',
      city: 'Новосибирск',
      site_title: `Объект № ${i % 40}`,
      rate: '250.000000',
      hired_at: '2024-03-01',
      note: 'Примечание к карточке, чтобы строка весила как настоящая',
    }));
    const key = list === 0 ? ['people', 'employees', 'bench'] : ['people', 'employees', list];
    const query = {
      queryKey: key,
      queryHash: JSON.stringify(key),
      state: {
        data: { items, total: items.length, generated_at: new Date(now - 60_000).toISOString() },
        dataUpdatedAt: now - 60_000 - list,
        dataUpdateCount: 1,
        error: null,
        errorUpdateCount: 0,
        errorUpdatedAt: 0,
        fetchFailureCount: 0,
        fetchFailureReason: null,
        fetchMeta: null,
        isInvalidated: false,
        status: 'success',
        fetchStatus: 'idle',
      },
    };
    size += JSON.stringify(query).length * 2;
    queries.push(query);
  }
  return JSON.stringify({
    buster: 'zarn-1',
    timestamp: now - 60_000,
    clientState: { mutations: [], queries },
  });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

const out = mkdtempSync(join(tmpdir(), 'zarn-bench-'));
try {
  await build({
    configFile: false,
    root: ROOT,
    logLevel: 'error',
    plugins: [react()],
    resolve: { alias: { '@': SRC } },
    define: { __ВЕРСИЯ_ПРОГРАММЫ__: '"0.0.0-bench"', __DEFAULT_SERVER_ADDRESS__: '"http://127.0.0.1:55800"' },
    build: { outDir: out, emptyOutDir: true },
  });
  // Only the health check is asked for; the other areas are not needed to hold an answer back.
  const fake = await startFakeServer({ areas: [health] });
  const page = await serveDist(out);
  const chrome = await launchBrowser();
  const { browser } = chrome;
  try {
    const copy = persistedCopy(4);
    const results: { строка: number; ответ: number | null; отНачала: number; отМодуля: number }[] = [];
    for (let i = 0; i < LOADS; i++) {
      const context = await browser.newContext();
      await context.addInitScript(
        ([cache, server]) => {
          localStorage.setItem('zarn.query-cache', cache);
          localStorage.setItem('zarn.server-address', server);
        },
        [copy, fake.url] as const,
      );
      const tab = await context.newPage();
      const gate = fake.hold({ prefix: '/api/' });
      await tab.goto(page.url);
      // The row while every answer is held back, then the answer once the gate opens.
      await tab.waitForFunction(() => window.__замер?.строка);
      gate.release();
      await tab.waitForFunction(() => window.__замер?.ответ);
      const r = await tab.evaluate(() => ({ ...window.__замер!, начало: window.__началоСкрипта }));
      results.push({
        строка: r.строка,
        ответ: r.ответ,
        отНачала: r.строка - r.начало,
        отМодуля: r.строка - r.модуль,
      });
      if (process.env.BENCH_DEBUG) process.stdout.write(`${JSON.stringify(r)}\n`);
      await context.close();
    }
    const mb = ((copy.length * 2) / 1024 / 1024).toFixed(1);
    const first = median(results.map((r) => r.отНачала));
    const answered = median(results.map((r) => (r.ответ ?? 0) - (r.строка - r.отНачала)));
    process.stdout.write(
      `cache restore: ${mb} MB in local storage (${(copy.length / 1024 / 1024).toFixed(1)} M characters); ` +
        `first data row painted ${first.toFixed(0)} ms after script start (median of ${LOADS}), ` +
        `${median(results.map((r) => r.отМодуля)).toFixed(0)} ms of it after the interface's module began; ` +
        `the server's first answer came ${answered.toFixed(0)} ms after script start ` +
        `(held back until the row was painted)${first < answered ? '' : ' — ROW CAME AFTER THE ANSWER'}\n`,
    );
    if (first >= answered) process.exitCode = 1;
  } finally {
    await chrome.close();
    await page.close();
    await fake.close();
  }
} finally {
  rmSync(out, { recursive: true, force: true });
}
