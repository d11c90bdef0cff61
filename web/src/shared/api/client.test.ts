// @vitest-environment jsdom
// The request door against a scripted fetch: headers and methods, the one shared refresh with one
// repeat, the failure table, file names and the in-app path rule.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import {
  безопасноеИмяФайла,
  filenameFromDisposition,
  inAppPath,
  request,
  requestFile,
  requestUpload,
  setAccessTokenGetter,
  setRefreshHandler,
  setSessionGetter,
} from './client';
import { SERVER_ADDRESS_KEY } from './server-address';

const BASE = 'http://server.test:8000';
type Sent = { url: string; method: string; headers: Record<string, string>; body: unknown };

let sent: Sent[];
let answer: (call: Sent, index: number) => Response | Promise<Response>;

function json(body: unknown, status = 200, headers: Record<string, string> = {}) {
  return new Response(JSON.stringify(body), {
    status,
    headers: { 'Content-Type': 'application/json', ...headers },
  });
}

// The token the session would hold and its generation (a new one per sign-in); the door reads
// both through the registered getters. A refresh changes the token only.
let heldToken: string | null = null;
let generation = 0;
function signIn(token: string) {
  heldToken = token;
  generation += 1;
}
function refreshTo(token: string) {
  heldToken = token;
}

beforeEach(() => {
  localStorage.setItem(SERVER_ADDRESS_KEY, BASE);
  sent = [];
  answer = () => json({ ok: true });
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      if (init.signal?.aborted) throw new DOMException('The operation was aborted.', 'AbortError');
      const call: Sent = {
        url,
        method: init.method ?? 'GET',
        headers: { ...(init.headers as Record<string, string>) },
        body: init.body,
      };
      sent.push(call);
      return answer(call, sent.length - 1);
    }),
  );
  heldToken = null;
  setAccessTokenGetter(() => heldToken);
  setSessionGetter(() => generation);
});

afterEach(() => {
  setRefreshHandler(null);
  setAccessTokenGetter(null);
  setSessionGetter(null);
  vi.unstubAllGlobals();
});

describe('sending', () => {
  it.each([
    ['a JSON body', { body: { a: 1 } }, 'POST', 'application/json', '{"a":1}'],
    ['a form', { form: new FormData() }, 'POST', undefined, 'form'],
    ['nothing', {}, 'GET', undefined, undefined],
    ['nothing with a method', { method: 'DELETE' as const }, 'DELETE', undefined, undefined],
  ])('with %s', async (_name, options, method, contentType, body) => {
    if ('form' in options) await requestUpload('/api/v1/files', options.form as FormData);
    else await request('/api/v1/x', options);
    expect(sent[0]!.method).toBe(method);
    expect(sent[0]!.headers['Content-Type']).toBe(contentType);
    if (body === 'form') expect(sent[0]!.body).toBeInstanceOf(FormData);
    else expect(sent[0]!.body).toBe(body);
  });

  it('signs with the held token and adds the idempotency key, nothing else', async () => {
    signIn('T1');
    await request('/api/v1/x?q=1', { body: {}, idempotencyKey: 'K' });
    expect(sent[0]!.url).toBe(`${BASE}/api/v1/x?q=1`);
    expect(sent[0]!.headers).toEqual({
      'Content-Type': 'application/json',
      Authorization: 'Bearer T1',
      'Idempotency-Key': 'K',
    });
  });

  it('never signs an unsigned request', async () => {
    signIn('T1');
    await request('/api/v1/auth/login', { body: {}, auth: false });
    expect(sent[0]!.headers.Authorization).toBeUndefined();
  });

  it.each([
    ['https://evil.test/api/v1/x?a=1', '/api/v1/x?a=1'],
    ['//evil.test/api/v1/x', '/api/v1/x'],
    ['/\\evil.test/api', '/api'],
    ['api/v1/x', '/api/v1/x'],
    ['/api/v1/x#frag', '/api/v1/x'],
    ['/api/v1/x?q=%D0%98', '/api/v1/x?q=%D0%98'],
  ])('keeps the token on the server: %s → %s', async (path, expected) => {
    signIn('T1');
    expect(inAppPath(path)).toBe(expected);
    await request(path);
    expect(sent[0]!.url).toBe(`${BASE}${expected}`);
  });
});

