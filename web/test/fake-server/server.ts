// The fake server: a stand-in for the organisation's server on 127.0.0.1 (REST under /api/v1/,
// health check, live channel) from a deterministic seed; the backend of the end-to-end tests and
// the demo server. How a test drives it: README.md.
// Decisions:
// - Mechanics are real, domain rules canned: auth, the error envelope, idempotency replay (only
//   successful answers, by method, path and key, byte for byte), paging, exports and uploads.
// - CORS and the socket admit zarn://localhost and loopback http origins only.
// - An oversized body is 413, bad JSON 400, a handler's fault 500, all in the envelope.
// - Control routes live under /__fake/ only. Transient states are held by gates, never delays.
// - `drop` drops every match, replays included, since the browser may itself resend a request
//   whose reused connection closed unanswered; `spoil` serves answers one version off.
// - Areas are seeded once and a reset hands out a fresh copy, since seeding before every test is
//   slow; a reset opens every gate, so no gate outlives its test.
// - Start fails, naming the areas, on a route or question claimed twice or a broken dependency.
import { readdirSync } from 'node:fs';
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { WebSocketServer } from 'ws';
import { seedingOrder, type AnswerName, type AreaAnswers, type FakeArea } from './core/area';
import { contentDisposition } from './core/content-disposition';
import {
  fail,
  HttpError,
  isReply,
  json,
  type FakeUser,
  type Reply,
  type RequestContext,
  type UploadedPart,
} from './core/http';
import { parseMultipart } from './core/multipart';
import { createGates, type Gate, type GateMatch, type Gates } from './core/gates';
import { journalBegin, journalWrite } from './core/journal';
import { createRng } from './core/rng';
import { spoilAnswer } from './core/spoil';
import { Router } from './core/router';
import { FakeState, type StoredAnswer } from './core/state';

export const DEFAULT_PORT = 55800;
export const JSON_LIMIT = 1024 * 1024;
export const UPLOAD_LIMIT = 25 * 1024 * 1024;

export interface FakeServerOptions {
  port?: number;
  host?: string;
  seed?: number;
  /** The server's today (year-month-day); the real date when absent. */
  today?: string;
  /** Areas to load; all files areas/*.area.ts when absent. */
  areas?: FakeArea[];
  /** Print one line per request to stderr. */
  verbose?: boolean;
}

export interface LogEntry {
  at: string;
  method: string;
  path: string;
  query: string;
  status: number;
  idempotency_key: string | null;
  replayed: boolean;
  user: string | null;
  origin: string | null;
  /** The answer was made and then dropped on purpose (`drop`). */
  dropped?: boolean;
}

/** A route whose answers are lost on the way back until `stop`. */
export interface Drop {
  /** How many answers have been dropped so far. */
  readonly dropped: number;
  stop(): void;
}

/** Answers spoiled on purpose until `stop`. */
export interface Spoiling {
  /** Each spoiled answer's path with what was spoiled in it ("fraction amount"). */
  readonly spoiled: readonly { path: string; spoiled: string[] }[];
  stop(): void;
}

export interface FakeServer {
  readonly url: string;
  readonly port: number;
  readonly router: Router;
  readonly log: LogEntry[];
  state(): FakeState;
  /** Fresh seeded data (seeded again when a new seed is given), an empty log and no gates. */
  reset(seed?: number): void;
  /** Holds every request that matches until the gate is released. */
  hold(match: GateMatch): Gate;
  /** Runs every request that matches and drops its answer (the connection closes) until stopped. */
  drop(match: { method?: string; path: string }): Drop;
  /** Spoils the successful JSON answers of GET requests under the path prefix until stopped. */
  spoil(prefix: string): Spoiling;
  close(): Promise<void>;
}

