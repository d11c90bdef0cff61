// The money cache with a real query client against a scripted fetch: key identity, the reset after
// an action (success only, three roots, no toast on failure), the words of each decision and of a
// transfer, a refused decision told by the state's title and as done when the claim stands as asked, requests that are never sent without an id, previous rows kept while a new selection
// loads, and the archive's accumulating pages.
import { hashKey, MutationCache, QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { изМеты, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import {
  decisionAlreadyDone,
  moneyKeys,
  отправитьРешение,
  useArchiveSearch,
  useBulkAccept,
  useClaim,
  useDecideClaim,
  usePerson,
  usePersons,
  useRegisterIssue,
  useStartTransfer,
  словаПередачи,
  type РешениеПоЗаявке,
} from './queries';

let server: ScriptedServer;
let client: QueryClient;
let toasts: Подтверждение[];

/** A client wired like the application's: a mutation's declared phrase becomes a toast on success. */
function wrapper({ children }: { children: ReactNode }) {
  return createElement(QueryClientProvider, { client }, children);
}

beforeEach(() => {
  server = scriptedServer();
  toasts = [];
  client = new QueryClient({
    defaultOptions: { queries: { retry: false } },
    mutationCache: new MutationCache({
      onSuccess: (data, variables, _r, mutation) => {
        const п = изМеты(mutation.options.meta, variables, data);
        if (п) toasts.push(п);
      },
    }),
  });
});
afterEach(() => {
  client.clear();
  vi.unstubAllGlobals();
});

const list = <T,>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-12-17T09:00:00Z',
});

describe('keys', () => {
  it('an absent order and an undefined one are one entry; another order is another', () => {
    expect(hashKey(moneyKeys.persons({}))).toBe(hashKey(moneyKeys.persons({ order: undefined })));
    expect(hashKey(moneyKeys.persons({ legal_entity_id: 'le-1' }))).toBe(
      hashKey(moneyKeys.persons({ legal_entity_id: 'le-1', q: undefined, order: undefined })),
    );
    expect(hashKey(moneyKeys.persons({}))).not.toBe(hashKey(moneyKeys.persons({ order: 'amount' })));
  });

  it('every key lives under the money root', () => {
    const keys = [
      moneyKeys.dashboard({}),
      moneyKeys.person('ap-1'),
      moneyKeys.me,
      moneyKeys.categories,
      moneyKeys.issues({}),
      moneyKeys.returns({}),
      moneyKeys.transfers({}),
      moneyKeys.claims({}),
      moneyKeys.claim('c'),
    ];
    for (const key of keys) expect(key[0]).toBe('money');
  });
});

describe('reads', () => {
  it('usePerson and useClaim send nothing without an id', () => {
    const { result } = renderHook(() => [usePerson(null), useClaim(null), usePerson('')], { wrapper });
    // A switched-off query never starts: it stays idle with nothing fetched.
    for (const q of result.current) expect(q.fetchStatus).toBe('idle');
    expect(client.getQueryState(moneyKeys.person(''))?.fetchStatus).toBe('idle');
    expect(server.calls).toHaveLength(0);
  });

  it('keeps the previous rows on screen while another legal entity loads', async () => {
    server.on('GET /api/v1/accountable/persons', (call: ScriptedCall) =>
      call.query.get('legal_entity_id') === 'le-2'
        ? new Promise(() => {})
        : list([{ id: 'ap-1', employee_name: 'Иванов' }]),
    );
    const { result, rerender } = renderHook(({ entity }) => usePersons({ legal_entity_id: entity }), {
      wrapper,
      initialProps: { entity: undefined as string | undefined },
    });
    await waitFor(() => expect(result.current.data?.items).toHaveLength(1));
    rerender({ entity: 'le-2' });
    await waitFor(() => expect(server.calls).toHaveLength(2));
    expect(result.current.data?.items[0]?.id).toBe('ap-1');
    expect(result.current.isPlaceholderData).toBe(true);
  });
});