describe('401 and the shared refresh', () => {
  it('fifty requests meeting one expiry cause one refresh and fifty repeats with the new token', async () => {
    signIn('OLD');
    let refreshes = 0;
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    let shared: Promise<boolean> | null = null;
    setRefreshHandler(() => {
      shared ??= (async () => {
        refreshes += 1;
        await gate;
        refreshTo('NEW');
        return true;
      })();
      return shared;
    });
    answer = (call) =>
      call.headers.Authorization === 'Bearer NEW'
        ? json({ ok: true })
        : json({ code: 'unauthorized', message: 'нет' }, 401);
    const all = Promise.all(Array.from({ length: 50 }, (_, i) => request<{ ok: boolean }>(`/api/v1/x/${i}`)));
    await vi.waitFor(() => expect(sent).toHaveLength(50));
    release();
    const results = await all;
    expect(results.every((r) => r.ok)).toBe(true);
    expect(refreshes).toBe(1);
    const repeats = sent.slice(50);
    expect(repeats).toHaveLength(50);
    expect(repeats.every((c) => c.headers.Authorization === 'Bearer NEW')).toBe(true);
  });

  it('repeats without a refresh when the token changed while the request travelled', async () => {
    signIn('OLD');
    const handler = vi.fn(async () => true);
    setRefreshHandler(handler);
    answer = (call, i) => {
      if (i === 0) {
        refreshTo('NEW'); // another request's refresh finished meanwhile
        return json({ code: 'unauthorized', message: 'нет' }, 401);
      }
      return json({ ok: call.headers.Authorization });
    };
    await expect(request('/api/v1/x')).resolves.toEqual({ ok: 'Bearer NEW' });
    expect(handler).not.toHaveBeenCalled();
  });

  it.each([
    ['while it travelled', 'before'],
    ['while its refresh ran', 'during'],
  ] as const)(
    'never repeats a request under the next person’s token: one signed out and another signed in %s',
    async (_name, when) => {
      signIn('A');
      const handler = vi.fn(async () => {
        if (when === 'during') signIn('B');
        return true;
      });
      setRefreshHandler(handler);
      answer = (_call, i) => {
        if (i === 0 && when === 'before') signIn('B');
        return json({ code: 'unauthorized', message: 'нет' }, 401);
      };
      const error = await request('/api/v1/x').catch((e: unknown) => e);
      expect((error as ApiError).status).toBe(401);
      expect(sent.map((c) => c.headers.Authorization)).toEqual(['Bearer A']);
      expect(handler).toHaveBeenCalledTimes(when === 'during' ? 1 : 0);
    },
  );

  it.each([
    ['the repeat meets 401 again', { auth: true, retryOn401: true, refreshOk: true }, 2, 1],
    ['the refresh fails', { auth: true, retryOn401: true, refreshOk: false }, 1, 1],
    ['the request is unsigned', { auth: false, retryOn401: true, refreshOk: true }, 1, 0],
    ['refresh is not allowed for it', { auth: true, retryOn401: false, refreshOk: true }, 1, 0],
  ])('fails with 401 when %s', async (_name, { auth, retryOn401, refreshOk }, calls, refreshes) => {
    signIn('T');
    const handler = vi.fn(async () => refreshOk);
    setRefreshHandler(handler);
    answer = () => json({ code: 'unauthorized', message: 'Требуется вход' }, 401);
    const error = await request('/api/v1/x', { auth, retryOn401 }).catch((e: unknown) => e);
    expect(ApiError.is(error)).toBe(true);
    expect((error as ApiError).status).toBe(401);
    expect((error as ApiError).code).toBe('unauthorized');
    expect(sent).toHaveLength(calls);
    expect(handler).toHaveBeenCalledTimes(refreshes);
  });

  it('repeats an upload with the same form and key', async () => {
    signIn('OLD');
    setRefreshHandler(async () => {
      refreshTo('NEW');
      return true;
    });
    const form = new FormData();
    answer = (_c, i) => (i === 0 ? json({ code: 'unauthorized', message: 'нет' }, 401) : json({ id: 'f1' }));
    await expect(requestUpload('/api/v1/files', form, { idempotencyKey: 'K1' })).resolves.toEqual({
      id: 'f1',
    });
    expect(sent[1]!.body).toBe(form);
    expect(sent[1]!.headers['Idempotency-Key']).toBe('K1');
  });
});