export function isAllowedOrigin(origin: string | undefined): boolean {
  if (!origin) return false;
  if (origin === 'zarn://localhost') return true;
  try {
    const url = new URL(origin);
    return (
      (url.protocol === 'http:' || url.protocol === 'https:') &&
      (url.hostname === '127.0.0.1' || url.hostname === 'localhost' || url.hostname === '[::1]')
    );
  } catch {
    return false;
  }
}

export async function discoverAreas(): Promise<FakeArea[]> {
  const dir = fileURLToPath(new URL('./areas/', import.meta.url));
  const files = readdirSync(dir)
    .filter((f) => /\.area\.(ts|js)$/.test(f))
    .sort();
  const areas: FakeArea[] = [];
  for (const f of files) {
    const mod = (await import(pathToFileURL(`${dir}${f}`).href)) as { default?: FakeArea };
    if (!mod.default) throw new Error(`areas/${f} has no default export`);
    areas.push(mod.default);
  }
  return areas;
}

function today(): string {
  const d = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

class BodyTooLarge extends Error {}

function readBody(req: IncomingMessage, limit: number): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const declared = Number(req.headers['content-length'] ?? '0');
    if (declared > limit) {
      req.resume();
      reject(new BodyTooLarge());
      return;
    }
    const chunks: Buffer[] = [];
    let size = 0;
    let failed = false;
    req.on('data', (chunk: Buffer) => {
      if (failed) return;
      size += chunk.length;
      if (size > limit) {
        failed = true;
        reject(new BodyTooLarge());
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (!failed) resolve(Buffer.concat(chunks));
    });
    req.on('error', reject);
  });
}

function bearer(req: IncomingMessage): string | null {
  const h = req.headers.authorization;
  if (!h) return null;
  const m = /^Bearer\s+(.+)$/i.exec(h);
  return m ? m[1]!.trim() : null;
}

