// @vitest-environment node
// The people area over real HTTP with the seeded accounts: who sees whom and which fields (a site
// senior his sites' people of now, and of them only what stands at his sites), the
// duplicate warning, firing (never before the hire date, every placement ended by the dismissal
// day), batches that place some and skip others, extension that is idempotent and refuses an
// overlap until confirmed, tariff changes that need a basis, and the work lists.
import { describe, expect, it } from 'vitest';
import { authStore } from './auth.area';
import { serverForTests } from '../core/test-client';
import { peopleStore } from './people.area';

const fake = serverForTests();

describe('visibility', () => {
  it('hides the birth date from the site senior and limits him to his sites', async () => {
    const senior = await fake.as('senior');
    const hr = await fake.as('hr');
    const seen = await senior.get('/api/v1/employees?limit=1000');
    const all = await hr.get('/api/v1/employees?limit=1000');
    expect(seen.status).toBe(200);
    expect(seen.body.total).toBeGreaterThan(0);
    expect(seen.body.total).toBeLessThan(all.body.total);
    expect(seen.body.items.every((e: object) => !('birth_date' in e))).toBe(true);
    expect(all.body.items.every((e: object) => 'birth_date' in e)).toBe(true);
    // Not filled is null, not absent, for the one who may see it.
    expect(all.body.items.some((e: { birth_date: unknown }) => e.birth_date === null)).toBe(true);
    const own = ['site-001', 'site-002', 'site-003', 'site-004'];
    const assignments = peopleStore(fake.server.state()).assignments;
    for (const e of seen.body.items as { id: string }[])
      expect(
        assignments.some((a) => a.employee_id === e.id && own.includes(a.site_id)) || e.id === 'emp-0010',
      ).toBe(true);
  });

  // Зайцев leads site-001…site-004; today is 14.08.2026, so last month began on 01.07.2026.
  it("shows the senior his sites' people now, and of them only what stands at his sites", async () => {
    const own = ['site-001', 'site-002', 'site-003', 'site-004'];
    const store = peopleStore(fake.server.state());
    const placements = (id: string) => store.assignments.filter((a) => a.employee_id === id);
    const onlyLongAgo = (id: string, elsewhereNow: boolean) => {
      const mine = placements(id).filter((a) => own.includes(a.site_id));
      const others = placements(id).filter((a) => !own.includes(a.site_id));
      return (
        mine.length > 0 &&
        mine.every((a) => a.date_to !== null && a.date_to < '2026-06-01') &&
        others.some((a) => a.date_to === null || a.date_to >= '2026-08-14') === elsewhereNow
      );
    };
    const longAgo = store.employees.find((e) => onlyLongAgo(e.id, false))!;
    const movedOn = store.employees.find((e) => onlyLongAgo(e.id, true))!;
    const hr = await fake.as('hr');
    // One who stood on post-001 in July and works on site-020 now.
    const lately = (await hr.get('/api/v1/employees?site_id=site-020&limit=1')).body.items[0];
    const july = await hr.post(
      '/api/v1/assignments',
      {
        employee_id: lately.id,
        post_id: 'post-001',
        legal_entity_id: 'le-1',
        date_from: '2026-07-01',
        date_to: '2026-07-20',
        rate_mode: 'direct',
        hourly_rate: '250',
      },
      'july-on-post-001',
    );
    expect(july.status).toBe(200);
    const senior = await fake.as('senior');
    const listed = new Set(
      (await senior.get('/api/v1/employees?limit=1000')).body.items.map((e: { id: string }) => e.id),
    );
    for (const [who, shown] of [
      [longAgo.id, false],
      [movedOn.id, false],
      [lately.id, true],
      ['emp-0001', true],
      ['emp-0010', true],
    ] as const) {
      expect([who, listed.has(who)]).toEqual([who, shown]);
      expect([who, (await senior.get(`/api/v1/employees/${who}`)).status]).toEqual([who, shown ? 200 : 404]);
    }
    // Of the one who moved on he sees his July on post-001, not where he stands now nor its rate.
    const card = (await senior.get(`/api/v1/employees/${lately.id}`)).body;
    expect(card).toMatchObject({ site_id: null, site_name: null });
    const seen = (await senior.get(`/api/v1/employees/${lately.id}/assignments`)).body.items;
    expect(seen.map((a: { site_id: string }) => a.site_id)).toEqual(['site-001']);
    const elsewhere = placements(lately.id).find((a) => a.site_id === 'site-020')!;
    expect((await senior.get(`/api/v1/assignments/${elsewhere.id}/rate-changes`)).status).toBe(404);
  });

  it('lets the guard read his own card only', async () => {
    const guard = await fake.as('guard');
    expect(guard.user.employee_id).toBe('emp-0004');
    expect((await guard.get('/api/v1/employees/emp-0004')).body.display_name).toBe(
      'Кузнецов Сергей Иванович',
    );
    expect((await guard.get('/api/v1/employees/emp-0001')).status).toBe(403);
    expect((await guard.get('/api/v1/employees')).status).toBe(403);
  });

  it('answers "not found" for a person outside the senior\'s scope', async () => {
    const hr = await fake.as('hr');
    const outside = (await hr.get('/api/v1/employees?site_id=site-020&limit=1')).body.items[0];
    const senior = await fake.as('senior');
    expect((await senior.get(`/api/v1/employees/${outside.id}`)).status).toBe(404);
  });

  it('changes the visible people of a bulk state change and counts the rest as skipped', async () => {
    // A senior who may edit people: the one scoped account that can send a bulk change.
    authStore(fake.server.state())
      .accounts.find((a) => a.user.login === 'senior')!
      .user.permissions.push('core.employee.edit');
    const senior = await fake.as('senior');
    const mine = (await senior.get('/api/v1/employees?status=on_shift&limit=2')).body.items.map(
      (e: { id: string }) => e.id,
    );
    const hr = await fake.as('hr');
    const outside = (await hr.get('/api/v1/employees?site_id=site-020&limit=1')).body.items[0].id;
    const answer = await senior.post('/api/v1/employees/bulk-status', {
      employee_ids: [...mine, outside],
      status: 'between_shifts',
    });
    expect(answer.body).toEqual({ updated: 2, skipped: 1 });
  });
});

