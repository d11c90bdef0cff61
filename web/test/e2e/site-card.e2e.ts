// The site card and the site forms end to end in Chromium against the fake server, with the map's
// tiles routed to the fake server (or refused, for the failure notice): no request leaves for a
// real tile server. The deputy creates a site with its answer held (the panel says it is creating,
// a second press is refused in words, one site results, and the card opens while the registry's
// refresh is still held), creates a site by clicking the map and outlining its territory,
// removes the territory again, saves a pasted point while tiles fail, adds a post and sees the
// norm follow, sets and removes a manual norm and closes the site; the finance director gives a
// site its own template and edits its columns, once against a stale version.
// Decisions:
// - Map places are clicked at offsets from the map's centre, so the points do not depend on the
//   tiles; the point text is checked for exactly six decimals.
// - What was saved is checked on the fake server's records as well as on the card.
// - Pending states are held at the fake server's gates, never waited out: the create's answer, and
//   the registry's list read again after it.
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { orgStore } from '../fake-server/areas/org.area';
import { payrollStore } from '../fake-server/areas/payroll.area';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});

/** Tiles from the test's fake server, or none at all. */
async function routeTiles(context: BrowserContext, tiles: 'served' | 'failing') {
  await context.unroute('**/map-tiles/**');
  await context.route('**/map-tiles/**', async (route) => {
    if (tiles === 'failing') return route.abort('internetdisconnected');
    const response = await route.fetch({ url: `${server.url}${new URL(route.request().url()).pathname}` });
    return route.fulfill({ response });
  });
}

async function signedIn(login: string, path: string): Promise<Page> {
  const context = await newAppContext(browser, { server, colorScheme: 'light' });
  await routeTiles(context, 'served');
  const page = await context.newPage();
  await page.goto(appUrl(`/login?next=${encodeURIComponent(path)}`));
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
  return page;
}

async function choose(page: Page, scope: Locator, label: string, option: string) {
  await scope.getByRole('combobox', { name: label }).click();
  await page.getByRole('option', { name: option, exact: true }).click();
}

/**
 * Reads the confirmation and closes it: toasts stand over the card header's actions for five
 * seconds, and a click there would wait them out.
 */
async function confirmed(page: Page, phrase: string) {
  const toast = page
    .getByRole('region', { name: 'Подтверждения' })
    .getByRole('listitem')
    .filter({ hasText: phrase });
  await toast.waitFor();
  await toast.getByRole('button', { name: 'Закрыть' }).click();
  await toast.waitFor({ state: 'detached' });
}

/** Clicks the map at an offset from its centre. */
async function clickMap(page: Page, scope: Locator, dx: number, dy: number) {
  const map = scope.getByRole('application', { name: 'Карта объекта: нажатие ставит точку' });
  await map.scrollIntoViewIfNeeded();
  const box = (await map.boundingBox())!;
  await page.mouse.click(box.x + box.width / 2 + dx, box.y + box.height / 2 + dy);
}

