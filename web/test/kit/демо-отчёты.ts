// The seeded reports of the demo organisation for the kit page, taken at build time: the page's
// report widgets draw what the fake server answers, so they are seen with the figures people will
// see on `make run`, not with hand-made numbers.
// Decisions:
// - A build-time virtual module (`virtual:демо-отчёты`) rather than a stored copy: a copy would
//   drift from the seed without anyone noticing. The fake server is started in-process on a free
//   loopback port for the build and closed at once.
// - The fake server's sources use the interface's `@/` imports, which the config loader cannot
//   resolve, so they are loaded through tsx, which reads the paths from tsconfig.json.
// - The server's today is fixed, so the page, and what is measured on it, is the same every day.
// - Read as the general director, who sees every report.
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import type { createFakeServer as CreateFakeServer } from '../fake-server/server';

export const ДЕНЬ_ДЕМО = '2026-12-17';
const ИМЯ = 'virtual:демо-отчёты';
const МОДУЛЬ = `\0${ИМЯ}`;

async function снять(): Promise<Record<string, unknown>> {
  const { tsImport } = await import('tsx/esm/api');
  const web = fileURLToPath(new URL('../../', import.meta.url));
  const { createFakeServer } = (await tsImport(`${web}test/fake-server/server.ts`, {
    parentURL: import.meta.url,
    tsconfig: `${web}tsconfig.json`,
  })) as { createFakeServer: typeof CreateFakeServer };
  const server = await createFakeServer({ port: 0, today: ДЕНЬ_ДЕМО });
  try {
    const вход = await fetch(`${server.url}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ login: 'director', password: 'zarn-director' }),
    });
    const { access_token } = (await вход.json()) as { access_token: string };
    const взять = async (путь: string) => {
      const ответ = await fetch(`${server.url}${путь}`, {
        headers: { Authorization: `Bearer ${access_token}` },
      });
      if (!ответ.ok) throw new Error(`демо-сервер ответил ${ответ.status} на ${путь}`);
      return ответ.json() as Promise<unknown>;
    };
    const [год, месяц] = ДЕНЬ_ДЕМО.split('-').map(Number) as [number, number];
    const прошлый = месяц === 1 ? { year: год - 1, month: 12 } : { year: год, month: месяц - 1 };
    return {
      день: ДЕНЬ_ДЕМО,
      деньгиВПолях: await взять('/api/v1/reports/cash-trend?days=30'),
      стол: await взять('/api/v1/accountable/dashboard'),
      стоимость: await взять(`/api/v1/reports/payroll-trend?year=${год}&month=${месяц}&months=12`),
      расходы: await взять(`/api/v1/reports/cash-flow?year=${год}&month=${месяц}`),
      расходыПрошлые: await взять(`/api/v1/reports/cash-flow?year=${прошлый.year}&month=${прошлый.month}`),
      долги: await взять(`/api/v1/reports/debts?year=${год}&month=${месяц}`),
      удержания: await взять(`/api/v1/reports/deductions?year=${прошлый.year}&month=${прошлый.month}`),
      укомплектованность: await взять('/api/v1/reports/staffing'),
    };
  } finally {
    await server.close();
  }
}

export function демоОтчёты(): Plugin {
  return {
    name: 'zarn-демо-отчёты',
    resolveId: (id) => (id === ИМЯ ? МОДУЛЬ : null),
    async load(id) {
      if (id !== МОДУЛЬ) return null;
      return `export default ${JSON.stringify(await снять())};`;
    },
  };
}
