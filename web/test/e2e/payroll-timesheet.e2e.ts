// The timesheet end to end in Chromium against the fake server. As the time-keeper: a month not
// started is switched to shifts through the confirmation, the schedule is built, a day is typed, a
// week is pasted in one request, a sick day is marked; the month goes to totals and back through
// the confirmation; it is sent to review and closed while empty (the dialog warns and still
// closes); the time-keeper may not reopen it and is told so, and the administrator reopens it on a
// basis; while the next month is on its way the previous one cannot be written into. The time-keeper may not extend assignments, so the panel says whom to
// ask and asks the server nothing; the administrator then extends two people from the panel of
// the cases queue, and they leave the list.
// Decisions:
// - Request bodies are read from the browser's own requests, so the test sees exactly what left
//   the interface; every wait is on a response or on what the page shows.
// - One browser and one fake server for the road: the steps build on each other as a person's
//   work does. September of the fake server's year is a month nobody has started.
import type { Browser, BrowserContext, Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let context: BrowserContext;
let page: Page;
const sent: { method: string; path: string; body: unknown }[] = [];
const asked: string[] = [];

const SITE = 'site-002';
const BASE = `/api/v1/timesheets/${SITE}`;
const SEPTEMBER = `/payroll/timesheet?f.period=2026-09&f.site=${SITE}`;

async function signIn(p: Page, name: string) {
  await p.goto(appUrl('/login'));
  await p.getByLabel('Имя входа').fill(name);
  await p.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${name}`);
  await p.getByRole('button', { name: 'Войти' }).click();
  await p.waitForURL((url) => url.pathname !== '/login');
}

function watch(p: Page) {
  p.on('request', (r: Request) => {
    const url = new URL(r.url());
    if (url.pathname === '/api/v1/assignments/on-shift-unassigned') asked.push(url.search);
    if (r.method() !== 'GET' && url.pathname.startsWith('/api/v1/'))
      sent.push({ method: r.method(), path: url.pathname, body: r.postDataJSON() });
  });
}

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: '2026-08-14' })]);
  browser = chrome.browser;
  context = await newAppContext(browser, { server });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {
    origin: new URL(appUrl('/')).origin,
  });
  page = await context.newPage();
  watch(page);
  await signIn(page, 'timekeeper');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const cell = (r: number, c: number) => page.locator(`[role=grid] [data-cell="${r}:${c}"]`);
/** The column of a day of the month: name and post stand first. */
const day = (d: number) => d + 1;
const writes = (tail: string) => sent.filter((s) => s.path === `${BASE}/${tail}`);
const written = (tail: string, method = 'PUT') =>
  page.waitForResponse(
    (r) => r.request().method() === method && new URL(r.url()).pathname === `${BASE}/${tail}` && r.ok(),
  );

async function type(r: number, c: number, text: string) {
  await cell(r, c).click();
  await page.keyboard.press('Enter');
  await page.locator('[role=grid] input').waitFor();
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

describe('the time-keeper keeps a site’s month', () => {
  it('switches a month not started to shifts through the confirmation and builds the schedule', async () => {
    await page.goto(appUrl(SEPTEMBER));
    await page.getByRole('combobox', { name: 'Объект' }).filter({ hasText: 'Меридиан-Юг' }).waitFor();
    await cell(0, 0).waitFor();
    await page
      .getByText('Смен за месяц не отмечено: вышло, недобор и укомплектованность считать не из чего.', {
        exact: false,
      })
      .waitFor();
    await page.getByRole('tab', { name: 'По сменам' }).click();
    const strip = page.locator('[data-переход]');
    await strip
      .filter({ hasText: 'Переход на посменный режим погасит итоговые цифры за месяц: таких нет.' })
      .waitFor();
    const switched = written('entry-mode');
    await strip.getByRole('button', { name: 'Переключить' }).click();
    await switched;
    await page.locator('[role=columnheader][data-column="2026-09-30"]').waitFor();

    const built = written('generate', 'POST');
    await page.getByRole('button', { name: 'Создать график' }).click();
    await built;
    await page
      .locator('[data-итог-табеля]')
      .filter({ hasText: /^Заведено дней по графику: \d+/ })
      .waitFor();
  });

  it('types a day, pastes a week in one request and marks a sick day', async () => {
    const one = written('cell');
    await type(0, day(10), '7,5');
    await one;
    expect(writes('cell').at(-1)!.body).toMatchObject({
      work_date: '2026-09-10',
      hours: '7.5',
      mark: 'worked',
    });
    await cell(0, day(10)).filter({ hasText: '7,5' }).waitFor();

    await page.evaluate((text) => navigator.clipboard.writeText(text), Array(7).fill('12').join('\t'));
    await cell(1, day(1)).click();
    await page.keyboard.press('Control+V');
    await page
      .locator('[data-план]')
      .filter({ hasText: /^Ляжет 7 значений/ })
      .waitFor();
    expect(writes('cells')).toHaveLength(0);
    const week = written('cells');
    await page.getByRole('button', { name: 'Применить' }).click();
    await week;
    expect(writes('cells')).toHaveLength(1);
    const cells = (writes('cells')[0]!.body as { cells: { work_date: string; hours: string }[] }).cells;
    expect(cells.map((c) => [c.work_date, c.hours])).toEqual(
      [1, 2, 3, 4, 5, 6, 7].map((d) => [`2026-09-0${d}`, '12']),
    );

    const sick = written('cell');
    await type(2, day(3), 'б');
    await sick;
    expect(writes('cell').at(-1)!.body).toMatchObject({ work_date: '2026-09-03', hours: null, mark: 'sick' });
    await cell(2, day(3)).filter({ hasText: 'Б' }).waitFor();

    await type(3, day(4), '1e2');
    await page
      .getByText('Ожидались часы числом (12, 7,5) либо отметка буквой', { exact: false })
      .first()
      .waitFor();
    await page.keyboard.press('Escape');
    expect(writes('cell')).toHaveLength(2);
  });

  it('goes to month totals and back, each time naming what is erased', async () => {
    await page.getByRole('tab', { name: 'Итог за месяц' }).click();
    const strip = page.locator('[data-переход]');
    await strip.filter({ hasText: 'погасит проставленные по дням часы: 8.' }).waitFor();
    let switched = written('entry-mode');
    await strip.getByRole('button', { name: 'Переключить' }).click();
    await switched;
    await page.locator('[role=columnheader][data-column="month-total"]').waitFor();

    const total = written('month-totals');
    await type(0, 2, '150,5');
    await total;
    expect(writes('month-totals').at(-1)!.body).toEqual([expect.objectContaining({ hours: '150.5' })]);

    await type(1, 2, 'Н');
    await page
      .getByText('В итог за месяц пишутся только часы числом (168, 7,5).', { exact: false })
      .first()
      .waitFor();
    await page.keyboard.press('Escape');
    expect(writes('month-totals')).toHaveLength(1);

    await page.getByRole('tab', { name: 'По сменам' }).click();
    await strip.filter({ hasText: 'погасит итоговые цифры за месяц: 1.' }).waitFor();
    switched = written('entry-mode');
    await strip.getByRole('button', { name: 'Переключить' }).click();
    await switched;
    await page.locator('[role=columnheader][data-column="2026-09-01"]').waitFor();
  });

  it('sends the month to review, closes it empty with the warning, and the administrator reopens it on a basis', async () => {
    const review = written('status');
    await page.getByRole('button', { name: 'На проверку' }).click();
    await review;
    expect(writes('status').at(-1)!.body).toMatchObject({ status: 'review' });
    await page.getByRole('button', { name: 'Вернуть в работу' }).waitFor();

    await page.getByRole('button', { name: 'Закрыть период' }).click();
    const dialog = page.getByRole('dialog', { name: 'Закрыть табель за 09.2026?' });
    await dialog.getByText('За этот месяц не отмечено ни одной смены.', { exact: false }).waitFor();
    const closed = written('close', 'POST');
    await dialog.getByRole('button', { name: 'Закрыть период' }).click();
    await closed;
    await page.getByText('Табель закрыт').first().waitFor();
    await page
      .locator('[data-полоса-закрытия="закрыт"]')
      .filter({ hasText: 'Закрыт · Белова Светлана Игоревна' })
      .waitFor();
    await page.locator('[data-замок]').waitFor();
    // Reopening is the administrator's: the time-keeper is told whom to ask and has no field.
    await page
      .locator('[data-полоса-закрытия="закрыт"]')
      .getByText('Переоткрывает администратор. Скопируйте ссылку на этот табель', { exact: false })
      .waitFor();
    expect(await page.getByLabel('Основание переоткрытия').count()).toBe(0);

    const admin = await (await newAppContext(browser, { server })).newPage();
    watch(admin);
    await signIn(admin, 'admin');
    await admin.goto(appUrl(SEPTEMBER));
    await admin.locator('[data-полоса-закрытия="закрыт"]').waitFor();
    await admin.getByLabel('Основание переоткрытия').fill('  ab ');
    await admin.getByRole('button', { name: 'Переоткрыть' }).click();
    await admin.getByText('Основание обязательно:', { exact: false }).waitFor();
    expect(writes('reopen')).toHaveLength(0);
    await admin.getByLabel('Основание переоткрытия').fill('табельщик ошибся в часах по двум людям');
    const reopened = admin.waitForResponse(
      (r) => r.request().method() === 'POST' && new URL(r.url()).pathname === `${BASE}/reopen` && r.ok(),
    );
    await admin.getByRole('button', { name: 'Переоткрыть' }).click();
    await reopened;
    expect(writes('reopen')[0]!.body).toMatchObject({ basis: 'табельщик ошибся в часах по двум людям' });
    await admin.getByRole('button', { name: 'На проверку' }).waitFor();
    await admin.context().close();

    // The time-keeper's month is open again once his screen reads it anew.
    await page.reload();
    await page.getByRole('button', { name: 'На проверку' }).waitFor();
  });

  it('keeps a note saved on leaving the field', async () => {
    const note = page.getByLabel('Примечания по объекту');
    await note.fill('26-го смену закрыли на 18 часов');
    const saved = written('note');
    await page.getByText('Месяц табеля').click();
    await saved;
    expect(writes('note').at(-1)!.body).toMatchObject({ note: '26-го смену закрыли на 18 часов' });
    await page.getByText(/^Сохранено \d\d\.\d\d\.\d{4} в \d\d:\d\d, Белова Светлана Игоревна$/).waitFor();
  });

  it('keeps the previous month read-only while the next one is on its way', async () => {
    const before = sent.length;
    const gate = server.hold({ method: 'GET', path: `${BASE}/grid` });
    try {
      await page.getByRole('button', { name: /^Следующий месяц/ }).click();
      await page.waitForURL((url) => url.search.includes('f.period=2026-10'));
      await gate.reached(1);
      await cell(1, day(2)).click();
      await page.locator('[data-отказ-табеля]').filter({ hasText: 'табель ещё едет' }).waitFor();
      await page.keyboard.type('12');
      expect(await page.locator('[role=grid] input').count()).toBe(0);
    } finally {
      gate.release();
    }
    // October is not started: it comes in month totals.
    await page.locator('[role=columnheader][data-column="month-total"]').waitFor();
    expect(sent.slice(before)).toEqual([]);
  });

  it('shows the time-keeper whom to ask about extensions and asks the server nothing', async () => {
    const before = asked.length;
    await page.goto(appUrl('/payroll/timesheet?p=ts-unassigned:all'));
    await page
      .getByText('Продлевать назначения могут кадры, финансовый отдел и администратор', { exact: false })
      .waitFor();
    expect(asked).toHaveLength(before);
  });
});

describe('the administrator extends people on shift without an assignment', () => {
  it('extends two people from the cases queue’s panel, and they leave the list', async () => {
    const admin = await (await newAppContext(browser, { server })).newPage();
    watch(admin);
    await signIn(admin, 'admin');
    await admin.goto(appUrl('/payroll/timesheet?p=ts-unassigned:all'));
    const panel = admin.locator('[data-не-попали]');
    await panel
      .locator('[data-первая-строка]')
      .filter({ hasText: /^Люди на вахте без поста: / })
      .waitFor();
    const boxes = panel.getByRole('checkbox');
    expect(await boxes.count()).toBeGreaterThanOrEqual(2);
    expect(await panel.getByRole('checkbox', { checked: true }).count()).toBe(0);
    const ids = await panel
      .locator('[data-строка-продления]')
      .evaluateAll((rows) => rows.slice(0, 2).map((r) => r.getAttribute('data-строка-продления')));
    await boxes.nth(0).click();
    await boxes.nth(1).click();
    const extended = admin.waitForResponse(
      (r) => new URL(r.url()).pathname === '/api/v1/assignments/extend/bulk' && r.ok(),
    );
    await panel.getByRole('button', { name: 'Продлить 2 назначения' }).click();
    await extended;
    expect(sent.filter((s) => s.path === '/api/v1/assignments/extend/bulk').at(-1)!.body).toEqual({
      assignment_ids: ids,
      date_to: null,
    });
    await panel.locator('[data-итог-продления]').filter({ hasText: 'Продлённые уже в табеле' }).waitFor();
    for (const id of ids)
      await panel.locator(`[data-строка-продления="${id}"]`).waitFor({ state: 'detached' });
  });
});
