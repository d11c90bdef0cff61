// The settlement tab over a memory router and a scripted server: the previous person's figures
// never show under the next person, a month step keeps the figures dimmed, two quick presses move a
// bound by two, a broken bound in the address is no bound, an unknown person is never remembered,
// the slow-connection line after 3 s, the choice list that aborts the previous text's request, the
// hours typed into a gap (one key per same hours, one request per double press, the timesheet left
// stale), and the totals' undetermined, partial and adjustment cases, and a debt without sheets
// that is drawn, never hidden under «Считать пока нечего».
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type {
  PayslipPeriodBlock,
  PayslipPeriodOut,
  PayslipPeriodTotals,
} from '@/shared/api/endpoints/payslip';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { isStale, пробелРасчёта } from '../test-kit';
import { SettlementScreen } from './SettlementScreen';
import { КЛЮЧ } from './тексты';

let server: ScriptedServer;
let fetchMock: ReturnType<typeof vi.fn>;
beforeEach(() => {
  sessionStorage.clear();
  server = scriptedServer();
  fetchMock = vi.mocked(fetch);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const ВСЕ = ['core.payroll.view', 'core.payroll.edit', 'core.timesheet.view', 'core.timesheet.edit'];

const итог = (p: Record<string, unknown> = {}): PayslipPeriodTotals =>
  ({
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    blocks: 1,
    hours: '240.00',
    accrued: 6_000_000,
    bonus: 0,
    accruals_total: 6_000_000,
    advance: 500_000,
    official_total: 0,
    tickets: 0,
    training: 0,
    fine: 0,
    uniform: 0,
    other_deductions: 0,
    deductions_total: 0,
    adjustment: 0,
    to_issue: 5_500_000,
    paid: 0,
    remaining: 5_500_000,
    remaining_unapproved: 0,
    overpaid: 0,
    ...p,
  }) as unknown as PayslipPeriodTotals;

const блок = (p: Record<string, unknown> = {}): PayslipPeriodBlock =>
  ({
    payroll_id: 'pr-1',
    payroll_employee_id: 'pe-1',
    period_year: 2026,
    period_month: 3,
    site_id: 's1',
    site_name: 'Склад',
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    number: 'ВД-1',
    status: 'approved',
    status_title: 'Утверждена',
    is_final: true,
    hours: '240.00',
    norm_hours: null,
    period_amount: null,
    rate: 250,
    accrued: 6_000_000,
    bonus: 0,
    accruals_total: 6_000_000,
    advance: 500_000,
    official_total: 0,
    tickets: 0,
    training: 0,
    fine: 0,
    uniform: 0,
    other_deductions: 0,
    deductions_total: 0,
    total_payout: 5_500_000,
    adjustment: 0,
    paid: 0,
    remaining: 5_500_000,
    overpaid: 0,
    payouts: [],
    calculated: true,
    zeroed_by_cascade: false,
    tariff_lines: [],
    accrual_extras: [],
    deductions: [],
    ...p,
  }) as unknown as PayslipPeriodBlock;

function документ(name: string, p: Partial<PayslipPeriodOut> = {}): PayslipPeriodOut {
  return {
    person: { employee_id: 'e1', name, status: 'fired', status_title: 'Уволен', fired_at: '2026-03-31' },
    period: { year_from: 2026, month_from: 1, year_to: 2026, month_to: 3, months: 3, is_default: true },
    blocks: [блок()],
    gaps: [],
    advances: [],
    uniform: [],
    tickets: [],
    training: [],
    fines: [],
    debts: [],
    totals: [итог()],
    warnings: [],
    notes: [],
    is_preliminary: false,
    preliminary_reasons: [],
    ...p,
  };
}

function Screen() {
  const { search } = useLocation();
  return <SettlementScreen search={parseSearch(search)} />;
}

function открыть(path: string) {
  const router = createMemoryRouter([{ path: '/payroll/:view', element: <Screen /> }], {
    initialEntries: [path],
  });
  const { client, wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
  return { router, client, адрес: () => `${router.state.location.pathname}${router.state.location.search}` };
}

function держать() {
  let отпустить!: (v: unknown) => void;
  const обещание = new Promise((r) => (отпустить = r));
  return { обещание, отпустить };
}

const путь = (id: string) => `GET /api/v1/payslip/${id}/period`;

describe('the person and the period', () => {
  it("never shows the previous person's figures under the next one; a month step keeps them dimmed", async () => {
    signIn(ВСЕ);
    server.on(путь('e1'), документ('Архипов Ильдар'));
    const { router } = открыть('/payroll/settlement?f.employee=e1');
    expect(await screen.findByRole('heading', { name: /Расчёт: Архипов Ильдар/ })).toBeTruthy();
    expect(sessionStorage.getItem(КЛЮЧ)).toBe('e1');

    const второй = держать();
    server.on(путь('e2'), () => второй.обещание);
    server.on('GET /api/v1/employees/e2', () => второй.обещание);
    await act(() => router.navigate('/payroll/settlement?f.employee=e2'));
    expect(screen.queryByText(/Архипов/)).toBeNull();
    expect(screen.queryByText('55 000')).toBeNull();
    expect(screen.getByRole('status', { name: 'Считаем расчёт' })).toBeTruthy();

    const шаг = держать();
    server.on(путь('e1'), () => шаг.обещание);
    await act(() => router.navigate('/payroll/settlement?f.employee=e1'));
    await act(() => router.navigate('/payroll/settlement?f.employee=e1&f.from=2025-12'));
    await waitFor(() =>
      expect(screen.getAllByText('Архипов Ильдар', { exact: false }).length).toBeGreaterThan(0),
    );
    expect(document.querySelector('[aria-busy="true"]')).not.toBeNull();
    await act(async () => шаг.отпустить(документ('Архипов Ильдар')));
  });

  it('moves a bound by two on two quick presses and ignores a broken bound in the address', async () => {
    signIn(ВСЕ);
    const ждём = держать();
    let первый = true;
    server.on(путь('e1'), () => {
      if (первый) {
        первый = false;
        return документ('Архипов Ильдар');
      }
      return ждём.обещание;
    });
    const { адрес } = открыть('/payroll/settlement?f.employee=e1&f.from=2026-13');
    await screen.findByRole('heading', { name: /Расчёт: Архипов/ });
    expect(server.callsTo(путь('e1'))[0]!.query.toString()).toBe('');
    const назад = screen.getByRole('button', { name: 'Предыдущий месяц, начала периода' });
    fireEvent.click(назад);
    fireEvent.click(назад);
    expect(адрес()).toBe('/payroll/settlement?f.employee=e1&f.from=2025-11');
    expect(screen.getByText('Ноябрь 2025')).toBeTruthy();
    await act(async () => ждём.отпустить(документ('Архипов Ильдар')));
  });

  it('says the period is still being determined before the first answer, and the end cannot pass the current month', async () => {
    signIn(ВСЕ);
    vi.useFakeTimers({ toFake: ['Date'], now: new Date(2026, 2, 15, 12, 0) });
    const ждём = держать();
    server.on(путь('e1'), () => ждём.обещание);
    const { адрес } = открыть('/payroll/settlement?f.employee=e1');
    fireEvent.click(await screen.findByRole('button', { name: 'Предыдущий месяц, начала периода' }));
    expect(screen.getByText('Период ещё определяется: подождите, пока расчёт построится.')).toBeTruthy();
    expect(адрес()).toBe('/payroll/settlement?f.employee=e1');
    await act(async () => ждём.отпустить(документ('Архипов Ильдар')));
    const вперёд = await screen.findByRole('button', {
      name: /^Следующий месяц, конца периода\. Дальше текущего месяца/,
    });
    fireEvent.click(вперёд);
    expect(screen.getByRole('status', { name: '' }).textContent ?? '').toBeDefined();
    expect(
      screen.getByText('Дальше текущего месяца расчёта не бывает: ведомостей за него ещё нет.'),
    ).toBeTruthy();
  });

  it('answers an unknown person with its own empty state and never remembers the id', async () => {
    signIn(ВСЕ);
    server.on(путь('zz'), { code: 'not_found', message: 'Сотрудник не найден' }, 404);
    server.on('GET /api/v1/employees/zz', { code: 'not_found', message: 'Сотрудник не найден' }, 404);
    открыть('/payroll/settlement?f.employee=zz');
    expect(await screen.findByText('Такого человека нет или он вам не виден')).toBeTruthy();
    expect(screen.getByText('не найден')).toBeTruthy();
    expect(screen.queryByRole('button', { name: /начала периода/ })).toBeNull();
    expect(sessionStorage.getItem(КЛЮЧ)).toBeNull();
  });

  it('adds the slow-connection line after 3 s of skeleton', async () => {
    signIn(ВСЕ);
    vi.useFakeTimers();
    server.on(путь('e1'), () => new Promise(() => {}));
    открыть('/payroll/settlement?f.employee=e1');
    expect(screen.getByRole('status', { name: 'Считаем расчёт' })).toBeTruthy();
    act(() => vi.advanceTimersByTime(2900));
    expect(screen.queryByText(/Связь медленная/)).toBeNull();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.getByText(/Связь медленная: расчёт ещё едет/)).toBeTruthy();
  });

  it("shows the empty document with the server's reason", async () => {
    signIn(ВСЕ);
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', { period: null, blocks: [], totals: [], empty_reason: 'Ведомостей нет' }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    expect(await screen.findByText('Считать пока нечего: Архипов Ильдар')).toBeTruthy();
    expect(screen.getByText('Ведомостей нет')).toBeTruthy();
    expect(screen.queryByRole('button', { name: /начала периода/ })).toBeNull();
  });
});

describe('a debt with no sheets', () => {
  const долг = {
    debt_type: 'uniform',
    debt_type_title: 'Форма',
    description: null,
    initial_amount: kopecks(1_770_000),
    outstanding: kopecks(1_770_000),
    schedule_value: 100_000,
    schedule_note: '1 000 ₽ в месяц',
    note: null,
  };
  const безВедомостей = {
    period: null,
    blocks: [],
    totals: [],
    empty_reason: 'Ведомостей нет',
    debts: [долг],
  } as Partial<PayslipPeriodOut>;

  it('a fired person’s open debt is the document, never «Считать пока нечего», and leads to the decision', async () => {
    signIn(ВСЕ);
    server.on(путь('e1'), документ('Архипов Ильдар', безВедомостей));
    открыть('/payroll/settlement?f.employee=e1');
    const таблица = await screen.findByRole('table', { name: 'Действующие долги' });
    expect(within(таблица).getByText('17 700')).toBeTruthy();
    expect(screen.queryByText(/Считать пока нечего/)).toBeNull();
    expect(
      screen.getByText(/^Пока по долгу не принято решение, окончательный расчёт с уволенным не провести/),
    ).toBeTruthy();
    expect(screen.getByRole('link', { name: 'Решить в карточке человека' }).getAttribute('href')).toBe(
      '/people/employees/r/e1',
    );
  });

  it('a working person’s debt is a schedule: shown, with no decision to take', async () => {
    signIn(ВСЕ);
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', {
        ...безВедомостей,
        person: {
          employee_id: 'e1',
          name: 'Архипов Ильдар',
          status: 'on_shift',
          status_title: 'На вахте',
          fired_at: null,
        },
      }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    expect(await screen.findByRole('table', { name: 'Действующие долги' })).toBeTruthy();
    expect(screen.queryByText(/Считать пока нечего/)).toBeNull();
    expect(screen.queryByRole('link', { name: 'Решить в карточке человека' })).toBeNull();
  });
});

describe('the choice screen', () => {
  it('asks on every keystroke, aborting the previous text, and offers a return only to a person it could fetch', async () => {
    signIn(ВСЕ);
    sessionStorage.setItem(КЛЮЧ, 'gone');
    server.on('GET /api/v1/employees/gone', { code: 'not_found', message: 'нет' }, 404);
    server.on('GET /api/v1/employees', (call: { query: URLSearchParams }) =>
      call.query.get('q') === 'Ар'
        ? list([
            { id: 'w', display_name: 'Арбузов Олег', status: 'on_shift', site_name: 'Склад' },
            {
              id: 'f',
              display_name: 'Архипов Ильдар',
              status: 'fired',
              fired_at: '2026-03-31',
              city: 'Казань',
            },
          ])
        : call.query.get('q') === 'А'
          ? new Promise(() => {})
          : list([{ id: 'f', display_name: 'Архипов Ильдар', status: 'fired', fired_at: null }]),
    );
    открыть('/payroll/settlement');
    expect(await screen.findByText('Уволенные')).toBeTruthy();
    expect(server.callsTo('GET /api/v1/employees')[0]!.query.toString()).toBe('status=fired&limit=50');
    expect(screen.queryByText(/Уволен \d/)).toBeNull();
    const поле = screen.getByLabelText('Найти человека');
    fireEvent.change(поле, { target: { value: 'А' } });
    fireEvent.change(поле, { target: { value: 'Ар' } });
    await waitFor(() => expect(screen.getAllByRole('link', { name: /Ар/ })).toHaveLength(2));
    expect(screen.getAllByRole('link', { name: /Ар/ }).map((р) => р.textContent)).toEqual([
      expect.stringContaining('Архипов Ильдар'),
      expect.stringContaining('Арбузов Олег'),
    ]);
    expect(screen.getByText('Уволен 31.03.2026')).toBeTruthy();
    const запросы = fetchMock.mock.calls.filter(([u]) => String(u).includes('/employees?'));
    const поА = запросы.find(([u]) => String(u).includes('q=%D0%90&') || String(u).endsWith('q=%D0%90'))!;
    expect((поА[1] as RequestInit).signal!.aborted).toBe(true);
    await waitFor(() => expect(server.callsTo('GET /api/v1/employees/gone')).toHaveLength(1));
    expect(screen.queryByText(/Вернуться к расчёту/)).toBeNull();
  });
});

const пробел = пробелРасчёта;

describe('hours typed into a gap', () => {
  it('sends one request per double press, reuses the key for the same hours and takes a new one for corrected hours', async () => {
    signIn(ВСЕ);
    server.on(путь('e1'), документ('Архипов Ильдар', { gaps: [пробел()] }));
    let отказ = true;
    server.on('PUT /api/v1/timesheets/s1/employees/e1/month-hours', () => {
      if (отказ) return Promise.reject(new TypeError('сеть'));
      return { warnings: [], payroll: { recalc_needed: true } };
    });
    открыть('/payroll/settlement?f.employee=e1');
    const поле = await screen.findByLabelText('Часы за месяц итогом: март 2026, Склад');
    fireEvent.change(поле, { target: { value: '745' } });
    fireEvent.click(screen.getByRole('button', { name: 'Внести часы' }));
    expect(screen.getByText('За март 2026 не бывает больше 744 часов: проверьте число.')).toBeTruthy();
    expect(поле.getAttribute('aria-invalid')).toBe('true');

    fireEvent.change(поле, { target: { value: '250,5' } });
    expect(screen.getByText('Больше нормы: проверьте число. Внести можно.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Внести часы' }));
    const окно = await screen.findByRole('dialog');
    expect(окно.textContent).toContain(
      'Внести 250,5\u00a0ч из\u00a0240\u00a0ч за март 2026 по объекту «Склад»?',
    );
    const внести = within(окно).getByRole('button', { name: 'Внести часы' });
    fireEvent.click(внести);
    fireEvent.click(внести);
    await within(окно).findByRole('alert');
    const путьЧасов = 'PUT /api/v1/timesheets/s1/employees/e1/month-hours';
    expect(server.callsTo(путьЧасов)).toHaveLength(1);
    expect(server.callsTo(путьЧасов)[0]!.body).toEqual({ hours: '250.5' });
    expect(server.callsTo(путьЧасов)[0]!.query.toString()).toBe('year=2026&month=3');

    fireEvent.click(within(окно).getByRole('button', { name: 'Внести часы' }));
    await waitFor(() => expect(server.callsTo(путьЧасов)).toHaveLength(2));
    await within(окно).findByRole('alert');
    const [первый, второй] = server.callsTo(путьЧасов).map((c) => c.headers.get('Idempotency-Key'));
    expect(второй).toBe(первый);

    fireEvent.click(within(окно).getByRole('button', { name: 'Отмена' }));
    fireEvent.change(поле, { target: { value: '240' } });
    fireEvent.click(screen.getByRole('button', { name: 'Внести часы' }));
    отказ = false;
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Внести часы' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const третий = server.callsTo(путьЧасов)[2]!;
    expect(третий.body).toEqual({ hours: '240' });
    expect(третий.headers.get('Idempotency-Key')).not.toBe(первый);
  });

  it('entered hours leave the month’s timesheet stale, so the grid opened next reads them', async () => {
    signIn(ВСЕ);
    server.on(путь('e1'), документ('Архипов Ильдар', { gaps: [пробел()] }));
    server.on('PUT /api/v1/timesheets/s1/employees/e1/month-hours', { warnings: [], payroll: null });
    const { client } = открыть('/payroll/settlement?f.employee=e1');
    const сетка = ['timesheet', 'grid', 's1', 2026, 3];
    client.setQueryData(сетка, { seeded: true });
    fireEvent.change(await screen.findByLabelText(/Часы за месяц итогом/), { target: { value: '240' } });
    fireEvent.click(screen.getByRole('button', { name: 'Внести часы' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Внести часы' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(isStale(client, сетка)).toBe(true);
  });

  it('hides the field behind "Изменить часы" when hours exist, and names who does what without the rights', async () => {
    signIn(['core.payroll.view', 'core.timesheet.edit']);
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', {
        gaps: [
          пробел({
            kind: 'hours_not_in_payroll',
            timesheet_hours: '252.00',
            step: {
              kind: 'recalculate_payroll',
              label: 'Пересчитать',
              year: 2026,
              month: 3,
              payroll_id: 'pr-1',
            },
          }),
        ],
      }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    fireEvent.click(await screen.findByRole('button', { name: 'Изменить часы' }));
    expect((screen.getByLabelText(/Часы за месяц итогом/) as HTMLInputElement).value).toBe('252');
    expect(screen.getByRole('button', { name: 'Заменить часы' })).toBeTruthy();
    expect(screen.getByText('Ведомость пересчитывает финансовый отдел.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Пересчитать ведомость' })).toBeNull();
    expect(screen.queryByText(/Пересчитывается вся ведомость/)).toBeNull();
  });
});

describe('the totals of a legal entity', () => {
  const текстИтога = () => document.querySelector('[data-итог-юрлица]')!.textContent!;

  it('an entity whose every sheet is uncalculated and in work: dashes, the reasons once, paid still a number', async () => {
    signIn(ВСЕ);
    const б = { calculated: false, is_final: false, status_title: 'Черновик', remaining: 0, paid: 0 };
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', {
        blocks: [
          блок({ ...б, not_counted: 'не заполнен тариф' }),
          блок({ ...б, payroll_id: 'pr-2', not_counted: 'не заполнен тариф' }),
        ],
        totals: [итог({ remaining: 0, paid: 0 })],
        is_preliminary: true,
        preliminary_reasons: ['ведомость ещё не утверждена'],
      }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    expect(await screen.findByText('Итог пока не посчитан')).toBeTruthy();
    expect(screen.getAllByText('Не заполнен тариф')).toHaveLength(1);
    expect(screen.getByText('сколько платить, пока неизвестно')).toBeTruthy();
    expect(текстИтога()).not.toContain('55 000');
    expect(screen.queryByText('Итог предварительный')).toBeNull();
    expect(
      screen
        .getByRole('link', { name: 'Открыть назначения человека: тариф заполняют там' })
        .getAttribute('href'),
    ).toBe('/people/employees/r/e1?tab=assignments');
  });

  it('an approved sheet and an uncalculated one: the numbers stand, partial, one of two', async () => {
    signIn(ВСЕ);
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', {
        blocks: [
          блок(),
          блок({
            payroll_id: 'pr-2',
            calculated: false,
            is_final: false,
            not_counted: 'часы не проставлены',
          }),
        ],
        totals: [итог()],
      }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    expect(await screen.findByText('по посчитанному, итог неполный')).toBeTruthy();
    expect(screen.getByText(/Ведомостей без расчёта: 1 из 2\./)).toBeTruthy();
    expect(текстИтога()).toContain('55\u00a0000');
  });

  it('an adjustment of −500 kopecks is a sixth term worth 5, and two entities are titled by name', async () => {
    signIn(ВСЕ);
    server.on(
      путь('e1'),
      документ('Архипов Ильдар', {
        blocks: [
          блок({ adjustment: -500 }),
          блок({ payroll_id: 'pr-9', legal_entity_id: 'le-2', legal_entity_name: 'ООО «Бастион»' }),
        ],
        totals: [
          итог({ adjustment: -500 }),
          итог({ legal_entity_id: 'le-2', legal_entity_name: 'ООО «Бастион»' }),
        ],
      }),
    );
    открыть('/payroll/settlement?f.employee=e1');
    const метка = await screen.findByText('− Удержано сверх строк');
    expect(метка.nextElementSibling!.textContent).toBe('5');
    expect(screen.getByRole('heading', { name: 'ООО «Бастион»' })).toBeTruthy();
    expect(screen.queryByRole('heading', { name: 'Итого за всё время' })).toBeNull();
    expect(screen.getByRole('heading', { name: 'Месяцы и объекты: ООО «Бастион»' })).toBeTruthy();
  });
});
