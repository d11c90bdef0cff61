// The pay-sheet panels end to end in Chromium against the fake server, as the finance director:
// a tariff row is opened and its hours corrected, a person's calculation is read step by step
// with the month's other legal entity kept apart, and on an approved sheet a payout is marked with
// the picture of the transfer (its lost answer repeated under the same key), the rest topped up
// under a new key, and one mark reversed with a basis.
// Decisions:
// - One browser, one fake server and one page for the file; the steps build on each other as a
//   person's work does. The browser's clock is the fake server's day.
// - Panels are opened by their addresses, as a link from a colleague opens them, with the seed's
//   ids. The expected sums are written out as the page must print them, worked from the seed's rows
//   by hand (in the test's comments), so a fault in a money formatter or in the fake server's
//   calculation fails the test instead of moving both sides of the comparison alike.
// - The lost answer is made by the fake server itself (`server.drop`): the mark is recorded and
//   the answer never arrives; the keys are read from the server's request log.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { payrollStore } from '../fake-server/areas/payroll.area';
import type { PrSheet } from '../fake-server/areas/payroll-kit/rules';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

const signedIn = (login: string) => signedInOnDemoDay(browser, server, login);

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedIn('findir');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const nb = (s: string | null) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');
const sheets = () => payrollStore(server.state()).sheets;
const sheet = (id: string): PrSheet => sheets().find((s) => s.id === id)!;
const open = (sheetId: string, panel: string) =>
  page.goto(appUrl(`/payroll/sheets?f.period=2026-07&f.sheet=${sheetId}&p=${panel}`));
/** A line that opens with `prefix`, then a money amount written «10 000 ₽» with any kind of space. */
const text = (prefix: string, amount: string, suffix = '') =>
  new RegExp(`^${prefix}${amount.replace(/ /g, '[\\s\\u00a0\\u202f]')}${suffix}`);
const posts = (path: string) => server.log.filter((e) => e.method === 'POST' && e.path === path);

