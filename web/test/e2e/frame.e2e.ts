// The application frame end to end in Chromium against the fake server: where an address leads
// by role and by sign-in state, what the shell shows for unknown addresses, the panel stack in
// the address, the rail of each of the nine roles, the window title, the narrow window and the
// dark theme across a reload.
// Decision: one signed-in context serves the tests of one person in turn (each opens its own
// page, which raises the session from the kept token), and the nine roles take turns on one page
// by signing in and out, so the file stays well under a minute.
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import {
  appUrl,
  testBrowser,
  newAppContext,
  openApp,
  startFakeServer,
  type LaunchedBrowser,
} from './harness';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
/** Signed in as HR; every page records the theme from the start of its load. */
let hr: BrowserContext;
let hrPage: Page;

const PHRASE: Record<string, string> = {
  director: 'zarn-director',
  findir: 'zarn-findir',
  deputy: 'zarn-deputy',
  hr: 'zarn-hr',
  recruiter: 'zarn-recruiter',
  timekeeper: 'zarn-timekeeper',
  senior: 'zarn-senior',
  admin: 'zarn-admin',
  guard: 'zarn-guard',
};

async function signIn(page: Page, login: string) {
  await page.getByLabel('Имя входа').fill(login);
  await page.getByLabel('Фраза для входа', { exact: true }).fill(PHRASE[login]!);
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((url) => url.pathname !== '/login');
}

const rail = (page: Page) => page.getByRole('navigation', { name: 'Разделы' });
const pathOf = (page: Page) => {
  const url = new URL(page.url());
  return url.pathname + url.search;
};

/** Moves the signed-in HR page to `path` inside the program, as a link would, without a reload. */
async function asHr(path: string, run: (page: Page) => Promise<void>) {
  await hrPage.evaluate((to) => {
    history.pushState(null, '', to);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
  await hrPage.waitForURL((url) => url.pathname + url.search === path);
  await run(hrPage);
}

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  browser = chrome.browser;
  hr = await newAppContext(browser, { server, colorScheme: 'light' });
  await hr.addInitScript(() => {
    // From the very start of each load: whether the page was dark when the start frame was
    // parsed, and at every later change of the root's classes.
    const marks: string[] = [];
    (window as unknown as { __тема: string[] }).__тема = marks;
    const dark = () => document.documentElement.classList.contains('dark');
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'attributes') marks.push(`class:${dark()}`);
        for (const n of r.addedNodes)
          if (n instanceof Element && n.id === 'каркас-запуска') marks.push(`frame:${dark()}`);
      }
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
  });
  hrPage = await hr.newPage();
  await hrPage.goto(appUrl('/login'));
  await signIn(hrPage, 'hr');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

describe('where an address leads', () => {
  it('sends a protected address to sign-in and back to it afterwards', async () => {
    const page = await openApp(browser, '/people/employees/r/7?q=%D0%B8%D0%B2&p=note:1', { server });
    await page.waitForURL((url) => url.pathname === '/login');
    await signIn(page, 'hr');
    expect(pathOf(page)).toBe('/people/employees/r/7?q=%D0%B8%D0%B2&p=note:1');
    await page.context().close();
  });

  it('answers an unknown section, and "/" redirects by role replacing itself in the history', () =>
    asHr('/tasks', async (page) => {
      await page.getByText('Такого раздела в системе нет').waitFor();
      expect(await page.title()).toBe('Зарн');
      await page.getByRole('link', { name: 'На стартовый экран' }).click();
      await page.waitForURL((url) => url.pathname === '/people/employees');
      await page.goBack();
      await page.waitForURL((url) => url.pathname === '/tasks');
    }));

  it('shows not-found inside the shell for three segments, with the rail', () =>
    asHr('/a/b/c', async (page) => {
      await page.getByText('Страница не найдена').waitFor();
      expect(await rail(page).isVisible()).toBe(true);
    }));

  it('titles the window by the section as it changes', () =>
    asHr('/people/employees', async (page) => {
      await expect.poll(() => page.title()).toBe('Люди — Зарн');
      await rail(page).getByRole('link', { name: 'Найм' }).click();
      await expect.poll(() => page.title()).toBe('Найм — Зарн');
      await page.getByRole('link', { name: 'Люди' }).click();
      await expect.poll(() => page.title()).toBe('Люди — Зарн');
    }));

  it('refuses a section outside the rights and titles the window by it', () =>
    asHr('/settings', async (page) => {
      await page.getByText('Раздел «Настройки» не входит в ваши права').waitFor();
      expect(await page.title()).toBe('Настройки — Зарн');
    }));
});

