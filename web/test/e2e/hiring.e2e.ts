// The hiring section end to end in Chromium against the fake hiring service, as the recruiter
// does the work: the funnel with its caption counting the selection, a new candidate whose phone
// is already known (the warning on blur), a double press that makes one card, a check against the
// blacklist with its badge, and the journal line the check wrote, which the recruiter reads from
// the card's link.
// Decisions:
// - The creation is held at a gate of the fake server, so the pending state and the refused
//   second press are seen whatever the machine's speed; the test then counts the cards and the
//   requests on the server itself, not on the screen.
// - The candidate shares a phone with «Сидоров Пётр» and a surname and first name with an entry of
//   the blacklist that has no birth date: the warning names the phone, and the check finds a
//   possible match, the case that needs words rather than a green mark.
import { describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import { hiringSession } from './hiring-session';

const hiring = hiringSession();
const { signedIn } = hiring;

const creations = () =>
  hiring.server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/hiring/candidates');

describe('the recruiter takes in a candidate and checks him', () => {
  it('warns about the known phone, creates one card on a double press, and the check reaches the journal', async () => {
    hiring.server.reset();
    const page = await signedIn('recruiter', '/hiring/candidates');
    await page.waitForURL('**/hiring/candidates');
    await page.getByRole('heading', { name: '74\u00a0кандидата' }).waitFor();
    await page.getByText('Показаны первые 50 из 74').waitFor();

    await page.getByRole('link', { name: 'Новый кандидат' }).click();
    const panel = page.getByRole('region', { name: 'Новый кандидат' });
    await panel.getByLabel('Фамилия').fill('Гончаров');
    await panel.getByLabel('Имя', { exact: true }).fill('Игорь');
    await panel.getByLabel('Телефон').fill('8 912 000-11-22');
    await panel.getByLabel('Город').click();
    await panel.getByText('Похоже, такой кандидат уже в воронке').waitFor();
    await panel.getByText(/Сидоров Пётр Алексеевич — совпал телефон, сейчас «Новый»/).waitFor();

    const gate = hiring.server.hold({ method: 'POST', path: '/api/v1/hiring/candidates' });
    try {
      await panel.getByRole('button', { name: 'Завести кандидата' }).click();
      await panel.getByRole('button', { name: 'Создаём…' }).click();
      await panel
        .getByText('Карточка уже создаётся, ждём ответ сервера. Второй запрос не отправляем.')
        .waitFor();
      await gate.reached(1);
      expect(gate.held).toBe(1);
    } finally {
      gate.release();
    }
    await page.waitForURL(/\/hiring\/candidates\/r\/[^/?]+$/);
    const id = decodeURIComponent(new URL(page.url()).pathname.split('/').pop()!);
    expect(creations()).toHaveLength(1);
    expect(
      hiringStore(hiring.server.state()).candidates.filter(
        (c) => c.last_name === 'Гончаров' && c.first_name === 'Игорь',
      ),
    ).toHaveLength(2);

    const card = page.locator('[data-карточка]');
    await card.getByRole('heading', { name: /Гончаров Игорь/ }).waitFor();
    await card.getByText('Похожих карточек найдено: 2').waitFor();
    await card.locator('header [data-сверка="нет"]').waitFor();

    await card.getByRole('button', { name: 'Сверить по чёрному списку' }).click();
    await card.locator('header [data-сверка="possible"]').waitFor();
    await card.getByText('В чёрном списке есть похожая запись, совпадение неточное.').waitFor();
    const row = page.getByRole('link', { name: /Гончаров Игорь/ }).first();
    await expect.poll(() => row.textContent()).toContain('возможное совпадение');

    await card.getByRole('link', { name: 'Все сверки по этому человеку' }).click();
    await page.waitForURL(`**/hiring/checks?f.candidate=${encodeURIComponent(id)}`);
    await page.getByText('Сверки одного кандидата').waitFor();
    await page.getByRole('heading', { name: '1\u00a0сверка' }).waitFor();
    await page.getByText('Ручная сверка · сработало по признаку «Фамилия и имя»').waitFor();
    await page.getByText('Возможное совпадение', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Показать все сверки' }).click();
    await page.waitForURL('**/hiring/checks');
    await page.context().close();
  });
});
