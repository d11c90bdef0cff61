// @vitest-environment node
// The fake hiring service over real HTTP with the seeded accounts: a new person against a repeat,
// the key that makes a double press one card (and a failure that stores nothing), the journal
// row of every check, erasure against lifting, the funnel's threshold taken as the address gives it, a proposal decided once, a preview that changes
// nothing, and a secret that never comes back; a promotion that makes one employee of the people
// registry, a deciding write repeated with its key that is done once, and a pasted chat read into
// proposals.
import { describe, expect, it } from 'vitest';
import { hiringStore } from './hiring-kit/store';
import { serverForTests } from '../core/test-client';

const P = '/api/v1/hiring';
const fake = serverForTests();

describe('taking in a candidate', () => {
  it('answers 201 with the duplicate warning for a new person and 200 with the card for a repeat', async () => {
    const recruiter = await fake.as('recruiter');
    const fresh = await recruiter.post(
      `${P}/candidates`,
      { last_name: 'Осипов', phone: '8 912 000-11-22' },
      'k1',
    );
    expect(fresh.status).toBe(201);
    expect(fresh.body.repeat).toBe(false);
    expect(fresh.body.duplicate_warning).toMatchObject({
      found: true,
      hits: [{ candidate_id: 'cand-001', matched_by: 'phone' }],
    });
    const again = await recruiter.post(
      `${P}/candidates`,
      { last_name: 'сидоров', phone: '+7 (912) 000 11 22' },
      'k2',
    );
    expect(again.status).toBe(200);
    expect(again.body).toMatchObject({ id: 'cand-001', repeat: true });
  });

  it('makes one card of two presses with one key, and stores no failure', async () => {
    const recruiter = await fake.as('recruiter');
    const before = hiringStore(fake.server.state()).candidates.length;
    const refused = await recruiter.post(`${P}/candidates`, { first_name: 'Глеб' }, 'k');
    expect(refused.status).toBe(422);
    expect(refused.body.fields.last_name).toBeTruthy();
    const a = await recruiter.post(`${P}/candidates`, { last_name: 'Осипов', first_name: 'Глеб' }, 'k');
    const b = await recruiter.post(`${P}/candidates`, { last_name: 'Осипов', first_name: 'Глеб' }, 'k');
    expect(a.status).toBe(201);
    expect(b.status).toBe(201);
    expect(b.body.id).toBe(a.body.id);
    expect(hiringStore(fake.server.state()).candidates.length).toBe(before + 1);
  });

  it('refuses «Оформлен» as a stage and a rejection without its reason', async () => {
    const recruiter = await fake.as('recruiter');
    expect((await recruiter.post(`${P}/candidates/cand-001/status`, { status: 'hired' })).status).toBe(422);
    expect((await recruiter.post(`${P}/candidates/cand-001/status`, { status: 'rejected' })).status).toBe(
      422,
    );
    expect((await recruiter.post(`${P}/candidates/cand-001/status`, { status: 'new' })).status).toBe(409);
    const moved = await recruiter.post(`${P}/candidates/cand-001/status`, {
      status: 'rejected',
      rejection_reason: 'unreachable',
      reason: 'молчит',
    });
    expect(moved.body).toMatchObject({ status: 'rejected', rejection_reason: 'unreachable' });
    expect(moved.body.status_history[0]).toMatchObject({
      status_from: 'new',
      status_to: 'rejected',
      reason: 'молчит',
    });
  });

  it('pages the funnel by the service page and counts the whole selection', async () => {
    const recruiter = await fake.as('recruiter');
    const all = await recruiter.get(`${P}/candidates`);
    expect(all.body.items).toHaveLength(50);
    expect(all.body.total).toBe(74);
    const tagged = await recruiter.get(`${P}/candidates?tag=${encodeURIComponent('звонить в понедельник')}`);
    expect(tagged.body.items.every((c: { tags: string[] }) => c.tags.includes('звонить в понедельник'))).toBe(
      true,
    );
  });
});

