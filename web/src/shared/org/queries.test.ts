// @vitest-environment jsdom
// The organisation cache with a real query client against a scripted fetch: a change makes every
// organisation key stale, answers before the lists it made stale are read again, the norm override
// writes its month and then makes the site's months stale, a creating change sends its key, a
// switched-off read sends nothing, and lists keep their previous answer while the next one loads.
import type { QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { изМеты } from '@/shared/ui/toast/подтверждение';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import {
  orgKeys,
  useCreateContractMutation,
  useCreateCustomerMutation,
  useCreatePostMutation,
  useCreateSiteMutation,
  useContractsQuery,
  useEmploymentTypesQuery,
  useLegalEntitiesQuery,
  useNormOverrideMutation,
  useNormQuery,
  usePatchSiteMutation,
  usePayrollTemplatesQuery,
  usePostsQuery,
  useScheduleTypesQuery,
  useSitesQuery,
  useSiteTypesQuery,
} from './queries';

let server: ScriptedServer;
let client: QueryClient;

const list = <T>(items: T[]) => ({ items, total: items.length, generated_at: '2026-10-01T09:00:00Z' });
const norm = (month: number, effective: string) => ({
  site_id: 's1',
  year: 2026,
  month,
  days: 30,
  computed: '720',
  override: effective === '720' ? null : effective,
  effective,
});

/** The confirmation the last change declares for the toast. */
const confirmation = () => изМеты(client.getMutationCache().getAll().at(-1)?.options.meta);

let wrapper: ReturnType<typeof testQueryClient>['wrapper'];

beforeEach(() => {
  server = scriptedServer();
  ({ client, wrapper } = testQueryClient());
});
afterEach(() => {
  client.clear();
  vi.unstubAllGlobals();
});

describe('changes', () => {
  it('creating a site confirms itself and makes every organisation key stale, and nothing else', async () => {
    const keys = [
      orgKeys.sites({}),
      orgKeys.site('s1'),
      orgKeys.posts('s1'),
      orgKeys.norm('s1', 2026, 10),
      orgKeys.staffing('s1'),
      orgKeys.customers({}),
      orgKeys.contracts({}),
      orgKeys.legalEntities(),
      orgKeys.siteTypes(),
      orgKeys.payrollTemplates(),
      orgKeys.employmentTypes(),
      ['org', 'post-schedule-types'],
    ];
    for (const key of keys) client.setQueryData(key, { seeded: true });
    client.setQueryData(['people', 'lookup', {}], { seeded: true });
    server.on('POST /api/v1/sites', { id: 's2', name: 'Склад' });

    const { result } = renderHook(() => useCreateSiteMutation(), { wrapper });
    await act(() =>
      result.current.mutateAsync({
        body: { name: 'Склад', customer_id: 'c1', legal_entity_id: 'le1' },
        key: 'key-1',
      }),
    );
    expect(server.callsTo('POST /api/v1/sites')[0]!.headers.get('Idempotency-Key')).toBe('key-1');

    for (const key of keys) expect(client.getQueryState(key)?.isInvalidated, JSON.stringify(key)).toBe(true);
    expect(client.getQueryState(['people', 'lookup', {}])?.isInvalidated).toBe(false);
    expect(confirmation()).toEqual({ что: 'Объект заведён' });
  });

  // A change that waited for the refresh kept «Создаём объект…» on its panel until every open
  // organisation list had come back; the panel must move on as soon as the change answers.
  it.each([
    [
      'creating a site',
      'POST /api/v1/sites',
      () => useCreateSiteMutation(),
      {
        body: { name: 'Склад', customer_id: 'c1', legal_entity_id: 'le1' },
        key: 'k',
      },
    ],
    [
      'creating a customer',
      'POST /api/v1/customers',
      () => useCreateCustomerMutation(),
      {
        body: { name: 'ООО «Ромашка»' },
        key: 'k',
      },
    ],
    [
      'creating a contract',
      'POST /api/v1/contracts',
      () => useCreateContractMutation(),
      {
        body: { customer_id: 'c1', legal_entity_id: 'le1' },
        key: 'k',
      },
    ],
    [
      'creating a post',
      'POST /api/v1/sites/s1/posts',
      () => useCreatePostMutation('s1'),
      {
        body: { name: 'КПП', hours_per_day: '24' },
        key: 'k',
      },
    ],
    ['changing a site', 'PATCH /api/v1/sites/s1', () => usePatchSiteMutation('s1'), { is_active: false }],
  ] as const)(
    '%s answers while a list it made stale is still being read again',
    async (_name, route, use, variables) => {
      let release!: () => void;
      const held = new Promise<void>((resolve) => (release = resolve));
      server.on('GET /api/v1/sites', async () => {
        if (server.callsTo('GET /api/v1/sites').length > 1) await held;
        return list([]);
      });
      server.on(route, { id: 'x1' });
      const { result } = renderHook(
        () => ({
          sites: useSitesQuery(),
          change: (use as () => { mutateAsync: (v: unknown) => Promise<unknown> })(),
        }),
        { wrapper },
      );
      await waitFor(() => expect(result.current.sites.isSuccess).toBe(true));
      let answered = false;
      act(() => {
        void result.current.change.mutateAsync(variables).then(() => (answered = true));
      });
      await waitFor(() => expect(answered).toBe(true));
      expect(server.callsTo('GET /api/v1/sites')).toHaveLength(2);
      expect(result.current.sites.isFetching).toBe(true);
      release();
      await waitFor(() => expect(result.current.sites.isFetching).toBe(false));
    },
  );

  it('the norm override answers while the months it made stale are still being read again', async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.on('GET /api/v1/sites/s1/norm', async (call: ScriptedCall) => {
      if (server.callsTo('GET /api/v1/sites/s1/norm').length > 1) await held;
      return norm(Number(call.query.get('month')), '720');
    });
    server.on('PUT /api/v1/sites/s1/norm-override', norm(10, '700.5'));
    const { result } = renderHook(
      () => ({ september: useNormQuery('s1', 2026, 9), change: useNormOverrideMutation('s1') }),
      { wrapper },
    );
    await waitFor(() => expect(result.current.september.isSuccess).toBe(true));
    let answered = false;
    act(() => {
      void result.current.change
        .mutateAsync({ year: 2026, month: 10, body: { hours: '700.5' as never } })
        .then(() => (answered = true));
    });
    await waitFor(() => expect(answered).toBe(true));
    expect(result.current.september.isFetching).toBe(true);
    release();
    await waitFor(() => expect(result.current.september.isFetching).toBe(false));
  });

  it('the norm override writes the answer into its month, then makes all months of the site stale', async () => {
    server.on('GET /api/v1/sites/s1/norm', (call: ScriptedCall) =>
      norm(Number(call.query.get('month')), '720'),
    );
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.on('PUT /api/v1/sites/s1/norm-override', async () => {
      await held;
      return norm(10, '700.5');
    });
    client.setQueryData(orgKeys.norm('s1', 2026, 9), norm(9, '720'));
    client.setQueryData(orgKeys.norm('s2', 2026, 10), norm(10, '720'));

    const { result } = renderHook(() => useNormOverrideMutation('s1'), { wrapper });
    let done!: Promise<unknown>;
    act(() => {
      done = result.current.mutateAsync({ year: 2026, month: 10, body: { hours: '700.5' as never } });
    });
    await waitFor(() => expect(result.current.isPending).toBe(true));
    expect(client.getQueryData(orgKeys.norm('s1', 2026, 10))).toBeUndefined();
    release();
    await act(() => done);

    expect(client.getQueryData(orgKeys.norm('s1', 2026, 10))).toMatchObject({ effective: '700.5' });
    expect(client.getQueryState(orgKeys.norm('s1', 2026, 10))?.isInvalidated).toBe(true);
    expect(client.getQueryState(orgKeys.norm('s1', 2026, 9))?.isInvalidated).toBe(true);
    expect(client.getQueryState(orgKeys.norm('s2', 2026, 10))?.isInvalidated).toBe(false);
    expect(server.callsTo('PUT /api/v1/sites/s1/norm-override')[0]!.query.toString()).toBe(
      'year=2026&month=10',
    );
    expect(confirmation()).toEqual({ что: 'Норматив на месяц изменён' });
  });
});

