// The single door to the server: every REST call of the interface passes here (the health check
// of an address and the live channel aside). It signs requests with the access token, adds the
// idempotency key, sends JSON or a multipart form, turns every failure into one `ApiError`, and
// answers a 401 in one place: one shared refresh of the session and exactly one repeat.
// Decisions:
// - Only in-app paths are requested: a path must start with a single "/", and anything else (a
//   full URL handed over by the server, "//host/…", a backslash) is reduced to its path and query
//   on the configured server. The bearer token never leaves for another host.
// - A form gets no hand-written content type: the web view adds the multipart boundary, and a
//   hand-written header loses it (the server would then say the file is missing).
// - The door sets no time limit of its own; the caller's signal cancels, and a cancellation is
//   passed on as the abort it is, never dressed up as a network failure, nor as `http_<status>`
//   when it lands while the body of a refusal is still arriving.
// - The offline report of the web view is trusted only towards "no network": a failed call with a
//   network present is told as a broken exchange naming the path, never as the machine's fault.
// - A 401 on a signed request awaits the registered refresh (the session makes it single-flight)
//   and repeats once. When the session's token has already changed since this request was sent
//   (another request's refresh finished while this one was travelling), the request is repeated
//   with the new token without a second refresh: fifty requests meeting one expiry make one
//   refresh, whatever order their answers come in. A repeat never refreshes again, so a server
//   that keeps answering 401 cannot cause a loop.
// - A request is repeated only within the session it was sent in: the session registers a reader
//   of its generation, which a refresh keeps and every sign-in and sign-out changes. Comparing
//   tokens alone repeated a request of a person who signed out under the token of the person who
//   signed in while it travelled.
// - A 2xx answer that is not JSON (a proxy's page) becomes `bad_response`, not a crash of the
//   screen; an empty 2xx body counts as "nothing", like 204.
// - A call whose contract requires an idempotency key (`keyRequired`) is refused here, before
//   anything leaves, when it carries none: an empty key dropped silently once let a repeat of a
//   money record through as a second record.
// - File names from Content-Disposition are reduced to a bare name (no folders, no "..", no
//   control characters, bounded length) before they reach a save dialog or a path.
// - The door knows nothing of the session: the session registers its refresh here
//   (`setRefreshHandler`) and the reader of its access token (`setAccessTokenGetter`), which keeps
//   the import ring session → endpoints → door open. Until a reader is registered every request
//   goes unsigned, which the server answers with its own refusal.
import {
  ApiError,
  badResponseEnvelope,
  httpEnvelope,
  networkErrorEnvelope,
  offlineEnvelope,
  прочитатьКонверт,
} from '@/shared/errors/api-error';
import { serverAddress } from './server-address';
import type { FileResponse } from './types';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestOptions {
  /** When absent: "POST" if `body` or `form` is given, else "GET". */
  method?: HttpMethod;
  /** Sent as JSON text. */
  body?: unknown;
  /** A multipart form; never together with `body`. */
  form?: FormData;
  /** Sent as the Idempotency-Key header. */
  idempotencyKey?: string;
  /** The call's contract requires a key: without one (or with an empty one) nothing is sent. */
  keyRequired?: boolean;
  signal?: AbortSignal;
  /** false: the request is not signed and never triggers a refresh. */
  auth?: boolean;
  /** false: a 401 is not answered by a refresh. */
  retryOn401?: boolean;
}

export type { FileResponse } from './types';

type RefreshHandler = () => Promise<boolean>;
let refreshHandler: RefreshHandler | null = null;

type AccessTokenGetter = () => string | null;
let accessTokenGetter: AccessTokenGetter | null = null;

/** Registers the reader of the current access token (none: requests go unsigned). */
export function setAccessTokenGetter(getter: AccessTokenGetter | null): void {
  accessTokenGetter = getter;
}

function currentAccessToken(): string | null {
  try {
    return accessTokenGetter?.() || null;
  } catch {
    return null;
  }
}

type SessionGetter = () => unknown;
let sessionGetter: SessionGetter | null = null;

