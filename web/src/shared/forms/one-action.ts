// The one road of every write a person starts: `useOneAction`, and `useOneActionPerItem` per row.
// Decisions:
// - The latch is set synchronously on the press, outside render state, so two presses in one frame
//   cannot both send; its refusal speaks of that phase and goes when it ends, while the form's own
//   refusal stays until the next press.
// - `build` runs first, before the latch: a bad field shows its error and leaves the control
//   usable; a `build` that throws is a refusal in place, never a stuck guard.
// - One key per filled form: kept after no answer, 5xx or 409, renewed after success or another
//   answered refusal (`keyRenewsAfter`). `alreadyDone` counts as the success it is, in its words.
// - After success the control stays "reading" until the staled queries are read again, since an
//   unpaid form left on screen with a fresh key recorded a second payment; a failed reread unlocks.
// - The form's own handlers never hold the phase: a success handler that throws (an answer whose
//   sum the screen could not format once left «Записываем…» standing and refused every later
//   press) is told on the console and the write stays what it was, done; so with `onError` and
//   `alreadyDone`.
// - A press names the records it decides (`records`, "money.claim:cl-1"): every control deciding
//   one record shares its latch, whichever holds it, from the press until its phase ends. A held
//   rejection in the claim panel, the panel closed, once let the queue row send an acceptance of
//   the same claim. A bulk press leaves out the records in flight (`recordInFlight`).
// - State lives in a store under the form's identity: reopened under the same `remember` it finds
//   its press travelling (refused, same key) or tells its fate once. What the open form met (its
//   refusal, failure, done words) leaves with its last mount: a refused extension, reopened, once
//   showed the old refusal and its «Продлить всё равно» over fresh fields. Keys and outcomes only,
//   never a body; emptied when the person changes. Form callbacks run only while mounted.
import { useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useId, useMemo, useRef, useSyncExternalStore } from 'react';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import { useAuthStore } from '@/shared/auth/store';

/** The words of a press while the request travels, where the form gives none of its own. */
export const PENDING_TEXT = 'Запрос уже на сервере, ждём ответ. Второй раз не отправляем.';
/** The words of a press after a success, while the changed data is read again. */
export const READING_TEXT = 'Изменение записано, обновляем данные. Подождите — второй раз не отправляем.';
/** The earlier press of a reopened form, by its fate. */
export const EARLIER_TEXT = {
  pending: 'Прошлое нажатие ещё на сервере: ждём ответ. Второй раз не отправляем.',
  done: 'Прошлое нажатие дошло: изменение записано.',
  failed: 'Прошлое нажатие не прошло — причина ниже. Проверьте поля и нажмите ещё раз.',
} as const;
/** The words of a press on a record whose decision another control has sent, where the form gives none. */
export const RECORD_TEXT =
  'По этой записи уже отправлено решение, ждём ответ сервера. Второй раз не отправляем.';

/** What the layer needs of a mutation: its promise-returning call. */
export interface MutationLike<I, R> {
  mutateAsync: (input: I) => Promise<R>;
}

export type Phase = 'idle' | 'pending' | 'reading';

export interface ActionState {
  phase: Phase;
  key: string;
  /** Why the last press did nothing, or null. */
  refusal: string | null;
  /** The last failure, or null. */
  error: unknown;
  /** The words of an `alreadyDone` answer, or null. */
  doneText: string | null;
  /** A success happened since the form was opened. */
  succeeded: boolean;
  /** The fate of a press made before this form was opened again, told once. */
  earlier: 'pending' | 'done' | 'failed' | null;
}

export interface OneActionOptions {
  /** The refusal of a press while the request travels. */
  pendingText?: string;
  /** The refusal of a press after a success, until the changed data is read again. */
  readingText?: string;
  /** An identity that outlives the form ("people.status:<id>"); the press is found when it opens again. */
  remember?: string | null;
  /** The words when a failure says the record is already as asked; null: a failure it is. */
  alreadyDone?: (error: unknown) => string | null;
  /** The refusal of a press on a record another control is deciding now. */
  recordText?: string;
}

export interface RunHandlers<I, R> {
  onSuccess?: (result: R | undefined, input: I) => void;
  onError?: (error: unknown, input: I) => void;
  /** The identities of the records this press decides; a record held by another press refuses it. */
  records?: readonly string[];
}

/** What `build` answers when the press must stop before the latch (a field error is shown). */
export const NOT_SENT = Symbol('not sent');

export type Build<I> = (key: string) => I | typeof NOT_SENT;

// ── The store ─────────────────────────────────────────────────────────────────────────────

interface Entry extends ActionState {
  /** Mounted forms reading this entry. */
  mounts: number;
  /** Whether the entry survives its last form (a `remember` identity). */
  kept: boolean;
}

