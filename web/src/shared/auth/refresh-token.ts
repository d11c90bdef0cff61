// Where the refresh token, the one secret surviving a reload, is kept: the host's protected store
// (Secret Service on Linux), an encrypted entry in a browser tab, or memory (tests, fallback).
// Decisions:
// - `known()` answers synchronously (a marker without secret; the encrypted entry's presence), so
//   the first frame decides "restoring" or "anonymous" without waiting. In a tab: AES-GCM under a
//   non-extractable WebCrypto key in IndexedDB, so a storage reader gets ciphertext only.
// - A token is in memory on arrival and the desktop store written in the background, since a
//   locked keyring's prompt held the sign-in; the tab's keeper (no prompt) is awaited, so a reload
//   finds it. A refusing store degrades silently to memory and removes the older kept token.
// - Steps run in order; a write overtaken before it started is skipped (one prompt); after a
//   removal the old entry is never read again. The keeper is read once a run (reading back waited
//   up to 120 s on a locked keyring), again only after a refused refresh (`readKeptRefreshToken`).
// - Copies share the keeper: a refresh holds its entry (`holdRefreshToken`, bounded) from read to
//   rotated write and `clearRefreshToken` deletes only the token sent: no copy signs another out.
//   Under the hold the host's mark of the entry (changed by every copy's write and removal) tells
//   whether another copy rotated the token since this run's token was read or written; then the
//   newer one is taken before anything is sent (a rotated-away token sent again makes a careful
//   server revoke the whole session, both copies' with it).
// - In the desktop window the token belongs to this profile and to the server it came from: the
//   host keeps it per profile and is told the server address of every read and write.
import { serverAddress } from '@/shared/api/server-address';
import { вызватьХост, естьХост } from '@/shared/desktop/мост';

/** The entry of the refresh token (the host's protected store, the tab's encrypted entry). */
export const REFRESH_STORAGE_NAME = 'zarn.auth.refresh';
/** In the desktop window: a marker saying that a token was handed to the protected store. */
export const REFRESH_KEPT_MARKER = 'zarn.auth.refresh-kept';

/** A kept token with the store's mark at the moment it was read. */
export interface ПомеченныйТокен {
  token: string | null;
  mark: string;
}

/** The answer of a store's lock: whether this copy holds the entry, and the entry's mark now. */
export interface Захват {
  held: boolean;
  mark: string | null;
}

export interface ХранительТокена {
  /** Whether a token is believed to be kept; answered synchronously, for the first frame. */
  known(): boolean;
  read(): Promise<string | null>;
  /** Rejects when the token cannot be kept; a store shared by copies resolves with its new mark. */
  write(token: string): Promise<void | string>;
  remove(): Promise<void>;
  /** The store may ask the person (a keyring prompt): its writes are never waited for. */
  спрашиваетЧеловека?: boolean;
  /**
   * A store shared by copies of the program: holds the entry for this copy until `unlock` (true),
   * or says that another copy held it past the wait (false); with the entry's mark, which every
   * copy's write and removal changes.
   */
  lock?(): Promise<boolean | Захват>;
  unlock?(): Promise<void>;
  /** A store shared by copies: the token with the mark it was read at. */
  readMarked?(): Promise<ПомеченныйТокен>;
}

function storage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

function пометка(value: unknown): string | null {
  const mark = (value as { mark?: unknown } | null)?.mark;
  return typeof mark === 'string' ? mark : null;
}

