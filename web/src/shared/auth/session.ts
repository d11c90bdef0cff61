// The session's life cycle: sign-in, demo session, restore at start, refresh, adoption, sign-out.
// Decisions:
// - Refresh is single-flight (timer, every 401, restore), since a second caller would bring the
//   rotated-away token; the entry is held from read to write, and a token another copy rotated
//   since is taken before sending (./refresh-token), since a careful server revokes the session
//   when a rotated-away token comes back. A refused one drops the kept token only if still the one
//   sent, else retries with the newer; no answer keeps it. Then: anonymous.
// - After no answer the store says `awaitingServer` and retries by itself (network back, else 2 s
//   doubling to 30 s); nothing waits on a token store that may prompt (./refresh-token).
// - Proactive refresh 60 s before expiry, at least 5 s, at most 2^31−1 ms; non-finite: 5 s.
// - Each sign-in, adoption and sign-out opens an epoch that voids older refreshes, so one in
//   flight never revives a signed-out session. Another person forgets the cache before entry.
// - Sign-out completes locally (revocation gets 5 s); `перейтиНаСервер` ends the old session, then
//   swaps address, session and cache in one step, so no old token or data meets the new server.
//   A device that keeps no settings is not moved: the session and the address in force stay.
// - The door reads token, refresh and generation through readers registered here and repeats a
//   refusal only in its generation; the forget step is registered from above (no import ring).
import { setAccessTokenGetter, setRefreshHandler, setSessionGetter } from '@/shared/api/client';
import * as api from '@/shared/api/endpoints/auth';
import {
  адресМожноСохранить,
  keepServerAddress,
  serverAddress,
  serverAddressIsCustom,
  setServerAddress,
} from '@/shared/api/server-address';
import type { AuthResponse, UserPayload } from '@/shared/api/types';
import { ApiError } from '@/shared/errors/api-error';
import {
  clearRefreshToken,
  holdRefreshToken,
  readKeptRefreshToken,
  readRefreshToken,
  refreshTokenStored,
  writeRefreshToken,
} from './refresh-token';
import { useAuthStore } from './store';

export const LAST_USER_KEY = 'zarn.auth.last-user';
export const ЗАПАС_ДО_ИСТЕЧЕНИЯ_МС = 60_000;
export const МИН_ЗАДЕРЖКА_ОБНОВЛЕНИЯ_МС = 5_000;
export const МАКС_ЗАДЕРЖКА_ТАЙМЕРА_МС = 2 ** 31 - 1;
export const ЛИМИТ_ОТЗЫВА_МС = 5_000;
export const ИМЯ_ДЕМО_УСТРОЙСТВА = 'Демонстрация';
export const ПЕРВАЯ_ПАУЗА_ПОВТОРА_МС = 2_000;
export const МАКС_ПАУЗА_ПОВТОРА_МС = 30_000;

type ForgetHandler = () => void | Promise<void>;

let forgetHandler: ForgetHandler | null = null;
let epoch = 0;
/** One person's session from sign-in to sign-out; the door repeats a request only within it. */
let sessionGeneration = 0;
let inFlight: { epoch: number; promise: Promise<boolean> } | null = null;
let proactiveTimer: ReturnType<typeof setTimeout> | null = null;
let signingOut: Promise<void> | null = null;
let retryTimer: ReturnType<typeof setTimeout> | null = null;
let retryPause = ПЕРВАЯ_ПАУЗА_ПОВТОРА_МС;

/** Registers the step that forgets all cached server data. */
export function setForgetHandler(handler: ForgetHandler | null): void {
  forgetHandler = handler;
}

async function forget(): Promise<void> {
  try {
    await forgetHandler?.();
  } catch {
    // forgetting is best effort; the session change itself must not fail because of it
  }
}

