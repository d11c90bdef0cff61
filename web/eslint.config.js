// Lint rules of the interface, the fake server and the tests.
// Decisions:
// - Imports point down: src/shared, src/utils and src/hooks never import from src/app, src/layout or
//   src/modules, and the kit (src/shared/ui) imports no other part of shared but the request door
//   (src/shared/api/client*) and its own helpers. Lower layers learn about upper ones only by
//   registration. The zones fail the lint step instead of waiting for a reviewer; `no-cycle` catches
//   the loops that registration is there to avoid.
// - Sections are islands: src/layout never imports src/app or src/modules (the application hands
//   the frame its sections' registry), a module never imports src/app or another module (sections
//   meet through the frame's registries, literal query-key roots and src/shared), and the request
//   door (src/shared/api) imports nothing of the session (src/shared/auth), which registers its
//   token reader and its refresh into the door.
// - One zone per module folder, built from the folders found on disk when the linter starts, so a
//   new section's folder is fenced the day it appears, without anyone editing this file.
// - A mutation is never called by hand (`.mutate(`, `.mutateAsync(`) outside src/shared/forms: the
//   layer holds the latch, the key and the lock after success for every write a person starts.
// - Fake-server areas are islands too: an area file (and a kit) never imports an area file, and
//   the core imports no area. What one area needs of another is its kit, imported openly, or its
//   store by name, so the places that calculate are the kits they import.
// - Product code never imports test code (test/). Tests and the test kits beside the code
//   (`*.test.*`, a section's `test-kit*`) are test code: they keep every layer fence but use the
//   shared unit kit (test/unit, reached as `@test/unit/…`) and the fake server without a waiver.
// - Names (eslint/names.js): an export carries its definition's name, and the hooks rule reads a
//   Cyrillic capital as a capital, since the system's own names are Russian.
// - The import plugin is registered under the name `import`, so the rules read
//   `import/no-restricted-paths` and `import/no-cycle`.
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import names from './eslint/names.js';
import globals from 'globals';
import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import tseslint from 'typescript-eslint';

const src = fileURLToPath(new URL('./src', import.meta.url));
const test = fileURLToPath(new URL('./test', import.meta.url));

/** The section folders under src/modules, read anew at every start of the linter. */
export const MODULE_FOLDERS = readdirSync(new URL('./src/modules', import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name)
  .sort();

const moduleZones = MODULE_FOLDERS.map((name) => ({
  target: `./src/modules/${name}`,
  from: './src/modules',
  except: [`./${name}`],
  message: `A section never imports another section («${name}» is an island); meet through the frame's registries, query-key roots and src/shared.`,
}));

/** The layer and island fences, for product code and test code alike. */
const layerZones = [
  {
    target: ['./src/shared', './src/utils', './src/hooks'],
    from: ['./src/app', './src/layout', './src/modules'],
    message: 'Lower layers never import upper ones; register instead.',
  },
  {
    target: './src/layout',
    from: ['./src/app', './src/modules'],
    message: 'The frame never imports the application or a section; the application hands it the sections.',
  },
  {
    target: './src/modules',
    from: './src/app',
    message: 'A section never imports the application; register into the frame instead.',
  },
  ...moduleZones,
  {
    target: './src/shared/api',
    from: './src/shared/auth',
    message:
      'The request door never imports the session; the session registers its token reader and refresh.',
  },
  {
    target: './src/shared/ui',
    from: './src/shared',
    except: ['./ui', './api/client.ts', './api/types.ts', './errors'],
    message: 'The kit imports only its own helpers and the request door.',
  },
  {
    target: './test/fake-server/areas/**/!(*.test).ts',
    from: './test/fake-server/areas/*.area.ts',
    message:
      'A fake-server area never imports another area: what areas share lives in a kit (areas/<name>-kit/), imported openly, and a store is read by its name (state.store).',
  },
  {
    target: './test/fake-server/core',
    from: './test/fake-server/areas',
    message: 'The fake-server core never imports an area; an area registers into the core.',
  },
];

/** Product code never imports test code; the tests and the test kits beside the code do. */
const productNeverImportsTests = {
  target: ['./src/shared', './src/app', './src/layout', './src/modules', './src/utils', './src/hooks'],
  from: ['./test'],
  message: 'Product code never imports test code.',
};

/** The files in src that are test code: the tests and the section test kits they share. */
const TEST_CODE_IN_SRC = ['src/**/*.test.{ts,tsx}', 'src/**/test-kit.{ts,tsx}', 'src/**/test-kit/**'];

export default tseslint.config(
  { ignores: ['dist', 'node_modules', 'host', 'public', 'coverage'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,js,mjs}'],
    languageOptions: {
      ecmaVersion: 2023,
      sourceType: 'module',
      globals: { ...globals.browser, ...globals.node },
    },
    plugins: { import: importX, 'react-hooks': reactHooks, names },
    settings: {
      'import-x/resolver-next': [
        createNodeResolver({
          extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'],
          alias: { '@': [src], '@test': [test] },
        }),
      ],
    },
    rules: {
      'names/rules-of-hooks': 'error',
      'names/no-export-alias': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' },
      ],
      '@typescript-eslint/consistent-type-imports': 'error',
      'no-control-regex': 'off',
      'import/no-cycle': ['error', { ignoreExternal: true }],
      'import/no-restricted-paths': ['error', { zones: [...layerZones, productNeverImportsTests] }],
    },
  },
  {
    // Tests and the section kits beside the code keep every layer fence but may use test code:
    // the shared unit kit (test/unit) and the fake server.
    files: TEST_CODE_IN_SRC,
    rules: {
      'import/no-restricted-paths': ['error', { zones: layerZones }],
    },
  },
  {
    // Every write a person starts goes through the form/action layer: its latch, key and lock after
    // success cannot be forgotten in one place (a payment mark once recorded twice). A mutation
    // called by hand outside the layer fails the lint step.
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/shared/forms/**', 'src/**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-syntax': [
        'error',
        {
          selector: "CallExpression[callee.type='MemberExpression'][callee.property.name=/^mutate(Async)?$/]",
          message:
            'A write goes through the action layer (useOneAction, useOneActionPerItem or useSerialSave from @/shared/forms), never a mutation called by hand.',
        },
      ],
    },
  },
  {
    // End-to-end tests wait on states, never on times (a loaded machine made them flaky).
    files: ['test/**/*.e2e.ts'],
    rules: {
      'no-restricted-properties': [
        'error',
        {
          property: 'waitForTimeout',
          message: 'Wait for a state: a gate of the fake server (server.hold), waitFor or expect.poll.',
        },
      ],
    },
  },
);
