// @vitest-environment jsdom
// The session's life cycle against a scripted server: the refresh timer, the single-flight
// refresh and what a refusal or a lost network does to the kept token, sign-in forgetting the
// previous person's cache, the demonstration's address, sign-out without a server, a session that
// waits for the server and comes back by itself, a token store that never answers, a move to
// another server that never hands the old server's tokens to the new one, and two copies of the
// program on one profile, started together or running side by side through rotations against a
// server that revokes the session when a rotated-away token comes back.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AuthResponse } from '@/shared/api/types';
import type { ХранительТокена } from './refresh-token';

type Modules = Awaited<ReturnType<typeof load>>;
type Reply = Response | Promise<Response> | (() => never);
type Route = (body: Record<string, unknown>, headers: Record<string, string>) => Reply;

const BASE = 'http://server.test';
let routes: Record<string, Route>;
let calls: { url: string; path: string; body: Record<string, unknown>; headers: Record<string, string> }[];

function json(body: unknown, status = 200) {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
}
const refused = () => json({ code: 'refresh_invalid', message: 'Сессия закончилась' }, 401);
const noNetwork = () => {
  throw new TypeError('Failed to fetch');
};

function auth(id: string, refreshToken: string, extra: Partial<AuthResponse> = {}): AuthResponse {
  return {
    access_token: `at-${refreshToken}`,
    refresh_token: refreshToken,
    expires_in: 900,
    min_app_version: '1.0.0',
    user: {
      id,
      display_name: id,
      login: id,
      employee_id: null,
      roles: ['finance'],
      permissions: ['core.accountable.view'],
      hidden_fields: [],
    },
    ...extra,
  };
}

// Every loaded copy of the session, signed out after its test so none of its timers or its
// listener of the network's return reaches into the next test.
const loaded: { logout: () => Promise<void> }[] = [];

async function load() {
  vi.resetModules();
  const tokens = await import('./refresh-token');
  const keeper = tokens.хранительВПамяти();
  tokens.установитьХранителя(keeper);
  const session = await import('./session');
  const { useAuthStore } = await import('./store');
  const address = await import('@/shared/api/server-address');
  const forget = vi.fn();
  session.setForgetHandler(forget);
  loaded.push(session);
  return { ...session, keeper, tokens, useAuthStore, forget, address };
}

/** Loads the session over a protected store whose every answer waits, like a keyring prompt left open. */
async function loadOverOpenPrompt(kept: string | null = null) {
  vi.resetModules();
  const tokens = await import('./refresh-token');
  const asked: string[] = [];
  const never = <T>() => new Promise<T>(() => undefined);
  tokens.установитьХранителя({
    спрашиваетЧеловека: true,
    known: () => kept !== null,
    read: async () => kept,
    write: (token) => {
      asked.push(`write ${token}`);
      return never<void>();
    },
    remove: () => {
      asked.push('remove');
      return never<void>();
    },
  });
  const session = await import('./session');
  const { useAuthStore } = await import('./store');
  session.setForgetHandler(() => undefined);
  loaded.push(session);
  return { ...session, tokens, useAuthStore, asked };
}

beforeEach(() => {
  localStorage.setItem('zarn.server-address', BASE);
  routes = {};
  calls = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = url.replace(/^https?:\/\/[^/]+/, '');
      const body = init.body ? (JSON.parse(String(init.body)) as Record<string, unknown>) : {};
      const headers = { ...(init.headers as Record<string, string>) };
      calls.push({ url, path, body, headers });
      const route = routes[path];
      if (!route) return json({ code: 'not_found', message: 'нет' }, 404);
      const reply = route(body, headers);
      return typeof reply === 'function' ? reply() : reply;
    }),
  );
});

