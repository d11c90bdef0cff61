// The assignments of the employee card end to end in Chromium against the fake server, as the
// deputy head of guarding, whose daily work this is: a reserve guard is put on a post with a tariff
// and the site's staffing is said in words; a guard is transferred and his card shows the old
// assignment closed the day before beside the new one; an assignment whose added days overlap
// another post is extended after the busy-elsewhere confirmation; three people selected in the
// register are put on one post by the wizard, and the same wizard opens from a short-staffed site
// the deputy reached without visiting the register; a tariff change appears in the tariff's history.
// Decisions:
// - Every test starts from the seeded organisation (a reset) and signs in anew; sites, posts and
//   names are read from the fake server's own store, never copied, and dates from its today.
// - The overlap of the extension is made by adding one assignment to the store before signing in:
//   the road tested is the card's, not the seed's.
import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { staffingOf } from '../fake-server/areas/org-kit/rules';
import { addDays } from '../fake-server/core/calendar';
import { peopleRun, placeElsewhereAfterOwn } from './people-kit';

const run = peopleRun();
const signedIn = (path: string) => run.signedIn('deputy', path);
const store = () => run.server.state().store('people');
const org = () => run.server.state().store('org');
const today = () => run.server.state().today;
const ru = (iso: string) => `${iso.slice(8, 10)}.${iso.slice(5, 7)}.${iso.slice(0, 4)}`;
const any = (s: string) => new RegExp(s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/ /g, '\\s'));

/** An active site other than `except` with exactly one active post, and that post. */
function siteWithOnePost(except: string[] = []) {
  const { sites, posts } = org();
  for (const site of sites) {
    if (!site.is_active || except.includes(site.id)) continue;
    const own = posts.filter((p) => p.site_id === site.id && p.is_active);
    if (own.length === 1) return { site, post: own[0]! };
  }
  throw new Error('the seed has no site with a single post');
}

async function choose(page: Page, within: Locator, label: string | RegExp, option: string) {
  await within.getByRole('combobox', { name: label }).click();
  await page.getByRole('option', { name: option, exact: true }).click();
}

async function fillTariff(panel: Locator, amount: string, norm: string) {
  await panel.getByLabel(/^Сумма за период, рублей/).fill(amount);
  await panel.getByLabel(/^Норма часов за период/).fill(norm);
}

const block = (page: Page, assignmentId: string) => page.locator(`[data-назначение="${assignmentId}"]`);

