// The official screen over a memory router and a scripted server: which period an address shows
// (the newest, a named one, one that appears after the registry is asked once more, one that is
// absent, a failed registry), creating the first period, the percents counted against the
// unfiltered grid, the previous period's rows that refuse to open while the next one loads, and
// «Показать все строки» in one navigation.
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OfficialGridOut, OfficialPeriodOut, OfficialRowOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { OfficialScreen, ПЕРИОД_ЕЩЁ_ЕДЕТ } from './OfficialScreen';

giveGridABox({ width: 1200 });

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const totals = {
  rows_count: 2,
  carried_in_rows: 0,
  unsettled_rows: 0,
  overpaid_rows: 0,
  unpaid_tranches: 0,
  refused_rows: 0,
  gross_official: 0,
  writ_amount: 0,
  payable: 0,
  paid: 0,
  planned: 0,
  carried_out: 0,
  balance: 0,
  unsettled_total: 0,
  overpaid_total: 0,
  unpaid_total: 0,
};

const period = (id: string, title: string): OfficialPeriodOut =>
  ({
    id,
    title,
    date_from: '2026-07-15',
    status: 'open',
    status_title: 'Открыт',
    payroll_year: 2026,
    payroll_month: 7,
    totals,
    can_edit: true,
    blocked_reason: null,
    version: 1,
  }) as unknown as OfficialPeriodOut;

const NEW = period('op-new', '15.07.2026 — 14.08.2026');
const OLD = period('op-old', '15.06.2026 — 14.07.2026');

const row = (id: string, name: string, over: Partial<Record<keyof OfficialRowOut, unknown>> = {}) =>
  ({
    id,
    employee_id: `emp-${id}`,
    employee_name: name,
    gross_official: 100_000,
    writ_percent: null,
    writ_amount: 0,
    payable: 100_000,
    paid: 0,
    planned: 0,
    carried_out: 0,
    balance: 100_000,
    state: 'can_pay',
    state_title: 'Можно выплачивать',
    note: null,
    is_carried_in: false,
    carry_refused_basis: null,
    tranches: [],
    version: 1,
    ...over,
  }) as unknown as OfficialRowOut;

const grid = (p: OfficialPeriodOut, rows: OfficialRowOut[], rows_total = rows.length): OfficialGridOut =>
  ({
    period: p,
    rows,
    weeks: [1],
    states: [
      { code: 'can_pay', title: 'Можно выплачивать' },
      { code: 'paid', title: 'Выплачено' },
    ],
    rows_shown: rows.length,
    rows_total,
    review: { nothing_to_check: true, summary: '' },
    can_edit: true,
    blocked_reason: null,
  }) as unknown as OfficialGridOut;

function Screen() {
  const { search } = useLocation();
  return <OfficialScreen search={parseSearch(search)} />;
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
  return {
    адрес: () => decodeURIComponent(router.state.location.pathname + router.state.location.search),
    router,
  };
}

const gridCalls = () =>
  server.calls.filter((c) => c.path.endsWith('/grid')).map((c) => `${c.path} ${c.query}`);

describe('which period the address shows', () => {
  it.each([
    ['no f.official', '/payroll/official'],
    ['an empty f.official', '/payroll/official?f.official='],
  ])('%s: the newest', async (_name, path) => {
    server.on('GET /api/v1/official/periods', list([NEW, OLD]));
    server.on('GET /api/v1/official/periods/op-new/grid', grid(NEW, [row('or-1', 'Белов Андрей')]));
    открыть(path);
    expect(await screen.findByText('Белов Андрей')).toBeTruthy();
    expect(gridCalls()).toEqual(['/api/v1/official/periods/op-new/grid ']);
  });

  it('a named period, never the newest in its place', async () => {
    server.on('GET /api/v1/official/periods', list([NEW, OLD]));
    server.on('GET /api/v1/official/periods/op-old/grid', grid(OLD, [row('or-9', 'Орлов Геннадий')]));
    открыть('/payroll/official?f.official=op-old');
    expect(await screen.findByText('Орлов Геннадий')).toBeTruthy();
    expect(gridCalls()).toEqual(['/api/v1/official/periods/op-old/grid ']);
  });

  it('a period created a moment ago: the registry is asked once more, then that period opens', async () => {
    const FRESH = period('op-fresh', '15.08.2026 — 14.09.2026');
    let asked = 0;
    server.on('GET /api/v1/official/periods', () => (++asked === 1 ? list([NEW]) : list([FRESH, NEW])));
    server.on('GET /api/v1/official/periods/op-fresh/grid', grid(FRESH, [row('or-1', 'Новиков Павел')]));
    открыть('/payroll/official?f.official=op-fresh');
    expect(await screen.findByText('Новиков Павел')).toBeTruthy();
    expect(asked).toBe(2);
    expect(gridCalls()).toEqual(['/api/v1/official/periods/op-fresh/grid ']);
  });

  it('a period the registry lacks after that one more answer is said to be absent', async () => {
    server.on('GET /api/v1/official/periods', list([NEW, OLD]));
    const { адрес } = открыть('/payroll/official?f.official=op-gone');
    expect(await screen.findByText('Периода по этой ссылке нет в списке')).toBeTruthy();
    expect(server.callsTo('GET /api/v1/official/periods')).toHaveLength(2);
    expect(gridCalls()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: `Открыть ${NEW.title}` }));
    expect(адрес()).toBe('/payroll/official?f.official=op-new');
  });

  it('a failed registry shows its error, never an empty registry', async () => {
    server.on('GET /api/v1/official/periods', { code: 'boom', message: 'Сервер недоступен' }, 503);
    открыть('/payroll/official');
    expect(await screen.findByText('Не удалось загрузить: реестр официальных периодов')).toBeTruthy();
    expect(screen.queryByText('Официальных периодов ещё нет')).toBeNull();
    expect(gridCalls()).toEqual([]);
  });
});

