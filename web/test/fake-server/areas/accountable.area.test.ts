// @vitest-environment node
// The accountable-money area over real HTTP: money records replayed by key, a refused future date,
// a negative balance that is normal, figures that are unknown rather than zero, the latest month
// with issues, decisions replayed by key, a basis asked only for a carried balance, and an upload
// that is recognised the second time.
import { describe, expect, it } from 'vitest';
import { balanceOf } from './accountable-kit/rules';
import { accountableStore } from './accountable.area';
import { serverForTests } from '../core/test-client';

const fake = serverForTests();

const issueBody = {
  accountable_person_id: 'ap-01',
  legal_entity_id: 'le-1',
  amount: 1_000_000,
  method: 'cash',
};

describe('money records', () => {
  it('answers a repeated issue with the same record marked as a replay, and refuses one without a key', async () => {
    const findir = await fake.as('findir');
    const first = await findir.post('/api/v1/accountable/issues', issueBody, 'issue-form-1');
    const again = await findir.post('/api/v1/accountable/issues', issueBody, 'issue-form-1');
    expect(first.body.idempotent_replay).toBe(false);
    expect(again.body).toEqual({ ...first.body, idempotent_replay: true });
    expect(accountableStore(fake.server.state()).issues.filter((i) => i.id === first.body.id)).toHaveLength(1);
    expect((await findir.post('/api/v1/accountable/issues', issueBody)).status).toBe(428);
  });

  it('refuses a date in the future by its code and warns past the soft limit without refusing', async () => {
    const findir = await fake.as('findir');
    const future = await findir.post(
      '/api/v1/accountable/issues',
      { ...issueBody, issued_at: '2026-08-15' },
      'k-future',
    );
    expect(future.status).toBe(422);
    expect(future.body).toMatchObject({
      code: 'date_in_future',
      hint: 'сегодня 14.08.2026, а указано 15.08.2026',
    });
    const big = await findir.post('/api/v1/accountable/issues', { ...issueBody, amount: 9_000_000 }, 'k-big');
    expect(big.status).toBe(200);
    expect(big.body.warning).toMatch(/больше порога/);
  });

  it('keeps a reversed issue visible and counts only issues in force', async () => {
    const findir = await fake.as('findir');
    const short = await findir.post('/api/v1/accountable/issues/iss-001/reverse', { basis: 'ошибка' });
    expect(short.status).toBe(422);
    const counter = await findir.post('/api/v1/accountable/issues/iss-001/reverse', {
      basis: 'Выдача записана ошибочно',
    });
    expect(counter.body).toMatchObject({ reversal_of_id: 'iss-001', amount: -3_000_000 });
    const list = await findir.get('/api/v1/accountable/issues?person_id=ap-01&with_reversed=true');
    expect(list.body.items.find((i: { id: string }) => i.id === 'iss-001').status).toBe('reversed');
    const inForce = await findir.get('/api/v1/accountable/issues?person_id=ap-01');
    expect(inForce.body.items.some((i: { id: string }) => i.id === 'iss-001')).toBe(false);
    expect(inForce.body.total_amount).toBe(
      inForce.body.items.reduce((n: number, i: { amount: number }) => n + i.amount, 0),
    );
  });
});

