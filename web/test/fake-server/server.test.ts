// @vitest-environment node
// The fake server's mechanics: health, the envelope on every failure, CORS for the desktop origin,
// idempotency replay, bad bodies that must never crash it, a reset to the seeded copy, gates that
// hold a request until the test releases it, and a route claimed twice refused at start.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { defineArea } from './core/area';
import { createFakeServer, discoverAreas, type FakeServer } from './server';

interface Note {
  id: string;
  text: string;
}

// A small area of our own: a create route that takes a key, and one that fails on demand.
declare module './core/area' {
  interface AreaStores {
    notes: Note[];
  }
}

let seeds = 0;
const notes = defineArea({
  name: 'notes',
  seed: ({ state }) => {
    seeds += 1;
    state.init('notes', []);
  },
  routes(router) {
    router.get('/api/v1/notes', (ctx) => ctx.state.store('notes'));
    router.post(
      '/api/v1/notes',
      (ctx) => {
        const text = String(ctx.objectBody().text ?? '');
        if (text === 'fail') throw new Error('boom');
        const note = { id: ctx.state.nextId('note'), text };
        ctx.state.store('notes').push(note);
        return note;
      },
      { idempotent: true },
    );
  },
});

let server: FakeServer;
beforeAll(async () => {
  server = await createFakeServer({ areas: [...(await discoverAreas()), notes] });
});
afterAll(() => server.close());

