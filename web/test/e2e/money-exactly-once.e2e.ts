// Every money write happens exactly once, end to end in Chromium against the fake server, as the
// finance director who does the work: a second decision on a claim whose first one travels sends
// nothing, decisions on two claims go one request each and a refusal stands under its own row only;
// and every create of the section (issue, return, transfer, claim, acceptance) whose answer is lost
// on the way back, pressed again, leaves one record and travels both times under the same key.
// Decisions:
// - A decision in flight is held open by a gate of the fake server (`server.hold`), never by a
//   delay; a lost answer is made by the fake server itself (`server.drop`): the request runs and
//   the connection closes without an answer, which is what a broken network does to a press.
// - Every test starts from the seeded organisation (a reset); expected figures and records are read
//   from the fake server's own store after the action, never copied from the seed.
import type { Browser, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { accountableStore } from '../fake-server/areas/accountable.area';
import { orgStore } from '../fake-server/areas/org.area';
import type { FakeServer } from '../fake-server/server';
import { testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { signedIn } from './people-kit';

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

const store = () => accountableStore(server.state());
const posts = (path: string) => server.log.filter((e) => e.method === 'POST' && e.path === path);
const row = (page: Page, id: string) => page.locator(`[data-заявка="${id}"]`);
const findir = (path: string) => signedIn(browser, server, 'findir', path);

/** Picks an option of the select with this element id. */
async function choose(panel: Locator, id: string, option: string | RegExp) {
  const box = panel.locator(`#${id}`);
  await expect.poll(() => box.isEnabled()).toBe(true);
  await box.click();
  await panel.page().getByRole('option', { name: option }).click();
}

const firstEntity = () => {
  const first = orgStore(server.state()).legalEntities[0]!;
  return first.short_name || first.name;
};

describe('decisions on claims in the queue', () => {
  it('a second decision on a travelling claim sends nothing; two claims go one request each, a refusal under its own row', async () => {
    const page = await findir('/money/claims');
    const list = page.getByRole('list', { name: 'Заявки на приёмку' });
    await list.waitFor();
    const [a, b] = (await list
      .locator('[data-заявка]')
      .evaluateAll((els) => els.map((e) => e.getAttribute('data-заявка')!))) as [string, string];
    const rejectA = `/api/v1/accountable/claims/${a}/reject`;
    const acceptA = `/api/v1/accountable/claims/${a}/accept`;
    const acceptB = `/api/v1/accountable/claims/${b}/accept`;

    const gate = server.hold({ method: 'POST', path: rejectA });
    await row(page, a).getByRole('button', { name: 'Ещё' }).click();
    await page.getByRole('button', { name: 'Отклонить с причиной' }).click();
    await row(page, a).locator(`#claim-reason-${a}`).fill('расход не по работе');
    await row(page, a).getByRole('button', { name: 'Отклонить', exact: true }).click();
    await gate.reached(1);
    await row(page, a).getByRole('button', { name: 'Отклоняем…' }).waitFor();

    // The same claim again while its rejection travels: refused in words, nothing sent.
    await row(page, a).getByRole('button', { name: 'Принять', exact: true }).click();
    await row(page, a).getByRole('button', { name: 'Отклоняем…' }).click();
    await row(page, a).getByText('Решение уже отправлено, ждём ответ сервера.').waitFor();

    // Another claim meanwhile goes on its own.
    await row(page, b).getByRole('button', { name: 'Принять', exact: true }).click();
    await row(page, b).waitFor({ state: 'detached' });
    expect(store().claims.find((c) => c.id === b)!.status).toBe('accepted');

    // Someone else accepts A before its rejection arrives: the server refuses it.
    store().claims.find((c) => c.id === a)!.status = 'accepted';
    gate.release();
    const failure = row(page, a).getByRole('alert');
    await failure.waitFor();
    expect(await failure.textContent()).toContain('Сейчас он в состоянии «Принята»');
    expect(await failure.textContent()).not.toContain('accepted');
    expect(await page.locator('[data-полоса-итога]').count()).toBe(0);
    expect(await list.getByRole('alert').count()).toBe(1);

    expect(posts(rejectA)).toHaveLength(1);
    expect(posts(acceptA)).toHaveLength(0);
    expect(posts(acceptB)).toHaveLength(1);
    const keys = [posts(rejectA)[0]!, posts(acceptB)[0]!].map((e) => e.idempotency_key);
    expect(keys.every(Boolean)).toBe(true);
    expect(keys[0]).not.toBe(keys[1]);
    await page.context().close();
  });
});

interface Create {
  /** Where the form stands. */
  path: (personId: string) => string;
  /** The route whose answer is lost. */
  post: (claimId: string) => string;
  /** How many records of its kind the server holds (or how many times the claim was decided). */
  count: (claimId: string) => number;
  /** Fills the form (once) and presses its submit. */
  fill: (page: Page, claimId: string) => Promise<void>;
  press: (page: Page, claimId: string) => Promise<void>;
  /** Waits for the success. */
  done: (page: Page, claimId: string) => Promise<void>;
}

const panel = (page: Page, title: string) => page.getByRole('region', { name: title });
const pressIn = (title: string, button: string) => (page: Page) =>
  panel(page, title).getByRole('button', { name: button, exact: true }).click();
const resultIn = (title: string, start: string) => (page: Page) =>
  panel(page, title).locator('[data-итог]', { hasText: start }).waitFor();

const CREATES: Record<string, Create> = {
  issue: {
    path: (id) => `/money/accountable/r/${id}?p=issue:${id}`,
    post: () => '/api/v1/accountable/issues',
    count: () => store().issues.length,
    fill: async (page) => {
      await choose(panel(page, 'Оформить выдачу'), 'issue-entity', firstEntity());
      await panel(page, 'Оформить выдачу').locator('#issue-amount').fill('3 000');
    },
    press: pressIn('Оформить выдачу', 'Выдать'),
    done: resultIn('Оформить выдачу', 'Выдано 3 000'),
  },
  return: {
    path: (id) => `/money/accountable/r/${id}?p=return:${id}`,
    post: () => '/api/v1/accountable/returns',
    count: () => store().returns.length,
    fill: (page) => panel(page, 'Оформить возврат').locator('#return-amount').fill('1 000'),
    press: pressIn('Оформить возврат', 'Провести возврат'),
    done: resultIn('Оформить возврат', 'Возвращено 1 000'),
  },
  transfer: {
    path: (id) => `/money/accountable/r/${id}?p=transfer:${id}`,
    post: () => '/api/v1/accountable/transfers',
    count: () => store().transfers.length,
    fill: async (page) => {
      const relief = store().persons.find((p) => p.id === 'ap-05')!;
      await choose(panel(page, 'Передать остаток'), 'transfer-to', new RegExp(`^${relief.employee_name} · `));
      await panel(page, 'Передать остаток').locator('#transfer-amount').fill('1 000');
    },
    press: pressIn('Передать остаток', 'Передать'),
    done: resultIn('Передать остаток', 'Передано 1 000'),
  },
  claim: {
    path: (id) => `/money/accountable/r/${id}?p=new-claim:${id}`,
    post: () => '/api/v1/accountable/claims',
    count: () => store().claims.length,
    fill: async (page) => {
      const filing = panel(page, 'Отчитаться по чеку');
      await choose(filing, 'claim-category', 'Топливо');
      await filing.locator('#claim-title').fill('Бензин на патруль');
      await filing.locator('#claim-amount').fill('1 200');
      await choose(filing, 'claim-entity', firstEntity());
      const photo = store().files.find((f) => f.id === 'file-002')!;
      await filing.locator('#claim-receipt').setInputFiles({
        name: 'бензин.png',
        mimeType: 'image/png',
        buffer: Buffer.concat([photo.data, Buffer.from('чек один раз')]),
      });
    },
    press: pressIn('Отчитаться по чеку', 'Подать заявку'),
    done: resultIn('Отчитаться по чеку', 'Заявка подана'),
  },
  acceptance: {
    path: () => '/money/claims',
    post: (claimId) => `/api/v1/accountable/claims/${claimId}/accept`,
    count: (claimId) => (store().claims.find((c) => c.id === claimId)!.status === 'accepted' ? 1 : 0),
    fill: async () => {},
    press: (page, claimId) =>
      row(page, claimId).getByRole('button', { name: 'Принять', exact: true }).click(),
    done: (page, claimId) => row(page, claimId).waitFor({ state: 'detached' }),
  },
};

describe('a create whose answer is lost, pressed again', () => {
  it.each(Object.entries(CREATES))(
    '%s leaves one record and travels under the same key',
    async (_, create) => {
      const guard = store().persons.find((p) => p.id === 'ap-03')!;
      const claimId = store().claims.find((c) => c.status === 'submitted')!.id;
      const page = await findir(create.path(guard.id));
      const before = create.count(claimId);
      await create.fill(page, claimId);

      const lost = server.drop({ method: 'POST', path: create.post(claimId) });
      await create.press(page, claimId);
      await page.getByRole('alert').first().waitFor();
      expect(lost.dropped).toBeGreaterThan(0);
      expect(create.count(claimId)).toBe(before + 1);
      lost.stop();

      await create.press(page, claimId);
      await create.done(page, claimId);
      expect(create.count(claimId)).toBe(before + 1);
      const sent = posts(create.post(claimId));
      expect(sent.length).toBeGreaterThanOrEqual(2);
      expect(sent[0]!.idempotency_key).toBeTruthy();
      expect(new Set(sent.map((e) => e.idempotency_key)).size).toBe(1);
      expect(sent.at(-1)).toMatchObject({ status: 200, replayed: true });
      await page.context().close();
    },
  );
});
