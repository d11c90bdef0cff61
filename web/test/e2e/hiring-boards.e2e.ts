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
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import { hiringSession } from './hiring-session';

const hiring = hiringSession({ resetEach: true });
const { signedIn } = hiring;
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

    const made = hiringStore(hiring.server.state()).accounts.find((a) => a.title === 'Тюмень')!;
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

    const put = hiring.server.log.filter((e) => e.method === 'PUT');
    expect(put.map((e) => e.path)).toEqual([`/api/v1/hiring/accounts/${made.id}/credentials/company`]);
    for (const e of hiring.server.log) expect(`${e.path}${e.query}`).not.toContain(SECRET);
    expect(JSON.stringify(hiringStore(hiring.server.state()))).not.toContain(SECRET);
    expect(hiringStore(hiring.server.state()).accounts.find((a) => a.id === made.id)!.client_ids).toEqual({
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

describe('vacancies', () => {
  it('the recruiter changes the text of three placed ads through a preview and one apply', async () => {
    const page = await signedIn('recruiter', '/hiring/accounts/r/acc-001?tab=vacancies');
    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: '6\u00a0вакансий' }).waitFor();
    const placed = () =>
      hiringStore(hiring.server.state()).vacancies.filter(
        (v) => v.account_id === 'acc-001' && v.state === 'published',
      );
    expect(placed().map((v) => v.body.includes('60/30'))).toEqual([true, true, true]);

    await card.getByRole('button', { name: 'Изменить у всех' }).click();
    const panel = page.getByRole('region', { name: 'Изменить у всех' });
    await panel.getByLabel(/^Найти в тексте/).fill('60/30');
    await panel.getByLabel(/^Заменить на/).fill('45/45');
    await panel.getByRole('button', { name: 'Посмотреть, что получится' }).click();
    await panel.getByText('Под отбор попало 3, изменится 3.').waitFor();
    expect(await panel.locator('[data-перемена] s').count()).toBe(3);
    expect(placed().every((v) => v.body.includes('60/30'))).toBe(true);

    const gate = hiring.server.hold({ method: 'POST', path: '/api/v1/hiring/vacancies/bulk-edit' });
    try {
      await panel.getByRole('button', { name: 'Применить к 3' }).click();
      await panel.getByRole('button', { name: 'Меняем…' }).click();
      await panel
        .getByText('Правка уже применяется, ждём ответ площадки. Второй раз не отправляем.')
        .waitFor();
      await gate.reached(1);
    } finally {
      gate.release();
    }
    await panel.waitFor({ state: 'detached' });
    expect(placed().map((v) => v.body)).toEqual(
      Array(3).fill('Вахта 45/45, проживание и питание за счёт компании. Оплата 45/45 за смену.'),
    );
    const edits = hiring.server.log.filter((e) => e.path === '/api/v1/hiring/vacancies/bulk-edit');
    expect(edits).toHaveLength(2);
    await page.context().close();
  });
});
