// The assistant end to end in Chromium against the fake server, walked as the general director
// on his first morning: the first-time tip under the palette button names two questions, every
// example the dialog offers is pressed in turn, each answer shows the figures it was made of, and
// both of the tip's questions typed into the palette get their answer, one of them followed to
// its screen.
// Decisions:
// - The director walks it: his rights open every question. He has already met the hints about
//   work (his memory of hints says so), so the palette's is the shell's one hint on his start
//   screen, as on any morning after his first.
// - What an answer must say is the fake server's own answer to the same question, asked over
//   HTTP; the fake server's tests hold that answer to the seed.
// - Every wait is on a state (a bubble, a dialog, an answer box, an address), never on a time.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { УРОКИ } from '@/shared/hints/уроки';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, newAppContext, startFakeServer, type LaunchedBrowser } from './harness';

let chrome: LaunchedBrowser;
let server: FakeServer;
beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

interface Answer {
  answer: string;
  facts: { title: string; value: string }[];
  link: string | null;
}

/** The fake server's answer to a question, asked as the director over HTTP. */
async function serverAnswer(question: string): Promise<Answer> {
  const signed = await fetch(`${server.url}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ login: 'director', password: 'zarn-director', device_kind: 'web' }),
  });
  const { access_token } = (await signed.json()) as { access_token: string };
  const asked = await fetch(`${server.url}/api/v1/assistant/ask`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${access_token}` },
    body: JSON.stringify({ question, history: [] }),
  });
  return (await asked.json()) as Answer;
}

const dialog = (page: Page) => page.getByRole('dialog', { name: 'Спросить про деньги' });
const answerBox = (page: Page) => dialog(page).getByRole('region', { name: 'Ответ' });

/** Opens the palette from the rail and hands it the text (empty: the dialog with its examples). */
async function askFromPalette(page: Page, text: string) {
  await page.getByRole('button', { name: /^Найти и спросить/ }).click();
  await page.getByPlaceholder('Экран, фамилия или вопрос про деньги').fill(text);
  await page
    .getByRole('option', { name: text === '' ? 'Спросить про деньги словами' : `Спросить: ${text}` })
    .click();
  await dialog(page).waitFor();
}

/** The answer box shows the server's sentence and every figure it was made of. */
async function shows(page: Page, expected: Answer) {
  const box = answerBox(page);
  await box.getByText(expected.answer, { exact: true }).waitFor();
  expect(expected.facts.length).toBeGreaterThan(0);
  const pairs = await box
    .locator('dl > div')
    .evaluateAll((rows) =>
      rows.map((r) => [r.querySelector('dt')?.textContent ?? '', r.querySelector('dd')?.textContent ?? '']),
    );
  expect(pairs).toEqual(expected.facts.map((f) => [f.title, f.value]));
}

it('answers every example and both questions of the tip, as the director meets them', async () => {
  const context = await newAppContext(chrome.browser, {
    server,
    viewport: { width: 1440, height: 900 },
    storage: {
      'zarn.hints.show-in-automation': 'да',
      'zarn.hints': JSON.stringify({
        хозяин: 'u-director',
        видел: УРОКИ.map((у) => у.ключ).filter((к) => к !== 'помощник'),
      }),
    },
  });
  const page = await context.newPage();
  await page.goto(appUrl('/login'));
  await page.getByLabel('Имя входа').fill('director');
  await page.getByLabel('Фраза для входа').fill('zarn-director');
  await page.getByRole('button', { name: 'Войти' }).click();
  await page.waitForURL((u) => u.pathname === '/payroll/summary');

  // The tip under the palette button names two questions in words.
  const bubble = page.locator('[data-подсказка="помощник"]');
  await bubble.waitFor();
  await expect.poll(() => bubble.getAttribute('data-state')).toBe('open');
  const tip = [...((await bubble.textContent()) ?? '').matchAll(/«([^»]+)»/g)].map((m) => m[1]!);
  expect(tip).toEqual(['сколько висит на Журавлёве', 'кто не отчитывается']);
  await bubble.getByRole('button', { name: 'Понятно' }).click();

  // Every example the dialog offers, each pressed in a fresh dialog as a person would.
  await askFromPalette(page, '');
  const examples = await dialog(page).locator('button.rounded-full').allTextContents();
  expect(examples).toHaveLength(6);
  await page.keyboard.press('Escape');
  await dialog(page).waitFor({ state: 'hidden' });
  for (const example of examples) {
    await askFromPalette(page, '');
    await dialog(page).getByRole('button', { name: example, exact: true }).click();
    await shows(page, await serverAnswer(example));
    await page.keyboard.press('Escape');
    await dialog(page).waitFor({ state: 'hidden' });
  }

  // The tip's questions typed into the palette; the first followed to the person's card.
  for (const question of [...tip].reverse()) {
    await askFromPalette(page, question);
    const expected = await serverAnswer(question);
    await shows(page, expected);
    if (question === tip[0]) {
      expect(expected.link).toMatch(/^\/money\/accountable\/r\/ap-\d+$/);
      await answerBox(page).getByRole('button', { name: 'Открыть экран' }).click();
      await page.waitForURL((u) => u.pathname === expected.link);
      await dialog(page).waitFor({ state: 'hidden' });
    } else {
      await page.keyboard.press('Escape');
      await dialog(page).waitFor({ state: 'hidden' });
    }
  }
  await page
    .getByText(/^Журавлёв /)
    .first()
    .waitFor();
  await context.close();
});
