// The query cache and its stored copy: what is stored (queries only), how an overflow is
// survived, what a start raises (nothing too old, nothing of another shape, everything stale),
// what forgetting leaves behind, the one retry, changes that never wait for the network, and the
// confirmation toast of a successful change.
import { dehydrate, onlineManager, QueryClient, useQuery } from '@tanstack/react-query';
import type { Persister } from '@tanstack/react-query-persist-client';
import { act, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { НЕ_ХРАНИТЬ } from '@/shared/api/не-хранить';
import { назначитьПоказ, подтверждение } from '@/shared/ui/toast/подтверждение';
import { Providers } from './providers';
import {
  CACHE_BUSTER,
  createPersister,
  createQueryClient,
  dehydrateOptions,
  QUERY_CACHE_KEY,
  queryClient,
  забытьКэш,
} from './query-client';

/** A storage that refuses writes above a number of characters, as a full local storage does. */
function smallStorage(limit: number): Storage {
  const data = new Map<string, string>();
  return {
    get length() {
      return data.size;
    },
    clear: () => data.clear(),
    getItem: (k) => data.get(k) ?? null,
    key: (i) => [...data.keys()][i] ?? null,
    removeItem: (k) => void data.delete(k),
    setItem: (k, v) => {
      if (v.length > limit) throw new DOMException('full', 'QuotaExceededError');
      data.set(k, v);
    },
  };
}

/** One write of the stored copy, as the provider's subscription makes it. */
function save(client: QueryClient, persister: Persister) {
  return persister.persistClient({
    buster: CACHE_BUSTER,
    timestamp: Date.now(),
    clientState: dehydrate(client, dehydrateOptions),
  });
}

function stored(storage: Storage = localStorage) {
  const raw = storage.getItem(QUERY_CACHE_KEY);
  return raw
    ? (JSON.parse(raw) as {
        buster: string;
        clientState: { queries: { queryKey: unknown[] }[]; mutations: unknown[] };
      })
    : null;
}

function seedCopy(copy: object) {
  localStorage.setItem(QUERY_CACHE_KEY, JSON.stringify(copy));
}

function Probe({ id, fetcher }: { id: string; fetcher: () => Promise<string> }) {
  const q = useQuery({ queryKey: ['people', id], queryFn: fetcher });
  return <p>{q.data ?? 'пусто'}</p>;
}

beforeEach(() => {
  queryClient.clear();
});
afterEach(() => {
  vi.useRealTimers();
  onlineManager.setOnline(true);
});

describe('writing the stored copy', () => {
  it('stores queries only, never a change and its input', async () => {
    const client = createQueryClient();
    const storage = smallStorage(1e6);
    const persister = createPersister(storage);
    client.setQueryData(['people', 'list'], { items: [1, 2] });
    const change = client
      .getMutationCache()
      .build(client, { mutationKey: ['card'], mutationFn: () => new Promise(() => undefined) });
    void change.execute({ card_number: '4276 0000 0000 0001' }).catch(() => undefined);
    await save(client, persister);
    await new Promise((r) => setTimeout(r, 1100));
    const copy = stored(storage)!;
    expect(copy.clientState.queries.map((q) => q.queryKey)).toEqual([['people', 'list']]);
    expect(copy.clientState.mutations).toEqual([]);
    expect(storage.getItem(QUERY_CACHE_KEY)).not.toContain('4276');
  });

  it('keeps a query marked not to be stored in memory only', async () => {
    const client = createQueryClient();
    const storage = smallStorage(1e6);
    const persister = createPersister(storage);
    client.setQueryData(['people', 'list'], { items: [1] });
    const key = ['people', 'duplicates', { passport_series: '4510', passport_number: '918273' }];
    await client.fetchQuery({ queryKey: key, queryFn: async () => ({ found: false }), meta: НЕ_ХРАНИТЬ });
    await save(client, persister);
    await new Promise((r) => setTimeout(r, 1100));
    expect(stored(storage)!.clientState.queries.map((q) => q.queryKey)).toEqual([['people', 'list']]);
    expect(storage.getItem(QUERY_CACHE_KEY)).not.toContain('918273');
    expect(client.getQueryData(key)).toEqual({ found: false });
  });

  it('drops the oldest data until the copy fits, and writes nothing when nothing fits', async () => {
    const client = createQueryClient();
    const storage = smallStorage(9_000);
    const persister = createPersister(storage);
    const row = 'x'.repeat(2_000);
    for (const [i, age] of [
      [0, 50],
      [1, 10],
      [2, 40],
      [3, 20],
      [4, 30],
    ] as const) {
      client.setQueryData(['people', i], row, { updatedAt: Date.now() - age * 1000 });
    }
    await save(client, persister);
    await new Promise((r) => setTimeout(r, 1100));
    expect(
      stored(storage)!
        .clientState.queries.map((q) => q.queryKey[1])
        .sort(),
    ).toEqual([1, 3, 4]);

    const tiny = smallStorage(10);
    await save(client, createPersister(tiny));
    await new Promise((r) => setTimeout(r, 1100));
    expect(tiny.getItem(QUERY_CACHE_KEY)).toBeNull();
  });
});

describe('raising the stored copy at start', () => {
  const copy = (over: object = {}) => ({
    buster: CACHE_BUSTER,
    timestamp: Date.now() - 60_000,
    clientState: {
      mutations: [],
      queries: [
        {
          queryKey: ['people', 'a'],
          queryHash: '["people","a"]',
          state: {
            data: 'строки из прошлой сессии',
            dataUpdatedAt: Date.now() - 10_000,
            status: 'success',
            fetchStatus: 'idle',
            error: null,
            errorUpdatedAt: 0,
            dataUpdateCount: 1,
            errorUpdateCount: 0,
            fetchFailureCount: 0,
            fetchFailureReason: null,
            fetchMeta: null,
            isInvalidated: false,
          },
        },
      ],
    },
    ...over,
  });

  it('shows the saved rows at once and asks the server again, although they are only 10 s old', async () => {
    seedCopy(copy());
    let answer!: (v: string) => void;
    const fetcher = vi.fn(() => new Promise<string>((r) => (answer = r)));
    render(
      <Providers>
        <Probe id="a" fetcher={fetcher} />
      </Providers>,
    );
    expect(await screen.findByText('строки из прошлой сессии')).toBeInTheDocument();
    await waitFor(() => expect(fetcher).toHaveBeenCalledTimes(1));
    act(() => answer('свежие строки'));
    expect(await screen.findByText('свежие строки')).toBeInTheDocument();
  });

  it.each([
    ['written 25 hours ago', copy({ timestamp: Date.now() - 25 * 3600_000 })],
    ['of another shape', copy({ buster: 'zarn-0' })],
    ['without a timestamp', copy({ timestamp: undefined })],
  ])('deletes a copy %s and loads from the server', async (_name, old) => {
    seedCopy(old);
    render(
      <Providers>
        <Probe id="a" fetcher={async () => 'с сервера'} />
      </Providers>,
    );
    expect(await screen.findByText('с сервера')).toBeInTheDocument();
    expect(screen.queryByText('строки из прошлой сессии')).toBeNull();
    expect(JSON.stringify(stored())).not.toContain('строки из прошлой сессии');
  });

  it('deletes a broken copy and goes on', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    localStorage.setItem(QUERY_CACHE_KEY, '{"buster":');
    render(
      <Providers>
        <Probe id="a" fetcher={async () => 'с сервера'} />
      </Providers>,
    );
    expect(await screen.findByText('с сервера')).toBeInTheDocument();
    expect(localStorage.getItem(QUERY_CACHE_KEY)).not.toBe('{"buster":');
  });
});

