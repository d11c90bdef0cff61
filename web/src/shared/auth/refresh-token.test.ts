// @vitest-environment jsdom
// The refresh token's keepers: never plain text in a tab, a synchronous answer for the first
// frame, memory when storage refuses, one read of the keeper a run, removal only of the token
// that was sent, a keeper whose answer waits (a keyring prompt) holding nothing up, the hold on
// the entry that keeps the copies of the program apart while one rotates the token and, by the
// entry's mark, hands over the token another copy rotated since, and the server each token
// belongs to in the desktop window.
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  clearRefreshToken,
  holdRefreshToken,
  readKeptRefreshToken,
  readRefreshToken,
  REFRESH_KEPT_MARKER,
  REFRESH_STORAGE_NAME,
  refreshTokenStored,
  writeRefreshToken,
  хранительВкладки,
  хранительСвободен,
  хранительВПамяти,
  хранительХоста,
  установитьХранителя,
  type ХранительКлюча,
  type ХранительТокена,
} from './refresh-token';

function keysInMemory(): ХранительКлюча & { key: CryptoKey | null } {
  const k = {
    key: null as CryptoKey | null,
    take: async () => k.key,
    put: async (key: CryptoKey) => {
      k.key = key;
    },
  };
  return k;
}

afterEach(() => {
  delete window.__ZARN__;
  установитьХранителя(хранительВПамяти());
});

describe('the tab keeper', () => {
  it('keeps only ciphertext under a key that cannot be read out', async () => {
    const keys = keysInMemory();
    установитьХранителя(хранительВкладки(keys));
    expect(refreshTokenStored()).toBe(false);
    await writeRefreshToken('rt-secret-value');
    const stored = localStorage.getItem(REFRESH_STORAGE_NAME)!;
    expect(stored.startsWith('v1:')).toBe(true);
    expect(stored).not.toContain('rt-secret-value');
    expect(atob(stored.slice(3))).not.toContain('rt-secret-value');
    expect(keys.key!.extractable).toBe(false);
    expect(refreshTokenStored()).toBe(true);
    await expect(readRefreshToken()).resolves.toBe('rt-secret-value');
  });

  it('reads nothing when the key is gone or the entry is tampered with', async () => {
    const keys = keysInMemory();
    установитьХранителя(хранительВкладки(keys));
    await writeRefreshToken('rt-1');
    const stored = localStorage.getItem(REFRESH_STORAGE_NAME)!;
    // The next run reads the entry anew (this run keeps the token it wrote in memory).
    localStorage.setItem(REFRESH_STORAGE_NAME, `${stored.slice(0, -4)}AAAA`);
    установитьХранителя(хранительВкладки(keys));
    await expect(readRefreshToken()).resolves.toBeNull();
    localStorage.setItem(REFRESH_STORAGE_NAME, stored);
    keys.key = null;
    установитьХранителя(хранительВкладки(keys));
    await expect(readRefreshToken()).resolves.toBeNull();
  });
});

