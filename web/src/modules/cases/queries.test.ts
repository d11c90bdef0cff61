// @vitest-environment jsdom
// The assembly of the cases queue against a scripted server: which sources each set of rights
// asks, that they go out together, the thresholds and wording of each case, the soft on-shift
// source, the official step, and what an empty queue says was looked at.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { чтоПроверено, источникиПоПравам, собрать, type ИсточникиДел } from './queries';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
});
afterEach(() => vi.unstubAllGlobals());

const СЕЙЧАС = new Date(2026, 11, 17, 9, 0);
const list = <T>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-12-17T09:00:00Z',
});
const ВСЕ: ИсточникиДел = { подотчёт: true, люди: true, контур: true, тарифы: true, безПоста: true };
const НИЧЕГО: ИсточникиДел = { подотчёт: false, люди: false, контур: false, тарифы: false, безПоста: false };

const person = (name: string, days: number | null, balance: number, is_active = true) => ({
  id: `p-${name}`,
  employee_id: `e-${name}`,
  employee_name: name,
  is_active,
  oldest_unreported_days: days,
  balance: { unconfirmed_balance: balance },
});
const claim = (amount: number) => ({ id: `c-${amount}`, amount, status: 'submitted' });
const period = (id: string, status: string) => ({ id, status, title: '15.11.2026 — 14.12.2026' });
const preview = (unpaid: number, carryPeople: number) => ({
  unpaid_tranches: unpaid,
  unpaid_total: unpaid * 100_00,
  carry_rows: carryPeople === 0 ? 0 : carryPeople + 1,
  carry_people: carryPeople,
  carry_total: 5_000_00,
});

/** A server with one case of every kind. */
function всеДела() {
  server.on('GET /api/v1/accountable/claims', list([claim(1_500_50), claim(2_000_25)]));
  server.on(
    'GET /api/v1/accountable/persons',
    list([person('Иванов', 23, 100_00), person('Петров', 23, 50_00)]),
  );
  server.on('GET /api/v1/official/periods', list([period('op-12', 'open'), period('op-11', 'closed')]));
  server.on('GET /api/v1/official/periods/op-12/close-preview', preview(3, 2));
  server.on('GET /api/v1/employees', list([{ id: 'e1' }, { id: 'e2' }], 501));
  server.on('GET /api/v1/assignments/incomplete-rate', { items: [{}, {}, {}], total: 3, employees: 2 });
  server.on('GET /api/v1/assignments/on-shift-unassigned', { items: [{ employee_id: 'e9' }], total: 1 });
}

describe('источникиПоПравам', () => {
  it.each([
    ['no rights', [], НИЧЕГО],
    ['money only', ['core.accountable.view'], { ...НИЧЕГО, подотчёт: true }],
    ['official only', ['core.dashboard.view', 'core.official.view'], { ...НИЧЕГО, контур: true }],
    ['edit without the timesheet', ['core.employee.edit'], НИЧЕГО],
    ['timesheet without edit', ['core.timesheet.view', 'core.employee.view'], { ...НИЧЕГО, люди: true }],
    [
      'the deputy',
      ['core.employee.view', 'core.employee.edit', 'core.timesheet.view', 'core.rate.view'],
      { ...НИЧЕГО, люди: true, тарифы: true, безПоста: true },
    ],
  ])('%s', (_name, rights, expected) => {
    expect(источникиПоПравам(rights)).toEqual(expected);
  });
});

