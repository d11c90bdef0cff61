// The employee card in the register's detail column: the tab in the address, the header's actions
// by right and state, the overview's rows, the blocked final settlement with its decisions, the
// payslip's month and its empty and two-entity forms, the documents refused to a role and firing.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as losses from '@/shared/api/endpoints/losses';
import * as payslip from '@/shared/api/endpoints/payslip';
import * as people from '@/shared/api/endpoints/people';
import { decimalString, kopecks } from '@/shared/api/types';
import { ApiError } from '@/shared/errors/api-error';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { peopleRouteAt } from '../route';
import { employeeOut } from '../test-kit/fixtures';
import { EmployeeCard } from './EmployeeCard';
import { ТЕКСТЫ_УВОЛЬНЕНИЯ } from './FireDialog';
import { ТЕКСТЫ_РЕШЕНИЯ } from './решение-по-долгу';

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  getEmployee: vi.fn(),
  listStatusHistory: vi.fn(),
  listDocuments: vi.fn(),
  fireEmployee: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/losses', async (original) => ({
  ...(await original<typeof losses>()),
  fetchFinalSettlement: vi.fn(),
  decideDebt: vi.fn(),
  fetchOpeningBalances: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/payslip', async (original) => ({
  ...(await original<typeof payslip>()),
  fetchPayslip: vi.fn(),
  exportPayslip: vi.fn(),
}));

const HR = ['core.employee.view', 'core.employee.edit', 'core.debt.view'];

const card = (over: Partial<people.EmployeeOut> = {}) =>
  employeeOut({
    display_name: 'Петров Иван Ильич',
    status: 'on_shift',
    employment_type_id: 'et-1',
    employment_type_title: 'Штатные',
    site_id: 'site-1',
    site_name: 'Склад «Меридиан»',
    region: 'Москва',
    guard_category: 5,
    birth_date: '1984-05-17',
    ...over,
  });

const notBlocked: losses.FinalSettlementOut = {
  employee_id: 'emp-9',
  is_fired: false,
  blocked: false,
  pending: [],
  decided: 0,
};

function CardAtAddress() {
  const l = useLocation();
  const route = peopleRouteAt(l.pathname, l.search)!;
  return <EmployeeCard employeeId={route.rowId!} route={route} />;
}
const open = (path: string) => renderAt(path, <CardAtAddress />);

beforeEach(() => {
  signIn(HR);
  vi.mocked(people.getEmployee).mockReset().mockResolvedValue(card());
  vi.mocked(people.listStatusHistory)
    .mockReset()
    .mockResolvedValue({ items: [], total: 0, generated_at: '' });
  vi.mocked(people.listDocuments).mockReset();
  vi.mocked(people.fireEmployee).mockReset();
  vi.mocked(losses.fetchFinalSettlement).mockReset().mockResolvedValue(notBlocked);
  vi.mocked(losses.decideDebt).mockReset();
  vi.mocked(losses.fetchOpeningBalances).mockReset().mockResolvedValue({ migrated: false });
  vi.mocked(payslip.fetchPayslip).mockReset();
});
afterEach(() => vi.useRealTimers());

const tabs = () => screen.getByRole('tablist', { name: 'Вкладки карточки' });

