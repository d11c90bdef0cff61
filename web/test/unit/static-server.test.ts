// The loopback server of the built interface lets the browser keep only what cannot change under
// its name: the bundler's content-named files. The start page, the fonts and the start page sent
// for an address that is no file are fetched again each time, so a new build is never hidden
// behind a kept copy.
// Decisions:
// - A small built tree of its own (a start page, one bundle file, one font) on a free port: the
//   headers are what is tested, not the real build.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { serveDist, type StaticServer } from '../static-server';

let root: string;
let server: StaticServer;

beforeAll(async () => {
  root = mkdtempSync(join(tmpdir(), 'zarn-dist-'));
  mkdirSync(join(root, 'assets'));
  mkdirSync(join(root, 'fonts'));
  writeFileSync(join(root, 'index.html'), '<!doctype html><title>start</title>');
  writeFileSync(join(root, 'assets', 'frame-5TBPxHNG.js'), 'export {};');
  writeFileSync(join(root, 'fonts', 'inter-latin.woff2'), 'font');
  server = await serveDist(root);
});
afterAll(async () => {
  await server?.close();
  rmSync(root, { recursive: true, force: true });
});

it.each([
  ['a bundle file', '/assets/frame-5TBPxHNG.js', 'export {};', 'public, max-age=31536000, immutable'],
  ['the start page', '/', '<!doctype html><title>start</title>', 'no-store'],
  ['an address of the program', '/payroll/sheets', '<!doctype html><title>start</title>', 'no-store'],
  [
    'a bundle file that is not there',
    '/assets/gone-0000.js',
    '<!doctype html><title>start</title>',
    'no-store',
  ],
  ['a font, named the same in every build', '/fonts/inter-latin.woff2', 'font', 'no-store'],
])('%s (%s) is kept only if its name says its content', async (_what, path, body, cache) => {
  const answer = await fetch(server.url + path);
  expect(await answer.text()).toBe(body);
  expect(answer.headers.get('cache-control')).toBe(cache);
});
