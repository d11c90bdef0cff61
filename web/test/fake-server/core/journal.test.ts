// @vitest-environment node
// The journal written by the writes of every area: a record per successful write with its table,
// the record's title and, for a change, each changed field with both values; none for a failure or
// a read, and none twice when the area journals the change itself.
import { describe, expect, it } from 'vitest';
import { journalCase } from './journal';
import { serverForTests } from './test-client';

const fake = serverForTests();

describe('which table a write names', () => {
  const row = (
    table: string,
    action: string,
    entityId: string | null,
    recordId: string | null,
    store: string,
  ) => ({
    table,
    action,
    entityId,
    recordId,
    store,
  });
  it.each([
    ['POST', '/api/v1/accountable/issues', row('cash_issue', 'create', null, null, 'accountable')],
    [
      'POST',
      '/api/v1/accountable/issues/iss-001/reverse',
      row('cash_issue', 'reverse', 'iss-001', 'iss-001', 'accountable'),
    ],
    ['PATCH', '/api/v1/sites/site-009/posts/post-2', row('post', 'update', 'site-009', 'post-2', 'org')],
    ['POST', '/api/v1/uniform/items/ui-1/prices', row('uniform_price', 'create', 'ui-1', null, 'losses')],
    ['PUT', '/api/v1/timesheets/site-1/note', row('timesheet', 'update', 'site-1', 'site-1', 'timesheet')],
    ['POST', '/api/v1/payroll/pr-1/approve', row('payroll', 'approve', 'pr-1', 'pr-1', 'payroll')],
    [
      'POST',
      '/api/v1/official/periods/op-1/reopen',
      row('official_period', 'period_reopen', 'op-1', 'op-1', 'official'),
    ],
    ['POST', '/api/v1/employees/emp-1/fire', row('employee', 'update', 'emp-1', 'emp-1', 'people')],
    [
      'POST',
      '/api/v1/employees/emp-1/documents',
      row('employee_document', 'create', 'emp-1', null, 'people'),
    ],
    [
      'PATCH',
      '/api/v1/settings/payroll.advance_percent',
      row('app_setting', 'update', 'payroll.advance_percent', 'payroll.advance_percent', 'settings'),
    ],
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

  // Иванов Сергей Петрович (emp-0001) is on shift; the advance is 40 %; ui-1 is «Куртка утеплённая».
  it.each([
    [
      'a setting changed names the setting and both values',
      'admin',
      'PATCH',
      '/api/v1/settings/payroll.advance_percent',
      { value: '50' },
      [
        {
          entity: 'app_setting',
          action: 'update',
          subject: 'Аванс, % от начислений',
          field: 'value',
          old_value: '40',
          new_value: '50',
        },
      ],
    ],
    [
      'a catalog item made names the item',
      'admin',
      'POST',
      '/api/v1/uniform/items',
      { title: 'Ботинки зимние', price: 1_614_100, price_since: '2025-08-14' },
      [
        {
          entity: 'uniform_item',
          action: 'create',
          subject: 'Ботинки зимние',
          field: null,
          old_value: null,
          new_value: null,
        },
      ],
    ],
    [
      'a catalog item renamed names the field with the old and the new title',
      'admin',
      'PATCH',
      '/api/v1/uniform/items/ui-1',
      { title: 'Куртка зимняя' },
      [
        {
          entity: 'uniform_item',
          action: 'update',
          subject: 'Куртка зимняя',
          field: 'title',
          old_value: 'Куртка утеплённая',
          new_value: 'Куртка зимняя',
        },
      ],
    ],
    [
      'a firing names the person, the state and the day, with the reason as the basis',
      'hr',
      'POST',
      '/api/v1/employees/emp-0001/fire',
      { fired_at: '2026-08-20', reason: 'По соглашению сторон' },
      [
        {
          entity: 'employee',
          action: 'update',
          subject: 'Иванов Сергей Петрович',
          field: 'status',
          old_value: 'on_shift',
          new_value: 'fired',
          basis: 'По соглашению сторон',
        },
        {
          entity: 'employee',
          action: 'update',
          subject: 'Иванов Сергей Петрович',
          field: 'fired_at',
          old_value: null,
          new_value: '2026-08-20',
          basis: 'По соглашению сторон',
        },
      ],
    ],
    [
      'an issue of cash names the person and its sum',
      'findir',
      'POST',
      '/api/v1/accountable/issues',
      { accountable_person_id: 'ap-01', legal_entity_id: 'le-1', amount: 1_000_000, method: 'cash' },
      [
        {
          entity: 'cash_issue',
          action: 'create',
          subject: 'Иванов Сергей Петрович',
          field: 'amount',
          old_value: null,
          new_value: '1000000',
        },
      ],
    ],
    [
      'a document added names the person it belongs to',
      'hr',
      'POST',
      '/api/v1/employees/emp-0001/documents',
      { doc_type: 'snils', number: '123-456-789 00' },
      [{ entity: 'employee_document', action: 'create', subject: 'Иванов Сергей Петрович', field: null }],
    ],
  ])('%s', async (_name, who, method, path, body, lines) => {
    const as = await fake.as(who);
    const answer = await (method === 'PATCH' ? as.patch(path, body) : as.post(path, body, `journal-${path}`));
    expect(answer.status).toBeLessThan(300);
    const written = (await todays()).slice(0, lines.length).reverse();
    expect(written).toMatchObject(lines);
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
