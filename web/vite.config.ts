// Build, development server and unit-test configuration of the interface.
// Decisions:
// - The program's version is read from the repository's VERSION file, the one place it is written,
//   and reaches the code as the build constant __ВЕРСИЯ_ПРОГРАММЫ__ (the host reads the same file).
//   A release build of another version names its own file in ZARN_VERSION_FILE (as the host's
//   build does), and its copy of the version history in ZARN_HISTORY_FILE; the whole-chain update
//   test builds the next version that way.
// - The update watch's pauses are real in every build unless ZARN_TEST_UPDATE_WATCH_MS holds
//   "<first pause>,<period>" in milliseconds: the whole-chain update test's build setting, the only
//   way to shorten them (nothing at run time can).
// - The tablet's app store (its public lookup, the store page and the program's number there) is
//   a build setting: ZARN_STORE_LOOKUP, ZARN_STORE_PAGE, ZARN_STORE_APP_ID. Without a number the
//   tablet never asks the store.
// - The default server address is a build constant (__DEFAULT_SERVER_ADDRESS__), taken from
//   ZARN_DEFAULT_SERVER when set, else the HTTPS address of the default server: a build that named
//   none sent a release's people to a plain-http loopback port. The demo and the tests (make run,
//   tools/test.sh, the host's test builds) name the local demo server on 127.0.0.1:55800 themselves;
//   a person can still keep another checked address.
// - `@/` points at src, so deep imports do not climb with ../../..; `@test/` points at test, so the
//   unit tests beside the code reach the shared unit kit (test/unit) the same way.
// - Icons are built one module apiece (`iconsOneByOne`): the icon package is a single module of
//   all its icons, the bundler keeps in it every icon that any chunk uses and places it with the
//   start chunk, so the sign-in screen carried some 120 icons of every section (17 KiB of its
//   script). Each named import of the package becomes an import of that one icon, cut from the
//   package's own file, so an icon travels with the chunk that draws it. Only the build does this;
//   the development server and the unit tests use the package as it is. The rewriting is done with
//   magic-string and hands on its source map: returning the bare text made every file that draws
//   an icon warn "Sourcemap is likely to be incorrect" (some 200 warnings in each build) and left
//   its map shifted by the added lines.
// - A plugin that breaks the source maps fails the build (the bundler's SOURCEMAP_BROKEN is raised
//   to an error), so a broken map is a red run, not a warning that scrolls by.
// - Unit tests get 60 s each instead of the runner's 5 s: the limit only bounds a hang. On a loaded
//   machine a component test that renders a dialog took longer than 5 s, and one that fills a form
//   step by step over a list and a panel took 30 to 40 s, and each failed the run.
// - Unit tests run as many files at once as the run may use cores: the runner's default (the cores
//   less one) ran one file at a time on two cores, and the unit tests alone took 17 minutes there.
// - Only a file of React components (`*.test.tsx`) gets a document; any other runs without one
//   unless its first line asks for it (`// @vitest-environment jsdom`). Each file's runner is a
//   process of its own, and loading the document library into each of 271 files was over a
//   quarter of the unit tests' time, for some hundred files that never draw. A file that reaches
//   for the document without asking fails at once ("document is not defined"), never quietly.
// - The files with a document run in fresh contexts of a reused worker (`vmThreads`): each file
//   still gets its own module graph and its own document, but the document library and the
//   runner are loaded once per worker instead of once per file. On two cores the 147 component
//   files took 297 s and 572 s of processor time as processes of their own, 144 s and 267 s this
//   way. In such a context the charts' package, loaded as CommonJS, requires a state library that
//   Node hands over as an ES module, which the context's loader refuses; the charts are taken from
//   their ES build instead, through the bundler's transform.
// - The files without a document share their worker's modules (`isolate: false`): they test pure
//   rules and the fake server, keep no state between files, and passed in shuffled orders; this
//   halved their time (152 s to 85 s of processor time on two cores). Their own contexts
//   (`vmThreads`) are not usable for them: Node's crypto and byte arrays then belong to another
//   context than the test's, and the key-wrapping tests fail.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { availableParallelism } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import MagicString from 'magic-string';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const versionFile = process.env.ZARN_VERSION_FILE ?? fileURLToPath(new URL('../VERSION', import.meta.url));
const version = readFileSync(versionFile, 'utf8').trim();
if (!/^\d+\.\d+\.\d+$/.test(version)) throw new Error(`${versionFile} holds no version: "${version}"`);
const defaultServer = process.env.ZARN_DEFAULT_SERVER ?? 'https://zarn.zintra.ru';
const historyFile = process.env.ZARN_HISTORY_FILE;

function watchPauses(text: string | undefined): { пауза: number; период: number } | null {
  if (!text) return null;
  const m = /^(\d+),(\d+)$/.exec(text);
  if (!m) throw new Error(`ZARN_TEST_UPDATE_WATCH_MS is not "<pause>,<period>": "${text}"`);
  return { пауза: Number(m[1]), период: Number(m[2]) };
}

const store = {
  поиск: process.env.ZARN_STORE_LOOKUP ?? 'https://itunes.apple.com',
  страница: process.env.ZARN_STORE_PAGE ?? 'https://apps.apple.com',
  номер: process.env.ZARN_STORE_APP_ID ?? '',
};