afterEach(async () => {
  await Promise.all(loaded.splice(0).map((session) => session.logout()));
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const refreshCalls = () => calls.filter((c) => c.path === '/api/v1/auth/refresh');

describe('the proactive refresh delay', () => {
  it.each([
    [900, 840_000],
    [30, 5_000],
    [65, 5_000],
    [Number.NaN, 5_000],
    [Number.POSITIVE_INFINITY, 5_000],
    [1e12, 2 ** 31 - 1],
  ])('expires_in %s → %s ms', async (seconds, delay) => {
    const { задержкаОбновления } = await load();
    expect(задержкаОбновления(seconds)).toBe(delay);
  });

  it('refreshes 60 s before expiry with the newest token, and keeps rotating', async () => {
    vi.useFakeTimers();
    const s = await load();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    routes['/api/v1/auth/refresh'] = (b) => json(auth('u1', `${String(b.refresh_token)}+`));
    await s.login('u1', 'phrase');
    expect(s.keeper.value).toBe('R1');
    await vi.advanceTimersByTimeAsync(839_999);
    expect(refreshCalls()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    await vi.advanceTimersByTimeAsync(840_000);
    expect(refreshCalls().map((c) => c.body.refresh_token)).toEqual(['R1', 'R1+']);
    expect(s.keeper.value).toBe('R1++');
    expect(s.useAuthStore.getState().accessToken).toBe('at-R1++');
  });
});

describe('refresh', () => {
  it('is one request for any number of callers, and the door repeats each 401 once', async () => {
    const s = await load();
    s.keeper.value = 'R1';
    s.useAuthStore
      .getState()
      .setSession({ accessToken: 'OLD', expiresInSeconds: 900, user: auth('u1', 'x').user });
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    routes['/api/v1/auth/refresh'] = async () => {
      await gate;
      return json(auth('u1', 'R2'));
    };
    routes['/api/v1/x'] = (_b, h) => (h.Authorization === 'Bearer at-R2' ? json({ ok: 1 }) : refused());
    const { request } = await import('@/shared/api/client');
    const all = Promise.all([
      request('/api/v1/x'),
      request('/api/v1/x'),
      request('/api/v1/x'),
      s.refreshSession(),
    ]);
    await vi.waitFor(() => expect(calls.filter((c) => c.path === '/api/v1/x')).toHaveLength(3));
    release();
    await expect(all).resolves.toEqual([{ ok: 1 }, { ok: 1 }, { ok: 1 }, true]);
    expect(refreshCalls()).toHaveLength(1);
    expect(calls.filter((c) => c.path === '/api/v1/x')).toHaveLength(6);
  });

  it.each([
    ['refused with 401', refused, null],
    ['refused with 500', () => json({ code: 'internal_error', message: 'сбой' }, 500), null],
    ['without a network', noNetwork, 'R1'],
  ])('%s: anonymous, kept token %s', async (_name, reply, kept) => {
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = reply;
    await expect(s.refreshSession()).resolves.toBe(false);
    expect(s.keeper.value).toBe(kept);
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'anonymous', accessToken: null, user: null });
    expect(s.forget).not.toHaveBeenCalled();
  });

  it('never lets the door repeat a request of a person who signed out under the next person’s token', async () => {
    const s = await load();
    routes['/api/v1/auth/login'] = (b) => json(auth(String(b.login), `R-${String(b.login)}`));
    routes['/api/v1/auth/logout'] = () => new Response(null, { status: 204 });
    routes['/api/v1/auth/refresh'] = (b) => json(auth('b', `${String(b.refresh_token)}+`));
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    routes['/api/v1/x'] = async (_b, h) => {
      if (h.Authorization === 'Bearer at-R-a') await gate;
      return refused();
    };
    await s.login('a', 'phrase');
    const { request } = await import('@/shared/api/client');
    const travelling = request('/api/v1/x').catch((e: unknown) => e);
    await vi.waitFor(() => expect(calls.filter((c) => c.path === '/api/v1/x')).toHaveLength(1));
    await s.logout();
    await s.login('b', 'phrase');
    release();
    expect(await travelling).toMatchObject({ status: 401 });
    expect(calls.filter((c) => c.path === '/api/v1/x').map((c) => c.headers.Authorization)).toEqual([
      'Bearer at-R-a',
    ]);
    expect(refreshCalls()).toHaveLength(0);
  });

  it('does not sign out another copy that rotated the token meanwhile', async () => {
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = (b) => {
      if (b.refresh_token === 'R1') {
        s.keeper.value = 'R2'; // the other copy's refresh won the race
        return refused();
      }
      return json(auth('u1', 'R3'));
    };
    await expect(s.refreshSession()).resolves.toBe(true);
    expect(refreshCalls().map((c) => c.body.refresh_token)).toEqual(['R1', 'R2']);
    expect(s.keeper.value).toBe('R3');
  });

  it('two copies started together both keep the session: the later one waits for the newer token', async () => {
    vi.resetModules();
    const tokens = await import('./refresh-token');
    // One profile: the kept token and the host's lock on its entry, shared with the other copy.
    let kept: string | null = 'R1';
    let holder: 'this' | 'other' | null = null;
    const waiting: (() => void)[] = [];
    const take = (who: 'this' | 'other') =>
      new Promise<boolean>((resolve) => {
        const got = () => {
          holder = who;
          resolve(true);
        };
        if (holder === null) got();
        else waiting.push(got);
      });
    const letGo = () => {
      holder = null;
      waiting.shift()?.();
    };
    tokens.установитьХранителя({
      спрашиваетЧеловека: true,
      known: () => kept !== null,
      read: async () => kept,
      write: async (token) => {
        kept = token;
      },
      remove: async () => {
        kept = null;
      },
      lock: () => take('this'),
      unlock: async () => letGo(),
    });
    const session = await import('./session');
    const { useAuthStore } = await import('./store');
    session.setForgetHandler(() => undefined);
    loaded.push(session);
    const valid = new Set(['R1']);
    let issued = 1;
    routes['/api/v1/auth/refresh'] = (b) => {
      const presented = String(b.refresh_token);
      if (!valid.delete(presented)) return refused();
      const next = `R${++issued}`;
      valid.add(next);
      return json(auth('u1', next));
    };

    // The other copy holds the entry and has rotated R1; its R2 is not kept yet.
    await take('other');
    valid.delete('R1');
    valid.add('R2');
    issued = 2;
    let settled = false;
    const restoring = session.restoreSession().finally(() => {
      settled = true;
    });
    await vi.waitFor(() => expect(settled || waiting.length > 0).toBe(true));
    kept = 'R2'; // the other copy's token is kept, then it lets go
    letGo();

    await expect(restoring).resolves.toBe(true);
    expect(useAuthStore.getState().status).toBe('authenticated');
    expect(refreshCalls().map((c) => c.body.refresh_token)).toEqual(['R2']);
    await vi.waitFor(() => expect(holder).toBeNull());
    expect(kept).toBe('R3');
  });

  it('two running copies through rounds of rotation never send a token the other rotated away', async () => {
    // One profile's store as the host keeps it: the token, the entry's mark that every write and
    // removal changes, and the lock that keeps the copies apart.
    const store = { kept: null as string | null, marks: 0, held: false, waiting: [] as (() => void)[] };
    const keeper = (): ХранительТокена => ({
      спрашиваетЧеловека: true,
      known: () => store.kept !== null,
      read: async () => store.kept,
      readMarked: async () => ({ token: store.kept, mark: `m${store.marks}` }),
      write: async (token) => {
        store.kept = token;
        store.marks += 1;
        return `m${store.marks}`;
      },
      remove: async () => {
        store.kept = null;
        store.marks += 1;
      },
      lock: () =>
        new Promise((resolve) => {
          const got = () => {
            store.held = true;
            resolve({ held: true, mark: `m${store.marks}` });
          };
          if (store.held) store.waiting.push(got);
          else got();
        }),
      unlock: async () => {
        store.held = false;
        store.waiting.shift()?.();
      },
    });
    const copy = async () => {
      vi.resetModules();
      const tokens = await import('./refresh-token');
      tokens.установитьХранителя(keeper());
      const session = await import('./session');
      const { useAuthStore } = await import('./store');
      session.setForgetHandler(() => undefined);
      loaded.push(session);
      return { ...session, tokens, useAuthStore };
    };
    // The server rotates on every refresh and, as careful servers do, revokes the whole session
    // when a rotated-away token comes back.
    const valid = new Set<string>();
    const spent = new Set<string>();
    let issued = 0;
    const issue = () => {
      const next = `R${++issued}`;
      valid.add(next);
      return json(auth('u1', next));
    };
    routes['/api/v1/auth/login'] = () => issue();
    routes['/api/v1/auth/refresh'] = (b) => {
      const presented = String(b.refresh_token);
      if (spent.has(presented)) {
        valid.clear();
        return refused();
      }
      if (!valid.delete(presented)) return refused();
      spent.add(presented);
      return issue();
    };

    const a = await copy();
    await a.login('u1', 'phrase');
    await a.tokens.хранительСвободен();
    const b = await copy();
    await expect(b.restoreSession()).resolves.toBe(true);
    for (let round = 0; round < 3; round += 1) {
      await expect(a.refreshSession()).resolves.toBe(true);
      await expect(b.refreshSession()).resolves.toBe(true);
    }
    expect(refreshCalls().map((c) => c.body.refresh_token)).toEqual(['R1', 'R2', 'R3', 'R4', 'R5', 'R6', 'R7']);
    expect(a.useAuthStore.getState().status).toBe('authenticated');
    expect(b.useAuthStore.getState().status).toBe('authenticated');
  });

  it('keeps the newer token when the other copy’s token is refused too', async () => {
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = (b) => {
      if (b.refresh_token === 'R2') s.keeper.value = 'R3';
      else if (b.refresh_token === 'R1') s.keeper.value = 'R2';
      return refused();
    };
    await expect(s.refreshSession()).resolves.toBe(false);
    expect(s.keeper.value).toBe('R3');
  });

  it('restores at once to anonymous without a kept token, sending nothing', async () => {
    const s = await load();
    expect(s.useAuthStore.getState().status).toBe('anonymous');
    await expect(s.restoreSession()).resolves.toBe(false);
    expect(calls).toEqual([]);
  });

  it('starts in "restoring" when a token is kept, and two restores share one refresh', async () => {
    vi.resetModules();
    const tokens = await import('./refresh-token');
    const keeper = tokens.хранительВПамяти();
    keeper.value = 'R1';
    tokens.установитьХранителя(keeper);
    const { useAuthStore } = await import('./store');
    const s = await import('./session');
    loaded.push(s);
    expect(useAuthStore.getState().status).toBe('restoring');
    routes['/api/v1/auth/refresh'] = () => json(auth('u1', 'R2'));
    const [a, b] = await Promise.all([s.restoreSession(), s.restoreSession()]);
    expect([a, b]).toEqual([true, true]);
    expect(refreshCalls()).toHaveLength(1);
    expect(useAuthStore.getState().status).toBe('authenticated');
  });
});

describe('sign-in', () => {
  it.each([
    ['a different person', 'someone-else', 1],
    ['nobody recorded', null, 1],
    ['the same person again', 'u1', 0],
  ])('with %s last signed in forgets %s time(s), before the session shows', async (_name, last, forgets) => {
    const s = await load();
    if (last) localStorage.setItem('zarn.auth.last-user', last);
    s.forget.mockImplementation(() => expect(s.useAuthStore.getState().user).toBeNull());
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await expect(s.login('u1', ' фраза ')).resolves.toMatchObject({ id: 'u1' });
    expect(s.forget).toHaveBeenCalledTimes(forgets);
    expect(localStorage.getItem('zarn.auth.last-user')).toBe('u1');
    expect(calls[0]!.body).toEqual({ login: 'u1', password: ' фраза ', device_kind: 'web' });
    expect(calls[0]!.headers.Authorization).toBeUndefined();
  });

  it('leaves everything as it was when it fails', async () => {
    const s = await load();
    routes['/api/v1/auth/login'] = () =>
      json({ code: 'invalid_credentials', message: 'Неверное имя или фраза' }, 401);
    await expect(s.login('u1', 'x')).rejects.toMatchObject({ status: 401, code: 'invalid_credentials' });
    expect(s.useAuthStore.getState().status).toBe('anonymous');
    expect(s.keeper.value).toBeNull();
    expect(s.forget).not.toHaveBeenCalled();
    expect(refreshCalls()).toHaveLength(0);
  });

  it.each([
    ['a custom address', 'https://own.example', 'https://own.example'],
    ['no custom address', null, null],
  ])('a failed demonstration with %s puts the address back', async (_name, custom, after) => {
    const s = await load();
    if (custom) localStorage.setItem('zarn.server-address', custom);
    else localStorage.removeItem('zarn.server-address');
    routes['/api/v1/demo/session'] = noNetwork;
    await expect(s.loginDemo('https://demo.example')).rejects.toMatchObject({ status: null });
    expect(localStorage.getItem('zarn.server-address')).toBe(after);
  });

  it('a demonstration goes to the demo server, and its banner outlives sign-out until the next sign-in', async () => {
    const s = await load();
    localStorage.removeItem('zarn.server-address');
    const seen: string[] = [];
    vi.mocked(fetch).mockImplementation(async (url) => {
      seen.push(String(url));
      if (String(url).endsWith('/api/v1/demo/session'))
        return json(auth('guest', 'D1', { demo_banner: true }));
      if (String(url).endsWith('/api/v1/auth/login')) return json(auth('u1', 'R1'));
      return new Response(null, { status: 204 });
    });
    await s.loginDemo('https://demo.example');
    expect(seen[0]).toBe('https://demo.example/api/v1/demo/session');
    expect(s.useAuthStore.getState().demoBanner).toBe(true);
    await s.logout();
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'anonymous', demoBanner: true });
    expect(localStorage.getItem('zarn.server-address')).toBe('https://demo.example');
    await s.login('u1', 'x');
    expect(s.useAuthStore.getState().demoBanner).toBe(false);
  });
});

