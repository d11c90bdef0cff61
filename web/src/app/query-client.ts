// The one cache of server data, its copy in local storage and the step that forgets it.
// Decisions:
// - Kept in memory 24 hours (never shorter than the stored copy lives, or an entry would die in
//   memory before it could be shown from storage), fresh 30 s (switching views back and forth
//   causes no avalanche), a failed read repeated once.
// - The stored copy holds queries only, never changes: a paused change would carry pass phrases,
//   card and passport numbers into local storage and could replay a money change hours later.
//   For the same reason changes never pause offline: they run at once and fail with the door's
//   offline envelope, which the form shows.
// - An answer that deviated from its record's shape stays out of the stored copy too.
// - A query a screen fell on (`markUnpersistable`) stays out of the stored copy until its next
//   answer, so a bad record is never raised again at the next start.
// - A query marked `НЕ_ХРАНИТЬ` in its meta stays in memory only: the duplicate check carries a
//   passport number in its key, and local storage outlives the session on a shared machine.
// - One key, "zarn.query-cache", written at most once a second. When storage refuses the write
//   (the whole cache lives in one key and room is limited), the query whose data is oldest is
//   dropped and the write tried again, until it fits or nothing is left; an overflow swallowed
//   silently would quietly break the promise of showing the previous session's data at once.
// - Whatever is raised from storage counts as old at once (`поднятоеНесвежее`): freshness counts
//   from receipt, not from display, and a stale mark set by a change may never have reached
//   storage.
// - The forget step (sign-out, a different person signing in) clears memory and removes the key;
//   it is registered into the session here, since the session layer may not import the cache.
import { createSyncStoragePersister } from '@tanstack/query-sync-storage-persister';
import { defaultShouldDehydrateQuery, MutationCache, QueryClient, type Query } from '@tanstack/react-query';
import { removeOldestQuery, type Persister } from '@tanstack/react-query-persist-client';
import { answerPersistable, persistable, можноХранить } from '@/shared/api/не-хранить';
import { createReadingQueryCache } from '@/shared/api/reading-cache';
import { setForgetHandler } from '@/shared/auth/session';
import { изМеты, подтвердить } from '@/shared/ui/toast/подтверждение';

export const CACHE_BUSTER = 'zarn-1';
export const CACHE_MAX_AGE_MS = 86_400_000;
export const QUERY_CACHE_KEY = 'zarn.query-cache';
export const FRESH_MS = 30_000;
export const WRITE_THROTTLE_MS = 1_000;

function localStorageOrNone(): Storage | undefined {
  try {
    return typeof window === 'undefined' ? undefined : (window.localStorage ?? undefined);
  } catch {
    return undefined;
  }
}

/** Builds the synchronous persister of the cache over a storage (none: nothing survives a reload). */
export function createPersister(storage: Storage | undefined = localStorageOrNone()): Persister {
  const inner = createSyncStoragePersister({
    storage,
    key: QUERY_CACHE_KEY,
    throttleTime: WRITE_THROTTLE_MS,
    retry: removeOldestQuery,
  });
  return {
    ...inner,
    removeClient: () => {
      try {
        return inner.removeClient();
      } catch {
        return undefined;
      }
    },
  };
}

export const persister = createPersister();

export const dehydrateOptions = {
  shouldDehydrateMutation: () => false,
  shouldDehydrateQuery: (query: Query) =>
    defaultShouldDehydrateQuery(query) &&
    можноХранить(query.meta) &&
    persistable(query.queryHash) &&
    answerPersistable(query.state.data),
};

export function createQueryClient(): QueryClient {
  return new QueryClient({
    queryCache: createReadingQueryCache(),
    mutationCache: new MutationCache({
      onSuccess: (data, variables, _result, mutation) => {
        const confirmation = изМеты(mutation.options.meta, variables, data);
        if (confirmation) подтвердить(confirmation);
      },
    }),
    defaultOptions: {
      queries: { gcTime: CACHE_MAX_AGE_MS, staleTime: FRESH_MS, retry: 1 },
      mutations: { networkMode: 'always' },
    },
  });
}

export const queryClient = createQueryClient();

/** Marks every query stale without fetching any. */
export function поднятоеНесвежее(client: QueryClient): void {
  void client.invalidateQueries({ refetchType: 'none' });
}

/** Forgets all cached server data, in memory and in storage. */
export async function забытьКэш(
  client: QueryClient = queryClient,
  store: Persister = persister,
): Promise<void> {
  client.clear();
  await store.removeClient();
}

setForgetHandler(() => забытьКэш());
