// @vitest-environment node
// The layer fences of the lint step, the interface's and the fake server's areas', proved by
// planting a wrong import in a fixture file of each fenced place and linting it with the project's
// own configuration: each must fail with its zone's words, and the imports the layers are meant to
// use must pass (product code never imports test code; tests and section test kits may, and keep
// every other fence).
// Decisions:
// - Fixtures are linted as text under a path inside src (nothing is written to disk), because
//   the zones are drawn by path; the imported files are real, since an import the resolver cannot
//   find is not judged at all and would make a fence look tight when it is not.
// - The section table is read from the disk here, independently of the configuration, so a new
//   section folder without its zone fails this test the day it appears.
import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';
import { beforeAll, describe, expect, it } from 'vitest';

const web = fileURLToPath(new URL('.', import.meta.url));
const modulesDir = join(web, 'src/modules');
const RULE = 'import/no-restricted-paths';

let eslint: ESLint;
// Loading the configuration, the TypeScript parser and the resolver is the slow part (seconds on a
// loaded machine): it happens once here, so each case only lints its few lines.
beforeAll(async () => {
  eslint = new ESLint({ cwd: web });
  await eslint.lintText('export {};\n', { filePath: join(web, 'src/layout/ограда.ts') });
}, 120_000);

/** The fence messages of linting `code` as if it stood at `path` (relative to web/). */
async function fences(path: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(code, { filePath: join(web, path) });
  return (result?.messages ?? []).filter((m) => m.ruleId === RULE).map((m) => m.message);
}

const sections = readdirSync(modulesDir, { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name)
  .sort();

/** One importable source file of a section, as an import path under "@/". */
function fileOf(section: string): string {
  const file = readdirSync(join(modulesDir, section)).find(
    (name) => /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name),
  );
  if (!file) throw new Error(`no source file in src/modules/${section}`);
  return `@/modules/${section}/${file.replace(/\.tsx?$/, '')}`;
}

// The first case that imports the application walks its whole import graph (for `import/no-cycle`),
// which the warm-up above cannot do for it; on a loaded machine that takes longer than five seconds.
describe('layer fences', { timeout: 60_000 }, () => {
  it.each([
    [
      'the frame imports the application',
      'src/layout/ограда.tsx',
      "import { РАЗДЕЛЫ } from '@/app/sections';",
      'The frame never imports',
    ],
    [
      'the frame imports a section',
      'src/layout/ограда.tsx',
      "export { PeopleSection } from '@/modules/people/PeopleSection';",
      'The frame never imports',
    ],
    [
      'the frame loads a section lazily',
      'src/layout/ограда.tsx',
      "export const экран = () => import('@/modules/people/PeopleSection');",
      'The frame never imports',
    ],
    [
      'a section imports the application',
      'src/modules/people/ограда.tsx',
      "import { РАЗДЕЛЫ } from '@/app/sections';",
      'A section never imports the application',
    ],
    [
      'the request door imports the session',
      'src/shared/api/ограда.ts',
      "import { useAuthStore } from '@/shared/auth/store';",
      'The request door never imports the session',
    ],
    [
      'an endpoint imports the session',
      'src/shared/api/endpoints/ограда.ts',
      "import { logout } from '@/shared/auth/session';",
      'The request door never imports the session',
    ],
    [
      'a fake-server area imports another area',
      'test/fake-server/areas/fence.area.ts',
      "import { payrollStore } from './payroll.area';",
      'A fake-server area never imports another area',
    ],
    [
      'a fake-server area imports another area for a type',
      'test/fake-server/areas/fence.area.ts',
      "import type { PeopleStore } from './people.area';",
      'A fake-server area never imports another area',
    ],
    [
      'a fake-server kit imports an area',
      'test/fake-server/areas/payroll-kit/fence.ts',
      "import { peopleStore } from '../people.area';",
      'A fake-server area never imports another area',
    ],
    [
      'the fake-server core imports an area',
      'test/fake-server/core/fence.ts',
      "import { orgStore } from '../areas/org.area';",
      'The fake-server core never imports an area',
    ],
    [
      'a section imports the unit kit',
      'src/modules/people/ограда.tsx',
      "import { renderAt } from '@test/unit/render';",
      'Product code never imports test code',
    ],
    [
      'shared code imports the fake server by a relative path',
      'src/shared/api/ограда.ts',
      "import { createFakeServer } from '../../../test/fake-server/server';",
      'Product code never imports test code',
    ],
    [
      'a component test imports another section',
      'src/modules/people/ограда.test.tsx',
      "import { MoneySection } from '@/modules/money/MoneySection';",
      '«people» is an island',
    ],
    [
      'a section test kit imports the application',
      'src/modules/people/test-kit/ограда.ts',
      "import { РАЗДЕЛЫ } from '@/app/sections';",
      'A section never imports the application',
    ],
  ])('%s: refused', async (_, path, code, words) => {
    const found = await fences(path, `${code}\nexport {};\n`);
    expect(found).toHaveLength(1);
    expect(found[0]).toContain(words);
  });

  it('finds the section folders on disk', () => {
    expect(sections.length).toBeGreaterThan(1);
  });

  it.each(sections)(
    'section «%s» is fenced from its neighbours, by alias and by relative path',
    async (section) => {
      const neighbour = sections.find((s) => s !== section)!;
      const path = `src/modules/${section}/ограда.tsx`;
      const target = fileOf(neighbour);
      const byAlias = await fences(path, `import * as x from '${target}';\nexport { x };\n`);
      const relativePath = `./${relative(join(modulesDir, section), join(web, 'src', target.slice(2)))}`;
      const byRelative = await fences(path, `import * as y from '${relativePath}';\nexport { y };\n`);
      expect({ byAlias, byRelative }).toEqual({
        byAlias: [expect.stringContaining(`«${section}» is an island`)],
        byRelative: [expect.stringContaining(`«${section}» is an island`)],
      });
    },
  );

  it.each([
    [
      'a section uses its own files, the frame and shared',
      'src/modules/people/ограда.tsx',
      `import * as own from '${fileOf('people')}';\nimport { registerPanel } from '@/layout/panel-registry';\nimport { can } from '@/shared/rbac/permissions';\nexport { own, registerPanel, can };`,
    ],
    [
      'the application wires the sections and the frame',
      'src/app/ограда.tsx',
      "import { PeopleSection } from '@/modules/people/PeopleSection';\nimport { AppShell } from '@/layout/AppShell';\nexport { PeopleSection, AppShell };",
    ],
    [
      'the frame uses shared',
      'src/layout/ограда.tsx',
      "import { useAuthStore } from '@/shared/auth/store';\nexport { useAuthStore };",
    ],
    [
      'a fake-server area uses the kits and the core',
      'test/fake-server/areas/fence.area.ts',
      "import { calcPerson } from './payroll-kit/rules';\nimport { listResponse } from '../core/list';\nexport { calcPerson, listResponse };",
    ],
    [
      'a fake-server area test reads the stores of areas',
      'test/fake-server/areas/fence.area.test.ts',
      "import { payrollStore } from './payroll.area';\nimport { peopleStore } from './people.area';\nexport { payrollStore, peopleStore };",
    ],
    [
      'a component test uses the unit kit and the fake server',
      'src/modules/people/ограда.test.tsx',
      "import { renderAt } from '@test/unit/render';\nimport { createFakeServer } from '../../../test/fake-server/server';\nexport { renderAt, createFakeServer };",
    ],
    [
      'a section test kit uses the unit kit',
      'src/modules/money/test-kit.tsx',
      "import { renderAt } from '@test/unit/render';\nimport { signIn } from '@test/unit/session';\nexport { renderAt, signIn };",
    ],
    [
      'a test kit folder of a section uses the unit kit',
      'src/modules/people/test-kit/ограда.ts',
      "import { scriptedServer } from '@test/unit/fetch';\nexport { scriptedServer };",
    ],
    [
      'the session uses the request door',
      'src/shared/auth/ограда.ts',
      "import { request } from '@/shared/api/client';\nexport { request };",
    ],
  ])('%s: allowed', async (_, path, code) => {
    expect(await fences(path, `${code}\n`)).toEqual([]);
  });
});