describe('a token store that never answers', () => {
  it('holds neither sign-in nor refresh nor sign-out; the token lives in memory for the run', async () => {
    const s = await loadOverOpenPrompt();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    routes['/api/v1/auth/refresh'] = (b) => json(auth('u1', `${String(b.refresh_token)}+`));
    routes['/api/v1/auth/logout'] = () => new Response(null, { status: 204 });
    await expect(s.login('u1', 'x')).resolves.toMatchObject({ id: 'u1' });
    expect(s.useAuthStore.getState().status).toBe('authenticated');
    await expect(s.tokens.readRefreshToken()).resolves.toBe('R1');
    await expect(s.refreshSession()).resolves.toBe(true);
    expect(refreshCalls().map((c) => c.body.refresh_token)).toEqual(['R1']);
    await expect(s.tokens.readRefreshToken()).resolves.toBe('R1+');
    await s.logout();
    expect(calls.find((c) => c.path === '/api/v1/auth/logout')?.body).toEqual({ refresh_token: 'R1+' });
    expect(s.useAuthStore.getState().status).toBe('anonymous');
    await expect(s.tokens.readRefreshToken()).resolves.toBeNull();
    expect(s.tokens.refreshTokenStored()).toBe(false);
    // The store was asked once, for the first token; the rest waits behind its prompt.
    expect(s.asked).toEqual(['write R1']);
  });

  it('after a confirmed save, neither a refresh nor sign-out waits on a keyring that locked since', async () => {
    vi.resetModules();
    const tokens = await import('./refresh-token');
    const reads = vi.fn(() => new Promise<string | null>(() => undefined));
    tokens.установитьХранителя({
      спрашиваетЧеловека: true,
      known: () => false,
      read: reads,
      write: async () => undefined,
      remove: async () => undefined,
    });
    const s = await import('./session');
    loaded.push(s);
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    routes['/api/v1/auth/refresh'] = (b) => json(auth('u1', `${String(b.refresh_token)}+`));
    routes['/api/v1/auth/logout'] = () => new Response(null, { status: 204 });
    await s.login('u1', 'x');
    await tokens.хранительСвободен();
    await expect(s.refreshSession()).resolves.toBe(true);
    await s.logout();
    expect(calls.map((c) => [c.path, c.body.refresh_token])).toEqual([
      ['/api/v1/auth/login', undefined],
      ['/api/v1/auth/refresh', 'R1'],
      ['/api/v1/auth/logout', 'R1+'],
    ]);
    expect(reads).not.toHaveBeenCalled();
  });

  it('a refused write keeps the token in memory and the session alive', async () => {
    vi.resetModules();
    const tokens = await import('./refresh-token');
    tokens.установитьХранителя({
      known: () => false,
      read: async () => null,
      write: () => Promise.reject(new Error('запрос ключей отклонён')),
      remove: async () => undefined,
    });
    const s = await import('./session');
    loaded.push(s);
    const { useAuthStore } = await import('./store');
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await s.login('u1', 'x');
    await tokens.хранительСвободен();
    expect(useAuthStore.getState().status).toBe('authenticated');
    expect(tokens.refreshTokenStored()).toBe(true);
    await expect(tokens.readRefreshToken()).resolves.toBe('R1');
  });
});

