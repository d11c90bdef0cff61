// Export and print buttons in Chromium on the kit page against the fake server: the finance
// director saves the staffing report and the debts register from a browser tab and gets the real
// spreadsheets under the server's UTF-8 names with the toast naming them; a person without the
// export right (the time-keeper: HR holds it for the people register) is refused in words and no
// export request leaves; the report widgets stand on the
// seeded reports in both themes.
import { readFileSync } from 'node:fs';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { testBrowser, pageUrl, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  browser = chrome.browser;
});

afterAll(async () => {
  await chrome?.close();
  await server?.close();
});

async function kitSignedIn(login: string, phrase: string): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({
    viewport: { width: 1360, height: 900 },
    locale: 'ru-RU',
    acceptDownloads: true,
  });
  await context.addInitScript((url: string) => localStorage.setItem('zarn.server-address', url), server.url);
  const page = await context.newPage();
  await page.goto(pageUrl('kit'));
  await page.locator('#кит-имя').fill(login);
  await page.locator('#кит-фраза').fill(phrase);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.locator('#кто-вошёл', { hasText: 'Вошли:' }).waitFor();
  return { context, page };
}

const exports = () => server.log.filter((e) => e.path.endsWith('/export'));

describe('export in a browser tab', () => {
  it('downloads the real spreadsheet under the server name and says so', async () => {
    const { context, page } = await kitSignedIn('findir', 'zarn-findir');
    try {
      for (const [label, name] of [
        ['Выгрузить в Excel', 'Укомплектованность.xlsx'],
        ['Выгрузить реестр долгов', 'Реестр долгов 12.2026.xlsx'],
      ] as const) {
        const [download] = await Promise.all([
          page.waitForEvent('download'),
          page.getByRole('button', { name: label }).click(),
        ]);
        expect(download.suggestedFilename()).toBe(name);
        const path = await download.path();
        const bytes = readFileSync(path!);
        // A workbook is a zip with the spreadsheet parts inside.
        expect(bytes.subarray(0, 2).toString('latin1')).toBe('PK');
        expect(bytes.includes(Buffer.from('xl/workbook.xml'))).toBe(true);
        await page.locator('li', { hasText: 'Файл сохранён' }).filter({ hasText: name }).first().waitFor();
      }
    } finally {
      await context.close();
    }
  });

  it('without the export right refuses in words and sends no export request', async () => {
    const before = exports().length;
    const { context, page } = await kitSignedIn('timekeeper', 'zarn-timekeeper');
    try {
      await page.getByRole('button', { name: 'Выгрузить в Excel' }).click();
      await page
        .getByText(
          'Выгрузку открывает право на отчёты. Попросите администратора выдать его — либо попросите файл у того, у кого право есть.',
        )
        .waitFor();
      expect(exports().length).toBe(before);
    } finally {
      await context.close();
    }
  });
});

describe('report widgets on the seeded reports', () => {
  it.each(['светлая', 'тёмная'])(
    'stand in the %s theme with the seed figures written on them',
    async (тема) => {
      const page = await browser.newPage({ viewport: { width: 1360, height: 900 }, locale: 'ru-RU' });
      try {
        await page.goto(pageUrl('kit', `/?тема=${encodeURIComponent(тема)}`));
        const part = page.locator('[data-раздел="отчёты"]');
        await part.waitFor();
        await expect.poll(() => part.locator('[data-виджет]').count()).toBe(9);
        expect(await part.locator('[data-виджет="долги"] [data-строка-структуры="остальные"]').count()).toBe(
          1,
        );
        expect(
          await part.locator('[data-виджет="стоимость"] .recharts-bar-rectangle').count(),
        ).toBeGreaterThan(0);
        expect(await part.locator('[data-виджет="доля"]').textContent()).toContain(
          'Считать не от чего: целое ещё не задано.',
        );
        const text = (await part.locator('[data-виджет="деньги-в-полях"]').textContent())!;
        expect(text).toMatch(/30\u00a0дней назад/);
      } finally {
        await page.close();
      }
    },
  );
});
