// @vitest-environment node
// The timesheets of the fake server over real HTTP with the time-keeper's account: a month never
// started, "0" kept apart from not marked, month totals that clear day hours but never other
// people's totals, the entry mode erasing the other mode, versions, closing by the time-keeper and
// reopening by the administrator only, and one person's month total with its key and its refusals.
import { describe, expect, it } from 'vitest';
import auth from './auth.area';
import org from './org.area';
import people from './people.area';
import { serverForTests, testClient, type Json } from '../core/test-client';
import { createFakeServer } from '../server';
import timesheet from './timesheet.area';

const fake = serverForTests();
const { as } = fake;

const JULY = '?year=2026&month=7';
const grid = async (site: string, month = JULY) =>
  (await (await as('timekeeper')).get(`/api/v1/timesheets/${site}/grid${month}`)).body;
const dayHours = (g: Json) =>
  g.rows.flatMap((r: Json) => r.cells).filter((c: Json) => c.hours !== null).length;

describe('the month and its cells', () => {
  it('answers a month never started with no id and no shift, and repeats no day in it', async () => {
    const g = await grid('site-002', '?year=2026&month=10');
    expect(g.period.id).toBeNull();
    expect(g.period.totals.has_any_shift).toBe(false);
    expect(g.rows.every((r: Json) => r.month_total_hours === null && r.total_hours === '0.00')).toBe(true);
    const copied = await (
      await as('timekeeper')
    ).post('/api/v1/timesheets/site-002/copy-day?year=2026&month=10', { source_date: null });
    expect(copied.body).toMatchObject({ source_date: null, filled: 0 });
  });

  it('keeps a worked cell with "0" hours apart from a cell not marked', async () => {
    const before = await grid('site-002');
    const row = before.rows[0];
    const free = row.cells.find((c: Json) => c.hours === null)!;
    const written = await (
      await as('timekeeper')
    ).put(`/api/v1/timesheets/site-002/cell${JULY}`, {
      assignment_id: row.assignment_id,
      work_date: free.work_date,
      hours: '0',
      mark: 'worked',
    });
    expect(written.status).toBe(200);
    const cell = written.body.rows[0].cells.find((c: Json) => c.work_date === free.work_date);
    expect(cell).toMatchObject({ hours: '0.00', mark: 'worked' });
    expect(written.body.rows[0].cells.some((c: Json) => c.hours === null)).toBe(true);
  });

  it('takes hours typed with a decimal comma and refuses a number in another notation', async () => {
    const row = (await grid('site-002')).rows[0];
    const free = row.cells.find((c: Json) => c.hours === null)!;
    const put = async (hours: string) =>
      (await as('timekeeper')).put(`/api/v1/timesheets/site-002/cell${JULY}`, {
        assignment_id: row.assignment_id,
        work_date: free.work_date,
        hours,
        mark: 'worked',
      });
    const comma = await put('7,5');
    expect(comma.status).toBe(200);
    expect(comma.body.rows[0].cells.find((c: Json) => c.work_date === free.work_date).hours).toBe('7.50');
    expect((await put('1e1')).status).toBe(422);
  });
});

describe('month totals and the entry mode', () => {
  it('clears the day hours of the site but never the month totals of people left out of the list', async () => {
    const tk = await as('timekeeper');
    const before = await grid('site-002');
    expect(before.period.entry_mode).toBe('by_shift');
    expect(dayHours(before)).toBeGreaterThan(0);
    const [a, b] = before.rows;
    const first = await tk.put(`/api/v1/timesheets/site-002/month-totals${JULY}`, [
      { assignment_id: a.assignment_id, hours: '100' },
    ]);
    expect(first.body.period.entry_mode).toBe('month_total');
    expect(dayHours(first.body)).toBe(0);
    const second = await tk.put(`/api/v1/timesheets/site-002/month-totals${JULY}`, [
      { assignment_id: b.assignment_id, hours: '50.5' },
    ]);
    const byId = (id: string) => second.body.rows.find((r: Json) => r.assignment_id === id);
    expect(byId(a.assignment_id).month_total_hours).toBe('100.00');
    expect(byId(b.assignment_id).month_total_hours).toBe('50.50');
    expect(second.body.period.totals.fact).toBe('150.50');
  });

  it('erases the hours of the other mode when the mode changes', async () => {
    const tk = await as('timekeeper');
    const totals = await grid('site-001');
    expect(totals.rows.some((r: Json) => r.month_total_hours !== null)).toBe(true);
    const toShifts = await tk.put(`/api/v1/timesheets/site-001/entry-mode${JULY}&mode=by_shift`);
    expect(toShifts.body.rows.every((r: Json) => r.month_total_hours === null)).toBe(true);
    const byShift = await grid('site-002');
    const toTotals = await tk.put(`/api/v1/timesheets/site-002/entry-mode${JULY}&mode=month_total`);
    expect(dayHours(byShift)).toBeGreaterThan(0);
    expect(dayHours(toTotals.body)).toBe(0);
  });
});

