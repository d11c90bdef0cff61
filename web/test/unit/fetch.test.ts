// @vitest-environment jsdom
// The scripted server as the tests lean on it: which route answers a call (a full route over a
// pattern, the section's base, the query left out), what the call record holds, the forms of an
// answer, a call no route answers failing through the request door, and the server address it
// points the door at.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { request } from '@/shared/api/client';
import { SERVER_ADDRESS_KEY } from '@/shared/api/server-address';
import { ApiError } from '@/shared/errors/api-error';
import { deferred } from './answers';
import { scriptedServer, UNSCRIPTED_STATUS } from './fetch';

afterEach(() => vi.unstubAllGlobals());

const get = (path: string) => request<unknown>(path);

describe('which route answers', () => {
  it.each([
    ['a route written in full', { 'GET /api/v1/sites/s1': 'full' }, '/api/v1/sites/s1', 'full'],
    ['a pattern for any one segment', { 'GET /api/v1/sites/:id': 'any' }, '/api/v1/sites/s7', 'any'],
    [
      'the route in full, whichever was set first',
      { 'GET /api/v1/sites/:id': 'any', 'GET /api/v1/sites/archive': 'archive' },
      '/api/v1/sites/archive',
      'archive',
    ],
    ['the path without its query', { 'GET /api/v1/sites': 'list' }, '/api/v1/sites?q=Склад&page=2', 'list'],
  ])('%s', async (_name, routes, path, answer) => {
    scriptedServer(routes);
    expect(await get(path)).toBe(answer);
  });

  it('reads a short route under the base and a route of another service in full', async () => {
    const server = scriptedServer(
      { 'GET /candidates/:id': 'candidate', 'GET /api/v1/users': 'users' },
      { base: '/api/v1/hiring' },
    );
    expect(await get('/api/v1/hiring/candidates/c1')).toBe('candidate');
    expect(await get('/api/v1/users')).toBe('users');
    expect(server.callsTo('GET /candidates/:id').map((c) => c.path)).toEqual([
      '/api/v1/hiring/candidates/c1',
    ]);
  });

  it('never lets a pattern stand for more or fewer segments, or another method', async () => {
    scriptedServer({ 'GET /api/v1/sites/:id': 'any' });
    for (const [path, method] of [
      ['/api/v1/sites/s1/posts', 'GET'],
      ['/api/v1/sites', 'GET'],
      ['/api/v1/sites/s1', 'DELETE'],
    ] as const) {
      await expect(request(path, { method })).rejects.toMatchObject({ status: UNSCRIPTED_STATUS });
    }
  });

  it('takes the answer set last for a route', async () => {
    const server = scriptedServer({ 'GET /api/v1/sites': 'first' });
    server.on('GET /api/v1/sites', 'second');
    expect(await get('/api/v1/sites')).toBe('second');
  });
});

describe('the call record', () => {
  it('holds the method, the decoded path, the query, the JSON body and the idempotency key', async () => {
    const server = scriptedServer({ 'POST /api/v1/sites/:id/posts': { id: 'p1' } });
    await request('/api/v1/sites/%D0%A1%D0%BA%D0%BB%D0%B0%D0%B4/posts?draft=1', {
      method: 'POST',
      body: { name: 'Пост 1' },
      idempotencyKey: 'k-1',
    });
    const [call] = server.callsTo('POST /api/v1/sites/:id/posts');
    expect(call).toMatchObject({
      method: 'POST',
      path: '/api/v1/sites/Склад/posts',
      body: { name: 'Пост 1' },
    });
    expect(call!.query.get('draft')).toBe('1');
    expect(call!.key).toBe('k-1');
    expect(call!.headers.get('Idempotency-Key')).toBe('k-1');
    expect(server.calls).toEqual([call]);
  });
});

describe('the forms of an answer', () => {
  it.each([
    ['a plain value, with 200', () => ({ id: 's1' }), undefined, { id: 's1' }],
    [
      'a function of the call',
      (c: { query: URLSearchParams }) => ({ q: c.query.get('q') }),
      undefined,
      { q: 'x' },
    ],
    ['a reply with its status', () => ({ status: 201, json: { id: 'new' } }), undefined, { id: 'new' }],
    ['nothing for 204', () => ({ status: 204, json: null }), undefined, undefined],
  ])('%s', async (_name, answer, status, expected) => {
    scriptedServer().on('POST /api/v1/sites', answer, status);
    expect(await request('/api/v1/sites?q=x', { method: 'POST' })).toEqual(expected);
  });

  it('fails with the status given to `on` and the envelope as the answer', async () => {
    scriptedServer().on('POST /api/v1/sites', { code: 'conflict', message: 'Уже есть' }, 409);
    const failure = await request('/api/v1/sites', { method: 'POST' }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ApiError);
    expect(failure).toMatchObject({ status: 409, envelope: { message: 'Уже есть' } });
  });

  it('holds a call open until the test answers it', async () => {
    const answer = deferred<unknown>();
    scriptedServer({ 'GET /api/v1/sites': () => answer.promise });
    let settled: unknown = 'pending';
    const call = get('/api/v1/sites').then((v) => (settled = v));
    await Promise.resolve();
    expect(settled).toBe('pending');
    answer.resolve(['s1']);
    await call;
    expect(settled).toEqual(['s1']);
  });
});

describe('a call no route answers', () => {
  it('fails through the door with the status no server sends, naming the call, never as a 404', async () => {
    const server = scriptedServer();
    const failure = await get('/api/v1/payslips/e1/2026-03').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ApiError);
    expect(failure).toMatchObject({
      status: UNSCRIPTED_STATUS,
      envelope: { message: 'нет ответа на GET /api/v1/payslips/e1/2026-03' },
    });
    expect(server.calls.map((c) => c.path)).toEqual(['/api/v1/payslips/e1/2026-03']);
  });
});

describe('the server address', () => {
  it('points the door at the scripted address, or keeps the one the test named', () => {
    scriptedServer();
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('http://scripted.test');
    localStorage.setItem(SERVER_ADDRESS_KEY, 'https://zarn.company.ru');
    scriptedServer();
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('https://zarn.company.ru');
  });
});
