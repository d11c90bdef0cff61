// @vitest-environment node
// One's own account over real HTTP and the live channel: a change of credentials rotates the
// tokens and refuses the old pair at once, the phrase's minimum and maximum, closing one's own
// account and its refusals, and a notification added by the control route signalled on the
// person's live channel.
import { describe, expect, it } from 'vitest';
import { WebSocket } from 'ws';
import { serverForTests } from '../core/test-client';

const fake = serverForTests();

async function signIn(login: string, password = `zarn-${login}`) {
  const r = await fetch(`${fake.server.url}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ login, password, device_kind: 'web' }),
  });
  return { status: r.status, body: (await r.json()) as { access_token: string; refresh_token: string } };
}

const call = async (method: string, path: string, token: string, body?: unknown) => {
  const r = await fetch(`${fake.server.url}${path}`, {
    method,
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await r.text();
  return { status: r.status, body: text ? JSON.parse(text) : null };
};

describe('own credentials', () => {
  it('rotates both tokens: the old access and refresh tokens are refused, the new pair works', async () => {
    const old = (await signIn('hr')).body;
    const changed = await call('PATCH', '/api/v1/users/me/credentials', old.access_token, {
      current_password: 'zarn-hr',
      password: 'двенадцать!!',
    });
    expect(changed.status).toBe(200);
    expect((await call('GET', '/api/v1/me', old.access_token)).status).toBe(401);
    const refreshed = await fetch(`${fake.server.url}/api/v1/auth/refresh`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ refresh_token: old.refresh_token }),
    });
    expect(refreshed.status).toBe(401);
    expect((await call('GET', '/api/v1/me', changed.body.access_token)).body.login).toBe('hr');
    expect((await signIn('hr')).status).toBe(401);
    expect((await signIn('hr', 'двенадцать!!')).status).toBe(200);
  });

  it.each([
    ['11 characters', 'одиннадцать', 422],
    ['12 characters', 'двенадцать!!', 200],
    ['129 characters', 'ф'.repeat(129), 422],
  ])('answers a new phrase of %s with %s', async (_, password, status) => {
    const hr = await fake.as('hr');
    const answer = await hr.patch('/api/v1/users/me/credentials', { current_password: 'zarn-hr', password });
    expect(answer.status).toBe(status);
    if (status === 422) expect(answer.body.fields).toHaveProperty('password');
  });

  it('changes only the name when only the name is sent', async () => {
    const hr = await fake.as('hr');
    const answer = await hr.patch('/api/v1/users/me/credentials', {
      current_password: 'zarn-hr',
      login: ' kadry ',
    });
    expect(answer.body.user.login).toBe('kadry');
    expect((await signIn('kadry', 'zarn-hr')).status).toBe(200);
  });
});

describe('closing one own account', () => {
  it('closes it, ends its sessions and refuses the name afterwards', async () => {
    const senior = await signIn('senior');
    expect((await call('DELETE', '/api/v1/users/me', senior.body.access_token)).status).toBe(204);
    expect((await call('GET', '/api/v1/me', senior.body.access_token)).status).toBe(401);
    expect((await signIn('senior')).status).toBe(401);
  });

  it('refuses the last administrator and the demonstration guest with the next step', async () => {
    const admin = await fake.as('admin');
    const last = await admin.delete('/api/v1/users/me');
    expect(last.status).toBe(409);
    expect(last.body).toMatchObject({ code: 'last_admin', next_action: expect.any(String) });
    const demo = await fetch(`${fake.server.url}/api/v1/demo/session`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ kind: 'cabinet' }),
    });
    const guest = (await demo.json()) as { access_token: string };
    expect((await call('DELETE', '/api/v1/users/me', guest.access_token)).body.code).toBe('demo_account');
  });
});

describe('a notification from the control route', () => {
  it('is signalled on the person live channel only, and a silent one is not', async () => {
    const findir = (await signIn('findir')).body.access_token;
    const hr = (await signIn('hr')).body.access_token;
    const frames = { findir: [] as string[], hr: [] as string[] };
    const sockets = await Promise.all(
      (['findir', 'hr'] as const).map(
        (who) =>
          new Promise<WebSocket>((resolve) => {
            const socket = new WebSocket(`${fake.server.url.replace('http', 'ws')}/api/v1/realtime`, {
              headers: { Origin: fake.server.url },
            });
            socket.on('open', () =>
              socket.send(JSON.stringify({ type: 'auth', token: who === 'hr' ? hr : findir })),
            );
            socket.on('message', (data) => {
              const type = (JSON.parse(String(data)) as { type: string }).type;
              frames[who].push(type);
              if (type === 'hello') resolve(socket);
            });
          }),
      ),
    );
    const add = (body: Record<string, unknown>) =>
      fetch(`${fake.server.url}/__fake/notifications`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ login: 'findir', title: 'Новый отчёт', entity: 'expense_claim', ...body }),
      }).then((r) => r.json() as Promise<{ signalled: number; seq: number }>);
    expect((await add({ silent: true })).signalled).toBe(0);
    const added = await add({});
    expect(added.signalled).toBe(1);
    await expect.poll(() => frames.findir).toEqual(['hello', 'notifications']);
    expect(frames.hr).toEqual(['hello']);
    const feed = await call('GET', '/api/v1/notifications', findir);
    expect(feed.body.items[0]).toMatchObject({ title: 'Новый отчёт', seq: added.seq, read_at: null });
    for (const s of sockets) s.close();
  });
});