/** The desktop host's protected store, reached through the bridge. */
export function хранительХоста(): ХранительТокена {
  const known = () => {
    try {
      return storage()?.getItem(REFRESH_KEPT_MARKER) === '1';
    } catch {
      return false;
    }
  };
  const readMarked = async (): Promise<ПомеченныйТокен> => {
    // A profile that kept a token before tokens had a profile takes it over (an update must not
    // sign the person out); a fresh one never does.
    const value = await вызватьХост<unknown>('zarn:token|read', { server: serverAddress(), adopt: known() });
    const token = (value as { token?: unknown } | null)?.token;
    return { token: typeof token === 'string' && token ? token : null, mark: пометка(value) ?? '' };
  };
  return {
    спрашиваетЧеловека: true,
    known,
    readMarked,
    read: async () => (await readMarked()).token,
    write: async (token) => {
      const value = await вызватьХост<unknown>('zarn:token|write', { token, server: serverAddress() });
      try {
        storage()?.setItem(REFRESH_KEPT_MARKER, '1');
      } catch {
        // Without the marker the next start is anonymous: a degradation only.
      }
      return пометка(value) ?? undefined;
    },
    remove: async () => {
      try {
        storage()?.removeItem(REFRESH_KEPT_MARKER);
      } catch {
        // ignored: the host's entry is what matters
      }
      await вызватьХост('zarn:token|delete');
    },
    lock: async () => {
      const value = await вызватьХост<unknown>('zarn:token|lock');
      return { held: (value as { held?: unknown } | null)?.held === true, mark: пометка(value) };
    },
    unlock: async () => {
      await вызватьХост('zarn:token|unlock');
    },
  };
}

/** Keeps the non-extractable key of the tab's encrypted entry. */
export interface ХранительКлюча {
  take(): Promise<CryptoKey | null>;
  put(key: CryptoKey): Promise<void>;
}

const KEY_DB = 'zarn';
const KEY_STORE = 'keys';
const KEY_ID = REFRESH_STORAGE_NAME;

function openKeyDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(KEY_DB, 1);
    open.onupgradeneeded = () => {
      if (!open.result.objectStoreNames.contains(KEY_STORE)) open.result.createObjectStore(KEY_STORE);
    };
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error ?? new Error('IndexedDB не открылась'));
  });
}

/** The key kept in IndexedDB (a CryptoKey is stored as it is, never as its bytes). */
function ключВIndexedDb(): ХранительКлюча {
  const run = async <T>(
    mode: IDBTransactionMode,
    act: (store: IDBObjectStore) => IDBRequest<T>,
  ): Promise<T> => {
    const db = await openKeyDb();
    try {
      return await new Promise<T>((resolve, reject) => {
        const request = act(db.transaction(KEY_STORE, mode).objectStore(KEY_STORE));
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error ?? new Error('IndexedDB отказала'));
      });
    } finally {
      db.close();
    }
  };
  return {
    take: async () => {
      const found = await run('readonly', (s) => s.get(KEY_ID) as IDBRequest<unknown>);
      return found instanceof CryptoKey ? found : null;
    },
    put: async (key) => {
      await run('readwrite', (s) => s.put(key, KEY_ID));
    },
  };
}

const CIPHER_PREFIX = 'v1:';

function toBase64(bytes: Uint8Array): string {
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
}

function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

/** The tab's keeper: the token encrypted in local storage under a non-extractable key. */
export function хранительВкладки(keys: ХранительКлюча = ключВIndexedDb()): ХранительТокена {
  let pendingKey: Promise<CryptoKey> | null = null;
  const keyForWriting = (): Promise<CryptoKey> => {
    pendingKey ??= (async () => {
      const existing = await keys.take();
      if (existing) return existing;
      const created = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, [
        'encrypt',
        'decrypt',
      ]);
      await keys.put(created);
      return created;
    })().catch((error: unknown) => {
      pendingKey = null;
      throw error;
    });
    return pendingKey;
  };
  return {
    known: () => {
      try {
        return Boolean(storage()?.getItem(REFRESH_STORAGE_NAME)?.startsWith(CIPHER_PREFIX));
      } catch {
        return false;
      }
    },
    read: async () => {
      const stored = storage()?.getItem(REFRESH_STORAGE_NAME);
      if (!stored?.startsWith(CIPHER_PREFIX)) return null;
      const key = await keys.take();
      if (!key) return null;
      try {
        const bytes = fromBase64(stored.slice(CIPHER_PREFIX.length));
        const iv = bytes.slice(0, 12);
        const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, key, bytes.slice(12));
        return new TextDecoder().decode(plain) || null;
      } catch {
        return null;
      }
    },
    write: async (token) => {
      const key = await keyForWriting();
      const iv = crypto.getRandomValues(new Uint8Array(12));
      const cipher = new Uint8Array(
        await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(token)),
      );
      const joined = new Uint8Array(iv.length + cipher.length);
      joined.set(iv);
      joined.set(cipher, iv.length);
      const target = storage();
      if (!target) throw new Error('local storage недоступно');
      target.setItem(REFRESH_STORAGE_NAME, CIPHER_PREFIX + toBase64(joined));
    },
    remove: async () => {
      storage()?.removeItem(REFRESH_STORAGE_NAME);
    },
  };
}