describe('waiting for the server', () => {
  it('keeps the token, says so, and comes back by itself once the server answers', async () => {
    vi.useFakeTimers();
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = noNetwork;
    await expect(s.restoreSession()).resolves.toBe(false);
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'anonymous', awaitingServer: true });
    expect(s.keeper.value).toBe('R1');
    await vi.advanceTimersByTimeAsync(2_000);
    await vi.advanceTimersByTimeAsync(4_000);
    expect(refreshCalls()).toHaveLength(3);
    routes['/api/v1/auth/refresh'] = () => json(auth('u1', 'R2'));
    await vi.advanceTimersByTimeAsync(8_000);
    expect(refreshCalls()).toHaveLength(4);
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'authenticated', awaitingServer: false });
    await s.tokens.хранительСвободен();
    expect(s.keeper.value).toBe('R2');
  });

  it('tries at once when the network comes back, and stops for good on a refusal', async () => {
    vi.useFakeTimers();
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = noNetwork;
    await s.restoreSession();
    routes['/api/v1/auth/refresh'] = refused;
    window.dispatchEvent(new Event('online'));
    await vi.waitFor(() => expect(s.useAuthStore.getState().awaitingServer).toBe(false));
    expect(refreshCalls()).toHaveLength(2);
    await s.tokens.хранительСвободен();
    expect(s.keeper.value).toBeNull();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(refreshCalls()).toHaveLength(2);
  });

  it('stops waiting when the person signs in by hand', async () => {
    vi.useFakeTimers();
    const s = await load();
    s.keeper.value = 'R1';
    routes['/api/v1/auth/refresh'] = noNetwork;
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R5'));
    await s.restoreSession();
    await s.login('u1', 'x');
    await vi.advanceTimersByTimeAsync(60_000);
    expect(refreshCalls()).toHaveLength(1);
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'authenticated', awaitingServer: false });
  });
});

