// The monthly registers and the correspondence archive end to end in Chromium against the fake
// server, as the finance director: «Кому выдано» opened without a month lands on the latest month
// with issues and says so, the arrow steps back a month (the hint goes, the month is in the
// address), the register's workbook is saved, «На что потрачено» carries the month and reads the
// reconciliation in words; the archive is searched by a word, narrowed by chat, author and a date,
// and read page by page with «Показать ещё».
// Decisions:
// - The fake server and the browser both stand on 14 August 2026, so the seed's months are fixed;
//   August is emptied in the store before the page opens, so "the latest month with data" is a
//   month other than the current one.
// - Expected figures are written out as the page must print them, worked from the seed by hand
//   (July's six issues, June's thirteen issues less three accepted claims), so a fault in a money
//   or month formatter or in the fake server's sums fails the test instead of moving both sides of
//   the comparison alike.
import { readFileSync } from 'node:fs';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { accountableStore } from '../fake-server/areas/accountable.area';
import type { FakeServer } from '../fake-server/server';
import { testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { address, signedIn } from './people-kit';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
const TODAY = '2026-08-14';

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: TODAY })]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});
beforeEach(() => server.reset());

const nbsp = (text: string | null) => (text ?? '').replace(/\u00a0/g, ' ');

/** Removes every record of August 2026, so the registers must find an earlier month. */
function emptyAugust() {
  const store = accountableStore(server.state());
  const august = '2026-08';
  store.issues = store.issues.filter((i) => !(i.issued_on ?? i.issued_at).startsWith(august));
  store.returns = store.returns.filter((r) => !r.returned_at.startsWith(august));
  store.claims = store.claims.filter((c) => !(c.spent_at ?? '').startsWith(august));
}

/** The value under a metric's label inside the given region. */
const metric = (page: Page, label: string) =>
  page.getByText(label, { exact: true }).locator('xpath=following-sibling::div[1]');

describe('the monthly registers as the finance director', () => {
  it('land on the latest month with issues, step back, export, and read the cash flow in words', async () => {
    emptyAugust();
    const page = await signedIn(browser, server, 'findir', '/money/issues', {
      acceptDownloads: true,
      today: TODAY,
    });
    await page
      .getByText('Показан июль 2026: последний месяц, где есть выдачи. В августе 2026 выдач ещё не было.')
      .waitFor();
    expect(address(page)).toBe('/money/issues');
    await page.getByText('Июль 2026', { exact: true }).waitFor();
    // 30 000 + 4 800 + 800 + 3 700 + 900 + 5 700.
    expect(nbsp(await metric(page, 'Выдано за месяц').textContent())).toBe('45 900 ₽');
    const rows = page.getByRole('list', { name: 'Кому выдано' }).getByRole('link');
    await expect.poll(() => rows.count()).toBe(6);

    // One month back: the month is the person's choice now, written into the address, no hint.
    await page.getByRole('button', { name: 'Предыдущий месяц' }).click();
    await page.waitForURL((url) => url.search === '?f.period=2026-06');
    await page.getByRole('heading', { name: 'Выдано за июнь 2026' }).waitFor();
    expect(await page.getByText(/последний месяц, где есть/).count()).toBe(0);
    expect(nbsp(await metric(page, 'Выдано за месяц').textContent())).toBe('52 200 ₽');

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Выгрузить в Excel' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Движение денег 06.2026.xlsx');
    expect(
      readFileSync((await file.path())!)
        .subarray(0, 2)
        .toString(),
    ).toBe('PK');
    await page.getByText('Файл сохранён').waitFor();
    const exported = server.log.filter((e) => e.path === '/api/v1/reports/cash-flow/export').at(-1)!;
    expect(new URLSearchParams(exported.query).get('month')).toBe('6');

    // The other monthly tab keeps the month and reads the reconciliation as a formula.
    await page.getByRole('tab', { name: 'На что потрачено' }).click();
    await page.waitForURL((url) => url.pathname === '/money/flow' && url.search === '?f.period=2026-06');
    await page.getByRole('heading', { name: 'Сверка месяца' }).waitFor();
    // June: 52 200 issued, three claims accepted (3 000 + 3 900 + 3 300), nothing returned.
    expect(nbsp(await metric(page, 'Выдано за июнь 2026').textContent())).toBe('52 200 ₽');
    expect(nbsp(await metric(page, '\u2212 Потрачено').textContent())).toBe('10 200 ₽');
    expect(nbsp(await metric(page, '= Осталось').textContent())).toBe('42 000 ₽');
    expect(await page.getByText('\u2212 Вернули в кассу', { exact: true }).count()).toBe(0);
    await page.getByRole('heading', { name: 'Деньги в полях за тридцать дней' }).waitFor();
    await page.context().close();
  });
});

describe('the correspondence archive as the finance director', () => {
  it('searches a word, narrows by chat, author and date, and reads page by page', async () => {
    // The seed's archive: 420 messages, 74 of them with «аванс», 23 of those in «Деньги объектов
    // Москва», 5 of those by Паша Громов, the latest on 13 April 2025 and alone on that day.
    const page = await signedIn(browser, server, 'findir', '/money/archive', { today: TODAY });
    const hits = page.getByRole('list', { name: 'Найденные сообщения' }).getByRole('listitem');
    await page.getByText('Нашлось 420 сообщений, показаны с 1 по 50').waitFor();
    expect(await hits.count()).toBe(50);
    await page.getByRole('button', { name: 'Показать ещё' }).click();
    await page.getByText('Нашлось 420 сообщений, показаны с 1 по 100').waitFor();
    expect(await hits.count()).toBe(100);

    // A word: the pages read are dropped and the search starts again from the first page.
    const word = 'аванс';
    await page.getByLabel('Поиск по архиву переписки: фамилия, сумма, слово').fill(word);
    await page.waitForURL((url) => url.search === `?q=${encodeURIComponent(word)}`);
    await expect.poll(() => hits.count()).toBe(50);

    // The chat, then an author of that chat: each one narrows the hits the server finds.
    const chat = 'Деньги объектов Москва';
    await page.getByLabel('Чат').click();
    await page.getByRole('option', { name: new RegExp(`^${chat} · `) }).click();
    await page.waitForURL((url) => url.searchParams.get('f.chat') === chat);
    await expect.poll(() => hits.count()).toBe(23);
    const author = 'Паша Громов';
    await page.getByLabel('Кто писал').click();
    await page.getByRole('option', { name: author, exact: true }).click();
    await page.waitForURL((url) => url.searchParams.get('f.author') === author);
    await expect.poll(() => hits.count()).toBe(5);
    for (const line of ['11', '34', '134']) await hits.filter({ hasText: line }).first().waitFor();

    // From the date of the author's latest message: only the messages of that day and after.
    await page.getByLabel('С даты').fill('13.04.2025');
    await page.waitForURL((url) => url.searchParams.get('f.from') === '2025-04-13');
    await expect.poll(() => hits.count()).toBe(1);
    await page.context().close();
  });
});
