// Where two controls, two mounts or two phases of one write meet, end to end in Chromium against
// the fake server: a claim's rejection held in its panel, the panel closed, keeps the queue's row
// and the bulk acceptance off that claim (one decision per claim, the bulk says what it left out)
// and the first mark never moves the queue's rows; Enter pressed in a field while the create it
// belongs to is held is refused, and the create's confirmation still shows; an extension refused
// while its remembered panel was open, the panel closed and opened again, opens clean and can be
// confirmed anew.
// Decisions:
// - Held states are gates of the fake server (`server.hold`), released by the test, never delays;
//   records and decisions are read from the fake server's own store, and ids from the page.
// - Every test starts from the seeded organisation (a reset) and signs in anew.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { accountableStore } from '../fake-server/areas/accountable.area';
import { addDays } from '../fake-server/core/calendar';
import type { FakeServer } from '../fake-server/server';
import { testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { placeElsewhereAfterOwn, signedIn } from './people-kit';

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

const posts = (path: string) => server.log.filter((e) => e.method === 'POST' && e.path === path);
const ru = (iso: string) => `${iso.slice(8, 10)}.${iso.slice(5, 7)}.${iso.slice(0, 4)}`;

describe('one decision per claim', () => {
  const row = (page: Page, id: string) => page.locator(`[data-заявка="${id}"]`);
  const claim = (id: string) => accountableStore(server.state()).claims.find((c) => c.id === id)!;

  it('a rejection held in the panel, the panel closed: the row’s acceptance is refused and the bulk leaves the claim out', async () => {
    const page = await signedIn(browser, server, 'findir', '/money/claims');
    const list = page.getByRole('list', { name: 'Заявки на приёмку' });
    await list.waitFor();
    const [a, b] = (await list
      .locator('[data-заявка]')
      .evaluateAll((els) => els.map((e) => e.getAttribute('data-заявка')!))) as [string, string];

    // The first mark brings the bulk button; the rows stay where the pointer left them.
    const top = async () => (await row(page, a).boundingBox())!.y;
    const before = await top();
    await row(page, a).getByRole('checkbox').click();
    await page.getByRole('button', { name: /^Принять 1 на/ }).waitFor();
    expect(await top()).toBe(before);
    await row(page, a).getByRole('checkbox').click();

    // The rejection of a travels from the panel, which is then closed.
    await row(page, a).locator('[data-строка-списка]').click();
    const panel = page.getByRole('region', { name: 'Заявка подотчёта' });
    await panel.locator('#claim-reason').fill('расход не по работе');
    const held = server.hold({ method: 'POST', path: `/api/v1/accountable/claims/${a}/reject` });
    await panel.getByRole('button', { name: 'Отклонить', exact: true }).click();
    await held.reached(1);
    await panel.getByRole('button', { name: 'Принимаем…' }).waitFor();
    await panel.getByRole('button', { name: 'Закрыть', exact: true }).last().click();
    await panel.waitFor({ state: 'detached' });

    // The row's opposite decision on the same claim: refused in words, nothing sent.
    await row(page, a).getByRole('button', { name: 'Принять', exact: true }).click();
    await row(page, a).getByText('Решение уже отправлено, ждём ответ сервера.').waitFor();
    expect(posts(`/api/v1/accountable/claims/${a}/accept`)).toHaveLength(0);

    // The bulk over both marks accepts b alone and says it left one out.
    await row(page, a).getByRole('checkbox').click();
    await row(page, b).getByRole('checkbox').click();
    await page.getByRole('button', { name: /^Принять 2 на/ }).click();
    await page.getByText(/^Не вошли в пачку: 1\sзаявка/).waitFor();
    await page.getByText(/^Принято 1 на/).waitFor();
    expect(posts('/api/v1/accountable/claims/bulk-accept')).toHaveLength(1);
    expect(claim(b).status).toBe('accepted');
    expect(claim(a).status).toBe('submitted');

    held.release();
    await row(page, a).waitFor({ state: 'detached' });
    expect(claim(a).status).toBe('rejected');
    expect(posts(`/api/v1/accountable/claims/${a}/reject`)).toHaveLength(1);
    expect(posts(`/api/v1/accountable/claims/${a}/accept`)).toHaveLength(0);
    await page.context().close();
  });
});

describe('a press during a held create', () => {
  it('Enter in the field is refused in words, and the create is confirmed once', async () => {
    const page = await signedIn(browser, server, 'admin', '/settings/general');
    await page.getByRole('heading', { name: 'Настройки', level: 1 }).waitFor();
    const uniform = page.locator('section', {
      has: page.getByRole('heading', { name: 'Цены на спецодежду', level: 2 }),
    });
    await uniform.getByRole('button', { name: 'Завести позицию' }).click();
    const form = uniform.getByRole('form', { name: 'Новая позиция спецодежды' });
    await form.getByLabel('Название').fill('Ботинки зимние');
    await form.getByLabel('Цена', { exact: true }).fill('16 140,50');
    const held = server.hold({ method: 'POST', path: '/api/v1/uniform/items' });
    await form.getByRole('button', { name: 'Завести' }).click();
    await held.reached(1);
    await form.getByLabel('Название').press('Enter');
    await form.getByText('Уже отправили, ждём ответ сервера. Второй запрос не отправляем.').waitFor();
    held.release();
    await page.getByText('Позиция спецодежды сохранена').waitFor();
    await form.waitFor({ state: 'detached' });
    expect(posts('/api/v1/uniform/items')).toHaveLength(1);
    const made = server
      .state()
      .store('losses')
      .uniform.filter((i) => i.title === 'Ботинки зимние');
    expect(made).toHaveLength(1);
    await page.context().close();
  });
});

describe('a remembered panel reopened after a refusal', () => {
  it('opens clean: no old refusal, no old «Продлить всё равно»; a new refusal is confirmed with its own request', async () => {
    const own = placeElsewhereAfterOwn(server);
    const busy = 'Соколов Артём Игоревич в эти дни стоит на другом посту';
    const page = await signedIn(browser, server, 'deputy', '/people/employees/r/emp-0003?tab=assignments');
    const card = page.locator('[data-назначение="as-0003"]');
    const panel = page.getByRole('region', { name: 'Продление назначения' });
    const open = async () => {
      await card.getByRole('link', { name: 'Продлить' }).click();
      await panel.getByText(`${own.site_name} · ${own.post_name}, сейчас по ${ru(own.date_to!)}`).waitFor();
    };

    await open();
    await panel.getByLabel('По').fill(ru(addDays(own.date_to!, 10)));
    await panel.getByRole('button', { name: 'Продлить', exact: true }).click();
    await panel.getByText(busy).waitFor();
    await panel.getByRole('button', { name: 'Продлить всё равно' }).waitFor();
    await panel.getByRole('button', { name: 'Отмена' }).click();
    await panel.waitFor({ state: 'detached' });

    await open();
    expect(await panel.getByLabel('По').inputValue()).toBe('');
    expect(await panel.getByText(busy).count()).toBe(0);
    expect(await panel.getByRole('button', { name: 'Продлить всё равно' }).count()).toBe(0);

    const newLast = addDays(own.date_to!, 8);
    await panel.getByLabel('По').fill(ru(newLast));
    await panel.getByRole('button', { name: 'Продлить', exact: true }).click();
    await panel.getByRole('button', { name: 'Продлить всё равно' }).click();
    await panel.waitFor({ state: 'detached' });
    expect(
      server
        .state()
        .store('people')
        .assignments.find((a) => a.id === 'as-0003')!.date_to,
    ).toBe(newLast);
    expect(posts('/api/v1/assignments/as-0003/extend')).toHaveLength(3);
    await page.context().close();
  });
});
