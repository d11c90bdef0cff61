// The money forms and the claims queue end to end in Chromium against the fake server, as the
// finance director: cash issued to a guard twice in a row (a new key each time, one record each), a
// return, a hand-over between two guards and a threshold, each form staying open with the server's
// balance; an issue whose answer is lost on the way back repeated with the same key records one
// issue; a claim filed with its receipt uploaded first and accepted from the queue, lowering the
// balance; every kind of receipt thumbnail, three claims accepted in bulk and one rejected with a
// reason; and a live-channel frame that makes the queue fetch again.
// Decisions:
// - Every test starts from the seeded organisation (a reset). Expected balances and sums are
//   written out as the page must print them, worked from the seed by hand (the seed is fixed and
//   its balances do not depend on the day), so a fault in a money formatter or in the fake
//   server's sums fails the test instead of moving both sides of the comparison alike.
// - The filing is made by the finance department for the guard: the field manager's role holds no
//   right to open the section, and the field application files through the same call.
// - The lost answer is made by the fake server itself (`server.drop`): the issue is recorded and
//   the connection closed without an answer, which is what a broken network does to a press.
import type { Browser, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { balanceOf } from '../fake-server/areas/accountable-kit/rules';
import { accountableStore } from '../fake-server/areas/accountable.area';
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

const nbsp = (text: string | null) => (text ?? '').replace(/[\u00a0\u202f]/g, ' ');
const store = () => accountableStore(server.state());
const person = (id: string) => store().persons.find((p) => p.id === id)!;
const balance = (id: string) => balanceOf(store(), id).unconfirmed_balance;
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

/** The first legal entity of the seed's dictionary, chosen in an issue panel. */
async function entity(panel: Locator) {
  await choose(panel, 'issue-entity', 'ООО «Зарн Охрана»');
}

describe('the money forms as the finance director', () => {
  it('issues twice in a row, takes a return, hands over to another guard and sets a threshold', async () => {
    // The guard holds 10 400 ₽ of the seed; the relief has spent 6 000 ₽ more than she was given.
    const guard = person('ap-03');
    const relief = person('ap-05');
    expect([balance(guard.id), balance(relief.id)]).toEqual([1_040_000, -600_000]);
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
      'Выдано 5 000 ₽ переводом. На Волков Александр Анатольевич стало 15 400 ₽.',
    );
    await issue.getByRole('button', { name: 'Готово' }).waitFor();
    expect(await issue.locator('#issue-amount').inputValue()).toBe('');

    await issue.locator('#issue-amount').fill('5 000');
    await issue.getByRole('button', { name: 'Выдать' }).click();
    await expect.poll(() => store().issues.length).toBe(issuesBefore + 2);
    await expect
      .poll(async () => nbsp(await issue.locator('[data-итог]').textContent()))
      .toBe('Выдано 5 000 ₽ переводом. На Волков Александр Анатольевич стало 20 400 ₽.');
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
    expect(await result(ret, 'Возвращено')).toBe('Возвращено 2 000 ₽. Остаток стал 18 400 ₽.');
    await ret.getByRole('button', { name: 'Готово' }).click();
    await ret.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Передать другому' }).click();
    const transfer = page.getByRole('region', { name: 'Передать остаток' });
    await choose(transfer, 'transfer-to', new RegExp(`^${relief.employee_name} · `));
    await transfer.locator('#transfer-amount').fill('1 000');
    await transfer.locator('#transfer-basis').fill('закончилась вахта');
    await transfer.getByRole('button', { name: 'Передать' }).click();
    expect(await result(transfer, 'Передано')).toBe(
      'Передано 1 000 ₽. У Волков Александр Анатольевич стало 17 400 ₽, у Филиппова Ирина Павловна — \u22125 000 ₽. Сумма по обоим не изменилась: это перекладывание, а не создание денег.',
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
      'Выдано 3 000 ₽ переводом. На Волков Александр Анатольевич стало 13 400 ₽.',
    );
    expect(store().issues.length).toBe(before + 1);
    const sent = posts('/api/v1/accountable/issues');
    expect(new Set(sent.map((e) => e.idempotency_key)).size).toBe(1);
    expect(sent.at(-1)).toMatchObject({ status: 200, replayed: true });
    await page.context().close();
  });
});

const row = (page: Page, id: string) => page.locator(`[data-заявка="${id}"]`);
const submitted = () => store().claims.filter((c) => c.status === 'submitted');