const post = (path: string, body: string, headers: Record<string, string> = {}) =>
  fetch(`${server.url}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...headers },
    body,
  });

describe('fake server', () => {
  it('answers the health check and unknown routes in the envelope', async () => {
    const health = await fetch(`${server.url}/api/v1/health`);
    expect(health.status).toBe(200);
    expect(await health.json()).toEqual({ status: 'ok' });

    const missing = await fetch(`${server.url}/api/v1/no/such/route`);
    expect(missing.status).toBe(404);
    expect(missing.headers.get('content-type')).toMatch(/^application\/json/);
    const envelope = (await missing.json()) as Record<string, unknown>;
    expect(envelope.code).toBe('not_found');
    expect(typeof envelope.message).toBe('string');
  });

  it.each([
    ['zarn://localhost', true],
    ['http://127.0.0.1:5173', true],
    ['http://localhost:4173', true],
    ['https://evil.example', false],
    ['null', false],
  ])('preflight from %s allowed: %s', async (origin, allowed) => {
    const res = await fetch(`${server.url}/api/v1/notes`, {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': 'POST',
        'Access-Control-Request-Headers': 'authorization,content-type,idempotency-key',
      },
    });
    expect(res.status).toBe(204);
    expect(res.headers.get('access-control-allow-origin')).toBe(allowed ? origin : null);
    if (allowed) {
      expect(res.headers.get('access-control-allow-headers')).toContain('idempotency-key');
      expect(res.headers.get('access-control-allow-methods')).toContain('PATCH');
    }
  });

  it('replays a repeated idempotency key without making a second record', async () => {
    const first = await post('/api/v1/notes', '{"text":"обход"}', { 'Idempotency-Key': 'k-1' });
    const second = await post('/api/v1/notes', '{"text":"обход"}', { 'Idempotency-Key': 'k-1' });
    const a = await first.json();
    expect(second.status).toBe(first.status);
    expect(await second.json()).toEqual(a);
    expect(second.headers.get('idempotent-replayed')).toBe('true');
    const list = (await (await fetch(`${server.url}/api/v1/notes`)).json()) as Note[];
    expect(list.filter((n) => n.text === 'обход')).toHaveLength(1);

    // Another key is another record.
    await post('/api/v1/notes', '{"text":"обход"}', { 'Idempotency-Key': 'k-2' });
    const after = (await (await fetch(`${server.url}/api/v1/notes`)).json()) as Note[];
    expect(after.filter((n) => n.text === 'обход')).toHaveLength(2);
  });

  it('stores only successful outcomes, so a failed attempt can be repeated with its key', async () => {
    const failed = await post('/api/v1/notes', '{"text":"fail"}', { 'Idempotency-Key': 'k-3' });
    expect(failed.status).toBe(500);
    expect(((await failed.json()) as { code: string }).code).toBe('internal_error');
    const retried = await post('/api/v1/notes', '{"text":"later"}', { 'Idempotency-Key': 'k-3' });
    expect(retried.status).toBe(200);
    expect(retried.headers.get('idempotent-replayed')).toBeNull();
  });

  it('answers malformed and oversized bodies in the envelope and keeps serving', async () => {
    const bad = await post('/api/v1/notes', '{"text": ');
    expect(bad.status).toBe(400);
    expect(((await bad.json()) as { code: string }).code).toBe('bad_json');

    const big = await post('/api/v1/notes', JSON.stringify({ text: 'x'.repeat(2 * 1024 * 1024) }));
    expect(big.status).toBe(413);
    expect(((await big.json()) as { code: string }).code).toBe('payload_too_large');

    expect((await fetch(`${server.url}/api/v1/health`)).status).toBe(200);
  });

  it('resets to the seed and keeps a request log', async () => {
    await fetch(`${server.url}/__fake/reset`, { method: 'POST' });
    expect(((await (await fetch(`${server.url}/api/v1/notes`)).json()) as Note[]).length).toBe(0);
    const log = (await (await fetch(`${server.url}/__fake/log`)).json()) as { items: { path: string }[] };
    expect(log.items.map((e) => e.path)).toEqual(['/api/v1/notes']);
  });

  it('resets to a copy of the seeded data without seeding again, until the seed changes', async () => {
    server.reset();
    const before = seeds;
    await post('/api/v1/notes', '{"text":"до сброса"}');
    server.reset();
    expect(server.state().store('notes')).toEqual([]);
    await post('/api/v1/notes', '{"text":"после"}');
    server.reset();
    expect(server.state().store('notes')).toEqual([]);
    expect(seeds).toBe(before);
    server.reset(2);
    expect(seeds).toBe(before + 1);
    expect(server.state().seed).toBe(2);
    server.reset(1);
  });
});

describe('gates', () => {
  const notesNow = async () => ((await (await fetch(`${server.url}/api/v1/notes`)).json()) as Note[]).map((n) => n.text);
  const control = (path: string, body: unknown = {}) =>
    fetch(`${server.url}${path}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });

  it('holds the matching requests until released, and lets the others pass', async () => {
    server.reset();
    const gate = server.hold({ method: 'POST', path: '/api/v1/notes' });
    const held = post('/api/v1/notes', '{"text":"задержан"}');
    await gate.reached();
    expect(gate.held).toBe(1);
    expect(await notesNow()).toEqual([]); // a GET of the same path passes
    gate.release();
    expect((await held).status).toBe(200);
    expect(await notesNow()).toEqual(['задержан']);
    expect((await post('/api/v1/notes', '{"text":"свободно"}')).status).toBe(200);
  });

  it('is set, awaited and released over HTTP by name', async () => {
    server.reset();
    expect((await control('/__fake/gates', { name: 'запись', prefix: '/api/v1/no' })).status).toBe(200);
    const held = post('/api/v1/notes', '{"text":"через http"}');
    const reached = (await (await control('/__fake/gates/запись/reached', { count: 1 })).json()) as { held: number };
    expect(reached.held).toBe(1);
    const listed = (await (await fetch(`${server.url}/__fake/gates`)).json()) as { items: { name: string; held: number }[] };
    expect(listed.items).toEqual([{ name: 'запись', held: 1 }]);
    expect(await (await control('/__fake/gates/запись/release')).json()).toEqual({ name: 'запись', released: 1 });
    expect((await held).status).toBe(200);
    expect((await control('/__fake/gates/запись/release')).status).toBe(404);
    expect((await control('/__fake/gates', { path: '/a', prefix: '/b' })).status).toBe(422);
  });

  it('are all opened by a reset, so no test inherits another one\'s gate', async () => {
    const gate = server.hold({ prefix: '/api/' });
    const held = fetch(`${server.url}/api/v1/health`);
    await gate.reached();
    server.reset();
    expect((await held).status).toBe(200);
    expect((await fetch(`${server.url}/api/v1/health`)).status).toBe(200);
  });
});

describe('start', () => {
  it('refuses a route that two areas claim, naming both', async () => {
    const first = defineArea({ name: 'first', routes: (r) => r.get('/api/v1/sites/:id', () => ({})) });
    const second = defineArea({ name: 'second', routes: (r) => r.get('/api/v1/sites/:siteId', () => ({})) });
    await expect(createFakeServer({ areas: [first, second] })).rejects.toThrow(
      'fake-server route GET /api/v1/sites/:siteId (area second) is already taken by GET /api/v1/sites/:id (area first)',
    );
  });
});
