// @vitest-environment node
// The accountable-money area over real HTTP: money records replayed by key, a refused future date,
// a negative balance that is normal, figures that are unknown rather than zero, the latest month
// with issues, decisions replayed by key, a basis asked only for a carried balance, money that ages
// issue by issue (a table over a small store, then a hand-over on the seeded desk), an upload that
// is recognised the second time, and a seeded receipt photo that is a picture of a receipt.
import { describe, expect, it } from 'vitest';
import { inflateSync } from 'node:zlib';
import type { ClaimOut, IssueOut, ReturnOut, TransferOut } from '@/shared/api/endpoints/accountable';
import { agesOf, type Piece } from './accountable-kit/ageing';
import { balanceOf } from './accountable-kit/rules';
import { accountableStore, type AccountableStore } from './accountable.area';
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

describe('money by age', () => {
  const TODAY = '2026-08-14';
  const ago = (days: number) =>
    new Date(Date.parse(`${TODAY}T00:00:00Z`) - days * 86_400_000).toISOString().slice(0, 10);
  type Record = ['issue' | 'return' | 'claim' | 'review' | 'reversed', string, number, number];
  type Move = ['move' | 'pending', string, string, number, number];
  /** A store of two people from lines: [kind, person, amount in roubles, days ago]. */
  function storeOf(lines: (Record | Move)[]): AccountableStore {
    const store: AccountableStore = {
      persons: ['A', 'B'].map((id) => ({
        id,
        employee_id: `e-${id}`,
        employee_name: id,
        level: 'field' as const,
        is_active: true,
        soft_limit: null,
        legal_entity_id: 'le-1',
      })),
      categories: [],
      issues: [],
      returns: [],
      transfers: [],
      claims: [],
      files: [],
    };
    lines.forEach((line, n) => {
      const id = `x-${n}`;
      if (line[0] === 'move' || line[0] === 'pending') {
        const [kind, from, to, rub, days] = line;
        store.transfers.push({
          id,
          from_person_id: from,
          to_person_id: to,
          amount: rub * 100,
          status: kind === 'move' ? 'accepted' : 'pending',
          transferred_at: `${ago(days)}T09:00:00.000Z`,
        } as TransferOut);
        return;
      }
      const [kind, person, rub, days] = line as Record;
      const common = { id, accountable_person_id: person, amount: rub * 100, reversal_of_id: null };
      if (kind === 'issue' || kind === 'reversed')
        store.issues.push({
          ...common,
          status: kind === 'issue' ? 'posted' : 'reversed',
          issued_at: `${ago(days)}T07:00:00.000Z`,
          issued_on: ago(days),
        } as IssueOut);
      else if (kind === 'return')
        store.returns.push({
          ...common,
          status: 'posted',
          returned_at: `${ago(days)}T13:00:00.000Z`,
        } as ReturnOut);
      else
        store.claims.push({
          ...common,
          status: kind === 'claim' ? 'accepted' : 'submitted',
          spent_at: ago(days),
          created_at: `${ago(days)}T15:00:00.000Z`,
        } as ClaimOut);
    });
    return store;
  }
  const pieces = (list: Piece[]) =>
    list.map((p) => [p.amount / 100, Math.round((Date.parse(TODAY) - Date.parse(p.day)) / 86_400_000)]);

  it.each<[string, (Record | Move)[], { A: number[][]; B?: number[][]; unreportedA?: number[][] }]>([
    [
      'two issues age apart',
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'A', 5_000, 1],
      ],
      {
        A: [
          [10_000, 40],
          [5_000, 1],
        ],
      },
    ],
    [
      'an accepted report settles the oldest money',
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'A', 5_000, 1],
        ['claim', 'A', 4_000, 0],
      ],
      {
        A: [
          [6_000, 40],
          [5_000, 1],
        ],
      },
    ],
    [
      'a return settles the oldest money, across issues',
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'A', 5_000, 1],
        ['return', 'A', 12_000, 0],
      ],
      { A: [[3_000, 1]] },
    ],
    [
      "handed-over money keeps its age and lies before the receiver's own",
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'B', 1_000, 5],
        ['move', 'A', 'B', 6_000, 2],
      ],
      {
        A: [[4_000, 40]],
        B: [
          [6_000, 40],
          [1_000, 5],
        ],
      },
    ],
    [
      'a pending hand-over is off the giver and on nobody yet',
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'B', 1_000, 5],
        ['pending', 'A', 'B', 6_000, 2],
      ],
      { A: [[4_000, 40]], B: [[1_000, 5]] },
    ],
    [
      'money spent before it was received is covered by the next issue',
      [
        ['claim', 'A', 3_000, 50],
        ['issue', 'A', 10_000, 40],
        ['issue', 'A', 2_000, 3],
      ],
      {
        A: [
          [7_000, 40],
          [2_000, 3],
        ],
      },
    ],
    [
      'money handed to someone the company owes first pays what it owes him',
      [
        ['claim', 'B', 2_000, 30],
        ['issue', 'A', 5_000, 20],
        ['move', 'A', 'B', 3_000, 10],
      ],
      { A: [[2_000, 20]], B: [[1_000, 20]] },
    ],
    [
      'a reversed issue ages nothing',
      [
        ['issue', 'A', 10_000, 40],
        ['reversed', 'A', 5_000, 1],
      ],
      { A: [[10_000, 40]] },
    ],
    [
      'a report under review is money on hand, yet reported first',
      [
        ['issue', 'A', 10_000, 40],
        ['issue', 'A', 5_000, 1],
        ['review', 'A', 12_000, 0],
      ],
      {
        A: [
          [10_000, 40],
          [5_000, 1],
        ],
        unreportedA: [[3_000, 1]],
      },
    ],
  ])('%s', (_name, lines, expected) => {
    const store = storeOf(lines);
    const ages = agesOf(store);
    expect(pieces(ages.get('A')!.held)).toEqual(expected.A);
    if (expected.B) expect(pieces(ages.get('B')!.held)).toEqual(expected.B);
    if (expected.unreportedA) expect(pieces(ages.get('A')!.unreported)).toEqual(expected.unreportedA);
    // The pieces add up to the balance whenever it is above zero.
    for (const id of ['A', 'B']) {
      const held = ages.get(id)!.held.reduce((n, p) => n + p.amount, 0);
      expect(held).toBe(Math.max(0, balanceOf(store, id).unconfirmed_balance));
    }
  });

  it('splits the desk issue by issue, and a hand-over moves money between people, not between ages', async () => {
    const findir = await fake.as('findir');
    const desk = async () => (await findir.get('/api/v1/accountable/dashboard')).body;
    const person = async (id: string) => (await findir.get(`/api/v1/accountable/persons/${id}`)).body;
    const before = await desk();
    const amounts = (d: { unconfirmed_by_age: { code: string; amount: number }[] }) =>
      Object.fromEntries(d.unconfirmed_by_age.map((b) => [b.code, b.amount]));
    // The seed's desk, aged piece by piece: money issued this week is there.
    expect(amounts(before)).toEqual({ fresh: 3_140_000, week: 940_000, month: 1_030_000, stale: 6_510_000 });
    // Иванов holds 10 500 ₽ of an issue forty days old; Зайцев's oldest unreported money is 16 days old.
    expect((await person('ap-01')).oldest_unreported_days).toBe(40);
    expect((await person('ap-02')).oldest_unreported_days).toBe(16);
    const handed = await findir.post(
      '/api/v1/accountable/transfers',
      { from_person_id: 'ap-01', to_person_id: 'ap-02', amount: 600_000, confirm_immediately: true },
      'hand-over-1',
    );
    expect(handed.status).toBe(200);
    const after = await desk();
    expect(amounts(after)).toEqual(amounts(before));
    expect(after.unconfirmed_total).toEqual(before.unconfirmed_total);
    // The received money is forty days old on its new hands: his reports under review (3 400 ₽)
    // take the oldest of it first, and what is left has not been reported for forty days.
    expect((await person('ap-02')).oldest_unreported_days).toBe(40);
    // Иванов keeps 4 500 ₽, all of it in his report under review.
    expect((await person('ap-01')).oldest_unreported_days).toBeNull();
  });
});

