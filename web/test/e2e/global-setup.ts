// Prepares what every end-to-end test file shares, once, before any browser starts: the built
// interface (web/dist) served on a loopback port, and every test page built and served beside it.
// Decisions:
// - A test page is a folder `test/<name>/` with a `vite.config.ts` (the kit page now); it is found
//   here, built once into a temporary folder and served, and a test file opens it with
//   `pageUrl('<name>')` from the harness. A build inside a test file's own set-up competed with the
//   browsers of the files already running and ran into their time limits on a loaded machine.
// - Pages are built one after another: they are small, and builds side by side only fight over
//   the same cores the rest of the run needs.
// - Each build's wall time is printed, so a slow set-up is visible in the run's output.
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { TestProject } from 'vitest/node';
import { serveDist, type StaticServer } from '../static-server';

const web = fileURLToPath(new URL('../../', import.meta.url));
const servers: StaticServer[] = [];
const folders: string[] = [];

/** The test pages: every folder of web/test with a vite.config.ts of its own. */
export function testPages(): string[] {
  const root = join(web, 'test');
  return readdirSync(root, { withFileTypes: true })
    .filter((d) => d.isDirectory() && existsSync(join(root, d.name, 'vite.config.ts')))
    .map((d) => d.name)
    .sort();
}

export async function setup(project: TestProject) {
  const app = await serveDist(join(web, 'dist'));
  servers.push(app);
  project.provide('appUrl', app.url);

  const pages: Record<string, string> = {};
  const names = testPages();
  if (names.length > 0) {
    // Vite's own warning about the native config loader is noise in a test run.
    process.env.VITE_CONFIG_NATIVE_IGNORE_WARNING = 'true';
    const { build } = await import('vite');
    for (const name of names) {
      const started = performance.now();
      const out = mkdtempSync(join(tmpdir(), `zarn-${name}-`));
      folders.push(out);
      await build({ configFile: join(web, 'test', name, 'vite.config.ts'), build: { outDir: out }, logLevel: 'error' });
      const site = await serveDist(out);
      servers.push(site);
      pages[name] = site.url;
      process.stdout.write(`test page ${name} built in ${((performance.now() - started) / 1000).toFixed(1)} s\n`);
    }
  }
  project.provide('pages', pages);
}

export async function teardown() {
  await Promise.all(servers.splice(0).map((s) => s.close()));
  for (const dir of folders.splice(0)) rmSync(dir, { recursive: true, force: true });
}

declare module 'vitest' {
  export interface ProvidedContext {
    appUrl: string;
    /** The address of each test page by its folder's name. */
    pages: Record<string, string>;
  }
}