/** The delay of the proactive refresh for a token lifetime in seconds. */
export function задержкаОбновления(expiresInSeconds: number): number {
  if (!Number.isFinite(expiresInSeconds)) return МИН_ЗАДЕРЖКА_ОБНОВЛЕНИЯ_МС;
  const wanted = expiresInSeconds * 1000 - ЗАПАС_ДО_ИСТЕЧЕНИЯ_МС;
  return Math.min(Math.max(wanted, МИН_ЗАДЕРЖКА_ОБНОВЛЕНИЯ_МС), МАКС_ЗАДЕРЖКА_ТАЙМЕРА_МС);
}

function cancelProactive(): void {
  if (proactiveTimer !== null) clearTimeout(proactiveTimer);
  proactiveTimer = null;
}

function scheduleProactive(expiresInSeconds: number): void {
  cancelProactive();
  proactiveTimer = setTimeout(() => {
    proactiveTimer = null;
    void refreshSession();
  }, задержкаОбновления(expiresInSeconds));
}

function stopWaitingForServer(): void {
  if (retryTimer !== null) clearTimeout(retryTimer);
  retryTimer = null;
  retryPause = ПЕРВАЯ_ПАУЗА_ПОВТОРА_МС;
}

/** No answer came: the token is kept and the refresh is tried again by itself. */
function waitForServer(): void {
  useAuthStore.getState().setAnonymous({ awaitingServer: true });
  if (retryTimer !== null) clearTimeout(retryTimer);
  const pause = retryPause;
  retryPause = Math.min(retryPause * 2, МАКС_ПАУЗА_ПОВТОРА_МС);
  retryTimer = setTimeout(() => {
    retryTimer = null;
    void refreshSession();
  }, pause);
}

function onNetworkBack(): void {
  if (useAuthStore.getState().awaitingServer) void refreshSession();
}

function readLastUser(): string | null {
  try {
    return globalThis.localStorage?.getItem(LAST_USER_KEY) ?? null;
  } catch {
    return null;
  }
}

function writeLastUser(id: string): void {
  try {
    globalThis.localStorage?.setItem(LAST_USER_KEY, id);
  } catch {
    // not a secret and not essential: the next sign-in simply forgets the cache
  }
}

/** Accepts a session answer: the newest refresh token, the store, the proactive timer. */
async function accept(response: AuthResponse): Promise<void> {
  stopWaitingForServer();
  await writeRefreshToken(response.refresh_token);
  useAuthStore.getState().setSession({
    accessToken: response.access_token,
    expiresInSeconds: response.expires_in,
    user: response.user,
    demoBanner: response.demo_banner === true,
  });
  scheduleProactive(response.expires_in);
}

/** Steps shared by sign-in and the demonstration: forget on a change of person, then accept. */
async function begin(response: AuthResponse): Promise<UserPayload> {
  epoch += 1;
  sessionGeneration += 1;
  stopWaitingForServer();
  if (readLastUser() !== response.user.id) await forget();
  writeLastUser(response.user.id);
  await accept(response);
  return response.user;
}

/** Signs in with the sign-in name (already trimmed) and the pass phrase. */
export async function login(loginName: string, password: string): Promise<UserPayload> {
  const response = await api.login({ login: loginName, password, device_kind: 'web' });
  return begin(response);
}

/** Opens a demonstration session on the demonstration server; on failure the address goes back. */
export async function loginDemo(demoAddress: string): Promise<UserPayload> {
  const previous = serverAddressIsCustom() ? serverAddress() : null;
  setServerAddress(demoAddress);
  let response: AuthResponse;
  try {
    response = await api.demoSession(ИМЯ_ДЕМО_УСТРОЙСТВА);
  } catch (error) {
    setServerAddress(previous ?? '');
    throw error;
  }
  return begin(response);
}

async function oneRefresh(started: number): Promise<boolean> {
  const release = await holdRefreshToken();
  try {
    return await refreshHeld(started);
  } finally {
    release();
  }
}

