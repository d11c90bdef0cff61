// @vitest-environment node
// The debts report against the registry it sums: each type counts the open debts the debts
// register lists under "only open" (a repaid or written-off debt once made «Форма: 24 человека»
// over 16 in «Долги»), its rows come largest first (the largest type was once folded into «Ещё 3»),
// and its remainder is the one the director's tile shows.
import { describe, expect, it } from 'vitest';
import { serverForTests, type Json } from '../core/test-client';

const fake = serverForTests();

describe('the debts report', () => {
  it.each([
    ['every legal entity', ''],
    ['one legal entity', '&legal_entity_id=le-1'],
  ])('for %s counts the open debts of the register, largest first', async (_name, entity) => {
    const director = await fake.as('director');
    const report = (await director.get(`/api/v1/reports/debts?year=2026&month=7${entity}`)).body;
    const open: Json[] = (await director.get(`/api/v1/debts?only_active=true${entity}`)).body.items;
    expect(report.items.length).toBeGreaterThan(2);
    const rows = report.items.map((x: Json) => [x.debt_type, x.people, x.debts, x.outstanding_total]);
    const types = [...new Set(open.map((d) => d.debt_type))];
    const expected = types.map((type) => {
      const mine = open.filter((d) => d.debt_type === type);
      return [type, new Set(mine.map((d) => d.employee_id)).size, mine.length, mine.reduce((s, d) => s + d.outstanding, 0)];
    });
    expect([...rows].sort()).toEqual([...expected].sort());
    const amounts = report.items.map((x: Json) => x.outstanding_total);
    expect(amounts).toEqual([...amounts].sort((a, b) => b - a));
    expect(report.total_outstanding).toBe(amounts.reduce((s: number, v: number) => s + v, 0));
    expect(report.total_repaid).toBe(report.items.reduce((s: number, x: Json) => s + x.repaid_in_period, 0));
    const tile = (await director.get(`/api/v1/accountable/dashboard?year=2026&month=7${entity}`)).body.debts_total;
    expect(tile.amount).toBe(report.total_outstanding);
  });

  it('lists the dismissed people who still owe, and nobody whose debt is closed', async () => {
    const director = await fake.as('director');
    const report = (await director.get('/api/v1/reports/debts?year=2026&month=7')).body;
    const open: Json[] = (await director.get('/api/v1/debts?only_active=true')).body.items;
    for (const person of report.leaving_with_debt) {
      const mine = open.filter((d) => d.employee_id === person.employee_id);
      expect(person).toMatchObject({ debts: mine.length, outstanding: mine.reduce((s, d) => s + d.outstanding, 0) });
    }
    expect(report.leaving_with_debt.map((p: Json) => p.employee_id)).toContain('emp-0023');
  });
});