describe('the funnel\'s stuck threshold from the address', () => {
  it.each([
    ['a fraction as it stands', '2.5', 2.5],
    ['a whole number', '30', 30],
    ['a zero takes the default', '0', 14],
    ['an exponent takes the default', '1e2', 14],
    ['a word takes the default', 'week', 14],
  ])('%s', async (_what, asked, used) => {
    const recruiter = await fake.as('recruiter');
    const funnel = await recruiter.get(`${P}/analytics/funnel?stuck_days=${asked}`);
    expect(funnel.status).toBe(200);
    expect(funnel.body.stuck_days).toBe(used);
    for (const c of funnel.body.stuck_candidates as { days: number }[]) expect(c.days).toBeGreaterThan(used);
  });
});

describe('a deciding write sent twice with one key', () => {
  it.each([
    {
      what: 'a stage',
      path: `${P}/candidates/cand-001/status`,
      body: { status: 'approved' },
      times: () => hiringStore(fake.server.state()).candidates.find((c) => c.id === 'cand-001')!.status_history!.length,
    },
    {
      what: 'a note',
      path: `${P}/candidates/cand-001/notes`,
      body: { body: 'Перезвонить в среду' },
      times: () => hiringStore(fake.server.state()).candidates.find((c) => c.id === 'cand-001')!.notes!.length,
    },
    {
      what: 'a proposal verdict',
      path: `${P}/blacklist/drafts/dr-001/decision`,
      body: { verdict: 'to_blacklist', legal_basis: 'Приказ № 12' },
      times: () => hiringStore(fake.server.state()).blacklist.length,
    },
  ])('is done once and the repeat gets the first answer: $what', async ({ path, body, times }) => {
    const admin = await fake.as('admin');
    const before = times();
    const first = await admin.post(path, body, 'same');
    const again = await admin.post(path, body, 'same');
    expect(first.status).toBe(200);
    expect(again.status).toBe(200);
    expect(again.headers.get('idempotent-replayed')).toBe('true');
    expect(again.body).toEqual(first.body);
    expect(times()).toBe(before + 1);
  });
});

describe('promotion to an employee', () => {
  it('creates one employee in the people registry, replays by key and by candidate, and HR finds him', async () => {
    const hr = await fake.as('hr');
    const body = {
      hired_at: '2026-08-15',
      employment_type_id: null,
      hr_confirmation: 'по договору услуг',
      application_file_id: null,
    };
    const first = await hr.post(`${P}/candidates/cand-001/promote`, body, 'p1');
    expect(first.status).toBe(200);
    expect(first.body.replay).toBe(false);
    const again = await hr.post(`${P}/candidates/cand-001/promote`, body, 'p1');
    const other = await hr.post(`${P}/candidates/cand-001/promote`, body, 'p2');
    expect(again.body.employee_id).toBe(first.body.employee_id);
    expect(other.body).toMatchObject({ employee_id: first.body.employee_id, replay: true });
    const people = fake.server
      .state()
      .store('people')
      .employees.filter((e) => e.last_name === 'Сидоров' && e.first_name === 'Пётр');
    expect(people).toHaveLength(1);
    const found = await hr.get(`/api/v1/employees/${first.body.employee_id}`);
    expect(found.body).toMatchObject({
      display_name: 'Сидоров Пётр Алексеевич',
      phone_normalized: '79120001122',
      status: 'reserve',
      hired_at: '2026-08-15',
    });
    expect(found.body.personnel_no).toMatch(/^ТН-\d+$/);
    expect((await hr.get(`${P}/candidates/cand-001`)).body).toMatchObject({
      status: 'hired',
      employee_id: first.body.employee_id,
    });
  });

  it('refuses an exact blacklist match and a missing basis, and makes no employee for them', async () => {
    const hr = await fake.as('hr');
    const before = fake.server.state().store('people').employees.length;
    const exact = await hr.post(`${P}/candidates/cand-003/promote`, { hr_confirmation: 'да, принят' }, 'p3');
    expect(exact.status).toBe(409);
    expect(exact.body.code).toBe('blacklist_exact');
    const basis = await hr.post(`${P}/candidates/cand-002/promote`, { hr_confirmation: null }, 'p4');
    expect(basis.status).toBe(422);
    expect(fake.server.state().store('people').employees.length).toBe(before);
  });

  it('links a seeded hired candidate to a person who works in the registry', async () => {
    const hr = await fake.as('hr');
    const hired = (await hr.get(`${P}/candidates/cand-004`)).body;
    const employee = await hr.get(`/api/v1/employees/${hired.employee_id}`);
    expect(employee.status).toBe(200);
    expect(employee.body.last_name).toBe(hired.last_name);
  });
});

