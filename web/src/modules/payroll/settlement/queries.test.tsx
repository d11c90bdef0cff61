// The settlement's hours entry against a scripted fetch: which cached roots it makes stale. The
// timesheet holds the month's hours as well as the document and the card, so a grid opened after
// the entry must not show the old hours from the cache.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { decimalString } from '@/shared/api/types';
import { scriptedServer, type ScriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { isStale } from '../test-kit';
import { useВнестиЧасы } from './queries';

let server: ScriptedServer;
let client: QueryClient;
let wrapper: ReturnType<typeof testQueryClient>['wrapper'];
beforeEach(() => {
  server = scriptedServer();
  ({ client, wrapper } = testQueryClient());
});
afterEach(() => {
  client.clear();
  vi.unstubAllGlobals();
});

it('entered hours make the document, the timesheet and the card stale, and nothing else', async () => {
  const ключи = [
    ['payroll', 'settlement', 'e1', null, null],
    ['timesheet', 'grid', 's1', 2026, 3],
    ['timesheet', 'periods', 2026, 3, ''],
    ['people', 'employee-months', 'e1'],
    ['money', 'dashboard'],
  ] as const;
  for (const key of ключи) client.setQueryData(key, { seeded: true });
  server.on('PUT /api/v1/timesheets/s1/employees/e1/month-hours', {
    employee_id: 'e1',
    site_id: 's1',
    assignment_id: 'a1',
    site_name: 'Склад',
    year: 2026,
    month: 3,
    hours: '240',
    norm_hours: '240',
    over_norm: false,
    warnings: [],
    entry_mode: 'month_total',
    payroll: null,
  });
  const { result } = renderHook(() => useВнестиЧасы(), { wrapper });
  await act(() =>
    result.current.mutateAsync({
      siteId: 's1',
      employeeId: 'e1',
      период: { year: 2026, month: 3 },
      часы: decimalString('240'),
      ключ: 'key-1',
    }),
  );
  expect(ключи.map((key) => [key[0], isStale(client, key)])).toEqual([
    ['payroll', true],
    ['timesheet', true],
    ['timesheet', true],
    ['people', true],
    ['money', false],
  ]);
});
