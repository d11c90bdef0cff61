// Editing a pay sheet and taking it through its life cycle, end to end in Chromium against the
// fake server, as the finance director: a typed bonus changes the total; a pasted block over three
// people is planned, then written as three requests; a save refused for a colleague's change shows
// the server's words and the repeat passes; review, the deputy's second approval, finance's one
// request for a double press, and marking paid.
// Decisions:
// - One browser and one fake server for the file; the finance director's road is one page whose
//   steps build on each other as a person's work does; the deputy gets a context of his own.
// - The browser's clock is set to the fake server's day, so «last month» is the demo month and
//   the day of transfer is the server's today.
// - The conflicting change is made through the server's own interface by another account, as a
//   colleague would, not by a switch of the fake server.
// - What was sent is read from the fake server's log; a pending approval is held open by a gate.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { testClient } from '../fake-server/core/test-client';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

const SHEET = 'pr-2026-07-site-001';
const ADDRESS = `/payroll/sheets?f.sheet=${SHEET}`;

const signedIn = (login: string) => signedInOnDemoDay(browser, server, login);

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedIn('findir');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const area = (p: Page = page) => p.locator(`[data-сетка-ведомости="${SHEET}"][data-текущая]`);
const cell = (r: number, c: number) => area().locator(`[role=grid] [data-cell="${r}:${c}"]`);
const strip = () => area().locator('[data-отказ]');
const bar = (p: Page = page) => area(p).getByRole('group', { name: 'Действия с ведомостью' });
const plain = (text: string | null) => (text ?? '').replace(/\u00a0/g, ' ');

async function columnIndex(code: string): Promise<number> {
  const index = await area()
    .locator('[role=grid]')
    .evaluate(
      (grid, c) =>
        [...grid.querySelectorAll('[data-column]')].findIndex((h) => h.getAttribute('data-column') === c),
      code,
    );
  expect(index).toBeGreaterThan(1);
  return index;
}

/** The sheet as the server holds it now, read through its interface. */
async function gridNow(): Promise<PayrollGridOut> {
  const findir = await testClient(server).as('findir');
  return (await findir.get(`/api/v1/payroll/${SHEET}`)).body as PayrollGridOut;
}

const cellSaves = () =>
  server.log.filter(
    (e) => e.method === 'PUT' && /^\/api\/v1\/payroll\/[^/]+\/employees\/[^/]+\/cells$/.test(e.path),
  );

