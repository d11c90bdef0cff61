// The section's hooks with a real query client against a scripted fetch: what each read asks, under
// which root it lives and that the root's staleness reads it again, the entries other sections read
// by literal key, two scopes never sharing an answer, that a switched-off read asks nothing, what
// each change puts into the cache or makes stale, the toasts with their counts, and that only the
// single payment mark carries a key.
// Decision: a read's key is pinned only by its root and by what must tell two answers apart; the
// rest of the tuple is the hook's own business, except where another section reads the same entry.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { decimalString, kopecks } from '@/shared/api/types';
import { list } from '@test/unit/answers';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import {
  timesheetKeys,
  useCancelOpeningBalances,
  useClosePeriod,
  useCopyDay,
  useDebtsRegistry,
  useDebtsReport,
  useDeductions,
  useEmployeeMonths,
  useExtendAssignmentsBulk,
  useFillByPlan,
  useGenerate,
  useGrid,
  useLossesReport,
  useMarkPaid,
  useMarkPaidBulk,
  useOnShiftUnassigned,
  usePayoutRegister,
  usePayrollSummary,
  usePayrollTrend,
  usePeriods,
  usePlanOpeningBalances,
  useRepayments,
  useReopenPeriod,
  useReverseFact,
  useSetCell,
  useSetCells,
  useSetDebtSchedule,
  useSetEntryMode,
  useSetMonthTotals,
  useSetShiftType,
  useSetTimesheetNote,
  useSetTimesheetStatus,
  useStaffing,
} from './queries';
import { isStale, lastToast } from './test-kit';

let server: ScriptedServer;
let client: QueryClient;
let wrapper: ReturnType<typeof testQueryClient>['wrapper'];
let keys: ReturnType<typeof testQueryClient>['keys'];

beforeEach(() => {
  server = scriptedServer();
  ({ client, wrapper, keys } = testQueryClient());
});
afterEach(() => {
  client.clear();
  vi.unstubAllGlobals();
});

const AUG = { year: 2026, month: 8 };
const toast = () => lastToast(client);
const stale = (key: readonly unknown[]) => isStale(client, key);
/** Seeds an answer under each key, so a test can tell which ones a change made stale. */
const seed = (...ключи: (readonly unknown[])[]) =>
  ключи.forEach((key) => client.setQueryData(key, { seeded: true }));
const gridOf = (version: number) => ({
  period: { version },
  days: [],
  rows: [],
  can_edit: true,
  blocked_reason: null,
});

