// @vitest-environment node
// The administration areas over real HTTP: the role ladder, sign-in names, removal that frees a
// name, invitation codes, writes answered once per key, one's own credentials, the notification
// test's pause, the feed's catch-up, settings checked by kind and by what they mean, the journal's
// cursor and the assistant's follow-ups.
import { describe, expect, it } from 'vitest';
import { serverForTests, type Answer } from '../core/test-client';

const fake = serverForTests();

describe('users', () => {
  it("offers roles up to the caller's own rank and refuses a higher one", async () => {
    const admin = await fake.as('admin');
    const roles = (await admin.get('/api/v1/users/roles')).body as { code: string; assignable: boolean }[];
    expect(Array.isArray(roles)).toBe(true);
    expect(roles.find((r) => r.code === 'management')!.assignable).toBe(false);
    expect(roles.find((r) => r.code === 'hr')!.assignable).toBe(true);
    const refused = await admin.put('/api/v1/users/u-hr/roles', { roles: ['management'] });
    expect(refused.status).toBe(403);
    expect(refused.body.code).toBe('role_not_assignable');
  });

  it("refuses a short or taken sign-in name under login, and frees a removed account's name", async () => {
    const admin = await fake.as('admin');
    expect(
      (await admin.post('/api/v1/users', { login: 'ab', display_name: 'Кто-то', roles: ['guard'] })).body
        .fields,
    ).toHaveProperty('login');
    const taken = await admin.post('/api/v1/users', {
      login: 'deputy',
      display_name: 'Второй заместитель',
      roles: ['operations'],
    });
    expect(taken.status).toBe(422);
    expect(taken.body.fields.login).toMatch(/занято/);
    const removed = await admin.delete('/api/v1/users/u-deputy');
    expect(removed.status).toBe(204);
    expect(removed.body).toBeNull();
    expect(
      (await admin.get('/api/v1/users')).body.items.some((u: { id: string }) => u.id === 'u-deputy'),
    ).toBe(false);
    expect(
      (await admin.get('/api/v1/users?include_archived=true')).body.items.find(
        (u: { id: string }) => u.id === 'u-deputy',
      ).archived_at,
    ).toBeTruthy();
    const again = await admin.post('/api/v1/users', {
      login: 'deputy',
      display_name: 'Новый заместитель',
      roles: ['operations'],
      password: 'новая-фраза-1',
    });
    expect(again.status).toBe(200);
    await expect(fake.as('deputy')).rejects.toThrow();
    expect((await admin.delete(`/api/v1/users/${admin.user.id}`)).status).toBe(409);
  });

  it('kills the earlier code when a new one is issued and says when there was nothing to revoke', async () => {
    const hr = await fake.as('hr');
    const first = await hr.post('/api/v1/users/u-guard/invite');
    expect(first.body.code).toHaveLength(10);
    expect(first.body.code_hint).toBe(first.body.code.slice(-2));
    const second = await hr.post('/api/v1/users/u-guard/invite');
    expect(second.body.code).not.toBe(first.body.code);
    const listed = (await hr.get('/api/v1/users?q=guard')).body.items[0];
    expect(listed).toMatchObject({ invite_live: true, invite_hint: second.body.code_hint });
    expect(JSON.stringify(listed)).not.toContain(second.body.code);
    expect((await hr.post('/api/v1/users/u-guard/invite/revoke')).body.revoked).toBe(1);
    expect((await hr.post('/api/v1/users/u-guard/invite/revoke')).body.revoked).toBe(0);
  });

  it('asks the current phrase for a change of credentials and signs the person in anew', async () => {
    const senior = await fake.as('senior');
    const wrong = await senior.patch('/api/v1/users/me/credentials', {
      current_password: 'не та',
      password: 'совсем-новая-фраза',
    });
    expect(wrong.status).toBe(403);
    expect(wrong.body.fields).toHaveProperty('current_password');
    const changed = await senior.patch('/api/v1/users/me/credentials', {
      current_password: 'zarn-senior',
      password: 'совсем-новая-фраза',
    });
    expect(changed.body).toMatchObject({ user: { login: 'senior' } });
    expect(changed.body.access_token).toBeTruthy();
    // The old session is over.
    expect((await senior.get('/api/v1/employees')).status).toBe(401);
  });
});

  it.each([
    {
      what: 'a new account',
      path: '/api/v1/users',
      body: { login: 'novice', display_name: 'Новый человек', roles: ['guard'] },
      same: (a: Answer, b: Answer) => expect(b.body.id).toBe(a.body.id),
    },
    {
      what: 'codes in bulk',
      path: '/api/v1/users/invites',
      body: { user_ids: ['u-guard'] },
      same: (a: Answer, b: Answer) => expect(b.body).toEqual(a.body),
    },
  ])('answers $what once per key: a repeat is the stored answer', async ({ path, body, same }) => {
    const admin = await fake.as('admin');
    const first = await admin.post(path, body, 'k-1');
    expect(first.status).toBe(200);
    const again = await admin.post(path, body, 'k-1');
    same(first, again);
    expect(again.headers.get('Idempotent-Replayed')).toBe('true');
    if (path === '/api/v1/users') {
      const named = (await admin.get('/api/v1/users?q=novice')).body.items;
      expect(named.filter((u: { login: string }) => u.login === 'novice')).toHaveLength(1);
    }
  });