describe('the host keeper', () => {
  // The host's store of one profile: its token and the entry's mark, which every write and
  // removal of any copy changes; `other` stands for another copy of the program on the profile.
  function bridge(writeFails = false, lockAnswer: unknown = 'held') {
    let kept: string | null = null;
    let marks = 0;
    const other = {
      write(token: string) {
        kept = token;
        marks += 1;
      },
    };
    const invoke = vi.fn(async (command: string, args?: Record<string, unknown>) => {
      if (command === 'zarn:token|read') return { token: kept, mark: `m${marks}` };
      if (command === 'zarn:token|write') {
        if (writeFails) throw 'Secret Service не отвечает';
        other.write(String(args?.token));
        return { mark: `m${marks}` };
      }
      if (command === 'zarn:token|delete') {
        kept = null;
        marks += 1;
        return null;
      }
      if (command === 'zarn:token|lock') return lockAnswer === 'held' ? { held: true, mark: `m${marks}` } : lockAnswer;
      if (command === 'zarn:token|unlock') return null;
      throw `неизвестная команда ${command}`;
    });
    window.__ZARN__ = { invoke };
    return { invoke, kept: () => kept, other };
  }
  const commands = (host: ReturnType<typeof bridge>) => host.invoke.mock.calls.map(([c]) => c);

  it('hands the token to the protected store and marks only that it did', async () => {
    const host = bridge();
    установитьХранителя(хранительХоста());
    // The protected store may ask the person: the write is not waited for, the token is in memory.
    await writeRefreshToken('rt-host');
    await expect(readRefreshToken()).resolves.toBe('rt-host');
    await хранительСвободен();
    expect(host.kept()).toBe('rt-host');
    expect(localStorage.getItem(REFRESH_KEPT_MARKER)).toBe('1');
    expect(JSON.stringify({ ...localStorage })).not.toContain('rt-host');
    expect(refreshTokenStored()).toBe(true);
    await expect(readRefreshToken()).resolves.toBe('rt-host');
    await clearRefreshToken();
    expect(host.kept()).toBeNull();
    expect(refreshTokenStored()).toBe(false);
  });

  it('holds the entry for a refresh and lets go only once the rotated token is kept', async () => {
    const host = bridge();
    установитьХранителя(хранительХоста());
    const release = await holdRefreshToken();
    await writeRefreshToken('rt-rotated');
    release();
    release(); // a second release lets go nothing more
    await хранительСвободен();
    await vi.waitFor(() => expect(commands(host)).toContain('zarn:token|unlock'));
    expect(commands(host)).toEqual(['zarn:token|lock', 'zarn:token|write', 'zarn:token|unlock']);
  });

  it.each([
    ['another copy held it past the wait', { held: false, mark: '' }],
    ['the host cannot say', 'не ответ'],
  ])('holds nothing and lets go nothing when %s', async (_, answer) => {
    const host = bridge(false, answer);
    установитьХранителя(хранительХоста());
    (await holdRefreshToken())();
    await хранительСвободен();
    expect(commands(host)).toEqual(['zarn:token|lock']);
  });

  it('takes the token another copy rotated since, under the hold, and reads nothing when none did', async () => {
    const host = bridge();
    установитьХранителя(хранительХоста());
    await writeRefreshToken('R1');
    await хранительСвободен();
    (await holdRefreshToken())();
    await хранительСвободен();
    expect(commands(host)).toEqual(['zarn:token|write', 'zarn:token|lock', 'zarn:token|unlock']);

    host.other.write('R2'); // the other copy's refresh rotated R1 away
    const release = await holdRefreshToken();
    await expect(readRefreshToken()).resolves.toBe('R2');
    release();
    await хранительСвободен();
    expect(commands(host).slice(3)).toEqual(['zarn:token|lock', 'zarn:token|read', 'zarn:token|unlock']);
  });

  it('tells the host the server of each token, and adopts an earlier one only where this profile kept one', async () => {
    localStorage.setItem('zarn.server-address', 'https://zarn.example.test');
    const host = bridge();
    установитьХранителя(хранительХоста());
    await readRefreshToken();
    localStorage.setItem(REFRESH_KEPT_MARKER, '1');
    await readKeptRefreshToken();
    await writeRefreshToken('R1');
    await хранительСвободен();
    expect(host.invoke.mock.calls.map(([c, args]) => [c, args])).toEqual([
      ['zarn:token|read', { server: 'https://zarn.example.test', adopt: false }],
      ['zarn:token|read', { server: 'https://zarn.example.test', adopt: true }],
      ['zarn:token|write', { token: 'R1', server: 'https://zarn.example.test' }],
    ]);
    localStorage.removeItem('zarn.server-address');
  });

  it('holds the token in memory for the run when the store refuses', async () => {
    bridge(true);
    установитьХранителя(хранительХоста());
    await writeRefreshToken('rt-run');
    await хранительСвободен();
    expect(localStorage.getItem(REFRESH_KEPT_MARKER)).toBeNull();
    expect(refreshTokenStored()).toBe(true);
    await expect(readRefreshToken()).resolves.toBe('rt-run');
  });
});

