// Prints, after `vite build`, the gzipped size of what the sign-in screen needs and of each
// section's own chunk, so a section that grows into the start-up path shows in the build output.
// Decisions:
// - What the sign-in screen needs is read from the built start page: its module script, the
//   chunks it preloads and its stylesheets, plus every chunk those import statically, plus the
//   application that the start page's own module loads once the start frame is drawn (its
//   `import()`, and what that imports statically). Any other lazy `import()` is not followed: that
//   is exactly what the sign-in screen does not wait for.
// - The frame behind the gate (`frame-<hash>.js`, the shell that every section opens in) is
//   printed on its own line with what it adds to the sign-in screen; a section's extra is then
//   what it pulls in beyond both.
// - The goal is printed beside the figure with "met" or "short" (GOAL_KIB).
// - A section's chunk is the file Vite names after its screen module (`PeopleSection-<hash>.js`);
//   beside its own size the script prints what else it pulls in that the sign-in screen has not
//   already loaded, since that is what opening the section costs.
// - Sizes are gzip level 9 of the files as written, in KiB with one decimal.
// Usage: node scripts/chunk-sizes.mjs [dist folder]   (default: ./dist next to this script's parent)
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const dist = resolve(process.argv[2] ?? join(dirname(fileURLToPath(import.meta.url)), '..', 'dist'));
const html = join(dist, 'index.html');
if (!existsSync(html)) {
  console.error(`chunk-sizes: no built start page at ${html}; run vite build first`);
  process.exit(1);
}

const gz = new Map();
function gzipped(file) {
  if (!gz.has(file)) gz.set(file, gzipSync(readFileSync(file), { level: 9 }).length);
  return gz.get(file);
}
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const GOAL_KIB = 200;

function local(ref, from) {
  if (/^[a-z]+:/i.test(ref) || ref.startsWith('//')) return null;
  const path = ref.startsWith('/') ? join(dist, ref) : resolve(dirname(from), ref);
  return existsSync(path) ? path : null;
}

/** Files a chunk imports statically (`import … from "./x.js"`, `import "./x.js"`). */
function staticImports(file) {
  const code = readFileSync(file, 'utf8');
  const found = new Set();
  const pattern = /(?:^|[;\s}])(?:import|export)\s*(?:[\w$*{},\s]*?\s*from\s*)?["']([^"']+\.js)["']/g;
  for (const m of code.matchAll(pattern)) {
    const path = local(m[1], file);
    if (path) found.add(path);
  }
  return found;
}

/** Files a chunk loads with `import("./x.js")`. */
function lazyImports(file) {
  const code = readFileSync(file, 'utf8');
  const found = new Set();
  for (const m of code.matchAll(/\bimport\(\s*[`"']([^`"']+\.js)[`"']\s*\)/g)) {
    const path = local(m[1], file);
    if (path) found.add(path);
  }
  return found;
}

function closure(starts) {
  const seen = new Set();
  const queue = [...starts];
  while (queue.length > 0) {
    const file = queue.pop();
    if (seen.has(file)) continue;
    seen.add(file);
    if (file.endsWith('.js')) queue.push(...staticImports(file));
  }
  return seen;
}

const page = readFileSync(html, 'utf8');
const startRefs = [...page.matchAll(/<(?:script|link)\b[^>]*?(?:src|href)="([^"]+\.(?:js|css))"/g)].map(
  (m) => m[1],
);
const pageFiles = startRefs.map((ref) => local(ref, html)).filter(Boolean);
const booted = pageFiles.filter((f) => f.endsWith('.js')).flatMap((f) => [...lazyImports(f)]);
const start = closure([...pageFiles, ...booted]);
const total = (files) => [...files].reduce((sum, f) => sum + gzipped(f), 0);

const signIn = total(start);
const verdict = signIn <= GOAL_KIB * 1024 ? 'met' : 'short';
const rows = [
  ['Sign-in screen', kib(signIn), `${start.size} files (goal: at most ${GOAL_KIB} KiB) ${verdict}`],
];
const assets = join(dist, 'assets');
const frameName = readdirSync(assets).find((name) => /^frame-[\w-]+\.js$/.test(name));
const frame = frameName ? [...closure([join(assets, frameName)])].filter((f) => !start.has(f)) : [];
if (frameName)
  rows.push(['Frame behind the gate', kib(total(frame)), `${frame.length} more file(s), read after sign-in`]);
const before = new Set([...start, ...frame]);
const sections = readdirSync(assets)
  .filter((name) => /^[A-Z]\w*Section-[\w-]+\.js$/.test(name))
  .sort();
for (const name of sections) {
  const file = join(assets, name);
  const extra = [...closure([file])].filter((f) => f !== file && !before.has(f));
  rows.push([
    `  ${name.replace(/-[\w-]+\.js$/, '')}`,
    kib(gzipped(file)),
    extra.length > 0 ? `+${kib(total(extra))} in ${extra.map((f) => basename(f)).join(', ')}` : '',
  ]);
}

const width = Math.max(...rows.map((r) => r[0].length));
console.log('gzipped sizes (level 9):');
for (const [what, size, note] of rows) console.log(`${what.padEnd(width)}  ${size.padStart(10)}  ${note}`);
if (sections.length === 0)
  console.log('  (no section chunks found: are the sections still bundled into the entry?)');