describe('reads: root, request and staleness', () => {
  it.each([
    {
      name: 'people on shift, all sites',
      useRead: () => useOnShiftUnassigned(null),
      route: 'GET /api/v1/assignments/on-shift-unassigned',
      root: 'timesheet',
      query: '',
    },
    {
      name: 'people on shift of one site',
      useRead: () => useOnShiftUnassigned('s-1'),
      route: 'GET /api/v1/assignments/on-shift-unassigned',
      root: 'timesheet',
      query: 'site_id=s-1',
    },
    {
      name: 'the month list with a search',
      useRead: () => usePeriods(AUG, 'Склад'),
      route: 'GET /api/v1/timesheets',
      root: 'timesheet',
      query: 'year=2026&month=8&q=%D0%A1%D0%BA%D0%BB%D0%B0%D0%B4',
    },
    {
      name: 'the month list',
      useRead: () => usePeriods(AUG),
      route: 'GET /api/v1/timesheets',
      root: 'timesheet',
      query: 'year=2026&month=8',
    },
    {
      name: "a person's months",
      useRead: () => useEmployeeMonths('emp-1'),
      route: 'GET /api/v1/timesheets/employees/emp-1/months',
      root: 'timesheet',
      query: '',
    },
    {
      name: "a site's grid",
      useRead: () => useGrid('s-1', AUG),
      route: 'GET /api/v1/timesheets/s-1/grid',
      root: 'timesheet',
      query: 'year=2026&month=8',
    },
    {
      name: 'the debts registry, filtered',
      useRead: () => useDebtsRegistry({ legal_entity_id: 'le-1', debt_type: 'uniform', only_active: true }),
      route: 'GET /api/v1/debts',
      root: 'payroll',
      query: 'legal_entity_id=le-1&debt_type=uniform&only_active=true',
    },
    {
      name: 'the debts registry with the switch off',
      useRead: () => useDebtsRegistry({ only_active: false }),
      route: 'GET /api/v1/debts',
      root: 'payroll',
      query: 'only_active=false',
    },
    {
      name: 'repayments of a debt',
      useRead: () => useRepayments('d-1'),
      route: 'GET /api/v1/debts/d-1/repayments',
      root: 'payroll',
      query: '',
    },
    {
      name: "today's staffing (the sites section)",
      useRead: () => useStaffing(),
      route: 'GET /api/v1/reports/staffing',
      root: 'payroll',
      query: '',
    },
    {
      name: "a month's staffing of a customer",
      useRead: () => useStaffing({ year: 2026, month: 8, customer_id: 'c-1' }),
      route: 'GET /api/v1/reports/staffing',
      root: 'payroll',
      query: 'year=2026&month=8&customer_id=c-1',
    },
    {
      name: 'the payroll summary of a site',
      useRead: () => usePayrollSummary(2026, 8, { site_id: 's-1' }),
      route: 'GET /api/v1/reports/payroll-summary',
      root: 'payroll',
      query: 'year=2026&month=8&site_id=s-1',
    },
    {
      name: 'twelve months of cost',
      useRead: () => usePayrollTrend(2026, 8, { legal_entity_id: 'le-1' }),
      route: 'GET /api/v1/reports/payroll-trend',
      root: 'payroll',
      query: 'year=2026&month=8&months=12&legal_entity_id=le-1',
    },
    {
      name: 'the payout register',
      useRead: () => usePayoutRegister(2026, 8),
      route: 'GET /api/v1/reports/payouts',
      root: 'payroll',
      query: 'year=2026&month=8',
    },
    {
      name: 'the debts report',
      useRead: () => useDebtsReport(2026, 8, 'le-2'),
      route: 'GET /api/v1/reports/debts',
      root: 'payroll',
      query: 'year=2026&month=8&legal_entity_id=le-2',
    },
    {
      name: 'the losses report',
      useRead: () => useLossesReport(2026, 8),
      route: 'GET /api/v1/reports/losses',
      root: 'payroll',
      query: 'year=2026&month=8',
    },
    {
      name: "the month's deductions",
      useRead: () => useDeductions(AUG, undefined),
      route: 'GET /api/v1/reports/deductions',
      root: 'payroll',
      query: 'year=2026&month=8',
    },
  ] as const)('$name', async ({ useRead, route, root, query }) => {
    server.on(route, list([]));
    const { result } = renderHook(useRead as () => { isSuccess: boolean }, { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(server.calls.map((c) => `${c.method} ${c.path}`)).toEqual([route]);
    expect(server.calls[0]!.query.toString()).toBe(query);
    expect(keys().map((key) => key[0])).toEqual([root]);
    // Whatever makes the root stale reads it again; the other root leaves it alone.
    await act(() => client.invalidateQueries({ queryKey: [root === 'payroll' ? 'timesheet' : 'payroll'] }));
    expect(server.calls).toHaveLength(1);
    await act(() => client.invalidateQueries({ queryKey: [root] }));
    await waitFor(() => expect(server.calls).toHaveLength(2));
  });

  it('the entries other sections read by their literal keys are the ones these hooks fill', async () => {
    server.on('GET /api/v1/reports/staffing', { sites: [] });
    server.on('GET /api/v1/timesheets/employees/emp-1/months', list([]));
    const { result } = renderHook(() => [useStaffing(), useEmployeeMonths('emp-1')] as const, { wrapper });
    await waitFor(() => expect(result.current.every((read) => read.isSuccess)).toBe(true));
    // The sites section's staffing of today, and the person card's months.
    // The answer is read by its record's shape, which adds its absent list of rows as empty.
    expect(client.getQueryData(['payroll', 'staffing', null, null, null, null, null])).toMatchObject({
      sites: [],
    });
    expect(client.getQueryData(['timesheet', 'employee-months', 'emp-1'])).toEqual(list([]));
  });

  it.each([
    {
      name: 'two sites of the summary',
      route: 'GET /api/v1/reports/payroll-summary',
      useReads: () => {
        usePayrollSummary(2026, 8, { site_id: 's-1' });
        usePayrollSummary(2026, 8, { site_id: 's-2' });
      },
    },
    {
      name: 'the same id as a customer and as a site',
      route: 'GET /api/v1/reports/staffing',
      useReads: () => {
        useStaffing({ customer_id: 'x' });
        useStaffing({ site_id: 'x' });
      },
    },
    {
      name: 'two months of the trend',
      route: 'GET /api/v1/reports/payroll-trend',
      useReads: () => {
        usePayrollTrend(2026, 8);
        usePayrollTrend(2026, 9);
      },
    },
    {
      name: 'the month list with a search and without',
      route: 'GET /api/v1/timesheets',
      useReads: () => {
        usePeriods(AUG, 'Склад');
        usePeriods(AUG);
      },
    },
    {
      name: 'deductions of two legal entities',
      route: 'GET /api/v1/reports/deductions',
      useReads: () => {
        useDeductions(AUG, 'le-1');
        useDeductions(AUG, 'le-2');
      },
    },
  ])('$name are two questions: two entries, two requests', async ({ route, useReads }) => {
    server.on(route, list([]));
    renderHook(useReads, { wrapper });
    await waitFor(() => expect(server.calls).toHaveLength(2));
    expect(keys()).toHaveLength(2);
  });

  it('the registry with no filter and with the switch off share one entry', async () => {
    server.on('GET /api/v1/debts', list([]));
    renderHook(
      () => {
        useDebtsRegistry();
        useDebtsRegistry({ only_active: false });
      },
      { wrapper },
    );
    await waitFor(() => expect(keys()).toHaveLength(1));
    await act(async () => {});
    expect(server.calls).toHaveLength(1);
    expect(server.calls[0]!.query.toString()).toBe('only_active=false');
  });

  it('sends nothing while switched off, and says «нет» for a missing id', async () => {
    renderHook(
      () => {
        useGrid(null, AUG);
        useEmployeeMonths(null);
        useOnShiftUnassigned('s-1', false);
        useStaffing({}, false);
        usePayrollSummary(2026, 8, {}, false);
        usePayrollTrend(2026, 8, {}, false);
        usePayoutRegister(2026, 8, {}, false);
        useDebtsReport(2026, 8, undefined, false);
        useLossesReport(2026, 8, false);
      },
      { wrapper },
    );
    await act(async () => {});
    expect(server.calls).toEqual([]);
    expect(keys()).toEqual(
      expect.arrayContaining([
        ['timesheet', 'grid', 'нет', 2026, 8],
        ['timesheet', 'employee-months', 'нет'],
      ]),
    );
  });

  it("switching the staffing month asks for the new month and keeps the old month's answer on screen", async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.on('GET /api/v1/reports/staffing', async (call: ScriptedCall) => {
      if (call.query.get('month') === '9') await held;
      return { month: call.query.get('month') };
    });
    const { result, rerender } = renderHook(({ month }) => useStaffing({ year: 2026, month }), {
      wrapper,
      initialProps: { month: 8 },
    });
    await waitFor(() => expect(result.current.data).toMatchObject({ month: '8' }));
    rerender({ month: 9 });
    await waitFor(() => expect(server.calls).toHaveLength(2));
    expect(result.current.isPlaceholderData).toBe(true);
    expect(result.current.data).toMatchObject({ month: '8' });
    release();
    await waitFor(() => expect(result.current.data).toMatchObject({ month: '9' }));
  });
});

describe('timesheet writes', () => {
  const GRID = timesheetKeys.сетка('s-1', AUG);
  const PERIODS = timesheetKeys.периоды(AUG);
  const OTHER = ['timesheet', 'employee-months', 'emp-1'];
  const cell = {
    assignment_id: 'a-1',
    work_date: '2026-08-03',
    hours: decimalString('12'),
    mark: 'worked' as const,
  };

  it('one cell puts the answered grid into the cache and makes only the periods stale, silently', async () => {
    seed(GRID, PERIODS, OTHER);
    server.on('PUT /api/v1/timesheets/s-1/cell', gridOf(7));
    const { result } = renderHook(() => useSetCell('s-1', AUG), { wrapper });
    await act(() => result.current.mutateAsync(cell));
    expect(client.getQueryData(GRID)).toEqual(gridOf(7));
    expect(stale(GRID)).toBe(false);
    expect(stale(PERIODS)).toBe(true);
    expect(stale(OTHER)).toBe(false);
    expect(server.calls).toHaveLength(1);
    expect(server.calls[0]!.query.toString()).toBe('year=2026&month=8');
    expect(toast()).toBeNull();
  });

  it.each([
    [
      'three cells',
      () => useSetCells('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/cells',
      [cell, cell, cell],
      '3\u00a0смены отмечены',
    ],
    [
      'one cell in bulk',
      () => useSetCells('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/cells',
      [cell],
      '1\u00a0смена отмечена',
    ],
    [
      'five month totals',
      () => useSetMonthTotals('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/month-totals',
      Array(5).fill({ assignment_id: 'a', hours: '1' }),
      '5\u00a0итогов записано',
    ],
    [
      'two month totals',
      () => useSetMonthTotals('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/month-totals',
      Array(2).fill({ assignment_id: 'a', hours: '1' }),
      '2\u00a0итога записано',
    ],
  ] as const)('%s put the grid and count what was sent', async (_name, hook, route, variables, words) => {
    seed(GRID, PERIODS);
    server.on(route, gridOf(3));
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync(variables));
    expect(client.getQueryData(GRID)).toEqual(gridOf(3));
    expect(toast()).toEqual({ что: words });
  });

  it.each([
    [
      'the entry mode',
      () => useSetEntryMode('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/entry-mode',
      'by_shift',
    ],
    [
      'the shift type',
      () => useSetShiftType('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/shift-type',
      { assignment_id: 'a', shift_type: null },
    ],
    [
      'the status',
      () => useSetTimesheetStatus('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/status',
      { status: 'review', version: 2 },
    ],
    [
      'the note',
      () => useSetTimesheetNote('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/note',
      { note: 'Смены сверены', version: 2 },
    ],
  ] as const)('%s puts the grid, silently', async (_name, hook, route, variables) => {
    seed(GRID);
    server.on(route, gridOf(4));
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync(variables));
    expect(client.getQueryData(GRID)).toEqual(gridOf(4));
    expect(toast()).toBeNull();
  });

  it.each([
    [
      'building the schedule',
      () => useGenerate('s-1', AUG),
      'POST /api/v1/timesheets/s-1/generate',
      { created: 0 },
      { что: '0\u00a0смен в графике' },
    ],
    [
      'building 21 shifts',
      () => useGenerate('s-1', AUG),
      'POST /api/v1/timesheets/s-1/generate',
      { created: 21 },
      { что: '21\u00a0смена в графике' },
    ],
    [
      'filling by plan',
      () => useFillByPlan('s-1', AUG),
      'POST /api/v1/timesheets/s-1/fill-by-plan',
      { filled: 11 },
      { что: '11\u00a0смен отмечено' },
    ],
    [
      'copying a day',
      () => useCopyDay('s-1', AUG),
      'POST /api/v1/timesheets/s-1/copy-day',
      { filled: 4 },
      null,
    ],
  ] as const)('%s makes the whole timesheet stale', async (_name, hook, route, answer, words) => {
    seed(GRID, PERIODS, OTHER, ['payroll']);
    server.on(route, answer);
    const { result } = renderHook(hook as () => { mutateAsync: (v?: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync());
    for (const key of [GRID, PERIODS, OTHER]) expect(stale(key)).toBe(true);
    expect(stale(['payroll'])).toBe(false);
    expect(toast()).toEqual(words);
  });

  it('copying a day with no day given lets the server choose', async () => {
    server.on('POST /api/v1/timesheets/s-1/copy-day', {});
    const { result } = renderHook(() => useCopyDay('s-1', AUG), { wrapper });
    await act(() => result.current.mutateAsync(undefined));
    await act(() => result.current.mutateAsync('2026-08-03'));
    expect(server.calls.map((c) => c.body)).toEqual([{ source_date: null }, { source_date: '2026-08-03' }]);
  });

  it.each([
    [
      'closing',
      () => useClosePeriod('s-1', AUG),
      'POST /api/v1/timesheets/s-1/close',
      5,
      { version: 5 },
      { что: 'Табель закрыт', подробность: 'Правка ячеек больше не принимается' },
    ],
    [
      'reopening',
      () => useReopenPeriod('s-1', AUG),
      'POST /api/v1/timesheets/s-1/reopen',
      { version: 5, basis: 'Ошибка в часах' },
      { version: 5, basis: 'Ошибка в часах' },
      { что: 'Табель открыт заново', подробность: 'Основание записано в журнал' },
    ],
  ] as const)('%s puts the grid and confirms', async (_name, hook, route, variables, body, words) => {
    server.on(route, gridOf(6));
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync(variables));
    expect(server.calls[0]!.body).toEqual(body);
    expect(client.getQueryData(GRID)).toEqual(gridOf(6));
    expect(toast()).toEqual(words);
  });

  it.each([
    [
      'the status',
      () => useSetTimesheetStatus('s-1', AUG),
      'PUT /api/v1/timesheets/s-1/status',
      { status: 'review', version: 1 },
    ],
    ['closing', () => useClosePeriod('s-1', AUG), 'POST /api/v1/timesheets/s-1/close', 1],
    [
      'reopening',
      () => useReopenPeriod('s-1', AUG),
      'POST /api/v1/timesheets/s-1/reopen',
      { version: 1, basis: 'Ошибка' },
    ],
  ] as const)(
    'a stale version on %s makes the grid stale at once; another refusal does not',
    async (_name, hook, route, variables) => {
      seed(GRID);
      server.on(route, { code: 'validation_error', message: 'Нет основания' }, 422);
      const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
        wrapper,
      });
      await act(() => expect(result.current.mutateAsync(variables)).rejects.toMatchObject({ status: 422 }));
      expect(stale(GRID)).toBe(false);
      server.on(route, { code: 'conflict', message: 'Табель уже изменили' }, 409);
      await act(() => expect(result.current.mutateAsync(variables)).rejects.toMatchObject({ status: 409 }));
      expect(stale(GRID)).toBe(true);
    },
  );

  it('a stale version on the note reads nothing by itself, so the typed text is not replaced', async () => {
    seed(GRID, ['timesheet', 'periods', 2026, 8, '']);
    server.on('PUT /api/v1/timesheets/s-1/note', { code: 'conflict', message: 'Табель уже изменили' }, 409);
    const { result } = renderHook(() => useSetTimesheetNote('s-1', AUG), { wrapper });
    await act(() =>
      expect(result.current.mutateAsync({ note: 'Моя заметка', version: 1 })).rejects.toMatchObject({
        status: 409,
      }),
    );
    expect([stale(GRID), stale(['timesheet', 'periods', 2026, 8, ''])]).toEqual([false, false]);
  });

  it('the bulk extension refreshes timesheet, people, organisation and cases, with no toast', async () => {
    seed(
      GRID,
      ['people', 'employees', {}],
      ['org', 'sites', {}],
      ['cases', 'queue'],
      ['payroll', 'grid', 'pr-1'],
    );
    server.on('POST /api/v1/assignments/extend/bulk', { extended: 2, skipped: [], summary: 'Продлено 2' });
    const { result } = renderHook(() => useExtendAssignmentsBulk(), { wrapper });
    await act(() => result.current.mutateAsync({ assignment_ids: ['a', 'b'], date_to: null }));
    for (const key of [GRID, ['people', 'employees', {}], ['org', 'sites', {}], ['cases', 'queue']])
      expect(stale(key)).toBe(true);
    expect(stale(['payroll', 'grid', 'pr-1'])).toBe(false);
    expect(toast()).toBeNull();
  });
});

describe('debts', () => {
  const ROOTS = [
    ['payroll', 'summary'],
    ['people', 'employees'],
    ['debts', 'opening-balances'],
    ['money', 'dashboard'],
    ['cases', 'queue'],
  ];

  it.each([
    [
      'a preview of the transfer',
      () => usePlanOpeningBalances(),
      'POST /api/v1/debts/opening-balances',
      true,
    ],
    ['the transfer written', () => usePlanOpeningBalances(), 'POST /api/v1/debts/opening-balances', false],
    [
      'a preview of the cancellation',
      () => useCancelOpeningBalances(),
      'POST /api/v1/debts/opening-balances/cancel',
      true,
    ],
    [
      'the cancellation written',
      () => useCancelOpeningBalances(),
      'POST /api/v1/debts/opening-balances/cancel',
      false,
    ],
  ] as const)('%s', async (_name, hook, route, dryRun) => {
    seed(...ROOTS, ['org', 'sites']);
    server.on(route, { dry_run: dryRun });
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync({ dry_run: dryRun }));
    for (const key of ROOTS) expect(stale(key)).toBe(!dryRun);
    expect(stale(['org', 'sites'])).toBe(false);
    expect(toast()).toBeNull();
  });

  it.each([
    ['with the employee known, the settlement too', 'emp-1', true],
    ['without the employee, not the settlement', undefined, false],
  ])('a new schedule %s', async (_name, employeeId, settlement) => {
    seed(
      ['payroll', 'debts-registry'],
      ['people', 'debts', 'emp-1'],
      ['people', 'final-settlement', 'emp-1'],
      ['people', 'employees'],
    );
    server.on('PUT /api/v1/debts/d-1/schedule', { schedule_note: 'по 1 000 ₽ в месяц' });
    const { result } = renderHook(() => useSetDebtSchedule(employeeId), { wrapper });
    await act(() =>
      result.current.mutateAsync({
        debtId: 'd-1',
        body: { schedule_type: 'per_payroll', schedule_value: 100_000, basis: 'x' },
      }),
    );
    expect(stale(['payroll', 'debts-registry'])).toBe(true);
    expect(stale(['people', 'debts', 'emp-1'])).toBe(true);
    expect(stale(['people', 'final-settlement', 'emp-1'])).toBe(settlement);
    expect(stale(['people', 'employees'])).toBe(false);
    expect(toast()).toEqual({ что: 'Новый график: по 1 000 ₽ в месяц' });
  });
});

describe('payout marks', () => {
  const mark = { payroll_employee_id: 'pe-1', amount: kopecks(100_000), idempotencyKey: 'form-1' };

  it('a single mark sends the form key as the header and not in the body', async () => {
    server.on('POST /api/v1/payouts/facts', { id: 'pf-1' });
    const { result } = renderHook(() => useMarkPaid(), { wrapper });
    await act(() => result.current.mutateAsync(mark));
    expect(server.calls[0]!.headers.get('Idempotency-Key')).toBe('form-1');
    expect(server.calls[0]!.body).toEqual({ payroll_employee_id: 'pe-1', amount: 100_000 });
    expect(toast()).toEqual({ что: 'Выплата отмечена' });
  });

  it.each([
    [0, { что: '0\u00a0выплат отмечено', подробность: 'на сумму, которую видно в полосе над сеткой' }],
    [1, { что: '1\u00a0выплата отмечена', подробность: 'на сумму, которую видно в полосе над сеткой' }],
    [3, { что: '3\u00a0выплаты отмечены', подробность: 'на сумму, которую видно в полосе над сеткой' }],
    [11, { что: '11\u00a0выплат отмечено', подробность: 'на сумму, которую видно в полосе над сеткой' }],
  ])('a whole sheet with %i marked: toast %j, no key', async (created, words) => {
    seed(['payroll', 'grid', 'pr-1'], ['people', 'employees'], ['payouts', 'facts']);
    server.on('POST /api/v1/payouts/facts/bulk', { created, skipped: 0, total_amount: 0, rows: [] });
    const { result } = renderHook(() => useMarkPaidBulk(), { wrapper });
    await act(() => result.current.mutateAsync({ payroll_id: 'pr-1' }));
    expect(toast()).toEqual(words);
    expect(server.calls[0]!.headers.has('Idempotency-Key')).toBe(false);
    expect(stale(['payroll', 'grid', 'pr-1'])).toBe(true);
    expect(stale(['people', 'employees'])).toBe(true);
    expect(stale(['payouts', 'facts'])).toBe(false);
  });

  it('a reversal also refreshes the payouts root and sends no key', async () => {
    seed(['payroll', 'grid', 'pr-1'], ['people', 'employees'], ['payouts', 'facts']);
    server.on('POST /api/v1/payouts/facts/pf-1/reverse', { id: 'pf-2' });
    const { result } = renderHook(() => useReverseFact(), { wrapper });
    await act(() => result.current.mutateAsync({ factId: 'pf-1', basis: 'Перевод вернулся' }));
    expect(server.calls[0]!.body).toEqual({ basis: 'Перевод вернулся' });
    expect(server.calls[0]!.headers.has('Idempotency-Key')).toBe(false);
    for (const key of [
      ['payroll', 'grid', 'pr-1'],
      ['people', 'employees'],
      ['payouts', 'facts'],
    ])
      expect(stale(key)).toBe(true);
    expect(toast()).toEqual({
      что: 'Выплата отменена',
      подробность: 'человек снова в списке «кому перевести»',
    });
  });

  it.each([
    ['a single mark', () => useMarkPaid(), 'POST /api/v1/payouts/facts', mark],
    ['a whole sheet', () => useMarkPaidBulk(), 'POST /api/v1/payouts/facts/bulk', { payroll_id: 'pr-1' }],
  ] as const)(
    '%s refused with 409 reads the sheets again at once; another refusal does not',
    async (_name, hook, route, variables) => {
      seed(['payroll', 'grid', 'pr-1']);
      server.on(route, { code: 'validation_error', message: 'Сумма' }, 422);
      const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
        wrapper,
      });
      await act(() => expect(result.current.mutateAsync(variables)).rejects.toMatchObject({ status: 422 }));
      expect(stale(['payroll', 'grid', 'pr-1'])).toBe(false);
      server.on(route, { code: 'already_marked', message: 'Уже отмечено' }, 409);
      await act(() => expect(result.current.mutateAsync(variables)).rejects.toMatchObject({ status: 409 }));
      expect(stale(['payroll', 'grid', 'pr-1'])).toBe(true);
    },
  );
});