export async function createFakeServer(options: FakeServerOptions = {}): Promise<FakeServer> {
  const areas = seedingOrder(options.areas ?? (await discoverAreas()));
  const router = new Router();
  const log: LogEntry[] = [];
  const gates: Gates = createGates();
  const drops = new Set<{ method?: string; path: string; count: number }>();
  const spoilings = new Set<{ prefix: string; spoiled: { path: string; spoiled: string[] }[] }>();
  const day = options.today ?? today();
  let seed = options.seed ?? 1;
  let seeded = build(seed);
  let state = seeded.copy();

  function build(s: number): FakeState {
    const fresh = new FakeState(s, day);
    const rng = createRng(s);
    for (const area of areas)
      for (const [name, answer] of Object.entries(area.answers ?? {}) as [AnswerName, AreaAnswers[AnswerName]][])
        fresh.answer(area.name, name, answer);
    for (const area of areas) {
      if (area.seed) fresh.seedArea(area.name, () => area.seed!({ state: fresh, rng: rng.fork(area.name) }));
    }
    return fresh;
  }

  function reset(newSeed?: number) {
    if (newSeed !== undefined && newSeed !== seed) {
      seed = newSeed;
      seeded = build(seed);
    }
    state = seeded.copy();
    log.length = 0;
    gates.openAll();
    drops.clear();
    spoilings.clear();
  }

  for (const area of areas) {
    router.owner = `area ${area.name}`;
    area.routes?.(router);
  }
  router.owner = 'the server';
  addControlRoutes();

  function addControlRoutes() {
    router.post('/__fake/reset', () => {
      reset();
      return { ok: true, seed };
    });
    router.post('/__fake/seed', (ctx) => {
      const value = Number(ctx.objectBody().seed);
      if (!Number.isSafeInteger(value)) fail(422, 'validation_error', 'seed must be an integer');
      reset(value);
      return { ok: true, seed };
    });
    router.get('/__fake/log', () => ({ items: log }));
    router.delete('/__fake/log', () => {
      log.length = 0;
      return undefined;
    });
    gates.addRoutes(router);
  }

  function corsHeaders(origin: string | undefined): Record<string, string> {
    if (!isAllowedOrigin(origin)) return { Vary: 'Origin' };
    return {
      'Access-Control-Allow-Origin': origin!,
      'Access-Control-Allow-Credentials': 'true',
      'Access-Control-Expose-Headers': 'Content-Disposition, Retry-After, Idempotent-Replayed',
      Vary: 'Origin',
    };
  }

  function send(res: ServerResponse, status: number, headers: Record<string, string>, body?: Buffer) {
    res.writeHead(status, { ...headers, ...(body ? { 'Content-Length': String(body.length) } : {}) });
    res.end(body);
  }

  function encodeReply(reply: Reply): StoredAnswer {
    const headers: Record<string, string> = { ...(reply.headers ?? {}) };
    if (reply.kind === 'json') {
      headers['Content-Type'] = 'application/json; charset=utf-8';
      return { status: reply.status, headers, body: Buffer.from(JSON.stringify(reply.body), 'utf8') };
    }
    if (reply.kind === 'file') {
      headers['Content-Type'] = reply.contentType;
      if (reply.filename !== null) headers['Content-Disposition'] = contentDisposition(reply.filename);
      return { status: reply.status, headers, body: reply.data };
    }
    return { status: reply.status, headers, body: Buffer.alloc(0) };
  }

  function toReply(value: unknown): Reply {
    if (isReply(value)) return value;
    if (value === undefined) return { kind: 'empty', status: 204 };
    return json(value);
  }

  async function handle(req: IncomingMessage, res: ServerResponse) {
    const origin = req.headers.origin;
    const cors = corsHeaders(origin);
    const method = (req.method ?? 'GET').toUpperCase();
    const url = new URL(req.url ?? '/', 'http://fake');
    const entry: LogEntry = {
      at: new Date().toISOString(),
      method,
      path: url.pathname,
      query: url.search,
      status: 0,
      idempotency_key: (req.headers['idempotency-key'] as string | undefined) ?? null,
      replayed: false,
      user: null,
      origin: origin ?? null,
    };
    const finish = (given: StoredAnswer) => {
      let answer = given;
      const spoiling =
        method === 'GET' && answer.status === 200 && /json/.test(answer.headers['Content-Type'] ?? '')
          ? [...spoilings].find((s) => url.pathname.startsWith(s.prefix))
          : undefined;
      if (spoiling) {
        const made = spoilAnswer(JSON.parse(answer.body.toString('utf8')), url.pathname);
        spoiling.spoiled.push({ path: url.pathname, spoiled: made.spoiled });
        answer = { ...answer, body: Buffer.from(JSON.stringify(made.body), 'utf8') };
      }
      entry.status = answer.status;
      const drop = [...drops].find((d) => d.path === url.pathname && (!d.method || d.method === method));
      if (drop) {
        drop.count += 1;
        entry.dropped = true;
        log.push(entry);
        res.socket?.destroy();
        return;
      }
      if (!url.pathname.startsWith('/__fake/')) log.push(entry);
      if (options.verbose)
        process.stderr.write(`${method} ${url.pathname}${url.search} → ${answer.status}\n`);
      send(res, answer.status, { ...cors, ...answer.headers }, answer.body.length ? answer.body : undefined);
    };
    const failure = (err: HttpError) =>
      finish(
        encodeReply({
          kind: 'json',
          status: err.status,
          body: err.envelope,
          headers: err.headers,
        }),
      );

    if (method === 'OPTIONS') {
      const allowed = isAllowedOrigin(origin);
      entry.status = 204;
      send(res, 204, {
        ...cors,
        ...(allowed
          ? {
              'Access-Control-Allow-Methods': 'GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS',
              'Access-Control-Allow-Headers':
                (req.headers['access-control-request-headers'] as string | undefined) ??
                'Authorization, Content-Type, Idempotency-Key',
              'Access-Control-Max-Age': '600',
            }
          : {}),
      });
      return;
    }

    try {
      const contentType = (req.headers['content-type'] ?? '').toLowerCase();
      const multipart = contentType.startsWith('multipart/form-data');
      let raw: Buffer;
      try {
        raw = await readBody(req, multipart ? UPLOAD_LIMIT : JSON_LIMIT);
      } catch (e) {
        if (e instanceof BodyTooLarge) {
          fail(413, 'payload_too_large', 'Запрос слишком большой', {
            hint: `Сервер принимает не больше ${Math.round((multipart ? UPLOAD_LIMIT : JSON_LIMIT) / 1024 / 1024)} МБ`,
            next_action: 'Уменьшите файл или разбейте данные на части',
          });
        }
        throw e;
      }
      let body: unknown = undefined;
      let parts: UploadedPart[] = [];
      if (multipart) {
        const parsed = parseMultipart(raw, req.headers['content-type'] ?? '');
        if (!parsed)
          fail(400, 'bad_request', 'Форма запроса повреждена', { next_action: 'Повторите отправку' });
        parts = parsed;
      } else if (raw.length > 0 && (contentType.includes('json') || contentType === '')) {
        try {
          body = JSON.parse(raw.toString('utf8'));
        } catch {
          fail(400, 'bad_json', 'Тело запроса — не JSON', { next_action: 'Проверьте данные и повторите' });
        }
      }

      await gates.pass(method, url.pathname);

      const found = router.match(method === 'HEAD' ? 'GET' : method, url.pathname);
      if (!('route' in found)) {
        if (found.methodMismatch) fail(405, 'method_not_allowed', `Метод ${method} здесь не принимается`);
        fail(404, 'not_found', 'Нет такого адреса', { details: { path: url.pathname } });
      }
      const { route, params } = found;

      const token = bearer(req);
      let resolved: FakeUser | null | undefined;
      const optionalUser = () => {
        if (resolved === undefined) resolved = token ? router.authenticator(token, state) : null;
        entry.user = resolved?.login ?? null;
        return resolved;
      };
      const user = () => {
        const u = optionalUser();
        if (!u)
          fail(401, 'unauthorized', 'Требуется вход', {
            next_action: 'Войдите снова',
          });
        return u;
      };
      const currentState = state;
      const ctx: RequestContext = {
        req,
        state: currentState,
        method,
        path: url.pathname,
        params,
        query: url.searchParams,
        body,
        parts,
        raw,
        header: (name) => {
          const v = req.headers[name.toLowerCase()];
          return Array.isArray(v) ? v[0] : v;
        },
        user,
        optionalUser,
        can: (code) => optionalUser()?.permissions.includes(code) ?? false,
        requireAny: (...codes) => {
          const u = user();
          if (!codes.some((c) => u.permissions.includes(c)))
            fail(403, 'forbidden', 'Недостаточно прав', {
              hint: `Нужно одно из прав: ${codes.join(', ')}`,
              next_action: 'Обратитесь к администратору',
            });
          return u;
        },
        objectBody: () => {
          if (typeof body !== 'object' || body === null || Array.isArray(body))
            fail(422, 'validation_error', 'Ожидался объект в теле запроса');
          return body as Record<string, unknown>;
        },
      };

      const key = route.idempotent ? (entry.idempotency_key ?? null) : null;
      const storeKey = key ? `${method} ${url.pathname} ${key}` : null;
      if (storeKey) {
        const stored = currentState.idempotency.get(storeKey);
        if (stored) {
          entry.replayed = true;
          if (route.onReplay) {
            const again = encodeReply(route.onReplay(decodeStored(stored)));
            finish({ ...again, headers: { ...again.headers, 'Idempotent-Replayed': 'true' } });
          } else {
            finish({ ...stored, headers: { ...stored.headers, 'Idempotent-Replayed': 'true' } });
          }
          return;
        }
      }

      const pending = journalBegin(currentState, method, url.pathname);
      const reply = toReply(await route.handler(ctx));
      const answer = encodeReply(reply);
      if (storeKey && answer.status >= 200 && answer.status < 300)
        currentState.idempotency.set(storeKey, answer);
      if (answer.status >= 200 && answer.status < 300)
        journalWrite(currentState, pending, {
          userId: resolved?.id ?? null,
          request: body,
          answer: reply.kind === 'json' ? reply.body : null,
        });
      finish(method === 'HEAD' ? { ...answer, body: Buffer.alloc(0) } : answer);
    } catch (e) {
      if (e instanceof HttpError) {
        failure(e);
        return;
      }
      process.stderr.write(
        `fake server: ${method} ${url.pathname} failed: ${(e as Error)?.stack ?? String(e)}\n`,
      );
      failure(
        new HttpError(500, {
          code: 'internal_error',
          message: 'Внутренняя ошибка сервера',
          next_action: 'Повторите позже',
        }),
      );
    }
  }

  function decodeStored(stored: StoredAnswer): Reply {
    const type = stored.headers['Content-Type'] ?? '';
    if (type.startsWith('application/json')) {
      return {
        kind: 'json',
        status: stored.status,
        body: JSON.parse(stored.body.toString('utf8')),
        headers: { ...stored.headers },
      };
    }
    if (stored.body.length === 0) return { kind: 'empty', status: stored.status };
    return {
      kind: 'file',
      status: stored.status,
      data: stored.body,
      contentType: type,
      filename: null,
      headers: { ...stored.headers },
    };
  }

  const http = createServer((req, res) => {
    handle(req, res).catch((e) => {
      process.stderr.write(`fake server: unhandled ${(e as Error)?.stack ?? String(e)}\n`);
      if (!res.headersSent)
        send(res, 500, {}, Buffer.from('{"code":"internal_error","message":"Внутренняя ошибка сервера"}'));
    });
  });
  // Keep idle connections longer than any client does (undici keeps them 4 s), so the server never
  // closes a connection at the moment a client reuses it (seen as ECONNRESET in busy test runs).
  http.keepAliveTimeout = 65_000;
  const wss = new WebSocketServer({ noServer: true });
  http.on('upgrade', (req, socket, head) => {
    const url = new URL(req.url ?? '/', 'http://fake');
    const handler = router.sockets.get(url.pathname);
    if (!handler || !isAllowedOrigin(req.headers.origin)) {
      socket.write(`HTTP/1.1 ${handler ? '403 Forbidden' : '404 Not Found'}\r\nConnection: close\r\n\r\n`);
      socket.destroy();
      return;
    }
    wss.handleUpgrade(req, socket, head, (ws) =>
      handler(ws, { req, url, state, authenticate: (t) => router.authenticator(t, state) }),
    );
  });

  await new Promise<void>((resolve, reject) => {
    http.once('error', reject);
    http.listen(options.port ?? 0, options.host ?? '127.0.0.1', () => resolve());
  });
  const port = (http.address() as AddressInfo).port;

  return {
    url: `http://${options.host ?? '127.0.0.1'}:${port}`,
    port,
    router,
    log,
    state: () => state,
    reset,
    hold: (match) => gates.hold(match),
    drop: (match) => {
      const d = { method: match.method?.toUpperCase(), path: match.path, count: 0 };
      drops.add(d);
      return {
        get dropped() {
          return d.count;
        },
        stop: () => void drops.delete(d),
      };
    },
    spoil: (prefix) => {
      const s = { prefix, spoiled: [] as { path: string; spoiled: string[] }[] };
      spoilings.add(s);
      return { spoiled: s.spoiled, stop: () => void spoilings.delete(s) };
    },
    close: () =>
      new Promise<void>((resolve) => {
        gates.openAll();
        for (const client of wss.clients) client.terminate();
        wss.close();
        http.closeAllConnections();
        http.close(() => resolve());
      }),
  };
}
