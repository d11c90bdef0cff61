// The pay-sheet cache with a real query client against a scripted fetch: what each read asks under
// which key, that a missing id asks nothing, that a saved person replaces only that person in the
// cached grid, which refusals read the section again at once, and the words of each toast.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollEmployeeOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { kopecks } from '@/shared/api/types';
import { answerPersistable } from '@/shared/api/не-хранить';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import {
  payrollKeys,
  useAddRow,
  useApprovePayroll,
  useAssignmentsForPayroll,
  useChangeRateBulk,
  useCreatePayroll,
  useEmployeeCard,
  useGeneratePayrolls,
  useIncompleteRate,
  useMarkPayrollPaid,
  useRecalcPeriod,
  useRecalculate,
  useRegistry,
  useReturnPayrollToWork,
  useSecondApprovePayroll,
  useSetCells,
  useSetDeductionOverride,
  useSetRowRate,
  useSheetGrid,
  useSubmitPayroll,
  useUpdateRow,
} from './queries';
import { isStale, lastToast } from '../test-kit';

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

const JULY = { year: 2026, month: 7 };
const person = (id: string, total: number) =>
  ({ id, employee_id: `emp-${id}`, total_payout: total, version: 1 }) as unknown as PayrollEmployeeOut;
const grid = (employees: PayrollEmployeeOut[] | undefined) =>
  ({ payroll: { id: 'pr-1' }, employees, totals: {}, calculated: true }) as unknown as PayrollGridOut;
const toast = () => lastToast(client);
const stale = (key: readonly unknown[]) => isStale(client, key);
const conflict = { code: 'conflict', message: 'Расчёт уже изменили' };

