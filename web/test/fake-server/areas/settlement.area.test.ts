// @vitest-environment node
// The demo guard's settlement over real HTTP: two legal entities, every kind of sheet and gap,
// each bound honoured alone, and hours typed into a gap that come back as a sheet to recalculate.
import { beforeEach, describe, expect, it } from 'vitest';
import { serverForTests, type Json } from '../core/test-client';
import { settlementGuard } from './settlement.area';

const fake = serverForTests();
const { as } = fake;
let guard: string;
beforeEach(() => {
  guard = settlementGuard(fake.server.state())!;
});

describe('the demo guard of the settlement', () => {
  it('spans six months on two legal entities with every kind of gap', async () => {
    expect(guard).toBeTruthy();
    const doc = (await (await as('findir')).get(`/api/v1/payslip/${guard}/period`)).body;
    expect(doc.period).toMatchObject({ months: 6, is_default: true });
    expect(doc.totals).toHaveLength(2);
    expect(new Set(doc.gaps.map((g: Json) => g.kind))).toEqual(
      new Set(['no_timesheet', 'no_payroll', 'not_in_payroll', 'hours_not_in_payroll']),
    );
    expect(doc.blocks.some((b: Json) => !b.calculated && !b.is_final)).toBe(true);
    const other = doc.totals.find((t: Json) =>
      doc.blocks.some((b: Json) => b.legal_entity_id === t.legal_entity_id && !b.calculated),
    );
    expect(other).toBeTruthy();
  });

  it("honours one bound alone and keeps the server's other bound", async () => {
    const findir = await as('findir');
    const chosen = (await findir.get(`/api/v1/payslip/${guard}/period`)).body.period;
    const back =
      chosen.month_from === 1
        ? { y: chosen.year_from - 1, m: 12 }
        : { y: chosen.year_from, m: chosen.month_from - 1 };
    const moved = (
      await findir.get(`/api/v1/payslip/${guard}/period?year_from=${back.y}&month_from=${back.m}`)
    ).body;
    expect(moved.period).toMatchObject({
      year_from: back.y,
      month_from: back.m,
      year_to: chosen.year_to,
      month_to: chosen.month_to,
      months: 7,
    });
    expect(
      moved.gaps.some(
        (g: Json) => g.period_year === back.y && g.period_month === back.m && g.kind === 'no_timesheet',
      ),
    ).toBe(true);
  });

  it('takes hours for a month whose sheet has none and then asks for a recalculation', async () => {
    const findir = await as('findir');
    const doc = (await findir.get(`/api/v1/payslip/${guard}/period`)).body;
    const gap = doc.gaps.find((g: Json) => g.kind === 'no_timesheet' && g.step.payroll_id);
    const path = `/api/v1/timesheets/${gap.site_id}/employees/${guard}/month-hours?year=${gap.period_year}&month=${gap.period_month}`;
    const written = await findir.put(path, { hours: '200.5' }, 'k-1');
    expect(written.status).toBe(200);
    expect(written.body.payroll).toMatchObject({ recalc_needed: true });
    const after = (await findir.get(`/api/v1/payslip/${guard}/period`)).body;
    expect(
      after.gaps.find((g: Json) => g.period_month === gap.period_month && g.site_id === gap.site_id),
    ).toMatchObject({
      kind: 'hours_not_in_payroll',
      timesheet_hours: '200.50',
      step: { kind: 'recalculate_payroll' },
    });
    expect((await findir.put(path, { hours: '745' }, 'k-2')).status).toBe(422);
  });
});

describe('a settlement without sheets', () => {
  // People who never got into a pay sheet, found in the seed by what they owe.
  const withoutSheets = () => {
    const state = fake.server.state();
    const inSheets = new Set(state.store('payroll').sheets.flatMap((s) => s.persons.map((p) => p.employee_id)));
    const open = state.store('losses').debts.filter((d) => d.is_blocking);
    return state
      .store('people')
      .employees.filter((e) => !inSheets.has(e.id))
      .map((e) => ({ id: e.id, fired: e.status === 'fired', owes: open.filter((d) => d.employee_id === e.id) }));
  };

  it.each([
    ['a dismissed person with a blocking debt', (p: Person) => p.fired && p.owes.length > 0, /, но за ним долг .+ Расчёт заблокирован, пока по каждому долгу не принято решение/],
    ['a working person who owes', (p: Person) => !p.fired && p.owes.length > 0, /\. За ним числится долг /],
    ['a person who owes nothing', (p: Person) => p.owes.length === 0, /^У сотрудника нет ни одной ведомости: рассчитывать пока нечего$/],
  ])('carries the debts of %s and names them', async (_name, pick, reason) => {
    const person = withoutSheets().find(pick);
    expect(person).toBeTruthy();
    const doc = (await (await as('findir')).get(`/api/v1/payslip/${person!.id}/period`)).body;
    expect(doc).toMatchObject({ period: null, blocks: [], totals: [] });
    expect(doc.empty_reason).toMatch(reason);
    expect(doc.debts.map((d: Json) => [d.debt_type, d.outstanding]).sort()).toEqual(
      person!.owes.map((d) => [d.debt_type, d.outstanding]).sort(),
    );
    const total = person!.owes.reduce((n, d) => n + d.outstanding, 0);
    if (total > 0) expect(doc.empty_reason).toContain(`${Math.round(total / 100).toLocaleString('ru-RU').replace(/\u00a0/g, ' ')} ₽`);
    for (const t of person!.owes.filter((d) => d.debt_type === 'ticket'))
      expect(doc.tickets.map((l: Json) => l.debt_id)).toContain(t.id);
  });
});

interface Person {
  id: string;
  fired: boolean;
  owes: { debt_type: string; outstanding: number }[];
}
