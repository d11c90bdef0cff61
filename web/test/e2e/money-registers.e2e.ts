// The monthly registers and the correspondence archive end to end in Chromium against the fake
// server, as the finance director: «Кому выдано» opened without a month lands on the latest month
// with issues and says so, the arrow steps back a month (the hint goes, the month is in the
// address), the register's workbook is saved, «На что потрачено» carries the month and reads the
// reconciliation in words; the archive is searched by a word, narrowed by chat, author and a date,
// and read page by page with «Показать ещё».
// Decisions:
// - The current month is emptied in the fake server's store before the page opens, so "the latest
//   month with data" is a month other than the current one whatever day the test runs on; expected
//   figures are computed from the store, never copied from the seed.
// - Chromium runs on the same machine as the fake server, so both read the same calendar month.
import { readFileSync } from 'node:fs';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { formatRubles } from '@/shared/money/format';
import { formatPeriodTitle, месяцВПредложном, shiftPeriod, type Period } from '@/shared/time/period';
import { accountableStore } from '../fake-server/areas/accountable.area';
import type { ChatArchiveStore } from '../fake-server/areas/chat-archive.area';
import type { FakeServer } from '../fake-server/server';
import { launchBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { address, signedIn } from './people-kit';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([launchBrowser(), startFakeServer()]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});
beforeEach(() => server.reset());

const nbsp = (text: string | null) => (text ?? '').replace(/\u00a0/g, ' ');
const key = (p: Period) => `${p.year}-${String(p.month).padStart(2, '0')}`;
const words = (p: Period) => formatPeriodTitle(p).toLowerCase();
const inForce = (r: { status: string; reversal_of_id: string | null }) =>
  r.status === 'posted' && r.reversal_of_id === null;

/** Removes every record of the current month, so the registers must find an earlier one. */
function emptyCurrentMonth(): Period {
  const store = accountableStore(server.state());
  const now = new Date();
  const current = { year: now.getFullYear(), month: now.getMonth() + 1 };
  const prefix = key(current);
  store.issues = store.issues.filter((i) => !(i.issued_on ?? i.issued_at).startsWith(prefix));
  store.returns = store.returns.filter((r) => !r.returned_at.startsWith(prefix));
  store.claims = store.claims.filter((c) => !(c.spent_at ?? '').startsWith(prefix));
  return current;
}

function monthFigures(p: Period) {
  const store = accountableStore(server.state());
  const prefix = key(p);
  const issues = store.issues.filter((i) => inForce(i) && (i.issued_on ?? i.issued_at).startsWith(prefix));
  const returned = store.returns
    .filter((r) => inForce(r) && r.returned_at.startsWith(prefix))
    .reduce((n, r) => n + r.amount, 0);
  const spent = store.claims
    .filter(
      (c) => c.status === 'accepted' && c.reversal_of_id === null && (c.spent_at ?? '').startsWith(prefix),
    )
    .reduce((n, c) => n + c.amount, 0);
  const issued = issues.reduce((n, i) => n + i.amount, 0);
  return { issues, issued, returned, spent, left: issued - returned - spent };
}

/** The value under a metric's label inside the given region. */
const metric = (page: Page, label: string) =>
  page.getByText(label, { exact: true }).locator('xpath=following-sibling::div[1]');

