// The official contour's panels end to end in Chromium against the fake server, as the finance
// director: a tranche entered and carried out, then reversed with a basis and the reversal record
// left to carry out, a writ order with a decimal percent, every due tranche of the period carried
// out in one confirmed step, the period closed with the preview's own numbers in the window and
// reopened with a basis, and a pasted range of five lines with one ambiguous name loaded into the
// period only after the report.
// Decisions:
// - Request bodies are read from the browser's own requests, so the test sees exactly what left
//   the interface; every wait is on a response or on what the page shows.
// - One browser, one fake server and one signed-in page for the road: the steps build on each
//   other as a person's work does.
import type { Browser, Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { ClosePreviewOut } from '../../src/shared/api/endpoints/official';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;
const sent: { method: string; path: string; body: unknown; key: string | null }[] = [];

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
  const context = await newAppContext(browser, { server });
  page = await context.newPage();
  page.on('request', (r: Request) => {
    const url = new URL(r.url());
    if (r.method() !== 'GET' && url.pathname.startsWith('/api/v1/official/'))
      sent.push({
        method: r.method(),
        path: url.pathname,
        body: r.postDataJSON(),
        key: r.headers()['idempotency-key'] ?? null,
      });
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

const PERIOD = '/api/v1/official/periods/op-2026-07';
const answered = (path: string | RegExp, method = 'POST') =>
  page.waitForResponse(
    (r) =>
      r.request().method() === method &&
      (typeof path === 'string'
        ? new URL(r.url()).pathname === path
        : path.test(new URL(r.url()).pathname)) &&
      r.ok(),
  );
const writes = (path: RegExp) => sent.filter((s) => path.test(s.path));
const dialog = () => page.getByRole('dialog');

describe('finance works a period through its panels', () => {
  it('enters a tranche without a date, then carries it out on the panel’s date', async () => {
    await page.goto(appUrl('/payroll/official?p=official-row:or-2026-07-1'));
    const panel = page.getByRole('region', { name: 'Строка периода' });
    await panel.getByText('Иванов Сергей Петрович').first().waitFor();
    await panel.getByLabel('Сумма').fill('3 000');
    const added = answered('/api/v1/official/rows/or-2026-07-1/tranches');
    await panel.getByRole('button', { name: 'Завести транш' }).click();
    await added;
    const add = writes(/\/rows\/or-2026-07-1\/tranches$/).at(-1)!;
    expect(add.body).toEqual({ kind: 'main', amount: 300_000, week_no: null, paid_at: null });
    expect(add.key).toBeTruthy();
    const entered = panel.locator('[data-транш="ot-2026-07-1-2"]');
    await entered.getByText('заведён, не выдан').waitFor();
    await panel.getByText('Заведено, не выдано').waitFor();

    const paid = answered('/api/v1/official/tranches/ot-2026-07-1-2/pay');
    await entered.getByRole('button', { name: 'Провести' }).click();
    await paid;
    expect((writes(/ot-2026-07-1-2\/pay$/).at(-1)!.body as { paid_at: string }).paid_at).toMatch(
      /^\d{4}-\d{2}-\d{2}T09:00:00Z$/,
    );
    await entered.getByText(/^выдан \d\d\.\d\d\.\d{4}$/).waitFor();
  });

  it('reverses the carried-out tranche with a basis; the reversal record waits to be carried out', async () => {
    const panel = page.getByRole('region', { name: 'Строка периода' });
    const tranche = panel.locator('[data-транш="ot-2026-07-1-2"]');
    await tranche.getByRole('button', { name: 'Сторно' }).click();
    await panel
      .getByText(/^Обратная запись на −3\s000\s₽ появится в списке\. Пока вы не проведёте её датой/)
      .waitFor();
    await panel.getByLabel('Основание сторно').fill('ab');
    await panel.getByRole('button', { name: 'Сторнировать' }).click();
    await panel
      .getByText('Основание обязательно: без него в журнале останется сторно без причины.')
      .waitFor();
    await panel.getByLabel('Основание сторно').fill('  Выдали дважды по ошибке  ');
    const reversed = answered('/api/v1/official/tranches/ot-2026-07-1-2/reverse');
    await panel.getByRole('button', { name: 'Сторнировать' }).click();
    await reversed;
    expect(writes(/\/reverse$/).map((w) => w.body)).toEqual([{ basis: 'Выдали дважды по ошибке' }]);
    const record = panel.locator('[data-транш="ot-2026-07-1-2-r"]');
    await record.getByText('заведён, не выдан · Выдали дважды по ошибке').waitFor();
    expect(await record.getByRole('button', { name: 'Провести' }).isVisible()).toBe(true);
    await panel.locator('[data-сторно-заведено]').waitFor();
    expect(await tranche.locator('.line-through').count()).toBe(1);
  });

  it('records a writ order with a decimal percent', async () => {
    const row = page.getByRole('region', { name: 'Строка периода' });
    await row.getByRole('button', { name: 'Исполнительные документы' }).click();
    const panel = page.getByRole('region', { name: 'Исполнительные документы' });
    await panel.getByText(/^1\sисполнительный документ$/).waitFor();
    await panel.getByRole('button', { name: 'Завести исполнительный документ' }).click();
    await panel.getByLabel('Процент удержания').fill('1e1');
    await panel.getByRole('button', { name: 'Завести документ' }).click();
    await panel.getByText('Процент пишется числом от 0 до 100: 25, 50, 70.').waitFor();
    expect(writes(/\/writ-orders$/)).toHaveLength(0);
    await panel.getByLabel('Процент удержания').fill('12,5');
    await panel.getByLabel('Номер документа').fill('ИП 70431/25/39062');
    await panel.getByLabel('Основание').fill('Постановление пристава об удержании');
    const created = answered('/api/v1/official/writ-orders');
    await panel.getByRole('button', { name: 'Завести документ' }).click();
    await created;
    expect(writes(/\/writ-orders$/)[0]!.body).toMatchObject({
      employee_id: 'emp-0001',
      percent: '12.5',
      basis: 'Постановление пристава об удержании',
      document_number: 'ИП 70431/25/39062',
      date_to: null,
    });
    await panel.getByText(/^2\sисполнительных документа$/).waitFor();
  });

  it('carries out every due tranche of the period in one confirmed step', async () => {
    await page.goto(appUrl('/payroll/official'));
    await page.locator('[data-разбор]').getByRole('button', { name: 'Разобрать' }).click();
    const panel = page.getByRole('region', { name: 'Разбор замечаний' });
    await panel.getByRole('button', { name: /^Провести все · 2\sтранша$/ }).click();
    await dialog()
      .getByText(/^1\sтранш на .*, дата выплаты \d\d\.\d\d\.\d{4}\.$/)
      .waitFor();
    await dialog()
      .getByText(/^Из них 1\sобратная запись на −3\s000\s₽/)
      .waitFor();
    const paid = answered(`${PERIOD}/tranches/pay`);
    await dialog().getByRole('button', { name: 'Провести' }).click();
    await paid;
    const ids = (writes(/\/tranches\/pay$/)[0]!.body as { tranche_ids: string[] }).tranche_ids;
    expect(new Set(ids)).toEqual(new Set(['ot-2026-07-2-1', 'ot-2026-07-1-2-r']));
    await dialog().getByText('Проведено 2.').waitFor();
    await dialog().getByRole('button', { name: 'Закрыть окно' }).click();
    await panel.getByText('Заведено, но не проведено', { exact: false }).waitFor({ state: 'detached' });
  });

  it('closes the period reading the preview’s numbers, then reopens it with a basis', async () => {
    const previewAnswer = page.waitForResponse(
      (r) => new URL(r.url()).pathname === `${PERIOD}/close-preview` && r.ok(),
    );
    await page.goto(appUrl('/payroll/official?f.official=op-2026-07'));
    const preview = (await (await previewAnswer).json()) as ClosePreviewOut;
    expect(preview.blockers).toEqual([]);
    await page.getByRole('button', { name: 'Закрыть период' }).click();
    const rub = (k: number) =>
      Math.round(k / 100)
        .toLocaleString('ru-RU')
        .replace(/\s/g, '\\s');
    await dialog()
      .getByText(new RegExp(`^Перенесётся ${rub(preview.carry_total)} по ${preview.carry_rows}\\sстрок`))
      .waitFor();
    const closed = answered(`${PERIOD}/close`);
    await dialog().getByRole('button', { name: 'Закрыть период' }).click();
    await closed;
    await dialog()
      .getByText(new RegExp(`^Период закрыт\\. Перенесено ${rub(preview.carry_total)}`))
      .waitFor();
    await dialog().getByRole('button', { name: 'Закрыть окно' }).click();
    await page.getByText(/^Закрыт · Лебедева Марина Сергеевна · \d\d\.\d\d\.\d{4}$/).waitFor();

    await page.getByRole('button', { name: 'Переоткрыть' }).click();
    await dialog()
      .getByText(/^Вернётся /)
      .waitFor();
    await dialog().getByLabel('Основание переоткрытия').fill('Ошиблись в сумме по двум людям');
    const reopened = answered(`${PERIOD}/reopen`);
    await dialog().getByRole('button', { name: 'Переоткрыть' }).click();
    await reopened;
    expect(writes(/\/reopen$/).map((w) => (w.body as { basis: string }).basis)).toEqual([
      'Ошиблись в сумме по двум людям',
    ]);
    await dialog()
      .getByText(/^Период вернулся в работу\./)
      .waitFor();
    await dialog().getByRole('button', { name: 'Закрыть окно' }).click();
    await page.getByRole('button', { name: 'Закрыть период' }).waitFor();
  });

  it('imports a pasted range of five lines with one ambiguous name, writing only after the report', async () => {
    await page.goto(appUrl('/payroll/official?f.official=op-2026-07'));
    await page.getByRole('button', { name: 'Загрузить суммы' }).click();
    const panel = page.getByRole('region', { name: 'Загрузка сумм' });
    await panel.getByText('В период 15.07.2026 — 14.08.2026').waitFor();
    const range = [
      ['ФИО', 'Всего с НДФЛ', 'Всего без НДФЛ', 'Остаток'],
      ['Иванов С.', '63 508,26', '55 252,26', '0'],
      ['Князев А.', '8 000,00', '7 000,00', '0'],
      ['Ковалев Т.', '7 000,00', '6 200,00', '0'],
      ['Ильин Д.', '9 000,00', '8 000,00', '0'],
      ['Нетакой Н.', '1 000,00', '900,00', '0'],
      ['Итого', '88 508,26', '77 352,26', ''],
    ]
      .map((r) => r.join('\t'))
      .join('\r\n');
    await panel.getByLabel('Фамилии и суммы из книги').fill(range);
    const matched = answered(`${PERIOD}/rows/match`);
    await panel.getByRole('button', { name: 'Сопоставить фамилии' }).click();
    await matched;
    expect((writes(/\/rows\/match$/)[0]!.body as { lines: unknown[] }).lines).toHaveLength(5);
    await panel
      .getByText('Колонки найдены по шапке таблицы: фамилии из «ФИО», суммы из «Всего без НДФЛ».', {
        exact: false,
      })
      .waitFor();
    await panel.getByText(/^Спорных строк без решения: 1\./).waitFor();
    await panel.getByText(/^Ляжет 3\sстроки на /).waitFor();
    expect(writes(/\/rows$/)).toHaveLength(0);
    const doubtful = panel.locator('[data-строка-отчёта="4"]');
    await doubtful.getByRole('button').first().click();
    await panel.getByText(/^Ляжет 4\sстроки на /).waitFor();
    await panel.locator('[data-строка-отчёта="5"]').getByText('не нашли; строка не загрузится').waitFor();
    const loaded = answered(`${PERIOD}/rows`, 'PUT');
    await panel.getByRole('button', { name: /^Загрузить 4\sстроки$/ }).click();
    await loaded;
    const bodies = (writes(/\/rows$/)[0]!.body as { rows: Record<string, unknown>[] }).rows;
    expect(bodies).toHaveLength(4);
    expect(bodies[0]).toMatchObject({
      employee_id: 'emp-0001',
      gross_official: 5_525_226,
      writ_percent: '25.00',
    });
    await panel.getByText(/^Легло 4\sстроки\.$/).waitFor();
  });
});
