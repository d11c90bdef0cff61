// The demo's own rules end to end in Chromium against the fake server, walked as the roles that
// meet them: the finance director hands money over on the desk and its age goes with it (money
// over a month stays over a month, the receiver's oldest unreported money is the handed one); HR
// fires a guard, refused before his hire date, and every placement of his ends by the dismissal
// day, one that was to begin later too; the site senior's register holds the people of his sites
// now, not a guard who left months ago, and of one who moved on only the placement at his site.
// Decisions:
// - Every test starts from the seeded organisation (a reset) on 14 August 2026, server and browser.
//   Figures are written out as the page must print them, worked from the seed: the desk holds
//   116 200 ₽, of it 65 100 ₽ over a month with all thirteen holders and 31 400 ₽ of this week;
//   Иванов (ap-01) holds 10 500 ₽ of an issue forty days old, 4 500 ₽ of it in a report under
//   review; Зайцев (ap-02) has not reported for 16 days. So a fault in the server's ageing or in
//   the page's figures fails the test instead of moving both sides of a comparison alike.
// - What the walk needs beforehand (a placement still to come, a July on the senior's post) is
//   made through the server's own routes as HR, the way the demo's data would get there.
import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { testClient } from '../fake-server/core/test-client';
import { peopleRun } from './people-kit';

const run = peopleRun({ today: '2026-08-14' });
const flat = (t: string | null) => (t ?? '').replace(/[\s\u00a0\u202f]+/g, ' ').trim();
const asHr = () => testClient(run.server).as('hr');
const people = () => run.server.state().store('people');

/** The text of the desk's age block once it reads `expected`. */
async function ages(page: Page, expected: string) {
  const block = page.locator('[data-отчёт="давность-подотчёта"]');
  await expect.poll(async () => flat(await block.textContent())).toContain(expected);
  return flat(await block.textContent());
}

/** The desk's row of a person. */
const row = (page: Page, name: string): Locator =>
  page.getByRole('list', { name: 'Подотчётные лица' }).getByRole('link').filter({ hasText: name });