describe('files', () => {
  /** A bearer token of a seeded account, for the calls that send no JSON. */
  const tokenOf = async (login: string) => {
    const signed = await fetch(`${fake.server.url}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ login, password: `zarn-${login}`, device_kind: 'web' }),
    });
    return ((await signed.json()) as { access_token: string }).access_token;
  };

  it('recognises the same file uploaded twice', async () => {
    const send = async () => {
      const form = new FormData();
      form.append(
        'file',
        new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3])], 'чек.png', { type: 'image/png' }),
      );
      form.append('kind', 'receipt');
      const token = await tokenOf('findir');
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
  it('seeds the receipt photo as a picture of a slip, not a flat square', async () => {
    const findir = await fake.as('findir');
    const claims = (await findir.get('/api/v1/accountable/claims')).body.items as ClaimOut[];
    const shown = claims.flatMap((c) => c.receipts).find((r) => r.file_id === 'file-002')!;
    const png = Buffer.from(
      await (
        await fetch(`${fake.server.url}${new URL(shown.url).pathname}`, {
          headers: { Authorization: `Bearer ${await tokenOf('findir')}` },
        })
      ).arrayBuffer(),
    );
    expect(png.subarray(1, 4).toString('ascii')).toBe('PNG');
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    // Taller than wide, as a till slip is, and large enough to read as one in the queue.
    expect(height).toBeGreaterThan(width);
    expect(width).toBeGreaterThanOrEqual(64);
    // Paper, ink and the desk under it: more than one colour, and ink on the paper.
    const idat = png.subarray(png.indexOf('IDAT') + 4, png.indexOf('IEND') - 8);
    const raw = inflateSync(idat);
    const colours = new Set<string>();
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const at = y * (width * 3 + 1) + 1 + x * 3;
        colours.add(raw.subarray(at, at + 3).toString('hex'));
      }
    expect(colours.size).toBeGreaterThanOrEqual(4);
  });
});