describe('failures', () => {
  const html = () =>
    new Response('<html><body>Bad gateway</body></html>', {
      status: 500,
      headers: { 'Content-Type': 'text/html' },
    });
  it.each([
    ['an HTML 500', html, 500, { code: 'http_500', message: 'сервер ответил ошибкой без пояснения' }],
    [
      'a 422 envelope, passed whole',
      () =>
        json(
          {
            code: 'validation_error',
            message: 'Проверьте поля',
            fields: { login: 'занят' },
            details: { id: 7 },
          },
          422,
        ),
      422,
      { code: 'validation_error', message: 'Проверьте поля', fields: { login: 'занят' }, details: { id: 7 } },
    ],
    ['a body with a code and no message', () => json({ code: 'x' }, 409), 409, { code: 'http_409' }],
    [
      'an envelope whose fields are not all text, read field by field',
      () =>
        json(
          {
            code: 'conflict',
            message: 'Запись уже изменили',
            hint: { why: 'версия' },
            next_action: 5,
            fields: { login: 1, password: 'слишком короткая', name: null },
            details: ['list'],
          },
          409,
        ),
      409,
      { code: 'conflict', message: 'Запись уже изменили', fields: { password: 'слишком короткая' } },
    ],
    [
      'a 2xx page that is not JSON',
      () => new Response('<html>portal</html>', { status: 200 }),
      200,
      { code: 'bad_response' },
    ],
  ])('%s', async (_name, reply, status, envelope) => {
    answer = reply;
    const error = (await request('/api/v1/x').catch((e: unknown) => e)) as ApiError;
    expect(ApiError.is(error)).toBe(true);
    expect(error.status).toBe(status);
    expect(error.envelope).toMatchObject(envelope);
    for (const field of ['hint', 'next_action'] as const) {
      if (field in error.envelope) expect(typeof error.envelope[field]).toBe('string');
    }
    expect(error.isNetworkError).toBe(false);
  });

  it.each([
    [false, 'network_offline', 'нет связи с сервером'],
    [true, 'network_error', 'ответ от сервера не пришёл'],
  ])('no answer with onLine %s gives %s', async (online, code, message) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    answer = () => {
      throw new TypeError('Failed to fetch');
    };
    const error = (await request('/api/v1/people?q=1').catch((e: unknown) => e)) as ApiError;
    expect(error.status).toBeNull();
    expect(error.isNetworkError).toBe(true);
    expect(error.envelope).toMatchObject({ code, message });
    if (online) expect(error.envelope.hint).toContain('«/api/v1/people?q=1»');
  });

  it.each([
    ['a JSON answer', () => request('/api/v1/people?q=1')],
    ['a file', () => requestFile('/api/v1/people?q=1')],
  ])('%s whose body breaks off is a broken exchange naming the path', async (_what, call) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(true);
    answer = () =>
      new Response(
        new ReadableStream({
          start(controller) {
            controller.error(new TypeError('network error'));
          },
        }),
        { status: 200 },
      );
    const error = (await call().catch((e: unknown) => e)) as ApiError;
    expect(ApiError.is(error)).toBe(true);
    expect(error.status).toBeNull();
    expect(error.envelope.code).toBe('network_error');
    expect(error.envelope.hint).toContain('«/api/v1/people?q=1»');
  });

  it('passes the caller’s abort through unchanged', async () => {
    const controller = new AbortController();
    controller.abort();
    const error = await request('/api/v1/x', { signal: controller.signal }).catch((e: unknown) => e);
    expect(ApiError.is(error)).toBe(false);
    expect((error as Error).name).toBe('AbortError');
  });

  it('a cancellation while the body of a refusal is arriving stays the abort, not http_<status>', async () => {
    const controller = new AbortController();
    let release!: () => void;
    const started = new Promise<void>((resolve) => (release = resolve));
    answer = () =>
      new Response(
        new ReadableStream({
          start(stream) {
            stream.enqueue(new TextEncoder().encode('{"code":"conf'));
            release();
            controller.signal.addEventListener('abort', () =>
              stream.error(new DOMException('The operation was aborted.', 'AbortError')),
            );
          },
        }),
        { status: 409 },
      );
    const pending = request('/api/v1/x', { signal: controller.signal }).catch((e: unknown) => e);
    await started;
    controller.abort();
    const error = await pending;
    expect(ApiError.is(error)).toBe(false);
    expect((error as Error).name).toBe('AbortError');
  });

  it('gives nothing for 204 and for an empty 200', async () => {
    answer = () => new Response(null, { status: 204 });
    await expect(request('/api/v1/x', { method: 'DELETE' })).resolves.toBeUndefined();
    answer = () => new Response('', { status: 200 });
    await expect(request('/api/v1/x')).resolves.toBeUndefined();
  });
});