describe('the card frame', () => {
  it('reads "Человек" with no action while the card loads', () => {
    vi.mocked(people.getEmployee).mockReturnValue(new Promise(() => undefined));
    open('/people/employees/r/emp-9');
    expect(screen.getByRole('heading', { name: 'Человек' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Сменить статус' })).toBeNull();
  });

  it('opens the overview for an unknown tab and follows a press into the address, keeping the panels', async () => {
    open('/people/employees/r/emp-9?tab=зарплата&p=emp-edit:emp-9');
    expect(await screen.findByText('Кто это')).toBeInTheDocument();
    fireEvent.mouseDown(within(tabs()).getByRole('tab', { name: 'История статусов' }));
    await waitFor(() => expect(address()).toBe('/people/employees/r/emp-9?tab=history&p=emp-edit:emp-9'));
    expect(await screen.findByText('Статус ни разу не менялся')).toBeInTheDocument();
  });

  it('draws no "Доступ" without the right to accounts, and an empty body for its address', async () => {
    open('/people/employees/r/emp-9?tab=access');
    await screen.findByRole('heading', { name: /Петров Иван Ильич/ });
    expect(within(tabs()).queryByRole('tab', { name: 'Доступ' })).toBeNull();
    expect(within(tabs()).getAllByRole('tab')).toHaveLength(7);
    expect(screen.queryByText('Кто это')).toBeNull();
    expect(screen.queryByText(/Вкладка «Доступ»/)).toBeNull();
  });

  it('offers the settlement to a fired person and no firing; without the payroll right no settlement', async () => {
    signIn([...HR, 'core.payroll.view']);
    vi.mocked(people.getEmployee).mockResolvedValue(card({ status: 'fired', fired_at: null }));
    const { unmount } = open('/people/employees/r/emp-9');
    expect(await screen.findByRole('link', { name: 'Рассчитать' })).toHaveAttribute(
      'href',
      '/payroll/settlement?f.employee=emp-9',
    );
    expect(screen.queryByRole('button', { name: 'Уволить' })).toBeNull();
    expect(screen.getByText('история и долги сохранены')).toBeInTheDocument();
    unmount();

    signIn(HR);
    vi.mocked(people.getEmployee).mockResolvedValue(card());
    open('/people/employees/r/emp-9');
    await screen.findByRole('button', { name: 'Уволить' });
    expect(screen.queryByRole('link', { name: 'Рассчитать' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Править' })).toBeInTheDocument();
  });
});

describe('the overview', () => {
  it('has no birth-date row when the key is absent and says "не заполнена" for null', async () => {
    const { birth_date: _b, ...hidden } = card();
    vi.mocked(people.getEmployee).mockResolvedValue(hidden as people.EmployeeOut);
    const { unmount } = open('/people/employees/r/emp-9');
    await screen.findByText('Кто это');
    expect(screen.queryByText('Дата рождения')).toBeNull();
    unmount();

    vi.mocked(people.getEmployee).mockResolvedValue(card({ birth_date: null }));
    open('/people/employees/r/emp-9');
    expect(await screen.findByText('Дата рождения')).toBeInTheDocument();
    expect(screen.getByText('не заполнена')).toBeInTheDocument();
  });

  it('says "в программе нет" until the old debts are known to be transferred, then "нет"', async () => {
    const { unmount } = open('/people/employees/r/emp-9');
    expect(await screen.findByText('в программе нет')).toBeInTheDocument();
    unmount();
    vi.mocked(losses.fetchOpeningBalances).mockResolvedValue({ migrated: true });
    open('/people/employees/r/emp-9');
    expect(await screen.findByText('нет')).toBeInTheDocument();
  });
});

describe('the blocked final settlement', () => {
  const blocked: losses.FinalSettlementOut = {
    employee_id: 'emp-9',
    is_fired: true,
    blocked: true,
    decided: 1,
    pending: [
      {
        loss_type: 'advance',
        title: 'Аванс',
        cases: 1,
        people: 1,
        amount: kopecks(1_500_000),
        debt_id: 'debt-2',
      },
      { loss_type: 'uniform', title: 'Форма всего', cases: 2, people: 1, amount: kopecks(300_000) },
    ],
  };

  it('counts the debts, explains a row without a number, and refuses a second press while a decision is sent', async () => {
    vi.mocked(people.getEmployee).mockResolvedValue(card({ status: 'fired', fired_at: '2026-08-01' }));
    vi.mocked(losses.fetchFinalSettlement).mockResolvedValue(blocked);
    signIn([...HR, 'core.debt.decide']);
    let refuse!: (e: unknown) => void;
    vi.mocked(losses.decideDebt).mockReturnValueOnce(new Promise((_, reject) => (refuse = reject)));
    open('/people/employees/r/emp-9');
    expect(await screen.findByText('2 долга ждут решения; решено уже 1')).toBeInTheDocument();
    expect(screen.getByText(ТЕКСТЫ_РЕШЕНИЯ.безНомера)).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Принять решение' })).toHaveLength(1);

    fireEvent.click(screen.getByRole('button', { name: 'Принять решение' }));
    fireEvent.change(screen.getByLabelText('Основание решения'), { target: { value: 'Уехал, связи нет' } });
    fireEvent.click(screen.getByRole('button', { name: 'Оставить долг' }));
    fireEvent.click(screen.getByRole('button', { name: 'Оставить долг' }));
    expect(await screen.findByText(ТЕКСТЫ_РЕШЕНИЯ.ждём)).toBeInTheDocument();
    expect(losses.decideDebt).toHaveBeenCalledTimes(1);
    expect(losses.decideDebt).toHaveBeenCalledWith(
      'debt-2',
      'keep_active',
      'Уехал, связи нет',
      expect.any(String),
    );

    await act(async () =>
      refuse(
        new ApiError(
          {
            code: 'debt_closed',
            message: 'По этому долгу решение уже не нужно',
            next_action: 'Обновите карточку',
          },
          409,
        ),
      ),
    );
    expect(
      await screen.findByText('Решение не сохранено: По этому долгу решение уже не нужно. Обновите карточку'),
    ).toBeInTheDocument();
    expect(screen.getByLabelText('Основание решения')).toHaveValue('Уехал, связи нет');
  });

  it('is absent for a working person even when the server calls the settlement blocked', async () => {
    vi.mocked(losses.fetchFinalSettlement).mockResolvedValue({ ...blocked, is_fired: false });
    open('/people/employees/r/emp-9');
    await screen.findByText('Кто это');
    await waitFor(() => expect(losses.fetchFinalSettlement).toHaveBeenCalled());
    expect(screen.queryByText('Финальный расчёт заблокирован')).toBeNull();
  });
});

const часть = (le: string, name: string): payslip.PayslipPart => ({
  payroll_id: `pr-${le}`,
  payroll_employee_id: `pe-${le}`,
  legal_entity_id: le,
  legal_entity_name: name,
  status: 'approved',
  hours_fact: decimalString('120'),
  accruals_total: kopecks(3_000_000),
  official_total: kopecks(0),
  advance_total: kopecks(0),
  total_payout: kopecks(3_000_000),
  zeroed_by_cascade: false,
  unexplained: kopecks(0),
  tariff_lines: [],
  deductions: [],
});

describe('the payslip tab', () => {
  const stepper = () => screen.getByText('Месяц расчёта').parentElement!;

  it('opens on the previous month and leafs back across the year', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 0, 15, 12));
    vi.mocked(payslip.fetchPayslip).mockRejectedValue(
      new ApiError({ code: 'not_found', message: 'нет' }, 404),
    );
    open('/people/employees/r/emp-9?tab=payslip');
    await screen.findByText('Месяц расчёта');
    expect(within(stepper()).getByText('Декабрь 2025')).toBeInTheDocument();
    expect(payslip.fetchPayslip).toHaveBeenCalledWith('emp-9', { year: 2025, month: 12 });
    fireEvent.click(screen.getByRole('button', { name: 'Предыдущий месяц' }));
    expect(within(stepper()).getByText('Ноябрь 2025')).toBeInTheDocument();
  });

  it('shows a month without a calculation as empty, with no export or print, and the settlement with the right', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 9, 10, 12));
    signIn([...HR, 'core.payroll.view']);
    vi.mocked(payslip.fetchPayslip).mockRejectedValue(
      new ApiError({ code: 'not_found', message: 'нет' }, 404),
    );
    open('/people/employees/r/emp-9?tab=payslip');
    expect(await screen.findByText('За этот месяц расчёта нет')).toBeInTheDocument();
    expect(within(stepper()).getByText('Сентябрь 2026')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Расчёт за все месяцы' })).toHaveAttribute(
      'href',
      '/payroll/settlement?f.employee=emp-9',
    );
    expect(screen.queryByRole('button', { name: /Выгрузить/ })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Напечатать' })).toBeNull();
  });

  it('gives each legal entity its own section and the server sentence instead of a sum', async () => {
    vi.mocked(payslip.fetchPayslip).mockResolvedValue({
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      period_year: 2026,
      period_month: 7,
      parts: [часть('le-1', 'ООО «Зарн Охрана»'), часть('le-2', 'ООО «Зарн Северо-Запад»')],
      debts: [],
      advances: [],
      total_note: 'Общего итога нет: юрлица платят отдельно, каждое в свои дни',
    });
    const { container } = open('/people/employees/r/emp-9?tab=payslip');
    expect(
      await screen.findByText('Общего итога нет: юрлица платят отдельно, каждое в свои дни'),
    ).toBeInTheDocument();
    expect(container.querySelectorAll('[data-часть]')).toHaveLength(2);
    // The matcher folds the no-break spaces of the amounts into plain ones.
    expect(screen.getAllByText('30 000 ₽').length).toBe(4);
    expect(screen.queryByText('60 000 ₽')).toBeNull();
    expect(screen.getByRole('button', { name: 'Выгрузить расчётный лист' })).toBeInTheDocument();
    expect(container.querySelector('[data-печать="документ"] [data-печать="скрыть"]')).not.toBeNull();
  });
});

describe('the documents tab', () => {
  it('shows the refusal for a role without the right to documents, never an empty list', async () => {
    vi.mocked(people.listDocuments).mockRejectedValue(
      new ApiError({ code: 'forbidden', message: 'Документы сотрудников вам не открыты' }, 403),
    );
    open('/people/employees/r/emp-9?tab=documents');
    expect(await screen.findByText('Не удалось загрузить: документы человека')).toBeInTheDocument();
    expect(screen.getByText('Документы сотрудников вам не открыты')).toBeInTheDocument();
    expect(screen.queryByText('Документов не заведено')).toBeNull();
  });
});

describe('firing', () => {
  const dialog = () => screen.getByRole('dialog');

  it('refuses an incomplete date in the field and a blank reason, and sends once for a double press', async () => {
    let done!: (v: people.EmployeeOut) => void;
    vi.mocked(people.fireEmployee).mockReturnValueOnce(new Promise((resolve) => (done = resolve)));
    open('/people/employees/r/emp-9');
    fireEvent.click(await screen.findByRole('button', { name: 'Уволить' }));
    expect(within(dialog()).getByText(/Петров Иван Ильич\. Действие необратимо/)).toBeInTheDocument();
    fireEvent.change(within(dialog()).getByLabelText(/^Дата увольнения/), { target: { value: '31.08.20' } });
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Уволить' }));
    expect(within(dialog()).getByText(ТЕКСТЫ_УВОЛЬНЕНИЯ.дата)).toBeInTheDocument();
    expect(within(dialog()).getByText(ТЕКСТЫ_УВОЛЬНЕНИЯ.причина)).toBeInTheDocument();
    expect(people.fireEmployee).not.toHaveBeenCalled();

    fireEvent.change(within(dialog()).getByLabelText(/^Дата увольнения/), {
      target: { value: '31.08.2026' },
    });
    fireEvent.change(within(dialog()).getByLabelText(/^Причина увольнения/), {
      target: { value: ' по собственному желанию ' },
    });
    const fire = within(dialog()).getByRole('button', { name: 'Уволить' });
    fireEvent.click(fire);
    fireEvent.click(fire);
    expect(await within(dialog()).findByText(ТЕКСТЫ_УВОЛЬНЕНИЯ.ждём)).toBeInTheDocument();
    expect(people.fireEmployee).toHaveBeenCalledTimes(1);
    expect(people.fireEmployee).toHaveBeenCalledWith(
      'emp-9',
      { fired_at: '2026-08-31', reason: 'по собственному желанию' },
      expect.any(String),
    );
    await act(async () => done(card({ status: 'fired', fired_at: '2026-08-31' })));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('asks a person without the edit right to turn to HR, with only "Понятно"', async () => {
    signIn(['core.employee.view']);
    open('/people/employees/r/emp-9');
    fireEvent.click(await screen.findByRole('button', { name: 'Уволить' }));
    expect(within(dialog()).getByText('Уволить нельзя')).toBeInTheDocument();
    expect(within(dialog()).getByRole('button', { name: 'Понятно' })).toBeInTheDocument();
    expect(within(dialog()).queryByLabelText(/Причина увольнения/)).toBeNull();
  });
});
