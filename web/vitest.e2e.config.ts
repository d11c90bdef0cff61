// End-to-end test configuration: the built interface (web/dist) in Debian's Chromium against the
// fake server. The global setup serves dist and builds the test pages once; each test file starts
// its own fake server and works in browser contexts of its own, in its worker's one browser
// (test/e2e/harness.ts), so files can run side by side.
// Decisions:
// - One file more at once than the cores this run may use, at most four: a file spends most of
//   its time waiting on its page (the whole suite used some 0.7 of two cores with two files at
//   once). Alone on two cores the suite took 645 s with two files at once, 522 s with three and
//   541 s with four, where the Chromiums only take turns.
// - The files share their worker's modules (`isolate: false`): each starts its own fake server,
//   opens its own browser contexts and keeps its state in them, and importing the fake server and
//   the harness again for each file was some 85 s of the suite's processor time on two cores.
// - The runner keeps its records (which file took how long) in a folder of its own: the unit tests
//   run beside these and write theirs at the same moment, and a run that starts reading a file
//   the other is writing fails to parse it and stops.
// - Time limits only bound a hang, and are generous: a poll waits for a state for up to 30 s (the
//   library's 1 s default turned a slow machine into a red run), a test for up to 2 minutes.
import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  cacheDir: 'node_modules/.vite/end-to-end',
  // The fake server's areas import the interface's wire types through `@/`, as the sources do.
  resolve: { alias: { '@': fileURLToPath(new URL('./src', import.meta.url)) } },
  test: {
    environment: 'node',
    include: ['test/e2e/**/*.e2e.ts'],
    globalSetup: ['./test/e2e/global-setup.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
    expect: { poll: { timeout: 30_000 } },
    fileParallelism: true,
    isolate: false,
    maxWorkers: Math.min(4, availableParallelism() + 1),
  },
});