describe('devices', () => {
  it('never answers a delivery address and pauses the test for ten seconds', async () => {
    const admin = await fake.as('admin');
    const phones = await admin.get('/api/v1/users/u-guard/devices');
    expect(Array.isArray(phones.body)).toBe(true);
    expect(JSON.stringify(phones.body)).not.toMatch(/push_address|token/);
    const first = await admin.post('/api/v1/users/u-guard/devices/test');
    expect(first.status).toBe(200);
    expect(first.body.devices.length).toBe(phones.body.length);
    const second = await admin.post('/api/v1/users/u-guard/devices/test');
    expect(second.status).toBe(429);
    expect(second.headers.get('retry-after')).toBeTruthy();
    expect((await admin.post('/api/v1/users/u-nobody/devices/test')).status).toBe(404);
  });
});

describe('notifications, settings, journal', () => {
  it('catches up from a number in ascending order and keeps read marks', async () => {
    const findir = await fake.as('findir');
    const feed = (await findir.get('/api/v1/notifications')).body;
    expect(feed.high_water).toBe(14);
    const newer = (await findir.get('/api/v1/notifications?since_seq=9')).body.items.map(
      (i: { seq: number }) => i.seq,
    );
    expect(newer).toEqual([10, 11, 12, 13, 14]);
    const unread = feed.items.filter((i: { read_at: string | null }) => !i.read_at);
    const marked = await findir.post('/api/v1/notifications/read', {
      ids: [unread[0].id, unread[0].id, 'чужое'],
    });
    expect(marked.body).toEqual({ marked: 1, unread: feed.unread - 1 });
  });

  it('checks a setting by its kind', async () => {
    const admin = await fake.as('admin');
    expect((await admin.patch('/api/v1/settings/payroll.advance_percent', { value: '4.5' })).status).toBe(
      422,
    );
    expect(
      (await admin.patch('/api/v1/settings/payroll.rounding_mode', { value: 'up' })).body.fields,
    ).toHaveProperty('value');
    expect(
      (await admin.patch('/api/v1/settings/payroll.round_to_rubles', { value: 'false' })).body.value,
    ).toBe('false');
  });

  it.each([
    ['payroll.advance_percent', '150', 'Процент — от 0 до 100'],
    ['payroll.advance_percent', '-20', 'Процент — от 0 до 100'],
    ['payroll.advance_percent', '0', null],
    ['payroll.advance_percent', '100', null],
    ['timesheet.close_day', '99', 'День месяца — от 1 до 31'],
    ['timesheet.close_day', '0', 'День месяца — от 1 до 31'],
    ['timesheet.close_day', '31', null],
    ['accountable.report_days', '0', 'Срок отчёта — от 1 до 365 дней'],
    ['accountable.default_soft_limit', '0', 'Порог — больше нуля: с нулевым порогом подсвечен каждый'],
    ['payroll.ticket_compensation', '2000000', null],
  ])('checks %s = %s against what it means', async (key, value, refused) => {
    const admin = await fake.as('admin');
    const before = (await admin.get('/api/v1/settings')).body.items.find(
      (s: { key: string }) => s.key === key,
    );
    const answer = await admin.patch(`/api/v1/settings/${key}`, { value });
    const after = (await admin.get('/api/v1/settings')).body.items.find(
      (s: { key: string }) => s.key === key,
    );
    if (refused) {
      expect([answer.status, answer.body.fields]).toEqual([422, { value: refused }]);
      expect(after.value).toBe(before.value);
    } else {
      expect([answer.status, after.value]).toEqual([200, value]);
    }
  });

  it('pages the journal by its cursor with no gaps and no repeats', async () => {
    const director = await fake.as('director');
    const first = (await director.get('/api/v1/audit?limit=30')).body;
    const next = (await director.get(`/api/v1/audit?limit=30&before_id=${first.items.at(-1).id}`)).body;
    const ids = [...first.items, ...next.items].map((e: { id: number }) => e.id);
    expect(ids).toEqual([...ids].sort((a, b) => b - a));
    expect(ids[0]! - ids.at(-1)!).toBe(59);
    expect(next.total).toBe(first.total);
    const own = (await fake.as('hr')).get('/api/v1/audit');
    for (const e of (await own).body.items) expect(e.user_id).toBe('u-hr');
  });
});

describe('assistant', () => {
  it('answers a follow-up with the month of the earlier question and reads only five of them', async () => {
    const director = await fake.as('director');
    const first = await director.post('/api/v1/assistant/ask', {
      question: 'Сколько списали в потери за июнь 2026',
      history: [],
    });
    expect(first.body).toMatchObject({ query_code: 'losses_month', by_model: false, numbers_verified: true });
    expect(first.body.answer).toMatch(/июнь 2026/);
    const follow = await director.post('/api/v1/assistant/ask', {
      question: 'а сколько случаев?',
      history: ['потери за июнь 2026'],
    });
    expect(follow.body.answer).toMatch(/июнь 2026/);
    const tooOld = await director.post('/api/v1/assistant/ask', {
      question: 'а сколько случаев?',
      history: ['1', '2', '3', '4', '5', 'потери за июнь 2026'],
    });
    expect(tooOld.body.query_code).toBeNull();
  });

  it("offers only the questions the person's rights cover", async () => {
    const timekeeper = await fake.as('timekeeper');
    const codes = (await timekeeper.get('/api/v1/assistant/queries')).body.items.map(
      (q: { code: string }) => q.code,
    );
    expect(codes).toContain('on_shift_count');
    expect(codes).not.toContain('cash_in_field');
  });
});