async function typeInto(r: number, c: number, text: string) {
  await cell(r, c).click();
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

describe('finance edits the sheet', () => {
  it('types a bonus and sees the person’s total change', async () => {
    await page.goto(appUrl(ADDRESS));
    await cell(0, 0).waitFor();
    const bonus = await columnIndex('bonus');
    const total = await columnIndex('total');
    // The first row of the first person with something to pay.
    const people = (await gridNow()).employees!;
    const who = people.findIndex((e) => e.total_payout > 0);
    const row = people.slice(0, who).reduce((n, e) => n + Math.max(1, e.rows?.length ?? 0), 0);
    const before = plain(await cell(row, total).textContent());
    await typeInto(row, bonus, '4321');
    await strip().filter({ hasText: 'записано, итог к выплате стал' }).waitFor();
    const said = /итог к выплате стал (.+)\.$/.exec(
      plain(await strip().textContent()).replace(/✕$/, ''),
    )![1]!;
    expect(said).not.toBe(before);
    expect(plain(await strip().textContent())).toMatch(new RegExp(`^${people[who]!.employee_name}: `));
    await expect.poll(async () => plain(await cell(row, total).textContent())).toBe(said);
    expect(plain(await cell(row, bonus).textContent())).toBe('4 321');
  });

  it('pastes a block over three people: the plan first, then one request per person', async () => {
    const grid = await gridNow();
    const firstRows = grid.employees!.slice(0, 3).reduce((n, e) => n + Math.max(1, e.rows?.length ?? 0), 0);
    const bonus = await columnIndex('bonus');
    const saved = cellSaves().length;
    await cell(0, bonus).click();
    await page.evaluate(
      (text) => {
        const e = new Event('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(e, 'clipboardData', { value: { getData: () => text, setData: () => {} } });
        document.body.dispatchEvent(e);
      },
      Array.from({ length: firstRows }, (_, i) => String(1000 * (i + 1))).join('\n'),
    );
    const plan = area().locator('[data-план-вставки]');
    await plan.waitFor();
    expect(await plan.textContent()).toMatch(/^Ляжет \d+/);
    expect(cellSaves().length).toBe(saved);
    await plan.getByRole('button', { name: 'Применить' }).click();
    await plan.waitFor({ state: 'detached' });
    await expect.poll(() => cellSaves().length - saved).toBe(3);
    await expect
      .poll(() =>
        cellSaves()
          .slice(saved)
          .every((e) => e.status === 200),
      )
      .toBe(true);
    const people = cellSaves()
      .slice(saved)
      .map((e) => e.path.split('/')[6])
      .sort();
    expect(people).toEqual(
      grid
        .employees!.slice(0, 3)
        .map((e) => e.employee_id)
        .sort(),
    );
    await area().locator('[data-записываем]').waitFor({ state: 'detached' });
    expect(await area().locator('[data-не-записались]').count()).toBe(0);
  });

  it('a save refused because a colleague changed the person shows why; the sheet comes back and the repeat passes', async () => {
    const bonus = await columnIndex('bonus');
    const person = (await gridNow()).employees![0]!;
    const admin = await testClient(server).as('admin');
    const changed = await admin.put(`/api/v1/payroll/${SHEET}/employees/${person.employee_id}/cells`, {
      cells: [{ column_code: 'bonus', amount: 111_100 }],
      version: person.version,
    });
    expect(changed.status).toBe(200);
    await typeInto(0, bonus, '2222');
    await area().getByText('Расчёт сотрудника уже изменили').waitFor();
    await expect.poll(async () => plain(await cell(0, bonus).textContent())).toBe('1 111');
    await typeInto(0, bonus, '3333');
    await strip().filter({ hasText: 'записано, итог к выплате стал' }).waitFor();
    expect(cellSaves().at(-1)!.status).toBe(200);
    expect(cellSaves().at(-2)!.status).toBe(409);
    expect(plain(await cell(0, bonus).textContent())).toBe('3 333');
  });
});

describe('the sheet goes from draft to paid', () => {
  const main = (p: Page = page) => bar(p).locator('[data-шаг]');
  const state = (p: Page = page) => bar(p).locator('[data-состояние]');

  it('finance sends it for approval', async () => {
    expect(await state().textContent()).toBe('Черновик');
    await main().click();
    await state()
      .filter({ hasText: /^На согласовании$/ })
      .waitFor();
    expect(await main().textContent()).toBe('Согласовать');
  });

  it('finance may not give the second approval and is told who does', async () => {
    expect(await bar().locator('[data-пояснение-шага]').textContent()).toBe(
      'Это делает операционное руководство.',
    );
    const before = server.log.length;
    await main().click();
    await bar().getByText('Нет права на это действие: его выполняет операционное руководство.').waitFor();
    expect(server.log.slice(before).some((e) => e.method === 'POST')).toBe(false);
  });

  it('the deputy gives the second approval', async () => {
    const deputy = await signedIn('deputy');
    await deputy.goto(appUrl(ADDRESS));
    await main(deputy)
      .filter({ hasText: /^Согласовать$/ })
      .click();
    await state(deputy).filter({ hasText: 'Согласована, ждёт утверждения' }).waitFor();
    await deputy.context().close();
  });

  it('finance approves with one request for a double press, then marks the payout', async () => {
    await page.reload();
    await state().filter({ hasText: 'Согласована, ждёт утверждения' }).waitFor();
    const total = (await gridNow()).payroll.totals.total_payout;
    expect(plain(await main().textContent())).toMatch(/^Утвердить: \d+ чел\., [\d ]+$/);
    const gate = server.hold({ method: 'POST', path: `/api/v1/payroll/${SHEET}/approve` });
    await main().dblclick();
    await gate.reached();
    await main().filter({ hasText: 'Записываем…' }).waitFor();
    gate.release();
    await state()
      .filter({ hasText: /^Утверждена, № / })
      .waitFor();
    expect(server.log.filter((e) => e.path === `/api/v1/payroll/${SHEET}/approve`)).toHaveLength(1);
    expect((await gridNow()).payroll.totals.total_payout).toBe(total);

    expect(await bar().getByLabel('Когда перевели').inputValue()).toBe('14.08.2026');
    expect(plain(await main().textContent())).toMatch(/^Отметить выплату: [\d ]+$/);
    await main().click();
    await state()
      .filter({ hasText: /^Выплачена, № / })
      .waitFor();
    const paid = await gridNow();
    expect(paid.payroll.status).toBe('paid');
    expect(
      paid
        .employees!.filter((e) => e.total_payout > 0)
        .every((e) => e.paid_at === '2026-08-14' || e.paid_at?.startsWith('2026-08-14')),
    ).toBe(true);
    expect(await main().count()).toBe(0);
    expect(await bar().getByText('Выгрузить под подпись').count()).toBe(1);
  });
});
