// The people register end to end in Chromium against the fake server, as HR: the register opens on
// "На вахте" with the seed's numbers, search and a filter narrow it in place while a view switch is
// a new step in history, three people change state together and move tabs, a new employee with a
// known phone is warned about on blur and created once for a double press, an edit sends only the
// changed field, and the export downloads a real workbook. A role without the edit right
// pressing "Новый сотрудник" is told why and nothing opens.
// Decisions:
// - Every test starts from the seeded organisation (a reset) and signs in anew, so none depends on
//   another's changes. The run stands on 14 August 2026 (server and browser), so the export's
//   name is fixed too.
// - Expected numbers are the seed's, written out as the page must print them (320 people: 173 on
//   shift, 38 between shifts, 33 in reserve, 53 fired, the rest on leave or sick; 22 whose name
//   holds «Иванов»), so a fault in the server's counts or in the plural forms fails the test
//   instead of moving both sides of the comparison alike.
// - The pending save is held open by a gate on the create route, so the second press meets a save
//   in flight however slow the machine is.
import type { Page } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { address, peopleRun } from './people-kit';

const run = peopleRun({ today: '2026-08-14' });
const signedIn = (login: string, path = '/people/employees') => run.signedIn(login, path);
const historyLength = (page: Page) => page.evaluate(() => history.length);
const stateTabs = (page: Page) => page.getByRole('tablist', { name: 'Состояние людей' });
const employees = () => run.server.state().store('people').employees;

