// The candidate card end to end in Chromium against the fake server: the recruiter reads on the
// hiring tab that promotion is HR's; HR promotes a candidate with a possible blacklist match (the
// second press while the promotion is held is refused in words, one employee is made) and finds the
// new person in «Люди», by the card's link and in the register's search; a candidate with an exact
// match cannot be promoted and the dialog says why.
// Decisions:
// - The promotion is held at a gate of the fake server, so the pending state and the refused second
//   press are seen whatever the machine's speed; the employees are then counted in the people
//   area's own store.
// - «Гончаров Игорь» (cand-002) is the seeded possible match without an attached application, the
//   case that needs HR's written confirmation; «Шилов Денис» (cand-003) shares a phone with an
//   active entry.
import { describe, expect, it } from 'vitest';
import { appUrl } from './harness';
import { hiringSession } from './hiring-session';

const hiring = hiringSession({ resetEach: true });
const { signedIn } = hiring;

const goncharovs = () =>
  hiring.server
    .state()
    .store('people')
    .employees.filter((e) => e.last_name === 'Гончаров' && e.first_name === 'Игорь');

describe('promotion to an employee', () => {
  it('is HR’s: the recruiter reads why, HR promotes once and finds the person in «Люди»', async () => {
    const recruiter = await signedIn('recruiter', '/hiring/candidates/r/cand-002?tab=hiring');
    await recruiter.getByText('Что нужно для оформления').waitFor();
    await recruiter.getByText(/^Перевод в сотрудники выполняют кадры/).waitFor();
    expect(await recruiter.getByRole('button', { name: 'Оформить сотрудником' }).count()).toBe(0);
    await recruiter.context().close();

    expect(goncharovs()).toHaveLength(0);
    const page = await signedIn('hr', '/hiring/candidates/r/cand-002?tab=hiring');
    await page.getByText('Возможное совпадение: нужно явное подтверждение').waitFor();
    await page.getByRole('button', { name: 'Оформить сотрудником' }).click();
    const dialog = page.getByRole('dialog', { name: 'Оформить кандидата сотрудником?' });
    await dialog.getByText(/^По списку было возможное совпадение/).waitFor();
    await dialog.getByRole('button', { name: 'Оформить', exact: true }).click();
    await dialog.getByText(/^Без основания оформление не пройдёт/).waitFor();
    await dialog.getByLabel('Подтверждение кадров').fill('Принят по договору оказания услуг');

    const gate = hiring.server.hold({ method: 'POST', path: '/api/v1/hiring/candidates/cand-002/promote' });
    try {
      await dialog.getByRole('button', { name: 'Оформить', exact: true }).click();
      await dialog.getByRole('button', { name: 'Оформляем…' }).click();
      await dialog
        .getByText('Оформление уже отправлено, ждём ответ сервера. Второй раз не отправляем.')
        .waitFor();
      await gate.reached(1);
      expect(gate.held).toBe(1);
    } finally {
      gate.release();
    }
    await dialog
      .getByText('Готово: карточка сотрудника заведена. Найти её можно в разделе «Люди».')
      .waitFor();
    expect(goncharovs()).toHaveLength(1);
    const employee = goncharovs()[0]!;
    await dialog.getByRole('button', { name: 'Понятно' }).click();

    const card = page.locator('[data-карточка]');
    await card.getByText('Оформлен', { exact: true }).first().waitFor();
    await card.getByRole('link', { name: 'Открыть в разделе «Люди»' }).click();
    await page.waitForURL(`**/people/employees/r/${employee.id}`);
    await page
      .locator('[data-карточка]')
      .getByRole('heading', { name: /Гончаров Игорь Семёнович/ })
      .waitFor();

    await page.goto(appUrl(`/people/employees?q=${encodeURIComponent('Гончаров')}`));
    await page
      .getByRole('link', { name: /Гончаров Игорь Семёнович/ })
      .first()
      .waitFor();
    await page.context().close();
  });

  it('cannot go through for an exact blacklist match, and the dialog says why', async () => {
    const page = await signedIn('hr', '/hiring/candidates/r/cand-003?tab=hiring');
    await page.getByText('Точное совпадение: оформление заблокировано').waitFor();
    await page.getByRole('button', { name: 'Оформить сотрудником' }).click();
    const dialog = page.getByRole('dialog', { name: 'Оформить нельзя' });
    await dialog.getByText('Человек числится в едином чёрном списке точным совпадением.').waitFor();
    expect(await dialog.getByRole('button', { name: 'Оформить', exact: true }).count()).toBe(0);
    await dialog.getByRole('button', { name: 'Понятно' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(hiring.server.log.filter((e) => e.path.endsWith('/promote'))).toHaveLength(0);
    await page.context().close();
  });
});