describe('versions, closing and reopening', () => {
  it('refuses a note with a stale version and writes nothing', async () => {
    const tk = await as('timekeeper');
    const g = await grid('site-001');
    const ok = await tk.put(`/api/v1/timesheets/site-001/note${JULY}`, {
      note: 'Замена 12-го',
      version: g.period.version,
    });
    expect(ok.body.period).toMatchObject({ note: 'Замена 12-го', note_author: 'Белова Светлана Игоревна' });
    const stale = await tk.put(`/api/v1/timesheets/site-001/note${JULY}`, {
      note: 'Другое',
      version: g.period.version,
    });
    expect(stale.status).toBe(409);
    expect((await grid('site-001')).period.note).toBe('Замена 12-го');
  });

  it('keeps a closed month shut until the administrator reopens it on a basis', async () => {
    const tk = await as('timekeeper');
    const admin = await as('admin');
    const JUNE = '?year=2026&month=6';
    const closed = await grid('site-001', JUNE);
    expect(closed).toMatchObject({ can_edit: false, period: { status: 'closed' } });
    const row = closed.rows[0];
    const write = [{ assignment_id: row.assignment_id, hours: '10' }];
    expect((await tk.put(`/api/v1/timesheets/site-001/month-totals${JUNE}`, write)).status).toBe(409);
    // «Переоткрыть может только администратор»: the time-keeper closes months, never reopens them.
    const byTimekeeper = await tk.post(`/api/v1/timesheets/site-001/reopen${JUNE}`, {
      version: closed.period.version,
      basis: 'Ошибка в часах',
    });
    expect(byTimekeeper.status).toBe(403);
    const noBasis = await admin.post(`/api/v1/timesheets/site-001/reopen${JUNE}`, {
      version: closed.period.version,
      basis: ' ',
    });
    expect(noBasis.status).toBe(422);
    const reopened = await admin.post(`/api/v1/timesheets/site-001/reopen${JUNE}`, {
      version: closed.period.version,
      basis: 'Ошибка в часах',
    });
    expect(reopened.body.period).toMatchObject({ status: 'draft', reopen_basis: 'Ошибка в часах' });
    expect((await tk.put(`/api/v1/timesheets/site-001/month-totals${JUNE}`, write)).status).toBe(200);
  });
});

describe('one person’s month total', () => {
  const path = (site: string, employee: string, month: string) =>
    `/api/v1/timesheets/${site}/employees/${employee}/month-hours${month}`;

  it('writes the total with its key, answers a repeat with the first result, and says there is no sheet', async () => {
    const tk = await as('timekeeper');
    const AUGUST = '?year=2026&month=8';
    const first = await tk.put(path('site-001', 'emp-0001', AUGUST), { hours: '60' }, 'hours-1');
    expect(first.status).toBe(200);
    expect(first.body).toMatchObject({
      hours: '60.00',
      entry_mode: 'month_total',
      payroll: null,
      over_norm: false,
    });
    const repeat = await tk.put(path('site-001', 'emp-0001', AUGUST), { hours: '70' }, 'hours-1');
    expect(repeat.body.hours).toBe('60.00');
    const july = await tk.put(path('site-001', 'emp-0001', JULY), { hours: '200' }, 'hours-2');
    expect(july.body.payroll).toMatchObject({
      payroll_id: 'pr-2026-07-site-001',
      person_in_payroll: true,
      recalc_needed: true,
    });
  });

  it('says there is no sheet on a server without the pay sheets, while a full server beside it does', async () => {
    const bare = await createFakeServer({ seed: 1, today: '2026-08-14', areas: [auth, org, people, timesheet] });
    try {
      const alone = await (await testClient(bare).as('timekeeper')).put(path('site-001', 'emp-0001', JULY), { hours: '200' }, 'hours-4');
      expect(alone.status).toBe(200);
      expect(alone.body.payroll).toBeNull();
      const full = await (await as('timekeeper')).put(path('site-001', 'emp-0001', JULY), { hours: '200' }, 'hours-4');
      expect(full.body.payroll).toMatchObject({ payroll_id: 'pr-2026-07-site-001', recalc_needed: true });
    } finally {
      await bare.close();
    }
  });

  it('refuses a person whose hours are marked by shifts', async () => {
    const g = await grid('site-002');
    const employee = g.rows.find((r: Json) => r.cells.some((c: Json) => c.hours !== null)).employee_id;
    const answer = await (
      await as('timekeeper')
    ).put(path('site-002', employee, JULY), { hours: '60' }, 'hours-3');
    expect(answer.status).toBe(409);
    expect(answer.body.code).toBe('hours_by_shifts');
  });
});
