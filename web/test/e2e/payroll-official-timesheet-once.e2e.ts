// The writes of the official contour and the timesheet that once went wrong, end to end in Chromium
// against the fake server, each held at a gate so the moment that went wrong stays on screen:
// - as the finance director, sums loaded into the period while its rows are held unread: nothing
//   is written until the rows have been read, and the body then keeps the bailiffs' withholding
//   (it once went with `writ_percent`, `state` and `note` empty and erased it);
// - as the time-keeper, a site note typed on while its save is held: the later text survives the
//   answer and is saved next with the version that answer gave (it was once overwritten by the
//   answer, and a second save with the old version met 409).
// Decisions:
// - Request bodies are read from the browser's own requests; every wait is on a response, a gate
//   or what the page shows, never on time.
import type { Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

interface Sent {
  method: string;
  path: string;
  body: unknown;
}

function recorded(page: Page): Sent[] {
  const sent: Sent[] = [];
  page.on('request', (r: Request) => {
    if (r.method() === 'GET') return;
    sent.push({ method: r.method(), path: new URL(r.url()).pathname, body: r.postDataJSON() });
  });
  return sent;
}

const answered = (page: Page, method: string, path: string) =>
  page.waitForResponse(
    (r) => r.request().method() === method && new URL(r.url()).pathname === path && r.ok(),
  );

describe('the official import with the period’s rows not yet read', () => {
  const PERIOD = '/api/v1/official/periods/op-2026-07';

  it('writes nothing while the rows are held, then a body that keeps the withholding', async () => {
    const page = await signedInOnDemoDay(chrome.browser, server, 'findir');
    const sent = recorded(page);
    const gate = server.hold({ method: 'GET', path: `${PERIOD}/grid` });
    try {
      await page.goto(appUrl('/payroll/official?f.official=op-2026-07&p=official-import:op-2026-07'));
      const panel = page.getByRole('region', { name: 'Загрузка сумм' });
      await panel.getByLabel('Фамилии и суммы из книги').fill('Иванов С.\t55 252,26');
      const matched = answered(page, 'POST', `${PERIOD}/rows/match`);
      await panel.getByRole('button', { name: 'Сопоставить фамилии' }).click();
      await matched;
      await panel.getByText(/^Ляжет 1\sстрока на /).waitFor();
      await gate.reached(1);
      await panel.getByRole('button', { name: /^Загрузить 1\sстроку$/ }).click();
      await panel.getByRole('button', { name: 'Загружаем…' }).waitFor();
      expect(sent.filter((s) => s.path === `${PERIOD}/rows`)).toHaveLength(0);
      const loaded = answered(page, 'PUT', `${PERIOD}/rows`);
      gate.release();
      await loaded;
    } finally {
      gate.release();
    }
    const writes = sent.filter((s) => s.path === `${PERIOD}/rows`);
    expect(writes).toHaveLength(1);
    expect((writes[0]!.body as { rows: unknown[] }).rows).toEqual([
      expect.objectContaining({ employee_id: 'emp-0001', gross_official: 5_525_226, writ_percent: '25.00' }),
    ]);
    await page.context().close();
  });
});

describe('a site note typed on while its save travels', () => {
  const NOTE = '/api/v1/timesheets/site-002/note';

  it('keeps the later text and saves it next with the answer’s version', async () => {
    const page = await signedInOnDemoDay(chrome.browser, server, 'timekeeper');
    const sent = recorded(page);
    await page.goto(appUrl('/payroll/timesheet?f.period=2026-07&f.site=site-002'));
    const note = page.getByLabel('Примечания по объекту');
    await note.waitFor();
    const gate = server.hold({ method: 'PUT', path: NOTE });
    try {
      await note.fill('Авария');
      await note.blur();
      await gate.reached(1);
      await note.fill('Авария на скважине');
      await note.blur();
      expect(sent.filter((s) => s.path === NOTE)).toHaveLength(1);
      const first = answered(page, 'PUT', NOTE);
      gate.release();
      await first;
    } finally {
      gate.release();
    }
    await page.waitForResponse(
      (r) =>
        r.request().method() === 'PUT' &&
        new URL(r.url()).pathname === NOTE &&
        (r.request().postDataJSON() as { note: string }).note === 'Авария на скважине',
    );
    const saves = sent.filter((s) => s.path === NOTE).map((s) => s.body as { note: string; version: number });
    expect(saves.map((s) => s.note)).toEqual(['Авария', 'Авария на скважине']);
    expect(saves[1]!.version).toBe(saves[0]!.version + 1);
    await expect.poll(() => note.inputValue()).toBe('Авария на скважине');
    await page.getByText('Сохраняем…').waitFor({ state: 'detached' });
    expect(await note.inputValue()).toBe('Авария на скважине');
    await page.context().close();
  });
});
