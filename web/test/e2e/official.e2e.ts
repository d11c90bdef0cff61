// The official contour end to end in Chromium against the fake server, as the finance director:
// the newest period opens, looking at a sum with kopecks changes nothing, a typed sum and a note
// are sent as whole row bodies (the percent and the kopecks of the other fields kept exactly), a
// percent of 70 is set and then travels as "70.00", a block of sums and notes for three people
// goes in one write with one body per person, three rows change state in one step, and the period
// is exported under the server's file name.
// Decisions:
// - Request bodies are read from the browser's own requests, so the test sees exactly what left
//   the interface; every wait is on a response or on what the page shows.
// - One browser, one fake server and one signed-in page for the road: the steps build on each
//   other as a person's work does.
import type { Browser, Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;
const sent: { method: string; path: string; body: unknown }[] = [];

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
  const context = await newAppContext(browser, { server });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {
    origin: new URL(appUrl('/')).origin,
  });
  page = await context.newPage();
  page.on('request', (r: Request) => {
    const url = new URL(r.url());
    if (r.method() !== 'GET' && url.pathname.startsWith('/api/v1/official/'))
      sent.push({ method: r.method(), path: url.pathname, body: r.postDataJSON() });
  });
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill('findir');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-findir');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const cell = (r: number, c: number) => page.locator(`[role=grid] [data-cell="${r}:${c}"]`);
const GROSS = 1;
const PERCENT = 2;
const NOTE = 14;
const writes = (path: RegExp) => sent.filter((s) => path.test(s.path));
const rowsWrites = () => writes(/\/periods\/op-2026-07\/rows$/);
const written = (path: string, method = 'PUT') =>
  page.waitForResponse(
    (r) => r.request().method() === method && new URL(r.url()).pathname === path && r.ok(),
  );

