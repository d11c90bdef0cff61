// The job board end to end in Chromium against the fake server: the administrator connects an
// account and stores its company key (the secret typed once and never shown back, and found
// nowhere but in the one request that carried it); the recruiter changes the ads of an account
// through a preview and one apply.
// Decisions:
// - Connecting accounts and storing their credentials is the administrator's (the recruiter has
//   no `hiring.avito.manage_accounts`); vacancies are the recruiter's, who holds the placement
//   package.
// - The secret is looked for in every place it could leak to: the page's address, its console,
//   the stored query cache, the fake server's request log (paths and queries) and its store. The
//   stored cache is written at most once a second, so it is polled until it holds the new account
//   (a state) before the secret's absence is asserted.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import type { FakeServer } from '../fake-server/server';
import { launchBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { signedInAt } from './hiring-session';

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

const signedIn = (login: string, path: string) => signedInAt(browser, server, login, path);
const storedCache = (page: Page) => page.evaluate(() => localStorage.getItem('zarn.query-cache') ?? '');

/** Whether the stored cache already holds the account with its company set stored. */
function storedCompanySet(stored: string, accountId: string): boolean {
  const found = (v: unknown): boolean => {
    if (Array.isArray(v)) return v.some(found);
    if (typeof v !== 'object' || v === null) return false;
    const o = v as { id?: unknown; credentials?: { kind: string; configured: boolean }[] };
    if (o.id === accountId && Array.isArray(o.credentials))
      return o.credentials.some((c) => c.kind === 'company' && c.configured);
    return Object.values(o).some(found);
  };
  try {
    return found(JSON.parse(stored));
  } catch {
    return false;
  }
}

const SECRET = 'Zx9-секрет-площадки-7731';

describe('job-board accounts', () => {
  it('the administrator connects an account and stores its company key; the secret goes nowhere else', async () => {
    const page = await signedIn('admin', '/hiring/accounts');
    const console: string[] = [];
    page.on('console', (m) => console.push(m.text()));
    await page.getByRole('heading', { name: '3\u00a0учётные записи' }).waitFor();

    await page.getByRole('button', { name: 'Подключить учётную запись' }).click();
    const creating = page.getByRole('region', { name: 'Новая учётная запись площадки' });
    await creating.getByLabel(/^Название/).fill('Тюмень');
    await creating.getByLabel(/^Примечание/).fill('Пакет размещения у менеджера по Тюмени');
    await creating.getByRole('button', { name: 'Подключить запись' }).click();
    await creating.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: '4\u00a0учётные записи' }).waitFor();

    const made = hiringStore(server.state()).accounts.find((a) => a.title === 'Тюмень')!;
    await page.getByRole('link', { name: /Тюмень/ }).click();
    await page.waitForURL(`**/hiring/accounts/r/${made.id}`);
    const card = page.locator('[data-карточка]');
    const company = card.locator('[data-набор="company"]');
    await company.getByText('не заведён').waitFor();
    await company.getByRole('button', { name: 'Завести доступы' }).click();

    const panel = page.getByRole('region', { name: 'Доступы площадки' });
    await panel.getByText(/^На этой записи пока не заведено ни одного набора/).waitFor();
    await panel.getByRole('combobox', { name: /Какой набор кладём/ }).click();
    await page.getByRole('option', { name: 'Ключ компании' }).click();
    await panel.getByLabel(/^Идентификатор доступа/).fill('cli-tyumen-01');
    const secret = panel.getByLabel(/^Секрет доступа/);
    expect(await secret.getAttribute('type')).toBe('password');
    expect(await secret.getAttribute('autocomplete')).toBe('new-password');
    await secret.fill(SECRET);
    await panel.getByRole('button', { name: 'Сохранить доступы' }).click();
    await panel.waitFor({ state: 'detached' });
    await company.getByText('заведён', { exact: true }).waitFor();
    await page
      .getByRole('link', { name: /Тюмень/ })
      .getByText('ключ не выдан')
      .waitFor();

    // Never shown back: the panel opens again with an empty secret and says what is stored.
    await company.getByRole('button', { name: 'Заменить доступы' }).click();
    await panel.getByText(/^На этой записи заведён только ключ компании/).waitFor();
    expect(await panel.getByLabel(/^Секрет доступа/).inputValue()).toBe('');
    await panel.getByRole('button', { name: 'Отмена' }).click();
    await panel.waitFor({ state: 'detached' });

    const put = server.log.filter((e) => e.method === 'PUT');
    expect(put.map((e) => e.path)).toEqual([`/api/v1/hiring/accounts/${made.id}/credentials/company`]);
    for (const e of server.log) expect(`${e.path}${e.query}`).not.toContain(SECRET);
    expect(JSON.stringify(hiringStore(server.state()))).not.toContain(SECRET);
    expect(hiringStore(server.state()).accounts.find((a) => a.id === made.id)!.client_ids).toEqual({
      company: 'cli-tyumen-01',
    });
    expect(page.url()).not.toContain(encodeURIComponent(SECRET));
    await expect.poll(async () => storedCompanySet(await storedCache(page), made.id)).toBe(true);
    expect(await storedCache(page)).not.toContain(SECRET);
    expect(await page.evaluate(() => JSON.stringify({ ...localStorage, ...sessionStorage }))).not.toContain(
      SECRET,
    );
    expect(console.join('\n')).not.toContain(SECRET);
    await page.context().close();
  });
});
