// @vitest-environment node
// The losses area over real HTTP: month plans by schedule, opening balances that write nothing on
// a dry run and ask whose debt a namesake's line is, uniform prices in time, the uniform issue
// that gives one debt per key, and travel tickets that agree with their debts (the compensation
// within the settings' limit, "at once" only when the debt is withheld at once).
import { describe, expect, it } from 'vitest';
import { lossesStore } from './losses.area';
import { serverForTests } from '../core/test-client';
import { peopleStore } from './people.area';

const fake = serverForTests();

const firstLegalEntity = () => fake.server.state().store('org').legalEntities[0]!.id as string;

describe('debts', () => {
  it.each([
    ['percent_of_payout', 20, null, '20 % от выплаты'],
    ['manual', null, 0, 'удерживается вручную'],
    ['per_payroll', 100_000, 100_000, '1 000 ₽ в месяц'],
    ['equal_parts', 3, 190_000, 'равными долями за 3 месяца'],
  ])('plans the month of a %s schedule', async (type, value, plan, note) => {
    const findir = await fake.as('findir');
    const debt = await findir.put('/api/v1/debts/debt-001/schedule', {
      schedule_type: type,
      schedule_value: value,
      basis: 'Заявление',
    });
    expect(debt.status).toBe(200);
    expect(debt.body).toMatchObject({ month_plan: plan, schedule_note: note, initial_amount: 570_000 });
  });

  it('takes the type default for an empty sum a month, refuses it without one, and replays a key', async () => {
    const findir = await fake.as('findir');
    const body = (debt_type: string) => ({
      employee_id: 'emp-0001',
      legal_entity_id: firstLegalEntity(),
      debt_type,
      initial_amount: 500_000,
      schedule_type: 'per_payroll',
      schedule_value: null,
      basis: 'штраф за пропуск',
    });
    const made = await findir.post('/api/v1/debts', body('uniform'), 'key-1');
    expect(made.status).toBe(200);
    expect(made.body).toMatchObject({ schedule_value: 100_000, month_plan: 100_000 });
    const again = await findir.post('/api/v1/debts', body('uniform'), 'key-1');
    expect(again.body.id).toBe(made.body.id);
    const refused = await findir.post('/api/v1/debts', body('fine'));
    expect(refused.status).toBe(422);
    expect(refused.body.fields).toHaveProperty('schedule_value');
  });

  it('refuses a decision without its basis and writes nothing', async () => {
    const director = await fake.as('director');
    const refused = await director.post('/api/v1/debts/debt-002/decision', {
      decision: 'write_off',
      basis: '',
    });
    expect(refused.status).toBe(422);
    expect(lossesStore(fake.server.state()).decisions.filter((d) => d.debt_id === 'debt-002')).toEqual([]);
    const written = await director.post('/api/v1/debts/debt-002/write-off', { basis: 'Уехал, связи нет' });
    expect(written.body).toMatchObject({ decision: 'write_off', amount: 1_500_000 });
    const report = await director.get(`/api/v1/reports/losses?year=2026&month=8`);
    expect(report.body.by_decider.map((c: { title: string }) => c.title)).toContain(
      'Орлов Геннадий Петрович',
    );
  });

  it('keeps has_debt in line with the debts', async () => {
    const store = peopleStore(fake.server.state());
    for (const e of store.employees)
      expect(e.has_debt).toBe(
        lossesStore(fake.server.state()).debts.some((d) => d.employee_id === e.id && d.is_blocking),
      );
  });
});

