// The benches' Chromium performance trace: records the browser's own timeline while a bench step
// runs and says where the page's main thread spent that time — script by function, style,
// layout, paint, garbage collection — so a figure that is short of its goal names its cause.
//   BENCH_TRACE=1 npx tsx test/bench/<bench>.ts     (BENCH_TRACE=<folder> also keeps the raw trace)
// Decisions:
// - The timeline's own categories, not a sampling profiler alone: a scroll frame's time is
//   mostly style and layout, which a script profile shows only as "(program)".
// - Self time, not total: every event's time less that of the events nested in it on the same
//   thread, so a layout forced from inside a script counts as layout, and the lines add up to the
//   busy time.
// - Only the page's main thread counts (the renderer's CrRendererMain), the compositor and the
//   raster threads run beside it and do not delay a frame's script.
// - Script is further split by function from a sampling profile taken in the same run: the
//   timeline names only a task's entry point (a React scheduler callback), not what it ran.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';

const CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'disabled-by-default-devtools.timeline.frame',
  'v8.execute',
  'blink.user_timing',
];

interface TraceEvent {
  name: string;
  ph: string;
  ts: number;
  dur?: number;
  pid: number;
  tid: number;
  args?: { name?: string; data?: { functionName?: string; url?: string; lineNumber?: number } };
}

/** Whether the benches were asked for traces, and where to keep the raw ones. */
export const tracing = process.env.BENCH_TRACE !== undefined && process.env.BENCH_TRACE !== '';
const keepIn = tracing && process.env.BENCH_TRACE !== '1' ? process.env.BENCH_TRACE! : null;

/**
 * Runs `step` under a trace when tracing is asked for and prints where the main thread's time
 * went; otherwise just runs it.
 */
export async function traced<T>(
  browser: Browser,
  page: Page,
  label: string,
  step: () => Promise<T>,
): Promise<T> {
  if (!tracing) return step();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  // The profiler first: its start costs the page a moment that is no part of the step.
  await cdp.send('Profiler.start');
  await browser.startTracing(page, { categories: CATEGORIES });
  const result = await step();
  const raw = await browser.stopTracing();
  const { profile } = await cdp.send('Profiler.stop');
  await cdp.detach();
  if (keepIn) {
    const name = label.replace(/[^\p{L}\p{N}]+/gu, '-');
    writeFileSync(join(keepIn, `${name}.json`), raw);
    writeFileSync(join(keepIn, `${name}.cpuprofile`), JSON.stringify(profile));
  }
  process.stdout.write(summarise(label, JSON.parse(raw.toString('utf8')) as { traceEvents: TraceEvent[] }));
  process.stdout.write(selfByFunction(profile));
  return result;
}

interface Profile {
  nodes: { id: number; callFrame: { functionName: string; url: string; lineNumber: number } }[];
  samples?: number[];
  timeDeltas?: number[];
}

/** The sampled script's self time by function, largest first (idle and native time left out). */
export function selfByFunction(profile: Profile, top = 15): string {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n.callFrame]));
  const self = new Map<string, number>();
  (profile.samples ?? []).forEach((id, i) => {
    const f = nodes.get(id)!;
    if (f.url === '' && f.functionName.startsWith('(')) return;
    const key = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
    self.set(key, (self.get(key) ?? 0) + (profile.timeDeltas?.[i] ?? 0));
  });
  const rows = [...self]
    .sort((a, b) => b[1] - a[1])
    .slice(0, top)
    .map(([k, v]) => `    ${(v / 1000).toFixed(1).padStart(8)} ms  ${k}`);
  return `  script by function (sampled self time):\n${rows.join('\n')}\n`;
}

/** Self time of the main thread's events by kind, and script by function, largest first. */
export function summarise(label: string, trace: { traceEvents: TraceEvent[] }, top = 12): string {
  const events = trace.traceEvents;
  const main = events.find(
    (e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain',
  );
  if (!main) return `${label}: no renderer main thread in the trace\n`;
  const own = events
    .filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.dur !== undefined)
    .sort((a, b) => a.ts - b.ts || b.dur! - a.dur!);
  const byKind = new Map<string, number>();
  const byFunction = new Map<string, number>();
  const stack: { end: number; key: string; fn: string | null; self: number }[] = [];
  let busy = 0;
  const close = () => {
    const done = stack.pop()!;
    byKind.set(done.key, (byKind.get(done.key) ?? 0) + done.self);
    if (done.fn) byFunction.set(done.fn, (byFunction.get(done.fn) ?? 0) + done.self);
  };
  for (const e of own) {
    while (stack.length > 0 && stack.at(-1)!.end <= e.ts) close();
    const parent = stack.at(-1);
    if (parent) parent.self -= e.dur!;
    else busy += e.dur!;
    const data = e.args?.data;
    const fn =
      e.name === 'FunctionCall' && data?.functionName
        ? `${data.functionName} ${(data.url ?? '').split('/').pop()}:${data.lineNumber ?? '?'}`
        : null;
    stack.push({ end: e.ts + e.dur!, key: e.name, fn, self: e.dur! });
  }
  while (stack.length > 0) close();
  const ms = (us: number) => `${(us / 1000).toFixed(1).padStart(8)} ms`;
  const rows = (m: Map<string, number>) =>
    [...m]
      .sort((a, b) => b[1] - a[1])
      .slice(0, top)
      .map(([k, v]) => `    ${ms(v)}  ${k}`)
      .join('\n');
  return `${label}: main thread busy ${ms(busy).trim()}\n  by kind (self time):\n${rows(byKind)}\n  script entry points (self time):\n${rows(byFunction)}\n`;
}
