// The write-off modal: a short basis is refused on this side and nothing leaves; a long enough one
// is sent trimmed with the form's key and refreshes the person's debts and the payroll root; a
// second press while the first is on its way is refused with words and sends once; without the
// right the modal explains who writes off and sends nothing.
import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { kopecks } from '@/shared/api/types';
import { scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { WriteOffDialog, ТЕКСТЫ_СПИСАНИЯ } from './WriteOffDialog';

afterEach(() => vi.unstubAllGlobals());

const долг: DebtOut = {
  id: 'debt-1',
  employee_id: 'emp-1',
  employee_name: 'Образцов О. О.',
  legal_entity_id: 'le-1',
  debt_type: 'uniform',
  debt_type_title: 'Форма',
  initial_amount: kopecks(500_000),
  outstanding: kopecks(320_000),
  schedule_type: 'per_payroll',
  schedule_type_title: 'Сумма с выплаты',
  schedule_note: '1 000 ₽ с каждой выплаты',
  status: 'active',
  status_title: 'Действует',
  origin: 'Вручную',
  created_at: '2026-08-01T10:00:00Z',
  is_blocking: true,
};

function open(можно: boolean) {
  const { client, wrapper: _w } = testQueryClient();
  const invalidate = vi.spyOn(client, 'invalidateQueries');
  render(
    <QueryClientProvider client={client}>
      <WriteOffDialog долг={долг} employeeId="emp-1" можно={можно} />
    </QueryClientProvider>,
  );
  fireEvent.click(screen.getByRole('button', { name: 'Списать' }));
  return { invalidate };
}

const basis = () => screen.getByLabelText(/Основание списания/);
const submit = () => fireEvent.click(screen.getAllByRole('button', { name: /Списать|Списываем…/ }).at(-1)!);

describe('WriteOffDialog', () => {
  it('names the sum, refuses a basis of nine characters and sends nothing', () => {
    const server = scriptedServer();
    open(true);
    expect(screen.getByText('Списать долг?')).toBeInTheDocument();
    expect(screen.getByText(/Форма, остаток 3 200/)).toBeInTheDocument();
    fireEvent.change(basis(), { target: { value: '  123456789  ' } });
    submit();
    expect(screen.getByText(ТЕКСТЫ_СПИСАНИЯ.основание)).toBeInTheDocument();
    expect(server.calls).toHaveLength(0);
  });

  it('sends a trimmed basis once with the form key, refusing a second press with words', async () => {
    const server = scriptedServer();
    let release: (value: unknown) => void = () => undefined;
    server.on('POST /api/v1/debts/debt-1/write-off', () => new Promise((resolve) => (release = resolve)));
    const { invalidate } = open(true);
    fireEvent.change(basis(), { target: { value: '  уволен, взыскание невозможно ' } });
    submit();
    await screen.findByRole('button', { name: 'Списываем…' });
    submit();
    expect(screen.getByText(ТЕКСТЫ_СПИСАНИЯ.ждём)).toBeInTheDocument();
    release({ debt_id: 'debt-1', decision: 'write_off' });
    await waitFor(() => expect(screen.queryByText('Списать долг?')).not.toBeInTheDocument());
    const calls = server.callsTo('POST /api/v1/debts/debt-1/write-off');
    expect(calls).toHaveLength(1);
    expect(calls[0]!.body).toEqual({ basis: 'уволен, взыскание невозможно' });
    expect(calls[0]!.headers.get('Idempotency-Key')).toBeTruthy();
    const keys = invalidate.mock.calls.map(([f]) => f?.queryKey);
    expect(keys).toEqual(
      expect.arrayContaining([
        ['people', 'debts', 'emp-1'],
        ['people', 'final-settlement', 'emp-1'],
        ['payroll'],
      ]),
    );
  });

  it('keeps the key after a failed attempt, so the repeat is one write-off', async () => {
    const server = scriptedServer();
    server.on('POST /api/v1/debts/debt-1/write-off', { code: 'internal', message: 'сбой' }, 503);
    open(true);
    fireEvent.change(basis(), { target: { value: 'человек уволен, взыскать нечем' } });
    submit();
    await screen.findByText('сбой');
    submit();
    await waitFor(() => expect(server.callsTo('POST /api/v1/debts/debt-1/write-off')).toHaveLength(2));
    const [first, second] = server.callsTo('POST /api/v1/debts/debt-1/write-off');
    expect(second!.headers.get('Idempotency-Key')).toBe(first!.headers.get('Idempotency-Key'));
  });

  it('without the right explains who writes off and sends nothing', () => {
    const server = scriptedServer();
    open(false);
    expect(screen.getByText('Списать нельзя')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Понятно' }));
    expect(server.calls).toHaveLength(0);
  });
});
