// Writes of the hiring section done exactly once, end to end in Chromium against the fake server:
// the recruiter double-clicks a stage change and a note while the answer is held, and each leaves
// one request and one change; HR closes the promotion dialog while its request is held, opens it
// again, reads that the press is still on the server and then that it went through, and one
// employee is made.
// Decisions:
// - Every write is held at a gate of the fake server, so the second press lands while the first is
//   pending whatever the machine's speed; requests and changes are counted on the server itself.
// - «Сидоров Пётр» (cand-001) stands on «Новый»; «Гончаров Игорь» (cand-002) is the seeded
//   possible match without an attached application, whose promotion needs HR's confirmation.
import { describe, expect, it } from 'vitest';
import { hiringStore } from '../fake-server/areas/hiring-kit/store';
import { hiringSession } from './hiring-session';

const hiring = hiringSession({ resetEach: true });
const { signedIn } = hiring;

const P = '/api/v1/hiring';
const requests = (path: string) => hiring.server.log.filter((e) => e.method === 'POST' && e.path === path);
const sidorov = () => hiringStore(hiring.server.state()).candidates.find((c) => c.id === 'cand-001')!;

describe('a double press while the answer is held', () => {
  it('changes the stage once', async () => {
    const page = await signedIn('recruiter', '/hiring/candidates/r/cand-001?p=cand-status:cand-001');
    const panel = page.getByRole('region', { name: 'Смена этапа воронки' });
    await panel.getByText(/сейчас «Новый»/).waitFor();
    await panel.getByRole('combobox', { name: /^Новый этап/ }).click();
    await page.getByRole('option', { name: 'Согласован', exact: true }).click();
    const before = sidorov().status_history!.length;

    const gate = hiring.server.hold({ method: 'POST', path: `${P}/candidates/cand-001/status` });
    try {
      await panel.getByRole('button', { name: 'Сменить этап' }).dblclick();
      await gate.reached(1);
      await panel.getByRole('button', { name: 'Меняем этап…' }).click();
      expect(gate.held).toBe(1);
    } finally {
      gate.release();
    }
    await panel.waitFor({ state: 'detached' });
    expect(requests(`${P}/candidates/cand-001/status`)).toHaveLength(1);
    expect(requests(`${P}/candidates/cand-001/status`)[0]!.idempotency_key).toBeTruthy();
    expect(sidorov().status).toBe('approved');
    expect(sidorov().status_history).toHaveLength(before + 1);
    await page.context().close();
  });

  it('adds the note once', async () => {
    const page = await signedIn('recruiter', '/hiring/candidates/r/cand-001?p=cand-note:cand-001');
    const panel = page.getByRole('region', { name: 'Заметка о кандидате' });
    await panel.getByRole('textbox', { name: /^Заметка/ }).fill('Готов выйти с десятого числа');
    const before = sidorov().notes?.length ?? 0;

    const gate = hiring.server.hold({ method: 'POST', path: `${P}/candidates/cand-001/notes` });
    try {
      await panel.getByRole('button', { name: 'Добавить заметку' }).dblclick();
      await gate.reached(1);
      expect(gate.held).toBe(1);
    } finally {
      gate.release();
    }
    await panel.waitFor({ state: 'detached' });
    expect(requests(`${P}/candidates/cand-001/notes`)).toHaveLength(1);
    expect(requests(`${P}/candidates/cand-001/notes`)[0]!.idempotency_key).toBeTruthy();
    expect(sidorov().notes).toHaveLength(before + 1);
    await page.context().close();
  });
});

describe('the promotion dialog closed while its request is held', () => {
  it('opened again says the press is on the server, then that it went through, and one employee is made', async () => {
    const goncharovs = () =>
      hiring.server
        .state()
        .store('people')
        .employees.filter((e) => e.last_name === 'Гончаров' && e.first_name === 'Игорь');
    const page = await signedIn('hr', '/hiring/candidates/r/cand-002?tab=hiring');
    await page.getByRole('button', { name: 'Оформить сотрудником' }).click();
    const dialog = page.getByRole('dialog', { name: 'Оформить кандидата сотрудником?' });
    await dialog.getByLabel('Подтверждение кадров').fill('Принят по договору оказания услуг');

    const gate = hiring.server.hold({ method: 'POST', path: `${P}/candidates/cand-002/promote` });
    try {
      await dialog.getByRole('button', { name: 'Оформить', exact: true }).click();
      await gate.reached(1);
      await dialog.getByRole('button', { name: 'Отмена' }).click();
      await dialog.waitFor({ state: 'detached' });

      await page.getByRole('button', { name: 'Оформить сотрудником' }).click();
      await dialog
        .getByText('Прошлое нажатие ещё на сервере: ждём ответ. Второй раз не отправляем.')
        .waitFor();
      await dialog.getByRole('button', { name: 'Оформляем…' }).click();
      await dialog
        .getByText('Оформление уже отправлено, ждём ответ сервера. Второй раз не отправляем.')
        .waitFor();
      expect(gate.held).toBe(1);
    } finally {
      gate.release();
    }
    await dialog.getByText('Прошлое нажатие дошло: изменение записано.').waitFor();
    await dialog.getByRole('button', { name: 'Понятно' }).waitFor();
    expect(requests(`${P}/candidates/cand-002/promote`)).toHaveLength(1);
    expect(goncharovs()).toHaveLength(1);
    await page.context().close();
  });
});
