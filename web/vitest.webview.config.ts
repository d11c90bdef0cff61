// The desktop window's tests: the built program with its test hooks (ZARN_WEBVIEW_EXE) run under
// the display and session bus the caller gives, against this suite's fake server. Run by the host's
// ctest (webview_layout), which builds that program from the packaged interface first.
// Decisions:
// - Files one after another: each drives a whole program window on the one display.
// - Time limits only bound a hang, and are generous: a whole sweep of the sections' screens.
// - The runner keeps its records in a folder of its own: the unit tests run beside the host's
//   tests and write theirs at the same moment (see vitest.e2e.config.ts).
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  cacheDir: 'node_modules/.vite/webview',
  // The fake server's areas import the interface's wire types through `@/`, as the sources do.
  resolve: { alias: { '@': fileURLToPath(new URL('./src', import.meta.url)) } },
  test: {
    environment: 'node',
    include: ['test/webview/**/*.webview.ts'],
    testTimeout: 16 * 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
