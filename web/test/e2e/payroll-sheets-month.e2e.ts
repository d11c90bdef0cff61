// Starting a month end to end in Chromium against the fake server, as the finance director on an
// empty month (August, the fake server's own month): two ticked sites are created, recalculated
// and reported, and one of them opens in the grid; two more are created while the fake server
// drops the answer, and the repeat of the same press gets the first report back (`repeated`) with
// no second sheet on any site; then a tariff list of five lines is pasted, one a namesake and one
// unknown, and the three that matched are written.
// Decisions:
// - One browser, one fake server and one page for the file: the steps build on each other as the
//   person's work does.
// - The lost answer is a state of the fake server (`drop`), and the registry's re-read after the
//   failure is held at a gate, so the repeat is pressed while the ticks still stand, on any machine.
// - The namesake is made in the fixture: the seed has no two listed people sharing a surname and
//   an initial, so one incomplete assignment's person is renamed to share them with another.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { payrollStore } from '../fake-server/areas/payroll.area';
import { peopleStore } from '../fake-server/areas/people.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
  const context = await newAppContext(browser, { server });
  await context.clock.setSystemTime(new Date(2026, 7, 14, 10, 0));
  page = await context.newPage();
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill('findir');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-findir');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const августа = () => payrollStore(server.state()).sheets.filter((s) => s.year === 2026 && s.month === 8);
const панель = () => page.locator('[data-создание]');
const полоса = () => page.getByRole('group', { name: 'Создание ведомостей' });
const отметить = (name: string) =>
  панель()
    .getByRole('checkbox', { name: `Выбрать: ${name}` })
    .click();

describe('the finance director starts August', () => {
  it('creates two sites, reads the recalculation report and opens one of them', async () => {
    await page.goto(appUrl('/payroll/sheets?f.period=2026-08'));
    await page.getByRole('button', { name: 'Создать ведомость', exact: true }).first().click();
    await панель().getByRole('list', { name: 'Объекты без ведомости' }).waitFor();
    await отметить('Склад «Меридиан» на Складочной');
    await отметить('Гипермаркет «Меридиан» на Варшавке');
    await полоса().getByRole('button', { name: 'Создать 2\u00a0ведомости' }).click();
    const созданные = панель().getByRole('list', { name: 'Заведённые ведомости' });
    await созданные.waitFor();
    expect(await созданные.getByRole('listitem').count()).toBe(2);
    await панель().locator('[data-отчёт-пересчёта] [data-начислено]').waitFor();
    expect(await панель().locator('[data-строка-денег]').textContent()).toMatch(
      /^(Деньги появились на 2\u00a0объектах из 2|Денег не появилось)/,
    );
    expect(
      августа()
        .map((s) => s.site_id)
        .sort(),
    ).toEqual(['site-001', 'site-003']);

    await созданные
      .getByRole('listitem')
      .filter({ hasText: 'Склад «Меридиан» на Складочной' })
      .getByRole('link', { name: 'Открыть' })
      .click();
    const id = августа().find((s) => s.site_id === 'site-001')!.id;
    await page.waitForURL((u) => u.searchParams.get('f.sheet') === id && !u.searchParams.has('p'));
    await page.locator(`[data-сетка-ведомости="${id}"] [role=grid] [data-cell="0:0"]`).waitFor();
  });

  it('a lost answer, pressed again: the first report comes back as a repeat and no site gets a second sheet', async () => {
    await page.goto(appUrl('/payroll/sheets?f.period=2026-08&p=sheet-generate:2026-08'));
    await панель().getByRole('list', { name: 'Объекты без ведомости' }).waitFor();
    await отметить('Логопарк «Восток», корпус А');
    await отметить('Логопарк «Восток», корпус Б');
    const drop = server.drop({ method: 'POST', path: '/api/v1/payroll/generate' });
    const registry = server.hold({ method: 'GET', path: '/api/v1/payroll' });
    await полоса().getByRole('button', { name: 'Создать 2\u00a0ведомости' }).click();
    await панель().locator('[data-ошибка-создания]').waitFor();
    expect(drop.dropped).toBeGreaterThan(0);
    expect(августа()).toHaveLength(4);
    drop.stop();

    await полоса().getByRole('button', { name: 'Создать 2\u00a0ведомости' }).click();
    await панель().locator('[data-собрано]').filter({ hasText: 'Это повторное нажатие' }).waitFor();
    registry.release();
    expect(
      await панель().getByRole('list', { name: 'Заведённые ведомости' }).getByRole('listitem').count(),
    ).toBe(2);
    const объекты = августа().map((s) => s.site_id);
    expect(объекты).toHaveLength(4);
    expect(new Set(объекты).size).toBe(4);
    const ключи = server.log
      .filter((e) => e.method === 'POST' && e.path === '/api/v1/payroll/generate')
      .map((e) => e.idempotency_key);
    expect(new Set(ключи.slice(-2)).size).toBe(1);
  });

  it('pastes five lines, one a namesake and one unknown, and writes the three that matched', async () => {
    const people = peopleStore(server.state());
    const второй = people.assignments.find((a) => a.id === 'as-0318')!;
    второй.employee_name = 'Степанов Никита Владимирович';
    await page.goto(appUrl('/payroll/sheets?f.period=2026-08&p=sheet-tariff:2026-08'));
    const тарифы = page.locator('[data-тарифы]');
    await тарифы.getByRole('list', { name: 'Назначения без тарифа' }).waitFor();
    await тарифы.getByRole('button', { name: 'Вставить из книги' }).click();
    await тарифы
      .getByLabel('Вставьте из Excel')
      .fill(
        [
          'Макаров С.\t85 000\t744',
          'Афанасьев Н.\t62 000\t372',
          'Данилова И.\t70 000 ₽\t360',
          'Степанов Н.\t50 000\t300',
          'Петров П.\t40 000\t200',
        ].join('\r\n'),
      );
    await тарифы.getByRole('button', { name: 'Разложить по строкам' }).click();
    const отчёт = тарифы.locator('[data-отчёт-вставки]');
    await отчёт.waitFor();
    expect(await отчёт.locator('p').first().textContent()).toBe(
      'Легло в 3\u00a0строки, не нашли 1\u00a0строку, спорных 1\u00a0строка',
    );
    expect(await отчёт.locator('[data-спорная]').textContent()).toContain('Степанов Н.');
    expect(await отчёт.locator('[data-не-нашли]').textContent()).toContain('Петров П.');
    expect(await тарифы.locator('#tariff-amount-as-0085').inputValue()).toBe('85 000');

    await тарифы.getByLabel('Основание').fill('тариф за август по книге заказчика');
    await тарифы.getByRole('button', { name: 'Записать тариф' }).click();
    await тарифы.locator('[data-итог-тарифов]').filter({ hasText: 'Тарифы записаны: 3' }).waitFor();
    await тарифы.locator('[data-строка-тарифа="as-0085"]').waitFor({ state: 'detached' });
    const записаны = (id: string) => people.assignments.find((a) => a.id === id)!;
    expect(
      [записаны('as-0085'), записаны('as-0125'), записаны('as-0231')].map((a) => [
        a.period_amount,
        a.norm_hours,
      ]),
    ).toEqual([
      [8_500_000, '744'],
      [6_200_000, '372'],
      [7_000_000, '360'],
    ]);
    expect(записаны('as-0013').norm_hours).toBeFalsy();
    expect(await тарифы.locator('[data-строка-тарифа]').count()).toBe(6);
  });
});