describe('the finance director in the panels of a sheet', () => {
  it('opens a tariff row and corrects its hours; the panel shows the server’s new number', async () => {
    const draft = sheet('pr-2026-07-site-001');
    const person = draft.persons.find((p) => p.id === 'pe-2026-07-site-001-1')!;
    const row = person.rows.find((r) => r.id === 'prr-2026-07-site-001-1')!;
    expect(person.calculated_at).not.toBeNull();
    expect(row.row_type).toBe('hourly');
    await open(draft.id, `sheet-row:${row.id}`);
    await page.getByRole('heading', { name: 'Поправить строку' }).waitFor();
    await page.getByText(/^Начисление считается как «сумма за период/).waitFor();
    await page.getByLabel('Факт часов').fill('201,5');
    await page.getByRole('button', { name: 'Сохранить' }).click();
    await page
      .locator('dd')
      .filter({ hasText: /^201,5$/ })
      .waitFor();
    expect(
      sheet(draft.id)
        .persons.find((p) => p.id === person.id)!
        .rows.find((r) => r.id === row.id)!.hours,
    ).toBe('201.5');
  });

  it('reads a person’s cascade by steps to the server’s total, and two legal entities apart', async () => {
    // emp-0001 is paid by two legal entities this month: a site sheet and an administrative one.
    // On the site: 240 of 360 norm hours of a 90 000 ₽ period (60 000 ₽), less 1 000 ₽ for the
    // uniform.
    const his = sheet('pr-2026-07-site-001');
    const person = his.persons.find((p) => p.id === 'pe-2026-07-site-001-2')!;
    expect(person).toMatchObject({ employee_id: 'emp-0001' });
    expect(person.calculated_at).not.toBeNull();
    await open(his.id, `sheet-person:${person.id}`);
    await page.getByRole('heading', { name: 'Каскад по шагам' }).waitFor();
    for (const n of [1, 2, 3]) await page.locator(`[data-шаг="${n}"]`).waitFor();
    expect(nb(await page.locator('[data-итог]').textContent())).toBe('Всего к выплате59 000 ₽');
    expect(await page.locator('[data-не-сходится]').count()).toBe(0);
    const summary = page.locator('[data-сводка-месяца]');
    await summary.locator('dt').nth(1).waitFor();
    expect(await summary.locator('dt').count()).toBe(2);
    expect(nb(await summary.textContent())).toMatch(/к выплате.*к выплате/);
  });

  it('marks a payout with its proof; a lost answer is repeated under the same key, the top-up under a new one', async () => {
    // 144 h at 327 ₽ (47 088 ₽) and a 3 000 ₽ bonus, less a 10 000 ₽ advance: 40 088 ₽ to pay.
    const approved = sheet('pr-2026-07-site-005');
    expect(approved.status).toBe('approved');
    const person = approved.persons.find((p) => p.id === 'pe-2026-07-site-005-3')!;
    await open(approved.id, `sheet-person:${person.id}`);
    await page.getByRole('heading', { name: 'Выплата' }).waitFor();

    await page.locator('#paid-proof').setInputFiles({
      name: 'перевод.png',
      mimeType: 'image/png',
      buffer: Buffer.from('89504e470d0a1a0a0000000d4948445200000001000000010806000000', 'hex'),
    });
    await page.getByLabel(/^Сколько перевели/).fill('10 000');
    const lost = server.drop({ method: 'POST', path: '/api/v1/payouts/facts' });
    await page.getByRole('button', { name: 'Выплачено' }).click();
    await page.locator('[data-форма-отметки] [role="alert"]').waitFor();
    lost.stop();
    await page.getByRole('button', { name: 'Выплачено' }).click();
    await page.getByText(text('Выплачено 14\\.08\\.2026 на ', '10 000 ₽')).waitFor();
    await page
      .getByText(text('Итог больше, чем переведено: осталось доплатить ', '30 088 ₽', '\\.$'))
      .waitFor();

    await page.getByRole('button', { name: 'Доплатить разницу' }).click();
    expect(nb(await page.getByLabel(/^Сколько перевели/).inputValue())).toBe('30 088');
    await page.getByRole('button', { name: 'Доплатить', exact: true }).click();
    await page.getByText(text('Выплачено 14\\.08\\.2026 на ', '30 088 ₽')).waitFor();
    expect(await page.getByRole('button', { name: 'Доплатить разницу' }).count()).toBe(0);

    // Every attempt of the first mark carried one key (the browser may resend a dropped request);
    // its repeat got the mark already made back, and the top-up went out under a key of its own.
    const marks = posts('/api/v1/payouts/facts');
    const first = marks.slice(0, -1);
    expect(first.some((e) => e.dropped)).toBe(true);
    expect(new Set(first.map((e) => e.idempotency_key)).size).toBe(1);
    expect(first.at(-1)).toMatchObject({ status: 200, replayed: true });
    expect(marks.at(-1)!.idempotency_key).not.toBe(first[0]!.idempotency_key);
    const facts = server
      .state()
      .store('payouts')
      .facts.filter((f) => f.payroll_employee_id === person.id);
    expect(facts.map((f) => f.amount)).toEqual([1_000_000, 3_008_800]);
    expect(facts[0]!.proof_file_id).toBeTruthy();
  });

  it('reverses the last mark with a basis, and the rest is owed again', async () => {
    await page.getByRole('button', { name: 'Оформить сторно' }).click();
    const cancel = page.getByRole('button', { name: 'Отменить выплату' });
    expect(await cancel.isDisabled()).toBe(true);
    await page.getByLabel(/^Почему отменяем/).fill('  сумма не та  ');
    await cancel.click();
    await page.getByText('Выплата отменена').first().waitFor();
    await page.getByText(text('Выплачено 14\\.08\\.2026 на ', '10 000 ₽')).waitFor();
    await page.getByRole('button', { name: 'Доплатить разницу' }).waitFor();
    const reversal = server
      .state()
      .store('payouts')
      .facts.find((f) => f.reversal_of_id !== null && f.amount < 0)!;
    expect(reversal.reversal_basis).toMatch(/^сумма не та \(/);
  });
});