describe('the demo as its roles', () => {
  it('the finance director hands money over on the desk, and its age goes with it', async () => {
    const page = await run.signedIn('findir', '/money/accountable');
    const before = await ages(page, 'Дольше месяца висит 65 100 ₽ у 13 человек — с этого и начинать.');
    // Issue by issue: money of this week is there, not folded into the oldest issue's basket.
    expect(before).toContain('до 7 дней31 400 ₽27% · 4 человека');
    expect(before).toContain('больше 30 дней65 100 ₽56% · 13 человек');
    await expect
      .poll(async () => flat(await row(page, 'Зайцев Андрей Николаевич').textContent()))
      .toContain('в поле · не отчитывается 16 дней');

    await page.goto(new URL('/money/accountable/r/ap-01', page.url()).toString());
    await page.getByRole('heading', { name: 'Иванов Сергей Петрович' }).waitFor();
    await page.getByRole('button', { name: 'Передать другому' }).click();
    const transfer = page.getByRole('region', { name: 'Передать остаток' });
    const to = transfer.locator('#transfer-to');
    await expect.poll(() => to.isEnabled()).toBe(true);
    await to.click();
    await page.getByRole('option', { name: /^Зайцев Андрей Николаевич · / }).click();
    await transfer.locator('#transfer-amount').fill('6 000');
    await transfer.locator('#transfer-basis').fill('сдал смену старшему');
    await transfer.getByRole('button', { name: 'Передать' }).click();
    await transfer.locator('[data-итог]', { hasText: 'Передано 6 000' }).waitFor();
    await transfer.getByRole('button', { name: 'Готово' }).click();

    await page.goto(new URL('/money/accountable', page.url()).toString());
    // A hand-over moves money between people, never between ages.
    const after = await ages(page, 'Дольше месяца висит 65 100 ₽ у 13 человек — с этого и начинать.');
    expect(after).toBe(before);
    // The receiver now holds forty-day-old money that nobody has reported.
    await expect
      .poll(async () => flat(await row(page, 'Зайцев Андрей Николаевич').textContent()))
      .toContain('в поле · не отчитывается 40 дней');
    // The giver keeps only what his report under review covers.
    await expect
      .poll(async () => flat(await row(page, 'Иванов Сергей Петрович').textContent()))
      .not.toContain('не отчитывается');
    await page.context().close();
  });

  it('HR fires a guard: never before his hire date, and every placement ends by the dismissal day', async () => {
    // Иванов, hired on 10.04.2024, stands on post-001 and is to go to post-003 from 1 September.
    const hr = await asHr();
    const later = await hr.post(
      '/api/v1/assignments',
      {
        employee_id: 'emp-0001',
        post_id: 'post-003',
        legal_entity_id: 'le-1',
        date_from: '2026-09-01',
        date_to: null,
        rate_mode: 'direct',
        hourly_rate: '250',
      },
      'demo-later-placement',
    );
    expect(later.status).toBe(200);
    const page = await run.signedIn('hr', '/people/employees/r/emp-0001?tab=assignments');
    await page.getByText('с 01.09.2026, без даты окончания').waitFor();

    await page.getByRole('button', { name: 'Уволить' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByLabel('Дата увольнения').fill('09.04.2024');
    await dialog.getByLabel('Причина увольнения').fill('По соглашению сторон');
    await dialog.getByRole('button', { name: 'Уволить' }).click();
    await dialog.getByText('Дата увольнения раньше даты приёма (10.04.2024)').waitFor();
    expect(people().employees.find((e) => e.id === 'emp-0001')).toMatchObject({ status: 'on_shift' });

    await dialog.getByLabel('Дата увольнения').fill('20.08.2026');
    await dialog.getByRole('button', { name: 'Уволить' }).click();
    await page.getByText('Увольнение оформлено').waitFor();
    await dialog.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: /Иванов Сергей Петрович\s*Уволен/ }).waitFor();
    // The placement that was to begin in September ends on the dismissal day too: it never begins.
    await page.getByText('01.09.2026 — 20.08.2026').waitFor();
    await page
      .getByText(/— 20\.08\.2026/)
      .first()
      .waitFor();
    expect(await page.getByText('без даты окончания', { exact: false }).count()).toBe(0);
    expect(
      people()
        .assignments.filter((a) => a.employee_id === 'emp-0001')
        .every((a) => a.date_to !== null && a.date_to <= '2026-08-20'),
    ).toBe(true);
    await page.context().close();
  });

  it('the site senior sees the people of his sites now, and of them only what stands at his sites', async () => {
    // Зайцев leads site-001…site-004. One guard left site-003 in April and works nowhere now; another
    // stood on post-001 in July and works on site-020 now.
    const own = ['site-001', 'site-002', 'site-003', 'site-004'];
    const placements = (id: string) => people().assignments.filter((a) => a.employee_id === id);
    const gone = people().employees.find((e) => {
      const mine = placements(e.id).filter((a) => own.includes(a.site_id));
      return (
        mine.length > 0 &&
        mine.every((a) => a.date_to !== null && a.date_to < '2026-06-01') &&
        placements(e.id).every((a) => own.includes(a.site_id))
      );
    })!;
    const hr = await asHr();
    const lately = (await hr.get('/api/v1/employees?site_id=site-020&limit=1')).body.items[0] as {
      id: string;
      display_name: string;
    };
    const july = await hr.post(
      '/api/v1/assignments',
      {
        employee_id: lately.id,
        post_id: 'post-001',
        legal_entity_id: 'le-1',
        date_from: '2026-07-01',
        date_to: '2026-07-20',
        rate_mode: 'direct',
        hourly_rate: '250',
      },
      'demo-july-on-post-001',
    );
    expect(july.status).toBe(200);

    const page = await run.signedIn(
      'senior',
      `/people/employees?f.status=all&q=${encodeURIComponent(gone.display_name)}`,
    );
    await page.getByText(`По запросу «${gone.display_name}» никого нет`).waitFor();

    await page.goto(
      new URL(
        `/people/employees?f.status=all&q=${encodeURIComponent(lately.display_name)}`,
        page.url(),
      ).toString(),
    );
    await page.locator('[data-строки-реестра]').getByText(lately.display_name).first().click();
    await page.getByRole('heading', { name: new RegExp(lately.display_name) }).waitFor();
    await page.goto(new URL(`/people/employees/r/${lately.id}?tab=assignments`, page.url()).toString());
    await page.getByText('01.07.2026 — 20.07.2026').waitFor();
    // Where he stands now, and at what rate, is not the senior's to see.
    const elsewhere = people().assignments.find(
      (a) => a.employee_id === lately.id && a.site_id === 'site-020',
    )!;
    expect(await page.getByText(elsewhere.site_name).count()).toBe(0);
    expect(await page.locator('[data-назначение]').count()).toBe(1);
    await page.context().close();
  });
});