/**
 * Registers the reader of the session the access token belongs to: a value that stays the same
 * across refreshes of one person's session and changes with every sign-in and sign-out.
 */
export function setSessionGetter(getter: SessionGetter | null): void {
  sessionGetter = getter;
}

function currentSession(): unknown {
  try {
    return sessionGetter?.();
  } catch {
    return Symbol('unreadable');
  }
}

/** Registers the 401 handler: resolves to true when the session is alive again. */
export function setRefreshHandler(handler: RefreshHandler | null): void {
  refreshHandler = handler;
}

/** The current server address ('' means the page's own origin), for the live channel. */
export const apiBaseUrl = serverAddress;

/** Reduces any path or address to an in-app path with its query: one leading "/", no host. */
export function inAppPath(path: string): string {
  if (path.startsWith('/') && !path.startsWith('//') && !path.includes('\\')) {
    const hash = path.indexOf('#');
    return hash >= 0 ? path.slice(0, hash) : path;
  }
  let parsed: URL;
  try {
    parsed = new URL(path, 'http://zarn.invalid/');
  } catch {
    return `/${path.replace(/^[/\\]+/, '')}`;
  }
  return `${parsed.pathname.replace(/^\/+/, '/')}${parsed.search}`;
}

function addressOf(path: string): string {
  const base = serverAddress();
  return `${base}${path}`;
}

function isOffline(): boolean {
  return typeof navigator !== 'undefined' && navigator.onLine === false;
}

function isAbort(error: unknown, signal: AbortSignal | undefined): boolean {
  if (signal?.aborted) return true;
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}

/** What a call that got no (whole) answer rejects with: the abort as it is, else the door's envelope. */
function noAnswer(error: unknown, signal: AbortSignal | undefined, path: string): unknown {
  if (isAbort(error, signal)) return error;
  return new ApiError(isOffline() ? offlineEnvelope() : networkErrorEnvelope(path), null);
}

interface Attempt {
  path: string;
  options: RequestOptions;
}

async function fetchOnce({ path, options }: Attempt, token: string | null): Promise<Response> {
  const headers: Record<string, string> = {};
  const hasBody = options.body !== undefined;
  if (hasBody) headers['Content-Type'] = 'application/json';
  if (token) headers.Authorization = `Bearer ${token}`;
  if (options.idempotencyKey) headers['Idempotency-Key'] = options.idempotencyKey;
  const method = options.method ?? (hasBody || options.form ? 'POST' : 'GET');
  const init: RequestInit = { method, headers };
  if (options.form) init.body = options.form;
  else if (hasBody) init.body = JSON.stringify(options.body);
  if (options.signal) init.signal = options.signal;
  try {
    return await fetch(addressOf(path), init);
  } catch (error) {
    throw noAnswer(error, options.signal, path);
  }
}

function discard(response: Response): void {
  response.body?.cancel().catch(() => undefined);
}

/**
 * The error of an answer that is not a success: the server's envelope read field by field, else
 * `http_<status>`. A cancellation while the body is still arriving rejects with the abort itself.
 */
async function failureOf(response: Response, signal: AbortSignal | undefined): Promise<ApiError> {
  let text: string;
  try {
    text = await response.text();
  } catch (error) {
    if (isAbort(error, signal)) throw error;
    text = '';
  }
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    body = null;
  }
  return new ApiError(прочитатьКонверт(body) ?? httpEnvelope(response.status), response.status);
}

export const KEY_REQUIRED = 'ключ идемпотентности обязателен для этого запроса';

/** Sends a request through the door: signing, the one refresh and repeat on 401, failures. */
async function send(path: string, options: RequestOptions): Promise<Response> {
  if (options.keyRequired && !options.idempotencyKey) throw new Error(KEY_REQUIRED);
  const attempt: Attempt = { path: inAppPath(path), options };
  const signed = options.auth !== false;
  const tokenNow = () => (signed ? currentAccessToken() : null);
  const sentWith = tokenNow();
  const sentIn = currentSession();
  let response = await fetchOnce(attempt, sentWith);
  if (response.status === 401 && signed && options.retryOn401 !== false) {
    const sameSession = () => Object.is(currentSession(), sentIn);
    const current = tokenNow();
    let alive = false;
    if (!sameSession()) {
      alive = false;
    } else if (current && current !== sentWith) {
      alive = true;
    } else if (refreshHandler) {
      try {
        alive = await refreshHandler();
      } catch {
        alive = false;
      }
    }
    if (alive && sameSession()) {
      discard(response);
      response = await fetchOnce(attempt, tokenNow());
    }
  }
  if (!response.ok) throw await failureOf(response, options.signal);
  return response;
}