describe('files', () => {
  it.each([
    [`attachment; filename="a.xlsx"; filename*=UTF-8''%D0%92%D0%B5%D0%B4.xlsx`, 'Вед.xlsx'],
    [`attachment; FILENAME*=utf-8''%E0%A4%A.xlsx; filename="plain.xlsx"`, 'plain.xlsx'],
    ['attachment; filename=bare.xlsx', 'bare.xlsx'],
    [`attachment; filename*=UTF-8''..%2F..%2Fetc%2Fpasswd`, 'passwd'],
    ['attachment; filename="C:\\Windows\\evil.exe"', 'evil.exe'],
    ['attachment', 'отчёт.xlsx'],
    [null, 'отчёт.xlsx'],
  ])('%s names the file %s', async (disposition, expected) => {
    answer = () =>
      new Response('bytes', {
        status: 200,
        headers: disposition === null ? {} : { 'Content-Disposition': disposition },
      });
    const file = await requestFile('/api/v1/export', {}, 'отчёт.xlsx');
    expect(file.filename).toBe(expected);
    expect(await file.blob.text()).toBe('bytes');
  });

  it('falls back to "file" and gives an empty blob for 204', async () => {
    answer = () => new Response(null, { status: 204 });
    const file = await requestFile('/api/v1/export');
    expect(file).toMatchObject({ filename: 'file' });
    expect(file.blob.size).toBe(0);
  });

  it('refuses a file with the envelope', async () => {
    answer = () => json({ code: 'forbidden', message: 'Недостаточно прав' }, 403);
    await expect(requestFile('/api/v1/export')).rejects.toMatchObject({ status: 403, code: 'forbidden' });
  });

  it.each([
    ['../../secret.txt', 'secret.txt'],
    ['a..b.xlsx', 'a.b.xlsx'],
    ['ведомость\u0000\u001f.xlsx', 'ведомость.xlsx'],
    ['с:ум<ма>?.xlsx', 'с_ум_ма__.xlsx'],
    ['..', 'file'],
    ['   ', 'file'],
    [`${'я'.repeat(300)}.xlsx`, `${'я'.repeat(145)}.xlsx`],
  ])('reduces %j to a bare name', (name, expected) => {
    expect(безопасноеИмяФайла(name)).toBe(expected);
  });

  it('reads the plain name when the extended one is missing', () => {
    expect(filenameFromDisposition('inline; filename="x.pdf"')).toBe('x.pdf');
    expect(filenameFromDisposition('inline')).toBeNull();
  });
});