describe('the reset after an action', () => {
  const seeded = [
    ['money', 'persons', {}],
    ['money', 'person', 'ap-1'],
    ['money', 'cash-trend', { days: 30 }],
    ['people', 'debts', 'emp-1'],
    ['payroll', 'registry', {}],
  ];
  const untouched = ['org', 'legal-entities'];
  const seed = () => {
    for (const key of [...seeded, untouched]) client.setQueryData(key, { seeded: true });
  };
  const issue = {
    accountable_person_id: 'ap-1',
    legal_entity_id: 'le-1',
    amount: 500_000,
    method: 'cash',
  } as const;

  it('on success makes money, people and payroll stale, and only them, with the toast', async () => {
    seed();
    server.on('POST /api/v1/accountable/issues', { id: 'iss-9', amount: 500_000 });
    const { result } = renderHook(() => useRegisterIssue(), { wrapper });
    await act(() => result.current.mutateAsync({ body: issue as never, idempotencyKey: 'k-1' }));
    for (const key of seeded)
      expect(client.getQueryState(key)?.isInvalidated, JSON.stringify(key)).toBe(true);
    expect(client.getQueryState(untouched)?.isInvalidated).toBe(false);
    expect(toasts).toEqual([{ что: 'Деньги выданы' }]);
    expect(server.callsTo('POST /api/v1/accountable/issues')).toHaveLength(1);
  });

  it('on failure changes nothing and shows no toast', async () => {
    seed();
    server.on(
      'POST /api/v1/accountable/issues',
      { code: 'date_in_future', message: 'Дата выдачи не может быть в будущем' },
      422,
    );
    const { result } = renderHook(() => useRegisterIssue(), { wrapper });
    await act(() =>
      result.current.mutateAsync({ body: issue as never, idempotencyKey: 'k-1' }).catch(() => {}),
    );
    await waitFor(() => expect(result.current.isError).toBe(true));
    for (const key of seeded) expect(client.getQueryState(key)?.isInvalidated).toBe(false);
    expect(toasts).toEqual([]);
  });
});

describe('claim decisions', () => {
  it.each<[РешениеПоЗаявке, string, string, unknown]>([
    ['accept', 'accept', 'Чек принят', undefined],
    ['reject', 'reject', 'Чек отклонён: сумма осталась на человеке', { reason: 'Чек не читается' }],
    ['return', 'return', 'Чек возвращён на доработку', { reason: 'Чек не читается' }],
    ['reverse', 'reverse', 'Приём чека отменён', { basis: 'Чек не читается' }],
  ])('%s posts to /%s, says «%s»', async (decision, path, words, body) => {
    server.on(`POST /api/v1/accountable/claims/cl-1/${path}`, { id: 'cl-1' });
    const { result } = renderHook(() => useDecideClaim(), { wrapper });
    await act(() =>
      result.current.mutateAsync({
        claimId: 'cl-1',
        decision,
        idempotencyKey: `k-${decision}`,
        ...(decision === 'accept' ? {} : { reason: 'Чек не читается' }),
      }),
    );
    expect(server.calls.at(-1)?.body).toEqual(body);
    expect(server.calls.at(-1)?.headers.get('Idempotency-Key')).toBe(`k-${decision}`);
    expect(toasts).toEqual([{ что: words }]);
  });

  it('an absent reason is sent as the empty text; bulk acceptance shows no toast', async () => {
    server.on('POST /api/v1/accountable/claims/cl-1/reject', { id: 'cl-1' });
    server.on('POST /api/v1/accountable/claims/bulk-accept', { accepted: 2 });
    const { result } = renderHook(() => [useDecideClaim(), useBulkAccept()] as const, { wrapper });
    await act(() =>
      result.current[0].mutateAsync({ claimId: 'cl-1', decision: 'reject', idempotencyKey: 'k-1' }),
    );
    expect(server.calls.at(-1)?.body).toEqual({ reason: '' });
    toasts = [];
    await act(() => result.current[1].mutateAsync({ claimIds: ['cl-1', 'cl-2'], idempotencyKey: 'k-2' }));
    expect(server.calls.at(-1)?.body).toEqual({ claim_ids: ['cl-1', 'cl-2'] });
    expect(server.calls.at(-1)?.headers.get('Idempotency-Key')).toBe('k-2');
    expect(toasts).toEqual([]);
  });
});