describe('reads', () => {
  it('sends nothing while switched off or without a site', async () => {
    renderHook(
      () => {
        useLegalEntitiesQuery(false);
        useSitesQuery({ active: true }, false);
        usePostsQuery(undefined);
      },
      { wrapper },
    );
    await act(async () => {});
    expect(server.calls).toEqual([]);
    expect(client.getQueryCache().find({ queryKey: orgKeys.posts('') })).toBeDefined();
  });

  it('keeps the previous sites while the next search loads, then shows the new ones', async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.on('GET /api/v1/sites', async (call: ScriptedCall) => {
      if (call.query.get('q') === 'склад') {
        await held;
        return list([{ id: 's2', name: 'Склад' }]);
      }
      return list([{ id: 's1', name: 'Офис' }]);
    });
    const { result, rerender } = renderHook(({ q }: { q?: string }) => useSitesQuery({ q }), {
      wrapper,
      initialProps: {},
    });
    await waitFor(() => expect(result.current.data?.items[0]?.name).toBe('Офис'));
    rerender({ q: 'склад' });
    await waitFor(() => expect(result.current.isPlaceholderData).toBe(true));
    expect(result.current.data?.items[0]?.name).toBe('Офис');
    release();
    await waitFor(() => expect(result.current.data?.items[0]?.name).toBe('Склад'));
  });

  it('dictionaries stay fresh for ten minutes', async () => {
    for (const route of [
      'legal-entities',
      'contracts',
      'site-types',
      'employment-types',
      'post-schedule-types',
      'payroll/templates',
    ]) {
      server.on(`GET /api/v1/${route}`, list([]));
    }
    const { result } = renderHook(
      () => [
        useLegalEntitiesQuery(),
        useContractsQuery(),
        useSiteTypesQuery(),
        useEmploymentTypesQuery(),
        useScheduleTypesQuery(),
        usePayrollTemplatesQuery(),
      ],
      { wrapper },
    );
    await waitFor(() => expect(result.current.every((q) => q.isSuccess)).toBe(true));
    const fresh = client
      .getQueryCache()
      .getAll()
      .map((q) => [q.queryKey[1], (q.options as { staleTime?: number }).staleTime]);
    expect(fresh).toEqual(fresh.map(([key]) => [key, 600_000]));
    expect(fresh).toHaveLength(6);
  });
});