describe('the register as HR', () => {
  it('opens on "На вахте" with the seed numbers; search and filter replace the entry, a view switch adds one', async () => {
    const page = await signedIn('hr');
    const onShift = stateTabs(page).getByRole('tab', { name: 'На вахте 173' });
    await onShift.waitFor();
    expect(await onShift.getAttribute('aria-selected')).toBe('true');
    for (const name of ['Межвахта 38', 'Резерв 33', 'Уволены 53', 'Все 320'])
      await stateTabs(page).getByRole('tab', { name }).waitFor();

    const steps = await historyLength(page);
    const search = page.getByRole('searchbox', { name: /Поиск человека/ });
    await search.fill('Иванов');
    await search.press('Enter');
    await page.waitForURL((url) => url.search === `?q=${encodeURIComponent('Иванов')}`);
    // The Ivanovs with those whose patronymic is Иванович or Ивановна.
    expect(employees().filter((e) => e.display_name.includes('Иванов'))).toHaveLength(22);
    await page.getByRole('heading', { name: '22\u00a0человека' }).waitFor();

    await page.getByRole('button', { name: 'Отборы' }).click();
    await page.getByRole('switch', { name: 'Только с непогашенным долгом' }).click();
    await page.waitForURL((url) => url.search.includes('f.debt=true'));
    await page.getByRole('button', { name: 'Отбор: только с долгом' }).waitFor();
    expect(await historyLength(page)).toBe(steps);

    await page
      .getByRole('tablist', { name: 'Срез реестра по типу оформления' })
      .getByRole('tab', { name: /^Штатные/ })
      .click();
    await page.waitForURL((url) => url.pathname === '/people/type-et-1');
    expect(address(page)).toBe('/people/type-et-1?q=Иванов&f.debt=true');
    expect(await historyLength(page)).toBe(steps + 1);
    await page.context().close();
  });

  it('changes the state of three people at once, with the toast, and they move tabs', async () => {
    const page = await signedIn('hr', '/people/employees?f.status=reserve');
    await stateTabs(page).getByRole('tab', { name: 'Резерв 33' }).waitFor();
    const boxes = page.locator('[id^="people-pick-"]');
    for (const i of [0, 1, 2]) {
      await boxes.nth(i).focus();
      await boxes.nth(i).press('Space');
    }
    const bar = page.getByRole('group', { name: 'Действия над выделенными людьми' });
    await bar.getByText('Выделено 3\u00a0человека').waitFor();
    await bar.getByLabel('Новый статус').click();
    await page.getByRole('option', { name: 'На вахте' }).click();
    await bar.getByLabel('Основание').fill('Приказ 12');
    await bar.getByRole('button', { name: 'Сменить статус пачкой' }).click();
    await page.getByText(`Состояние изменено у 3\u00a0человек`).waitFor();
    await page.getByText('Теперь: вкладка «На вахте»').waitFor();
    await stateTabs(page).getByRole('tab', { name: 'Резерв 30' }).waitFor();
    await stateTabs(page).getByRole('tab', { name: 'На вахте 176' }).waitFor();
    await bar.waitFor({ state: 'detached' });
    await page.context().close();
  });

  it('warns about a known phone on blur, creates once for a double press and lands on the new row', async () => {
    const page = await signedIn('hr');
    await page.getByRole('button', { name: 'Новый сотрудник' }).click();
    const panel = page.getByRole('region', { name: 'Новый сотрудник' });
    await panel.getByLabel('Фамилия').fill('Новиков');
    await panel.getByLabel('Имя').fill('Пётр');
    await panel.getByLabel('Телефон').fill('+7 900 100-00-01');
    expect(await panel.getByText('Похоже, такой человек уже заведён').count()).toBe(0);
    await panel.getByLabel('Телефон').press('Tab');
    await panel.getByText('Похоже, такой человек уже заведён').waitFor();
    await panel.getByRole('link', { name: 'Кузнецова Анна Викторовна' }).waitFor();

    const saving = run.server.hold({ method: 'POST', path: '/api/v1/employees' });
    try {
      const save = panel.getByRole('button', { name: 'Создать сотрудника' });
      await save.click();
      await panel.getByRole('button', { name: 'Создаём карточку…' }).click();
      await panel
        .getByText('Карточка уже создаётся, ждём ответ сервера. Второй запрос не отправляем.')
        .waitFor();
      await saving.reached(1);
    } finally {
      saving.release();
    }
    await page.waitForURL(
      (url) => /^\/people\/employees\/r\/emp-/.test(url.pathname) && url.search === '?f.status=reserve',
    );
    expect(run.server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/employees')).toHaveLength(
      1,
    );
    await page.getByText('Человек заведён в состоянии «Резерв»').waitFor();
    const row = page.locator('[data-список] a[aria-current="true"]');
    await row.getByText('Новиков Пётр').waitFor();
    await page.getByRole('region', { name: 'Новый сотрудник' }).waitFor({ state: 'detached' });
    await page.context().close();
  });

  it('sends only the changed field of an edit', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0001');
    await page.getByRole('button', { name: 'Править' }).click();
    const panel = page.getByRole('region', { name: 'Правка карточки' });
    await panel.getByLabel('Город').fill('Тверь');
    const patch = page.waitForRequest(
      (r) => r.method() === 'PATCH' && r.url().endsWith('/api/v1/employees/emp-0001'),
    );
    await panel.getByRole('button', { name: 'Сохранить' }).click();
    expect((await patch).postDataJSON()).toEqual({ city: 'Тверь' });
    await page.getByText('Карточка сохранена').waitFor();
    await page.getByRole('region', { name: 'Правка карточки' }).waitFor({ state: 'detached' });
    await page.context().close();
  });

  it('exports the slice on screen as a workbook that downloads in a browser tab', async () => {
    const page = await signedIn('hr', '/people/employees?f.status=fired');
    await page.getByRole('button', { name: 'Отборы' }).click();
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Выгрузить реестр' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Сотрудники на 14.08.2026.xlsx');
    expect(
      readFileSync((await file.path())!)
        .subarray(0, 2)
        .toString(),
    ).toBe('PK');
    expect(run.server.log.find((e) => e.path === '/api/v1/employees/export')?.query).toBe('?status=fired');
    await page.getByText('Файл сохранён').waitFor();
    await page.context().close();
  });
});

describe('a role without the edit right', () => {
  it('is told why on pressing "Новый сотрудник" and nothing opens', async () => {
    const page = await signedIn('timekeeper');
    const before = address(page);
    await page.getByRole('button', { name: 'Новый сотрудник' }).click();
    await page
      .getByText(
        'Заводит людей кадровая служба. Вашей роли это не разрешено: попросите кадры внести человека.',
      )
      .waitFor();
    expect(address(page)).toBe(before);
    expect(await page.locator('[data-стопка-панелей]').count()).toBe(0);
    await page.context().close();
  });
});
