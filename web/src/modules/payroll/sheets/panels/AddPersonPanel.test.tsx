// The add-person panel over a scripted server: on the administrative sheet there is no switch and
// no assignment, a sum of 0 is refused, the lone person found is picked by itself and a double
// press sends one row; on a site sheet the lone assignment is picked, typing in the search clears
// the choice, and the refusals come in their order; a sheet that failed to load offers a retry and
// no form.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import type { PayrollGridOut } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ведомость, итогиВедомости } from '../test-kit';
import { AddPersonPanel, ОТКАЗЫ_ДОБАВЛЕНИЯ } from './AddPersonPanel';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.payroll.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const сетка = (over: Partial<PayrollGridOut['payroll']> = {}): PayrollGridOut => ({
  payroll: ведомость({ id: 'S', ...over }),
  template: null,
  columns: [],
  employees: [],
  totals: итогиВедомости(),
  calculated: true,
});
const человек = (id: string, display_name: string) =>
  ({ id, display_name, status: 'on_shift', fired_at: null }) as EmployeeOut;
const назначение = (id: string, over: Partial<AssignmentOut> = {}) =>
  ({
    id,
    employee_id: 'e1',
    site_name: 'Склад',
    post_name: 'Пост 1',
    date_from: '2026-07-05',
    period_amount: 8_500_000 as Kopecks,
    ...over,
  }) as AssignmentOut;

function mount(grid: PayrollGridOut | null, onClose = vi.fn()) {
  if (grid) server.on('GET /api/v1/payroll/S', grid);
  else server.on('GET /api/v1/payroll/S', { code: 'internal_error', message: 'Сервер упал' }, 500);
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter>
        <AddPersonPanel id="S" onClose={onClose} />
      </MemoryRouter>
    </Provider>,
  );
  return onClose;
}

const отказ = () => document.querySelector('[data-отказ]')?.textContent;
const нажать = () => fireEvent.click(screen.getByRole('button', { name: /Добавить в ведомость|Добавляем…/ }));
const ввести = (id: string, value: string) =>
  fireEvent.change(document.getElementById(id)!, { target: { value } });

describe('the administrative sheet', () => {
  it('no switch, only the sum; 0 refused; the lone person picked; a double press sends one row', async () => {
    server.on('GET /api/v1/employees', list([человек('e1', 'Орлова Анна')]));
    let ответить: (v: unknown) => void = () => {};
    server.on('POST /api/v1/payroll/S/rows', () => new Promise((r) => (ответить = r)));
    const onClose = mount(сетка({ site_id: null, site_name: null, is_administrative: true }));
    await screen.findByText('Аппарат управления · Черновик');
    expect(document.getElementById('add-person-salary')).toBeNull();
    expect(document.getElementById('add-person-assignment')).toBeNull();
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /^Человек/ }).textContent).toBe('Орлова Анна'),
    );
    ввести('add-person-amount', '0');
    нажать();
    expect(отказ()).toBe(ОТКАЗЫ_ДОБАВЛЕНИЯ.сумма);
    ввести('add-person-amount', '30 000');
    нажать();
    await screen.findByRole('button', { name: 'Добавляем…' });
    нажать();
    expect(server.callsTo('POST /api/v1/payroll/S/rows')).toHaveLength(1);
    expect(server.callsTo('POST /api/v1/payroll/S/rows')[0]!.body).toEqual({
      employee_id: 'e1',
      row_type: 'salary',
      accrued: 3_000_000,
    });
    // the row is a creation with no version to guard it: it carries the form's key
    expect(server.callsTo('POST /api/v1/payroll/S/rows')[0]!.headers.get('Idempotency-Key')).toBeTruthy();
    ответить({ id: 'new' });
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
  });
});

describe('a site sheet', () => {
  it('refuses without a person, picks the lone assignment, clears the choice on typing', async () => {
    server.on('GET /api/v1/employees', (call: { query: URLSearchParams }) =>
      list(
        call.query.get('q')
          ? [человек('e1', 'Орлова Анна')]
          : [человек('e1', 'Орлова Анна'), человек('e2', 'Титов Борис')],
      ),
    );
    server.on(
      'GET /api/v1/employees/e1/assignments',
      list([назначение('as-1', { site_name: 'Склад «Север»' })]),
    );
    server.on('POST /api/v1/payroll/S/rows', { id: 'new' });
    const onClose = mount(сетка());
    await screen.findByText('Объект S · Черновик');
    expect(screen.getByRole('combobox', { name: /^Назначение/ }).textContent).toBe(
      'сначала выберите человека',
    );
    нажать();
    expect(отказ()).toBe(ОТКАЗЫ_ДОБАВЛЕНИЯ.человек);
    ввести('add-person-search', 'орл');
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /^Человек/ }).textContent).toBe('Орлова Анна'),
    );
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /^Назначение/ }).textContent).toBe(
        'Склад «Север» · Пост 1 · с 05.07.2026 · 85\u00a0000\u00a0₽ за период',
      ),
    );
    ввести('add-person-search', '');
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /^Человек/ }).textContent).toBe('выберите человека'),
    );
    expect(screen.getByRole('combobox', { name: /^Назначение/ }).textContent).toBe(
      'сначала выберите человека',
    );
    ввести('add-person-search', 'орл');
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /^Назначение/ }).textContent).toMatch(/^Склад «Север»/),
    );
    нажать();
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(server.callsTo('POST /api/v1/payroll/S/rows')[0]!.body).toEqual({
      employee_id: 'e1',
      assignment_id: 'as-1',
    });
  });

  it('the salary switch asks for a sum instead of an assignment', async () => {
    server.on('GET /api/v1/employees', list([человек('e1', 'Орлова Анна'), человек('e2', 'Титов Борис')]));
    mount(сетка());
    await screen.findByText('Объект S · Черновик');
    fireEvent.click(document.getElementById('add-person-salary')!);
    expect(document.getElementById('add-person-assignment')).toBeNull();
    expect(screen.getByText('Оклад не делится на часы: сумма идёт в начисление как есть.')).toBeTruthy();
  });

  it('a sheet that failed to load offers a retry and no form', async () => {
    mount(null);
    await screen.findByText('Сервер упал');
    expect(document.getElementById('add-person-search')).toBeNull();
    server.on('GET /api/v1/payroll/S', сетка());
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    await screen.findByText('Объект S · Черновик');
  });
});
