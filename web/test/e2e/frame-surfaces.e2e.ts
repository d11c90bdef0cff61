// The frame's tools end to end in Chromium against the fake server: the command palette opens the
// pay sheets from the English layout and finds a person by surname; a notification signalled on
// the live channel changes the bell without a reload and the feed is fetched again; "Прочитано
// всё" and following a notification to its claim; a person changes their own pass phrase, keeps
// working on the new token, and signs in with it again.
// Decisions:
// - The finance director walks the road: the palette, the feed of money requests and the own
//   phrase are all theirs to use.
// - Every wait is on a state (an address, a name, a line in the server's request log), never on
//   a time.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { peopleStore } from '../fake-server/areas/people.area';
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

async function signedIn(login: string, password = `zarn-${login}`): Promise<Page> {
  const context = await newAppContext(browser, { server });
  const page = await context.newPage();
  await page.goto(appUrl('/login'));
  await signIn(page, login, password);
  return page;
}

async function signIn(page: Page, login: string, password: string) {
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((u) => u.pathname !== '/login');
  // The address changes first; the shell (and its Ctrl+K) is there once its rail is drawn.
  await page.getByRole('button', { name: /^Найти и спросить/ }).waitFor();
}

const pathOf = (page: Page) => {
  const url = new URL(page.url());
  return url.pathname + url.search;
};

const bell = (page: Page) => page.getByRole('button', { name: /^Уведомления/ });

async function control(path: string, body: unknown) {
  const r = await fetch(`${server.url}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!r.ok) throw new Error(`${path} answered ${r.status}`);
  return r.json() as Promise<Record<string, unknown>>;
}

async function liveChannelUp() {
  await expect
    .poll(
      async () =>
        ((await (await fetch(`${server.url}/__fake/realtime`)).json()) as { authenticated: number })
          .authenticated,
    )
    .toBe(1);
}

describe('command palette', () => {
  it('opens the pay sheets for "dtl" typed in the English layout, and a person by name with Enter', async () => {
    const page = await signedIn('findir');
    await page.waitForURL((u) => u.pathname === '/money/accountable');
    await page.keyboard.press('Control+k');
    const field = page.getByPlaceholder('Экран, фамилия или вопрос про деньги');
    await field.fill('dtl');
    await expect.poll(() => page.getByRole('option', { selected: true }).textContent()).toMatch(/^Ведомости/);
    await page.keyboard.press('Enter');
    await page.waitForURL((u) => u.pathname === '/payroll/sheets');
    await expect.poll(() => field.count()).toBe(0);

    const person = peopleStore(server.state()).employees[0]!;
    await page.getByRole('button', { name: /^Найти и спросить/ }).click();
    await field.fill(person.display_name);
    const row = page.getByRole('option', { name: new RegExp(`^${person.display_name}`) });
    await row.waitFor();
    // Only the searches for this name: whether "dtl" itself was searched depends on how long the
    // machine took between the letters and Enter, which is not what this case is about.
    const asked = server.log.filter(
      (e) => e.path === '/api/v1/employees' && new URLSearchParams(e.query).get('q') === person.display_name,
    );
    expect(asked).toHaveLength(1);
    expect(new URLSearchParams(asked[0]!.query).get('limit')).toBe('6');
    await page.keyboard.press('Enter');
    await page.waitForURL((u) => u.pathname === `/people/employees/r/${encodeURIComponent(person.id)}`);
  });
});

describe('notifications', () => {
  it('changes the bell on a live signal without a reload, fetches the feed again, marks all read', async () => {
    const page = await signedIn('findir');
    await page.waitForURL((u) => u.pathname === '/money/accountable');
    await bell(page)
      .and(page.getByRole('button', { name: 'Уведомления, непрочитанных 5' }))
      .waitFor();
    await liveChannelUp();
    const before = server.log.length;
    await page.evaluate(() => ((window as unknown as { тот: boolean }).тот = true));

    await control('/__fake/notifications', {
      login: 'findir',
      title: 'Новый отчёт на 2 345 ₽ ждёт проверки',
      type_code: 'expense_claim',
      entity: 'expense_claim',
      entity_id: 'cl-001',
    });
    await page.getByRole('button', { name: 'Уведомления, непрочитанных 6' }).waitFor();
    expect(await page.evaluate(() => (window as unknown as { тот?: boolean }).тот)).toBe(true);
    expect(server.log.slice(before).some((e) => e.path === '/api/v1/notifications' && e.status === 200)).toBe(
      true,
    );

    await bell(page).click();
    expect(pathOf(page)).toBe('/money/accountable?p=notifications:all');
    const panel = page.getByRole('region', { name: 'Уведомления' });
    await panel.getByText('Непрочитанных: 6').waitFor();
    await panel.getByRole('button', { name: 'Прочитано всё' }).click();
    await panel.getByText('Всё прочитано').waitFor();
    await page.getByRole('button', { name: 'Уведомления', exact: true }).waitFor();
    await expect.poll(() => server.log.some((e) => e.path === '/api/v1/notifications/read-all')).toBe(true);

    await panel.getByRole('link', { name: /Новый отчёт на 2 345 ₽/ }).click();
    expect(pathOf(page)).toBe('/money/claims?p=claim:cl-001');
  });
});

describe('own pass phrase', () => {
  it('changes the phrase, keeps working on the new token, and signs in with it again', async () => {
    const page = await signedIn('findir');
    await page.getByRole('button', { name: /Лебедева Марина Сергеевна/ }).click();
    const dialog = page.getByRole('dialog', { name: 'Мой вход' });
    await dialog.getByLabel('Нынешняя фраза').fill('zarn-findir');
    await dialog.getByLabel('Новая фраза', { exact: true }).fill('новая фраза финдира');
    await dialog.getByLabel('Новая фраза ещё раз').fill('новая фраза финдира');
    await dialog.getByRole('button', { name: 'Сохранить' }).click();
    await dialog.getByText(/^Готово\./).waitFor();
    const changedAt = server.log.findIndex((e) => e.path === '/api/v1/users/me/credentials');
    expect(server.log[changedAt]!.status).toBe(200);

    await page.keyboard.press('Escape');
    await control('/__fake/notifications', {
      login: 'findir',
      title: 'Выдано под отчёт 3 000 ₽',
      entity: 'cash_issue',
    });
    await page.getByRole('button', { name: 'Уведомления, непрочитанных 6' }).waitFor();
    const after = server.log.slice(changedAt + 1).filter((e) => e.path.startsWith('/api/'));
    expect(after.map((e) => e.path)).toContain('/api/v1/notifications');
    expect(after.filter((e) => e.status === 401)).toEqual([]);
    expect(after.filter((e) => e.path === '/api/v1/auth/refresh')).toEqual([]);
    expect(pathOf(page)).toBe('/money/accountable');

    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL((u) => u.pathname === '/login');
    await signIn(page, 'findir', 'новая фраза финдира');
    await page.waitForURL((u) => u.pathname === '/money/accountable');
  });
});
