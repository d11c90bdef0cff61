// Finds what the interface keeps after a section is left: the memory bench's walk (every
// section's main screens and a few cards, round after round) in Chromium, with three heap
// snapshots after full collections (after rounds A, B and C), and prints the objects created
// between A and B that are still alive at C, grouped by constructor, each group with the shortest
// path that holds one of them from a root.
//   cd web && npm run build && npx tsx test/bench/heap-walk.ts  (BENCH_DIST=<folder>, BENCH_ROUNDS=a,b,c;
//   BENCH_CARDS=n adds n people's cards a round never opened before, as a day of work opens them;
//   a build made with `npx vite build --minify false --outDir <folder>` names its constructors)
// Decisions:
// - Three snapshots, not two: an object born between A and B and alive at C outlived a whole
//   round of leaving and coming back, so a cache filled once (first visits) does not show.
// - The stops are the memory bench's (one table, stops.json), reached through the history as
//   a person's Back and Forward reach them, each waited for by its own words.
import { fileURLToPath } from 'node:url';
import type { CDPSession, Page } from 'playwright-core';
import { launchBrowser, newAppContext, startFakeServer } from '../e2e/harness';
import { serveDist } from '../static-server';
import stopsTable from './stops.json';

// The walk's stops, shared with the real window's memory bench: an address and what its screen
// shows once it has drawn.
const STOPS: [string, RegExp][] = (stopsTable as [string, string][]).map(([path, ready]) => [
  path,
  new RegExp(ready),
]);
const [A, B, C] = (process.env.BENCH_ROUNDS ?? '2,5,8').split(',').map(Number) as [number, number, number];
const CARDS = Number(process.env.BENCH_CARDS ?? 0);
let nextCard = 100;

interface Snapshot {
  fields: string[];
  edgeFields: string[];
  nodeTypes: string[];
  edgeTypes: string[];
  nodes: number[];
  edges: number[];
  strings: string[];
}

async function snapshot(cdp: CDPSession): Promise<Snapshot> {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const chunks: string[] = [];
  const onChunk = (e: { chunk: string }) => chunks.push(e.chunk);
  cdp.on('HeapProfiler.addHeapSnapshotChunk', onChunk);
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  cdp.off('HeapProfiler.addHeapSnapshotChunk', onChunk);
  const raw = JSON.parse(chunks.join('')) as {
    snapshot: {
      meta: { node_fields: string[]; edge_fields: string[]; node_types: [string[]]; edge_types: [string[]] };
    };
    nodes: number[];
    edges: number[];
    strings: string[];
  };
  const m = raw.snapshot.meta;
  return {
    fields: m.node_fields,
    edgeFields: m.edge_fields,
    nodeTypes: m.node_types[0],
    edgeTypes: m.edge_types[0],
    nodes: raw.nodes,
    edges: raw.edges,
    strings: raw.strings,
  };
}

/** The places of the named fields in a snapshot's records. */
function fieldsOf<const N extends readonly string[]>(
  fields: string[],
  ...names: N
): { [K in keyof N]: number } {
  return names.map((name) => {
    const at = fields.indexOf(name);
    if (at < 0) throw new Error(`the heap snapshot has no field ${name}`);
    return at;
  }) as { [K in keyof N]: number };
}

function ids(s: Snapshot): Set<number> {
  const n = s.fields.length;
  const at = s.fields.indexOf('id');
  const out = new Set<number>();
  for (let i = 0; i < s.nodes.length; i += n) out.add(s.nodes[i + at]!);
  return out;
}