describe('a pasted chat export', () => {
  const chat = [
    '[12.08.2026 10:15] Мастер смены: Карпов Семён не вышел на смену, тел 8 912 008-80-01',
    'второй раз за месяц',
    '[12.08.2026 11:02] Мастер смены: коллеги, кто на пост?',
    '[13.08.2026 09:40] Диспетчер: +7 912 555 44 33 пришёл пьяным',
  ].join('\n');

  it('gives one proposal per message about a person, reads the author out, and writes what it dropped', async () => {
    const recruiter = await fake.as('recruiter');
    const imp = await recruiter.post(`${P}/blacklist/imports`, { group_kind: 'violators', file_id: null });
    expect(imp.status).toBe(200);
    const parsed = await recruiter.post(`${P}/blacklist/imports/${imp.body.id}/parse`, { text: chat });
    expect(parsed.body).toMatchObject({ status: 'parsed', messages_total: 3, drafts_total: 2, pending: 2 });
    expect(parsed.body.protocol).toContain('сообщение 2: нет ни имени, ни телефона');
    const drafts = (await recruiter.get(`${P}/blacklist/drafts?import_id=${imp.body.id}`)).body.items;
    expect(drafts).toEqual(
      expect.arrayContaining([
        expect.objectContaining({
          full_name: 'Карпов Семён',
          phone_normalized: '79120088001',
          suggested_reason: 'absence',
          raw_text: 'Карпов Семён не вышел на смену, тел 8 912 008-80-01\nвторой раз за месяц',
        }),
        expect.objectContaining({
          full_name: null,
          phone_normalized: '79125554433',
          suggested_reason: 'intoxication',
        }),
      ]),
    );
    expect(JSON.stringify(hiringStore(fake.server.state()).imports)).not.toContain('коллеги, кто на пост');
  });

  it('is accepted by those who edit the list only', async () => {
    const findir = await fake.as('findir');
    expect(
      (await findir.post(`${P}/blacklist/imports`, { group_kind: 'violators', file_id: null })).status,
    ).toBe(403);
  });
});

