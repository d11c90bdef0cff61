// One press, one payment, end to end in Chromium against the fake server, as the finance director
// who marks payments: on an approved sheet a payout is marked, and while the sheet is read again
// (its request held at a gate) the block is pressed once more where the button stood. Exactly one
// payment is recorded, and once the sheet has been read the block shows the mark.
// Decisions:
// - The second press is a mouse click at the place of the first button, as a person double-pressing
//   makes it: whatever stands there after the first success is pressed, be it the unpaid form
//   again (a second payment once) or the mark.
// - The gate holds the sheet's own read, the one the success makes stale; the press comes after the
//   mark's answer has arrived and before that read is answered.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { payrollStore } from '../fake-server/areas/payroll.area';
import { calcPerson } from '../fake-server/areas/payroll-kit/rules';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { DEMO_TODAY, signedInOnDemoDay } from './payroll-session';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;
let page: Page;

const SHEET = 'pr-2026-07-site-005';

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer({ today: DEMO_TODAY })]);
  browser = chrome.browser;
  page = await signedInOnDemoDay(browser, server, 'findir');
});
afterAll(async () => {
  await Promise.all([chrome?.close(), server?.close()]);
});

const facts = (personId: string) =>
  server
    .state()
    .store('payouts')
    .facts.filter((f) => f.payroll_employee_id === personId);
const marks = () => server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/payouts/facts');

describe('the finance director marks one payment', () => {
  it('a press on the block while the sheet is read again records nothing more; the mark stands once read', async () => {
    const approved = payrollStore(server.state()).sheets.find((s) => s.id === SHEET)!;
    const person = approved.persons.find((p) => calcPerson(p).total > 0 && facts(p.id).length === 0)!;
    await page.goto(appUrl(`/payroll/sheets?f.period=2026-07&f.sheet=${SHEET}&p=sheet-person:${person.id}`));
    const block = page.locator('[data-выплата]');
    const button = block.getByRole('button', { name: 'Выплачено' });
    await button.waitFor();
    const box = (await button.boundingBox())!;

    const reread = server.hold({ method: 'GET', path: `/api/v1/payroll/${SHEET}` });
    const answered = page.waitForResponse(
      (r) => r.request().method() === 'POST' && new URL(r.url()).pathname === '/api/v1/payouts/facts',
    );
    await button.click();
    expect((await answered).status()).toBe(200);
    await reread.reached();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.press('Enter');
    await block.getByText(/^Выплачено 14\.08\.2026 на /).waitFor();
    expect(await block.getByRole('button', { name: 'Выплачено' }).count()).toBe(0);

    reread.release();
    await block.getByRole('button', { name: 'Оформить сторно' }).waitFor();
    await block.getByText(/^Выплачено 14\.08\.2026 на /).waitFor();
    expect(await block.locator('[data-форма-отметки]').count()).toBe(0);
    expect(marks()).toHaveLength(1);
    expect(facts(person.id)).toHaveLength(1);
  });
});
