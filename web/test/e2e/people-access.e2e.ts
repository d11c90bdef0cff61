// The employee card's access, requisites and debts end to end in Chromium against the fake
// server, each as the role that does that work: the administrator invites one guard and sees the
// code once, then invites three selected people in one run and watches the counter; finance saves
// a card application with a scan and prints the blank alone; finance adds a manual debt and writes
// it off. After a reload nothing secret is in local storage.
// Decisions:
// - Every test starts from the seeded organisation (a reset) and signs in anew; the people are
//   chosen from the fake server's own store (a guard without an account), not copied.
// - The run's counter is looked at with the first person's request held at a gate.
// - Printing is looked at with the print media emulated: what is visible then is what the paper
//   gets.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { inviteFirstThree, peopleRun } from './people-kit';

const run = peopleRun();
const { signedIn } = run;
const heading = (page: Page, name: string) => page.getByRole('heading', { name, exact: false });

interface Person {
  id: string;
  display_name: string;
  status: string;
}
interface Account {
  user: { id: string; login: string; employee_id: string | null; roles: string[] };
}

const people = () => run.server.state().store('people').employees as Person[];
const accounts = () => run.server.state().store('auth').accounts as Account[];
const accountOf = (employeeId: string) => accounts().find((a) => a.user.employee_id === employeeId);

/** On-shift people without an account, in the register's order of the store. */
const withoutAccount = () => people().filter((p) => p.status === 'on_shift' && !accountOf(p.id));

/** Everything the page keeps in local storage, as one text. */
const storedText = (page: Page) =>
  page.evaluate(() => JSON.stringify(Object.fromEntries(Object.entries(localStorage))));

describe('access as the administrator', () => {
  it('invites one guard, shows the code once and keeps nothing secret in storage', async () => {
    const guard = withoutAccount()[0]!;
    const page = await signedIn('admin', `/people/employees/r/${guard.id}?tab=access`);
    await heading(page, guard.display_name).waitFor();
    await page.getByText('В систему не входит').waitFor();
    await page.getByRole('button', { name: 'Пригласить' }).click();
    await page.getByRole('heading', { name: 'Пригласить в систему' }).waitFor();
    await page.getByRole('button', { name: 'Выдать ссылку для входа' }).click();
    await page
      .getByText(
        'Сначала выберите роль: без неё человек войдёт и не увидит ни своего расчётного листа, ни денег.',
      )
      .waitFor();
    await page.getByRole('group', { name: 'Роли' }).getByLabel('Охранник').check();
    await page.getByRole('button', { name: 'Выдать ссылку для входа' }).click();
    const ready = page.getByText(/^Ссылка готова\. Код:/);
    await ready.waitFor();
    const code = (await ready.textContent())!.replace(/^Ссылка готова\. Код:\s*/, '').trim();
    expect(code.length).toBeGreaterThan(3);
    await page.getByRole('button', { name: 'Скопировать ссылку' }).waitFor();
    await page.getByRole('button', { name: 'Скопировать код' }).waitFor();

    const account = accountOf(guard.id)!;
    expect(account.user.roles).toEqual(['guard']);
    expect(await storedText(page)).not.toContain(code);

    await page.getByRole('button', { name: 'Понятно' }).click();
    await page.getByText('Как этот человек входит').waitFor();
    await page.getByText(account.user.login, { exact: true }).waitFor();
    await page.getByText(/^выдана, годна до \d{2}\.\d{2}\.\d{4}$/).waitFor();
    expect(await page.getByText(code).count()).toBe(0);

    await page.reload();
    await page.getByText('Как этот человек входит').waitFor();
    expect(await page.getByText(code).count()).toBe(0);
    expect(await storedText(page)).not.toContain(code);
    await page.context().close();
  });

  it('invites three selected people in one run, one after another, with the counter', async () => {
    const page = await signedIn('admin', '/people/employees');
    const { panel, names } = await inviteFirstThree(page);
    await panel.getByText('3\u00a0человека').waitFor();
    for (const name of names) await panel.getByText(name, { exact: true }).waitFor();
    await panel.getByRole('group', { name: 'Роли' }).getByLabel('Охранник').check();

    const first = run.server.hold({ method: 'POST', prefix: '/api/v1/users' });
    try {
      await panel.getByRole('button', { name: 'Выдать ссылки (3)' }).click();
      await first.reached(1);
      await panel.getByRole('button', { name: 'Выдаём… 0 из 3' }).click();
      await panel.getByText('Уже раздаём, ждём сервер. Второй раз не отправляем.').waitFor();
    } finally {
      first.release();
    }
    await panel.getByText(/^Ссылки готовы: \d из 3\./).waitFor();
    const invites = run.server.log.filter(
      (e) => e.method === 'POST' && /^\/api\/v1\/users\/[^/]+\/invite$/.test(e.path),
    );
    expect(invites).toHaveLength(3);
    await panel.getByRole('button', { name: 'Готово' }).click();
    await panel.waitFor({ state: 'detached' });
    await page.context().close();
  });
});