describe('assignments as the deputy head of guarding', () => {
  it('puts a reserve guard on a post with a tariff and says the staffing', async () => {
    const { site, post } = siteWithOnePost(['site-001']);
    const entity = org().legalEntities[0]!;
    const page = await signedIn('/people/employees/r/emp-0002?tab=assignments');
    await page.getByText('Человек не стоит ни на одном объекте').waitFor();
    await page.getByRole('link', { name: 'Поставить на объект' }).click();
    const panel = page.getByRole('region', { name: 'Постановка на объект' });
    await panel.getByText('Кузнецова Анна Викторовна').waitFor();
    await choose(page, panel, /^Объект/, site.name);
    await panel.getByRole('combobox', { name: /^Пост/ }).filter({ hasText: post.name }).waitFor();
    await choose(page, panel, /^Юрлицо/, entity.short_name ?? entity.name);
    await fillTariff(panel, '85 000,50', '558');
    await panel.getByRole('button', { name: 'Поставить на объект' }).click();

    await panel
      .getByText(
        `Человек поставлен на «${site.name} · ${post.name}» с ${ru(today())}: Кузнецова Анна Викторовна.`,
      )
      .waitFor();
    await panel.getByText(`Объект «${site.name}»: было назначено`, { exact: false }).waitFor();
    const made = store().assignments.find((a) => a.employee_id === 'emp-0002')!;
    expect(made).toMatchObject({
      post_id: post.id,
      date_to: null,
      period_amount: 8_500_100,
      norm_hours: '558',
    });
    await panel.getByRole('button', { name: 'Готово' }).click();
    await block(page, made.id).getByText(`${site.name} · ${post.name}`).waitFor();
    await page.context().close();
  });

  it('transfers a guard: the old assignment is closed the day before, the new one carries the tariff', async () => {
    const { site, post } = siteWithOnePost(['site-001']);
    const page = await signedIn('/people/employees/r/emp-0001?tab=assignments');
    await block(page, 'as-0001').getByRole('link', { name: 'Перевести' }).click();
    const panel = page.getByRole('region', { name: 'Перевод на другой объект' });
    await choose(page, panel, /^Новый объект/, site.name);
    await panel.getByRole('combobox', { name: /^Пост/ }).filter({ hasText: post.name }).waitFor();
    await panel.getByLabel('Основание').fill('Просьба заказчика');
    await panel.getByRole('button', { name: 'Перевести' }).click();
    await panel
      .getByText(
        `Человек переведён на «${site.name} · ${post.name}» с ${ru(today())}: Иванов Сергей Петрович. Прежнее назначение закрыто предыдущим днём.`,
      )
      .waitFor();
    await panel.getByRole('button', { name: 'Готово' }).click();

    await block(page, 'as-0001')
      .getByText(`01.03.2025 — ${ru(addDays(today(), -1))}`)
      .waitFor();
    await block(page, 'as-0001').getByText('закрыто', { exact: true }).waitFor();
    const moved = store().assignments.find((a) => a.employee_id === 'emp-0001' && a.date_to === null)!;
    expect(moved).toMatchObject({ post_id: post.id, rate_mode: 'by_period', period_amount: 9_000_000 });
    await block(page, moved.id)
      .getByText(`с ${ru(today())}, без даты окончания`)
      .waitFor();
    await page.context().close();
  });

  it('extends an assignment whose person stands on another post after the confirmation', async () => {
    const own = placeElsewhereAfterOwn(run.server);
    const newLast = addDays(own.date_to!, 10);
    const page = await signedIn('/people/employees/r/emp-0003?tab=assignments');
    await block(page, 'as-0003').getByRole('link', { name: 'Продлить' }).click();
    const panel = page.getByRole('region', { name: 'Продление назначения' });
    await panel.getByText(`${own.site_name} · ${own.post_name}, сейчас по ${ru(own.date_to!)}`).waitFor();
    await panel.getByLabel('По').fill(ru(newLast));
    await panel.getByRole('button', { name: 'Продлить' }).click();
    await panel.getByText('Соколов Артём Игоревич в эти дни стоит на другом посту').waitFor();
    expect(store().assignments.find((a) => a.id === 'as-0003')!.date_to).toBe(own.date_to);

    await panel.getByRole('button', { name: 'Продлить всё равно' }).click();
    await page.getByText('Назначение продлено').first().waitFor();
    await panel.waitFor({ state: 'detached' });
    await block(page, 'as-0003')
      .getByText(`— ${ru(newLast)}`, { exact: false })
      .waitFor();
    expect(store().assignments.find((a) => a.id === 'as-0003')!.date_to).toBe(newLast);
    await page.context().close();
  });

  it('puts three people selected in the register on one post', async () => {
    const { site, post } = siteWithOnePost(['site-001']);
    const entity = org().legalEntities[0]!;
    const page = await signedIn('/people/employees?f.status=reserve');
    // The row's box shows on hover; the keyboard reaches it as the register's own test does.
    const boxes = page.locator('[id^="people-pick-"]');
    await boxes.nth(2).waitFor({ state: 'attached' });
    const names: string[] = [];
    for (const i of [0, 1, 2]) {
      names.push((await boxes.nth(i).getAttribute('aria-label'))!.replace('Выбрать: ', ''));
      await boxes.nth(i).focus();
      await boxes.nth(i).press('Space');
    }
    await page.getByRole('link', { name: 'Поставить на объект' }).click();
    const panel = page.getByRole('region', { name: 'Поставить людей на пост' });
    await panel.getByText('выбрано 3').waitFor();
    await choose(page, panel, /^Объект/, site.name);
    await panel.getByText(site.name, { exact: true }).first().waitFor();
    await panel.getByRole('combobox', { name: /^Пост/ }).filter({ hasText: post.name }).waitFor();
    await choose(page, panel, /^Юрлицо/, entity.short_name ?? entity.name);
    await fillTariff(panel, '70 000', '360');
    await panel.getByRole('button', { name: any('Поставить 3 человека') }).click();

    await panel.getByText(any('Поставлено 3 человека')).waitFor();
    await panel
      .getByText(/^(На объекте назначено|Объект укомплектован|Назначено \d+ при потребности)/)
      .waitFor();
    const ids = store()
      .employees.filter((e) => names.includes(e.display_name))
      .map((e) => e.id);
    expect(ids).toHaveLength(3);
    for (const id of ids)
      expect(store().assignments.some((a) => a.employee_id === id && a.post_id === post.id)).toBe(true);
    await page.context().close();
  });

  it('opens the real wizard from a short-staffed site without visiting the register first', async () => {
    const site = org().sites.find((x) => {
      const st = staffingOf(run.server.state(), x.id);
      return x.is_active && st.assigned < st.required;
    })!;
    const posts = org().posts.filter((p) => p.site_id === site.id && p.is_active);
    const post = posts[0]!;
    const postLabel =
      post.required_guard_category === null
        ? post.name
        : `${post.name} · ${post.required_guard_category} разряд`;
    const entity = org().legalEntities[0]!;
    const free = store()
      .employees.filter((e) => e.status === 'reserve')
      .sort((a, b) => a.last_name.localeCompare(b.last_name, 'ru'))[0]!;
    const page = await signedIn(`/sites/objects/r/${site.id}?tab=staffing`);
    await page.getByRole('link', { name: 'Поставить людей на пост' }).click();
    const panel = page.getByRole('region', { name: 'Поставить людей на пост' });
    if (posts.length > 1) await choose(page, panel, /^Пост/, postLabel);
    await panel.getByRole('combobox', { name: /^Пост/ }).filter({ hasText: postLabel }).waitFor();
    await panel.getByRole('checkbox', { name: `Выбрать: ${free.display_name}` }).click();
    await panel.getByText('выбрано 1').waitFor();
    await choose(page, panel, /^Юрлицо/, entity.short_name ?? entity.name);
    await panel.getByRole('combobox', { name: /^Как считается тариф/ }).click();
    await page.getByRole('option', { name: 'Прямая ставка', exact: true }).click();
    await panel.getByLabel(/^Ставка, рублей в час/).fill('230');
    await panel.getByRole('button', { name: any('Поставить 1 человек') }).click();
    await panel.getByText(any('Поставлено 1 человек.')).waitFor();
    expect(
      store().assignments.some(
        (a) => a.employee_id === free.id && a.post_id === post.id && a.hourly_rate?.startsWith('230'),
      ),
    ).toBe(true);
    await page.context().close();
  });

  it('changes a tariff with its basis and sees it in the history', async () => {
    const page = await signedIn('/people/employees/r/emp-0001?tab=assignments');
    await block(page, 'as-0001').getByRole('link', { name: 'Изменить тариф' }).click();
    const panel = page.getByRole('region', { name: 'Изменение тарифа' });
    await panel.getByText('основание: Индексация тарифа').waitFor();
    await fillTariff(panel, '95 000', '372');
    await panel.getByLabel(/^Основание изменения/).fill('Повышение по итогам вахты');
    await panel.getByRole('button', { name: 'Изменить тариф' }).click();
    await page.getByText('Ставка изменена').first().waitFor();
    await panel.waitFor({ state: 'detached' });

    await block(page, 'as-0001').getByRole('link', { name: 'Изменить тариф' }).click();
    await page
      .getByRole('region', { name: 'Изменение тарифа' })
      .getByText('основание: Повышение по итогам вахты')
      .waitFor();
    await block(page, 'as-0001').getByText(any('95 000 ₽ за период при норме 372 часов')).waitFor();
    await page.context().close();
  });
});
