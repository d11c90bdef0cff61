// Where the refresh token is kept between runs: the only secret that survives a reload. One
// interface, three keepers: the host's protected store in the desktop window (the Secret Service
// on Linux), an encrypted entry in a browser tab, and memory in tests or where nothing else works.
// Decisions:
// - The first frame must decide between "restoring" and "anonymous" without waiting on anything
//   asynchronous, so every keeper answers `known()` synchronously: the host keeper from a marker
//   in local storage that says a token was handed to the protected store (the marker holds no
//   secret), the browser keeper from the presence of its encrypted entry.
// - In a tab the token is encrypted with AES-GCM under a key that WebCrypto created as
//   non-extractable and that lives in IndexedDB: a script that reads local storage gets only
//   ciphertext, and the key itself can never be read out, only used by this origin.
// - The session never waits on a store that may ask the person. A token is in memory the moment
//   it arrives; the desktop's protected store is written in the background, because a locked
//   keyring shows the system's prompt, and while it stayed open the sign-in button kept saying it
//   waited for the server, which had answered long before. The memory copy stands until the
//   keeper confirms the write. A keeper that never asks anyone (the tab's encrypted entry, a few
//   milliseconds of local work) is awaited: a reload right after signing in must find the token.
// - Storage that refuses (no Secret Service, a prompt dismissed, private mode, a full disk) is a
//   degradation, not a failure: the token is held in memory for this run, silently, and the
//   session lasts until the page is reloaded. A refused write also removes whatever older token
//   was kept, so the next start does not try a token that the server has already rotated away.
// - The keeper's steps run one after another in the order they were asked for; a write that a
//   newer write or a removal has overtaken before it started is skipped (one prompt, not one per
//   rotation). After a removal the keeper's old entry is never read again in this run, even while
//   the removal still waits behind a prompt.
// - The keeper is read once a run: the token it gave, or the one this run handed to it, stays in
//   memory, and every later refresh and sign-out takes it from there. Reading back after each
//   confirmed write made those wait on the keyring, up to 120 s while it was locked. Only after a
//   refused refresh is the keeper asked again (`readKeptRefreshToken`): another copy of the
//   program may have rotated the token.
// - Copies of the program share the keeper, and the server rotates the token on every refresh.
//   A copy that sent a token the other copy had just rotated, and asked the keeper before the
//   newer token reached it, took the session for over: two copies started together left one on
//   the sign-in screen. A refresh therefore holds the keeper's entry (`holdRefreshToken`, a lock
//   of the host's, bounded) from before it reads or sends the token until the rotated token is
//   kept; the other copy then finds the newer token the moment it may look.
// - `clearRefreshToken` can be told which token it may remove: after a refused refresh only the
//   token that was sent is deleted. Two copies of the program share the store; if the other copy
//   has rotated the token meanwhile, deleting the newer one would sign that copy out.
import { вызватьХост, естьХост } from '@/shared/desktop/мост';

/** The entry of the refresh token (the host's protected store, the tab's encrypted entry). */
export const REFRESH_STORAGE_NAME = 'zarn.auth.refresh';
/** In the desktop window: a marker saying that a token was handed to the protected store. */
export const REFRESH_KEPT_MARKER = 'zarn.auth.refresh-kept';

export interface ХранительТокена {
  /** Whether a token is believed to be kept; answered synchronously, for the first frame. */
  known(): boolean;
  read(): Promise<string | null>;
  /** Rejects when the token cannot be kept. */
  write(token: string): Promise<void>;
  remove(): Promise<void>;
  /** The store may ask the person (a keyring prompt): its writes are never waited for. */
  спрашиваетЧеловека?: boolean;
  /**
   * A store shared by copies of the program: holds the entry for this copy until `unlock` (true),
   * or says that another copy held it past the wait (false).
   */
  lock?(): Promise<boolean>;
  unlock?(): Promise<void>;
}

function storage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

/** The desktop host's protected store, reached through the bridge. */
export function хранительХоста(): ХранительТокена {
  return {
    спрашиваетЧеловека: true,
    known: () => {
      try {
        return storage()?.getItem(REFRESH_KEPT_MARKER) === '1';
      } catch {
        return false;
      }
    },
    read: async () => {
      const value = await вызватьХост<unknown>('zarn:token|read');
      return typeof value === 'string' && value ? value : null;
    },
    write: async (token) => {
      await вызватьХост('zarn:token|write', { token });
      try {
        storage()?.setItem(REFRESH_KEPT_MARKER, '1');
      } catch {
        // Without the marker the next start is anonymous: a degradation only.
      }
    },
    remove: async () => {
      try {
        storage()?.removeItem(REFRESH_KEPT_MARKER);
      } catch {
        // ignored: the host's entry is what matters
      }
      await вызватьХост('zarn:token|delete');
    },
    lock: async () => (await вызватьХост<unknown>('zarn:token|lock')) === true,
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
 */
let память: { токен: string } | 'удалён' | null = null;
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

/** The run's token: from memory, else from the keeper, read once a run; never rejects. */
export function readRefreshToken(): Promise<string | null> {
  if (память === 'удалён') return Promise.resolve(null);
  if (память !== null) return Promise.resolve(память.токен);
  if (чтение) return чтение;
  const моё = поколение;
  const read = изХранителя().then((token) => {
    if (моё === поколение && память === null) память = token ? { токен: token } : 'удалён';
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
 * one. The returned release lets go once the keeper has done every step asked of it by then (the
 * rotated token kept). Never rejects; where the keeper has no copies to keep apart, or cannot
 * say, nothing is held.
 */
export async function holdRefreshToken(): Promise<() => void> {
  const held = keeper;
  if (!held.lock || !held.unlock) return () => undefined;
  try {
    if (!(await held.lock())) return () => undefined;
  } catch {
    return () => undefined;
  }
  let released = false;
  return () => {
    if (released) return;
    released = true;
    void очередь.then(() => held.unlock?.()).catch(() => undefined);
  };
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
  память = { токен: token };
  const моё = ++поколение;
  return вОчередь(async () => {
    if (моё !== поколение) return;
    try {
      await keeper.write(token);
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
