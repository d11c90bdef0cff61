// @vitest-environment node
// The build's default server address, read from the build configuration itself: a build that
// names none points at the HTTPS default server (a release must never send its people to a
// plain-http loopback port), and one that names an address through ZARN_DEFAULT_SERVER (the demo,
// the test suites, the host's test builds) carries exactly that one.
import { afterEach, expect, it, vi } from 'vitest';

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
