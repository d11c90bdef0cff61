// @vitest-environment node
// The fake server's sessions and live channel over real HTTP and a real socket: every seeded role
// signs in, tokens expire and rotate (a rotated-away one coming back revokes its session),
// sign-out revokes, a reset signs everybody out, and the channel authenticates by its first frame.
import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { serverForTests } from '../core/test-client';
import { authStore, hideFields } from './auth.area';

const fake = serverForTests({ seed: 1 });

async function call(path: string, body?: unknown, token?: string) {
  const response = await fetch(`${fake.server.url}${path}`, {
    method: body === undefined ? 'GET' : 'POST',
    headers: {
      ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

const signIn = (login: string, password = `zarn-${login}`) =>
  call('/api/v1/auth/login', { login, password, device_kind: 'web' });

describe('sign-in', () => {
  it.each([
    ['director', ['management'], 'core.payroll.view'],
    ['findir', ['finance'], 'core.accountable.view'],
    ['deputy', ['operations'], 'core.payroll.second_approve'],
    ['hr', ['hr'], 'core.employee.edit'],
    ['recruiter', ['recruiter'], 'hiring.candidate.view'],
    ['timekeeper', ['timekeeper'], 'core.timesheet.view'],
    ['senior', ['field_manager'], 'core.timesheet.edit'],
    ['admin', ['admin'], 'core.setting.edit'],
    ['guard', ['guard'], 'core.payslip.view_own'],
  ])('%s signs in with roles %j holding %s', async (login, roles, code) => {
    const { status, body } = await signIn(login);
    expect(status).toBe(200);
    expect(body).toMatchObject({ expires_in: 900, demo_banner: false, user: { login, roles } });
    expect(body.user.permissions).toContain(code);
    expect(Object.keys(body.user).sort()).toEqual([
      'display_name',
      'employee_id',
      'hidden_fields',
      'id',
      'login',
      'permissions',
      'roles',
    ]);
    const me = await call('/api/v1/me', undefined, body.access_token);
    expect(me.body).toEqual(body.user);
  });

  it.each([
    ['a wrong phrase', { login: 'findir', password: 'zarn-FINDIR' }, 401, 'invalid_credentials'],
    ['an unknown name', { login: 'nobody', password: 'zarn-findir' }, 401, 'invalid_credentials'],
    ['the guest by name', { login: 'demo', password: '' }, 422, 'validation_error'],
    ['empty fields', { login: ' ', password: '' }, 422, 'validation_error'],
  ])('refuses %s', async (_name, body, status, code) => {
    const answer = await call('/api/v1/auth/login', body);
    expect(answer.status).toBe(status);
    expect(answer.body.code).toBe(code);
  });

  it('names the empty fields', async () => {
    const answer = await call('/api/v1/auth/login', { login: '', password: '' });
    expect(Object.keys(answer.body.fields)).toEqual(['login', 'password']);
  });

  it('opens the demonstration as the finance guest with the banner', async () => {
    const { status, body } = await call('/api/v1/demo/session', {
      device_kind: 'web',
      device_name: 'Демонстрация',
      kind: 'cabinet',
    });
    expect(status).toBe(200);
    expect(body).toMatchObject({ demo_banner: true, user: { login: 'demo' } });
    expect(body.user.permissions).toContain('core.accountable.view');
    expect(body.user.permissions).not.toContain('core.accountable.issue');
  });
});

describe('tokens', () => {
  it('rotates the refresh token and refuses the old one', async () => {
    const first = (await signIn('findir')).body;
    const second = await call('/api/v1/auth/refresh', { refresh_token: first.refresh_token });
    expect(second.status).toBe(200);
    expect(second.body.refresh_token).not.toBe(first.refresh_token);
    const again = await call('/api/v1/auth/refresh', { refresh_token: first.refresh_token });
    expect(again).toMatchObject({ status: 401, body: { code: 'refresh_invalid' } });
  });

  it('revokes the whole session when a rotated-away token comes back, and no other session', async () => {
    const first = (await signIn('findir')).body;
    const other = (await signIn('findir')).body;
    const second = (await call('/api/v1/auth/refresh', { refresh_token: first.refresh_token })).body;
    const third = (await call('/api/v1/auth/refresh', { refresh_token: second.refresh_token })).body;
    expect((await call('/api/v1/auth/refresh', { refresh_token: first.refresh_token })).status).toBe(401);
    expect((await call('/api/v1/auth/refresh', { refresh_token: third.refresh_token })).status).toBe(401);
    expect((await call('/api/v1/me', undefined, third.access_token)).status).toBe(401);
    expect((await call('/api/v1/me', undefined, other.access_token)).status).toBe(200);
    expect((await call('/api/v1/auth/refresh', { refresh_token: other.refresh_token })).status).toBe(200);
  });

  it('answers 401 once the access token has expired', async () => {
    const { access_token } = (await signIn('director')).body;
    expect((await call('/api/v1/me', undefined, access_token)).status).toBe(200);
    expect((await call('/__fake/auth/expire', { login: 'director' })).body).toEqual({ expired: 1 });
    expect((await call('/api/v1/me', undefined, access_token)).status).toBe(401);
  });

  it('gives new sessions the configured lifetime', async () => {
    await call('/__fake/auth/settings', { access_ttl_seconds: 30 });
    expect((await signIn('hr')).body.expires_in).toBe(30);
  });

  it('revokes both tokens on sign-out, and a second sign-out is harmless', async () => {
    const s = (await signIn('admin')).body;
    expect(
      (await call('/api/v1/auth/logout', { refresh_token: s.refresh_token }, s.access_token)).status,
    ).toBe(204);
    expect((await call('/api/v1/me', undefined, s.access_token)).status).toBe(401);
    expect((await call('/api/v1/auth/refresh', { refresh_token: s.refresh_token })).status).toBe(401);
    expect((await call('/api/v1/auth/logout', { refresh_token: s.refresh_token })).status).toBe(204);
  });

  it('signs everybody out with a reset', async () => {
    const s = (await signIn('hr')).body;
    fake.server.reset();
    expect((await call('/api/v1/me', undefined, s.access_token)).status).toBe(401);
  });

  it('hides the fields a role may not see', () => {
    const senior = authStore(fake.server.state()).accounts.find((a) => a.user.login === 'senior')!.user;
    expect(hideFields({ id: 'e1', passport_number: '123', last_name: 'Иванов' }, senior)).toEqual({
      id: 'e1',
      last_name: 'Иванов',
    });
  });
});

describe('the live channel', () => {
  function connect(): Promise<{ ws: WebSocket; frames: unknown[]; closed: Promise<number> }> {
    const ws = new WebSocket(`${fake.server.url.replace('http', 'ws')}/api/v1/realtime`, {
      origin: 'zarn://localhost',
    });
    const frames: unknown[] = [];
    ws.on('message', (d) => frames.push(JSON.parse(String(d))));
    const closed = new Promise<number>((r) => ws.on('close', (code) => r(code)));
    return new Promise((resolve, reject) => {
      ws.on('open', () => resolve({ ws, frames, closed }));
      ws.on('error', reject);
    });
  }

  it('says hello to a valid first frame and then sends what a control route asks', async () => {
    const { access_token } = (await signIn('findir')).body;
    const { ws, frames } = await connect();
    ws.send(JSON.stringify({ type: 'auth', token: access_token }));
    await expect.poll(() => frames).toEqual([{ type: 'hello', high_water: 0 }]);
    expect((await call('/__fake/realtime/send', {})).body).toEqual({ sent: 1, high_water: 1 });
    await call('/__fake/realtime/send', { type: 'ping' });
    await expect.poll(() => frames.length).toBe(3);
    expect(frames.slice(1)).toEqual([
      { type: 'notifications', high_water: 1 },
      { type: 'ping', high_water: 1 },
    ]);
    ws.close();
  });

  it.each([
    ['a bad token', JSON.stringify({ type: 'auth', token: 'at_nope' })],
    ['a frame that is not auth', JSON.stringify({ type: 'hello' })],
    ['text that is not JSON', 'hello'],
  ])('closes the socket on %s', async (_name, first) => {
    const { ws, closed } = await connect();
    ws.send(first);
    await expect(closed).resolves.toBe(4401);
  });
});
