// The registry screen, the debt card and the transfer panel over a memory router and a scripted
// server: the head that counts only the people who owe, the transfer button's one place before a
// transfer, the filtered wording, a failed
// registry that is never "not found", the repaid debt's actions, the schedule's refusals and its
// second press, and the transfer's plan kept equal to what will be written (a namesake choice asks
// again, a changed default kind drops the plan, a short basis and a second press send nothing).
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DebtOut, OpeningBalancesPlanOut } from '@/shared/api/endpoints/losses';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { долг, словариДолгов } from '../test-kit';
import { DebtsScreen } from './DebtsScreen';
import { DebtPanel, НЕ_НАЙДЕН, ТЕКСТЫ_ГРАФИКА } from './panels/DebtPanel';
import { OpeningBalancesPanel, ТЕКСТЫ_ПЕРЕНОСА } from './panels/OpeningBalancesPanel';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.debt.view', 'core.debt.edit', 'core.debt.write_off']);
  словариДолгов(server);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const debt = долг;

function Screen() {
  const { search } = useLocation();
  return <DebtsScreen search={parseSearch(search)} />;
}

function открыть(element: React.ReactNode, path = '/payroll/debts') {
  const router = createMemoryRouter([{ path: '/payroll/:view', element }], { initialEntries: [path] });
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
  return router;
}

/** A promise the test settles itself, to hold a request open. */