const ICON_PACKAGE = '@remixicon/react';
const ICON_MODULE = 'virtual:zarn-icon/';

/** The package's icons by their exported name, each as the text of its component. */
function readIcons(): Map<string, string> {
  const folder = dirname(createRequire(import.meta.url).resolve(ICON_PACKAGE));
  const code = readFileSync(join(folder, 'index.mjs'), 'utf8');
  const start = code.indexOf('const ');
  const end = code.lastIndexOf(';export{');
  if (!/import t from"react";/.test(code) || start < 0 || end < 0) {
    throw new Error(`${ICON_PACKAGE}: its module is not laid out as this build expects`);
  }
  const byLocal = new Map<string, string>();
  for (const part of code.slice(start + 6, end).split(/,(?=[\w$]+=\(\{color:)/)) {
    const eq = part.indexOf('=');
    byLocal.set(part.slice(0, eq), part.slice(eq + 1));
  }
  const icons = new Map<string, string>();
  for (const pair of code.slice(end + 8, code.indexOf('}', end)).split(',')) {
    const [local = '', exported = ''] = pair.split(' as ');
    const text = byLocal.get(local);
    if (text) icons.set(exported, text);
  }
  return icons;
}

function iconsOneByOne(): Plugin {
  let icons: Map<string, string> | null = null;
  const imports = /import\s*\{([^}]*)\}\s*from\s*['"]@remixicon\/react['"];?/g;
  return {
    name: 'zarn-icons-one-by-one',
    apply: 'build',
    enforce: 'pre',
    transform(code, id) {
      if (!/\/src\/.*\.tsx?$/.test(id) || !code.includes(ICON_PACKAGE)) return null;
      const edited = new MagicString(code);
      for (const statement of code.matchAll(imports)) {
        const names = statement[1] ?? '';
        const specifiers = names
          .split(',')
          .map((n) => n.trim())
          .filter(Boolean);
        const types = specifiers.filter((n) => n.startsWith('type '));
        const lines = specifiers
          .filter((n) => !n.startsWith('type '))
          .map((n) => {
            const [name = '', local = name] = n.split(/\s+as\s+/);
            return `import ${local} from '${ICON_MODULE}${name}';`;
          });
        if (types.length > 0) lines.push(`import { ${types.join(', ')} } from '${ICON_PACKAGE}';`);
        edited.overwrite(statement.index, statement.index + statement[0].length, lines.join('\n'));
      }
      if (!edited.hasChanged()) return null;
      return {
        code: edited.toString(),
        map: edited.generateMap({ source: id, includeContent: true, hires: 'boundary' }),
      };
    },
    resolveId(id) {
      return id.startsWith(ICON_MODULE) ? `\0${id}` : null;
    },
    load(id) {
      if (!id.startsWith(`\0${ICON_MODULE}`)) return null;
      const name = id.slice(ICON_MODULE.length + 1);
      icons ??= readIcons();
      const text = icons.get(name);
      if (!text) this.error(`${ICON_PACKAGE} has no icon ${name}`);
      return `import t from 'react';\nconst icon = ${text};\nexport default icon;\n`;
    },
  };
}

export default defineConfig({
  plugins: [iconsOneByOne(), react()],
  resolve: {
    alias: [
      ...(historyFile ? [{ find: /^\.\/что-нового\.json$/, replacement: historyFile }] : []),
      { find: '@', replacement: fileURLToPath(new URL('./src', import.meta.url)) },
      { find: '@test', replacement: fileURLToPath(new URL('./test', import.meta.url)) },
    ],
  },
  define: {
    __ВЕРСИЯ_ПРОГРАММЫ__: JSON.stringify(version),
    __DEFAULT_SERVER_ADDRESS__: JSON.stringify(defaultServer),
    __ПАУЗЫ_ОБНОВЛЕНИЯ__: JSON.stringify(watchPauses(process.env.ZARN_TEST_UPDATE_WATCH_MS)),
    __МАГАЗИН__: JSON.stringify(store),
  },
  build: {
    outDir: 'dist',
    sourcemap: true,
    emptyOutDir: true,
    rolldownOptions: {
      onLog(level, log, handler) {
        if (log.code === 'SOURCEMAP_BROKEN')
          throw new Error(`${log.plugin ? `[plugin ${log.plugin}] ` : ''}${log.message}`);
        handler(level, log);
      },
    },
  },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1', port: 4173 },
  test: {
    // A file of React components draws; any other runs without a document unless it asks for one
    // (`// @vitest-environment jsdom` at its top).
    projects: [
      {
        extends: true,
        test: {
          name: 'document',
          environment: 'jsdom',
          include: ['src/**/*.test.tsx'],
          pool: 'vmThreads',
          alias: [{ find: /^recharts$/, replacement: 'recharts/es6/index.js' }],
          server: { deps: { inline: [/[\\/]recharts[\\/]/] } },
        },
      },
      {
        extends: true,
        test: {
          name: 'no document',
          environment: 'node',
          isolate: false,
          include: [
            'src/**/*.test.ts',
            'eslint.config.test.ts',
            'vite.config.test.ts',
            'test/fake-server/**/*.test.ts',
            'test/unit/**/*.test.ts',
            'scripts/**/*.test.ts',
          ],
        },
      },
    ],
    setupFiles: ['./test/setup-unit.ts'],
    restoreMocks: true,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    maxWorkers: availableParallelism(),
  },
});
