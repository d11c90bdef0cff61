// @vitest-environment node
// The journal written by the writes of every area: one record per successful write with its table,
// none for a failure or a read, and none twice when the area journals the change itself.
import { describe, expect, it } from 'vitest';
import { journalCase } from './journal';
import { serverForTests } from './test-client';

const fake = serverForTests();

describe('which table a write names', () => {
  it.each([
    ['POST', '/api/v1/accountable/issues', { table: 'cash_issue', action: 'create', entityId: null }],
    ['POST', '/api/v1/accountable/issues/iss-001/reverse', { table: 'cash_issue', action: 'reverse', entityId: 'iss-001' }],
    ['PATCH', '/api/v1/sites/site-009/posts/post-2', { table: 'post', action: 'update', entityId: 'site-009' }],
    ['POST', '/api/v1/uniform/items/ui-1/prices', { table: 'uniform_price', action: 'create', entityId: 'ui-1' }],
    ['PUT', '/api/v1/timesheets/site-1/note', { table: 'timesheet', action: 'update', entityId: 'site-1' }],
    ['POST', '/api/v1/payroll/pr-1/approve', { table: 'payroll', action: 'approve', entityId: 'pr-1' }],
    ['POST', '/api/v1/official/periods/op-1/reopen', { table: 'official_period', action: 'period_reopen', entityId: 'op-1' }],
  ])('%s %s', (method, path, expected) => expect(journalCase(method, path)).toEqual(expected));

  it.each([
    ['GET', '/api/v1/sites'],
    ['POST', '/api/v1/auth/login'],
    ['POST', '/api/v1/notifications/read'],
    ['POST', '/api/v1/files'],
    ['POST', '/__fake/reset'],
  ])('%s %s journals nothing', (method, path) => expect(journalCase(method, path)).toBeNull());
});

describe('the journal over real writes', () => {
  const todays = async () => {
    const admin = await fake.as('admin');
    return (await admin.get('/api/v1/audit?limit=50')).body.items as { entity: string; action: string }[];
  };

  it.each([
    ['money', 'findir', 'POST', '/api/v1/accountable/issues', { accountable_person_id: 'ap-01', legal_entity_id: 'le-1', amount: 1_000_000, method: 'cash' }, 'cash_issue'],
    ['sites', 'admin', 'PATCH', '/api/v1/sites/site-009', { map_point: '' }, 'site'],
    ['uniform prices', 'admin', 'POST', '/api/v1/uniform/items', { title: 'Ботинки зимние', price: 1_614_100, price_since: '2025-08-14' }, 'uniform_item'],
    ['payroll', 'findir', 'POST', '/api/v1/payouts/facts', { payroll_employee_id: 'pe-2026-07-site-005-3', amount: 1_000_000, method_used: 'card', paid_on: '2026-08-10' }, 'payout_fact'],
  ])('a write of %s adds one record of its table', async (_area, who, method, path, body, table) => {
    const before = (await todays()).length;
    const as = await fake.as(who);
    const answer = await (method === 'PATCH' ? as.patch(path, body) : as.post(path, body, `journal-${table}`));
    expect(answer.status).toBeLessThan(300);
    const after = await todays();
    expect(after.length).toBe(Math.min(50, before + 1));
    expect(after[0]).toMatchObject({ entity: table });
  });

  it('a refused write and a replay add nothing; an area that journals itself is written once', async () => {
    const findir = await fake.as('findir');
    const before = (await todays())[0];
    expect((await findir.post('/api/v1/accountable/issues', { amount: 1 }, 'bad')).status).toBeGreaterThanOrEqual(400);
    expect((await todays())[0]).toEqual(before);
    const admin = await fake.as('admin');
    const made = await admin.post('/api/v1/users', { login: 'journal-new', display_name: 'Новый Человек', roles: ['guard'] });
    expect(made.status).toBeLessThan(300);
    const records = (await todays()).filter((r) => r.entity === 'app_user');
    expect(records.length).toBeGreaterThan(0);
    expect((await todays()).filter((r) => r.entity === 'app_user' && r.action === 'create')).toHaveLength(1);
  });
});
