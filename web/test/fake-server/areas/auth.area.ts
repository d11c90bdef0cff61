// The fake server's accounts and sessions: sign-in, refresh with rotation, sign-out, the
// demonstration session and the signed-in person. Demo accounts and control routes: ../README.md.
// Decisions:
// - Permission sets come ready with the person (auth-kit/rules.ts, shared with the accounts area).
// - Access tokens live 900 s unless a control route shortens or ends them, so a test can watch a
//   token run out mid-session; refresh tokens rotate and an old one is refused.
// - A rotated-away refresh token that comes back revokes its whole session (every refresh and
//   access token rotated from the same sign-in), as a server that guards against a stolen refresh
//   token does: two copies of the program that spend each other's rotated token are caught.
// - A reset of the fake server signs everybody out: tokens belong to the data they were issued in.
// - Sign-out revokes the refresh token it is given (possession is the proof) and its access token,
//   and answers 204 even for an unknown token, so a repeated sign-out is harmless.
// - Wrong name and wrong phrase give the same refusal, so the answer does not tell which names
//   exist; both are compared byte for byte.
// - The demonstration guest has view rights only and no phrase, so it cannot sign in by name.
import { defineArea } from '../core/area';
import { fail, json, noContent, type FakeUser } from '../core/http';
import type { FakeState } from '../core/state';
import {
  DEMO_GUEST_ID,
  issueSession,
  permissionsForRoles,
  userPayload,
  type FakeAccount,
  type SessionEntry,
} from './auth-kit/rules';

export interface AuthStore {
  accounts: FakeAccount[];
  access: Map<string, SessionEntry>;
  refresh: Map<string, SessionEntry>;
  /** The session (named by its first refresh token) each token was rotated within. */
  families: Map<string, string>;
  /** Refresh tokens rotated away, with their session: one that comes back revokes the session. */
  spent: Map<string, string>;
  settings: {
    accessTtlSeconds: number;
    refreshTtlSeconds: number;
    /** Ordinary sessions carry the demonstration banner (the demonstration session always does). */
    demoBanner: boolean;
    minAppVersion: string;
  };
}

/**
 * Fields of people's records hidden from a role (removed from the server's answers); "documents"
 * closes a person's papers altogether (the documents list answers 403).
 */
const ROLE_HIDDEN_FIELDS: Record<string, readonly string[]> = {
  field_manager: [
    'passport_series',
    'passport_number',
    'birth_date',
    'bank_details',
    'inn',
    'contact_phone',
    'documents',
  ],
  timekeeper: ['passport_series', 'passport_number', 'birth_date', 'bank_details', 'documents'],
  recruiter: ['passport_series', 'passport_number', 'bank_details'],
};

function account(
  id: string,
  login: string,
  display_name: string,
  roles: string[],
  password: string | null,
): FakeAccount {
  const hidden = new Set<string>();
  for (const role of roles) for (const f of ROLE_HIDDEN_FIELDS[role] ?? []) hidden.add(f);
  return {
    user: {
      id,
      login,
      display_name,
      employee_id: null,
      roles,
      permissions: permissionsForRoles(roles),
      hidden_fields: [...hidden],
    },
    password,
    active: true,
  };
}

function seedAccounts(): FakeAccount[] {
  return [
    account('u-director', 'director', 'Орлов Геннадий Петрович', ['management'], 'zarn-director'),
    account('u-findir', 'findir', 'Лебедева Марина Сергеевна', ['finance'], 'zarn-findir'),
    account('u-deputy', 'deputy', 'Кравцов Олег Викторович', ['operations'], 'zarn-deputy'),
    account('u-hr', 'hr', 'Соколова Елена Андреевна', ['hr'], 'zarn-hr'),
    account('u-recruiter', 'recruiter', 'Морозова Ирина Павловна', ['recruiter'], 'zarn-recruiter'),
    account('u-timekeeper', 'timekeeper', 'Белова Светлана Игоревна', ['timekeeper'], 'zarn-timekeeper'),
    account('u-senior', 'senior', 'Зайцев Андрей Николаевич', ['field_manager'], 'zarn-senior'),
    account('u-admin', 'admin', 'Волков Дмитрий Алексеевич', ['admin'], 'zarn-admin'),
    account('u-guard', 'guard', 'Кузнецов Сергей Иванович', ['guard'], 'zarn-guard'),
    account(DEMO_GUEST_ID, 'demo', 'Гость финансового отдела', ['demo_finance'], null),
  ];
}

export function authStore(state: FakeState): AuthStore {
  return state.store('auth');
}

/** A copy of `record` without the top-level fields the person may not see. */
export function hideFields<T extends object>(record: T, user: FakeUser | null): T {
  if (!user || user.hidden_fields.length === 0) return { ...record };
  const copy = { ...record } as Record<string, unknown>;
  for (const field of user.hidden_fields) delete copy[field];
  return copy as T;
}

function findAccount(store: AuthStore, userId: string): FakeAccount | undefined {
  return store.accounts.find((a) => a.user.id === userId);
}

