// The deductions tab over a memory router and a scripted server: the empty month before a transfer
// leads to the transfer panel, a person without the debts right is not asked for the flag and gets
// the plain wording with no action, uncalculated sheets lead to that month's pay sheets, and a
// chosen kind drops the "Из чего" column and the people without that kind.
import { fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DeductionsReportOut } from '@/shared/api/endpoints/reports';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { DeductionsScreen } from './DeductionsScreen';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  server.on('GET /api/v1/legal-entities', list([]));
  server.on('GET /api/v1/debts/opening-balances', { migrated: false });
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const report = (over: Partial<DeductionsReportOut> = {}) =>
  ({
    period_year: 2026,
    period_month: 7,
    kinds: [],
    items: [],
    total: 0,
    sheets: 4,
    sheets_calculated: 4,
    generated_at: '2026-08-01T09:00:00Z',
    ...over,
  }) as DeductionsReportOut;

function Screen() {
  const { search } = useLocation();
  return <DeductionsScreen search={parseSearch(search)} />;
}

function открыть(path: string) {
  const router = createMemoryRouter([{ path: '/payroll/:view', element: <Screen /> }], {
    initialEntries: [path],
  });
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
  return router;
}

describe('an empty month', () => {
  it('nothing withheld before a transfer leads to the transfer panel', async () => {
    signIn(['core.payroll.view', 'core.report.view', 'core.debt.view']);
    server.on('GET /api/v1/reports/deductions', report());
    открыть('/payroll/deductions?f.period=2026-07');
    const link = await screen.findByRole('link', { name: 'Перенести остатки долгов' });
    expect(link.getAttribute('href')).toBe('/payroll/debts?p=debts-transfer:sheet');
    expect(screen.getByText('За июль 2026 ничего не удержано')).toBeTruthy();
    expect(server.callsTo('GET /api/v1/reports/deductions')[0]!.query.toString()).toBe('year=2026&month=7');
  });

  it('without the debts right the flag is not asked and no action is offered', async () => {
    signIn(['core.payroll.view', 'core.report.view']);
    server.on('GET /api/v1/reports/deductions', report());
    открыть('/payroll/deductions?f.period=2026-07');
    expect(await screen.findByText(/Это ответ расчёта, а не пропуск/)).toBeTruthy();
    expect(screen.queryByRole('link', { name: 'Перенести остатки долгов' })).toBeNull();
    expect(server.callsTo('GET /api/v1/debts/opening-balances')).toHaveLength(0);
  });

  it('sheets not calculated lead to that month’s pay sheets', async () => {
    signIn(['core.payroll.view', 'core.report.view']);
    server.on('GET /api/v1/reports/deductions', report({ sheets_calculated: 0 }));
    открыть('/payroll/deductions?f.period=2026-07');
    const link = await screen.findByRole('link', { name: 'Открыть ведомости за июль 2026' });
    expect(link.getAttribute('href')).toBe('/payroll/sheets?f.period=2026-07');
  });
});

it('a chosen kind hides "Из чего" and the people without it; the month step keeps the kind', async () => {
  signIn(['core.payroll.view', 'core.report.view']);
  server.on(
    'GET /api/v1/reports/deductions',
    report({
      kinds: [
        { code: 'uniform', title: 'Форма', total: 100_000, people: 1 },
        { code: 'advance', title: 'Аванс', total: 500_000, people: 1 },
      ] as unknown as DeductionsReportOut['kinds'],
      items: [
        {
          employee_id: 'e-1',
          employee_name: 'Орлов Г.',
          sites: ['Склад'],
          amounts: { uniform: 100_000 },
          total: 100_000,
        },
        {
          employee_id: 'e-2',
          employee_name: 'Белов А.',
          sites: ['ТЦ'],
          amounts: { advance: 500_000 },
          total: 500_000,
        },
      ] as unknown as DeductionsReportOut['items'],
      total: 600_000,
      sheets_calculated: 2,
    } as Partial<DeductionsReportOut>),
  );
  const router = открыть('/payroll/deductions?f.deduction=uniform&f.period=2026-07');
  expect(await screen.findByRole('heading', { name: 'Форма: июль 2026' })).toBeTruthy();
  expect(screen.queryByRole('columnheader', { name: 'Из чего' })).toBeNull();
  expect(screen.getByRole('link', { name: 'Орлов Г.' })).toBeTruthy();
  expect(screen.queryByRole('link', { name: 'Белов А.' })).toBeNull();
  expect(
    screen.getByText('Посчитано ведомостей: 2 из 4. В остальных удержания появятся после расчёта.'),
  ).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: /^Предыдущий месяц/ }));
  expect(router.state.location.search).toBe('?f.deduction=uniform&f.period=2026-06');
});