/** Keeps nothing between runs: tests, and the last resort. */
export function хранительВПамяти(): ХранительТокена & { value: string | null } {
  const keeper = {
    value: null as string | null,
    known: () => keeper.value !== null,
    read: async () => keeper.value,
    write: async (token: string) => {
      keeper.value = token;
    },
    remove: async () => {
      keeper.value = null;
    },
  };
  return keeper;
}

function choose(): ХранительТокена {
  if (естьХост()) return хранительХоста();
  const usable =
    typeof indexedDB !== 'undefined' &&
    typeof crypto !== 'undefined' &&
    typeof crypto.subtle?.encrypt === 'function';
  return usable ? хранительВкладки() : хранительВПамяти();
}

let keeper: ХранительТокена = choose();

/**
 * What this run knows of the token: the one the keeper gave or this run handed to it, or that none
 * is kept (removed, refused, or the keeper had none). null: the keeper has not been read yet.
 * `метка`: the store's mark of that read or write; undefined while this run's own write has not
 * landed (its token is the newest anyway), null where the store keeps no marks.
 */
let память: { токен: string; метка?: string | null } | 'удалён' | null = null;
/** Bumped by every write and removal, so an overtaken step (or read) knows it. */
let поколение = 0;
/** The keeper's steps, one after another; never rejects. */
let очередь: Promise<void> = Promise.resolve();
/** The run's one read of the keeper while it travels. */
let чтение: Promise<string | null> | null = null;

function вОчередь(шаг: () => Promise<void>): Promise<void> {
  очередь = очередь.then(шаг).catch(() => undefined);
  return очередь;
}

/** For tests and the start-up: replace the keeper. */
export function установитьХранителя(next: ХранительТокена): void {
  keeper = next;
  память = null;
  поколение += 1;
  очередь = Promise.resolve();
  чтение = null;
}

/** Settles when the keeper has done every step asked of it so far (for tests). */
export function хранительСвободен(): Promise<void> {
  return очередь;
}

/** Synchronous: whether a refresh token is kept (decides the first frame). */
export function refreshTokenStored(): boolean {
  if (память === 'удалён') return false;
  if (память !== null) return true;
  try {
    return keeper.known();
  } catch {
    return false;
  }
}

async function изХранителя(): Promise<string | null> {
  try {
    return await keeper.read();
  } catch {
    return null;
  }
}

/** The keeper's token with its mark (null mark: the keeper keeps none); null when it cannot say. */
async function изХранителяСМеткой(): Promise<{ token: string | null; mark: string | null } | null> {
  try {
    if (keeper.readMarked) return await keeper.readMarked();
    return { token: await keeper.read(), mark: null };
  } catch {
    return null;
  }
}

