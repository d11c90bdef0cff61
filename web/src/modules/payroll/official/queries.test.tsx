// The official cache with a real query client against a scripted fetch: which key each read takes
// and what it sends, that a filtered and an unfiltered grid never share an entry, that a switched
// off or id-less read sends nothing, that matching names resets nothing while every other action
// resets the whole root, and the words of each toast.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { decimalString, kopecks } from '@/shared/api/types';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { isStale, lastToast } from '../test-kit';
import {
  officialKeys,
  useAddTranche,
  useApplyWrits,
  useClosePeriod,
  useClosePreview,
  useCreatePeriod,
  useCreateWritOrder,
  useEmployeeCircuit,
  useGrid,
  useLoadRows,
  useMatchNames,
  usePayTranche,
  usePayTranches,
  usePeriods,
  useRefuseCarry,
  useReopenPeriod,
  useReopenPreview,
  useReverseTranche,
  useSetRowState,
  useSetRowWrit,
  useSetStates,
  useUpsertRows,
  useWritOrders,
  СеткаНеПрочитана,
} from './queries';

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

describe('the keys', () => {
  it.each([
    ['the root', officialKeys.все, ['official']],
    ['periods of every year', officialKeys.периоды(), ['official', 'periods', 'все']],
    ['periods of a year', officialKeys.периоды(2026), ['official', 'periods', 2026]],
    ['an unfiltered grid', officialKeys.сетка('op-1'), ['official', 'grid', 'op-1', '', '']],
    [
      'an empty filter is no filter',
      officialKeys.сетка('op-1', { state: '', q: '  ' }),
      ['official', 'grid', 'op-1', '', ''],
    ],
    [
      'a state filter',
      officialKeys.сетка('op-1', { state: 'paid' }),
      ['official', 'grid', 'op-1', 'paid', ''],
    ],
    [
      'a trimmed search',
      officialKeys.сетка('op-1', { q: ' Иван ' }),
      ['official', 'grid', 'op-1', '', 'Иван'],
    ],
    ['a grid of no period', officialKeys.сетка(null), ['official', 'grid', 'нет', '', '']],
    ['the close preview', officialKeys.предпросмотрЗакрытия('op-1'), ['official', 'close-preview', 'op-1']],
    ['the reopen preview', officialKeys.предпросмотрОткрытия(null), ['official', 'reopen-preview', 'нет']],
    ['all writ orders', officialKeys.документы(undefined, false), ['official', 'writ-orders', 'все', false]],
    [
      'a person’s orders in force',
      officialKeys.документы('emp-1', true),
      ['official', 'writ-orders', 'emp-1', true],
    ],
    ['a person', officialKeys.человек('emp-1'), ['official', 'employee', 'emp-1']],
  ])('%s', (_name, key, expected) => {
    expect(key).toEqual(expected);
  });
});

const grid = (periodId: string, rows: unknown[] = []) => ({
  period: { id: periodId },
  rows,
  weeks: [],
  states: [],
});

