// The memory benchmark's driver (memory.sh runs it under a virtual display): starts the demo
// server, the host with the walk of memory-page.js and the page probe, reads the host's and its
// page process's resident memory at each figure the page sends, and prints them per round with
// the goals: host at most 120 MiB and page process at most 350 MiB after every section was
// visited once, and the page's script heap after a full collection growing under 5 % from round
// 2 to the last.
// Decisions:
// - The page sends its figures to a loopback listener of this script and waits for the answer,
//   which leaves only once the processes' memory has been read: the figures of one sample belong
//   to the same moment.
// - The page process is the host's child whose name is the web view's page process; the network
//   process is printed beside it for reference, outside the goals.
// - Resident memory is VmRSS of /proc/<pid>/status; the heap is the engine's live heap size after
//   a synchronous full collection, split into the objects' cells and the extra memory the engine
//   reports beside them. The extra part grew with the just-in-time compiler's warming over the
//   first rounds while every object count stayed flat; JSC_useJIT=false in the environment runs
//   the page without it, to tell one from the other.
// Usage: node memory.mjs <zarn executable> <probe folder> <web folder> [rounds, default 10] [sign-in name]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const [exe, probe, web, roundsArg, loginArg] = process.argv.slice(2);
if (!exe || !probe || !web) {
  console.error('usage: node memory.mjs <zarn executable> <probe folder> <web folder> [rounds] [sign-in name]');
  process.exit(2);
}
const rounds = Number(roundsArg ?? 10);
const login = loginArg ?? 'admin';
const here = dirname(fileURLToPath(import.meta.url));
const MiB = 1024 * 1024;
const GOALS = { host: 120, page: 350, growth: 5 };

/** Resident bytes of a process, in all and split into its own (anonymous) and mapped-file pages. */
function resident(pid) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    const kb = (name) => Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)?.[1] ?? NaN) * 1024;
    return { all: kb('VmRSS'), anon: kb('RssAnon'), file: kb('RssFile'), shmem: kb('RssShmem') };
  } catch {
    return null;
  }
}