describe('opening balances', () => {
  it('writes nothing on a dry run and asks whose line a namesake has', async () => {
    const findir = await fake.as('findir');
    const namesakes = Object.values(
      peopleStore(fake.server.state()).employees.reduce<Record<string, string[]>>((acc, e) => {
        const key = `${e.last_name} ${e.first_name[0]}.${e.middle_name ? ` ${e.middle_name[0]}.` : ''}`;
        (acc[key] ??= []).push(e.id);
        return acc;
      }, {}),
    );
    const both = Object.entries(
      peopleStore(fake.server.state()).employees.reduce<Record<string, number>>(
        (acc, e) => ((acc[e.last_name] = (acc[e.last_name] ?? 0) + 1), acc),
        {},
      ),
    ).find(([, n]) => n === 2)![0];
    expect(namesakes.length).toBeGreaterThan(0);
    const before = (await findir.get('/api/v1/debts')).body.items;
    const body = {
      legal_entity_id: 'le-1',
      basis: 'Таблица остатков',
      dry_run: true,
      rows: [
        { line: 'Иванов С. П. 5 700', name: 'Иванов С. П.', debt_type: 'uniform', amount: 570_000 },
        { line: `${both} 1 000`, name: both, debt_type: 'loan', amount: 100_000 },
        { line: 'Несуществующий А. А.', name: 'Несуществующий А. А.', debt_type: 'loan', amount: 100_000 },
      ],
    };
    const plan = await findir.post('/api/v1/debts/opening-balances', body);
    expect(plan.body.rows.map((r: { state: string }) => r.state)).toEqual([
      'ready',
      'ambiguous',
      'not_found',
    ]);
    expect(plan.body.rows[1].candidates).toHaveLength(2);
    expect((await findir.get('/api/v1/debts')).body.items).toEqual(before);

    body.rows[1] = {
      ...body.rows[1]!,
      employee_id: plan.body.rows[1].candidates[0].employee_id,
    } as (typeof body.rows)[number];
    const again = await findir.post('/api/v1/debts/opening-balances', body);
    expect(again.body.rows[1].state).toBe('ready');
    const written = await findir.post('/api/v1/debts/opening-balances', { ...body, dry_run: false });
    expect(written.body.rows.map((r: { state: string }) => r.state)).toEqual([
      'written',
      'written',
      'not_found',
    ]);
    expect((await findir.get('/api/v1/debts/opening-balances')).body).toMatchObject({
      migrated: true,
      debts: 2,
    });
  });
});

describe('uniform', () => {
  it('gives one issue and one debt for two presses with one key, and refuses an issue without a key', async () => {
    const hr = await fake.as('hr');
    const body = {
      employee_id: 'emp-0002',
      legal_entity_id: 'le-1',
      lines: [{ quantity: 1, uniform_item_id: 'ui-3' }],
    };
    const debtsBefore = lossesStore(fake.server.state()).debts.length;
    const a = await hr.post('/api/v1/uniform/issues', body, 'issue-1');
    const b = await hr.post('/api/v1/uniform/issues', body, 'issue-1');
    expect(b.body).toEqual(a.body);
    expect(a.body.total_amount).toBe(120_000);
    expect(lossesStore(fake.server.state()).debts.length).toBe(debtsBefore + 1);
    expect((await hr.post('/api/v1/uniform/issues', body)).status).toBe(428);
  });

  it('returns the earlier price to its days when a later line is cancelled', async () => {
    const admin = await fake.as('admin');
    const prices = (await admin.get('/api/v1/uniform/items/ui-1/prices')).body.items;
    expect(prices.map((p: { price: number }) => p.price)).toEqual([450_000, 380_000]);
    const cancelled = await admin.post('/api/v1/uniform/items/ui-1/prices/up-1-2/cancel', {
      reason: 'Ошибка в прайсе',
    });
    expect(cancelled.body.price).toBe(380_000);
    expect((await admin.get('/api/v1/uniform/items/ui-1/prices')).body.items[0]).toMatchObject({
      cancelled: true,
      cancel_reason: 'Ошибка в прайсе',
    });
    expect(
      (await admin.post('/api/v1/uniform/items/ui-1/prices/up-1-1/cancel', { reason: 'и эта' })).status,
    ).toBe(409);
  });

  it('keeps a new item’s first price from the named day, by its author, offered to the issue form at once', async () => {
    const admin = await fake.as('admin');
    const made = await admin.post('/api/v1/uniform/items', {
      title: 'Ботинки зимние',
      price: 1_614_100,
      price_since: '2025-08-14',
    });
    expect(made.body).toMatchObject({ price: 1_614_100, price_since: '2025-08-14', issues_count: 0 });
    const prices = (await admin.get(`/api/v1/uniform/items/${made.body.id}/prices`)).body.items;
    expect(prices).toMatchObject([{ effective_from: '2025-08-14', author: 'Волков Дмитрий Алексеевич' }]);
    const offered = (await (await fake.as('hr')).get('/api/v1/uniform/items')).body.items;
    expect(offered.map((i: { title: string }) => i.title)).toContain('Ботинки зимние');
  });
});