function text(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

/** Ends every token of one session: its refresh tokens and access tokens alike. */
function revokeFamily(store: AuthStore, family: string): void {
  store.refresh.delete(family);
  for (const [t, f] of store.families) {
    if (f !== family) continue;
    store.refresh.delete(t);
    store.access.delete(t);
    store.families.delete(t);
  }
}

/** A new session's tokens, or the rotated pair of an existing one, marked as of that session. */
function joinFamily(store: AuthStore, answer: { access_token: string; refresh_token: string }, family?: string) {
  const named = family ?? answer.refresh_token;
  store.families.set(answer.refresh_token, named);
  store.families.set(answer.access_token, named);
  return answer;
}

declare module '../core/area' {
  interface AreaStores {
    auth: AuthStore;
  }
}

export default defineArea({
  name: 'auth',
  seed({ state }) {
    state.init('auth', {
      accounts: seedAccounts(),
      access: new Map(),
      refresh: new Map(),
      families: new Map(),
      spent: new Map(),
      settings: {
        accessTtlSeconds: 900,
        refreshTtlSeconds: 30 * 24 * 3600,
        demoBanner: false,
        minAppVersion: '1.0.0',
      },
    });
  },
  routes(router) {
    router.setAuthenticator((bearer, state) => {
      if (!state?.has('auth')) return null;
      const store = authStore(state);
      const entry = store.access.get(bearer);
      if (!entry) return null;
      if (entry.expiresAt <= Date.now()) {
        store.access.delete(bearer);
        return null;
      }
      const found = findAccount(store, entry.userId);
      return found?.active ? found.user : null;
    });

    router.post('/api/v1/auth/login', (ctx) => {
      const body = ctx.objectBody();
      const login = text(body.login);
      const password = text(body.password);
      const fields: Record<string, string> = {};
      if (!login?.trim()) fields.login = 'Введите имя входа';
      if (!password) fields.password = 'Введите фразу для входа';
      if (Object.keys(fields).length > 0)
        fail(422, 'validation_error', 'Не хватает данных для входа', { fields });
      const store = authStore(ctx.state);
      const found = store.accounts.find(
        (a) => a.user.login === login && a.password !== null && a.password === password,
      );
      if (!found) {
        fail(401, 'invalid_credentials', 'Неверное имя входа или фраза', {
          hint: 'Имя и фраза сравниваются точно, с учётом регистра и раскладки',
          next_action: 'Проверьте раскладку и Caps Lock; забытую фразу заменяет администратор',
        });
      }
      if (!found.active) {
        fail(403, 'account_disabled', 'Учётная запись отключена', {
          next_action: 'Обратитесь к администратору',
        });
      }
      return joinFamily(authStore(ctx.state), issueSession(ctx.state, found));
    });

    router.post('/api/v1/demo/session', (ctx) => {
      const body = ctx.objectBody();
      if (body.kind !== 'cabinet') {
        fail(422, 'validation_error', 'Такой демонстрации нет', { fields: { kind: 'Ожидалось «cabinet»' } });
      }
      const guest = findAccount(authStore(ctx.state), DEMO_GUEST_ID)!;
      return joinFamily(authStore(ctx.state), issueSession(ctx.state, guest, { demo: true }));
    });

    router.post('/api/v1/auth/refresh', (ctx) => {
      const presented = text(ctx.objectBody().refresh_token);
      const store = authStore(ctx.state);
      const reused = presented ? store.spent.get(presented) : undefined;
      if (reused !== undefined) revokeFamily(store, reused);
      const entry = presented ? store.refresh.get(presented) : undefined;
      const found = entry ? findAccount(store, entry.userId) : undefined;
      if (!presented || !entry || entry.expiresAt <= Date.now() || !found?.active) {
        if (presented) store.refresh.delete(presented);
        fail(401, 'refresh_invalid', 'Сессия закончилась', { next_action: 'Войдите снова' });
      }
      const family = store.families.get(presented) ?? presented;
      store.refresh.delete(presented);
      store.spent.set(presented, family);
      return joinFamily(
        store,
        issueSession(ctx.state, found, { demo: found.user.id === DEMO_GUEST_ID }),
        family,
      );
    });

    router.post('/api/v1/auth/logout', (ctx) => {
      const store = authStore(ctx.state);
      const presented = text(ctx.objectBody().refresh_token);
      if (presented) store.refresh.delete(presented);
      const bearer = /^Bearer\s+(.+)$/i.exec(ctx.header('authorization') ?? '')?.[1]?.trim();
      if (bearer) store.access.delete(bearer);
      return noContent();
    });

    router.get('/api/v1/me', (ctx) => userPayload(ctx.user()));

    router.post('/__fake/auth/expire', (ctx) => {
      const body = (ctx.body ?? {}) as Record<string, unknown>;
      const store = authStore(ctx.state);
      const only =
        typeof body.login === 'string'
          ? store.accounts.find((a) => a.user.login === body.login)?.user.id
          : null;
      let expired = 0;
      for (const entry of store.access.values()) {
        if (only && entry.userId !== only) continue;
        entry.expiresAt = 0;
        expired += 1;
      }
      return json({ expired });
    });

    router.post('/__fake/auth/settings', (ctx) => {
      const body = ctx.objectBody();
      const settings = authStore(ctx.state).settings;
      if (body.access_ttl_seconds !== undefined) {
        const ttl = Number(body.access_ttl_seconds);
        if (!Number.isFinite(ttl) || ttl <= 0)
          fail(422, 'validation_error', 'access_ttl_seconds must be a positive number');
        settings.accessTtlSeconds = ttl;
      }
      if (body.demo_banner !== undefined) settings.demoBanner = body.demo_banner === true;
      return json({ ...settings });
    });
  },
});