async function refreshHeld(started: number): Promise<boolean> {
  const store = () => useAuthStore.getState();
  let token = await readRefreshToken();
  if (epoch !== started) return false;
  if (!token) {
    stopWaitingForServer();
    store().setAnonymous();
    return false;
  }
  for (let attempt = 0; ; attempt += 1) {
    try {
      const response = await api.refresh(token);
      if (epoch !== started) return false;
      await accept(response);
      return true;
    } catch (error) {
      if (epoch !== started) return false;
      if (ApiError.is(error) && error.status !== null) {
        const kept = await readKeptRefreshToken();
        if (epoch !== started) return false;
        if (attempt === 0 && kept && kept !== token) {
          token = kept;
          continue;
        }
        void clearRefreshToken(token);
      } else if (ApiError.is(error)) {
        waitForServer();
        return false;
      }
      stopWaitingForServer();
      store().setAnonymous();
      return false;
    }
  }
}

/** Refreshes the session: true when it is alive. Single-flight; never rejects. */
export function refreshSession(): Promise<boolean> {
  if (inFlight && inFlight.epoch === epoch) return inFlight.promise;
  const started = epoch;
  const promise = oneRefresh(started)
    .catch(() => {
      if (epoch === started) useAuthStore.getState().setAnonymous();
      return false;
    })
    .finally(() => {
      if (inFlight?.promise === promise) inFlight = null;
    });
  inFlight = { epoch: started, promise };
  return promise;
}

/** Raises the previous session at start; false at once when no refresh token is kept. */
export function restoreSession(): Promise<boolean> {
  if (inFlight && inFlight.epoch === epoch) return inFlight.promise;
  if (!refreshTokenStored()) {
    useAuthStore.getState().setAnonymous();
    return Promise.resolve(false);
  }
  if (useAuthStore.getState().status !== 'authenticated') useAuthStore.getState().setRestoring();
  return refreshSession();
}

/** Accepts the fresh pair handed out by a change of one's own sign-in data. */
export async function adoptSession(response: AuthResponse): Promise<void> {
  epoch += 1;
  writeLastUser(response.user.id);
  await accept(response);
}

async function signOut(послеОтзыва?: () => void): Promise<void> {
  epoch += 1;
  sessionGeneration += 1;
  cancelProactive();
  stopWaitingForServer();
  const token = await readRefreshToken();
  if (token) {
    const controller = new AbortController();
    const limit = setTimeout(() => controller.abort(), ЛИМИТ_ОТЗЫВА_МС);
    try {
      await api.logout(token, controller.signal);
    } catch {
      // the server is unreachable or refused: the sign-out still happens here
    } finally {
      clearTimeout(limit);
    }
  }
  // Between the address change and dropping the token nothing runs: no request can carry the old
  // server's token to the new address.
  послеОтзыва?.();
  void clearRefreshToken();
  useAuthStore.getState().setAnonymous();
  await forget();
}

/**
 * Moves this device to another server: the session is revoked at the server in force, the address
 * is kept, the session and the cache are dropped; the person signs in on the new server. Resolves
 * with whether the address was kept. Where storage keeps nothing it resolves false at once and
 * nothing changes; should storage refuse the write after all, the session is gone but the address
 * in force stays. Never rejects.
 */
export async function перейтиНаСервер(адрес: string): Promise<boolean> {
  if (signingOut) await signingOut;
  if (!адресМожноСохранить()) return false;
  let сменено = false;
  let сохранён = false;
  const сменить = () => {
    if (сменено) return;
    сменено = true;
    сохранён = keepServerAddress(адрес);
  };
  signingOut = signOut(сменить)
    .catch(async () => {
      // The old server's token must not survive a failed step either: it would be sent to the
      // new address at the next start.
      сменить();
      void clearRefreshToken();
      useAuthStore.getState().setAnonymous();
      await forget();
    })
    .finally(() => {
      signingOut = null;
    });
  await signingOut;
  return сохранён;
}

/** Ends the session on this device; never rejects. A second call joins the first. */
export function logout(): Promise<void> {
  signingOut ??= signOut()
    .catch(() => {
      useAuthStore.getState().setAnonymous();
    })
    .finally(() => {
      signingOut = null;
    });
  return signingOut;
}

setRefreshHandler(refreshSession);
globalThis.addEventListener?.('online', onNetworkBack);
setAccessTokenGetter(() => useAuthStore.getState().accessToken);
setSessionGetter(() => sessionGeneration);
