// The debts tab as a person sees it: no ticket, no ticket block; an empty list before the old
// debts were transferred offers the transfer sheet; a repaid debt and an active one at zero carry
// no write-off; the manual debt without the right opens nothing and says who creates debts; a
// second press of the uniform issue while the first runs is refused with words and one issue is
// sent with the form's key.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as losses from '@/shared/api/endpoints/losses';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { kopecks } from '@/shared/api/types';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { debtOut } from '../../test-kit/fixtures';
import { DebtsTab } from './DebtsTab';
import { ТЕКСТЫ_ДОЛГОВ } from './правила';

vi.mock('@/shared/api/endpoints/losses', async (original) => ({
  ...(await original<typeof losses>()),
  fetchEmployeeDebts: vi.fn(),
  fetchOpeningBalances: vi.fn(),
  fetchTicketState: vi.fn(),
  fetchUniformItems: vi.fn(),
  fetchUniformIssues: vi.fn(),
  issueUniform: vi.fn(),
}));

const employee = { id: 'emp-9', display_name: 'Петров Иван Ильич' } as EmployeeOut;

const долг = debtOut;

beforeEach(() => {
  vi.mocked(losses.fetchTicketState).mockResolvedValue({ has_ticket: false } as losses.TicketState);
  vi.mocked(losses.fetchOpeningBalances).mockResolvedValue({ migrated: false } as losses.OpeningBalancesOut);
  vi.mocked(losses.fetchUniformIssues).mockResolvedValue({ items: [], total: 0 } as never);
  vi.mocked(losses.fetchUniformItems).mockResolvedValue({
    items: [{ id: 'cap', code: 'cap', title: 'Кепка', price: kopecks(50_000), sort_order: 1 }],
    total: 1,
  } as never);
});
afterEach(() => vi.clearAllMocks());

const open = () => renderAt('/people/employees/r/emp-9?tab=debts', <DebtsTab employee={employee} />);

describe('DebtsTab', () => {
  it('shows no ticket block without a ticket and offers the transfer for an empty list', async () => {
    signIn(['core.debt.view']);
    vi.mocked(losses.fetchEmployeeDebts).mockResolvedValue({ items: [], total: 0 } as never);
    open();
    await screen.findByRole('link', { name: 'Перенести остатки листом' });
    expect(screen.getByRole('link', { name: 'Перенести остатки листом' })).toHaveAttribute(
      'href',
      '/payroll/debts?p=debts-transfer:sheet',
    );
    expect(screen.queryByText('Билет')).not.toBeInTheDocument();
  });

  it('offers the write-off only for an active debt with a remainder', async () => {
    signIn(['core.debt.view', 'core.debt.write_off']);
    vi.mocked(losses.fetchEmployeeDebts).mockResolvedValue({
      items: [
        долг({ id: 'd-1' }),
        долг({ id: 'd-2', status: 'repaid', outstanding: kopecks(0), is_blocking: false }),
        долг({ id: 'd-3', outstanding: kopecks(0), is_blocking: false }),
      ],
      total: 3,
    } as never);
    open();
    await screen.findByText('Погашен');
    expect(screen.getAllByRole('button', { name: 'Списать' })).toHaveLength(1);
    expect(document.querySelector('[data-долг="d-1"]')?.textContent).toContain('Списать');
  });

  it('without the right a manual debt opens nothing and says who creates debts', async () => {
    signIn(['core.debt.view']);
    vi.mocked(losses.fetchEmployeeDebts).mockResolvedValue({ items: [], total: 0 } as never);
    open();
    fireEvent.click(await screen.findByRole('button', { name: 'Завести долг' }));
    expect(screen.getByText(ТЕКСТЫ_ДОЛГОВ.безПраваДолга)).toBeInTheDocument();
    expect(screen.queryByLabelText(/Сумма долга/)).not.toBeInTheDocument();
  });

  it('refuses a second issue press while the first runs and sends one issue with the key', async () => {
    signIn(['core.debt.view', 'core.debt.edit']);
    vi.mocked(losses.fetchEmployeeDebts).mockResolvedValue({ items: [], total: 0 } as never);
    let release: (v: losses.UniformIssueOut) => void = () => undefined;
    vi.mocked(losses.issueUniform).mockImplementation(() => new Promise((resolve) => (release = resolve)));
    open();
    fireEvent.click(await screen.findByRole('button', { name: 'Выдать форму' }));
    const больше = await screen.findByRole('button', { name: 'Больше: Кепка' });
    fireEvent.click(больше);
    fireEvent.click(больше);
    fireEvent.click(screen.getByRole('button', { name: 'Меньше: Кепка' }));
    expect(document.querySelector('[data-итог-выдачи]')?.textContent).toContain('500');
    fireEvent.click(screen.getByRole('button', { name: 'Оформить выдачу' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Оформляем…' }));
    expect(screen.getByText(ТЕКСТЫ_ДОЛГОВ.ждёмВыдачу)).toBeInTheDocument();
    expect(losses.issueUniform).toHaveBeenCalledTimes(1);
    expect(vi.mocked(losses.issueUniform).mock.calls[0]).toEqual([
      { employee_id: 'emp-9', lines: [{ uniform_item_id: 'cap', quantity: 1 }] },
      expect.any(String),
    ]);
    release({ id: 'i-1' } as losses.UniformIssueOut);
    await waitFor(() =>
      expect(screen.queryByRole('button', { name: 'Оформить выдачу' })).not.toBeInTheDocument(),
    );
  });
});