function children(pid) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const name = stat.slice(stat.indexOf('(') + 1, close);
      const parent = Number(stat.slice(close + 2).split(' ')[1]);
      if (parent === pid) found.push({ pid: Number(entry), name });
    } catch {
      // the process ended meanwhile
    }
  }
  return found;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(join(web, 'node_modules/.bin/tsx'), ['test/fake-server/main.ts', '--port', '0'], {
      cwd: web,
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.on('error', reject);
    createInterface({ input: server.stdout }).on('line', (line) => {
      const m = /^fake server listening on (\S+)/.exec(line);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the demo server ended (${code})`)));
  });
}

const samples = [];
let host = null;
const listener = createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (url.pathname !== '/sample' || !host) {
    res.writeHead(404).end();
    return;
  }
  const figures = JSON.parse(url.searchParams.get('figures') ?? '{}');
  const kids = children(host.pid);
  const page = kids.find((k) => k.name.startsWith('WebKitWebProces'));
  const network = kids.find((k) => k.name.startsWith('WebKitNetworkPr'));
  const [h, p, n] = [resident(host.pid), page && resident(page.pid), network && resident(network.pid)];
  samples.push({ ...figures, host: h?.all, page: p?.all, network: n?.all, split: { host: h, page: p } });
  if (process.env.ZARN_BENCH_VERBOSE && figures.newQueries?.length) console.error(figures.what, figures.newQueries);
  res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' }).end('ok');
});
await new Promise((r) => listener.listen(0, '127.0.0.1', r));
const samplePort = listener.address().port;

const { server, url } = await startServer();
const profile = mkdtempSync(join(tmpdir(), 'zarn-memory-'));
const script = readFileSync(join(here, 'memory-page.js'), 'utf8')
  .replace('@SERVER@', url)
  .replace('@SAMPLE@', `http://127.0.0.1:${samplePort}`)
  .replace('@LOOPS@', String(rounds))
  .replace('@LOGIN@', login)
  .replace('@STOPS@', readFileSync(join(here, '../../test/bench/stops.json'), 'utf8').trim());
writeFileSync(join(profile, 'walk.js'), script);

const outcome = await new Promise((resolve) => {
  const reports = [];
  host = spawn(exe, [], {
    env: {
      // The test hooks' variables are this script's alone; the drawing override goes through.
      ...Object.fromEntries(
        Object.entries(process.env).filter(([k]) => !k.startsWith('ZARN_') || k === 'ZARN_HARDWARE_ACCELERATION'),
      ),
      HOME: profile,
      XDG_DATA_HOME: join(profile, 'data'),
      XDG_CACHE_HOME: join(profile, 'cache'),
      XDG_CONFIG_HOME: join(profile, 'config'),
      NO_AT_BRIDGE: '1',
      ZARN_TEST_SCRIPT: join(profile, 'walk.js'),
      ZARN_TEST_WEB_EXTENSIONS: probe,
    },
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  createInterface({ input: host.stdout }).on('line', (line) => {
    if (line.startsWith('ZARN-TEST ')) reports.push(JSON.parse(line.slice(10)));
  });
  host.on('exit', (code) => resolve({ code, reports }));
});
server.kill('SIGTERM');
listener.close();
rmSync(profile, { recursive: true, force: true });

const problem = outcome.reports.find((r) => r.failed || r.script_error);
const walked = outcome.reports.find((r) => r.walked)?.walked;
const mib = (b) => (b == null ? '   n/a' : (b / MiB).toFixed(1).padStart(6));
const drawing = outcome.reports.find((r) => r.drawing)?.drawing ?? '?';
console.log(
  `memory of the real window, ${rounds} rounds of ${walked?.stops ?? '?'} stops, signed in as ${login}, hardware acceleration ${drawing}:`,
);
console.log('  sample        host RSS  page RSS  network RSS  JS heap  DOM elements  stored queries');
for (const s of samples) {
  console.log(
    `  ${s.what.padEnd(12)} ${mib(s.host)}    ${mib(s.page)}    ${mib(s.network)}     ${mib(s.heap)}   ${String(s.nodes).padStart(6)}        ${String(s.queries).padStart(5)}`,
  );
}
if (problem) console.log(`  the walk stopped: ${JSON.stringify(problem)}`);
if (walked?.grown?.length) {
  console.log(`  objects that grew from round 2 to the last: ${walked.grown.map(([k, d]) => `${k} +${d}`).join(', ')}`);
}
if (walked?.scrolled) {
  const { frames, median, p95, height } = walked.scrolled;
  console.log(
    `  the first stop's list (${height} px) scrolled 80 px a frame down and back: ${frames} frames, median ${median} ms, 95th percentile ${p95} ms`,
  );
}
if (walked?.missed?.length) console.log(`  stops that did not show their words: ${walked.missed.join(', ')}`);
const verdict = (ok) => (ok ? 'met' : 'short');
const once = samples.find((s) => s.what === 'loop 1');
if (once) {
  console.log(
    `  after every section once: host ${mib(once.host).trim()} MiB (goal: at most ${GOALS.host}) ${verdict(once.host <= GOALS.host * MiB)},` +
      ` page process ${mib(once.page).trim()} MiB (goal: at most ${GOALS.page}) ${verdict(once.page <= GOALS.page * MiB)}`,
  );
}
const split = (r) =>
  r ? `${mib(r.anon).trim()} own + ${mib(r.file).trim()} mapped files + ${mib(r.shmem).trim()} shared` : 'n/a';
if (once) {
  console.log(`  of which, host: ${split(once.split.host)}; page process: ${split(once.split.page)} MiB`);
}
const second = samples.find((s) => s.what === 'loop 2');
const last = samples.at(-1);
if (second && last && last !== second) {
  const growth = ((last.heap - second.heap) / second.heap) * 100;
  console.log(
    `  JS heap from round 2 to ${last.what.replace('loop ', 'round ')}: ${mib(second.heap).trim()} -> ${mib(last.heap).trim()} MiB,` +
      ` ${growth >= 0 ? '+' : ''}${growth.toFixed(1)} % (goal: under ${GOALS.growth} %) ${verdict(growth < GOALS.growth)}`,
  );
  // The heap is the cells plus the memory the engine reports beside them (its compiled code's
  // profiles and data, strings' text, buffers): the cells alone say whether objects pile up.
  const cells = (s) => s.heap - s.extra;
  const cellGrowth = ((cells(last) - cells(second)) / cells(second)) * 100;
  console.log(
    `    of which the objects' cells ${mib(cells(second)).trim()} -> ${mib(cells(last)).trim()} MiB (${cellGrowth >= 0 ? '+' : ''}${cellGrowth.toFixed(1)} %),` +
      ` the engine's extra memory ${mib(second.extra).trim()} -> ${mib(last.extra).trim()} MiB`,
  );
  // The trend over every round from the second on (least squares), steadier than two samples.
  const tail = samples.slice(samples.indexOf(second));
  const mx = (tail.length - 1) / 2;
  const my = tail.reduce((a, s) => a + s.heap, 0) / tail.length;
  const slope =
    tail.reduce((a, s, i) => a + (i - mx) * (s.heap - my), 0) / tail.reduce((a, _s, i) => a + (i - mx) ** 2, 0);
  console.log(
    `  trend: ${(slope / 1024).toFixed(0)} KiB a round (${((slope * (tail.length - 1) * 100) / my).toFixed(1)} % over those rounds);` +
      ` page RSS ${mib(second.page).trim()} -> ${mib(last.page).trim()} MiB`,
  );
}
process.exit(problem || !once ? 1 : 0);