describe('the blacklist', () => {
  it('writes a journal row for every check and names it in the answer', async () => {
    const recruiter = await fake.as('recruiter');
    const admin = await fake.as('admin');
    const before = (await admin.get(`${P}/blacklist/checks?candidate_id=cand-003&limit=200`)).body.total;
    const check = await recruiter.post(`${P}/blacklist/check`, { candidate_id: 'cand-003', stage: 'manual' });
    expect(check.status).toBe(200);
    expect(check.body).toMatchObject({
      result: 'exact',
      blocks_promotion: true,
      entry_id: 'bl-001',
      signal: 'phone',
    });
    const journal = await admin.get(`${P}/blacklist/checks?candidate_id=cand-003&limit=200`);
    expect(journal.body.total).toBe(before + 1);
    expect(journal.body.items[0]).toMatchObject({
      id: check.body.check_log_id,
      checked_by_name: 'Морозова Ирина Павловна',
    });
    const possible = await recruiter.post(`${P}/blacklist/check`, {
      candidate_id: 'cand-002',
      stage: 'manual',
    });
    expect(possible.body).toMatchObject({ result: 'possible', confirmation_required: true });
    const clear = await recruiter.post(`${P}/blacklist/check`, { candidate_id: 'cand-001', stage: 'manual' });
    expect(clear.body).toMatchObject({ result: 'clear', signal: null });
    expect((await recruiter.get(`${P}/candidates/cand-001`)).body.blacklist_result).toBe('clear');
  });

  it('keeps a lifted entry with its reason and erases an erased one for good', async () => {
    const admin = await fake.as('admin');
    expect((await admin.post(`${P}/blacklist/bl-002/lift`, { reason: 'ок' })).status).toBe(422);
    const lifted = await admin.post(`${P}/blacklist/bl-002/lift`, { reason: 'другой человек' });
    expect(lifted.body).toMatchObject({ id: 'bl-002', status: 'lifted', lifted_reason: 'другой человек' });
    expect(lifted.body.lifted_at).toBeTruthy();
    const erased = await admin.post(`${P}/blacklist/bl-001/erasure`, { reason: 'по требованию человека' });
    expect(erased.status).toBe(200);
    expect((await admin.get(`${P}/blacklist/bl-001`)).status).toBe(404);
    const list = await admin.get(`${P}/blacklist?limit=1000`);
    expect(JSON.stringify(list.body)).not.toContain('Шилов');
    const check = await admin.post(`${P}/blacklist/check`, { candidate_id: 'cand-003', stage: 'manual' });
    expect(check.body.result).toBe('clear');
  });

  it('makes one entry of two creations with one key', async () => {
    const recruiter = await fake.as('recruiter');
    const body = { reason: 'absence', legal_basis: 'Приказ № 3', last_name: 'Карпов', phone: '89120088001' };
    const a = await recruiter.post(`${P}/blacklist`, body, 'e1');
    const b = await recruiter.post(`${P}/blacklist`, body, 'e1');
    expect(b.body.id).toBe(a.body.id);
    expect(hiringStore(fake.server.state()).blacklist.filter((e) => e.last_name === 'Карпов')).toHaveLength(1);
  });

  it('decides a proposal once, and filters proposals by export and verdict with the whole total', async () => {
    const admin = await fake.as('admin');
    const pending = await admin.get(`${P}/blacklist/drafts?import_id=imp-001&verdict=pending&limit=1`);
    expect(pending.body.items).toHaveLength(1);
    expect(pending.body.total).toBe(3);
    const first = await admin.post(`${P}/blacklist/drafts/dr-001/decision`, {
      verdict: 'to_blacklist',
      legal_basis: 'Приказ № 12',
    });
    expect(first.body.entry_id).toBeTruthy();
    expect((await admin.get(`${P}/blacklist/${first.body.entry_id}`)).body.last_name).toBe('Карпов');
    expect((await admin.post(`${P}/blacklist/drafts/dr-001/decision`, { verdict: 'discarded' })).status).toBe(
      409,
    );
  });
});

describe('the job board', () => {
  it('never answers a stored secret', async () => {
    const admin = await fake.as('admin');
    const stored = await admin.put(`${P}/accounts/acc-003/credentials/company`, {
      client_id: 'cli',
      client_secret: 'tайна-42',
    });
    expect(stored.status).toBe(200);
    const all = JSON.stringify([
      stored.body,
      (await admin.get(`${P}/accounts`)).body,
      hiringStore(fake.server.state()).accounts,
    ]);
    expect(all).not.toContain('tайна-42');
    expect(stored.body.credentials[0]).toMatchObject({
      kind: 'company',
      configured: true,
      token_alive: false,
    });
  });

  it('previews a bulk edit without changing anything, and applies it once asked', async () => {
    const recruiter = await fake.as('recruiter');
    const body = {
      account_id: 'acc-001',
      vacancy_ids: null,
      city: null,
      title: null,
      body: null,
      workplace: null,
      find: '45/45',
      replace: '50/50',
    };
    const preview = await recruiter.post(`${P}/vacancies/bulk-edit`, { ...body, apply: false });
    expect(preview.body).toMatchObject({ total: 3, меняется: 3, применено: 0, применяли: false });
    expect(hiringStore(fake.server.state()).vacancies.find((v) => v.id === 'vac-001')!.body).toContain('45/45');
    const applied = await recruiter.post(`${P}/vacancies/bulk-edit`, { ...body, apply: true });
    expect(applied.body).toMatchObject({ применено: 3, применяли: true });
    expect(hiringStore(fake.server.state()).vacancies.find((v) => v.id === 'vac-001')!.body).toContain('50/50');
  });
});