describe('the panel stack in the address', () => {
  const panels = (page: Page) =>
    page.locator('[data-панель]').evaluateAll((els) => els.map((e) => e.getAttribute('data-панель')));

  it('keeps the first three of a longer hand-written stack and closes only the top one by Esc', () =>
    asHr('/people/employees?p=a:1,b:2,c:3,d:4', async (page) => {
      await page.locator('[data-панель="c:3"]').waitFor();
      expect(await panels(page)).toEqual(['a:1', 'b:2', 'c:3']);
      expect(await page.getByRole('button', { name: 'Закрыть панель (Esc)' }).count()).toBe(1);
      // Depth shows as a 16-point step to the left per panel below the top one, once the
      // slide-in has ended.
      const rights = () =>
        page
          .locator('[data-панель]')
          .evaluateAll((els) => els.map((e) => Math.round(e.getBoundingClientRect().right)));
      await expect.poll(rights).toEqual([1280 - 32, 1280 - 16, 1280]);
      await page.keyboard.press('Escape');
      await expect.poll(() => pathOf(page)).toBe('/people/employees?p=a:1,b:2');
      await expect.poll(() => panels(page)).toEqual(['a:1', 'b:2']);
      await page.goBack();
      await expect.poll(() => panels(page)).toEqual(['a:1', 'b:2', 'c:3']);
    }));

  it('keeps section, view, row, filters and panels across a reload', () => {
    const address =
      '/people/employees/r/e-7?q=%D0%98%D0%B2%D0%B0%D0%BD%D0%BE%D0%B2&f.city=msk&f.status=active&tab=payslip&p=a:1,b:x%2Fy';
    return asHr(address, async (page) => {
      await page.locator('[data-панель="b:x/y"]').waitFor();
      await page.reload();
      await page.locator('[data-панель="b:x/y"]').waitFor();
      expect(pathOf(page)).toBe(address);
      expect(await rail(page).locator('[aria-current="page"]').textContent()).toBe('Люди');
      // The panel's body waits for its section's chunk, so poll rather than look once.
      await expect.poll(() => page.getByRole('heading', { name: 'Панель «b»' }).isVisible()).toBe(true);
      await expect
        .poll(() => page.evaluate(() => document.documentElement.getAttribute('data-строка')))
        .toBe('есть');
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
    });
  });
});

describe('narrow window', () => {
  it('shows only the notice below 480 points and the shell again when widened', () =>
    asHr('/people/employees', async (page) => {
      await rail(page).waitFor();
      await page.setViewportSize({ width: 479, height: 700 });
      const notice = page.getByText('Здесь слишком узко для кабинета');
      await expect.poll(() => notice.isVisible()).toBe(true);
      expect(await rail(page).isVisible()).toBe(false);
      await page.setViewportSize({ width: 480, height: 700 });
      await expect.poll(() => rail(page).isVisible()).toBe(true);
      expect(await notice.isVisible()).toBe(false);
      expect(await page.evaluate(() => document.documentElement.getAttribute('data-ширина'))).toBe('узко');

      // A landscape tablet or a small window: the tight rail, with "Вход" in place of the name.
      await page.setViewportSize({ width: 1100, height: 700 });
      const railWidth = () => rail(page).evaluate((nav) => getComputedStyle(nav.closest('aside')!).width);
      await expect.poll(railWidth).toBe('72px');
      expect(await page.getByText('Вход', { exact: true }).isVisible()).toBe(true);
      await page.setViewportSize({ width: 1280, height: 800 });
      await expect.poll(railWidth).toBe('240px');
      expect(await page.getByText('Соколова Елена', { exact: false }).first().isVisible()).toBe(true);
    }));
});

