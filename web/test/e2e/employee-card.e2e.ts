// The employee card end to end in Chromium against the fake server, as HR: a card opened from the
// register follows its tabs in the address and keeps the tab over a reload; a change of state tells
// which register tab the person moved to; a passport is added; a person is fired and the card turns
// to the fired state; the payslip prints alone and exports to a real file. The director, who holds
// the payroll right, still finds "Рассчитать" on the fired card.
// Decisions:
// - Every test starts from the seeded organisation (a reset) and signs in anew; expected people
//   and numbers are read from the fake server's own store, not copied.
// - Printing is looked at with the print media emulated: what is visible then is what the paper
//   gets.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { address, peopleRun } from './people-kit';

const run = peopleRun();
const signedIn = (login: string, path: string) => run.signedIn(login, path, { acceptDownloads: true });
const cardTabs = (page: Page) => page.getByRole('tablist', { name: 'Вкладки карточки' });
const heading = (page: Page, name: string) => page.getByRole('heading', { name, exact: false });
const employee = (id: string) =>
  run.server
    .state()
    .store('people')
    .employees.find((e) => e.id === id)!;

describe('the employee card as HR', () => {
  it('opens from the register, follows its tabs in the address and keeps the tab over a reload', async () => {
    const page = await signedIn('hr', '/people/employees');
    const search = page.getByRole('searchbox', { name: /Поиск человека/ });
    await search.fill('Иванов Сергей Петрович');
    await search.press('Enter');
    await page.locator('[data-список] a', { hasText: 'Иванов Сергей Петрович' }).click();
    await page.waitForURL((url) => url.pathname === '/people/employees/r/emp-0001');
    await heading(page, 'Иванов Сергей Петрович').waitFor();
    await page.getByText('Кто это').waitFor();

    await cardTabs(page).getByRole('tab', { name: 'Документы' }).click();
    await page.waitForURL((url) => url.searchParams.get('tab') === 'documents');
    expect(address(page)).toBe('/people/employees/r/emp-0001?q=Иванов Сергей Петрович&tab=documents');
    await page.getByText(/Показаны последние четыре знака номера/).waitFor();
    await page.reload();
    await page.getByText(/Показаны последние четыре знака номера/).waitFor();
    expect(await cardTabs(page).getByRole('tab', { name: 'Документы' }).getAttribute('aria-selected')).toBe(
      'true',
    );

    await cardTabs(page).getByRole('tab', { name: 'История статусов' }).click();
    await page.getByText('Человек заведён со статусом «Резерв»').waitFor();
    await page.goBack();
    await page.waitForURL((url) => url.searchParams.get('tab') === 'documents');
    await page.context().close();
  });

  it('changes a state and names the register tab the person moved to', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0001');
    await heading(page, 'Иванов Сергей Петрович').waitFor();
    await page.getByRole('button', { name: 'Сменить статус' }).click();
    const panel = page.getByRole('region', { name: 'Смена статуса' });
    await panel.getByText('Иванов Сергей Петрович · сейчас «На вахте»').waitFor();
    await panel.getByLabel('Новый статус').click();
    await page.getByRole('option', { name: 'Резерв' }).click();
    await panel.getByLabel('Основание').fill('Приказ № 12 от 01.08.2026');
    await panel.getByRole('button', { name: 'Сменить статус' }).click();
    await page.getByText('Состояние изменено').waitFor();
    await page.getByText('Теперь: вкладка «Резерв»').waitFor();
    await panel.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: /Иванов Сергей Петрович\s*Резерв/ }).waitFor();
    expect(employee('emp-0001').status).toBe('reserve');
    await cardTabs(page).getByRole('tab', { name: 'История статусов' }).click();
    await page.getByText('основание: Приказ № 12 от 01.08.2026').waitFor();
    await page.context().close();
  });

  it('adds a passport, which appears with its last four characters', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0002?tab=documents');
    await page.getByText(/Показаны последние четыре знака номера/).waitFor();
    const before = await page.locator('[data-документ]').count();
    await page.getByRole('link', { name: 'Добавить документ' }).click();
    const panel = page.getByRole('region', { name: 'Новый документ' });
    await panel.getByLabel('Серия').fill('4521');
    await panel.getByLabel('Номер').fill('778899');
    await panel.getByLabel('Кем выдан').fill('ГУ МВД России по г. Москве');
    await panel.getByLabel('Дата выдачи').fill('12.08.2019');
    await panel.getByRole('button', { name: 'Добавить документ' }).click();
    await page.getByText('Документ добавлен').waitFor();
    await panel.waitFor({ state: 'detached' });
    await expect.poll(() => page.locator('[data-документ]').count()).toBe(before + 1);
    await page.getByText('…8899').waitFor();
    expect(await page.getByText('778899').count()).toBe(0);
    await page.context().close();
  });

  it('fires a person: the card turns fired, "Уволить" goes; the director still finds "Рассчитать"', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0003');
    await heading(page, 'Соколов Артём Игоревич').waitFor();
    await page.getByRole('button', { name: 'Уволить' }).click();
    const dialog = page.getByRole('dialog');
    await dialog
      .getByText('Соколов Артём Игоревич. Действие необратимо: обратной кнопки у увольнения нет.')
      .waitFor();
    await dialog.getByRole('button', { name: 'Уволить' }).click();
    await dialog.getByText(/Причина обязательна/).waitFor();
    await dialog.getByLabel('Причина увольнения').fill('По собственному желанию');
    await dialog.getByRole('button', { name: 'Уволить' }).click();
    await page.getByText('Увольнение оформлено').waitFor();
    await page.getByText('Теперь человек во вкладке «Уволены»').waitFor();
    await dialog.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: /Соколов Артём Игоревич\s*Уволен/ }).waitFor();
    await page.getByText('Статус занятости').waitFor();
    expect(await page.getByRole('button', { name: 'Уволить' }).count()).toBe(0);
    expect(employee('emp-0003')).toMatchObject({ status: 'fired', fired_at: run.server.state().today });
    await page.context().close();

    const director = await signedIn('director', '/people/employees/r/emp-0003');
    await director.getByRole('heading', { name: /Соколов Артём Игоревич\s*Уволен/ }).waitFor();
    expect(await director.getByRole('link', { name: 'Рассчитать' }).getAttribute('href')).toBe(
      '/payroll/settlement?f.employee=emp-0003',
    );
    expect(await director.getByRole('button', { name: 'Уволить' }).count()).toBe(0);
    await director.context().close();
  });

  it('prints the payslip alone and exports it to a real file', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0001?tab=payslip');
    const sheet = page.getByRole('article', { name: 'Расчётный лист' });
    await sheet.getByRole('heading', { name: 'Расчётный лист · Иванов Сергей Петрович' }).waitFor();
    expect(await sheet.locator('[data-часть]').count()).toBe(2);
    await sheet.getByText(/Общего итога нет/).waitFor();

    await page.emulateMedia({ media: 'print' });
    try {
      expect(await sheet.isVisible()).toBe(true);
      for (const hidden of [
        page.getByText('Месяц расчёта'),
        page.getByRole('button', { name: 'Напечатать' }),
        page.getByRole('button', { name: 'Сменить статус' }),
        cardTabs(page),
        page.locator('[data-список]'),
        page.getByRole('searchbox', { name: /Поиск человека/ }),
      ])
        expect(await hidden.isVisible()).toBe(false);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Выгрузить расчётный лист' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toMatch(/^Расчётный листок Иванов Сергей Петрович \d{2}\.\d{4}\.xlsx$/);
    expect(
      readFileSync((await file.path())!)
        .subarray(0, 2)
        .toString(),
    ).toBe('PK');
    await page.getByText('Файл сохранён').waitFor();
    await page.context().close();
  });
});