async function readJson<T>(response: Response, path: string, signal: AbortSignal | undefined): Promise<T> {
  let text: string;
  try {
    text = await response.text();
  } catch (error) {
    throw noAnswer(error, signal, inAppPath(path));
  }
  if (text.trim() === '') return undefined as T;
  try {
    return JSON.parse(text) as T;
  } catch {
    throw new ApiError(badResponseEnvelope(inAppPath(path)), response.status);
  }
}

/** Sends one request and answers the parsed JSON, or nothing for 204. */
export async function request<T>(path: string, options: RequestOptions = {}): Promise<T> {
  const response = await send(path, options);
  if (response.status === 204) return undefined as T;
  return readJson<T>(response, path, options.signal);
}

/** Sends a multipart form (POST unless told otherwise) and answers the parsed JSON. */
export async function requestUpload<T>(
  path: string,
  form: FormData,
  options: Omit<RequestOptions, 'body' | 'form'> = {},
): Promise<T> {
  const response = await send(path, { ...options, form });
  return readJson<T>(response, path, options.signal);
}

/** Fetches a file through the door (token, refresh, envelope) with its name from the server. */
export async function requestFile(
  path: string,
  options: Omit<RequestOptions, 'form'> = {},
  fallbackFilename = 'file',
): Promise<FileResponse> {
  const response = await send(path, options);
  const fallback = безопасноеИмяФайла(fallbackFilename);
  if (response.status === 204) return { blob: new Blob([]), filename: fallback };
  let blob: Blob;
  try {
    blob = await response.blob();
  } catch (error) {
    throw noAnswer(error, options.signal, inAppPath(path));
  }
  const named = filenameFromDisposition(response.headers.get('Content-Disposition'));
  return { blob, filename: named ? безопасноеИмяФайла(named, fallback) : fallback };
}

/** The file name of a Content-Disposition header: the UTF-8 extended form first, then the plain one. */
export function filenameFromDisposition(header: string | null): string | null {
  if (!header) return null;
  const extended = /filename\*\s*=\s*UTF-8''([^;]+)/i.exec(header);
  if (extended?.[1]) {
    try {
      const decoded = decodeURIComponent(extended[1].trim().replace(/^"|"$/g, ''));
      if (decoded) return decoded;
    } catch {
      // a broken encoding is passed over; the plain form may still name the file
    }
  }
  const plain = /(?:^|;)\s*filename\s*=\s*"?([^";]*)/i.exec(header);
  const name = plain?.[1]?.trim();
  return name ? name : null;
}

const MAX_NAME = 150;

/**
 * A bare file name that is safe for a save dialog or a path: the last segment only, no control
 * characters, no "..", none of the characters Windows refuses, bounded length with the extension
 * kept, never empty.
 */
export function безопасноеИмяФайла(name: string, fallback = 'file'): string {
  let bare = String(name).split(/[/\\]/).pop() ?? '';
  bare = bare
    .replace(/[\u0000-\u001f\u007f-\u009f]/g, '')
    .replace(/[<>:"|?*]/g, '_')
    .replace(/\.{2,}/g, '.')
    .trim()
    .replace(/^[.\s]+|[.\s]+$/g, '');
  if (bare.length > MAX_NAME) {
    const dot = bare.lastIndexOf('.');
    const ext = dot > 0 && bare.length - dot <= 16 ? bare.slice(dot) : '';
    bare = bare.slice(0, MAX_NAME - ext.length).trimEnd() + ext;
  }
  if (bare) return bare;
  return fallback === name ? 'file' : безопасноеИмяФайла(fallback, 'file');
}
