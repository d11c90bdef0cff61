// The assistant's side of hiring end to end in Chromium against the fake hiring service, as the
// people who do that work: the recruiter approves a proposed answer in a conversation (a second
// press while the first is pending is refused and sends nothing), takes the conversation over by
// writing to the applicant, and returns the assistant; a conversation on an account whose
// assistant is switched off says so instead of speaking of a pause; the administrator switches it
// on from there; the recruiter adds a phrase to the library as a draft, which the administrator
// approves (an author never approves their own).
// Decisions:
// - The approval is held at a gate of the fake server, so the pending state and the refused second
//   press are seen whatever the machine's speed; the outcome is then read from the server's store
//   and request log, not only from the screen.
// - Each road resets the server, so the roads do not lean on each other's changes.
import { describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import { hiringSession } from './hiring-session';

const hiring = hiringSession();
const { signedIn } = hiring;
const dialog = (id: string) => hiringStore(hiring.server.state()).dialogs.find((d) => d.row.id === id)!;
const requests = (method: string, path: string) =>
  hiring.server.log.filter((e) => e.method === method && e.path === path);

describe('the recruiter follows the assistant in a conversation', () => {
  it('approves the proposed answer once, takes the conversation over and returns the assistant', async () => {
    hiring.server.reset();
    const page = await signedIn('recruiter', '/hiring/dialogs');
    await page.waitForURL('**/hiring/dialogs');
    await page.getByRole('heading', { name: '11\u00a0переписок' }).waitFor();
    await page.getByRole('link', { name: /ответ помощника ждёт решения/ }).click();
    await page.waitForURL('**/hiring/dialogs/r/dlg-001');

    const card = page.locator('[data-карточка]');
    const strip = card.getByRole('region', { name: 'Помощник предлагает ответ' });
    await strip.getByText('Отлично! В какой регион готовы поехать?').waitFor();
    // the applicant's markup is shown as typed, never applied
    await card.getByText('Здравствуйте! Вакансия ещё актуальна? <b>Вахта</b> какая?').waitFor();

    const gate = hiring.server.hold({
      method: 'POST',
      path: '/api/v1/hiring/dialogs/messages/dlg-001-m4/approve',
    });
    try {
      await strip.getByRole('button', { name: 'Отправить' }).click();
      await strip.getByRole('button', { name: 'Отправляем…' }).click();
      await card
        .getByText('Решение по ответу уже уходит на сервер, ждём его. Второй раз не отправляем.')
        .waitFor();
      await gate.reached(1);
    } finally {
      gate.release();
    }
    await strip.waitFor({ state: 'detached' });
    const log = card.getByRole('list', { name: 'Лента переписки' });
    await log.locator('[data-сообщение="dlg-001-m4"]').getByText('Отправлено').waitFor();
    expect(requests('POST', '/api/v1/hiring/dialogs/messages/dlg-001-m4/approve')).toHaveLength(1);
    expect(dialog('dlg-001').messages.find((m) => m.id === 'dlg-001-m4')!.state).toBe('sent');
    await card.getByText(/Предложенных ответов сейчас нет\. Помощник готовит ответ/).waitFor();

    const reply = card.getByLabel('Написать соискателю');
    await reply.fill('Добрый день! Это Ирина, перезвоню вам через час.');
    await card.getByRole('button', { name: 'Написать соискателю' }).click();
    await card.getByText(/помощник молчит по ней до явного возврата/).waitFor();
    await expect.poll(() => reply.inputValue()).toBe('');
    await log.getByText('Добрый день! Это Ирина, перезвоню вам через час.').waitFor();
    expect(dialog('dlg-001').row.на_паузе).toBe(true);

    await card.getByRole('button', { name: 'Вернуть помощника' }).click();
    await card.getByText(/Предложенных ответов сейчас нет\. Помощник готовит ответ/).waitFor();
    expect(dialog('dlg-001').row.на_паузе).toBe(false);
    await page.context().close();
  });

  it('says the assistant is switched off on the account rather than paused', async () => {
    hiring.server.reset();
    const page = await signedIn('recruiter', '/hiring/dialogs/r/dlg-011');
    const card = page.locator('[data-карточка]');
    await card.getByText(/Помощник выключен на учётной записи «[^»]+»/).waitFor();
    await card.getByText('Соискатель открыл контакты вакансии.').waitFor();
    await card
      .getByText('Сторож исходящего: Сумма вне вилки: 90 000 ₽; Обещания сверх условий: точно возьмём')
      .waitFor();
    // the recruiter does not configure the assistant, so no way into the mode is offered here
    expect(await card.getByRole('link', { name: 'Открыть режим помощника' }).count()).toBe(0);
    await page.context().close();
  });
});

describe('the administrator sets the assistant mode of an account', () => {
  it('switches the assistant on from a conversation, leaving the untouched threshold as stored', async () => {
    hiring.server.reset();
    const page = await signedIn('admin', '/hiring/dialogs/r/dlg-011');
    const card = page.locator('[data-карточка]');
    await card.getByText(/Помощник выключен на учётной записи «[^»]+»/).waitFor();
    await card.getByRole('link', { name: 'Открыть режим помощника' }).click();

    const panel = page.getByRole('region', { name: 'Режим помощника' });
    await panel.getByText(/Режим действует на всю учётную запись/).waitFor();
    await expect.poll(() => panel.getByLabel(/Порог уверенности, процентов/).inputValue()).toBe('73');
    await panel.getByRole('combobox', { name: /Режим помощника/ }).click();
    await page.getByRole('option', { name: 'Предлагает ответ' }).click();
    await panel.getByText(/наружу он уходит только после подтверждения рекрутёром/).waitFor();
    await panel.getByRole('button', { name: 'Сохранить режим' }).click();
    await panel.waitFor({ state: 'detached' });

    await card.getByText(/Предложенных ответов сейчас нет\. Помощник готовит ответ/).waitFor();
    const stored = hiringStore(hiring.server.state()).settings.find((s) => s.account_id === 'acc-002')!;
    expect(stored.mode).toBe('suggest');
    expect(stored.confidence_threshold).toBe(0.725);
    expect(stored.pay_min_kopecks).toBeNull();
    expect(requests('PUT', '/api/v1/hiring/assistant/settings/acc-002')).toHaveLength(1);
    await page.context().close();
  });
});

describe('the library of phrases', () => {
  it('the recruiter adds a draft on a step, and another person approves it', async () => {
    hiring.server.reset();
    const page = await signedIn('recruiter', '/hiring/library');
    await page.getByRole('heading', { name: '9\u00a0формулировок' }).waitFor();
    await page.getByRole('link', { name: 'Новая формулировка' }).click();

    const panel = page.getByRole('region', { name: 'Новая формулировка' });
    await panel.getByRole('combobox', { name: /Шаг разговора/ }).click();
    await page.getByRole('option', { name: 'Куда готов ехать' }).click();
    await panel.getByLabel(/Текст формулировки/).fill('В какие регионы вы готовы поехать на вахту?');
    await panel.getByRole('button', { name: 'Завести черновик' }).click();
    await panel.waitFor({ state: 'detached' });

    const group = page.getByRole('list', { name: 'Куда готов ехать' });
    const row = group.locator('[data-формулировка]');
    await row.getByText('В какие регионы вы готовы поехать на вахту?').waitFor();
    await row
      .getByText(/завёл Морозова Ирина Павловна · ещё не утверждена · ни разу не отправлялась/)
      .waitFor();
    const created = hiringStore(hiring.server.state()).library.find((e) => e.step_code === 'region')!;
    expect(created).toMatchObject({ status: 'draft', author_user_id: 'u-recruiter', account_id: null });
    await page.context().close();

    const admin = await signedIn('admin', '/hiring/library?f.step=region');
    const draft = admin.locator(`[data-формулировка="${created.id}"]`);
    await draft.getByRole('button', { name: 'Ещё' }).click();
    await admin.getByRole('button', { name: 'Утвердить' }).click();
    await draft.getByText('Утверждена').waitFor();
    await draft.getByText(/утвердил Волков Дмитрий Алексеевич/).waitFor();
    expect(hiringStore(hiring.server.state()).library.find((e) => e.id === created.id)!.status).toBe(
      'approved',
    );
    await admin.context().close();
  });
});