describe('reads', () => {
  it.each([
    {
      name: 'every period',
      useRead: () => usePeriods(),
      route: 'GET /api/v1/official/periods',
      answer: list([]),
      key: ['official', 'periods', 'все'],
      query: '',
    },
    {
      name: 'periods of a year',
      useRead: () => usePeriods(2026),
      route: 'GET /api/v1/official/periods',
      answer: list([]),
      key: ['official', 'periods', 2026],
      query: 'year=2026',
    },
    {
      name: 'a grid with a state and a search',
      useRead: () => useGrid('op-1', { state: 'paid', q: ' Иван ' }),
      route: 'GET /api/v1/official/periods/op-1/grid',
      answer: grid('op-1'),
      key: ['official', 'grid', 'op-1', 'paid', 'Иван'],
      query: `state=paid&q=${encodeURIComponent('Иван')}`,
    },
    {
      name: 'a grid with a blank search sends no q',
      useRead: () => useGrid('op-1', { q: '   ' }),
      route: 'GET /api/v1/official/periods/op-1/grid',
      answer: grid('op-1'),
      key: ['official', 'grid', 'op-1', '', ''],
      query: '',
    },
    {
      name: 'the close preview',
      useRead: () => useClosePreview('op-1'),
      route: 'GET /api/v1/official/periods/op-1/close-preview',
      answer: { blockers: [] },
      key: ['official', 'close-preview', 'op-1'],
      query: '',
    },
    {
      name: 'the reopen preview',
      useRead: () => useReopenPreview('op-1'),
      route: 'GET /api/v1/official/periods/op-1/reopen-preview',
      answer: { blockers: [] },
      key: ['official', 'reopen-preview', 'op-1'],
      query: '',
    },
    {
      name: 'a person’s writ orders',
      useRead: () => useWritOrders('emp-1', true),
      route: 'GET /api/v1/official/writ-orders',
      answer: list([]),
      key: ['official', 'writ-orders', 'emp-1', true],
      query: 'employee_id=emp-1&active_only=true',
    },
    {
      name: 'everyone’s writ orders',
      useRead: () => useWritOrders(),
      route: 'GET /api/v1/official/writ-orders',
      answer: list([]),
      key: ['official', 'writ-orders', 'все', false],
      query: 'active_only=false',
    },
    {
      name: 'a person across periods',
      useRead: () => useEmployeeCircuit('emp-1'),
      route: 'GET /api/v1/official/employees/emp-1',
      answer: { rows: [] },
      key: ['official', 'employee', 'emp-1'],
      query: '',
    },
  ])('$name', async ({ useRead, route, answer, key, query }) => {
    server.on(route, answer);
    const { result } = renderHook(useRead as () => { isSuccess: boolean }, { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(server.calls.map((c) => `${c.method} ${c.path}`)).toEqual([route]);
    expect(server.calls[0]!.query.toString()).toBe(query);
    expect(keys()).toEqual([key]);
  });

  it('switched off or without an id, sends nothing and holds neither data nor error', async () => {
    const { result } = renderHook(
      () => ({
        periods: usePeriods(undefined, false),
        grid: useGrid(null),
        off: useGrid('op-1', {}, false),
        close: useClosePreview(null),
        reopen: useReopenPreview('op-1', false),
        person: useEmployeeCircuit(null),
      }),
      { wrapper },
    );
    await act(async () => {});
    expect(server.calls).toEqual([]);
    expect(result.current.periods.data).toBeUndefined();
    expect(result.current.periods.error).toBeNull();
  });

  it('a filtered answer never lands under the unfiltered key, and the old slice stays while the next loads', async () => {
    let release!: () => void;
    server.on('GET /api/v1/official/periods/op-1/grid', (call: { query: URLSearchParams }) =>
      call.query.get('state')
        ? new Promise((resolve) => (release = () => resolve(grid('op-1', [{ id: 'filtered' }]))))
        : grid('op-1', [{ id: 'a' }, { id: 'b' }]),
    );
    const { result, rerender } = renderHook(({ state }: { state?: string }) => useGrid('op-1', { state }), {
      wrapper,
      initialProps: {} as { state?: string },
    });
    await waitFor(() => expect(result.current.data?.rows).toHaveLength(2));
    rerender({ state: 'paid' });
    expect(result.current.isPlaceholderData).toBe(true);
    expect(result.current.data?.rows).toHaveLength(2);
    await act(async () => release());
    await waitFor(() => expect(result.current.data?.rows).toMatchObject([{ id: 'filtered' }]));
    expect(client.getQueryData<{ rows: unknown[] }>(officialKeys.сетка('op-1'))?.rows).toHaveLength(2);
  });
});

const ROW_GRID = { loaded: 1, changed: 1, paid: 1, already_paid: 0, skipped: [], grid: grid('op-1') };

/** Every write: its hook, route, variables, what it must send and its toast. */
const WRITES = [
  {
    name: 'creating a period',
    useWrite: () => useCreatePeriod(),
    route: 'POST /api/v1/official/periods',
    variables: { year: 2026, month: 9, idempotencyKey: 'k-p' },
    body: { year: 2026, month: 9 },
    toast: null,
  },
  {
    name: 'writing rows',
    useWrite: () => useUpsertRows('op-1'),
    route: 'PUT /api/v1/official/periods/op-1/rows',
    variables: [
      {
        employee_id: 'emp-1',
        gross_official: kopecks(2_593_450),
        writ_percent: decimalString('70.00'),
        state: 'paid',
        note: null,
      },
    ],
    body: {
      rows: [
        { employee_id: 'emp-1', gross_official: 2_593_450, writ_percent: '70.00', state: 'paid', note: null },
      ],
    },
    toast: null,
  },
  {
    name: 'writing the writ percents',
    useWrite: () => useApplyWrits('op-1'),
    route: 'POST /api/v1/official/periods/op-1/apply-writs',
    variables: undefined,
    body: undefined,
    toast: null,
  },
  {
    name: 'a row’s percent',
    useWrite: () => useSetRowWrit(),
    route: 'PUT /api/v1/official/rows/or-1/writ',
    variables: { rowId: 'or-1', percent: decimalString('12.5'), version: 4 },
    body: { percent: '12.5', version: 4 },
    toast: null,
  },
  {
    name: 'removing a row’s percent',
    useWrite: () => useSetRowWrit(),
    route: 'PUT /api/v1/official/rows/or-1/writ',
    variables: { rowId: 'or-1', percent: null, version: 4 },
    body: { percent: null, version: 4 },
    toast: null,
  },
  {
    name: 'a row’s state',
    useWrite: () => useSetRowState(),
    route: 'PUT /api/v1/official/rows/or-1/state',
    variables: { rowId: 'or-1', state: 'paid', version: 2 },
    body: { state: 'paid', version: 2 },
    toast: null,
  },
  {
    name: 'the state of many rows',
    useWrite: () => useSetStates(),
    route: 'POST /api/v1/official/periods/op-1/states',
    variables: { periodId: 'op-1', rowIds: ['or-1', 'or-2'], state: 'paid' },
    body: { row_ids: ['or-1', 'or-2'], state: 'paid' },
    toast: null,
  },
  {
    name: 'entering a tranche',
    useWrite: () => useAddTranche(),
    route: 'POST /api/v1/official/rows/or-1/tranches',
    variables: {
      rowId: 'or-1',
      body: { kind: 'weekly', amount: kopecks(500_000), week_no: 3, paid_at: null },
      idempotencyKey: 'k-1',
    },
    body: { kind: 'weekly', amount: 500_000, week_no: 3, paid_at: null },
    toast: { что: 'Транш добавлен' },
  },
  {
    name: 'carrying out a tranche',
    useWrite: () => usePayTranche(),
    route: 'POST /api/v1/official/tranches/t-1/pay',
    variables: { trancheId: 't-1', paidAt: '2026-08-15T09:00:00Z' },
    body: { paid_at: '2026-08-15T09:00:00Z' },
    toast: { что: 'Транш отмечен выплаченным' },
  },
  {
    name: 'carrying out one tranche of the period',
    useWrite: () => usePayTranches('op-1'),
    route: 'POST /api/v1/official/periods/op-1/tranches/pay',
    variables: { trancheIds: ['t-1'], paidAt: '2026-08-15T09:00:00Z' },
    body: { tranche_ids: ['t-1'], paid_at: '2026-08-15T09:00:00Z' },
    toast: { что: 'Транш отмечен выплаченным' },
  },
  {
    name: 'carrying out three tranches, counted by the ids sent',
    useWrite: () => usePayTranches('op-1'),
    route: 'POST /api/v1/official/periods/op-1/tranches/pay',
    variables: { trancheIds: ['t-1', 't-2', 't-3'], paidAt: '2026-08-15T09:00:00Z' },
    body: { tranche_ids: ['t-1', 't-2', 't-3'], paid_at: '2026-08-15T09:00:00Z' },
    toast: { что: 'Траншей отмечено: 3' },
  },
  {
    name: 'reversing a tranche',
    useWrite: () => useReverseTranche(),
    route: 'POST /api/v1/official/tranches/t-1/reverse',
    variables: { trancheId: 't-1', basis: 'Ошибка в сумме', idempotencyKey: 'k-r' },
    body: { basis: 'Ошибка в сумме' },
    toast: { что: 'Выплата транша отменена' },
  },
  {
    name: 'refusing a carry',
    useWrite: () => useRefuseCarry(),
    route: 'POST /api/v1/official/rows/or-1/refuse-carry',
    variables: { rowId: 'or-1', basis: 'Заявление', version: 3 },
    body: { basis: 'Заявление', version: 3 },
    toast: { что: 'Отказ от переноса записан' },
  },
  {
    name: 'closing a period',
    useWrite: () => useClosePeriod('op-1'),
    route: 'POST /api/v1/official/periods/op-1/close',
    variables: 7,
    body: { version: 7 },
    toast: { что: 'Официальный период закрыт' },
  },
  {
    name: 'reopening a period',
    useWrite: () => useReopenPeriod('op-1'),
    route: 'POST /api/v1/official/periods/op-1/reopen',
    variables: { version: 8, basis: 'Ошибка в переносе' },
    body: { version: 8, basis: 'Ошибка в переносе' },
    toast: { что: 'Официальный период открыт заново' },
  },
  {
    name: 'a writ order',
    useWrite: () => useCreateWritOrder(),
    route: 'POST /api/v1/official/writ-orders',
    variables: {
      body: { employee_id: 'emp-1', percent: decimalString('25.00'), basis: 'Лист', date_from: '2026-08-01' },
      idempotencyKey: 'k-w',
    },
    body: { employee_id: 'emp-1', percent: '25.00', basis: 'Лист', date_from: '2026-08-01' },
    toast: { что: 'Постановление пристава заведено' },
  },
] as const;

/** What each official entry looks like before a write: every kind of key, filtered and not. */
function fillCache() {
  const entries = [
    officialKeys.периоды(),
    officialKeys.сетка('op-1'),
    officialKeys.сетка('op-1', { state: 'paid' }),
    officialKeys.предпросмотрЗакрытия('op-1'),
    officialKeys.предпросмотрОткрытия('op-0'),
    officialKeys.документы('emp-9', false),
    officialKeys.человек('emp-9'),
  ];
  for (const key of entries) client.setQueryData(key, { cached: true });
  client.setQueryData(['payroll', 'registry'], { cached: true });
  return entries;
}

describe('writes', () => {
  it.each(WRITES)('$name: sends its body, resets the whole root, toast $toast', async (w) => {
    const entries = fillCache();
    server.on(w.route, ROW_GRID);
    server.on('GET /api/v1/official/periods/op-1/grid', grid('op-1'));
    const { result } = renderHook(w.useWrite as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
      wrapper,
    });
    await act(() => result.current.mutateAsync(w.variables));
    const call = server.callsTo(w.route)[0]!;
    expect(call.body).toEqual(w.body);
    for (const key of entries) expect(isStale(client, key)).toBe(true);
    expect(isStale(client, ['payroll', 'registry'])).toBe(false);
    expect(lastToast(client)).toEqual(w.toast);
  });

  it('only the writes that create a record carry an idempotency key, the caller’s', async () => {
    for (const w of WRITES) server.on(w.route, ROW_GRID);
    server.on('GET /api/v1/official/periods/op-1/grid', grid('op-1'));
    for (const w of WRITES) {
      const { result } = renderHook(w.useWrite as () => { mutateAsync: (v: unknown) => Promise<unknown> }, {
        wrapper,
      });
      await act(() => result.current.mutateAsync(w.variables));
    }
    const keyed = server.calls.filter((c) => c.headers.has('Idempotency-Key'));
    expect(keyed.map((c) => [c.path, c.headers.get('Idempotency-Key')])).toEqual([
      ['/api/v1/official/periods', 'k-p'],
      ['/api/v1/official/rows/or-1/tranches', 'k-1'],
      ['/api/v1/official/tranches/t-1/reverse', 'k-r'],
      ['/api/v1/official/writ-orders', 'k-w'],
    ]);
  });

  it('the writ percents are counted against the unfiltered grid read just before the write', async () => {
    server.on('GET /api/v1/official/periods/op-1/grid', grid('op-1'));
    server.on('POST /api/v1/official/periods/op-1/apply-writs', { ...grid('op-1'), after: true });
    const { result } = renderHook(() => useApplyWrits('op-1'), { wrapper });
    const answer = await act(() => result.current.mutateAsync());
    expect(server.calls.map((c) => `${c.method} ${c.path}`)).toEqual([
      'GET /api/v1/official/periods/op-1/grid',
      'POST /api/v1/official/periods/op-1/apply-writs',
    ]);
    expect(answer).toMatchObject({ до: { period: { id: 'op-1' } }, после: { after: true } });
  });

  it('the import builds its bodies from a grid read anew, and sends nothing when the read fails', async () => {
    const rows = [{ id: 'or-1', employee_id: 'emp-1', writ_percent: '70.00', state: 'paid', note: 'н' }];
    server.on('GET /api/v1/official/periods/op-1/grid', { ...grid('op-1'), rows });
    server.on('PUT /api/v1/official/periods/op-1/rows', ROW_GRID);
    const { result } = renderHook(() => useLoadRows('op-1'), { wrapper });
    await act(() =>
      result.current.mutateAsync((fresh) =>
        fresh.map((r) => ({
          employee_id: r.employee_id,
          gross_official: kopecks(1),
          writ_percent: r.writ_percent,
        })),
      ),
    );
    expect(server.callsTo('PUT /api/v1/official/periods/op-1/rows')[0]!.body).toEqual({
      rows: [{ employee_id: 'emp-1', gross_official: 1, writ_percent: '70.00' }],
    });

    server.on('GET /api/v1/official/periods/op-1/grid', { code: 'unavailable', message: 'Нет связи' }, 503);
    await act(() => expect(result.current.mutateAsync(() => [])).rejects.toBeInstanceOf(СеткаНеПрочитана));
    expect(server.callsTo('PUT /api/v1/official/periods/op-1/rows')).toHaveLength(1);
  });

  it('matching pasted names toasts and resets nothing', async () => {
    const entries = fillCache();
    server.on('POST /api/v1/official/periods/op-1/rows/match', { rows: [], summary: '' });
    const { result } = renderHook(() => useMatchNames('op-1'), { wrapper });
    await act(() => result.current.mutateAsync([{ name: 'Иванов С.', amount: '51 869,40' }]));
    expect(server.calls[0]!.body).toEqual({ lines: [{ name: 'Иванов С.', amount: '51 869,40' }] });
    for (const key of entries) expect(isStale(client, key)).toBe(false);
    expect(lastToast(client)).toEqual({ что: 'Фамилии сопоставлены' });
  });

  it('a refused write leaves the cache as it was and reaches the caller', async () => {
    const entries = fillCache();
    server.on(
      'PUT /api/v1/official/rows/or-1/writ',
      { code: 'conflict', message: 'Строку уже изменили' },
      409,
    );
    const { result } = renderHook(() => useSetRowWrit(), { wrapper });
    await act(() =>
      expect(result.current.mutateAsync({ rowId: 'or-1', percent: null, version: 1 })).rejects.toMatchObject({
        status: 409,
      }),
    );
    for (const key of entries) expect(isStale(client, key)).toBe(false);
  });
});