describe('собрать', () => {
  it('builds every kind in weight order, with the exact links, counts and sums', async () => {
    всеДела();
    const сводка = await собрать(ВСЕ, СЕЙЧАС);
    expect(сводка.дела.map((д) => [д.код, д.вес])).toEqual([
      ['unreported_overdue', 200],
      ['on_shift_unassigned', 195],
      ['rate_missing', 190],
      ['debt_after_dismissal', 180],
      ['official_unpaid', 150],
      ['official_carry', 120],
      ['claims_submitted', 100],
    ]);
    const по = Object.fromEntries(сводка.дела.map((д) => [д.код, д]));
    expect(по.rate_missing).toMatchObject({
      сколько: 2,
      сумма: null,
      адрес: '/payroll/sheets?f.period=2026-11&p=sheet-tariff:2026-11',
    });
    expect(по.rate_missing!.пояснение).toContain('Ноябрь 2026: начислять этим людям');
    expect(по.rate_missing!.пояснение).toContain('Ведомость их не посчитает');
    expect(по.on_shift_unassigned!.адрес).toBe('/payroll/timesheet?p=ts-unassigned:all');
    // The answer's total, not the 500 rows a capped request can carry.
    expect(по.debt_after_dismissal).toMatchObject({
      сколько: 501,
      сумма: null,
      адрес: '/people/employees?f.debt=true&f.status=fired',
    });
    expect(по.claims_submitted).toMatchObject({ сколько: 2, сумма: 3_500_75, адрес: '/money/claims' });
    expect(по.unreported_overdue).toMatchObject({ сколько: 2, сумма: 150_00, адрес: '/money/accountable' });
    expect(по.unreported_overdue!.заголовок).toBe('Не отчитались дольше 14\u00a0дней');
    // A tie keeps the first of the list, and the days agree with their noun.
    expect(по.unreported_overdue!.пояснение).toMatch(/^Дольше всех — Иванов, 23\u00a0дня\./);
    expect(по.official_unpaid).toMatchObject({ сколько: 3, сумма: 300_00, адрес: '/payroll/official' });
    // the rows the closing carries, as the official page counts them, not the people
    expect(по.official_carry).toMatchObject({ сколько: 3, сумма: 5_000_00, единица: ['строка', 'строки', 'строк'] });
    expect(по.official_unpaid!.пояснение).toContain('Период 15.11.2026 — 14.12.2026:');
    expect(сводка.безПостаПроверен).toBe(true);
    expect(сводка.generated_at).toBe(СЕЙЧАС.toISOString());
  });

  it('asks exactly what each source needs', async () => {
    всеДела();
    await собрать(ВСЕ, СЕЙЧАС);
    const q = (route: string) => Object.fromEntries(server.callsTo(route)[0]!.query);
    expect(q('GET /api/v1/accountable/claims')).toEqual({ status: 'submitted' });
    // the desk's own request: the case counts the very rows the desk lists
    expect(q('GET /api/v1/accountable/persons')).toEqual({});
    expect(q('GET /api/v1/official/periods')).toEqual({});
    expect(q('GET /api/v1/employees')).toEqual({ status: 'fired', has_debt: 'true', limit: '500' });
    expect(q('GET /api/v1/assignments/incomplete-rate')).toEqual({ year: '2026', month: '11' });
    expect(q('GET /api/v1/assignments/on-shift-unassigned')).toEqual({});
  });

  it('sends the sources together, before any of them has answered', async () => {
    всеДела();
    let отпустить!: () => void;
    const держим = new Promise<void>((r) => (отпустить = r));
    server.on('GET /api/v1/accountable/claims', () => держим.then(() => list([])));
    const идёт = собрать(ВСЕ, СЕЙЧАС);
    await vi.waitFor(() => expect(server.calls.length).toBe(6));
    отпустить();
    await идёт;
  });

  it('asks nothing a right does not open, and the official step only for an open period', async () => {
    всеДела();
    server.on('GET /api/v1/official/periods', list([period('op-11', 'closed')]));
    const сводка = await собрать({ ...НИЧЕГО, контур: true }, СЕЙЧАС);
    expect(сводка.дела).toEqual([]);
    expect(server.calls.map((c) => c.path)).toEqual(['/api/v1/official/periods']);
    expect(сводка.безПостаПроверен).toBe(false);
  });

  it.each([
    ['14 days and a positive balance count', 14, 1, true, 1],
    ['a switched-off person still holding money counts', 37, 1_000_00, false, 1],
    ['13 days do not', 13, 100_00, true, 0],
    ['a zero balance does not', 30, 0, true, 0],
    ['a negative balance does not', 30, -500_00, true, 0],
    ['nothing open does not', null, 100_00, true, 0],
  ])('unreported money: %s', async (_name, days, balance, active, count) => {
    server.on('GET /api/v1/accountable/claims', list([]));
    server.on('GET /api/v1/accountable/persons', list([person('Сидоров', days, balance, active)]));
    const сводка = await собрать({ ...НИЧЕГО, подотчёт: true }, СЕЙЧАС);
    expect(сводка.дела.filter((д) => д.код === 'unreported_overdue').length).toBe(count);
  });

  it('one person without a rate is spoken of in the singular', async () => {
    server.on('GET /api/v1/assignments/incomplete-rate', { items: [{}, {}], total: 2, employees: 1 });
    const [дело] = (await собрать({ ...НИЧЕГО, тарифы: true }, СЕЙЧАС)).дела;
    expect(дело!.пояснение).toContain('начислять этому человеку');
    expect(дело!.пояснение).toContain('Ведомость его не посчитает');
  });

  it('a failing on-shift list removes only its case; any other failure fails the queue', async () => {
    всеДела();
    server.on(
      'GET /api/v1/assignments/on-shift-unassigned',
      { code: 'not_found', message: 'Нет такого адреса' },
      404,
    );
    const сводка = await собрать(ВСЕ, СЕЙЧАС);
    expect(сводка.дела.map((д) => д.код)).not.toContain('on_shift_unassigned');
    expect(сводка.дела).toHaveLength(6);
    expect(сводка.безПостаПроверен).toBe(false);

    server.on('GET /api/v1/official/periods/op-12/close-preview', { code: 'internal', message: 'Сбой' }, 500);
    await expect(собрать(ВСЕ, СЕЙЧАС)).rejects.toMatchObject({ status: 500 });
  });

  it('never shows a case of zero', async () => {
    server.on('GET /api/v1/accountable/claims', list([]));
    server.on('GET /api/v1/accountable/persons', list([]));
    server.on('GET /api/v1/official/periods', list([period('op-12', 'open')]));
    server.on('GET /api/v1/official/periods/op-12/close-preview', preview(0, 0));
    server.on('GET /api/v1/employees', list([], 0));
    server.on('GET /api/v1/assignments/incomplete-rate', { items: [], total: 0, employees: 0 });
    server.on('GET /api/v1/assignments/on-shift-unassigned', { items: [], total: 0 });
    expect((await собрать(ВСЕ, СЕЙЧАС)).дела).toEqual([]);
  });
});

describe('чтоПроверено', () => {
  const КОНЕЦ = 'Здесь появится всё, что потребует внимания, — сразу с числом и суммой.';
  it.each([
    ['official only, capitalised', { ...НИЧЕГО, контур: true }, true, `Непроведённых траншей нет. ${КОНЕЦ}`],
    ['nothing permitted', НИЧЕГО, true, КОНЕЦ],
    [
      'the posts clause only when the list answered',
      { ...НИЧЕГО, люди: true, безПоста: true },
      false,
      `Долгов за уволенными в программе нет. ${КОНЕЦ}`,
    ],
    [
      'every clause in order',
      ВСЕ,
      true,
      'Непринятых чеков и зависших денег в полях нет, долгов за уволенными в программе нет, ' +
        'непроведённых траншей нет, тариф за прошлый месяц заполнен у всех, все люди на вахте стоят на постах. ' +
        КОНЕЦ,
    ],
  ])('%s', (_name, sources, answered, text) => {
    expect(чтоПроверено(sources, answered)).toBe(text);
  });
});
