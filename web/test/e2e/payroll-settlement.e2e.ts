// The settlement of a leaving guard end to end in Chromium against the fake server, as the finance
// director: the fired guard's card leads by «Рассчитать» to his settlement, the period's start is
// stepped back a month (a month with nothing at all appears as a gap), the missing hours of a month
// whose sheet has none are typed in and confirmed (the toast says the sheet is not yet
// recalculated, the gap turns into one cured by recalculation), the document prints alone and is
// exported for exactly the bounds on screen.
// Decisions:
// - One browser, one fake server and one signed-in page: the steps build on each other as the
//   director's work does. The guard is the fake server's demo guard of the settlement, fired on
//   10 November 2025: his six months run from June, one step back is May and the month whose sheet
//   has no hours is August. Months and names are written out as the page must print them, so a
//   fault in a month formatter or in the seed's choice of guard fails the test.
// - The browser's clock is the fake server's day, so the current month bounds the period's end.
import { readFileSync } from 'node:fs';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { settlementGuard } from '../fake-server/areas/settlement.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;
const guard = { id: 'emp-0031', name: 'Овчинников Ильдар Михайлович' };
const exports: URL[] = [];

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedInOnDemoDay(browser, server, 'findir');
  page.on('request', (r) => {
    const url = new URL(r.url());
    if (url.pathname.endsWith('/period/export')) exports.push(url);
  });
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const gaps = () => page.getByRole('region', { name: 'Не хватает данных' });

describe('the finance director settles a leaving guard', () => {
  it('opens the fired guard from his card and reads six months on two legal entities', async () => {
    expect(settlementGuard(server.state())).toBe(guard.id);
    expect(
      server
        .state()
        .store('people')
        .employees.find((e) => e.id === guard.id),
    ).toMatchObject({ display_name: guard.name, fired_at: '2025-11-10' });
    await page.goto(appUrl(`/people/employees/r/${guard.id}`));
    await page.getByRole('link', { name: 'Рассчитать' }).click();
    await page.waitForURL((url) => url.pathname === '/payroll/settlement');
    expect(new URL(page.url()).searchParams.get('f.employee')).toBe(guard.id);
    await page.getByRole('heading', { name: new RegExp(`^Расчёт: ${guard.name}, с .+, уволен`) }).waitFor();
    await gaps().waitFor();
    expect(await page.locator('[data-итог-юрлица]').count()).toBe(2);
    expect(await page.getByText('Итог пока не посчитан').count()).toBe(1);
  });

  it('steps the start back a month, and that empty month shows as a gap', async () => {
    const before = await gaps().locator('[data-пробел]').count();
    await page.getByRole('button', { name: 'Предыдущий месяц, начала периода' }).click();
    await page.waitForURL((url) => url.searchParams.get('f.from') === '2025-05');
    await page.getByText('Май 2025').first().waitFor();
    await page.waitForFunction((n) => document.querySelectorAll('[data-пробел]').length === n + 1, before);
    expect(await page.locator('[aria-busy="true"]').count()).toBe(0);
  });

  it('enters the missing hours of a month whose sheet has none and is told the sheet is to be recalculated', async () => {
    const title = 'август 2025';
    const field = page.getByLabel(new RegExp(`^Часы за месяц итогом: ${title}, `));
    expect(await field.count()).toBe(1);
    const row = page.locator('li[data-пробел]').filter({ has: field });
    await field.fill('200,5');
    await row.getByRole('button', { name: 'Внести часы' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText(new RegExp(`^Внести 200,5\\s*ч за ${title} по объекту «`)).waitFor();
    await dialog.getByRole('button', { name: 'Внести часы' }).click();
    await page.getByText('Часы внесены', { exact: true }).waitFor();
    await page.getByText('ведомость ещё не пересчитана', { exact: true }).waitFor();
    await dialog.waitFor({ state: 'detached' });
    await page
      .locator('li[data-пробел="hours_not_in_payroll"]')
      .filter({ hasText: /Август 2025.*200,5\s*ч/ })
      .waitFor();
    await gaps()
      .getByText('Пересчитывается вся ведомость объекта: суммы у всех людей в ней обновятся по табелю.')
      .waitFor();
  });

  it('prints the document alone and exports it for the bounds on screen', async () => {
    const doc = page.locator('[data-печать="документ"]');
    await page.emulateMedia({ media: 'print' });
    try {
      expect(await doc.isVisible()).toBe(true);
      for (const hidden of [
        page.getByRole('button', { name: 'Напечатать' }),
        page.getByRole('button', { name: 'Выгрузить расчёт' }),
        page.getByRole('button', { name: 'Предыдущий месяц, начала периода' }),
        page.getByRole('link', { name: 'Другой человек' }),
        page.getByRole('button', { name: 'Пересчитать ведомость' }).first(),
      ])
        expect(await hidden.isVisible()).toBe(false);
      expect(await gaps().isVisible()).toBe(true);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Выгрузить расчёт' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe(`Расчёт сотрудника ${guard.name}.xlsx`);
    expect(
      readFileSync((await file.path())!)
        .subarray(0, 2)
        .toString(),
    ).toBe('PK');
    expect(Object.fromEntries(exports.at(-1)!.searchParams)).toEqual({
      year_from: '2025',
      month_from: '5',
      year_to: '2025',
      month_to: '11',
    });
    await page.getByText('Файл сохранён').waitFor();
  });
});
