// Lint rules of the interface, the fake server and the tests.
// Decisions:
// - Imports point down: src/shared, src/utils and src/hooks never import from src/app, src/layout or
//   src/modules, and the kit (src/shared/ui) imports no other part of shared but the request door
//   (src/shared/api/client*) and its own helpers. Lower layers learn about upper ones only by
//   registration. The zones fail the lint step instead of waiting for a reviewer; `no-cycle` catches
//   the loops that registration is there to avoid.
// - The import plugin is registered under the name `import`, so the rules read
//   `import/no-restricted-paths` and `import/no-cycle`.
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import { fileURLToPath } from 'node:url';
import tseslint from 'typescript-eslint';

const src = fileURLToPath(new URL('./src', import.meta.url));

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
    plugins: { import: importX, 'react-hooks': reactHooks },
    settings: {
      'import-x/resolver-next': [
        createNodeResolver({
          extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'],
          alias: { '@': [src] },
        }),
      ],
    },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' },
      ],
      '@typescript-eslint/consistent-type-imports': 'error',
      'no-control-regex': 'off',
      'import/no-cycle': ['error', { ignoreExternal: true }],
      'import/no-restricted-paths': [
        'error',
        {
          zones: [
            {
              target: ['./src/shared', './src/utils', './src/hooks'],
              from: ['./src/app', './src/layout', './src/modules'],
              message: 'Lower layers never import upper ones; register instead.',
            },
            {
              target: './src/shared/ui',
              from: './src/shared',
              except: ['./ui', './api/client.ts', './api/types.ts', './errors'],
              message: 'The kit imports only its own helpers and the request door.',
            },
            {
              target: ['./src/shared', './src/app', './src/layout', './src/modules', './src/utils', './src/hooks'],
              from: ['./test'],
              message: 'Product code never imports test code.',
            },
          ],
        },
      ],
    },
  },
);
