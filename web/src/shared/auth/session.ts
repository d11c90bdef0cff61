// The life cycle of the session: sign-in, the demonstration session, restoring the previous
// session at start, the proactive and the on-demand refresh, adopting a session handed out by a
// change of one's own sign-in data, and sign-out.
// Decisions:
// - The refresh is single-flight across the whole interface: the proactive timer, any number of
//   401 answers and the start-up restore share one request to the server. Without it the first
//   caller would rotate the refresh token and the others would arrive with the burnt one and
//   sign the person out in the middle of work.
// - A refused refresh (any answer with a status) removes the kept token, but only if it is still
//   the one that was sent; when another copy of the program has rotated it meanwhile, this copy
//   tries once more with the newer token instead of signing itself out. The refresh holds the
//   kept token's entry against the other copies from before it reads the token until the
//   rotated one is kept, so the newer token is there when this copy looks. A refresh without an
//   answer keeps the token, so the session rises again without the pass phrase once the server
//   answers. Either way the session becomes anonymous: working in the protected area without a
//   live session is not allowed.
// - After a refresh without an answer the store says the session waits for the server
//   (`awaitingServer`) and the refresh is tried again by itself: at once when the machine's
//   network comes back, else after 2 s, doubling to 30 s. The sign-in screen tells the person so;
//   before, a person sent there by a server that was down at start had to retype the phrase even
//   after the server was back. Any sign-in, adoption or sign-out ends the waiting.
// - Nothing here waits on a token store that may ask the person: the token is taken into memory
//   and the protected store written in the background (see ./refresh-token), so a keyring prompt
//   left open never holds a sign-in, a refresh or a sign-out.
// - The proactive refresh runs 60 s before expiry, never sooner than 5 s (a stream of refreshes
//   without pause is worse than one 401 answered by a refresh) and never later than the largest
//   delay a timer accepts (2^31−1 ms; a larger one fires at once). A lifetime that is not a
//   finite number counts as 5 s.
// - Every sign-in, adoption and sign-out opens a new epoch; a refresh that started in an earlier
//   epoch does nothing when it ends. Otherwise a proactive refresh that was travelling when the
//   person pressed "sign out" would raise the session again a moment later, and a refresh of the
//   old pair finishing after a change of pass phrase would sign the person out.
// - A different person signing in (or an unreadable last person) forgets the cache before the
//   session is accepted, so their first frame shows none of the previous person's data; the same
//   person signing in again sees the previous data at once.
// - Sign-out always completes locally: the server's revocation gets five seconds and any failure
//   is ignored (the token lapses there by its lifetime); the token is removed, the session dropped
//   and the cache forgotten, in memory and on disk.
// - Moving to another server while signed in (`перейтиНаСервер`) ends the session at the old one
//   first, then changes the address, then drops the session and the cache in the same step, so
//   neither the refresh token nor the access token of the old server is ever sent to the new one,
//   and nothing cached from the old server is shown as the new one's.
// - The request door reads the access token through the reader registered here, as it calls the
//   refresh registered here: the door never imports the session. It also reads the session's
//   generation, which every sign-in and sign-out changes and a refresh or an adoption keeps, and
//   repeats a refused request only within the generation it was sent in: a request of a person who
//   signed out is never repeated under the next person's token.
// - The forget step is registered from above (the query cache), never imported: the session layer
//   importing the query client would close an import ring.
import { setAccessTokenGetter, setRefreshHandler, setSessionGetter } from '@/shared/api/client';
import * as api from '@/shared/api/endpoints/auth';
import { serverAddress, serverAddressIsCustom, setServerAddress } from '@/shared/api/server-address';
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
 * with whether storage took the address (false: it applies for this run only). Never rejects.
 */
export async function перейтиНаСервер(адрес: string): Promise<boolean> {
  if (signingOut) await signingOut;
  let сменено = false;
  let сохранён = false;
  const сменить = () => {
    if (сменено) return;
    сменено = true;
    сохранён = setServerAddress(адрес);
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
