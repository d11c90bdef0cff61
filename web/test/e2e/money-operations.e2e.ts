// The money forms end to end in Chromium against the fake server, as the finance director: cash
// issued to a guard twice in a row (a new key each time, one record each), a return, a hand-over
// between two guards and a threshold, each form staying open with the server's balance; an issue
// whose answer is lost on the way back repeated with the same key records one issue.
// Decisions:
// - Every test starts from the seeded organisation (a reset); expected figures are computed from the
//   fake server's own store after the action, never copied from the seed.
// - The lost answer is made by the fake server itself (`server.drop`): the issue is recorded and
//   the connection closed without an answer, which is what a broken network does to a press.
import type { Browser, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { formatRubles } from '@/shared/money/format';
import { accountableStore, balanceOf } from '../fake-server/areas/accountable.area';
import { orgStore } from '../fake-server/areas/org.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, launchBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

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

const nbsp = (text: string | null) => (text ?? '').replace(/[\u00a0\u202f]/g, ' ');
const store = () => accountableStore(server.state());
const person = (id: string) => store().persons.find((p) => p.id === id)!;
const balance = (id: string) => balanceOf(store(), id).unconfirmed_balance;
const rub = (k: number) => nbsp(formatRubles(k));
const posts = (path: string) => server.log.filter((e) => e.method === 'POST' && e.path === path);

/** Picks an option of the select with this element id. */
async function choose(panel: Locator, id: string, option: string | RegExp) {
  const box = panel.locator(`#${id}`);
  await expect.poll(() => box.isEnabled()).toBe(true);
  await box.click();
  await panel.page().getByRole('option', { name: option }).click();
}

/** The result line of a panel once it reads `start…`. */
async function result(panel: Locator, start: string): Promise<string> {
  const line = panel.locator('[data-итог]', { hasText: start });
  await line.waitFor();
  return nbsp(await line.textContent());
}

/** The first legal entity of the dictionary, chosen in an issue panel. */
async function entity(panel: Locator) {
  const first = orgStore(server.state()).legalEntities[0]!;
  await choose(panel, 'issue-entity', first.short_name || first.name);
}

describe('the money forms as the finance director', () => {
  it('issues twice in a row, takes a return, hands over to another guard and sets a threshold', async () => {
    const guard = person('ap-03');
    const relief = person('ap-05');
    const issuesBefore = store().issues.length;
    const page = await signedIn('findir', `/money/accountable/r/${guard.id}`);
    await page.getByRole('heading', { name: guard.employee_name }).waitFor();

    await page.getByRole('button', { name: 'Оформить выдачу' }).click();
    const issue = page.getByRole('region', { name: 'Оформить выдачу' });
    await issue.getByText(`Кому: ${guard.employee_name} · сейчас на нём`).waitFor();
    await entity(issue);
    await issue.locator('#issue-amount').fill('5 000');
    await issue.getByRole('button', { name: 'Выдать' }).click();
    expect(await result(issue, 'Выдано 5 000')).toBe(
      `Выдано 5 000 ₽ переводом. На ${guard.employee_name} стало ${rub(balance(guard.id))}.`,
    );
    await issue.getByRole('button', { name: 'Готово' }).waitFor();
    expect(await issue.locator('#issue-amount').inputValue()).toBe('');

    await issue.locator('#issue-amount').fill('5 000');
    await issue.getByRole('button', { name: 'Выдать' }).click();
    await expect.poll(() => store().issues.length).toBe(issuesBefore + 2);
    await expect
      .poll(async () => nbsp(await issue.locator('[data-итог]').textContent()))
      .toBe(`Выдано 5 000 ₽ переводом. На ${guard.employee_name} стало ${rub(balance(guard.id))}.`);
    const keys = posts('/api/v1/accountable/issues').map((e) => e.idempotency_key);
    expect(keys).toHaveLength(2);
    expect(keys[0]).not.toBe(keys[1]);
    expect(
      store()
        .issues.slice(-2)
        .map((i) => [i.accountable_person_id, i.amount]),
    ).toEqual([
      [guard.id, 500_000],
      [guard.id, 500_000],
    ]);
    await issue.getByRole('button', { name: 'Готово' }).click();
    await issue.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Оформить возврат' }).click();
    const ret = page.getByRole('region', { name: 'Оформить возврат' });
    await ret.locator('#return-amount').fill('2 000');
    await ret.getByRole('button', { name: 'Провести возврат' }).click();
    expect(await result(ret, 'Возвращено')).toBe(
      `Возвращено 2 000 ₽. Остаток стал ${rub(balance(guard.id))}.`,
    );
    await ret.getByRole('button', { name: 'Готово' }).click();
    await ret.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Передать другому' }).click();
    const transfer = page.getByRole('region', { name: 'Передать остаток' });
    await choose(transfer, 'transfer-to', new RegExp(`^${relief.employee_name} · `));
    await transfer.locator('#transfer-amount').fill('1 000');
    await transfer.locator('#transfer-basis').fill('закончилась вахта');
    await transfer.getByRole('button', { name: 'Передать' }).click();
    expect(await result(transfer, 'Передано')).toBe(
      `Передано 1 000 ₽. У ${guard.employee_name} стало ${rub(balance(guard.id))}, у ${relief.employee_name} — ${rub(balance(relief.id))}. Сумма по обоим не изменилась: это перекладывание, а не создание денег.`,
    );
    expect(store().transfers.at(-1)).toMatchObject({ status: 'accepted', basis: 'закончилась вахта' });
    await transfer.getByRole('button', { name: 'Готово' }).click();
    await transfer.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Настроить' }).click();
    const settings = page.getByRole('region', { name: 'Настройки подотчёта' });
    await settings.locator('#person-soft-limit').fill('1 000');
    await settings.getByRole('button', { name: 'Сохранить' }).click();
    await settings
      .getByText('Порог теперь 1 000. Пульт обновился: строка красится по новому порогу.')
      .waitFor();
    expect(person(guard.id).soft_limit).toBe(100_000);
    await settings.getByRole('button', { name: 'Закрыть', exact: true }).waitFor();
    const row = page
      .getByRole('list', { name: 'Подотчётные лица' })
      .getByRole('link', { name: new RegExp(guard.employee_name) });
    await row.getByText('выше порога').waitFor();
    await page.context().close();
  });

  it('an issue whose answer is lost is repeated with the same key and recorded once', async () => {
    const guard = person('ap-03');
    const before = store().issues.length;
    const page = await signedIn('findir', `/money/accountable/r/${guard.id}?p=issue:${guard.id}`);
    const issue = page.getByRole('region', { name: 'Оформить выдачу' });
    await entity(issue);
    await issue.locator('#issue-amount').fill('3 000');

    const lost = server.drop({ method: 'POST', path: '/api/v1/accountable/issues' });
    await issue.getByRole('button', { name: 'Выдать' }).click();
    await issue.getByRole('alert').waitFor();
    expect(lost.dropped).toBeGreaterThan(0);
    expect(store().issues.length).toBe(before + 1);
    expect(await issue.locator('#issue-amount').inputValue()).toBe('3 000');
    lost.stop();

    await issue.getByRole('button', { name: 'Выдать' }).click();
    expect(await result(issue, 'Выдано 3 000')).toBe(
      `Выдано 3 000 ₽ переводом. На ${guard.employee_name} стало ${rub(balance(guard.id))}.`,
    );
    expect(store().issues.length).toBe(before + 1);
    const sent = posts('/api/v1/accountable/issues');
    expect(new Set(sent.map((e) => e.idempotency_key)).size).toBe(1);
    expect(sent.at(-1)).toMatchObject({ status: 200, replayed: true });
    await page.context().close();
  });
});
