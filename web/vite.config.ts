// Build, development server and unit-test configuration of the interface.
// Decisions:
// - The program's version is read from the repository's VERSION file, the one place it is written,
//   and reaches the code as the build constant __APP_VERSION__ (the host reads the same file).
// - The default server address is a build constant (__DEFAULT_SERVER_ADDRESS__), taken from
//   ZARN_DEFAULT_SERVER when set, else the local demo server on 127.0.0.1:55800, so one build serves
//   the demo and a person can still keep another checked address.
// - `@/` points at src, so deep imports do not climb with ../../..
// - Unit tests get 30 s each instead of the runner's 5 s: the limit only bounds a hang, and on a
//   loaded machine a component test that renders a dialog took longer than 5 s and failed the run.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

const version = readFileSync(new URL('../VERSION', import.meta.url), 'utf8').trim();
if (!/^\d+\.\d+\.\d+$/.test(version)) throw new Error(`VERSION holds no version: "${version}"`);
const defaultServer = process.env.ZARN_DEFAULT_SERVER ?? 'http://127.0.0.1:55800';

export default defineConfig({
  plugins: [react()],
  resolve: { alias: { '@': fileURLToPath(new URL('./src', import.meta.url)) } },
  define: {
    __APP_VERSION__: JSON.stringify(version),
    __DEFAULT_SERVER_ADDRESS__: JSON.stringify(defaultServer),
  },
  build: { outDir: 'dist', sourcemap: true, emptyOutDir: true },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1', port: 4173 },
  test: {
    environment: 'jsdom',
    include: [
      'src/**/*.test.{ts,tsx}',
      'eslint.config.test.ts',
      'test/fake-server/**/*.test.ts',
      'scripts/**/*.test.ts',
    ],
    setupFiles: ['./test/setup-unit.ts'],
    restoreMocks: true,
    testTimeout: 30_000,
    hookTimeout: 30_000,
  },
});