describe('the rail of each role', () => {
  const ALL = ['Суточные расходы', 'Люди', 'Объекты', 'Расчёт', 'Дела', 'Найм', 'Настройки'];
  let page: Page;
  beforeAll(async () => {
    page = await openApp(browser, '/login', { server });
  });
  afterAll(() => page.context().close());

  it.each([
    ['director', '/payroll/summary', ALL, 'Расчёт'],
    [
      'findir',
      '/money/accountable',
      ['Суточные расходы', 'Люди', 'Объекты', 'Расчёт', 'Дела', 'Найм'],
      'Суточные расходы',
    ],
    ['deputy', '/payroll/sheets', ['Люди', 'Объекты', 'Расчёт', 'Дела'], 'Расчёт'],
    ['hr', '/people/employees', ['Люди', 'Объекты', 'Найм'], 'Люди'],
    ['recruiter', '/hiring/candidates', ['Найм'], 'Найм'],
    ['timekeeper', '/payroll/timesheet', ['Люди', 'Объекты', 'Расчёт'], 'Расчёт'],
    ['senior', '/people/employees', ['Люди', 'Объекты', 'Расчёт'], 'Люди'],
    ['admin', '/money/accountable', ALL, 'Суточные расходы'],
    ['guard', '/people/employees/r/emp-0004', [], null],
  ])('%s starts at %s and sees %j', async (login, start, sections, current) => {
    await signIn(page, login);
    expect(new URL(page.url()).pathname).toBe(start);
    await rail(page).waitFor();
    expect(await rail(page).getByRole('link').allTextContents()).toEqual(sections);
    if (current) {
      expect(await rail(page).locator('[aria-current="page"]').textContent()).toBe(current);
    } else {
      // The guard's whole work is his own payslip, opened although the people section is hidden.
      await page.getByRole('heading', { name: 'Кузнецов Сергей Иванович', level: 2 }).waitFor();
      expect(await page.locator('[data-список]').count()).toBe(0);
      expect(new URL(page.url()).search).toBe('?tab=payslip');
    }
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL((url) => url.pathname === '/login');
  });
});

describe('dark theme', () => {
  it('follows the system live while "Как в системе" is chosen', () =>
    asHr('/people/employees', async (page) => {
      const switcher = page.getByRole('button', { name: 'Оформление' });
      await page.emulateMedia({ colorScheme: 'dark' });
      await expect
        .poll(() => page.evaluate(() => document.documentElement.classList.contains('dark')))
        .toBe(true);
      expect(await switcher.getAttribute('data-показана')).toBe('тёмная');
      await page.emulateMedia({ colorScheme: 'light' });
      await expect
        .poll(() => page.evaluate(() => document.documentElement.classList.contains('dark')))
        .toBe(false);
      expect(await switcher.getAttribute('data-показана')).toBe('светлая');
    }));

  it('survives a reload without a light frame', () =>
    asHr('/people/employees', async (page) => {
      await page.getByRole('button', { name: 'Оформление' }).click();
      await page.getByRole('button', { name: 'Тёмная' }).click();
      expect(await page.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true);
      expect(await page.evaluate(() => localStorage.getItem('zarn.theme'))).toBe('тёмная');

      await page.reload();
      await rail(page).waitFor();
      const marks = await page.evaluate(() => (window as unknown as { __тема: string[] }).__тема);
      // Dark before the start frame is parsed, so its first paint is dark, and never light again.
      expect(marks).toContain('frame:true');
      expect(marks.filter((m) => m.endsWith(':false'))).toEqual([]);
      expect(await page.evaluate(() => document.documentElement.style.colorScheme)).toBe('dark');
    }));
});