describe('sign-out', () => {
  let s: Modules;
  beforeEach(async () => {
    s = await load();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await s.login('u1', 'x');
    s.forget.mockClear();
  });

  it.each([
    ['the server answers', () => new Response(null, { status: 204 })],
    ['the server is down', noNetwork],
    ['the server refuses', refused],
  ])('completes locally when %s', async (_name, reply) => {
    routes['/api/v1/auth/logout'] = reply;
    await s.logout();
    const out = calls.find((c) => c.path === '/api/v1/auth/logout')!;
    expect(out.body).toEqual({ refresh_token: 'R1' });
    expect(out.headers.Authorization).toBe('Bearer at-R1');
    expect(s.keeper.value).toBeNull();
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'anonymous', accessToken: null });
    expect(s.forget).toHaveBeenCalledTimes(1);
  });

  it('gives a hanging server five seconds', async () => {
    vi.useFakeTimers();
    routes['/api/v1/auth/logout'] = () => new Promise<Response>(() => undefined);
    vi.mocked(fetch).mockImplementationOnce(
      (_u, init) =>
        new Promise((_r, reject) =>
          init?.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))),
        ),
    );
    const done = s.logout();
    await vi.advanceTimersByTimeAsync(5_000);
    await done;
    expect(s.useAuthStore.getState().status).toBe('anonymous');
  });

  it('is not undone by a refresh that was travelling when it began', async () => {
    let release!: () => void;
    routes['/api/v1/auth/refresh'] = async () => {
      await new Promise<void>((r) => (release = r));
      return json(auth('u1', 'R2'));
    };
    routes['/api/v1/auth/logout'] = () => new Response(null, { status: 204 });
    const refreshing = s.refreshSession();
    await vi.waitFor(() => expect(refreshCalls()).toHaveLength(1));
    await s.logout();
    release();
    await expect(refreshing).resolves.toBe(false);
    expect(s.useAuthStore.getState().status).toBe('anonymous');
    expect(s.keeper.value).toBeNull();
  });
});