/** Types into a cell: a press, Enter opens the field with its text selected, the text, Enter. */
async function type(r: number, c: number, text: string) {
  await cell(r, c).click();
  await page.keyboard.press('Enter');
  await page.locator('[role=grid] input').waitFor();
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

describe('finance keeps the newest official period', () => {
  it('opens the newest period with its rows, totals and review', async () => {
    await page.goto(appUrl('/payroll/official'));
    await page
      .getByRole('combobox', { name: 'Официальный период' })
      .filter({ hasText: '15.07.2026 — 14.08.2026 · Открыт' })
      .waitFor();
    await cell(0, 0).filter({ hasText: 'Иванов Сергей Петрович' }).waitFor();
    expect(await page.getByText('Связанная ведомость').isVisible()).toBe(true);
    expect(await page.getByText(/^Закрытию мешает: 1\u00a0транш не проведено на/).isVisible()).toBe(true);
  });

  it('looking at a sum with kopecks sends nothing; a note keeps the kopecks and the percent exactly', async () => {
    await cell(0, GROSS).click();
    await page.keyboard.press('Enter');
    await page.locator('[role=grid] input').waitFor();
    expect(await page.locator('[role=grid] input').inputValue()).toBe('55252,26');
    await page.keyboard.press('Tab');
    await page.locator('[role=grid] input').waitFor({ state: 'detached' });
    const saved = written('/api/v1/official/periods/op-2026-07/rows');
    await type(0, NOTE, 'Сверено с книгой');
    await saved;
    expect(rowsWrites().map((w) => w.body)).toEqual([
      {
        rows: [
          {
            employee_id: 'emp-0001',
            gross_official: 5_525_226,
            writ_percent: '25.00',
            state: 'can_pay',
            note: 'Сверено с книгой',
          },
        ],
      },
    ]);
    await cell(0, NOTE).filter({ hasText: 'Сверено с книгой' }).waitFor();
  });

  it('a typed sum with kopecks is sent as the whole row, rounded as typed money is', async () => {
    const name = (await cell(1, 0).textContent())!;
    const saved = written('/api/v1/official/periods/op-2026-07/rows');
    await type(1, GROSS, '25934,50');
    await saved;
    const body = rowsWrites().at(-1)!.body as { rows: Record<string, unknown>[] };
    expect(body.rows).toHaveLength(1);
    expect(body.rows[0]).toMatchObject({
      gross_official: 2_593_500,
      writ_percent: null,
      state: 'can_pay',
      note: null,
    });
    await cell(1, GROSS).filter({ hasText: '25\u00a0935' }).waitFor();
    expect(await cell(1, 0).textContent()).toBe(name);
  });

  it('a percent of 70 is set by version, and the next body of that row carries "70.00"', async () => {
    const set = page.waitForResponse(
      (r) => /\/official\/rows\/[^/]+\/writ$/.test(new URL(r.url()).pathname) && r.ok(),
    );
    await type(2, PERCENT, '70');
    await set;
    const writ = writes(/\/writ$/).at(-1)!;
    expect(writ.body).toMatchObject({ percent: '70' });
    await cell(2, PERCENT).filter({ hasText: '70 %' }).waitFor();
    const saved = written('/api/v1/official/periods/op-2026-07/rows');
    await type(2, GROSS, '40000');
    await saved;
    expect((rowsWrites().at(-1)!.body as { rows: Record<string, unknown>[] }).rows).toEqual([
      expect.objectContaining({ gross_official: 4_000_000, writ_percent: '70.00' }),
    ]);
  });

  it('a block of sums and notes for three people goes in one write, one body per person', async () => {
    const line = (sum: string, note: string) => [sum, '', ...Array<string>(11).fill(''), note].join('\t');
    await page.evaluate(
      (text) => navigator.clipboard.writeText(text),
      [line('31 000', 'Из книги 1'), line('32000,40', 'Из книги 2'), line('33 000', 'Из книги 3')].join(
        '\r\n',
      ),
    );
    const before = rowsWrites().length;
    await cell(3, GROSS).click();
    await page.keyboard.press('Control+V');
    await page
      .locator('[data-план]')
      .filter({ hasText: /^Ляжет 9/ })
      .waitFor();
    expect(rowsWrites()).toHaveLength(before);
    const saved = written('/api/v1/official/periods/op-2026-07/rows');
    await page.getByRole('button', { name: 'Применить' }).click();
    await saved;
    await page.locator('[data-итог]').filter({ hasText: 'Легло строк: 3.' }).waitFor();
    expect(rowsWrites()).toHaveLength(before + 1);
    const rows = (rowsWrites().at(-1)!.body as { rows: Record<string, unknown>[] }).rows;
    expect(rows.map((r) => [r.gross_official, r.note])).toEqual([
      [3_100_000, 'Из книги 1'],
      [3_200_000, 'Из книги 2'],
      [3_300_000, 'Из книги 3'],
    ]);
    expect(new Set(rows.map((r) => r.employee_id)).size).toBe(3);
  });

  it('three rows take one state in one step, under the grid', async () => {
    await cell(6, GROSS).click();
    await cell(8, GROSS).click({ modifiers: ['Shift'] });
    const strip = page.locator('[data-выделенные]');
    await strip.filter({ hasText: 'Выделено 3\u00a0строки · присвоить состояние' }).waitFor();
    await strip.getByRole('combobox', { name: 'Состояние для выделенных строк' }).click();
    await page.getByRole('option', { name: 'Выплачено через кассу' }).click();
    const saved = written('/api/v1/official/periods/op-2026-07/states', 'POST');
    await strip.getByRole('button', { name: 'Присвоить' }).click();
    await saved;
    await page
      .locator('[data-итог]')
      .filter({ hasText: 'Состояние «Выплачено через кассу» присвоено 3\u00a0строкам.' })
      .waitFor();
    expect((writes(/\/states$/).at(-1)!.body as { row_ids: string[] }).row_ids).toHaveLength(3);
  });

  it('exports the period under the server’s file name', async () => {
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Выгрузить период' }).click(),
    ]);
    expect(download.suggestedFilename()).toBe('Официальный контур 15.07.2026 — 14.08.2026.xlsx');
  });
});
