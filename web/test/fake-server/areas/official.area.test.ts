// @vitest-environment node
// The official contour of the fake server over real HTTP with the finance account: an entered
// tranche that does not lower the balance until paid, overpayments, filters, pasted names that
// write nothing, tranche keys, reversals, and closing and reopening with their blockers.
import { describe, expect, it } from 'vitest';
import { serverForTests, type Json } from '../core/test-client';

const fake = serverForTests();
const { as } = fake;

const PERIOD = '/api/v1/official/periods/op-2026-07';
const gridOf = async (query = '') => (await (await as('findir')).get(`${PERIOD}/grid${query}`)).body;
const rowOf = (grid: Json, id: string) => grid.rows.find((r: Json) => r.id === id);

describe('the money of a row', () => {
  it('counts an entered tranche as planned without lowering the balance until it is paid', async () => {
    const row = rowOf(await gridOf(), 'or-2026-07-2');
    const planned = row.tranches.find((t: Json) => !t.is_paid);
    expect(row.planned).toBe(planned.amount);
    expect(row.balance).toBe(row.payable - row.paid);
    const paid = await (await as('findir')).post(`/api/v1/official/tranches/${planned.id}/pay`, { paid_at: null });
    expect(paid.body.is_paid).toBe(true);
    const after = rowOf(await gridOf(), 'or-2026-07-2');
    expect(after).toMatchObject({ planned: 0, paid: row.paid + planned.amount, balance: row.balance - planned.amount });
  });

  it('shows an overpayment as a negative balance, flagged and counted positive', async () => {
    const grid = await gridOf();
    const over = grid.rows.find((r: Json) => r.balance < 0);
    expect(over.flags).toContain('overpaid');
    expect(grid.period.totals.overpaid_total).toBe(-over.balance);
    expect(grid.review.nothing_to_check).toBe(false);
  });

  it('tells a filter that found nothing from an empty period', async () => {
    expect(await gridOf('?q=Несуществующий')).toMatchObject({ rows_shown: 0, rows: [] });
    expect((await gridOf('?q=Несуществующий')).rows_total).toBeGreaterThan(0);
    const created = await (await as('findir')).post('/api/v1/official/periods', { year: 2026, month: 10 });
    const empty = (await (await as('findir')).get(`/api/v1/official/periods/${created.body.id}/grid`)).body;
    expect(empty).toMatchObject({ rows_shown: 0, rows_total: 0, review: { nothing_to_check: true, carried_in_rows: 0 } });
  });
});

describe('pasting and tranches', () => {
  it('reads pasted amounts on the server and writes nothing', async () => {
    const before = (await gridOf()).rows_total;
    const match = await (await as('findir')).post(`${PERIOD}/rows/match`, {
      lines: [
        { name: 'Иванов С.', amount: '51 869,40' },
        { name: 'Иванов С.', amount: '51869.4.0' },
      ],
    });
    expect(match.body.rows[0]).toMatchObject({ verdict: 'exact', employee_id: 'emp-0001', amount: 5_186_940, amount_error: null });
    expect(match.body.rows[1]).toMatchObject({ amount: null, amount_error: expect.stringContaining('51869.4.0') });
    expect(match.body.ready_count).toBe(1);
    expect((await gridOf()).rows_total).toBe(before);
  });

  it('answers one tranche per key, refuses the key with another body and a zero amount', async () => {
    const findir = await as('findir');
    const path = '/api/v1/official/rows/or-2026-07-1/tranches';
    const body = { kind: 'weekly', amount: 100_000, week_no: 2, paid_at: null };
    const a = await findir.post(path, body, 't-1');
    const again = await findir.post(path, body, 't-1');
    expect(again.body.id).toBe(a.body.id);
    expect((await findir.post(path, { ...body, amount: 200_000 }, 't-1')).body.code).toBe('idempotency_key_reused');
    expect((await findir.post(path, { ...body, amount: 0 }, 't-2')).status).toBe(422);
    expect(rowOf(await gridOf(), 'or-2026-07-1').tranches.filter((t: Json) => t.kind === 'weekly')).toHaveLength(1);
  });

  it.each([
    ['a period', '/api/v1/official/periods', { year: 2026, month: 11 }],
    [
      'a writ order',
      '/api/v1/official/writ-orders',
      { employee_id: 'emp-0002', percent: '50', basis: 'Постановление', date_from: '2026-08-01', date_to: null },
    ],
    ['a reversing record', '/api/v1/official/tranches/ot-2026-07-1-1/reverse', { basis: 'Выплачено дважды' }],
  ])('answers %s made by the first press to a repeat with its key', async (_what, path, body) => {
    const findir = await as('findir');
    const first = await findir.post(path, body, 'k-create');
    const again = await findir.post(path, body, 'k-create');
    expect(first.status).toBe(200);
    expect(again.status).toBe(200);
    expect(again.body.id).toBe(first.body.id);
  });

  it('reverses a paid tranche by a negative counter-record that keeps the original visible', async () => {
    const row = rowOf(await gridOf(), 'or-2026-07-1');
    const reversal = await (await as('findir')).post('/api/v1/official/tranches/ot-2026-07-1-1/reverse', { basis: 'Выплачено дважды' });
    expect(reversal.body).toMatchObject({ reversal_of_id: 'ot-2026-07-1-1', amount: -2_000_000, is_paid: false });
    const after = rowOf(await gridOf(), 'or-2026-07-1');
    expect(after.tranches.find((t: Json) => t.id === 'ot-2026-07-1-1').is_reversed).toBe(true);
    expect([after.paid, after.balance, after.planned]).toEqual([row.paid, row.balance, -2_000_000]);
    await (await as('findir')).post(`/api/v1/official/tranches/${reversal.body.id}/pay`, { paid_at: null });
    const carried = rowOf(await gridOf(), 'or-2026-07-1');
    expect([carried.paid, carried.balance, carried.planned]).toEqual([row.paid - 2_000_000, row.balance + 2_000_000, 0]);
  });

  it('an entered tranche reversed only lifts the obligation, and its reversal record is carried out in bulk', async () => {
    const findir = await as('findir');
    const row = rowOf(await gridOf(), 'or-2026-07-2');
    const entered = row.tranches.find((t: Json) => !t.is_paid);
    const reversal = (await findir.post(`/api/v1/official/tranches/${entered.id}/reverse`, { basis: 'Опечатка в сумме' })).body;
    const after = rowOf(await gridOf(), 'or-2026-07-2');
    expect([after.planned, after.balance]).toEqual([0, row.balance]);
    expect((await gridOf()).review.unpaid_tranches).toBe(1);
    const bulk = (await findir.post(`${PERIOD}/tranches/pay`, { tranche_ids: [reversal.id, entered.id], paid_at: null })).body;
    expect(bulk).toMatchObject({ paid: 1, skipped: [expect.objectContaining({ id: entered.id })] });
    const settled = rowOf(bulk.grid, 'or-2026-07-2');
    expect([settled.paid, settled.planned, settled.balance]).toEqual([row.paid, 0, row.balance]);
    expect(bulk.grid.review.unpaid_tranches).toBe(0);
  });
});