describe('requisites as finance', () => {
  it('saves a card application with a scan, and the blank prints alone', async () => {
    const person = people().find((p) => p.status === 'on_shift')!;
    const page = await signedIn('findir', `/people/employees/r/${person.id}?tab=payouts`);
    await heading(page, person.display_name).waitFor();
    await page.getByRole('heading', { name: 'Бланк заявления' }).waitFor();
    await page.getByRole('button', { name: 'Новое заявление' }).first().click();
    const panel = page.getByRole('region', { name: 'Новое заявление о реквизитах' });
    await panel.getByLabel(/Номер карты/).fill('2202 2000 1234 5678');
    await panel.getByLabel('Банк').fill('Банк «Север»');
    await panel.locator('input[type="file"]').setInputFiles({
      name: 'заявление.png',
      mimeType: 'image/png',
      buffer: Buffer.from(
        'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
        'base64',
      ),
    });
    await panel.getByRole('button', { name: 'Сохранить заявление' }).click();
    await panel.waitFor({ state: 'detached' });
    await page.getByText('Заявление о реквизитах сохранено').waitFor();
    await page.getByText('карта ···· 5678').waitFor();
    await page.getByRole('img', { name: `Заявление о реквизитах, ${person.display_name}` }).waitFor();
    const uploads = run.server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/files');
    expect(uploads).toHaveLength(1);
    expect(await storedText(page)).not.toContain('2202200012345678');
    expect(page.url()).not.toContain('2202');

    const blank = page.getByRole('article', { name: 'Заявление о перечислении заработной платы' });
    await page.emulateMedia({ media: 'print' });
    try {
      expect(await blank.isVisible()).toBe(true);
      for (const hidden of [
        page.getByText('карта ···· 5678'),
        page.getByRole('button', { name: 'Напечатать бланк' }),
        page.getByRole('tablist', { name: 'Вкладки карточки' }),
        page.getByRole('button', { name: 'Сменить статус' }),
      ])
        expect(await hidden.isVisible()).toBe(false);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }
    await page.context().close();
  });
});

describe('debts as finance', () => {
  it('adds a manual debt and writes it off', async () => {
    const person = people().find((p) => p.status === 'on_shift')!;
    const page = await signedIn('findir', `/people/employees/r/${person.id}?tab=debts`);
    await heading(page, person.display_name).waitFor();
    const block = page.locator('section', { has: page.getByRole('heading', { name: 'Долги', exact: true }) });
    await block.getByRole('button', { name: 'Завести долг' }).click();
    await block.getByRole('button', { name: 'Завести долг' }).last().click();
    await block.getByText('Укажите сумму: без неё удерживать нечего.').waitFor();
    await block
      .getByText('Выберите тип: от него зависит, в какой колонке ведомости встанет удержание.')
      .waitFor();

    await block.getByLabel(/Тип долга/).click();
    await page.getByRole('option').first().click();
    await block.getByLabel(/Юрлицо/).click();
    await page.getByRole('option').first().click();
    await block.getByLabel(/Сумма долга/).fill('1 200,50');
    await block.getByLabel(/^Основание/).fill('штраф за утерю пропуска');
    const before = run.server.state().store('losses').debts.length as number;
    await block.getByRole('button', { name: 'Завести долг' }).last().click();
    await page.getByText('Долг заведён').waitFor();
    const debts = run.server.state().store('losses').debts as {
      id: string;
      initial_amount: number;
      basis?: string;
    }[];
    expect(debts).toHaveLength(before + 1);
    const debt = debts.at(-1)!;
    expect(debt.initial_amount).toBe(120_100);

    const row = page.locator(`[data-долг="${debt.id}"]`);
    await row.getByText('1 201', { exact: true }).waitFor();
    await row.getByRole('button', { name: 'Списать' }).click();
    const dialog = page.getByRole('dialog', { name: 'Списать долг?' });
    await dialog.getByLabel(/Основание списания/).fill('123456789');
    await dialog.getByRole('button', { name: 'Списать' }).click();
    await dialog.getByText(/одним словом не годится/).waitFor();
    await dialog.getByLabel(/Основание списания/).fill('человек уволен, взыскание признано невозможным');
    await dialog.getByRole('button', { name: 'Списать' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByText('Долг списан: сумма ушла в невозвратные потери').waitFor();
    await row.getByText('Списан').waitFor();
    expect(await row.getByRole('button', { name: 'Списать' }).count()).toBe(0);
    const writeOffs = run.server.log.filter(
      (e) => e.method === 'POST' && e.path === `/api/v1/debts/${debt.id}/write-off`,
    );
    expect(writeOffs).toHaveLength(1);
    expect(writeOffs[0]!.idempotency_key).toBeTruthy();
    await page.context().close();
  });
});
