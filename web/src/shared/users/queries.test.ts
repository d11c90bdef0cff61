// @vitest-environment jsdom
// User accounts: "not known yet" apart from "no account", and the list asked again on every mount
// with or without the removed accounts under two keys.
import { renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { UserOut } from '@/shared/api/endpoints/users';
import { scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { useУчётныеЗаписи, учётнаяЗаписьЧеловека } from './queries';

afterEach(() => vi.unstubAllGlobals());

const account = { id: 'u1', employee_id: 'emp-1', login: 'ivanov' } as UserOut;

describe('user accounts', () => {
  it.each([
    ['the list still loading', undefined, 'emp-1', undefined],
    ['a list without that person', [account], 'emp-2', null],
    ['an empty list', [], 'emp-1', null],
    ['the person with an account', [account], 'emp-1', account],
  ])('учётнаяЗаписьЧеловека with %s', (_name, accounts, employeeId, expected) => {
    expect(учётнаяЗаписьЧеловека(accounts, employeeId)).toBe(expected);
  });

  it('asks again on every mount, keeping removed accounts apart', async () => {
    const server = scriptedServer();
    server.on('GET /api/v1/users', { items: [account], total: 1, generated_at: '2026-10-01T09:00:00Z' });
    const { wrapper, keys } = testQueryClient();
    const first = renderHook(() => useУчётныеЗаписи(), { wrapper });
    await waitFor(() => expect(first.result.current.data).toEqual([expect.objectContaining(account)]));
    first.unmount();
    const second = renderHook(() => [useУчётныеЗаписи(), useУчётныеЗаписи(true)], { wrapper });
    await waitFor(() => expect(second.result.current.every((q) => q.isSuccess && !q.isFetching)).toBe(true));
    expect(server.calls.map((c) => c.query.toString())).toEqual([
      'include_archived=false',
      'include_archived=false',
      'include_archived=true',
    ]);
    expect(keys()).toEqual([
      ['users', 'список', { убранные: false }],
      ['users', 'список', { убранные: true }],
    ]);
  });
});
