// The shared blacklist end to end in Chromium against the fake server: the recruiter pastes a
// messenger chat export, the fake model reads it into proposals, the recruiter decides one into a
// blacklist entry and finds the entry in the list; the administrator erases an entry, and the
// person's name leaves the screen, the cache in memory and the copy kept in local storage.
// Decisions:
// - The pasted text lives only in the panel: after parsing, neither the address nor the stored
//   cache holds a message that gave no proposal (the one thing only the text carried).
// - The stored cache is written at most once a second, so its absence of the name is awaited by
//   polling the storage (a state), never by a pause.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import { hiringSession } from './hiring-session';

const hiring = hiringSession({ resetEach: true });
const { signedIn } = hiring;

const storedCache = (page: Page) => page.evaluate(() => localStorage.getItem('zarn.query-cache') ?? '');

const CHAT = [
  '[14.08.2026 08:10] Старший смены: Ветлугин Олег пришёл на пост пьяным, сняли со смены. Тел 8 912 345-67-89',
  '[14.08.2026 08:12] Старший смены: коллеги, замену ищем срочно',
  '[14.08.2026 09:30] Диспетчер: Карасёв Павел не вышел на вахту после покупки билета',
].join('\n');

describe('messenger exports and the blacklist', () => {
  it('the recruiter pastes an export, decides one proposal into an entry and finds it in the list', async () => {
    const page = await signedIn('recruiter', '/hiring/drafts');
    await page.getByRole('heading', { name: '4\u00a0предложения' }).waitFor();
    await page.getByRole('link', { name: 'Принять выгрузку' }).click();
    const panel = page.getByRole('region', { name: 'Выгрузка из мессенджера' });
    await panel.getByRole('button', { name: 'Принять и разобрать' }).click();
    await panel.getByText('Выберите группу: от неё зависит, как модель читает переписку.').waitFor();
    await panel.getByRole('combobox', { name: /Группа мессенджера/ }).click();
    await page.getByRole('option', { name: 'Нарушители' }).click();
    await panel.getByLabel(/Текст выгрузки/).fill(CHAT);
    await panel.getByRole('button', { name: 'Принять и разобрать' }).click();

    await page.waitForURL(/\/hiring\/drafts\?f\.import=imp-/);
    await panel.waitFor({ state: 'detached' });
    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: /Выгрузка: Нарушители/ }).waitFor();
    await card.getByText(/отброшено проверкой: 1\./).waitFor();
    await page.getByRole('heading', { name: '2\u00a0предложения' }).waitFor();
    expect(page.url()).not.toContain(encodeURIComponent('пьяным'));
    await expect.poll(() => storedCache(page)).toContain('Карасёв Павел');
    expect(await storedCache(page)).not.toContain('замену ищем срочно');

    await page.getByRole('link', { name: /Ветлугин Олег/ }).click();
    await card.getByRole('heading', { name: /Ветлугин Олег/ }).waitFor();
    await card.getByRole('link', { name: 'Принять решение' }).click();
    const decision = page.getByRole('region', { name: 'Решение по предложению' });
    await decision.getByText('Ветлугин Олег · 79123456789').waitFor();
    await decision.getByRole('combobox', { name: /Решение/ }).click();
    await page.getByRole('option', { name: 'В чёрный список' }).click();
    await decision
      .getByRole('combobox', { name: 'Причина' })
      .getByText(/Оставить предложенную моделью: Появление/)
      .waitFor();
    await decision.getByLabel(/Правовое основание/).fill('Акт о снятии с поста от 14.08.2026');
    await decision.getByRole('button', { name: 'Принять решение' }).click();
    await decision.waitFor({ state: 'detached' });
    await card.locator('header [data-решение="to_blacklist"]').waitFor();

    const entries = hiringStore(hiring.server.state()).blacklist.filter((e) => e.last_name === 'Ветлугин');
    expect(entries).toHaveLength(1);
    expect(entries[0]).toMatchObject({ reason: 'intoxication', phone_normalized: '79123456789' });
    await card.getByRole('link', { name: 'Открыть запись чёрного списка' }).click();
    await page.waitForURL(`**/hiring/blacklist/r/${entries[0]!.id}`);
    await page.locator('[data-карточка]').getByText('Акт о снятии с поста от 14.08.2026').waitFor();
    await page.context().close();
  });

  it('the administrator erases an entry: it leaves the list, the card and the stored cache', async () => {
    const page = await signedIn('admin', '/hiring/blacklist/r/bl-004');
    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: /Зуев Эдуард/ }).waitFor();
    await expect.poll(() => storedCache(page)).toContain('Зуев');

    await card.getByRole('button', { name: 'Уничтожить' }).click();
    const dialog = page.getByRole('dialog', { name: 'Уничтожить запись?' });
    await dialog.getByText('Зуев Эдуард. Действие необратимо: обратной кнопки у стирания нет.').waitFor();
    await dialog.getByRole('button', { name: 'Уничтожить' }).click();
    await dialog.getByText(/^Основание обязательно/).waitFor();
    await dialog
      .getByLabel(/Основание уничтожения/)
      .fill('Заявление человека об удалении персональных данных');
    await dialog.getByRole('button', { name: 'Уничтожить' }).click();

    await page.waitForURL((url) => url.pathname === '/hiring/blacklist');
    await page.getByRole('heading', { name: '5\u00a0записей' }).waitFor();
    // The card closes after the list is read anew; its name leaves with it, awaited as a state.
    await expect.poll(() => page.getByText('Зуев Эдуард').count()).toBe(0);
    expect(hiringStore(hiring.server.state()).blacklist.some((e) => e.id === 'bl-004')).toBe(false);
    await expect.poll(() => storedCache(page)).not.toContain('Зуев');
    expect(await storedCache(page)).toContain('Рябов');
    await page.context().close();
  });
});