describe('employee card', () => {
  it('creates with a duplicate warning and replays the same card for a repeated key', async () => {
    const hr = await fake.as('hr');
    const body = {
      last_name: 'Кузнецова',
      first_name: 'Анна',
      phone: '8 (900) 100-00-01',
      passport_series: null,
    };
    const first = await hr.post('/api/v1/employees', body, 'form-1');
    expect(first.status).toBe(200);
    expect(first.body.phone_normalized).toBe('+79001000001');
    expect(first.body.duplicate_warning).toEqual({
      found: true,
      hits: [{ employee_id: 'emp-0002', display_name: 'Кузнецова Анна Викторовна', matched_by: 'phone' }],
    });
    const again = await hr.post('/api/v1/employees', body, 'form-1');
    expect(again.body.id).toBe(first.body.id);
    expect(
      peopleStore(fake.server.state()).employees.filter((e) => e.phone_normalized === '+79001000001'),
    ).toHaveLength(2);
    const clean = await hr.post('/api/v1/employees', { last_name: 'Новый', first_name: 'Человек' });
    expect(clean.body.duplicate_warning).toEqual({ found: false });
    // Only the creation answer carries the warning.
    expect('duplicate_warning' in (await hr.get(`/api/v1/employees/${first.body.id}`)).body).toBe(false);
  });

  it('refuses a dismissal without a reason and closes the open assignment on dismissal', async () => {
    const hr = await fake.as('hr');
    const refused = await hr.post('/api/v1/employees/emp-0001/fire', { fired_at: '2026-08-20', reason: ' ' });
    expect(refused.status).toBe(422);
    expect(refused.body.fields).toHaveProperty('reason');
    expect(peopleStore(fake.server.state()).employees.find((e) => e.id === 'emp-0001')!.status).toBe('on_shift');
    const fired = await hr.post('/api/v1/employees/emp-0001/fire', {
      fired_at: '2026-08-20',
      reason: 'По соглашению сторон',
    });
    expect(fired.body).toMatchObject({ status: 'fired', fired_at: '2026-08-20' });
    const assignments = (await hr.get('/api/v1/employees/emp-0001/assignments')).body.items;
    expect(assignments.find((a: { id: string }) => a.id === 'as-0001').date_to).toBe('2026-08-20');
    // Brought back by a change of state: working again, the firing day kept, one history line more.
    const back = await hr.post('/api/v1/employees/emp-0001/status', { status: 'reserve', basis: 'Вернулся' });
    expect(back.body).toMatchObject({ status: 'reserve', fired_at: '2026-08-20' });
    const history = (await hr.get('/api/v1/employees/emp-0001/status-history')).body.items;
    expect(history[0]).toMatchObject({ status_from: 'fired', status_to: 'reserve', basis: 'Вернулся' });
  });

  // Иванов was hired on 10.04.2024 and stands on post-001 under as-0001 (open-ended); today is
  // 14.08.2026. A later placement on post-003 is made first where a row asks for one.
  it.each([
    {
      name: 'a dismissal day before the hire date is refused under its field',
      later: null,
      fired_at: '2024-04-09',
      refused: /раньше даты приёма \(10\.04\.2024\)/,
    },
    { name: 'the hire date itself is a dismissal day', later: null, fired_at: '2024-04-10', refused: null },
    {
      name: 'a placement that was to begin after the dismissal day ends by it too',
      later: '2026-09-01',
      fired_at: '2026-08-20',
      refused: null,
    },
    {
      name: 'a placement begun after a past dismissal day ends, and the site no longer counts him',
      later: '2026-08-12',
      fired_at: '2026-08-10',
      refused: null,
    },
  ])('$name', async ({ later, fired_at, refused }) => {
    const hr = await fake.as('hr');
    const staffing = async () => (await hr.get('/api/v1/sites/site-002/staffing')).body.assigned;
    if (later) {
      const placed = await hr.post(
        '/api/v1/assignments',
        {
          employee_id: 'emp-0001',
          post_id: 'post-003',
          legal_entity_id: 'le-1',
          date_from: later,
          date_to: null,
          rate_mode: 'direct',
          hourly_rate: '250',
        },
        `place-${later}`,
      );
      expect(placed.status).toBe(200);
    }
    const counted = await staffing();
    const fired = await hr.post('/api/v1/employees/emp-0001/fire', {
      fired_at,
      reason: 'По соглашению сторон',
    });
    const mine = () =>
      peopleStore(fake.server.state()).assignments.filter((a) => a.employee_id === 'emp-0001');
    if (refused) {
      expect(fired.status).toBe(422);
      expect(fired.body.fields.fired_at).toMatch(refused);
      expect(peopleStore(fake.server.state()).employees.find((e) => e.id === 'emp-0001')).toMatchObject({
        status: 'on_shift',
        fired_at: null,
      });
      expect(mine().find((a) => a.id === 'as-0001')!.date_to).toBeNull();
      return;
    }
    expect(fired.status).toBe(200);
    expect(mine().map((a) => a.date_to !== null && a.date_to <= fired_at)).not.toContain(false);
    // A placement begun and still counted on the site is counted no more.
    if (later && later <= '2026-08-14') expect(await staffing()).toBe(counted - 1);
  });

  it('refuses the documents to a role that may not see them instead of answering an empty list', async () => {
    for (const login of ['timekeeper', 'senior']) {
      const answer = await (await fake.as(login)).get('/api/v1/employees/emp-0001/documents');
      expect(answer.status).toBe(403);
      expect(answer.body.message).toBeTruthy();
    }
    expect((await (await fake.as('hr')).get('/api/v1/employees/emp-0001/documents')).body.items.length).toBeGreaterThan(0);
  });

  it('returns only the last four characters of a document number', async () => {
    const hr = await fake.as('hr');
    const doc = await hr.post('/api/v1/employees/emp-0002/documents', {
      doc_type: 'passport',
      series: '4510',
      number: '123456',
    });
    expect(doc.body.number_last4).toBe('3456');
    expect(JSON.stringify(await hr.get('/api/v1/employees/emp-0002/documents'))).not.toContain('123456');
  });
});

