// Build of the kit page: every kit component in every state, for the end-to-end tests and for
// looking at the result. It is not part of the product: it lives under test/ and is built into a
// folder of its own.
// Decisions:
// - The product's styling scheme is reused with the kit page added to the class scanner, so the
//   product stylesheet itself still scans only product sources.
// - The public folder is the product's (fonts), so the page draws in the product's typeface.
// - A manifest is written, so a test can tell which modules landed in which chunk.
// - The report widgets draw the demo server's seeded reports, taken at build time (демо-отчёты.ts).
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import autoprefixer from 'autoprefixer';
import tailwindcss from 'tailwindcss';
import { defineConfig } from 'vite';
import productStyles from '../../tailwind.config';
import { демоОтчёты } from './демо-отчёты';

const web = fileURLToPath(new URL('../../', import.meta.url));
const kit = fileURLToPath(new URL('./', import.meta.url));

export default defineConfig({
  root: kit,
  base: '/',
  publicDir: `${web}public`,
  plugins: [react(), демоОтчёты()],
  resolve: { alias: { '@': `${web}src` } },
  define: {
    __APP_VERSION__: JSON.stringify('0.0.0-kit'),
    __DEFAULT_SERVER_ADDRESS__: JSON.stringify('http://127.0.0.1:55800'),
  },
  css: {
    postcss: {
      plugins: [
        tailwindcss({
          ...productStyles,
          content: [`${web}src/**/*.{ts,tsx}`, `${kit}**/*.{ts,tsx,html}`],
        }),
        autoprefixer(),
      ],
    },
  },
  // Not minified: the page is measured, not shipped, and the build runs inside the test.
  build: {
    manifest: true,
    sourcemap: false,
    minify: false,
    reportCompressedSize: false,
    emptyOutDir: true,
    chunkSizeWarningLimit: 8192,
  },
  logLevel: 'warn',
});
