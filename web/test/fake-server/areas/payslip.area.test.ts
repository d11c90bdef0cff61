// @vitest-environment node
// Payslips, settlement documents and reports of the fake server over real HTTP with the seeded
// accounts: two legal entities never summed, the official split absent (not zero) for a role that
// may not see it, a guard's own payslip only, the server choosing the settlement's bounds, and
// report answers where null is not zero.
import { describe, expect, it } from 'vitest';
import { serverForTests, type Json } from '../core/test-client';

const fake = serverForTests();
const { as } = fake;

describe('payslip of a month', () => {
  it('gives one part per sheet of two legal entities with words instead of a total', async () => {
    const slip = (await (await as('findir')).get('/api/v1/payslip/emp-0001?year=2026&month=7')).body;
    expect(new Set(slip.parts.map((p: Json) => p.legal_entity_id))).toEqual(new Set(['le-1', 'le-2']));
    expect(slip.total_note).toMatch(/юрлица платят отдельно/);
    expect(slip).not.toHaveProperty('total_payout');
    for (const p of slip.parts) expect(p).toHaveProperty('official_paid');
  });

  it('leaves the official split out for a role that may not see it, keeping the official total', async () => {
    const slip = (await (await as('deputy')).get('/api/v1/payslip/emp-0001?year=2026&month=7')).body;
    for (const p of slip.parts) {
      expect(p).not.toHaveProperty('official_paid');
      expect(p).not.toHaveProperty('official_rest');
      expect(p).toHaveProperty('official_total');
    }
  });

  it('lets a guard read his own payslip only, without the bases of deductions', async () => {
    const guard = await as('guard');
    expect(guard.user.employee_id).toBe('emp-0004');
    const own = await guard.get('/api/v1/payslip/emp-0004?year=2026&month=7');
    expect(own.status).toBe(200);
    for (const d of own.body.parts.flatMap((p: Json) => p.deductions)) expect(d).not.toHaveProperty('basis');
    expect((await guard.get('/api/v1/payslip/emp-0001?year=2026&month=7')).status).toBe(403);
  });

  it('gives HR the month in the person\'s own form, and not the settlement document', async () => {
    const hr = await as('hr');
    const slip = await hr.get('/api/v1/payslip/emp-0001?year=2026&month=7');
    expect(slip.status).toBe(200);
    for (const d of slip.body.parts.flatMap((p: Json) => p.deductions)) expect(d).not.toHaveProperty('basis');
    expect((await hr.get('/api/v1/payslip/emp-0001/export?year=2026&month=7')).status).toBe(200);
    expect((await hr.get('/api/v1/payslip/emp-0001/period')).status).toBe(403);
  });

  it('answers a month without a calculation with the code not_found', async () => {
    const answer = await (await as('findir')).get('/api/v1/payslip/emp-0001?year=2024&month=1');
    expect(answer.status).toBe(404);
    expect(answer.body.code).toBe('not_found');
  });
});

describe('settlement document', () => {
  it('lets the server choose the bounds and gives one totals row per legal entity', async () => {
    const findir = await as('findir');
    const chosen = (await findir.get('/api/v1/payslip/emp-0001/period')).body;
    expect(chosen.period).toMatchObject({ is_default: true, year_to: 2026, month_to: 7 });
    expect(chosen.totals.map((t: Json) => t.legal_entity_id).sort()).toEqual(['le-1', 'le-2']);
    for (const t of chosen.totals) {
      const blocks = chosen.blocks.filter((b: Json) => b.legal_entity_id === t.legal_entity_id);
      expect(t.to_issue).toBe(blocks.reduce((s: number, b: Json) => s + b.total_payout, 0));
    }
    const bounded = (await findir.get('/api/v1/payslip/emp-0001/period?year_from=2026&month_from=7&year_to=2026&month_to=7')).body;
    expect(bounded.period).toMatchObject({ is_default: false, months: 1 });
    expect(bounded.blocks.every((b: Json) => b.period_month === 7)).toBe(true);
  });

  it('answers a person without sheets with no period and a reason, and an unknown person with 404', async () => {
    const findir = await as('findir');
    const none = (await findir.get('/api/v1/payslip/emp-0002/period')).body;
    expect(none).toMatchObject({ period: null, blocks: [], totals: [] });
    expect(none.empty_reason).toBeTruthy();
    expect((await findir.get('/api/v1/payslip/nobody/period')).status).toBe(404);
  });
});

describe('reports', () => {
  it('gives staffing hours only for an asked month: without one they are null, not zero', async () => {
    const director = await as('director');
    const today = (await director.get('/api/v1/reports/staffing')).body;
    expect(today.items.every((x: Json) => x.norm_hours === null && x.fact_hours === null)).toBe(true);
    expect(today.total_net_hours).toBeNull();
    const july = (await director.get('/api/v1/reports/staffing?year=2026&month=7')).body;
    expect(july.items.some((x: Json) => typeof x.fact_hours === 'string')).toBe(true);
    expect(july.total_deficit).toBe(july.items.reduce((n: number, x: Json) => n + x.deficit, 0));
  });

  it('counts people whose sums are unknown and lists only the months that have sheets', async () => {
    const director = await as('director');
    const summary = (await director.get('/api/v1/reports/payroll-summary?year=2026&month=7')).body;
    expect(summary.total_unknown_employees).toBeGreaterThan(0);
    expect(summary.items.some((x: Json) => x.calculated === false)).toBe(true);
    const trend = (await director.get('/api/v1/reports/payroll-trend?year=2026&month=7&months=6')).body;
    expect(trend.months).toBe(6);
    expect(trend.items.map((x: Json) => x.period_month)).toEqual([5, 6, 7]);
    for (const x of trend.items) expect(x.official_total + x.deductions_total + x.total_payout).toBe(x.accrued);
  });

  it('runs the cash trend without gaps and answers an empty month with the latest one that moved', async () => {
    const findir = await as('findir');
    const trend = (await findir.get('/api/v1/reports/cash-trend?days=10')).body;
    expect(trend.items).toHaveLength(10);
    expect(trend.items.at(-1).day).toBe('2026-08-14');
    const empty = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=12')).body;
    expect(empty).toMatchObject({ total_amount: 0, items: [] });
    const latest = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=12&latest_if_empty=true')).body;
    expect(latest.period_from).toBe('2026-08-01');
    expect(latest.total_amount).toBeGreaterThan(0);
    const byEntity = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=7&legal_entity_id=le-1')).body;
    expect(byEntity.returned_total).toBeNull();
  });
});