describe('moving to another server', () => {
  it('revokes at the old server, then keeps the new address and drops the session and the cache', async () => {
    const s = await load();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await s.login('u1', 'x');
    routes['/api/v1/auth/logout'] = () => new Response(null, { status: 204 });
    s.forget.mockClear();

    await expect(s.перейтиНаСервер('new.test:8000')).resolves.toBe(true);
    const revoke = calls.find((c) => c.path === '/api/v1/auth/logout')!;
    expect(revoke.url.startsWith(`${BASE}/`)).toBe(true);
    expect(revoke.body).toEqual({ refresh_token: 'R1' });
    expect(s.address.serverAddress()).toBe('https://new.test:8000');
    expect(s.keeper.value).toBeNull();
    expect(s.useAuthStore.getState()).toMatchObject({ status: 'anonymous', accessToken: null });
    expect(s.forget).toHaveBeenCalledTimes(1);

    const { request } = await import('@/shared/api/client');
    await request('/api/v1/health', { auth: true }).catch(() => undefined);
    const there = calls.filter((c) => c.url.startsWith('https://new.test:8000'));
    expect(there.map((c) => c.path)).toEqual(['/api/v1/health']);
    expect(there[0]!.headers.Authorization).toBeUndefined();
  });

  it('does not move a device that keeps no settings: the session and the address stay', async () => {
    const s = await load();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await s.login('u1', 'x');
    const before = s.address.serverAddress();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(s.перейтиНаСервер('new.test:8000')).resolves.toBe(false);
    vi.mocked(Storage.prototype.setItem).mockRestore();
    expect(s.address.serverAddress()).toBe(before);
    expect(calls.some((c) => c.path === '/api/v1/auth/logout')).toBe(false);
    expect(s.useAuthStore.getState().status).toBe('authenticated');
    expect(s.keeper.value).toBe('R1');
  });

  it('still drops the old token when the old server cannot be reached', async () => {
    const s = await load();
    routes['/api/v1/auth/login'] = () => json(auth('u1', 'R1'));
    await s.login('u1', 'x');
    routes['/api/v1/auth/logout'] = noNetwork;
    await expect(s.перейтиНаСервер('http://127.0.0.1:9')).resolves.toBe(true);
    expect(s.address.serverAddress()).toBe('http://127.0.0.1:9');
    expect(s.keeper.value).toBeNull();
    expect(s.useAuthStore.getState().status).toBe('anonymous');
  });
});
