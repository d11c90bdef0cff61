// The debts of «Расчёт» end to end in Chromium against the fake server, as the finance director:
// the registry with its figures and cuts narrowed by type; a pasted sheet of six
// lines with a namesake and a totals line is previewed, the namesake resolved (the preview asked
// again with the chosen person), the transfer written and seen in the registry and in a debt card,
// then cancelled as a whole; one debt's schedule is changed and another written off; a month's
// deductions are read by kind and by person.
// Decisions:
// - One browser, one fake server and one signed-in page for the road: the steps build on each
//   other as a person's work does. Request bodies are read from the browser's own requests.
// - The namesake is the seed's: two people named Иванов with the first initial И. The sheet names
//   them as "Иванов И.", so the server cannot tell them apart.
import type { Browser, Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { lossesStore } from '../fake-server/areas/losses.area';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;
const sent: { method: string; path: string; body: Record<string, unknown> }[] = [];

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
  const context = await newAppContext(browser, { server });
  page = await context.newPage();
  page.on('request', (r: Request) => {
    const url = new URL(r.url());
    if (r.method() !== 'GET' && url.pathname.startsWith('/api/v1/debts'))
      sent.push({ method: r.method(), path: url.pathname, body: r.postDataJSON() });
  });
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill('findir');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-findir');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const panel = () => page.locator('[data-панель="debts-transfer:sheet"]');
const figures = () => page.locator('[data-фигуры-долгов]');
const plans = () => sent.filter((s) => s.path === '/api/v1/debts/opening-balances');
const answered = (path: string, dry: boolean) =>
  page.waitForResponse(
    (r) =>
      r.request().method() === 'POST' &&
      new URL(r.url()).pathname === path &&
      r.ok() &&
      (r.request().postDataJSON() as { dry_run: boolean }).dry_run === dry,
  );

async function choose(id: string, option: string | RegExp) {
  await page.locator(`#${id}`).click();
  await page.getByRole('option', { name: option }).click();
}

const SHEET = [
  'ФИО\tБилеты\tОбучение\tФорма',
  'Виноградов И. П.\t\t1 500\t',
  'Иванов И.\t2 000\t\t',
  'Козлова С. А.\t\t\t3 600',
  'Попова И. М.\t\t\t1 200',
  'Итого\t2 000\t1 500\t4 800',
].join('\n');

describe('finance reads the registry and moves the old debts', () => {
  it('reads the registry with its figures and cuts, and narrows it to one type', async () => {
    await page.goto(appUrl('/payroll/debts'));
    await figures().getByText('Остаток по всем долгам').waitFor();
    expect(await figures().getByText('Людей с долгом').isVisible()).toBe(true);
    await page.getByText('Из чего сложился остаток').waitFor();
    expect(await page.getByText('У кого долг больше всех').isVisible()).toBe(true);

    await choose('debts-type', 'Форма');
    await page.waitForURL((url) => url.searchParams.get('f.debt') === 'uniform');
    await expect
      .poll(async () =>
        (await page.locator('[data-долг]').allTextContents()).every((t) => t.includes('Форма')),
      )
      .toBe(true);
    await choose('debts-type', 'все типы');
    await page.waitForURL((url) => !url.searchParams.has('f.debt'));
  });

  it('previews a pasted sheet: the totals line skipped, the namesake asked, nothing written', async () => {
    const before = lossesStore(server.state()).debts.length;
    await page.getByRole('button', { name: 'Перенести остатки' }).click();
    await panel().waitFor();
    await choose('transfer-entity', 'ООО «Зарн Охрана»');
    await panel().getByLabel('Лист остатков из Excel').fill(SHEET);
    const preview = answered('/api/v1/debts/opening-balances', true);
    await panel().getByRole('button', { name: 'Разобрать лист' }).click();
    await preview;
    await panel().getByText('Однофамильцы: выберите, чей долг: 1').waitFor();
    expect(plans().at(-1)!.body.rows).toHaveLength(4);
    expect(await panel().locator('[data-не-разобрано]').count()).toBe(0);
    expect(
      await panel()
        .getByRole('button', { name: /^Перенести 3\sдолга на 6\s300\s₽$/ })
        .isVisible(),
    ).toBe(true);
    expect(lossesStore(server.state()).debts.length).toBe(before);
  });

  it('resolving the namesake asks the preview again with the chosen person', async () => {
    const preview = answered('/api/v1/debts/opening-balances', true);
    await choose('transfer-pick-1', /^Иванов Игорь Александрович/);
    await preview;
    const rows = plans().at(-1)!.body.rows as { employee_id: string | null }[];
    expect(rows[1]!.employee_id).toBe('emp-0224');
    await panel()
      .getByRole('button', { name: /^Перенести 4\sдолга на 8\s300\s₽$/ })
      .waitFor();
  });

  it('refuses a short basis, then writes the transfer; the registry and the debt card show it', async () => {
    const write = panel().getByRole('button', { name: /^Перенести 4/ });
    await panel().getByLabel('Основание').fill('лист');
    await panel().getByLabel('Основание').fill('лис');
    await write.click();
    await panel()
      .getByText(/^Напишите основание: откуда эти остатки/)
      .waitFor();
    expect(plans().filter((p) => p.body.dry_run === false)).toHaveLength(0);

    await panel().getByLabel('Основание').fill('лист остатков за июль');
    const written = answered('/api/v1/debts/opening-balances', false);
    await write.click();
    await written;
    await panel()
      .locator('[data-результат-переноса]')
      .getByText(/^Перенесено: 4/)
      .waitFor();
    const last = plans().at(-1)!.body;
    expect(last).toMatchObject({ dry_run: false, basis: 'лист остатков за июль' });
    expect((last.rows as { employee_id: string | null }[])[1]!.employee_id).toBe('emp-0224');

    const moved = lossesStore(server.state()).debts.filter((d) => d.opening_balance);
    expect(moved.map((d) => d.employee_id).sort()).toEqual(
      ['emp-0005', 'emp-0007', 'emp-0008', 'emp-0224'].sort(),
    );
    const ivanov = moved.find((d) => d.employee_id === 'emp-0224')!;
    await page.keyboard.press('Escape');
    await panel().waitFor({ state: 'detached' });
    const row = page.locator(`[data-долг="${ivanov.id}"]`);
    await row.filter({ hasText: 'Иванов Игорь Александрович' }).waitFor();
    await row.click();
    const card = page.locator(`[data-панель="debt-card:${ivanov.id}"]`);
    await card.locator('[data-остаток-долга]').filter({ hasText: '2\u00a0000\u00a0₽' }).waitFor();
    expect(await card.getByText('лист остатков за июль').isVisible()).toBe(true);
  });

  it('cancels the whole transfer after seeing what will be cancelled', async () => {
    await page.goto(appUrl('/payroll/debts?p=debts-transfer:sheet'));
    await panel()
      .getByText(/^Перенос уже был: 4\u00a0долга/)
      .waitFor();
    await panel().getByRole('button', { name: 'Вставили не тот лист? Отменить перенос' }).click();
    await panel().getByLabel('Почему отменяете').fill('вставили лист не за тот месяц');
    const preview = answered('/api/v1/debts/opening-balances/cancel', true);
    await panel().getByRole('button', { name: 'Показать, что отменится' }).click();
    await preview;
    const cancel = answered('/api/v1/debts/opening-balances/cancel', false);
    await panel()
      .getByRole('button', { name: /^Отменить 4\sдолга на 8\s300\s₽$/ })
      .click();
    await cancel;
    await panel()
      .getByText(/^Отменено: 4/)
      .waitFor();
    expect(
      lossesStore(server.state())
        .debts.filter((d) => d.opening_balance)
        .every((d) => d.status === 'annulled'),
    ).toBe(true);
  });
});

describe('finance acts on one debt', () => {
  it('changes the schedule of a debt: the form starts from the current one', async () => {
    await page.goto(appUrl('/payroll/debts?p=debt-card:debt-001'));
    const card = page.locator('[data-панель="debt-card:debt-001"]');
    await card.getByRole('button', { name: 'Изменить график' }).click();
    await expect.poll(() => card.locator('#debt-panel-schedule-value').inputValue()).toBe('1\u00a0000');
    await card.locator('#debt-panel-schedule-value').fill('1 500');
    await card.getByLabel('Почему меняем').fill('да');
    await card.getByRole('button', { name: 'Сохранить график' }).click();
    await card.getByText(/^Основание обязательно: через месяц/).waitFor();
    expect(sent.filter((s) => s.path === '/api/v1/debts/debt-001/schedule')).toHaveLength(0);
    await card.getByLabel('Почему меняем').fill('заявление от 12.08');
    await card.getByRole('button', { name: 'Сохранить график' }).click();
    await card.getByText('1 500 ₽ в месяц').waitFor();
    expect(sent.find((s) => s.path === '/api/v1/debts/debt-001/schedule')!.body).toEqual({
      schedule_type: 'per_payroll',
      schedule_value: 150_000,
      basis: 'заявление от 12.08',
    });
  });

  it('writes the debt off: the card loses its write-off and the registry shows the state', async () => {
    const card = page.locator('[data-панель="debt-card:debt-001"]');
    await card.getByRole('button', { name: 'Списать' }).click();
    const dialog = page.getByRole('dialog', { name: 'Списать долг?' });
    await dialog.getByLabel('Основание списания').fill('взыскание признано невозможным');
    await dialog.getByRole('button', { name: 'Списать' }).click();
    await dialog.waitFor({ state: 'detached' });
    await card.getByText('Списан').waitFor();
    expect(await card.getByRole('button', { name: 'Списать' }).count()).toBe(0);
    expect(lossesStore(server.state()).debts.find((d) => d.id === 'debt-001')!.status).toBe('written_off');
  });
});

describe('finance reads a month of deductions', () => {
  it('reads July by kind and by person', async () => {
    await page.goto(appUrl('/payroll/deductions?f.period=2026-07'));
    await page.getByRole('heading', { name: 'Все удержания: июль 2026' }).waitFor();
    const kinds = page.getByRole('navigation', { name: 'Виды удержаний' }).getByRole('link');
    expect(await kinds.count()).toBeGreaterThan(1);
    const kind = kinds.nth(1);
    const title = (await kind.locator('span').first().textContent())!;
    await kind.click();
    await page.getByRole('heading', { name: `${title}: июль 2026` }).waitFor();
    expect(new URL(page.url()).searchParams.get('f.deduction')).not.toBeNull();
    expect(await page.getByRole('columnheader', { name: 'Из чего' }).count()).toBe(0);
    expect(await page.locator('[data-человек]').count()).toBeGreaterThan(0);
  });
});