describe('writes go through the action layer', { timeout: 60_000 }, () => {
  const syntax = async (path: string, code: string) => {
    const [result] = await eslint.lintText(code, { filePath: join(web, path) });
    return (result?.messages ?? []).filter((m) => m.ruleId === 'no-restricted-syntax').map((m) => m.message);
  };
  const HAND_GUARD =
    'export function f(m: { mutate: (v: number) => void }, busy: { current: boolean }) {\n  if (busy.current) return;\n  busy.current = true;\n  m.mutate(1);\n}\n';
  it.each([
    ['a section', 'src/modules/money/ограда.tsx', HAND_GUARD, 1],
    [
      'a shared component',
      'src/shared/debts/ограда.tsx',
      HAND_GUARD.replace('m.mutate(1)', 'void m.mutateAsync(1)'),
      1,
    ],
    ['the layer itself', 'src/shared/forms/ограда.ts', HAND_GUARD, 0],
    ['a component test', 'src/modules/money/ограда.test.tsx', HAND_GUARD, 0],
  ])('a mutation called by hand in %s', async (_, path, code, refused) => {
    expect(await syntax(path, code)).toHaveLength(refused);
  });
});

describe('one name per thing', { timeout: 60_000 }, () => {
  const rules = async (code: string) => {
    const [result] = await eslint.lintText(code, { filePath: join(web, 'src/modules/money/имена.tsx') });
    return (result?.messages ?? []).map((m) => m.ruleId);
  };
  it.each([
    [
      'an export under a second name',
      'function Area() {\n  return null;\n}\nexport { Area as Сетка };\n',
      ['names/no-export-alias'],
    ],
    [
      'a constant naming a definition of the file again',
      'function Area() {\n  return null;\n}\nexport const Сетка = Area;\n',
      ['names/no-export-alias'],
    ],
    [
      'a value taken over from another module',
      "import { ВИД_РАСЧЁТА_СОТРУДНИКА } from '@/shared/payroll/расчёт-сотрудника';\nexport const VIEW_SETTLEMENT = ВИД_РАСЧЁТА_СОТРУДНИКА;\n",
      [],
    ],
    ['an export under its own name', 'function Сетка() {\n  return null;\n}\nexport { Сетка };\n', []],
    [
      'a Cyrillic-named component with hooks',
      "import { useState } from 'react';\nexport function Сетка() {\n  const [a] = useState(0);\n  return a;\n}\n",
      [],
    ],
    [
      'a Cyrillic-named hook',
      "import { useState } from 'react';\nexport function useСетка() {\n  return useState(0);\n}\n",
      [],
    ],
    [
      'a hook in a plain Latin function',
      "import { useState } from 'react';\nexport function grid() {\n  return useState(0);\n}\n",
      ['names/rules-of-hooks'],
    ],
  ])('%s', async (_, code, found) => {
    expect(await rules(code)).toEqual(found);
  });
});