async function control(path: string, body: unknown) {
  const r = await fetch(`${server.url}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!r.ok) throw new Error(`${path} answered ${r.status}`);
  return r.json() as Promise<Record<string, unknown>>;
}

describe('claims as the finance director', () => {
  it('files a claim with its receipt uploaded first, then accepts it from the queue and the balance falls', async () => {
    const guard = person('ap-03');
    const page = await signedIn('findir', `/money/accountable/r/${guard.id}`);
    await page.getByRole('heading', { name: guard.employee_name }).waitFor();
    await page.getByRole('button', { name: 'Отчитаться по чеку' }).click();
    const filing = page.getByRole('region', { name: 'Отчитаться по чеку' });
    await choose(filing, 'claim-category', 'Топливо');
    await filing.locator('#claim-title').fill('Бензин на патруль');
    await filing.locator('#claim-amount').fill('1 200,50');
    await choose(filing, 'claim-entity', 'ООО «Зарн Охрана»');
    const photo = store().files.find((f) => f.id === 'file-002')!;
    await filing.locator('#claim-receipt').setInputFiles({
      name: 'бензин.png',
      mimeType: 'image/png',
      buffer: Buffer.concat([photo.data, Buffer.from('новый чек')]),
    });
    await filing.getByRole('button', { name: 'Подать заявку' }).click();
    expect(await result(filing, 'Заявка подана')).toBe(
      'Заявка подана: 1 201 ₽, Топливо. Сумма перешла в корзину «на рассмотрении» — на вас она пока висит, пока финотдел не примет.',
    );
    const upload = server.log.findIndex((e) => e.method === 'POST' && e.path === '/api/v1/files');
    const filed = server.log.findIndex((e) => e.method === 'POST' && e.path === '/api/v1/accountable/claims');
    expect(upload).toBeGreaterThanOrEqual(0);
    expect(upload).toBeLessThan(filed);
    const claim = store().claims.at(-1)!;
    expect(claim).toMatchObject({ accountable_person_id: guard.id, amount: 120_100, status: 'submitted' });
    expect(claim.receipts).toHaveLength(1);
    expect(await filing.locator('#claim-title').inputValue()).toBe('');
    await filing.getByRole('button', { name: 'Готово' }).click();
    await filing.waitFor({ state: 'detached' });

    // A claim under review still weighs on the guard: the seed's 10 400 ₽ until it is accepted.
    expect(balance(guard.id)).toBe(1_040_000);
    await page.getByRole('tab', { name: 'Очередь приёмки' }).click();
    await page.waitForURL((url) => url.pathname === '/money/claims');
    const mine = row(page, claim.id);
    await mine.locator('img[data-миниатюра="снимок"]').waitFor();
    expect(
      await mine.locator('img').evaluate((img) => (img as HTMLImageElement).naturalWidth),
    ).toBeGreaterThan(0);
    await mine.getByRole('button', { name: 'Принять', exact: true }).click();
    await page.locator('li', { hasText: 'Чек принят' }).first().waitFor();
    await mine.waitFor({ state: 'detached' });
    expect(balance(guard.id)).toBe(919_900);
    await page.context().close();
  });

  it('shows every kind of receipt, bulk-accepts three and rejects one with a reason', async () => {
    const page = await signedIn('findir', '/money/claims');
    const list = page.getByRole('list', { name: 'Заявки на приёмку' });
    await list.waitFor();
    // Nine claims of the seed wait for review.
    const shown = submitted();
    expect(shown).toHaveLength(9);
    await expect.poll(() => list.locator('[data-заявка]').count()).toBe(9);
    await row(page, 'cl-001').locator('[data-миниатюра="без-превью"]').waitFor();
    const noReceipt = shown.find((c) => c.no_receipt);
    if (noReceipt) await row(page, noReceipt.id).locator('[data-миниатюра="без-чека"]').waitFor();
    const broken = shown.find((c) => c.receipts[0]?.file_id === 'file-003')!;
    await row(page, broken.id).locator('[data-миниатюра="не-читается"]').waitFor();

    const [a, b, c, d] = (await list
      .locator('[data-заявка]')
      .evaluateAll((els) => els.map((e) => e.getAttribute('data-заявка')!))) as string[];
    const three = [a!, b!, c!].map((id) => store().claims.find((x) => x.id === id)!);
    for (const claim of three) await page.getByLabel(`Отметить заявку «${claim.title}»`).check();
    // The three newest: cl-004 (3 400 ₽), cl-020 (600 ₽) and cl-001 (4 500 ₽).
    const bulk = page.getByRole('button', { name: /^Принять 3 на / });
    expect(nbsp(await bulk.textContent())).toBe('Принять 3 на 8 500');
    await bulk.click();
    await page.getByText('Принято 3 на 8 500.').waitFor();
    expect(three.map((x) => store().claims.find((y) => y.id === x.id)!.status)).toEqual([
      'accepted',
      'accepted',
      'accepted',
    ]);
    await expect.poll(() => list.locator('[data-заявка]').count()).toBe(6);

    const victim = store().claims.find((x) => x.id === d)!;
    await row(page, victim.id).getByRole('button', { name: 'Ещё' }).click();
    await page.getByRole('button', { name: 'Отклонить с причиной' }).click();
    await row(page, victim.id).locator(`#claim-reason-${victim.id}`).fill('расход не по работе');
    await row(page, victim.id).getByRole('button', { name: 'Отклонить', exact: true }).click();
    await page.locator('li', { hasText: 'Чек отклонён' }).first().waitFor();
    expect(store().claims.find((x) => x.id === victim.id)).toMatchObject({
      status: 'rejected',
      reject_reason: 'расход не по работе',
    });
    await page.context().close();
  });

  it('a live-channel frame makes the queue fetch again and show a claim filed elsewhere', async () => {
    const page = await signedIn('findir', '/money/claims');
    const list = page.getByRole('list', { name: 'Заявки на приёмку' });
    await list.waitFor();
    await expect
      .poll(
        async () =>
          ((await (await fetch(`${server.url}/__fake/realtime`)).json()) as { authenticated: number })
            .authenticated,
      )
      .toBe(1);
    const reads = () =>
      server.log.filter((e) => e.method === 'GET' && e.path === '/api/v1/accountable/claims').length;
    const before = reads();
    const copy = {
      ...store().claims.find((x) => x.id === 'cl-001')!,
      id: 'cl-live',
      title: 'Чек из приложения',
    };
    store().claims.push(copy);
    await control('/__fake/notifications', {
      login: 'findir',
      title: 'Новый отчёт ждёт проверки',
      type_code: 'expense_claim',
      entity: 'expense_claim',
      entity_id: 'cl-live',
    });
    await row(page, 'cl-live').waitFor();
    expect(reads()).toBeGreaterThan(before);
    await page.context().close();
  });
});
