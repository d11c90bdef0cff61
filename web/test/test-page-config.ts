// The build of a test page (test/<name>/ with its own index.html, such as the kit page and the
// grid page): pages that are not part of the product, built into a folder of their own for the
// end-to-end tests, the benchmarks and for looking at the result.
// Decisions:
// - The product's styling scheme is reused with the page's folder added to the class scanner, so
//   the product stylesheet itself still scans only product sources.
// - The public folder is the product's (fonts), so a page draws in the product's typeface.
// - Not minified: a page is measured, not shipped, and its build runs inside the test run.
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import autoprefixer from 'autoprefixer';
import tailwindcss from 'tailwindcss';
import { defineConfig, type PluginOption, type UserConfig } from 'vite';
import productStyles from '../tailwind.config';

const web = fileURLToPath(new URL('../', import.meta.url));

/** The configuration of the test page in `folder` (its `import.meta.url` folder). */
export function testPageConfig(
  folder: URL,
  name: string,
  { manifest = false, plugins = [] }: { manifest?: boolean; plugins?: PluginOption[] } = {},
): UserConfig {
  const page = fileURLToPath(folder);
  return defineConfig({
    root: page,
    base: '/',
    publicDir: `${web}public`,
    plugins: [react(), ...plugins],
    resolve: { alias: { '@': `${web}src` } },
    define: {
      __ВЕРСИЯ_ПРОГРАММЫ__: JSON.stringify(`0.0.0-${name}`),
      __DEFAULT_SERVER_ADDRESS__: JSON.stringify('http://127.0.0.1:55800'),
    },
    css: {
      postcss: {
        plugins: [
          tailwindcss({
            ...productStyles,
            content: [`${web}src/**/*.{ts,tsx}`, `${page}**/*.{ts,tsx,html}`],
          }),
          autoprefixer(),
        ],
      },
    },
    build: {
      manifest,
      sourcemap: false,
      minify: false,
      reportCompressedSize: false,
      emptyOutDir: true,
      chunkSizeWarningLimit: 8192,
    },
    logLevel: 'warn',
  });
}