const entries = new Map<string, Entry>();
const listeners = new Set<() => void>();
/** Each record in flight and the entry whose press holds it. */
const recordHolders = new Map<string, string>();
/** Entries refused on a record, with the words, cleared when the record is let go. */
const recordWaiters = new Map<string, { record: string; words: string }>();
let owner: string | null | undefined;

function emit(): void {
  for (const l of [...listeners]) l();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const fresh = (): ActionState => ({
  phase: 'idle',
  key: newIdempotencyKey(),
  refusal: null,
  error: null,
  doneText: null,
  succeeded: false,
  earlier: null,
});

function entryOf(id: string): Entry {
  let e = entries.get(id);
  if (!e) {
    e = { ...fresh(), mounts: 0, kept: false };
    entries.set(id, e);
  }
  return e;
}

function patch(id: string, change: Partial<ActionState>): void {
  const e = entries.get(id);
  if (!e) return;
  entries.set(id, { ...e, ...change });
  emit();
}

/** Forgets every press: the signed-in person changed. */
export function forgetActions(): void {
  entries.clear();
  recordHolders.clear();
  recordWaiters.clear();
  emit();
}

/** Whether a press anywhere is deciding this record now (read at the press, before building). */
export function recordInFlight(record: string): boolean {
  return recordHolders.has(record);
}

/** Lets go every record the entry's press held; a refusal that spoke of one of them goes too. */
function releaseRecords(id: string): void {
  const freed = new Set<string>();
  for (const [record, holder] of recordHolders)
    if (holder === id) {
      recordHolders.delete(record);
      freed.add(record);
    }
  if (freed.size === 0) return;
  for (const [waiter, w] of recordWaiters) {
    if (!freed.has(w.record)) continue;
    recordWaiters.delete(waiter);
    if (entries.get(waiter)?.refusal === w.words) patch(waiter, { refusal: null });
  }
}

/** A handler of the form, run so that its failure can never hold the phase. */
function safely<T>(what: string, run: () => T, otherwise: T): T {
  try {
    return run();
  } catch (error) {
    if (typeof console !== 'undefined') console.error(`${what} failed; the write stands as answered`, error);
    return otherwise;
  }
}

function followOwner(userId: string | null): void {
  if (owner !== undefined && owner !== userId) forgetActions();
  owner = userId;
}
followOwner(useAuthStore.getState().user?.id ?? null);
useAuthStore.subscribe((s) => followOwner(s.user?.id ?? null));

/** Waits until the active queries a write made stale have been read again. */
export async function untilReread(client: QueryClient): Promise<void> {
  await client.refetchQueries(
    {
      type: 'active',
      predicate: (q) => q.state.isInvalidated || q.state.fetchStatus === 'fetching',
    },
    { cancelRefetch: false, throwOnError: false },
  );
}

// ── One press ─────────────────────────────────────────────────────────────────────────────

interface PressContext<I, R> {
  id: string;
  mutation: MutationLike<I, R>;
  options: OneActionOptions;
  client: QueryClient;
  mounted: () => boolean;
}

function press<I, R>(ctx: PressContext<I, R>, build: Build<I>, on: RunHandlers<I, R> = {}): boolean {
  const { id, mutation, options, client } = ctx;
  const e = entryOf(id);
  if (e.phase !== 'idle') {
    patch(id, {
      refusal:
        e.phase === 'reading' ? (options.readingText ?? READING_TEXT) : (options.pendingText ?? PENDING_TEXT),
    });
    return false;
  }
  const records = on.records ?? [];
  const held = records.find((r) => {
    const holder = recordHolders.get(r);
    return holder !== undefined && holder !== id;
  });
  if (held !== undefined) {
    const words = options.recordText ?? RECORD_TEXT;
    recordWaiters.set(id, { record: held, words });
    patch(id, { refusal: words });
    return false;
  }
  let input: I | typeof NOT_SENT;
  try {
    input = build(e.key);
  } catch (error) {
    patch(id, { refusal: null, error, earlier: null });
    return false;
  }
  if (input === NOT_SENT) {
    patch(id, { refusal: null, earlier: null });
    return false;
  }
  const sent: I = input;
  const pendingWords = options.pendingText ?? PENDING_TEXT;
  const readingWords = options.readingText ?? READING_TEXT;
  // The latch: set before the call leaves, read by the next press synchronously; the records too.
  entries.set(id, { ...e, phase: 'pending', refusal: null, error: null, doneText: null, earlier: null });
  recordWaiters.delete(id);
  for (const r of records) recordHolders.set(r, id);
  emit();
  const succeed = async (result: R | undefined, doneText: string | null, invalidateAll: boolean) => {
    patch(id, {
      phase: 'reading',
      key: newIdempotencyKey(),
      succeeded: true,
      doneText,
      ...phaseEnded(id, [pendingWords]),
    });
    if (ctx.mounted()) safely('the success handler', () => on.onSuccess?.(result, sent), undefined);
    else markEarlier(id, 'done');
    try {
      if (invalidateAll) await client.invalidateQueries({ type: 'active' });
      await untilReread(client);
    } finally {
      patch(id, { phase: 'idle', ...phaseEnded(id, [pendingWords, readingWords]) });
      releaseRecords(id);
      dropOrphan(id);
    }
  };
  let call: Promise<R>;
  try {
    call = mutation.mutateAsync(sent);
  } catch (error) {
    call = Promise.reject(error);
  }
  void call.then(
    (result) => succeed(result, null, false),
    (error: unknown) => {
      const done = safely('the already-done reading', () => options.alreadyDone?.(error) ?? null, null);
      if (done !== null) return succeed(undefined, done, true);
      const current = entries.get(id);
      patch(id, {
        phase: 'idle',
        error,
        key: keyRenewsAfter(error) ? newIdempotencyKey() : (current?.key ?? e.key),
        ...phaseEnded(id, [pendingWords]),
      });
      releaseRecords(id);
      if (ctx.mounted()) safely('the failure handler', () => on.onError?.(error, sent), undefined);
      else markEarlier(id, 'failed');
      dropOrphan(id);
    },
  );
  return true;
}

/** Clears the refusal when it is the words of a phase that has just ended. */
function phaseEnded(id: string, words: readonly string[]): Partial<ActionState> {
  const refusal = entries.get(id)?.refusal;
  return refusal != null && words.includes(refusal) ? { refusal: null } : {};
}

function markEarlier(id: string, fate: 'done' | 'failed'): void {
  if (entries.get(id)?.kept) patch(id, { earlier: fate });
}

/** An entry no form reads and no identity keeps goes once its press has settled. */
function dropOrphan(id: string): void {
  const e = entries.get(id);
  if (e && !e.kept && e.mounts <= 0 && e.phase === 'idle') forgetEntry(id);
}

/** Forgets an entry with the record refusal it may be waiting under. */
function forgetEntry(id: string): void {
  entries.delete(id);
  recordWaiters.delete(id);
}

// ── Hooks ─────────────────────────────────────────────────────────────────────────────────

export interface OneAction<I, R> extends ActionState {
  /** Presses the control: true when a request left. */
  run: (build: Build<I>, on?: RunHandlers<I, R>) => boolean;
  pending: boolean;
  reading: boolean;
  /** pending or reading: a press now is refused. */
  busy: boolean;
  /** Sets (or clears) the refusal line by the form's own words. */
  refuse: (text: string | null) => void;
  /** Clears the refusal, the failure and the earlier press's note (a dialog closed). */
  clear: () => void;
}

function useMounted(): () => boolean {
  const ref = useRef(false);
  useEffect(() => {
    ref.current = true;
    return () => {
      ref.current = false;
    };
  }, []);
  return useCallback(() => ref.current, []);
}

function useEntryIds(base: string, remember: string | null | undefined): string {
  const local = useId();
  return remember ? `remember:${remember}` : `${base}:${local}`;
}

function useMount(id: string, kept: boolean): void {
  useEffect(() => {
    const e = entryOf(id);
    // A press still travelling is pending; one that succeeded while the changed data is read again
    // went through (telling it "pending" then would stand after the reread, with nothing to end it).
    const earlier: ActionState['earlier'] =
      e.mounts === 0 && e.kept && e.phase !== 'idle'
        ? e.phase === 'reading'
          ? 'done'
          : 'pending'
        : e.earlier;
    entries.set(id, { ...e, mounts: e.mounts + 1, kept, earlier });
    emit();
    return () => {
      const now = entries.get(id);
      if (!now) return;
      const mounts = now.mounts - 1;
      if (mounts <= 0 && !now.kept && now.phase === 'idle') forgetEntry(id);
      else entries.set(id, mounts <= 0 ? leftBehind(id, now) : { ...now, mounts, refusal: null });
    };
  }, [id, kept]);
}

/**
 * What an entry keeps once its last form has closed: its key and a press still on its way (whose
 * fate the next opening tells); what the closed form met — its refusal, failure, done words and
 * success — leaves with it, and the form opens clean.
 */
function leftBehind(id: string, e: Entry): Entry {
  recordWaiters.delete(id);
  const base = { ...e, mounts: 0, refusal: null };
  if (e.phase !== 'idle') return base;
  return { ...base, error: null, doneText: null, succeeded: false, earlier: null };
}

const IDLE: ActionState = Object.freeze({ ...fresh(), key: '' });

function useEntry(id: string): ActionState {
  return useSyncExternalStore(
    subscribe,
    () => entries.get(id) ?? IDLE,
    () => entries.get(id) ?? IDLE,
  );
}

/** One control's write: one latch, one key, one failure line, locked after success until reread. */
export function useOneAction<I, R = unknown>(
  mutation: MutationLike<I, R>,
  options: OneActionOptions = {},
): OneAction<I, R> {
  const client = useQueryClient();
  const mounted = useMounted();
  const id = useEntryIds('one', options.remember);
  useMount(id, Boolean(options.remember));
  // The entry exists from the first render, so the key a form shows before its first effect is its own.
  if (!entries.has(id)) entries.set(id, { ...fresh(), mounts: 0, kept: Boolean(options.remember) });
  const state = useEntry(id);
  const optionsRef = useRef(options);
  optionsRef.current = options;
  const mutationRef = useRef(mutation);
  mutationRef.current = mutation;
  const run = useCallback(
    (build: Build<I>, on?: RunHandlers<I, R>) =>
      press<I, R>(
        { id, mutation: mutationRef.current, options: optionsRef.current, client, mounted },
        build,
        on,
      ),
    [id, client, mounted],
  );
  const refuse = useCallback((text: string | null) => patch(id, { refusal: text }), [id]);
  const clear = useCallback(
    () => patch(id, { refusal: null, error: null, earlier: null, doneText: null }),
    [id],
  );
  return useMemo(
    () => ({
      ...state,
      run,
      refuse,
      clear,
      pending: state.phase === 'pending',
      reading: state.phase === 'reading',
      busy: state.phase !== 'idle',
    }),
    [state, run, refuse, clear],
  );
}

export interface PerItemAction<I, R> {
  /** Presses the control of one item: true when a request left. */
  run: (item: string, build: Build<I>, on?: RunHandlers<I, R>) => boolean;
  /** The state of one item's control. */
  of: (item: string) => ActionState & { pending: boolean; reading: boolean; busy: boolean };
  /** Sets the refusal line of one item. */
  refuse: (item: string, text: string | null) => void;
  /** Whether any item's request travels. */
  anyPending: boolean;
}

/**
 * Writes of a list whose rows each act on their own record (the claims queue, a sheet's people):
 * every item has its own latch, key and failure line, so row A's failure is shown under A and a
 * decision on B never unlocks A.
 */
export function useOneActionPerItem<I, R = unknown>(
  mutation: MutationLike<I, R>,
  options: OneActionOptions = {},
): PerItemAction<I, R> {
  const client = useQueryClient();
  const mounted = useMounted();
  const local = useId();
  const base = options.remember ? `remember:${options.remember}` : `items:${local}`;
  useSyncExternalStore(
    subscribe,
    () => version,
    () => version,
  );
  const optionsRef = useRef(options);
  optionsRef.current = options;
  const mutationRef = useRef(mutation);
  mutationRef.current = mutation;
  useEffect(
    () => () => {
      for (const [id, e] of entries) {
        if (!id.startsWith(`${base}\u0000`)) continue;
        if (e.phase === 'idle' && !e.kept) forgetEntry(id);
        else entries.set(id, leftBehind(id, e));
      }
    },
    [base],
  );
  const idOf = useCallback((item: string) => `${base}\u0000${item}`, [base]);
  const run = useCallback(
    (item: string, build: Build<I>, on?: RunHandlers<I, R>) => {
      const id = idOf(item);
      const e = entryOf(id);
      e.kept = Boolean(optionsRef.current.remember);
      e.mounts = Math.max(e.mounts, 1);
      return press<I, R>(
        { id, mutation: mutationRef.current, options: optionsRef.current, client, mounted },
        build,
        on,
      );
    },
    [idOf, client, mounted],
  );
  const of = useCallback(
    (item: string) => {
      const e = entries.get(idOf(item)) ?? IDLE;
      return {
        ...e,
        pending: e.phase === 'pending',
        reading: e.phase === 'reading',
        busy: e.phase !== 'idle',
      };
    },
    [idOf],
  );
  const refuse = useCallback(
    (item: string, text: string | null) => {
      const e = entryOf(idOf(item));
      e.mounts = Math.max(e.mounts, 1);
      patch(idOf(item), { refusal: text });
    },
    [idOf],
  );
  let anyPending = false;
  for (const [id, e] of entries)
    if (id.startsWith(`${base}\u0000`) && e.phase === 'pending') anyPending = true;
  return { run, of, refuse, anyPending };
}

// A counter the per-item hook reads, so any change of the store re-renders it.
let version = 0;
listeners.add(() => {
  version += 1;
});