describe('travel tickets', () => {
  const LIMIT = 1_500_000;
  type Ticket = {
    price: number;
    outstanding: number;
    debt_id: string | null;
    compensation_applied: boolean;
    compensation_amount: number;
    deduct_at_once: boolean;
  };
  /** The ticket of a person as the card reads it, checked against the debt the card shows beside it. */
  async function agreed(employeeId: string): Promise<Ticket> {
    const findir = await fake.as('findir');
    const t: Ticket = (await findir.get(`/api/v1/employees/${employeeId}/ticket`)).body;
    const debts = (await findir.get(`/api/v1/employees/${employeeId}/debts`)).body.items;
    const debt = debts.find((d: { id: string }) => d.id === t.debt_id);
    expect(t.compensation_amount).toBeLessThanOrEqual(LIMIT);
    expect(t.compensation_applied).toBe(t.compensation_amount > 0);
    if (debt) {
      expect([employeeId, debt.initial_amount]).toEqual([employeeId, t.price - t.compensation_amount]);
      expect(t.outstanding).toBe(debt.outstanding);
      if (debt.is_blocking)
        expect([employeeId, debt.schedule_type === 'full_at_once']).toEqual([employeeId, t.deduct_at_once]);
    } else expect(t.outstanding).toBe(0);
    // Never shown compensated while the whole price is still owed.
    expect(t.compensation_applied && t.outstanding === t.price).toBe(false);
    return t;
  }
  const tickets = () => lossesStore(fake.server.state()).tickets;
  const person = (id: string) => peopleStore(fake.server.state()).employees.find((e) => e.id === id)!;

  it('agrees with its debt for every seeded ticket', async () => {
    expect(tickets().length).toBeGreaterThan(10);
    for (const t of tickets()) await agreed(t.employee_id);
    // One dearer than the limit is compensated by the limit and owes the rest.
    const dear = tickets().find((t) => t.price > LIMIT && t.compensation > 0)!;
    expect(await agreed(dear.employee_id)).toMatchObject({
      compensation_amount: LIMIT,
      outstanding: dear.price - LIMIT,
    });
  });

  it.each([
    ['a firing leaves the monthly withholding and the ticket saying so', 'fire', null],
    ['an early leave without a confirmed reason withdraws the compensation', 'leave', false],
    ['an early leave with a confirmed reason keeps the compensation', 'leave', true],
  ] as const)('%s', async (_name, what, confirmed) => {
    // A working person whose ticket above the limit is compensated and owed by the month.
    const t = tickets().find(
      (x) => x.price > LIMIT && x.compensation > 0 && person(x.employee_id).status !== 'fired',
    )!;
    const before = await agreed(t.employee_id);
    expect(before.deduct_at_once).toBe(false);
    const answer =
      what === 'fire'
        ? await (
            await fake.as('hr')
          ).post(`/api/v1/employees/${t.employee_id}/fire`, {
            fired_at: '2026-08-14',
            reason: 'По собственному желанию',
          })
        : await (
            await fake.as('findir')
          ).post(`/api/v1/employees/${t.employee_id}/early-leave`, {
            left_at: '2026-08-10',
            reason: 'Уехал до конца вахты',
            reason_confirmed: confirmed,
          });
    expect(answer.status).toBe(200);
    const after = await agreed(t.employee_id);
    if (confirmed)
      expect(after).toMatchObject({
        deduct_at_once: false,
        compensation_amount: before.compensation_amount,
        outstanding: before.outstanding,
      });
    else if (what === 'fire')
      expect(after).toMatchObject({ deduct_at_once: false, outstanding: before.outstanding });
    else
      expect(after).toMatchObject({
        deduct_at_once: true,
        compensation_applied: false,
        outstanding: t.price,
      });
  });
});