describe('assignments', () => {
  it('places three of five and says why the other two were not placed', async () => {
    const hr = await fake.as('hr');
    const store = peopleStore(fake.server.state());
    const fired = store.employees.find((e) => e.status === 'fired')!.id;
    const free = store.employees
      .filter((e) => e.status === 'reserve' && e.id !== 'emp-0002')
      .slice(0, 2)
      .map((e) => e.id);
    const answer = await hr.post('/api/v1/assignments/bulk', {
      employee_ids: ['emp-0002', ...free, fired, 'emp-9999'],
      post_id: 'post-003',
      legal_entity_id: 'le-1',
      date_from: '2026-09-01',
      rate_mode: 'by_period',
      period_amount: 9_500_000,
      norm_hours: '360',
    });
    expect(answer.status).toBe(200);
    expect(answer.body).toMatchObject({ created: 3, skipped: 2 });
    expect(answer.body.rows).toHaveLength(5);
    const skipped = answer.body.rows.filter(
      (r: { assignment_id: string | null }) => r.assignment_id === null,
    );
    expect(skipped.map((r: { employee_id: string }) => r.employee_id)).toEqual([fired, 'emp-9999']);
    expect(skipped.every((r: { skipped_reason: string }) => r.skipped_reason.length > 0)).toBe(true);
  });

  it('computes the rate from the pair and refuses a tariff change without a basis', async () => {
    const deputy = await fake.as('deputy');
    const refused = await deputy.post('/api/v1/assignments/as-0001/rate-change', {
      effective_from: '2026-08-01',
      basis: '',
      period_amount: 9_500_000,
    });
    expect(refused.status).toBe(422);
    const before = peopleStore(fake.server.state()).rateChanges.length;
    const changed = await deputy.post('/api/v1/assignments/as-0001/rate-change', {
      effective_from: '2026-08-01',
      basis: 'Приказ № 7',
      period_amount: 8_500_000,
      norm_hours: '558',
    });
    expect(changed.body).toMatchObject({
      new_hourly_rate: '152.329749',
      old_hourly_rate: '250.000000',
      new_norm_hours: '558',
    });
    expect(peopleStore(fake.server.state()).rateChanges.length).toBe(before + 1);
  });

  it('extends to the same day once, refuses an overlap until confirmed, and keeps closing one-way', async () => {
    const hr = await fake.as('hr');
    const first = await hr.post('/api/v1/assignments/as-0003/extend', { date_to: '2026-10-31' });
    const second = await hr.post('/api/v1/assignments/as-0003/extend', { date_to: '2026-10-31' });
    expect(first.body.id).toBe('as-0003');
    expect(second.body).toEqual(first.body);
    expect(peopleStore(fake.server.state()).assignments.find((a) => a.id === 'as-0003')!.extensions).toEqual([
      '2026-10-31',
    ]);

    await hr.post('/api/v1/assignments', {
      employee_id: 'emp-0003',
      post_id: 'post-005',
      legal_entity_id: 'le-1',
      date_from: '2026-11-10',
    });
    const busy = await hr.post('/api/v1/assignments/as-0003/extend', { date_to: '2026-11-30' });
    expect(busy.status).toBe(409);
    expect(busy.body.code).toBe('busy_elsewhere');
    const confirmed = await hr.post('/api/v1/assignments/as-0003/extend', {
      date_to: '2026-11-30',
      confirm_busy_elsewhere: true,
    });
    expect(confirmed.body.date_to).toBe('2026-11-30');

    expect((await hr.post('/api/v1/assignments/as-0003/close', { date_to: '2026-09-30' })).status).toBe(409);
  });

  it('lists people on shift without an assignment, with every field null for one who never had any', async () => {
    const timekeeper = await fake.as('timekeeper');
    const answer = await timekeeper.get('/api/v1/assignments/on-shift-unassigned');
    expect(answer.body.on_date).toBe('2026-08-14');
    expect(answer.body.total).toBe(answer.body.items.length);
    const never = answer.body.items.find((i: { assignment_id: string | null }) => i.assignment_id === null);
    expect(never).toMatchObject({
      site_id: null,
      post_id: null,
      date_from: null,
      date_to: null,
      extend_blocked_reason: 'Назначений не было ни разу',
    });
    const blocked = answer.body.items.map(
      (i: { extend_blocked_reason: string | null }) => i.extend_blocked_reason,
    );
    expect(blocked).toContain('Объект закрыт');
    expect(blocked).toContain('Пост снят');
  });

  it("lists the month's incomplete tariffs with what is missing", async () => {
    const findir = await fake.as('findir');
    const answer = await findir.get('/api/v1/assignments/incomplete-rate?year=2026&month=7');
    expect(answer.body.total).toBeGreaterThan(0);
    for (const item of answer.body.items) expect(item.missing).toMatch(/Не задан/);
  });
});