describe('a refused decision', () => {
  const refusal = (code: string, hint: string | undefined, details?: Record<string, unknown>) =>
    new ApiError(
      { code, message: 'Отчёт уже разобран', ...(hint ? { hint } : {}), ...(details ? { details } : {}) },
      409,
    );

  it.each<[string, РешениеПоЗаявке, ApiError, string | null, string | undefined]>([
    [
      'an acceptance that finds the claim accepted',
      'accept',
      refusal('claim_not_submitted', 'Сейчас он в состоянии «accepted»'),
      'Решение уже записано. Состояние заявки: Принята.',
      'Сейчас он в состоянии «Принята»',
    ],
    [
      'an acceptance that finds it rejected',
      'accept',
      refusal('claim_not_submitted', 'Сейчас он в состоянии «rejected»'),
      null,
      'Сейчас он в состоянии «Отклонена»',
    ],
    [
      'a reversal that finds it reversed, told in details',
      'reverse',
      refusal('claim_not_accepted', undefined, { status: 'reversed' }),
      'Решение уже записано. Состояние заявки: Сторнирована.',
      undefined,
    ],
    [
      'a return that finds it returned',
      'return',
      refusal('claim_not_submitted', 'Сейчас он в состоянии «returned»'),
      'Решение уже записано. Состояние заявки: Возвращена.',
      'Сейчас он в состоянии «Возвращена»',
    ],
    [
      'another refusal',
      'accept',
      refusal('recipient_required', 'Сейчас он в состоянии «accepted»'),
      null,
      'Сейчас он в состоянии «accepted»',
    ],
  ])('%s', async (_, decision, error, done, hint) => {
    server.on(`POST /api/v1/accountable/claims/cl-1/${decision}`, error.envelope, 409);
    const failure = await отправитьРешение({
      claimId: 'cl-1',
      decision,
      reason: 'x',
      idempotencyKey: 'k',
    }).catch((e: unknown) => e);
    expect(decisionAlreadyDone(failure)).toBe(done);
    expect(ApiError.is(failure) ? failure.envelope.hint : null).toBe(hint);
  });
});

describe('the words of a transfer', () => {
  const out = { to_employee_name: 'Зайцев Андрей Николаевич', status: 'accepted' } as never;
  it('a transfer recorded as done names the receiver', () => {
    expect(
      словаПередачи(
        {
          body: { to_person_id: 'ap-2', amount: 1 as never, confirm_immediately: true },
          idempotencyKey: 'k',
        },
        out,
      ),
    ).toBe('Передача записана: остаток у Зайцев Андрей Николаевич');
  });
  it('a transfer that waits for the receiver says so', () => {
    expect(
      словаПередачи({ body: { to_person_id: 'ap-2', amount: 1 as never }, idempotencyKey: 'k' }, {
        to_employee_name: 'Зайцев',
        status: 'pending',
      } as never),
    ).toBe('Передача отправлена: ждём подтверждения сменщика');
  });
  it('is declared on the hook', async () => {
    server.on('POST /api/v1/accountable/transfers', { to_employee_name: 'Зайцев', status: 'accepted' });
    const { result } = renderHook(() => useStartTransfer(), { wrapper });
    await act(() =>
      result.current.mutateAsync({
        body: { to_person_id: 'ap-2', amount: 1 as never, confirm_immediately: true },
        idempotencyKey: 'k',
      }),
    );
    expect(toasts).toEqual([{ что: 'Передача записана: остаток у Зайцев' }]);
  });
});

describe('archive paging', () => {
  const messages = (from: number, n: number) =>
    Array.from({ length: n }, (_, i) => ({ id: `m${from + i}`, body: 'аванс' }));

  it('asks offsets 0, 50 and 100 for 120 messages and then offers nothing more', async () => {
    server.on('GET /api/v1/chat-archive', (call: ScriptedCall) => {
      const offset = Number(call.query.get('offset'));
      return {
        items: messages(offset, Math.min(50, 120 - offset)),
        total: 120,
        offset,
        limit: 50,
        summary: '',
      };
    });
    const { result } = renderHook(() => useArchiveSearch({ query: 'аванс', limit: 50 }), { wrapper });
    await waitFor(() => expect(result.current.data?.pages).toHaveLength(1));
    await act(() => result.current.fetchNextPage());
    await act(() => result.current.fetchNextPage());
    expect(server.calls.map((c) => [c.query.get('offset'), c.query.get('limit')])).toEqual([
      ['0', '50'],
      ['50', '50'],
      ['100', '50'],
    ]);
    await waitFor(() => expect(result.current.data?.pages.flatMap((p) => p.items)).toHaveLength(120));
    expect(result.current.hasNextPage).toBe(false);
  });

  it('a short page moves the next offset by what was actually read', async () => {
    server.on('GET /api/v1/chat-archive', (call: ScriptedCall) => {
      const offset = Number(call.query.get('offset'));
      return { items: messages(offset, offset === 0 ? 30 : 50), total: 120, offset, limit: 50, summary: '' };
    });
    const { result } = renderHook(() => useArchiveSearch({ limit: 50 }), { wrapper });
    await waitFor(() => expect(result.current.hasNextPage).toBe(true));
    await act(() => result.current.fetchNextPage());
    expect(server.calls.map((c) => c.query.get('offset'))).toEqual(['0', '30']);
  });
});
