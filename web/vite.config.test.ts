// @vitest-environment node
// The build's default server address, read from the build configuration itself: a build that
// names none points at the HTTPS default server (a release must never send its people to a
// plain-http loopback port), and one that names an address through ZARN_DEFAULT_SERVER (the demo,
// the test suites, the host's test builds) carries exactly that one. And the build's rewriting of
// icon imports hands on a true source map: every piece of the file it leaves alone maps back to
// where it stood, even after an import it spread over several lines (a bare text in its place
// shifted the maps and made the bundler warn for every file that draws an icon).
import { SourceMap, type SourceMapPayload } from 'node:module';
import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.unstubAllEnvs();
  vi.resetModules();
});

it.each([
  ['names none', undefined, /^https:\/\/[^/:]+\.[^/:]+$/],
  ['names the local demo server', 'http://127.0.0.1:55800', /^http:\/\/127\.0\.0\.1:55800$/],
])('a build that %s carries its default address', async (_name, named, expected) => {
  vi.stubEnv('ZARN_DEFAULT_SERVER', named);
  const { default: config } = await import('./vite.config');
  const defined = (config.define ?? {}) as Record<string, string>;
  const address: unknown = JSON.parse(defined.__DEFAULT_SERVER_ADDRESS__ ?? 'null');
  expect(address).toMatch(expected);
});

describe('the icon rewriting', () => {
  const source = [
    "import { useState } from 'react';",
    'import {',
    '  RiAddLine,',
    '  RiCloseLine as Close,',
    '  type RemixiconComponentType,',
    "} from '@remixicon/react';",
    'export const first = useState;',
    "export const before = 1; import { RiUserLine } from '@remixicon/react'; export const after = [RiAddLine, Close];",
    'export const icon: RemixiconComponentType = RiUserLine;',
  ].join('\n');

  /** Line and column (both from zero) of the first `text` at or after `from`, in `code`. */
  function place(code: string, text: string, from = 0) {
    const at = code.indexOf(text, from);
    if (at < 0) throw new Error(`${text} is not in the code`);
    const line = code.slice(0, at).split('\n').length - 1;
    return { line, column: at - (code.lastIndexOf('\n', at - 1) + 1) };
  }

  it('maps each piece it kept back to where it stood', async () => {
    const { default: config } = await import('./vite.config');
    const plugin = (config.plugins ?? [])
      .flat()
      .find((p) => p && typeof p === 'object' && 'name' in p && p.name === 'zarn-icons-one-by-one');
    const transform =
      plugin && typeof plugin === 'object' && 'transform' in plugin ? plugin.transform : undefined;
    if (typeof transform !== 'function') throw new Error('the icon plugin has no transform');
    const result = (await transform.call({} as never, source, '/web/src/screen.tsx', {} as never)) as {
      code: string;
      map: SourceMapPayload;
    } | null;

    expect(result?.code).toContain("import RiAddLine from 'virtual:zarn-icon/RiAddLine';");
    expect(result?.code).toContain("import Close from 'virtual:zarn-icon/RiCloseLine';");
    expect(result?.code).toContain("import { type RemixiconComponentType } from '@remixicon/react';");
    const map = new SourceMap(result!.map);
    for (const kept of [
      "from 'react'",
      'export const first',
      'export const before',
      'export const after',
      'export const icon',
      'RiUserLine;',
    ]) {
      const written = place(result!.code, kept);
      const entry = map.findEntry(written.line, written.column);
      const original =
        'originalLine' in entry ? { line: entry.originalLine, column: entry.originalColumn } : {};
      expect({ kept, ...original }).toEqual({
        kept,
        ...place(source, kept),
      });
    }
  });
});
