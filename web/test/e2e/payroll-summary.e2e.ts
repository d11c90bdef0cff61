// The month's summary end to end in Chromium against the fake server, as the general director: he
// starts on the summary, which opens on the current month (no sheets yet) and steps back to the
// month of the sheets, where the tiles, what the month costs, the shortage, whom to pay, debts and
// losses stand; the tile of understaffed sites brings the staffing block into view; the page is
// printed, and in print only the blocks remain.
// Decisions:
// - One browser, one fake server and one signed-in page: the steps build on each other as the
//   director's reading does.
// - The browser's calendar is the fake server's, so the current month is the one after the demo
//   month of the seed.
// - The print dialog itself is the browser's: the page's print function is replaced by a counter
//   before the press, and what prints is read under the print media.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedInOnDemoDay(browser, server, 'director', { viewport: { width: 1360, height: 900 } });
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const block = (name: string) => page.locator(`[data-блок="${name}"]`);
const tile = (title: string) => page.getByRole('group', { name: title });
const query = () => new URL(page.url()).searchParams;
const reports = () =>
  server.log.filter((e) => e.user === 'director' && e.path.startsWith('/api/v1/reports/'));

describe('the director reads the month', () => {
  it('starts on the summary of the current month and steps back to the month of the sheets', async () => {
    expect(new URL(page.url()).pathname).toBe('/payroll/summary');
    await block('стоимость').getByText('За этот месяц ведомостей нет').waitFor();
    expect(query().has('f.period')).toBe(false);

    await page.getByRole('button', { name: 'Предыдущий месяц, сводки' }).click();
    await page.waitForURL((url) => url.searchParams.get('f.period') === '2026-07');
    await page.getByText('Июль 2026', { exact: true }).waitFor();

    await block('стоимость').getByText('= К выплате').waitFor();
    expect(await block('стоимость').locator('[data-ведомость]').count()).toBeGreaterThan(1);
    for (const title of [
      'Неподтверждённый подотчёт',
      'Долги сотрудников',
      'Объектов с недобором',
      'К выплате за период',
    ])
      await tile(title).waitFor();
    // July's sheets are not all approved yet: the payable figure is unknown, says why and leads nowhere.
    await tile('К выплате за период').getByText('ведомости за июль 2026 ещё не утверждены').waitFor();
    expect(await tile('К выплате за период').getByRole('link').count()).toBe(0);
    expect(await tile('Долги сотрудников').getByRole('link').getAttribute('href')).toBe(
      '/payroll/debts?f.open=on&f.period=2026-07',
    );

    await block('укомплектованность').getByText('Не хватает людей').waitFor();
    await block('выплаты').getByText('Осталось перевести').waitFor();
    // The seed's July register is long: its first twelve rows and the line that the rest are in the file.
    await block('выплаты')
      .getByText(/^Показаны первые двенадцать из \d+\u00a0строк?и?\. Весь реестр — в выгрузке\.$/)
      .waitFor();
    expect(await block('выплаты').locator('[data-выплата]').count()).toBe(12);
    await block('долги')
      .getByText(/Осталось погасить|Действующих долгов нет|В программе долгов пока нет/)
      .first()
      .waitFor();
    await block('потери')
      .getByText(/Потеряно за месяц|За этот месяц потерь нет/)
      .first()
      .waitFor();

    const asked = new Set(reports().map((e) => e.path));
    for (const path of ['payroll-summary', 'payroll-trend', 'staffing', 'payouts', 'debts', 'losses'])
      expect(asked.has(`/api/v1/reports/${path}`), path).toBe(true);
  });

  it('follows the tile of understaffed sites to the staffing block', async () => {
    await tile('Объектов с недобором').getByRole('link').click();
    await page.waitForURL((url) => url.searchParams.get('f.focus') === 'staffing');
    expect(query().get('f.period')).toBe('2026-07');
    const staffing = page.getByRole('heading', { name: 'Где не хватает людей' });
    // The block is scrolled to the top of the document area.
    await expect
      .poll(() =>
        staffing.evaluate((h) => {
          const section = h.closest('section')!;
          const area = section.closest('[data-печать="документ"]')!;
          return Math.abs(section.getBoundingClientRect().top - area.getBoundingClientRect().top) < 32;
        }),
      )
      .toBe(true);
  });

  it('prints the summary, and in print only the blocks remain', async () => {
    await page.evaluate(() => {
      const w = window as unknown as { print: () => void; напечатано: number };
      w.напечатано = 0;
      w.print = () => {
        w.напечатано += 1;
      };
    });
    await page.getByRole('button', { name: 'Напечатать' }).click();
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { напечатано: number }).напечатано))
      .toBe(1);

    const printButton = page.getByRole('button', { name: 'Напечатать' });
    const exportButton = page.getByRole('button', { name: 'Выгрузить реестр выплат' });
    const stepper = page.getByRole('button', { name: 'Предыдущий месяц, сводки' });
    const rail = page.getByRole('navigation', { name: 'Разделы' });
    const strip = page.getByRole('tablist', { name: 'Представления расчёта' });
    const notPrinted = [printButton, exportButton, stepper, rail, strip];
    for (const onScreen of notPrinted) expect(await onScreen.isVisible()).toBe(true);
    await page.emulateMedia({ media: 'print' });
    try {
      for (const name of ['стоимость', 'укомплектованность', 'выплаты', 'долги', 'потери'])
        expect(await block(name).isVisible(), name).toBe(true);
      expect(await tile('К выплате за период').isVisible()).toBe(true);
      for (const hidden of notPrinted) expect(await hidden.isVisible()).toBe(false);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }
  });
});