describe('forgetting', () => {
  it('leaves no data of the person who left, in memory or in storage', async () => {
    const written = () => new Promise((r) => setTimeout(r, 1200));
    render(
      <Providers>
        <Probe id="a" fetcher={async () => 'данные сотрудника А'} />
      </Providers>,
    );
    expect(await screen.findByText('данные сотрудника А')).toBeInTheDocument();
    await act(written);
    expect(localStorage.getItem(QUERY_CACHE_KEY)).toContain('данные сотрудника А');
    await act(() => забытьКэш());
    await act(written);
    expect(queryClient.getQueryData(['people', 'a'])).toBeUndefined();
    expect(localStorage.getItem(QUERY_CACHE_KEY) ?? '').not.toContain('данные сотрудника А');
  });
});

describe('reads and changes', () => {
  it('sends a failed read twice in all before the error shows', async () => {
    const client = new QueryClient({ defaultOptions: createQueryClient().getDefaultOptions() });
    const fetcher = vi.fn(async () => {
      throw new Error('нет');
    });
    await expect(client.fetchQuery({ queryKey: ['x'], queryFn: fetcher, retryDelay: 1 })).rejects.toThrow(
      'нет',
    );
    expect(fetcher).toHaveBeenCalledTimes(2);
    expect(client.getDefaultOptions().queries).toMatchObject({ staleTime: 30_000, gcTime: 86_400_000 });
  });

  it('runs a change at once while offline, so it fails now instead of replaying later', async () => {
    onlineManager.setOnline(false);
    const mutationFn = vi.fn(async () => 'ok');
    const change = queryClient.getMutationCache().build(queryClient, { mutationFn });
    await expect(change.execute({})).resolves.toBe('ok');
    expect(mutationFn).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a declared confirmation', { meta: подтверждение('Ведомость закрыта') }, true, 1],
    ['a declaration computed to nothing', { meta: подтверждение(() => null) }, true, 0],
    ['no declaration', {}, true, 0],
    ['a failure', { meta: подтверждение('Ведомость закрыта') }, false, 0],
    [
      'a phrase that throws',
      {
        meta: подтверждение((input: { строка?: { title: string } }) => `Принято: ${input.строка!.title}`),
      },
      true,
      0,
    ],
  ])('shows one confirmation for %s only on success', async (_name, options, succeed, shown) => {
    const display = vi.fn();
    назначитьПоказ(display);
    const change = queryClient.getMutationCache().build(queryClient, {
      ...options,
      mutationFn: async () => {
        if (!succeed) throw new Error('отказ');
        return 'ok';
      },
    });
    const outcome = await change.execute({}).then(
      (value) => ({ value }),
      (error: unknown) => ({ error }),
    );
    expect(outcome).toEqual(succeed ? { value: 'ok' } : { error: expect.any(Error) });
    expect(display).toHaveBeenCalledTimes(shown);
    if (shown) expect(display).toHaveBeenCalledWith(expect.objectContaining({ что: 'Ведомость закрыта' }));
    назначитьПоказ(null);
  });

  it('a display that fails loses the toast, never the change', async () => {
    назначитьПоказ(() => {
      throw new Error('нет места');
    });
    const change = queryClient.getMutationCache().build(queryClient, {
      meta: подтверждение('Ведомость закрыта'),
      mutationFn: async () => 'ok',
    });
    await expect(change.execute({})).resolves.toBe('ok');
    назначитьПоказ(null);
  });
});