describe('decisions and settings', () => {
  it('replays a decision repeated with its key; a new key is refused with the state the claim is in', async () => {
    const findir = await fake.as('findir');
    const first = await findir.post('/api/v1/accountable/claims/cl-001/accept', undefined, 'accept-1');
    const again = await findir.post('/api/v1/accountable/claims/cl-001/accept', undefined, 'accept-1');
    expect(first.body.status).toBe('accepted');
    expect(again.body).toEqual({ ...first.body, idempotent_replay: true });
    const other = await findir.post('/api/v1/accountable/claims/cl-001/accept', undefined, 'accept-2');
    expect(other.status).toBe(409);
    expect(other.body).toMatchObject({
      code: 'claim_not_submitted',
      hint: 'Сейчас он в состоянии «accepted»',
    });
    const reversal = await findir.post(
      '/api/v1/accountable/claims/cl-002/reverse',
      { basis: 'по ошибке' },
      'r-1',
    );
    const reversedAgain = await findir.post(
      '/api/v1/accountable/claims/cl-002/reverse',
      { basis: 'по ошибке' },
      'r-2',
    );
    expect(reversal.body.status).toBe('reversed');
    expect(reversedAgain.body).toMatchObject({
      code: 'claim_not_accepted',
      hint: 'Сейчас он в состоянии «reversed»',
    });
  });

  it('asks a basis for switching off only while a balance is carried, a negative one included', async () => {
    const findir = await fake.as('findir');
    const store = accountableStore(fake.server.state());
    const rest = balanceOf(store, 'ap-03').unconfirmed_balance;
    await findir.post(
      '/api/v1/accountable/returns',
      { accountable_person_id: 'ap-03', amount: rest, method: 'cash' },
      'return-all',
    );
    expect(balanceOf(store, 'ap-03').unconfirmed_balance).toBe(0);
    const zero = await findir.patch('/api/v1/accountable/persons/ap-03', { is_active: false });
    expect(zero.status).toBe(200);
    expect(zero.body).toMatchObject({ is_active: false, carried_to_debt: 0 });
    for (const id of ['ap-04', 'ap-05']) {
      expect(balanceOf(store, id).unconfirmed_balance).not.toBe(0);
      const refused = await findir.patch(`/api/v1/accountable/persons/${id}`, { is_active: false });
      expect(refused.status).toBe(422);
      expect(refused.body.fields).toHaveProperty('basis');
    }
  });
});

describe('the desk', () => {
  it('shows a negative balance as the company owing, and the baskets add up to the total', async () => {
    const findir = await fake.as('findir');
    const persons = (await findir.get('/api/v1/accountable/persons?order=amount')).body.items;
    const owed = persons.find((p: { balance: { company_owes: boolean } }) => p.balance.company_owes);
    expect(owed.balance.unconfirmed_balance).toBeLessThan(0);
    const desk = (await findir.get('/api/v1/accountable/dashboard')).body;
    const sum = desk.unconfirmed_by_age.reduce((n: number, b: { amount: number }) => n + b.amount, 0);
    expect(desk.unconfirmed_total).toMatchObject({ state: 'value', amount: sum });
    expect(desk.payable_total).toMatchObject({ state: 'unknown', amount: null, count: null });
    expect(desk.payable_total.expected_from).toBeTruthy();
    expect(desk.period_title).toBe('Август 2026');
  });

  it('answers an earlier month with issues when asked with latest_if_empty, and an empty one without', async () => {
    const findir = await fake.as('findir');
    const empty = await findir.get('/api/v1/accountable/issues?year=2026&month=12');
    expect(empty.body).toMatchObject({ items: [], total_amount: 0, period_from: '2026-12-01' });
    const latest = await findir.get('/api/v1/accountable/issues?year=2026&month=12&latest_if_empty=true');
    expect(latest.body.items.length).toBeGreaterThan(0);
    expect(latest.body.period_from < '2026-12-01').toBe(true);
  });

  it('shows the site senior only himself', async () => {
    const senior = await fake.as('senior');
    const persons = (await senior.get('/api/v1/accountable/persons')).body.items;
    expect(persons.map((p: { employee_id: string }) => p.employee_id)).toEqual(['emp-0010']);
  });
});

describe('files', () => {
  it('recognises the same file uploaded twice', async () => {
    const send = async () => {
      const form = new FormData();
      form.append(
        'file',
        new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3])], 'чек.png', { type: 'image/png' }),
      );
      form.append('kind', 'receipt');
      const signed = await fetch(`${fake.server.url}/api/v1/auth/login`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ login: 'findir', password: 'zarn-findir', device_kind: 'web' }),
      });
      const token = ((await signed.json()) as { access_token: string }).access_token;
      const r = await fetch(`${fake.server.url}/api/v1/files`, {
        method: 'POST',
        headers: { Authorization: `Bearer ${token}` },
        body: form,
      });
      return (await r.json()) as { id: string; deduplicated: boolean; original_name: string };
    };
    const a = await send();
    const b = await send();
    expect(a).toMatchObject({ deduplicated: false, original_name: 'чек.png' });
    expect(b).toMatchObject({ id: a.id, deduplicated: true });
  });
});
