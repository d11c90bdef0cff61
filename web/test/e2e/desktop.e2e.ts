// What's new and the version history end to end in Chromium against the fake server: a guard (the
// narrowest role) reads the history from the own-account dialog at a real address; after an update the one-time
// notice opens by itself once the person has signed in and the shell shows a section, and Back
// after closing it does not bring it back; under automation it stays closed without its switch.
// The update bar itself needs the program's host and is driven in the host's whole-chain test.
import { readFileSync } from 'node:fs';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

const VERSION = readFileSync(new URL('../../../VERSION', import.meta.url), 'utf8').trim();
const history = JSON.parse(
  readFileSync(new URL('../../src/shared/desktop/что-нового.json', import.meta.url), 'utf8'),
) as { линии: { программа: { версия: string; дата: string | null }[] } };
/** The dated version before this one: where an update to this version comes from. */
const PREVIOUS = history.линии.программа
  .filter((з) => з.дата !== null && з.версия !== VERSION)
  .map((з) => з.версия)
  .sort((a, b) => b.localeCompare(a, 'en', { numeric: true }))[0]!;

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  browser = chrome.browser;
});

afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

async function signedIn(storage: Record<string, string> = {}): Promise<Page> {
  const context = await newAppContext(browser, { server, storage });
  const page = await context.newPage();
  await page.goto(appUrl('/'));
  await page.getByLabel('Имя входа').fill('guard');
  await page.getByLabel('Фраза для входа', { exact: true }).fill('zarn-guard');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.getByRole('navigation', { name: 'Разделы' }).waitFor();
  return page;
}

const pathOf = (page: Page) => {
  const url = new URL(page.url());
  return url.pathname + url.search;
};

describe('the version history', () => {
  it('a guard opens it from «Мой вход», at an address that survives a reload', async () => {
    const page = await signedIn();
    await page.locator('button[data-пользователь]').click();
    const dialog = page.getByRole('dialog', { name: 'Мой вход' });
    const line = dialog.locator('[data-строка-версии]');
    await expect.poll(() => line.textContent()).toBe(`Программа ${VERSION} · История обновлений`);
    await line.getByRole('button', { name: 'История обновлений' }).click();
    await dialog.waitFor({ state: 'detached' });
    const panel = page.locator('[data-панель="versions:all"]');
    await panel.waitFor();
    expect(pathOf(page)).toMatch(/[?&]p=versions:all$/);
    await page.reload();
    await panel.locator(`[data-версия="${VERSION}"]`).getByText('у вас').waitFor();
    expect(await panel.locator('[data-версия]').first().getAttribute('data-версия')).toBe(VERSION);
    await page.context().close();
  });
});

describe('the one-time notice after an update', () => {
  const updated = { 'zarn.whats-new': JSON.stringify({ версия: PREVIOUS, прежняя: null, рассказано: true }) };

  it('opens by itself after the sign-in, and Back after closing it does not bring it back', async () => {
    const page = await signedIn({ ...updated, 'zarn.whats-new.show-in-automation': 'да' });
    const panel = page.locator(`[data-панель="whats-new:${VERSION}"]`);
    await panel.waitFor();
    await panel.getByRole('heading', { name: `Что нового в ${VERSION}` }).waitFor();
    const memory = await page.evaluate(() => localStorage.getItem('zarn.whats-new'));
    expect(JSON.parse(memory!)).toEqual({ версия: VERSION, прежняя: PREVIOUS, рассказано: true });
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });
    const closed = page.url();
    expect(closed).not.toContain('whats-new');
    // The notice took the place of its entry and closed in place: Back leaves it behind.
    await page.goBack();
    await page.waitForURL((url) => url.href !== closed);
    expect(page.url()).not.toContain('whats-new');
    expect(await page.locator('[data-панель]').count()).toBe(0);
    await page.context().close();
  });

  it('stays closed under automation without its switch', async () => {
    const page = await signedIn(updated);
    await page.locator('button[data-пользователь]').waitFor();
    expect(await page.locator('[data-панель]').count()).toBe(0);
    const memory = await page.evaluate(() => localStorage.getItem('zarn.whats-new'));
    expect(JSON.parse(memory!).рассказано).toBe(false);
    await page.context().close();
  });
});