describe('a keeper that takes its time', () => {
  it('answers from memory at once, skips an overtaken write, and never reads back a removed token', async () => {
    const steps: string[] = [];
    let answerFirst!: () => void;
    const kept = { value: 'old' as string | null };
    установитьХранителя({
      known: () => kept.value !== null,
      read: async () => kept.value,
      write: (token) => {
        steps.push(`write ${token}`);
        if (token !== 'A') {
          kept.value = token;
          return Promise.resolve();
        }
        return new Promise<void>((resolve) => {
          answerFirst = () => {
            kept.value = token;
            resolve();
          };
        });
      },
      remove: async () => {
        steps.push('remove');
        kept.value = null;
      },
    });
    void writeRefreshToken('A');
    await expect(readRefreshToken()).resolves.toBe('A');
    void writeRefreshToken('B');
    await expect(readRefreshToken()).resolves.toBe('B');
    const cleared = clearRefreshToken();
    expect(refreshTokenStored()).toBe(false);
    await expect(readRefreshToken()).resolves.toBeNull();
    answerFirst();
    await cleared;
    expect(steps).toEqual(['write A', 'remove']);
    expect(kept.value).toBeNull();
    await expect(readRefreshToken()).resolves.toBeNull();
  });
});

describe('one read a run', () => {
  it('asks the keeper once, and never again after a confirmed save, however it answers since', async () => {
    let kept: string | null = 'from-keyring';
    const read = vi.fn(async () => kept);
    установитьХранителя({
      спрашиваетЧеловека: true,
      known: () => true,
      read,
      write: async (token) => {
        kept = token;
      },
      remove: async () => {
        kept = null;
      },
    });
    await expect(Promise.all([readRefreshToken(), readRefreshToken()])).resolves.toEqual([
      'from-keyring',
      'from-keyring',
    ]);
    await writeRefreshToken('rotated');
    await хранительСвободен();
    read.mockImplementation(() => new Promise<string | null>(() => undefined)); // the keyring locks
    await expect(readRefreshToken()).resolves.toBe('rotated');
    expect(read).toHaveBeenCalledTimes(1);
    // Only the refused refresh's question goes to the keeper itself.
    read.mockImplementation(async () => 'another-copy');
    await expect(readKeptRefreshToken()).resolves.toBe('another-copy');
    await expect(readRefreshToken()).resolves.toBe('rotated');
  });

  it('gives a read overtaken by a write the newer token', async () => {
    let answer!: (token: string) => void;
    установитьХранителя({
      known: () => true,
      read: () => new Promise<string>((resolve) => (answer = resolve)),
      write: async () => undefined,
      remove: async () => undefined,
    });
    const reading = readRefreshToken();
    await writeRefreshToken('signed-in');
    answer('stale');
    await expect(reading).resolves.toBe('signed-in');
    await expect(readRefreshToken()).resolves.toBe('signed-in');
  });
});

describe('removal', () => {
  it('removes only the token that was sent', async () => {
    const keeper = хранительВПамяти();
    установитьХранителя(keeper);
    keeper.value = 'newer';
    await clearRefreshToken('older');
    expect(keeper.value).toBe('newer');
    await clearRefreshToken('newer');
    expect(keeper.value).toBeNull();
  });

  it('never rejects, whatever the keeper does', async () => {
    const broken: ХранительТокена = {
      known: () => {
        throw new Error('x');
      },
      read: () => Promise.reject(new Error('x')),
      write: () => Promise.reject(new Error('x')),
      remove: () => Promise.reject(new Error('x')),
    };
    установитьХранителя(broken);
    expect(refreshTokenStored()).toBe(false);
    await expect(readRefreshToken()).resolves.toBeNull();
    await writeRefreshToken('t');
    await expect(readRefreshToken()).resolves.toBe('t');
    await expect(clearRefreshToken()).resolves.toBeUndefined();
    await expect(readRefreshToken()).resolves.toBeNull();
  });
});
