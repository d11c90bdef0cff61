// End-to-end test configuration: the built interface (web/dist) in Debian's Chromium against the
// fake server. The global setup serves dist on a free loopback port; each test file starts its own
// fake server and browser through test/e2e/harness.ts, so files can run side by side.
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  // The fake server's areas import the interface's wire types through `@/`, as the sources do.
  resolve: { alias: { '@': fileURLToPath(new URL('./src', import.meta.url)) } },
  test: {
    environment: 'node',
    include: ['test/e2e/**/*.e2e.ts'],
    globalSetup: ['./test/e2e/global-setup.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    maxWorkers: 4,
  },
});
