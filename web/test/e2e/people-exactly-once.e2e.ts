// Writes of the people section that must happen once, end to end in Chromium against the fake
// server, each as the role that does the work: the administrator stops a bulk invitation in the
// middle and no link is issued after the person in hand, the panel saying how many were issued;
// HR presses a state change twice and one change with its key reaches the server.
// Decisions:
// - Every test starts from the seeded organisation (a reset) and signs in anew.
// - The middle of the run is held at a gate on the accounts' writes, so «Отмена» is pressed while
//   the first person's request is on its way on any machine, however slow.
// - What was issued is read from the server's log: the screen could hide a link that was issued.
import { describe, expect, it } from 'vitest';
import { inviteFirstThree, peopleRun } from './people-kit';

const run = peopleRun();
const { signedIn } = run;

const invites = () =>
  run.server.log.filter((e) => e.method === 'POST' && /^\/api\/v1\/users\/[^/]+\/invite$/.test(e.path));
const createdAccounts = () => run.server.log.filter((e) => e.method === 'POST' && e.path === '/api/v1/users');

describe('a bulk invitation stopped in the middle', () => {
  it('issues no link after the person in hand and says how many were issued', async () => {
    const page = await signedIn('admin', '/people/employees');
    const { panel, names } = await inviteFirstThree(page);
    for (const name of names) await panel.getByText(name, { exact: true }).waitFor();
    await panel.getByRole('group', { name: 'Роли' }).getByLabel('Охранник').check();

    const gate = run.server.hold({ method: 'POST', prefix: '/api/v1/users' });
    try {
      await panel.getByRole('button', { name: 'Выдать ссылки (3)' }).click();
      await gate.reached(1);
      await panel.getByRole('button', { name: 'Отмена' }).click();
      await panel
        .getByText('Останавливаем: дождёмся ответа по тому, кто уже в работе, дальше не пойдём.')
        .waitFor();
    } finally {
      gate.release();
    }
    await panel.getByText(/^Раздачу остановили после 1 из 3: ссылок выдано 1\./).waitFor();
    await panel.getByText(names[0]!, { exact: true }).waitFor();
    expect(await panel.getByText('не дошли: раздачу остановили раньше').count()).toBe(2);

    // The results stand only once the run has ended, so the log is final here.
    expect(invites()).toHaveLength(1);
    expect(createdAccounts().length).toBeLessThanOrEqual(1);
    await panel.getByRole('button', { name: 'Готово' }).click();
    await panel.waitFor({ state: 'detached' });
    await page.context().close();
  });
});

describe('a state change pressed twice', () => {
  it('sends one change with its key and refuses the second press in words', async () => {
    const page = await signedIn('hr', '/people/employees/r/emp-0001');
    await page.getByRole('heading', { name: 'Иванов Сергей Петрович', exact: false }).waitFor();
    await page.getByRole('button', { name: 'Сменить статус' }).click();
    const panel = page.getByRole('region', { name: 'Смена статуса' });
    await panel.getByText('Иванов Сергей Петрович · сейчас «На вахте»').waitFor();
    await panel.getByLabel('Новый статус').click();
    await page.getByRole('option', { name: 'Резерв' }).click();

    const route = '/api/v1/employees/emp-0001/status';
    const gate = run.server.hold({ method: 'POST', prefix: route });
    try {
      await panel.getByRole('button', { name: 'Сменить статус' }).click();
      await gate.reached(1);
      await panel.getByRole('button', { name: 'Меняем статус…' }).click();
      await panel
        .getByText('Статус уже меняется, ждём ответ сервера. Второй запрос не отправляем.')
        .waitFor();
    } finally {
      gate.release();
    }
    await page.getByText('Состояние изменено').waitFor();
    await panel.waitFor({ state: 'detached' });
    const changes = run.server.log.filter((e) => e.method === 'POST' && e.path === route);
    expect(changes).toHaveLength(1);
    expect(changes[0]!.idempotency_key).toBeTruthy();
    await page.context().close();
  });
});
