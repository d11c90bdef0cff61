// The row panel and the person panel over a scripted server: a row link into another period, an
// overpayment read as "Переплата" with its magnitude, an entered reversal counted above the list
// with its «Провести», the history newest first with a row of an unknown period last, and the
// warning about two writ orders in force.
import { render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OfficialPeriodOut, OfficialRowOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { EmployeePanel, строкиИстории } from './EmployeePanel';
import { TranchesPanel } from './TranchesPanel';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.edit', 'core.official.reverse_tranche']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const row = (over: Record<string, unknown> = {}) =>
  ({
    id: 'or-1',
    employee_id: 'e1',
    employee_name: 'Белов Андрей',
    payable: 1_000_000,
    paid: 1_500_000,
    planned: -300_000,
    balance: -500_000,
    carried_out: 0,
    tranche_count: 3,
    is_carried_in: false,
    carry_refused_basis: null,
    tranches: [
      {
        id: 't1',
        label: 'Основная выплата',
        kind: 'main',
        amount: 1_500_000,
        paid_at: '2026-08-01T09:00:00Z',
        is_reversed: false,
        reversal_of_id: null,
        reversal_basis: null,
      },
      {
        id: 't2',
        label: 'Неделя 2',
        kind: 'weekly',
        amount: 300_000,
        paid_at: '2026-08-02T09:00:00Z',
        is_reversed: true,
        reversal_of_id: null,
        reversal_basis: null,
      },
      {
        id: 't2-r',
        label: 'Сторно · Неделя 2',
        kind: 'weekly',
        amount: -300_000,
        paid_at: null,
        is_reversed: false,
        reversal_of_id: 't2',
        reversal_basis: 'выдали дважды',
      },
    ],
    ...over,
  }) as OfficialRowOut;

function mountRow(path: string) {
  server.on('GET /api/v1/official/periods/op-1/grid', {
    period: { id: 'op-1', title: '15.07.2026 — 14.08.2026', can_edit: true },
    rows: [row()],
    weeks: [1, 2],
    states: [],
  });
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter initialEntries={[path]}>
        <TranchesPanel id="or-1" onClose={() => {}} />
      </MemoryRouter>
    </Provider>,
  );
}

describe('the row panel', () => {
  it('reads an overpayment as "Переплата" with its magnitude and counts the entered reversal', async () => {
    mountRow('/payroll/official?f.official=op-1');
    await screen.findByText('Переплата');
    expect(screen.getByText('5 000 ₽')).toBeTruthy();
    expect(screen.queryByText('Остаток')).toBeNull();
    expect(screen.getByText(/^1 Сторно заведено, но не проведено\./)).toBeTruthy();
    const record = within(document.querySelector('[data-транш="t2-r"]') as HTMLElement);
    expect(record.getByText('заведён, не выдан · выдали дважды')).toBeTruthy();
    expect(record.getByRole('button', { name: 'Провести' })).toBeTruthy();
    expect(record.queryByRole('button', { name: 'Сторно' })).toBeNull();
    const reversed = within(document.querySelector('[data-транш="t2"]') as HTMLElement);
    expect(reversed.queryByRole('button', { name: /Сторно|Провести/ })).toBeNull();
  });

  it('a row not in the period of the address is said to be absent, not an error', async () => {
    server.on('GET /api/v1/official/periods/op-2/grid', {
      period: { id: 'op-2', title: 'x', can_edit: true },
      rows: [],
      weeks: [],
      states: [],
    });
    const { wrapper: Provider } = testQueryClient();
    render(
      <Provider>
        <MemoryRouter initialEntries={['/payroll/official?f.official=op-2']}>
          <TranchesPanel id="or-1" onClose={() => {}} />
        </MemoryRouter>
      </Provider>,
    );
    expect(await screen.findByText(/^Этой строки в открытом периоде нет\./)).toBeTruthy();
  });
});

describe('the person panel', () => {
  const period = (id: string, date_from: string) =>
    ({ id, date_from, title: `с ${date_from}` }) as OfficialPeriodOut;

  it('lists the newest period first and a row of an unknown period last', () => {
    const rows = [
      {
        id: 'a',
        official_period_id: 'op-dec',
        payable: 1,
        paid: 0,
        balance: 1,
        state_title: 'Можно',
        writ_percent: null,
        is_carried_in: false,
        carried_out: 0,
      },
      {
        id: 'b',
        official_period_id: 'op-lost',
        payable: 1,
        paid: 0,
        balance: 0,
        state_title: 'Можно',
        writ_percent: null,
        is_carried_in: false,
        carried_out: 0,
      },
      {
        id: 'c',
        official_period_id: 'op-jan',
        payable: 1,
        paid: 1,
        balance: -1,
        state_title: 'Выплачено',
        writ_percent: '70.00',
        writ_amount: 100,
        is_carried_in: true,
        carried_out: 0,
      },
    ] as unknown as OfficialRowOut[];
    const lines = строкиИстории(rows, [period('op-dec', '2026-12-15'), period('op-jan', '2027-01-15')]);
    expect(lines.map((l) => l.label)).toEqual(['с 2027-01-15', 'с 2026-12-15', 'период не нашёлся']);
    expect(lines[0]!.note.replace(/\u00a0/g, ' ')).toBe(
      'Выплачено · удержано 70.00 % — 1 ₽ · пришло переносом из прошлого периода',
    );
  });

  it('warns when two documents are in force', async () => {
    server.on('GET /api/v1/official/employees/e1', {
      employee_id: 'e1',
      employee_name: 'Белов Андрей',
      rows: [],
      totals: { payable: 0, unsettled_total: 0 },
      writ_orders: [
        {
          id: 'w1',
          percent: '25.00',
          basis: 'Алименты',
          date_from: '2026-01-01',
          date_to: null,
          is_active: true,
          document_number: null,
        },
        {
          id: 'w2',
          percent: '50.00',
          basis: 'Приказ',
          date_from: '2026-02-01',
          date_to: null,
          is_active: true,
          document_number: '7',
        },
      ],
    });
    server.on('GET /api/v1/official/periods', list([]));
    const { wrapper: Provider } = testQueryClient();
    render(
      <Provider>
        <MemoryRouter>
          <EmployeePanel id="e1" onClose={() => {}} />
        </MemoryRouter>
      </Provider>,
    );
    expect((await screen.findByRole('alert')).textContent).toMatch(
      /^Действующих документов 2: проценты складываются/,
    );
    expect(screen.getByText(/^В официальном контуре этого человека нет ни в одном периоде\./)).toBeTruthy();
  });
});