describe('the deputy keeps a site', () => {
  it('creates a site held at the gate: one site for two presses, and the card opens while the registry is still being read', async () => {
    server.reset();
    const page = await signedIn('deputy', '/sites/objects');
    await page.getByRole('region', { name: 'Что с объектами' }).waitFor();
    await page.getByRole('link', { name: /Склад «Меридиан» на Складочной/ }).waitFor();
    await page.getByRole('link', { name: 'Новый объект' }).first().click();
    const panel = page.getByRole('region', { name: 'Новый объект' });
    await choose(page, panel, 'Заказчик', 'ООО «Торговый дом Меридиан»');
    await choose(page, panel, 'Юрлицо', 'ООО «Зарн Охрана»');
    await panel.getByLabel('Название').fill('Склад на Озёрной');

    const create = server.hold({ method: 'POST', path: '/api/v1/sites' });
    const registry = server.hold({ method: 'GET', path: '/api/v1/sites' });
    try {
      await panel.getByRole('button', { name: 'Создать объект' }).click();
      await panel.getByRole('button', { name: 'Создаём объект…' }).click();
      await panel
        .getByText('Объект уже создаётся, ждём ответ сервера. Второй запрос не отправляем.')
        .waitFor();
      await create.reached(1);
      expect(create.held).toBe(1);
      create.release();
      await registry.reached(1);
      await page.waitForURL(/\/sites\/objects\/r\/site-\d+$/);
      await panel.waitFor({ state: 'detached' });
      await page
        .locator('[data-карточка]')
        .getByRole('heading', { name: /Склад на Озёрной/ })
        .waitFor();
      expect(registry.held).toBeGreaterThan(0);
    } finally {
      create.release();
      registry.release();
    }
    await page.getByRole('link', { name: /Склад на Озёрной/ }).waitFor();
    expect(server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/sites')).toHaveLength(1);
    expect(orgStore(server.state()).sites.filter((s) => s.name === 'Склад на Озёрной')).toHaveLength(1);
    await page.context().close();
  });

  it('creates a site on the map with a territory, removes it, saves a pasted point without tiles and closes the site', async () => {
    server.reset();
    const page = await signedIn('deputy', '/sites/objects');
    await page.getByRole('region', { name: 'Что с объектами' }).waitFor();
    await page.getByRole('link', { name: 'Новый объект' }).first().click();
    const panel = page.getByRole('region', { name: 'Новый объект' });
    await choose(page, panel, 'Заказчик', 'ООО «Торговый дом Меридиан»');
    await choose(page, panel, 'Юрлицо', 'ООО «Зарн Охрана»');
    await panel.getByLabel('Название').fill('Склад на Рябиновой');

    await clickMap(page, panel, 0, 0);
    const pointField = panel.getByLabel('Где объект на карте');
    await expect.poll(() => pointField.inputValue()).toMatch(/^-?\d+\.\d{6}, -?\d+\.\d{6}$/);
    await panel.locator('img.leaflet-tile-loaded').first().waitFor();
    await panel.locator('.site-zone-circle').waitFor({ state: 'attached' });

    await panel.getByRole('button', { name: 'Обвести территорию' }).click();
    const done = panel.getByRole('button', { name: 'Готово' });
    await clickMap(page, panel, -60, -40);
    await clickMap(page, panel, 60, -40);
    await panel.getByText('Поставлено точек: 2').waitFor();
    expect(await done.isDisabled()).toBe(true);
    await panel.locator('.site-zone-outline').waitFor({ state: 'attached' });
    await clickMap(page, panel, 0, 60);
    await expect.poll(() => done.isDisabled()).toBe(false);
    await done.click();
    await panel
      .getByText('Территория обведена на карте — она и есть зона объекта.', { exact: false })
      .waitFor();
    await panel.locator('.site-zone-area').waitFor({ state: 'attached' });
    expect(await panel.locator('.site-zone-circle').count()).toBe(0);

    await panel.getByRole('button', { name: 'Создать объект' }).click();
    await page.waitForURL(/\/sites\/objects\/r\/site-\d+$/);
    const siteId = decodeURIComponent(new URL(page.url()).pathname.split('/').pop()!);
    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: /Склад на Рябиновой/ }).waitFor();
    await card.getByText('зона: территория обведена на карте').waitFor();
    await confirmed(page, 'Объект заведён');
    const created = orgStore(server.state()).sites.find((s) => s.id === siteId)!;
    expect(created.geofence_polygon).toHaveLength(3);
    expect(created.lat).toMatch(/^\d+\.\d{6}$/);

    await card.getByRole('link', { name: 'Править' }).click();
    const edit = page.getByRole('region', { name: 'Правка объекта' });
    await edit.locator('.site-zone-area').waitFor({ state: 'attached' });
    await edit.getByRole('button', { name: 'Убрать область' }).click();
    await edit.getByRole('combobox', { name: 'Зона вокруг точки' }).waitFor();
    await edit.locator('.site-zone-circle').waitFor({ state: 'attached' });
    await edit.getByRole('button', { name: 'Сохранить' }).click();
    await card.getByText('зона: 200 м вокруг точки').waitFor();
    await confirmed(page, 'Объект сохранён');
    expect(orgStore(server.state()).sites.find((s) => s.id === siteId)!.geofence_polygon).toBeNull();

    await routeTiles(page.context(), 'failing');
    await card.getByRole('link', { name: 'Править' }).click();
    await edit.getByText('Карта не загрузилась: нет сети или адрес карт закрыт.', { exact: false }).waitFor();
    await edit.getByLabel('Где объект на карте').fill('57,15;65,53');
    await edit.getByRole('button', { name: 'Сохранить' }).click();
    await card.getByText('57.150000, 65.530000').waitFor();
    await confirmed(page, 'Объект сохранён');

    await card.getByRole('button', { name: 'Закрыть объект' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Закрыть объект «Склад на Рябиновой»?').waitFor();
    await dialog.getByRole('button', { name: 'Закрыть объект' }).click();
    await dialog.waitFor({ state: 'detached' });
    await card.locator('header').getByText('закрыт', { exact: true }).waitFor();
    expect(await card.getByRole('button', { name: 'Закрыть объект' }).count()).toBe(0);
    await page
      .getByRole('link', { name: /Склад на Рябиновой/ })
      .getByText('закрыт', { exact: true })
      .waitFor();
    await page.context().close();
  });

  it('adds a post from the card and sees the norm follow, then sets and removes a manual norm', async () => {
    server.reset();
    const page = await signedIn('deputy', '/sites/objects/r/site-001?f.period=2026-08&tab=norm');
    const card = page.locator('[data-карточка]');
    await card.getByText('Август 2026', { exact: true }).waitFor();
    await card.getByText('1 116 часов').first().waitFor();

    await card.getByRole('tab', { name: 'Посты' }).click();
    await card.getByRole('link', { name: 'Новый пост' }).click();
    const panel = page.getByRole('region', { name: 'Новый пост' });
    await panel.getByLabel('Название поста').fill('Ночной обход');
    await panel.getByLabel('Часов в сутки').fill('12');
    await panel.getByRole('button', { name: 'Создать пост' }).click();
    await card.getByText('Ночной обход').waitFor();
    await card.getByText('48 часов').waitFor();

    await card.getByRole('tab', { name: 'Норматив' }).click();
    await card.getByText('1 488 часов').first().waitFor();
    await card.getByLabel('Ручной норматив на август 2026').fill('1400');
    await card.getByRole('button', { name: 'Сохранить ручной норматив' }).click();
    await card
      .getByText(
        'Расхождение: ручной норматив 1 400 часов, по постам и дням месяца выходит 1 488 часов. Разница 88 часов в меньшую сторону.',
      )
      .waitFor();
    expect(orgStore(server.state()).normOverrides['site-001:2026-8']).toBe('1400');
    await card.getByRole('button', { name: 'Снять ручной норматив' }).click();
    await card.getByText('не задан — значит действует расчётный').waitFor();
    expect(orgStore(server.state()).normOverrides['site-001:2026-8']).toBeUndefined();
    await page.context().close();
  });
});

describe("the finance director sets a site's template", () => {
  it('gives the site its own template, saves its columns and keeps them against a stale version', async () => {
    server.reset();
    const page = await signedIn('findir', '/sites/objects/r/site-001?tab=payroll');
    const card = page.locator('[data-карточка]');
    await card.getByText('унаследован от типа «Склад»: поменяют его у типа — поедет и здесь').waitFor();
    await choose(page, card, 'Шаблон этого объекта', 'Ведомость торгового центра');
    await card.getByText('задан этому объекту отдельно: у соседей по типу он не поменяется').waitFor();
    expect(orgStore(server.state()).sites.find((s) => s.id === 'site-001')!.own_payroll_template_id).toBe(
      'tpl-2',
    );
    await card.getByText(/^Этот шаблон применяется к 1\u00a0объекту и к 1\u00a0типу объектов\./).waitFor();

    await card.getByRole('button', { name: 'Ниже: «Отработано часов»' }).click();
    await card.getByRole('button', { name: 'Сохранить состав' }).click();
    await card.getByText('Состав сохранён.', { exact: false }).waitFor();
    const tpl = () => payrollStore(server.state()).templates.find((t) => t.id === 'tpl-2')!;
    expect(
      tpl()
        .columns.slice(0, 2)
        .map((c) => c.code),
    ).toEqual(['rate', 'hours']);

    await card.locator('[data-колонка]').nth(1).waitFor();
    tpl().version += 1;
    await card.getByRole('button', { name: 'Ниже: «Отработано часов»' }).click();
    await card.getByRole('button', { name: 'Сохранить состав' }).click();
    await card.getByText('Шаблон уже изменили').waitFor();
    const order = await card
      .locator('[data-колонка]')
      .evaluateAll((rows) => rows.slice(0, 3).map((r) => r.getAttribute('data-колонка')));
    expect(order).toEqual(['rate', expect.any(String), 'hours']);
    await card.getByRole('button', { name: 'Сохранить состав' }).waitFor();
    await page.context().close();
  });
});
