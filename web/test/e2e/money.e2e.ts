// The accountable desk end to end in Chromium against the fake server, as the finance director:
// the desk opens with the seeded people and the period summary, the order by amount puts the
// largest balance first, a person's card reads the balance in its parts, and an issue cancelled
// with a written basis is struck through while the balance, the desk row and the person's debts
// (under the people root) are fetched again. A basis of one word is refused before anything leaves.
// Decisions:
// - Every test starts from the seeded organisation (a reset). Expected figures are that seed's,
//   written out as the page must print them: the seed is deterministic and its balances do not
//   depend on the day, so a fault in a money formatter or in the fake server's sums fails the test
//   instead of moving both sides of the comparison alike.
// - "Fetched again" is read from the server's log: the debts were fresh (under 30 seconds) when the
//   overview tab was left, so a second request on coming back can only follow the reset.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { accountableStore, personOut } from '../fake-server/areas/accountable.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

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
beforeEach(() => server.reset());

async function signedIn(login: string, path: string): Promise<Page> {
  const context = await newAppContext(browser, { server });
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа').fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname === new URL(path, 'http://x').pathname);
  return page;
}

const address = (page: Page) => {
  const url = new URL(page.url());
  return decodeURIComponent(url.pathname + url.search);
};
const persons = () => {
  const state = server.state();
  return accountableStore(state).persons.map((p) => personOut(state, p));
};
const requests = (method: string, path: string) =>
  server.log.filter((e) => e.method === method && e.path === path).length;
/** A figure of the balance header by its label. */
const figure = (page: Page, label: string) =>
  page.locator('[data-баланс]').getByText(label, { exact: true }).locator('xpath=following-sibling::div[1]');
const nbsp = (text: string) => text.replace(/\u00a0/g, ' ');

describe('the desk as the finance director', () => {
  it('orders by amount, opens the largest, reads its balance and cancels an issue with a basis', async () => {
    const page = await signedIn('findir', '/money/accountable');
    const desk = page.getByRole('list', { name: 'Подотчётные лица' });
    await desk.waitFor();
    // The seed holds fourteen accountable people; 11..14 take the third form.
    expect(persons()).toHaveLength(14);
    await page.getByRole('heading', { name: '14\u00a0подотчётных лиц' }).waitFor();
    await page.getByRole('group', { name: 'Неподтверждённый подотчёт' }).waitFor();

    await page.getByRole('tab', { name: 'У кого больше' }).click();
    await page.waitForURL((url) => url.search === '?f.order=amount');
    // The largest balance of the seed: five issues from the till (3 700 + 3 400 + 5 300 + 1 800 +
    // 21 000), nothing reported yet.
    const top = persons().find((p) => p.id === 'ap-04')!;
    expect(top.employee_name).toBe('Архипов Игорь Олегович');
    await expect
      .poll(async () => (await desk.getByRole('link').first().textContent()) ?? '')
      .toContain(top.employee_name);

    await desk.getByRole('link').first().click();
    await page.waitForURL((url) => url.pathname === `/money/accountable/r/${top.id}`);
    expect(address(page)).toBe(`/money/accountable/r/${top.id}?f.order=amount`);
    await page.getByRole('heading', { name: top.employee_name }).waitFor();
    const balance = figure(page, 'Неподтверждённый остаток · от кассы');
    await expect.poll(async () => nbsp((await balance.textContent()) ?? '')).toBe('35 200');
    expect(nbsp((await figure(page, 'На рассмотрении').textContent()) ?? '')).toBe('0');
    expect(nbsp((await figure(page, 'Не отчитано').textContent()) ?? '')).toBe('35 200');
    await page.getByRole('heading', { name: 'Долги сотрудника' }).waitFor();
    const debtsPath = `/api/v1/employees/${top.employee_id}/debts`;
    await expect.poll(() => requests('GET', debtsPath)).toBe(1);

    // The latest issue in force (21 000 ₽, two days ago), cancelled from the issues tab.
    const issue = accountableStore(server.state()).issues.find((i) => i.id === 'iss-034')!;
    expect(issue).toMatchObject({ accountable_person_id: top.id, status: 'posted', reversal_of_id: null });
    await page.getByRole('tab', { name: 'Выдачи' }).click();
    await page.waitForURL((url) => url.search.includes('tab=issues'));
    const list = page.getByRole('region', { name: 'выдачи под отчёт' });
    await list.getByRole('listitem').first().getByRole('button', { name: 'Отменить' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Отменить выдачу на 21 000 ₽?').waitFor();
    const basis = dialog.getByLabel(/Почему отменяете/);
    await basis.fill('   ошибочка ');
    await dialog.getByRole('button', { name: 'Отменить запись' }).click();
    await dialog.getByText('Основание — не короче 10 знаков: одного слова недостаточно.').waitFor();
    expect(requests('POST', `/api/v1/accountable/issues/${issue.id}/reverse`)).toBe(0);
    await basis.fill('занесли не тому человеку');
    await dialog.getByRole('button', { name: 'Отменить запись' }).click();
    await page.locator('li', { hasText: 'Выдача отменена' }).first().waitFor();
    await dialog.waitFor({ state: 'detached' });
    expect(requests('POST', `/api/v1/accountable/issues/${issue.id}/reverse`)).toBe(1);

    // 35 200 − 21 000.
    const after = persons().find((p) => p.id === top.id)!;
    expect(after.balance.unconfirmed_balance).toBe(1_420_000);
    await expect.poll(async () => nbsp((await balance.textContent()) ?? '')).toBe('14 200');
    await expect
      .poll(async () =>
        nbsp((await desk.getByRole('link', { name: new RegExp(top.employee_name) }).textContent()) ?? ''),
      )
      .toContain('14 200');

    // With the reversed records shown, the issue and its counter-record are struck through.
    await list.getByRole('button', { name: 'С учётом сторно' }).click();
    const struck = list.locator('li[data-зачёркнута]', { hasText: 'сторно: занесли не тому человеку' });
    await expect.poll(() => struck.count()).toBe(2);
    expect(await struck.getByRole('button', { name: 'Отменить' }).count()).toBe(0);

    // The person's debts live under the people root, which the reset made stale.
    await page.getByRole('tab', { name: 'Обзор' }).click();
    await page.getByRole('heading', { name: 'Долги сотрудника' }).waitFor();
    await expect.poll(() => requests('GET', debtsPath)).toBe(2);
    await page.context().close();
  });

  it('a person without the right to issue is told why on the card and nothing opens', async () => {
    const page = await signedIn('director', '/money/accountable/r/ap-01');
    await page.getByRole('heading', { name: 'Иванов Сергей Петрович' }).waitFor();
    await page.getByRole('button', { name: 'Оформить выдачу' }).click();
    await page
      .getByText(
        'Выдать деньги под отчёт может финансовый отдел. Попросите его оформить выдачу либо администратора выдать вам право.',
      )
      .waitFor();
    expect(address(page)).toBe('/money/accountable/r/ap-01');
    await page.context().close();
  });
});