/** The run's token: from memory, else from the keeper, read once a run; never rejects. */
export function readRefreshToken(): Promise<string | null> {
  if (память === 'удалён') return Promise.resolve(null);
  if (память !== null) return Promise.resolve(память.токен);
  if (чтение) return чтение;
  const моё = поколение;
  const read = изХранителяСМеткой().then((kept) => {
    const token = kept?.token ?? null;
    if (моё === поколение && память === null) {
      память = token ? { токен: token, метка: kept?.mark ?? null } : 'удалён';
    }
    if (чтение === read) чтение = null;
    return моё === поколение ? token : readRefreshToken();
  });
  чтение = read;
  return read;
}

/**
 * What the keeper holds now, asked anew: after a refused refresh another copy of the program may
 * have rotated the token. null when none is kept or the keeper cannot say. Never rejects.
 */
export function readKeptRefreshToken(): Promise<string | null> {
  return изХранителя();
}

/**
 * Holds the keeper's entry for this copy of the program, for a refresh: another copy that is
 * rotating the token finishes first and its newer token is kept before this copy reads or sends
 * one; when the entry's mark says another copy rotated (or removed) the token since this run's
 * was read or written, the kept one is taken now. The returned release lets go once the keeper
 * has done every step asked of it by then (the rotated token kept). Never rejects; where the
 * keeper has no copies to keep apart, or cannot say, nothing is held.
 */
export async function holdRefreshToken(): Promise<() => void> {
  const held = keeper;
  if (!held.lock || !held.unlock) return () => undefined;
  let захват: Захват;
  try {
    const answer = await held.lock();
    захват = typeof answer === 'boolean' ? { held: answer, mark: null } : answer;
  } catch {
    return () => undefined;
  }
  if (!захват.held) return () => undefined;
  let released = false;
  const release = () => {
    if (released) return;
    released = true;
    void очередь.then(() => held.unlock?.()).catch(() => undefined);
  };
  await взятьНовееДругойКопии(захват.mark);
  return release;
}

/** Under the hold: takes the kept token when another copy changed the entry since this run's. */
async function взятьНовееДругойКопии(mark: string | null): Promise<void> {
  if (mark === null || память === null || память === 'удалён') return;
  if (typeof память.метка !== 'string' || память.метка === mark) return;
  const моё = поколение;
  const kept = await изХранителяСМеткой();
  if (kept === null || моё !== поколение) return;
  память = kept.token ? { токен: kept.token, метка: kept.mark } : 'удалён';
}

/**
 * Takes the token at once and hands it to the keeper; when the keeper refuses, the token stays in
 * memory for this run. Never rejects. Settles when the keeper has answered, or at once for a
 * keeper that may ask the person (the write then goes on in the background).
 */
export function writeRefreshToken(token: string): Promise<void> {
  const записано = записать(token);
  return keeper.спрашиваетЧеловека ? Promise.resolve() : записано;
}

function записать(token: string): Promise<void> {
  const запись: { токен: string; метка?: string | null } = { токен: token };
  память = запись;
  const моё = ++поколение;
  return вОчередь(async () => {
    if (моё !== поколение) return;
    try {
      const mark = await keeper.write(token);
      if (память === запись) запись.метка = typeof mark === 'string' ? mark : null;
    } catch {
      try {
        await keeper.remove();
      } catch {
        // nothing kept that could be removed
      }
    }
  });
}

function удалить(): Promise<void> {
  память = 'удалён';
  const моё = ++поколение;
  return вОчередь(async () => {
    if (моё !== поколение) return;
    try {
      await keeper.remove();
    } catch {
      // a failure to remove is silent: the server has refused or revoked the token anyway
    }
  });
}

/**
 * Forgets the token in memory at once and removes it from the keeper in the background; with
 * `onlyIf`, only when the keeper holds that token or none (another copy may have kept a newer
 * one). Never rejects.
 */
export async function clearRefreshToken(onlyIf?: string): Promise<void> {
  if (onlyIf !== undefined) {
    const kept = await readKeptRefreshToken();
    if (kept !== null && kept !== onlyIf) return;
  }
  await удалить();
}