describe('the registry', () => {
  it('empty before any transfer: the transfer button stands only in the empty state', async () => {
    server.on('GET /api/v1/debts', list([]));
    const router = открыть(<Screen />);
    expect(await screen.findByText('В программе долгов пока нет')).toBeTruthy();
    expect(screen.getAllByRole('button', { name: /Перенести остатки/ })).toHaveLength(1);
    expect(screen.queryByText(/Долгов нет ни за кем/)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Перенести остатки' }));
    expect(router.state.location.search).toBe('?p=debts-transfer:sheet');
  });

  it('empty with only f.debtstate: the filtered wording, the state sent', async () => {
    server.on('GET /api/v1/debts', list([]));
    server.on('GET /api/v1/debts/opening-balances', { migrated: true });
    открыть(<Screen />, '/payroll/debts?f.debtstate=written_off');
    expect(await screen.findByText('По этому отбору долгов нет')).toBeTruthy();
    expect(screen.getByText('Снимите отбор, чтобы увидеть остальные долги.')).toBeTruthy();
    expect(server.callsTo('GET /api/v1/debts')[0]!.query.get('status')).toBe('written_off');
    await screen.findByRole('button', { name: 'Перенести остатки' });
  });

  it('the head counts the people who owe: repaid and written-off debts are left out', async () => {
    server.on(
      'GET /api/v1/debts',
      list([
        debt(),
        debt({ id: 'd-2', employee_id: 'e-2', outstanding: 0, status: 'repaid', is_blocking: false }),
        debt({ id: 'd-3', employee_id: 'e-3', outstanding: 0, status: 'written_off', is_blocking: false }),
      ]),
    );
    открыть(<Screen />);
    const подпись = await screen.findByText('Людей с долгом');
    expect(подпись.nextElementSibling?.textContent).toBe('1');
    expect(screen.getByText('1 долг у 1 человека')).toBeTruthy();
  });

  it('rows are links that push the debt card, the filters kept', async () => {
    server.on('GET /api/v1/debts', list([debt()]));
    открыть(<Screen />, '/payroll/debts?f.debt=uniform');
    const row = await screen.findByRole('link', { name: /Орлов Геннадий Петрович/ });
    expect(row.getAttribute('href')).toBe('/payroll/debts?f.debt=uniform&p=debt-card:d-1');
    expect(row.textContent).toContain('Форма · заведён 01.05.2026 · 1 000 ₽ в месяц');
    expect(screen.queryByText('Из чего сложился остаток')).toBeNull();
  });
});

describe('the debt card', () => {
  it('a failed registry shows the failure with «Повторить», never "not found"', async () => {
    server.on('GET /api/v1/debts', { code: 'network_error', message: 'Сервер недоступен' }, 503);
    открыть(<DebtPanel id="d-1" />);
    expect(await screen.findByText(/Не удалось загрузить: реестр долгов/)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Повторить' })).toBeTruthy();
    expect(screen.queryByText(НЕ_НАЙДЕН.title)).toBeNull();
  });

  it('a debt missing from the registry is "not found"', async () => {
    server.on('GET /api/v1/debts', list([debt({ id: 'd-2' })]));
    открыть(<DebtPanel id="d-1" />);
    expect(await screen.findByText(НЕ_НАЙДЕН.title)).toBeTruthy();
  });

  it('a repaid debt has neither write-off nor schedule, but keeps the person card', async () => {
    server.on(
      'GET /api/v1/debts',
      list([debt({ status: 'repaid', status_title: 'Погашен', outstanding: 0 })]),
    );
    server.on('GET /api/v1/debts/d-1/repayments', list([]));
    открыть(<DebtPanel id="d-1" />);
    const card = await screen.findByRole('link', { name: 'Карточка человека' });
    expect(card.getAttribute('href')).toBe('/people/employees/r/e-1?tab=debts');
    expect(screen.queryByRole('button', { name: 'Списать' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Изменить график' })).toBeNull();
    expect(await screen.findByText(/По этому долгу пока ничего не удерживали/)).toBeTruthy();
  });

  it('without the right the schedule form is words, not a form', async () => {
    signIn(['core.debt.view']);
    server.on('GET /api/v1/debts', list([debt()]));
    server.on('GET /api/v1/debts/d-1/repayments', list([]));
    открыть(<DebtPanel id="d-1" />);
    fireEvent.click(await screen.findByRole('button', { name: 'Изменить график' }));
    expect(screen.getByText(ТЕКСТЫ_ГРАФИКА.нетПрава)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Сохранить график' })).toBeNull();
  });

  it('a short basis is refused before sending; a second press while saving sends nothing', async () => {
    server.on('GET /api/v1/debts', list([debt()]));
    server.on('GET /api/v1/debts/d-1/repayments', list([]));
    const answer = deferred<DebtOut>();
    server.on('PUT /api/v1/debts/d-1/schedule', () => answer.promise);
    открыть(<DebtPanel id="d-1" />);
    fireEvent.click(await screen.findByRole('button', { name: 'Изменить график' }));
    await waitFor(() =>
      expect((screen.getByLabelText(/Сумма в месяц/) as HTMLInputElement).value).toBe('1\u00a0000'),
    );
    const basis = screen.getByLabelText(/Почему меняем/);
    fireEvent.change(basis, { target: { value: ' да ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить график' }));
    expect(await screen.findByText(ТЕКСТЫ_ГРАФИКА.основание)).toBeTruthy();
    expect(server.callsTo('PUT /api/v1/debts/d-1/schedule')).toHaveLength(0);

    fireEvent.change(basis, { target: { value: 'заявление' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить график' }));
    await screen.findByRole('button', { name: 'Сохраняем…' });
    fireEvent.click(screen.getByRole('button', { name: 'Сохраняем…' }));
    expect(await screen.findByText(ТЕКСТЫ_ГРАФИКА.ждём)).toBeTruthy();
    expect(server.callsTo('PUT /api/v1/debts/d-1/schedule')).toHaveLength(1);
    expect(server.callsTo('PUT /api/v1/debts/d-1/schedule')[0]!.body).toEqual({
      schedule_type: 'per_payroll',
      schedule_value: 100_000,
      basis: 'заявление',
    });
    await act(async () => answer.resolve(debt()));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Сохранить график' })).toBeNull());
  });
});

const plan = (rows: OpeningBalancesPlanOut['rows'], dry = true): OpeningBalancesPlanOut => {
  const ready = rows.filter((r) => r.state === 'ready' || r.state === 'written');
  return {
    dry_run: dry,
    rows,
    ready: ready.length,
    ready_total: ready.reduce((s, r) => s + r.amount, 0) as OpeningBalancesPlanOut['ready_total'],
    by_type: [],
    summary: dry ? `Готово: ${ready.length}` : `Перенесено: ${ready.length}`,
  };
};

/** The fake plan: "Иванов" is ambiguous until a person is chosen for it. */
function planFor(body: {
  dry_run: boolean;
  rows: { line: string; name: string; debt_type: string; amount: number; employee_id: string | null }[];
}) {
  return plan(
    body.rows.map((r, index) => ({
      index,
      line: r.line,
      state: r.name.startsWith('Иванов') && !r.employee_id ? 'ambiguous' : body.dry_run ? 'ready' : 'written',
      employee_id: r.employee_id,
      employee_name: r.name,
      debt_type: r.debt_type,
      debt_type_title: r.debt_type,
      amount: r.amount as OpeningBalancesPlanOut['ready_total'],
      reason: null,
      candidates: [
        { employee_id: 'e-7', label: 'Иванов Игорь Александрович' },
        { employee_id: 'e-8', label: 'Иванов Ильдар Дмитриевич' },
      ],
    })),
    body.dry_run,
  );
}

async function paste(text: string) {
  fireEvent.change(await screen.findByLabelText('Лист остатков из Excel'), { target: { value: text } });
  await waitFor(() =>
    expect(screen.getByRole('combobox', { name: /Юрлицо/ }).textContent).toBe('ООО «Зарн»'),
  );
  fireEvent.click(screen.getByRole('button', { name: 'Разобрать лист' }));
}

const planCalls = () => server.callsTo('POST /api/v1/debts/opening-balances');

describe('the transfer of opening balances', () => {
  it('a namesake choice asks the preview again at once, and the write carries the chosen person', async () => {
    server.on('POST /api/v1/debts/opening-balances', (call: { body: Parameters<typeof planFor>[0] }) =>
      planFor(call.body),
    );
    открыть(<OpeningBalancesPanel />);
    await paste('Орлов Г.\tформа\t1 000\nИванов И.\tбилеты\t2 000');
    expect(await screen.findByText('Однофамильцы: выберите, чей долг: 1')).toBeTruthy();
    fireEvent.click(screen.getByRole('combobox', { name: /Чей долг/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Иванов Игорь Александрович' }));
    await screen.findByRole('button', { name: /^Перенести 2\u00a0долга/ });
    expect(planCalls()).toHaveLength(2);
    expect(
      (planCalls()[1]!.body as { rows: { employee_id: string | null }[] }).rows.map((r) => r.employee_id),
    ).toEqual([null, 'e-7']);

    const basis = screen.getByLabelText('Основание');
    fireEvent.change(basis, { target: { value: ' лис ' } });
    fireEvent.click(screen.getByRole('button', { name: /^Перенести 2/ }));
    expect(await screen.findByText(ТЕКСТЫ_ПЕРЕНОСА.основание)).toBeTruthy();
    expect(planCalls()).toHaveLength(2);

    fireEvent.change(basis, { target: { value: 'лист' } });
    fireEvent.click(screen.getByRole('button', { name: /^Перенести 2/ }));
    expect(await screen.findByText('Перенесено: 2')).toBeTruthy();
    expect(planCalls()[2]!.body).toMatchObject({ dry_run: false, basis: 'лист', legal_entity_id: 'le-1' });
    expect((planCalls()[2]!.body as { rows: { employee_id: string | null }[] }).rows[1]!.employee_id).toBe(
      'e-7',
    );
    expect((screen.getByLabelText('Лист остатков из Excel') as HTMLTextAreaElement).value).toBe('');
  });

  it('a second press of «Перенести» while the write is pending sends nothing', async () => {
    const written = deferred<OpeningBalancesPlanOut>();
    server.on('POST /api/v1/debts/opening-balances', (call: { body: Parameters<typeof planFor>[0] }) =>
      call.body.dry_run ? planFor(call.body) : written.promise,
    );
    открыть(<OpeningBalancesPanel />);
    await paste('Орлов Г.\tформа\t1 000');
    fireEvent.change(await screen.findByLabelText('Основание'), { target: { value: 'лист за июль' } });
    fireEvent.click(screen.getByRole('button', { name: /^Перенести 1\u00a0долг/ }));
    fireEvent.click(await screen.findByRole('button', { name: 'Переносим…' }));
    expect(await screen.findByText(ТЕКСТЫ_ПЕРЕНОСА.ждём)).toBeTruthy();
    expect(planCalls().filter((c) => (c.body as { dry_run: boolean }).dry_run === false)).toHaveLength(1);
    await act(async () =>
      written.resolve(
        planFor({
          dry_run: false,
          rows: [{ line: 'x', name: 'Орлов Г.', debt_type: 'uniform', amount: 100_000, employee_id: null }],
        }),
      ),
    );
    expect(await screen.findByText('Перенесено: 1')).toBeTruthy();
  });

  it('changing the default kind drops the plan, so nothing stale can be written', async () => {
    server.on('POST /api/v1/debts/opening-balances', (call: { body: Parameters<typeof planFor>[0] }) =>
      planFor(call.body),
    );
    открыть(<OpeningBalancesPanel />);
    await paste('Орлов Г.;1 000');
    expect(await screen.findByText(/не сказано, за что долг/)).toBeTruthy();
    expect(screen.getByText(ТЕКСТЫ_ПЕРЕНОСА.ничегоНеРазобрано)).toBeTruthy();
    fireEvent.click(screen.getByRole('combobox', { name: /Вид долга для строк/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Заём' }));
    fireEvent.click(screen.getByRole('button', { name: 'Разобрать лист' }));
    await screen.findByRole('button', { name: /^Перенести 1\u00a0долг/ });
    expect((planCalls()[0]!.body as { rows: { debt_type: string }[] }).rows[0]!.debt_type).toBe('loan');

    fireEvent.click(screen.getByRole('combobox', { name: /Вид долга для строк/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Форма' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: /^Перенести/ })).toBeNull());
    expect(planCalls()).toHaveLength(1);
  });
});