describe('the monthly registers as the finance director', () => {
  it('land on the latest month with issues, step back, export, and read the cash flow in words', async () => {
    const current = emptyCurrentMonth();
    const store = accountableStore(server.state());
    const latestDay = store.issues
      .filter(inForce)
      .map((i) => i.issued_on ?? i.issued_at.slice(0, 10))
      .sort()
      .at(-1)!;
    const latest = { year: +latestDay.slice(0, 4), month: +latestDay.slice(5, 7) };

    const page = await signedIn(browser, server, 'findir', '/money/issues', { acceptDownloads: true });
    await page
      .getByText(
        `Показан ${words(latest)}: последний месяц, где есть выдачи. В ${месяцВПредложном(current)} выдач ещё не было.`,
      )
      .waitFor();
    expect(address(page)).toBe('/money/issues');
    await page.getByText(formatPeriodTitle(latest), { exact: true }).waitFor();
    expect(nbsp(await metric(page, 'Выдано за месяц').textContent())).toBe(
      nbsp(formatRubles(monthFigures(latest).issued)),
    );
    const rows = page.getByRole('list', { name: 'Кому выдано' }).getByRole('link');
    await expect.poll(() => rows.count()).toBe(monthFigures(latest).issues.length);

    // One month back: the month is the person's choice now, written into the address, no hint.
    const before = shiftPeriod(latest, -1);
    await page.getByRole('button', { name: 'Предыдущий месяц' }).click();
    await page.waitForURL((url) => url.search === `?f.period=${key(before)}`);
    await page.getByRole('heading', { name: `Выдано за ${words(before)}` }).waitFor();
    expect(await page.getByText(/последний месяц, где есть/).count()).toBe(0);
    expect(nbsp(await metric(page, 'Выдано за месяц').textContent())).toBe(
      nbsp(formatRubles(monthFigures(before).issued)),
    );

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Выгрузить в Excel' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe(
      `Движение денег ${String(before.month).padStart(2, '0')}.${before.year}.xlsx`,
    );
    expect(
      readFileSync((await file.path())!)
        .subarray(0, 2)
        .toString(),
    ).toBe('PK');
    await page.getByText('Файл сохранён').waitFor();
    const exported = server.log.filter((e) => e.path === '/api/v1/reports/cash-flow/export').at(-1)!;
    expect(new URLSearchParams(exported.query).get('month')).toBe(String(before.month));

    // The other monthly tab keeps the month and reads the reconciliation as a formula.
    await page.getByRole('tab', { name: 'На что потрачено' }).click();
    await page.waitForURL(
      (url) => url.pathname === '/money/flow' && url.search === `?f.period=${key(before)}`,
    );
    await page.getByRole('heading', { name: 'Сверка месяца' }).waitFor();
    const f = monthFigures(before);
    expect(nbsp(await metric(page, `Выдано за ${words(before)}`).textContent())).toBe(
      nbsp(formatRubles(f.issued)),
    );
    expect(nbsp(await metric(page, '\u2212 Потрачено').textContent())).toBe(nbsp(formatRubles(f.spent)));
    const leftLabel = f.left < 0 ? '= Потрачено сверх выданного' : '= Осталось';
    expect(nbsp(await metric(page, leftLabel).textContent())).toBe(nbsp(formatRubles(Math.abs(f.left))));
    expect(await page.getByText('\u2212 Вернули в кассу', { exact: true }).count()).toBe(
      f.returned > 0 ? 1 : 0,
    );
    await page.getByRole('heading', { name: 'Деньги в полях за тридцать дней' }).waitFor();
    await page.context().close();
  });
});

describe('the correspondence archive as the finance director', () => {
  it('searches a word, narrows by chat, author and date, and reads page by page', async () => {
    const messages = (): ChatArchiveStore['messages'] => server.state().store('chat-archive').messages;
    const page = await signedIn(browser, server, 'findir', '/money/archive');
    const hits = page.getByRole('list', { name: 'Найденные сообщения' }).getByRole('listitem');
    const all = messages().length;
    await page.getByText(`Нашлось ${all} сообщений, показаны с 1 по 50`).waitFor();
    expect(await hits.count()).toBe(50);
    await page.getByRole('button', { name: 'Показать ещё' }).click();
    await page.getByText(`Нашлось ${all} сообщений, показаны с 1 по 100`).waitFor();
    expect(await hits.count()).toBe(100);

    // A word: the pages read are dropped and the search starts again from the first page.
    const word = 'аванс';
    const withWord = messages().filter((m) => m.body.toLowerCase().includes(word));
    await page.getByLabel('Поиск по архиву переписки: фамилия, сумма, слово').fill(word);
    await page.waitForURL((url) => url.search === `?q=${encodeURIComponent(word)}`);
    await expect.poll(() => hits.count()).toBe(Math.min(50, withWord.length));

    // The chat, then an author of that chat: each one narrows the hits the server finds.
    const chat = withWord[0]!.source_chat;
    await page.getByLabel('Чат').click();
    await page.getByRole('option', { name: new RegExp(`^${chat} · `) }).click();
    await page.waitForURL((url) => url.searchParams.get('f.chat') === chat);
    const inChat = withWord.filter((m) => m.source_chat === chat);
    await expect.poll(() => hits.count()).toBe(Math.min(50, inChat.length));
    const author = inChat[0]!.author;
    await page.getByLabel('Кто писал').click();
    await page.getByRole('option', { name: author, exact: true }).click();
    await page.waitForURL((url) => url.searchParams.get('f.author') === author);
    const byAuthor = inChat.filter((m) => m.author === author);
    await expect.poll(() => hits.count()).toBe(byAuthor.length);
    for (const m of byAuthor.slice(0, 3))
      await hits
        .filter({ hasText: m.source_ref.split(':').at(-1)! })
        .first()
        .waitFor();

    // From the date of the author's latest message: only the messages of that day and after.
    const lastDay = byAuthor
      .map((m) => m.sent_on)
      .sort()
      .at(-1)!;
    const [y, mo, d] = lastDay.split('-');
    await page.getByLabel('С даты').fill(`${d}.${mo}.${y}`);
    await page.waitForURL((url) => url.searchParams.get('f.from') === lastDay);
    await expect.poll(() => hits.count()).toBe(byAuthor.filter((m) => m.sent_on >= lastDay).length);
    await page.context().close();
  });
});