function report(a: Snapshot, b: Snapshot, c: Snapshot) {
  const [inA, inB] = [ids(a), ids(b)];
  const n = c.fields.length;
  const [fType, fName, fId, fSize, fEdges] = fieldsOf(
    c.fields,
    'type',
    'name',
    'id',
    'self_size',
    'edge_count',
  );
  const en = c.edgeFields.length;
  const [eType, eName, eTo] = fieldsOf(c.edgeFields, 'type', 'name_or_index', 'to_node');
  const count = c.nodes.length / n;
  const label = (i: number) => {
    const type = c.nodeTypes[c.nodes[i * n + fType]!]!;
    const name = c.strings[c.nodes[i * n + fName]!]!;
    return type === 'object' || type === 'closure' ? `${type}:${name.slice(0, 60)}` : type;
  };
  // Reverse edges and a breadth-first search from the root for the shortest holding path.
  const firstEdge = new Int32Array(count + 1);
  for (let i = 0; i < count; i++) firstEdge[i + 1] = firstEdge[i]! + c.nodes[i * n + fEdges]!;
  const parent = new Int32Array(count).fill(-1);
  const via = new Int32Array(count).fill(-1);
  parent[0] = 0;
  const queue = [0];
  for (let q = 0; q < queue.length; q++) {
    const from = queue[q]!;
    for (let e = firstEdge[from]!; e < firstEdge[from + 1]!; e++) {
      const type = c.edgeTypes[c.edges[e * en + eType]!];
      if (type === 'weak' || type === 'shortcut') continue;
      const to = c.edges[e * en + eTo]! / n;
      if (parent[to] !== -1) continue;
      parent[to] = from;
      via[to] = e;
      queue.push(to);
    }
  }
  const edgeName = (e: number) => {
    const type = c.edgeTypes[c.edges[e * en + eType]!];
    const v = c.edges[e * en + eName]!;
    return type === 'element' || type === 'hidden' ? `[${v}]` : `.${c.strings[v]}`;
  };
  const path = (i: number) => {
    const steps: string[] = [];
    for (let at = i; at !== 0 && steps.length < 14; at = parent[at]!) {
      if (parent[at] === -1) return 'unreachable';
      steps.push(`${label(parent[at]!)}${edgeName(via[at]!)}`);
    }
    return steps.reverse().join(' → ');
  };
  const groups = new Map<string, { count: number; size: number; sample: number }>();
  for (let i = 0; i < count; i++) {
    const id = c.nodes[i * n + fId]!;
    if (inA.has(id) || !inB.has(id)) continue;
    const key = label(i);
    const g = groups.get(key) ?? { count: 0, size: 0, sample: i };
    g.count += 1;
    g.size += c.nodes[i * n + fSize]!;
    groups.set(key, g);
  }
  const top = [...groups.entries()].sort((x, y) => y[1].size - x[1].size).slice(0, 25);
  const total = [...groups.values()].reduce((s, g) => s + g.size, 0);
  console.log(`born between rounds ${A} and ${B}, alive after round ${C}: ${(total / 1024).toFixed(0)} KiB`);
  for (const [key, g] of top) {
    console.log(`  ${String(g.count).padStart(6)} ${(g.size / 1024).toFixed(1).padStart(8)} KiB  ${key}`);
    console.log(`         held by: ${path(g.sample)}`);
  }
}

async function walk(page: Page) {
  const cards: [string, RegExp][] = Array.from({ length: CARDS }, () => [
    `/people/employees/r/emp-${String(nextCard++).padStart(4, '0')}`,
    /Назначени/,
  ]);
  for (const [path, ready] of [...STOPS, ...cards]) {
    await page.evaluate((p) => {
      history.pushState(null, '', p);
      window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
    }, path);
    await page.waitForFunction(
      ([p, source]) =>
        location.pathname + location.search === p &&
        new RegExp(source).test((document.querySelector('main') ?? document.body).innerText),
      [path, ready.source] as const,
      { timeout: 30000 },
    );
  }
  await page.evaluate((p) => {
    history.pushState(null, '', p);
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
  }, STOPS[0]![0]);
  await page.waitForFunction(
    (source) => new RegExp(source).test(document.body.innerText),
    STOPS[0]![1].source,
  );
  await page.waitForLoadState('networkidle');
}

const dist =
  process.env.BENCH_DIST ?? fileURLToPath(new URL('../../dist/', import.meta.url)).replace(/\/$/, '');
const [fake, chrome, site] = await Promise.all([startFakeServer(), launchBrowser(), serveDist(dist)]);
try {
  const context = await newAppContext(chrome.browser, {
    server: fake,
    viewport: { width: 1400, height: 900 },
  });
  const page = await context.newPage();
  await page.goto(new URL('/login', site.url).href);
  await page.getByLabel('Имя входа').fill('admin');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-admin');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  const shots: Snapshot[] = [];
  for (let round = 1; round <= C; round++) {
    await walk(page);
    if (round === A || round === B || round === C) {
      shots.push(await snapshot(cdp));
      const { usedSize } = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
      console.log(`round ${round}: heap ${(usedSize / 1024 / 1024).toFixed(2)} MiB`);
    }
  }
  report(shots[0]!, shots[1]!, shots[2]!);
} finally {
  await Promise.all([chrome.close(), fake.close(), site.close()]);
}