describe('creating the first period', () => {
  it('proposes the running period by today and opens the created one by its id', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 8, 14, 12));
    server.on('GET /api/v1/official/periods', list([]));
    server.on('POST /api/v1/official/periods', {
      ...NEW,
      id: 'op-2026-08',
      title: '15.08.2026 — 14.09.2026',
    });
    const { адрес } = открыть('/payroll/official');
    fireEvent.click(await screen.findByRole('button', { name: 'Завести период 15.08.2026 — 14.09.2026' }));
    await waitFor(() => expect(адрес()).toBe('/payroll/official?f.official=op-2026-08'));
    expect(server.callsTo('POST /api/v1/official/periods')[0]!.body).toEqual({ year: 2026, month: 8 });
    expect(screen.getByText('Период 15.08.2026 — 14.09.2026 заведён и открыт.')).toBeTruthy();
  });
});

describe('«Проставить проценты»', () => {
  it('counts the change against the unfiltered grid, so rows hidden by a filter are no work done', async () => {
    const a = row('or-1', 'Белов Андрей', { writ_percent: '25.00', state: 'paid' });
    const b = row('or-2', 'Гусев Олег', { writ_percent: '50.00' });
    server.on('GET /api/v1/official/periods', list([NEW]));
    server.on('GET /api/v1/official/periods/op-new/grid', (call: { query: URLSearchParams }) =>
      call.query.get('state') ? grid(NEW, [a], 2) : grid(NEW, [a, b]),
    );
    server.on('POST /api/v1/official/periods/op-new/apply-writs', grid(NEW, [a, b]));
    открыть('/payroll/official?f.state=paid');
    expect(await screen.findByText('Белов Андрей')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Проставить проценты' }));
    expect(
      await screen.findByText(
        'Ничего не изменилось: действующих исполнительных документов нет либо проценты уже стояли.',
      ),
    ).toBeTruthy();
    expect(gridCalls()).toContain('/api/v1/official/periods/op-new/grid ');
  });

  it('names the rows that changed and the overpaid ones', async () => {
    const a = row('or-1', 'Белов Андрей');
    server.on('GET /api/v1/official/periods', list([NEW]));
    server.on(
      'GET /api/v1/official/periods/op-new/grid',
      grid(NEW, [a, row('or-2', 'Гусев Олег', { balance: -500 })]),
    );
    server.on(
      'POST /api/v1/official/periods/op-new/apply-writs',
      grid(NEW, [
        { ...a, writ_percent: '25.00' } as OfficialRowOut,
        row('or-2', 'Гусев Олег', { balance: -500 }),
        row('or-3', 'Новый'),
      ]),
    );
    открыть('/payroll/official');
    fireEvent.click(await screen.findByRole('button', { name: 'Проставить проценты' }));
    expect(
      await screen.findByText(
        'Процент проставлен: строк изменилось 1. Строк с переплатой 1 — на них удержание не встаёт, разберите их вручную.',
      ),
    ).toBeTruthy();
  });
});

describe('the previous period left on screen', () => {
  it('refuses to open its rows with ПЕРИОД_ЕЩЁ_ЕДЕТ while the next period loads', async () => {
    server.on('GET /api/v1/official/periods', list([NEW, OLD]));
    server.on('GET /api/v1/official/periods/op-old/grid', grid(OLD, [row('or-9', 'Орлов Геннадий')]));
    server.on('GET /api/v1/official/periods/op-new/grid', () => new Promise(() => {}));
    const { router, адрес } = открыть('/payroll/official?f.official=op-old');
    expect(await screen.findByText('Орлов Геннадий')).toBeTruthy();
    await act(() => router.navigate('/payroll/official?f.official=op-new'));
    fireEvent.click(screen.getByRole('button', { name: 'Орлов Геннадий' }));
    expect(screen.getByText(ПЕРИОД_ЕЩЁ_ЕДЕТ)).toBeTruthy();
    expect(адрес()).toBe('/payroll/official?f.official=op-new');
  });
});

describe('a filter that leaves nothing', () => {
  it('«Показать все строки» removes the state and the search in one navigation', async () => {
    server.on('GET /api/v1/official/periods', list([NEW]));
    server.on('GET /api/v1/official/periods/op-new/grid', grid(NEW, [], 12));
    const { адрес, router } = открыть('/payroll/official?q=Зайцев&f.state=paid');
    expect(await screen.findByText('По этому отбору строк нет')).toBeTruthy();
    expect(screen.getByText('В периоде 12 строк, но ни одна не подходит под отбор.')).toBeTruthy();
    const переходы: string[] = [];
    router.subscribe((state) => переходы.push(state.location.search));
    fireEvent.click(screen.getByRole('button', { name: 'Показать все строки' }));
    expect(адрес()).toBe('/payroll/official');
    expect(переходы).toEqual(['']);
  });
});