describe('reads: key and request', () => {
  it.each([
    {
      name: 'registry of a month, admin sheets only',
      useRead: () => useRegistry(JULY, { kind: 'admin', status: 'draft' }),
      route: 'GET /api/v1/payroll',
      key: ['payroll', 'registry', 2026, 7, 'draft', '', '', 'admin'],
      query: 'year=2026&month=7&status=draft&administrative_only=true',
    },
    {
      name: 'registry of site sheets: the server knows no such filter',
      useRead: () => useRegistry(JULY, { kind: 'site', legal_entity_id: 'le-1', customer_id: '' }),
      route: 'GET /api/v1/payroll',
      key: ['payroll', 'registry', 2026, 7, '', 'le-1', '', 'site'],
      query: 'year=2026&month=7&legal_entity_id=le-1',
    },
    {
      name: 'registry with no kind',
      useRead: () => useRegistry(JULY),
      route: 'GET /api/v1/payroll',
      key: ['payroll', 'registry', 2026, 7, '', '', '', ''],
      query: 'year=2026&month=7',
    },
    {
      name: 'one sheet',
      useRead: () => useSheetGrid('pr-1'),
      route: 'GET /api/v1/payroll/pr-1',
      key: ['payroll', 'grid', 'pr-1'],
      query: '',
    },
    {
      name: "a person's month",
      useRead: () => useEmployeeCard('emp-1', JULY),
      route: 'GET /api/v1/payroll/employees/emp-1',
      key: ['payroll', 'employee', 'emp-1', 2026, 7],
      query: 'year=2026&month=7',
    },
    {
      name: "a person's latest month",
      useRead: () => useEmployeeCard('emp-1', null),
      route: 'GET /api/v1/payroll/employees/emp-1',
      key: ['payroll', 'employee', 'emp-1', 'все', 'все'],
      query: '',
    },
    {
      name: 'the worklist of one site',
      useRead: () => useIncompleteRate(JULY, 's-1'),
      route: 'GET /api/v1/assignments/incomplete-rate',
      key: ['payroll', 'incomplete-rate', 2026, 7, 's-1'],
      query: 'year=2026&month=7&site_id=s-1',
    },
    {
      name: 'the worklist of all sites',
      useRead: () => useIncompleteRate(JULY, null),
      route: 'GET /api/v1/assignments/incomplete-rate',
      key: ['payroll', 'incomplete-rate', 2026, 7, 'все'],
      query: 'year=2026&month=7',
    },
    {
      name: "a person's assignments, under the people section's key",
      useRead: () => useAssignmentsForPayroll('emp-1'),
      route: 'GET /api/v1/employees/emp-1/assignments',
      key: ['people', 'assignments', 'emp-1'],
      query: '',
    },
  ])('$name', async ({ useRead, route, key, query }) => {
    server.on(route, list([]));
    const { result } = renderHook(useRead as () => { isSuccess: boolean }, { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(server.calls.map((c) => `${c.method} ${c.path}`)).toEqual([route]);
    expect(server.calls[0]!.query.toString()).toBe(query);
    expect(keys()).toEqual([key]);
  });

  it('sends nothing without an id or when switched off, and says «нет» in the key', async () => {
    renderHook(
      () => {
        useSheetGrid(null);
        useSheetGrid('pr-1', false);
        useEmployeeCard(null, JULY);
        useAssignmentsForPayroll(null);
        useRegistry(JULY, {}, false);
      },
      { wrapper },
    );
    await act(async () => {});
    expect(server.calls).toEqual([]);
    expect(keys()).toEqual(
      expect.arrayContaining([
        ['payroll', 'grid', 'нет'],
        ['payroll', 'employee', 'нет', 2026, 7],
        ['people', 'assignments', 'нет'],
      ]),
    );
  });

  it('a grid given null keeps offering the previous sheet as placeholder data', async () => {
    server.on('GET /api/v1/payroll/pr-1', grid([person('pe-1', 100)]));
    const { result, rerender } = renderHook(({ id }: { id: string | null }) => useSheetGrid(id), {
      wrapper,
      initialProps: { id: 'pr-1' as string | null },
    });
    await waitFor(() => expect(result.current.data?.payroll.id).toBe('pr-1'));
    rerender({ id: null });
    expect(result.current.isPlaceholderData).toBe(true);
    expect(result.current.data?.payroll.id).toBe('pr-1');
    expect(server.calls).toHaveLength(1);
  });
});

describe('saving typed cells', () => {
  const saved = { ...person('pe-2', 999), version: 2 };
  // The answer is read by the person's shape: its missing lists come back empty.
  const read = { ...saved, flags: [], review_notes: [] };
  const variables = {
    employeeId: 'emp-pe-2',
    body: { cells: [{ column_code: 'bonus', amount: kopecks(100), basis: null }], version: 1 },
  };

  it('writes the returned person over that person only, then resets the section', async () => {
    const before = grid([person('pe-1', 100), person('pe-2', 200), person('pe-3', 300)]);
    client.setQueryData(payrollKeys.сетка('pr-1'), before);
    client.setQueryData(payrollKeys.реестр(JULY), list([]));
    client.setQueryData(['timesheet', 'periods', 2026, 7, ''], list([]));
    server.on('PUT /api/v1/payroll/pr-1/employees/emp-pe-2/cells', saved);

    const { result } = renderHook(() => useSetCells('pr-1'), { wrapper });
    await act(() => result.current.mutateAsync(variables));

    const after = client.getQueryData<PayrollGridOut>(payrollKeys.сетка('pr-1'))!;
    expect(after.employees).toEqual([before.employees![0], read, before.employees![2]]);
    expect(after.employees![0]).toBe(before.employees![0]);
    // A person that deviated from its shape keeps the grid it was written into out of storage.
    expect(answerPersistable(after)).toBe(false);
    expect(stale(payrollKeys.сетка('pr-1'))).toBe(true);
    expect(stale(payrollKeys.реестр(JULY))).toBe(true);
    expect(stale(['timesheet', 'periods', 2026, 7, ''])).toBe(false);
    expect(server.callsTo('PUT /api/v1/payroll/pr-1/employees/emp-pe-2/cells')[0]!.body).toEqual(
      variables.body,
    );
    expect(toast()).toBeNull();
  });

  it.each([
    ['no grid cached', undefined],
    ['a grid without the person', grid([person('pe-1', 100)])],
  ])('with %s changes no entry and still resets', async (_name, cached) => {
    if (cached) client.setQueryData(payrollKeys.сетка('pr-1'), cached);
    client.setQueryData(payrollKeys.реестр(JULY), list([]));
    server.on('PUT /api/v1/payroll/pr-1/employees/emp-pe-2/cells', saved);
    const { result } = renderHook(() => useSetCells('pr-1'), { wrapper });
    await act(() => result.current.mutateAsync(variables));
    expect(client.getQueryData(payrollKeys.сетка('pr-1'))).toEqual(cached);
    expect(stale(payrollKeys.реестр(JULY))).toBe(true);
  });

  it('a one-off deduction writes the person the same way, to its column path', async () => {
    client.setQueryData(payrollKeys.сетка('pr-1'), grid([person('pe-2', 200)]));
    server.on('PUT /api/v1/payroll/pr-1/employees/emp-pe-2/deductions/uniform', saved);
    const { result } = renderHook(() => useSetDeductionOverride('pr-1'), { wrapper });
    await act(() =>
      result.current.mutateAsync({
        employeeId: 'emp-pe-2',
        columnCode: 'uniform',
        body: { amount: kopecks(0), basis: 'Разово', version: 1 },
      }),
    );
    expect(client.getQueryData<PayrollGridOut>(payrollKeys.сетка('pr-1'))!.employees).toEqual([read]);
    expect(toast()).toBeNull();
  });
});

describe('a refusal with 409', () => {
  it.each([
    [
      'saving cells resets at once',
      () => useSetCells('pr-1'),
      'PUT /api/v1/payroll/pr-1/employees/e/cells',
      { employeeId: 'e', body: { cells: [], version: 1 } },
      true,
    ],
    [
      'changing a row resets at once',
      () => useUpdateRow(),
      'PUT /api/v1/payroll/rows/r1',
      { rowId: 'r1', body: { hours: null, version: 1 } },
      true,
    ],
    [
      'approving resets at once',
      () => useApprovePayroll('pr-1'),
      'POST /api/v1/payroll/pr-1/approve',
      undefined,
      true,
    ],
    [
      'recalculating a sheet resets nothing',
      () => useRecalculate('pr-1'),
      'POST /api/v1/payroll/pr-1/recalculate',
      undefined,
      false,
    ],
    [
      'recalculating the period resets nothing',
      () => useRecalcPeriod(),
      'POST /api/v1/payroll/recalculate-period',
      { year: 2026, month: 7 },
      false,
    ],
  ] as const)('%s', async (_name, hook, route, variables, resets) => {
    client.setQueryData(payrollKeys.сетка('pr-1'), grid([]));
    server.on(route, conflict, 409);
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => expect(result.current.mutateAsync(variables)).rejects.toMatchObject({ status: 409 }));
    expect(stale(payrollKeys.сетка('pr-1'))).toBe(resets);
  });

  it('another refusal resets nothing', async () => {
    client.setQueryData(payrollKeys.сетка('pr-1'), grid([]));
    server.on('PUT /api/v1/payroll/rows/r1', { code: 'validation_error', message: 'Нет основания' }, 422);
    const { result } = renderHook(() => useUpdateRow(), { wrapper });
    await act(() =>
      expect(result.current.mutateAsync({ rowId: 'r1', body: { is_excluded: true } })).rejects.toBeTruthy(),
    );
    expect(stale(payrollKeys.сетка('pr-1'))).toBe(false);
  });
});

describe('bulk creation', () => {
  const generated = (created: number) => ({
    year: 2026,
    month: 7,
    created,
    skipped: 0,
    employees: 0,
    rows: 0,
    repeated: false,
    summary: '',
  });

  it.each([
    [0, { что: 'Ведомостей создано: 0' }],
    [1, { что: 'Ведомость создана' }],
    [5, { что: 'Ведомостей создано: 5' }],
  ])('created %i: toast %j, with the caller key and the section reset', async (created, expected) => {
    client.setQueryData(payrollKeys.реестр(JULY), list([]));
    server.on('POST /api/v1/payroll/generate', generated(created));
    const { result } = renderHook(() => useGeneratePayrolls(), { wrapper });
    await act(() => result.current.mutateAsync({ body: { year: 2026, month: 7 }, idempotencyKey: 'k-1' }));
    expect(toast()).toEqual(expected);
    expect(server.calls[0]!.headers.get('Idempotency-Key')).toBe('k-1');
    expect(stale(payrollKeys.реестр(JULY))).toBe(true);
  });

  it('a failed creation still resets the registry', async () => {
    client.setQueryData(payrollKeys.реестр(JULY), list([]));
    server.on('POST /api/v1/payroll/generate', { code: 'network_error', message: 'Связь прервалась' }, 502);
    const { result } = renderHook(() => useGeneratePayrolls(), { wrapper });
    await act(() =>
      expect(
        result.current.mutateAsync({ body: { year: 2026, month: 7 }, idempotencyKey: 'k-1' }),
      ).rejects.toBeTruthy(),
    );
    await waitFor(() => expect(stale(payrollKeys.реестр(JULY))).toBe(true));
  });
});

describe('toasts', () => {
  it.each([1, 21])('money on %i sites: «объекте»', async (n) => {
    server.on('POST /api/v1/payroll/recalculate-period', { sheets_with_money: n });
    const { result } = renderHook(() => useRecalcPeriod(), { wrapper });
    await act(() => result.current.mutateAsync({ year: 2026, month: 7 }));
    expect(toast()).toEqual({ что: `Деньги появились на ${n}\u00a0объекте` });
  });

  it.each([3, 5, 11])('money on %i sites: «объектах»', async (n) => {
    server.on('POST /api/v1/payroll/recalculate-period', { sheets_with_money: n });
    const { result } = renderHook(() => useRecalcPeriod(), { wrapper });
    await act(() => result.current.mutateAsync({ year: 2026, month: 7 }));
    expect(toast()).toEqual({ что: `Деньги появились на ${n}\u00a0объектах` });
  });

  it('a recalculation that brought no money says where to look', async () => {
    server.on('POST /api/v1/payroll/recalculate-period', { sheets_with_money: 0 });
    const { result } = renderHook(() => useRecalcPeriod(), { wrapper });
    await act(() => result.current.mutateAsync({ year: 2026, month: 7 }));
    expect(toast()).toEqual({ что: 'Пересчитали, но денег не появилось: смотрите, чего не хватает' });
  });

  it.each([
    [{ is_excluded: true, exclusion_basis: 'Не выходил' }, 'Строка выведена из расчёта'],
    [{ is_excluded: false }, 'Строка возвращена в расчёт'],
    [{ hours: '558.00' }, 'Строка изменена'],
    [{ is_excluded: null }, 'Строка изменена'],
  ])('a row changed with %j: «%s»', async (body, words) => {
    server.on('PUT /api/v1/payroll/rows/r1', {});
    const { result } = renderHook(() => useUpdateRow(), { wrapper });
    await act(() => result.current.mutateAsync({ rowId: 'r1', body: body as never }));
    expect(toast()).toEqual({ что: words });
  });

  it.each([
    [
      'the server sentence',
      { summary: 'Пересчитано 5 чел.; на разбор — 1' },
      'Пересчитано 5 чел.; на разбор — 1',
    ],
    ['no sentence', { summary: '' }, 'Ведомость пересчитана'],
  ])('a sheet recalculation with %s', async (_name, answer, words) => {
    server.on('POST /api/v1/payroll/pr-1/recalculate', answer);
    const { result } = renderHook(() => useRecalculate('pr-1'), { wrapper });
    await act(() => result.current.mutateAsync());
    expect(toast()).toEqual({ что: words });
  });

  it('bulk tariffs: the summary, none when empty; the worklist and people stale before the reset', async () => {
    client.setQueryData(['payroll', 'incomplete-rate', 2026, 7, 'все'], {});
    client.setQueryData(['people', 'employees', {}], {});
    client.setQueryData(['org', 'sites', {}], {});
    server.on('POST /api/v1/assignments/rate-changes/bulk', {
      applied: 3,
      skipped: [],
      summary: 'Тариф записан у 3 человек',
    });
    const { result } = renderHook(() => useChangeRateBulk(), { wrapper });
    await act(() => result.current.mutateAsync({ effective_from: '2026-07-01', basis: 'x', items: [] }));
    expect(toast()).toEqual({ что: 'Тариф записан у 3 человек' });
    expect(stale(['payroll', 'incomplete-rate', 2026, 7, 'все'])).toBe(true);
    expect(stale(['people', 'employees', {}])).toBe(true);
    expect(stale(['org', 'sites', {}])).toBe(false);

    server.on('POST /api/v1/assignments/rate-changes/bulk', { applied: 0, skipped: [], summary: '' });
    await act(() => result.current.mutateAsync({ effective_from: '2026-07-01', basis: 'x', items: [] }));
    expect(toast()).toBeNull();
  });

  it.each([
    [
      'creating one sheet',
      () => useCreatePayroll(),
      'POST /api/v1/payroll',
      { body: { year: 2026, month: 7 }, idempotencyKey: 'k-one' },
      { что: 'Ведомость создана' },
    ],
    [
      'a row tariff',
      () => useSetRowRate(),
      'PUT /api/v1/payroll/rows/r1/rate',
      { rowId: 'r1', body: { basis: 'x' } },
      { что: 'Тариф изменён', подробность: 'Основание видно в разборе строки' },
    ],
    [
      'adding a row',
      () => useAddRow('pr-1'),
      'POST /api/v1/payroll/pr-1/rows',
      { row: { employee_id: 'e' }, idempotencyKey: 'k-row' },
      { что: 'Строка добавлена' },
    ],
    [
      'sending for a decision',
      () => useSubmitPayroll('pr-1'),
      'POST /api/v1/payroll/pr-1/submit',
      undefined,
      { что: 'Ведомость отправлена на решение' },
    ],
    [
      'the second approval',
      () => useSecondApprovePayroll('pr-1'),
      'POST /api/v1/payroll/pr-1/second-approve',
      undefined,
      { что: 'Ведомость согласована' },
    ],
    [
      'approving',
      () => useApprovePayroll('pr-1'),
      'POST /api/v1/payroll/pr-1/approve',
      { expected_total_payout: 100 },
      { что: 'Ведомость утверждена: деньги проведены' },
    ],
    [
      'marking paid',
      () => useMarkPayrollPaid('pr-1'),
      'POST /api/v1/payroll/pr-1/mark-paid',
      undefined,
      { что: 'Выплата отмечена' },
    ],
    [
      'returning to work',
      () => useReturnPayrollToWork('pr-1'),
      'POST /api/v1/payroll/pr-1/return-to-work',
      { basis: 'Ошибка в часах' },
      { что: 'Ведомость вернулась в работу' },
    ],
  ] as const)('%s', async (_name, hook, route, variables, expected) => {
    server.on(route, {});
    const { result } = renderHook(hook as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync(variables));
    expect(toast()).toEqual(expected);
    const v = variables as Record<string, unknown> | undefined;
    const keyed = v !== undefined && 'idempotencyKey' in v;
    const sent = v && 'rowId' in v ? v.body : keyed ? (v.body ?? v.row) : (v ?? {});
    expect(server.calls[0]!.body).toEqual(sent);
    // a creation carries the form's key; a change guarded by its version carries none
    expect(server.calls[0]!.headers.get('Idempotency-Key')).toBe(keyed ? v.idempotencyKey : null);
  });
});

describe('the edits the life-cycle bar counts', () => {
  it('carry the key ["payroll"]; the life cycle and bulk actions carry none', () => {
    const { result } = renderHook(
      () => [
        useSetCells('pr-1'),
        useSetDeductionOverride('pr-1'),
        useRecalculate('pr-1'),
        useUpdateRow(),
        useSetRowRate(),
        useAddRow('pr-1'),
        useApprovePayroll('pr-1'),
        useGeneratePayrolls(),
        useRecalcPeriod(),
        useChangeRateBulk(),
      ],
      { wrapper },
    );
    for (const m of result.current) void m.mutateAsync(undefined as never).catch(() => {});
    const withKey = client
      .getMutationCache()
      .getAll()
      .map((m) => m.options.mutationKey);
    expect(withKey).toEqual([
      ['payroll'],
      ['payroll'],
      ['payroll'],
      ['payroll'],
      ['payroll'],
      ['payroll'],
      undefined,
      undefined,
      undefined,
      undefined,
    ]);
  });
});
