// What a panel learns of the screen under it, over a memory router and a scripted server: the
// period an address names (an empty `f.official` is no period), a row hidden by the screen's
// filter found in the unfiltered grid, a previous period's answer never taken for this one, and
// the payment moment of a day whatever the machine's time zone.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { officialKeys } from '../queries';
import { useCurrentPeriodId, useRowFromGrid, вМоментВыплаты } from './context';

let server: ScriptedServer;
let client: QueryClient;
let Provider: ReturnType<typeof testQueryClient>['wrapper'];

beforeEach(() => {
  server = scriptedServer();
  ({ client, wrapper: Provider } = testQueryClient());
  signIn(['core.official.view']);
});
afterEach(() => {
  client.clear();
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const at = (path: string) =>
  function Wrapper({ children }: { children: ReactNode }) {
    return (
      <Provider>
        <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
      </Provider>
    );
  };

const periods = list([{ id: 'op-new' }, { id: 'op-old' }]);
const row = (id: string) => ({ id, employee_name: id });
const gridOf = (periodId: string, rows: unknown[]) => ({
  period: { id: periodId },
  rows,
  weeks: [1, 2],
  states: [{ code: 'paid', title: 'Выплачено' }],
});

describe('the current period', () => {
  it.each([
    ['no f.official: the newest', '/payroll/official', 'op-new', true],
    ['an empty f.official: the newest as well', '/payroll/official?f.official=', 'op-new', true],
    ['a named period, the registry not even asked', '/payroll/official?f.official=op-old', 'op-old', false],
  ])('%s', async (_name, path, expected, asksRegistry) => {
    server.on('GET /api/v1/official/periods', periods);
    const { result } = renderHook(() => useCurrentPeriodId(), { wrapper: at(path) });
    await waitFor(() => expect(result.current).toBe(expected));
    expect(server.callsTo('GET /api/v1/official/periods').length > 0).toBe(asksRegistry);
  });

  it('is null while the registry is empty, and without the view right nothing is asked', async () => {
    server.on('GET /api/v1/official/periods', list([]));
    const empty = renderHook(() => useCurrentPeriodId(), { wrapper: at('/payroll/official') });
    await waitFor(() => expect(server.calls).toHaveLength(1));
    expect(empty.result.current).toBeNull();
    empty.unmount();
    client.clear();
    signIn(['core.payroll.view']);
    const refused = renderHook(() => useCurrentPeriodId(), { wrapper: at('/payroll/official') });
    await act(async () => {});
    expect(refused.result.current).toBeNull();
    expect(server.calls).toHaveLength(1);
  });
});

describe('the row of a panel', () => {
  it('is found in the unfiltered grid even when the screen’s filter hides it', async () => {
    server.on('GET /api/v1/official/periods/op-old/grid', (call: { query: URLSearchParams }) =>
      call.query.toString() === ''
        ? gridOf('op-old', [row('or-1'), row('or-2')])
        : gridOf('op-old', [row('or-1')]),
    );
    const { result } = renderHook(() => useRowFromGrid('or-2'), {
      wrapper: at('/payroll/official?f.official=op-old&f.state=paid&p=official-row:or-2'),
    });
    await waitFor(() => expect(result.current.row?.id).toBe('or-2'));
    expect(result.current).toMatchObject({
      period: { id: 'op-old' },
      weeks: [1, 2],
      isPending: false,
      error: null,
    });
    expect(server.calls.map((c) => c.query.toString())).toEqual(['']);
  });

  it('takes no row from another period’s answer kept on screen', async () => {
    client.setQueryData(officialKeys.сетка('op-new'), gridOf('op-old', [row('or-2')]));
    server.on('GET /api/v1/official/periods/op-new/grid', () => new Promise(() => {}));
    const { result } = renderHook(() => useRowFromGrid('or-2'), {
      wrapper: at('/payroll/official?f.official=op-new'),
    });
    await act(async () => {});
    expect(result.current).toMatchObject({ row: null, period: null, isPending: true });
  });

  it('a failed grid reaches the panel with a retry that asks again', async () => {
    server.on('GET /api/v1/official/periods/op-old/grid', { code: 'boom', message: 'Сервер упал' }, 500);
    const { result } = renderHook(() => useRowFromGrid('or-1'), {
      wrapper: at('/payroll/official?f.official=op-old'),
    });
    await waitFor(() => expect(result.current.error).toBeTruthy());
    expect(result.current.isPending).toBe(false);
    await act(async () => result.current.retry());
    expect(server.calls).toHaveLength(2);
  });
});

describe('the payment moment', () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
  });

  it.each(['Asia/Kamchatka', 'America/Los_Angeles', 'UTC'])(
    'of 2026-08-15 in %s is 09:00 UTC that day',
    (tz) => {
      process.env.TZ = tz;
      const moment = вМоментВыплаты('2026-08-15');
      expect(moment).toBe('2026-08-15T09:00:00Z');
      expect(new Date(moment).toISOString()).toBe('2026-08-15T09:00:00.000Z');
    },
  );

  it.each(['', '15.08.2026', '2026-08-15T00:00:00Z'])('refuses %j as a programming error', (day) => {
    expect(() => вМоментВыплаты(day)).toThrow();
  });
});