describe('percents', () => {
  it('keeps a percent as its column does, with two decimals, and refuses one above 100', async () => {
    const findir = await as('findir');
    const row = rowOf(await gridOf(), 'or-2026-07-2');
    const set = await findir.put('/api/v1/official/rows/or-2026-07-2/writ', { percent: '70', version: row.version });
    expect(set.body.writ_percent).toBe('70.00');
    const body = { employee_id: row.employee_id, gross_official: row.gross_official, writ_percent: '12.5', state: null, note: null };
    await findir.put(`${PERIOD}/rows`, { rows: [body] });
    expect(rowOf(await gridOf(), 'or-2026-07-2').writ_percent).toBe('12.50');
    const over = await findir.put(`${PERIOD}/rows`, { rows: [{ ...body, writ_percent: '100.5' }] });
    expect(over.body).toMatchObject({ loaded: 0, skipped: [expect.objectContaining({ reason: expect.stringContaining('от 0 до 100') })] });
  });
});

describe('closing and reopening', () => {
  it('refuses to close while a tranche is entered and not carried out, then carries the unpaid rows on', async () => {
    const findir = await as('findir');
    const grid = await gridOf();
    expect((await findir.get(`${PERIOD}/close-preview`)).body.blockers).toEqual([expect.stringContaining('Ефремов')]);
    expect((await findir.post(`${PERIOD}/close`, { version: grid.period.version })).body.code).toBe('close_blocked');

    const entered = rowOf(grid, 'or-2026-07-2').tranches.find((t: Json) => !t.is_paid);
    await findir.post(`/api/v1/official/tranches/${entered.id}/pay`, { paid_at: null });
    const preview = (await findir.get(`${PERIOD}/close-preview`)).body;
    expect(preview.blockers).toEqual([]);
    const period = (await gridOf()).period;
    const closed = await findir.post(`${PERIOD}/close`, { version: period.version });
    expect(closed.body).toMatchObject({ carried_rows: preview.carry_rows, carried_total: preview.carry_total, next_period_id: 'op-2026-08' });
    const next = (await findir.get('/api/v1/official/periods/op-2026-08/grid')).body;
    expect(next.rows.every((r: Json) => r.is_carried_in && r.carried_from_period_id === 'op-2026-07')).toBe(true);
    expect(next.rows.reduce((s: number, r: Json) => s + r.gross_official, 0)).toBe(preview.carry_total);
  });

  it('refuses to reopen a period whose carried money was paid, and a stale version', async () => {
    const findir = await as('findir');
    const june = (await findir.get('/api/v1/official/periods?year=2026')).body.items.find((p: Json) => p.id === 'op-2026-06');
    const preview = (await findir.get('/api/v1/official/periods/op-2026-06/reopen-preview')).body;
    expect(preview.paid_rows).toBe(1);
    expect(preview.paid_people).toHaveLength(1);
    expect((await findir.post('/api/v1/official/periods/op-2026-06/reopen', { version: june.version, basis: 'Ошибка в сумме' })).body.code).toBe('reopen_blocked');
    expect((await findir.post('/api/v1/official/periods/op-2026-06/reopen', { version: june.version - 1, basis: 'Ошибка в сумме' })).status).toBe(409);
  });
});
