// @vitest-environment node
// The pay sheets and payout marks of the fake server over real HTTP with the seeded accounts:
// not calculated is not a calculated zero, the official split is null for a role that may not
// see it, stale versions and a changed total refuse and write nothing, generation and payout marks
// (and a single sheet and an added row) replay by key, typed cells only go to input columns, marking
// paid writes the marks, every calculated person's steps come to the total in the sheet's own
// columns, and the form people sign carries the requisites, the number and the totals.
import { describe, expect, it } from 'vitest';
import {
  ЕЩЁ_НЕ_СЧИТАЛИ,
  НЕТ_ТАБЕЛЯ,
  НИКОГО_НЕ_НАЗНАЧИЛИ,
  разобратьПричины,
} from '../../../src/modules/payroll/sheets/причины-списка';
import { каскад } from '../../../src/modules/payroll/sheets/panels/человек';
import { serverForTests, type Json } from '../core/test-client';
import { cellText, readWorkbook, type ReadSheet } from '../core/xlsx-read';

const fake = serverForTests();
const { as } = fake;

const JULY = '?year=2026&month=7';

/** Kopecks as the roubles a workbook cell holds. */
const rub = (kopecks: number) => (kopecks / 100).toFixed(2);

async function registry(login = 'findir'): Promise<Json[]> {
  return (await (await as(login)).get(`/api/v1/payroll${JULY}`)).body.items;
}

describe('calculated or not', () => {
  it('tells a sheet never calculated from a sheet calculated to zero', async () => {
    const sheets = await registry();
    const never = sheets.find((s) => s.calculated_employees === 0 && s.totals.employees_count > 0)!;
    const zero = sheets.find((s) => s.calculated_employees > 0 && s.totals.total_payout === 0)!;
    expect(never.totals.total_payout).toBe(0);
    expect(never.zero_reason).toBe(ЕЩЁ_НЕ_СЧИТАЛИ);

    const findir = await as('findir');
    const neverGrid = (await findir.get(`/api/v1/payroll/${never.id}`)).body;
    const zeroGrid = (await findir.get(`/api/v1/payroll/${zero.id}`)).body;
    expect(neverGrid.calculated).toBe(false);
    expect(neverGrid.employees.every((e: Json) => e.calculated_at === null)).toBe(true);
    expect(zeroGrid.calculated).toBe(true);
    expect(zeroGrid.employees.every((e: Json) => e.calculated_at !== null && e.total_payout === 0)).toBe(true);
  });
});

describe('why a sheet holds no money', () => {
  it('speaks only the phrases the registry knows, so its reason lines appear in the demo', async () => {
    const known = new Set<string>([НИКОГО_НЕ_НАЗНАЧИЛИ, НЕТ_ТАБЕЛЯ, ЕЩЁ_НЕ_СЧИТАЛИ]);
    const said: string[] = [];
    for (const month of [5, 6, 7]) {
      const items: Json[] = (await (await as('findir')).get(`/api/v1/payroll?year=2026&month=${month}`)).body.items;
      for (const s of items) if (s.zero_reason != null) said.push(s.zero_reason);
      if (month === 7) {
        const common = разобратьПричины(items as never).общие;
        // a known phrase is told by its own summary line, never as the server's raw words
        expect(common.find((c) => c.текст === ЕЩЁ_НЕ_СЧИТАЛИ)?.сводка).toMatch(/всё для расчёта есть, но его ещё не проводили\.$/);
      }
    }
    expect(said.length).toBeGreaterThan(0);
    expect(said.filter((phrase) => !known.has(phrase))).toEqual([]);
  });
});

describe('who sees the official split', () => {
  it('answers null (the key kept) to a role without the official contour, with the same totals', async () => {
    const path = '/api/v1/payroll/pr-2026-07-site-001';
    const finance = (await (await as('findir')).get(path)).body;
    const deputy = (await (await as('deputy')).get(path)).body;
    expect(finance.employees.some((e: Json) => e.official_paid > 0)).toBe(true);
    for (const e of deputy.employees) {
      expect(e).toHaveProperty('official_paid', null);
      expect(e).toHaveProperty('official_rest', null);
    }
    expect(deputy.totals).toEqual(finance.totals);
  });
});

describe('refusals that write nothing', () => {
  it('refuses cells sent with a stale calculation version', async () => {
    const findir = await as('findir');
    const path = '/api/v1/payroll/pr-2026-07-site-001/employees/emp-0001/cells';
    const cell = { column_code: 'bonus', amount: 500_000, basis: null };
    const first = await findir.put(path, { cells: [cell], version: 1 });
    expect(first.status).toBe(200);
    expect(first.body.amounts.bonus).toBe(500_000);
    expect(first.body.explain.at(-1).direction).toBe('total');

    const stale = await findir.put(path, { cells: [{ ...cell, amount: 900_000 }], version: 1 });
    expect(stale.status).toBe(409);
    const grid = (await findir.get('/api/v1/payroll/pr-2026-07-site-001')).body;
    expect(grid.employees.find((e: Json) => e.employee_id === 'emp-0001').amounts.bonus).toBe(500_000);
  });

  it.each([
    ['a computed column', { column_code: 'accrued', amount: 100, basis: null }, 'column_not_input'],
    ['a fine without its basis', { column_code: 'fine', amount: 100_000, basis: null }, 'basis_required'],
  ])('refuses %s', async (_name, cell, code) => {
    const findir = await as('findir');
    const answer = await findir.put('/api/v1/payroll/pr-2026-07-site-001/employees/emp-0001/cells', { cells: [cell] });
    expect(answer.status).toBe(422);
    expect(answer.body.code).toBe(code);
  });

  it('stops an approval whose total changed, and approves the total seen', async () => {
    const target = (await registry()).find((s) => s.status === 'review' && s.second_approved_at && s.blocking_employees === 0)!;
    const director = await as('director');
    const wrong = await director.post(`/api/v1/payroll/${target.id}/approve`, { expected_total_payout: target.totals.total_payout + 100 });
    expect(wrong.status).toBe(409);
    expect(wrong.body.code).toBe('total_changed');
    expect((await director.get(`/api/v1/payroll/${target.id}`)).body.payroll.status).toBe('review');

    const right = await director.post(`/api/v1/payroll/${target.id}/approve`, { expected_total_payout: target.totals.total_payout, version: target.version });
    expect(right.status).toBe(200);
    expect(right.body.status).toBe('approved');
    expect(right.body.number).toMatch(/^ВД-202607-/);
  });
});

describe('replays by key', () => {
  it('answers a repeated generation with the earlier report and creates one batch', async () => {
    const findir = await as('findir');
    const body = { year: 2026, month: 8 };
    const first = await findir.post('/api/v1/payroll/generate', body, 'gen-1');
    const again = await findir.post('/api/v1/payroll/generate', body, 'gen-1');
    expect(first.body.created).toBeGreaterThan(0);
    expect(first.body.repeated).toBe(false);
    expect(again.body.repeated).toBe(true);
    expect(again.body.sites).toEqual(first.body.sites);
    const august = (await findir.get('/api/v1/payroll?year=2026&month=8')).body.items;
    expect(august).toHaveLength(first.body.created);
    const other = await findir.post('/api/v1/payroll/generate', body, 'gen-2');
    expect(other.body).toMatchObject({ created: 0, repeated: false });
  });

  const adminSheets = async () =>
    (await (await as('findir')).get('/api/v1/payroll?year=2026&month=9')).body.items.filter(
      (x: Json) => x.legal_entity_id === 'le-1' && x.site_id === null,
    ).length;
  const salaryRows = async () =>
    (await (await as('findir')).get('/api/v1/payroll/pr-2026-07-site-001')).body.employees
      .filter((e: Json) => e.employee_id === 'emp-0002')
      .flatMap((e: Json) => e.rows)
      .filter((r: Json) => r.row_type === 'salary').length;
  it.each([
    ['an administrative sheet', '/api/v1/payroll', { year: 2026, month: 9, site_id: null, legal_entity_id: 'le-1' }, adminSheets],
    ['a salary row added to a sheet', '/api/v1/payroll/pr-2026-07-site-001/rows', { employee_id: 'emp-0002', row_type: 'salary', accrued: 3_000_000 }, salaryRows],
  ])('answers a repeated creation of %s with the first answer and creates one', async (_what, path, body, count) => {
    const findir = await as('findir');
    const before = await count();
    const first = await findir.post(path, body, 'create-1');
    const again = await findir.post(path, body, 'create-1');
    expect(first.status).toBe(200);
    expect(again).toMatchObject({ status: 200, body: first.body });
    expect(await count()).toBe(before + 1);
  });

  it('keeps one mark per key, two keys being two payouts, and reverses by a counter-record', async () => {
    const findir = await as('findir');
    const mark = { payroll_employee_id: 'pe-2026-07-site-005-3', amount: 1_000_000, method_used: 'card', paid_on: '2026-08-10' };
    const a = await findir.post('/api/v1/payouts/facts', mark, 'mark-1');
    const a2 = await findir.post('/api/v1/payouts/facts', mark, 'mark-1');
    const b = await findir.post('/api/v1/payouts/facts', { ...mark, amount: 400_000 }, 'mark-2');
    expect(a2.body.id).toBe(a.body.id);
    expect(b.body.id).not.toBe(a.body.id);
    const person = async () =>
      (await findir.get('/api/v1/payroll/pr-2026-07-site-005')).body.employees.find((e: Json) => e.id === mark.payroll_employee_id);
    expect(await person()).toMatchObject({ paid_total: 1_400_000, paid_amount: 400_000, payout_fact_id: b.body.id });

    const director = await as('director');
    const reversal = await director.post(`/api/v1/payouts/facts/${b.body.id}/reverse`, { basis: 'Перевод вернулся' });
    expect(reversal.body).toMatchObject({ reversal_of_id: b.body.id, amount: -400_000 });
    expect(await person()).toMatchObject({ paid_total: 1_000_000, payout_fact_id: a.body.id });
    const facts = (await findir.get(`/api/v1/payouts/facts?payroll_employee_id=${mark.payroll_employee_id}`)).body.items;
    expect(facts.map((f: Json) => f.id)).toEqual(expect.arrayContaining([a.body.id, b.body.id, reversal.body.id]));
  });

  it('refuses a mark on a sheet not yet approved', async () => {
    const findir = await as('findir');
    const answer = await findir.post('/api/v1/payouts/facts', { payroll_employee_id: 'pe-2026-07-site-001-1', amount: 100 }, 'mark-draft');
    expect(answer.status).toBe(409);
  });
});

describe('marking the sheet paid', () => {
  it('marks everyone without a mark for the whole total and refuses a day to come', async () => {
    const findir = await as('findir');
    const path = '/api/v1/payroll/pr-2026-07-site-005';
    expect((await findir.post(`${path}/mark-paid`, { paid_on: '2026-09-01' })).body.code).toBe('date_in_future');
    const paid = await findir.post(`${path}/mark-paid`, {});
    expect(paid.body.status).toBe('paid');
    const grid = (await findir.get(path)).body;
    for (const e of grid.employees.filter((x: Json) => x.total_payout > 0)) expect(e.paid_total).toBe(e.total_payout);
    const bulk = await findir.post('/api/v1/payouts/facts/bulk', { payroll_id: 'pr-2026-07-site-005' });
    expect(bulk.status).toBe(409);
  });
});

describe('a sheet explains its sums', () => {
  // What the person panel shows: its four steps, built from the sheet's own columns, must come to
  // the server's total. A debt withheld in a sheet whose template has no column for it makes them
  // disagree, which the panel names as «Шаги не сходятся с итогом».
  const unexplained = async (path: string) => {
    const grid = (await (await as('findir')).get(path)).body;
    return grid.employees
      .filter((e: Json) => e.calculated_at !== null)
      .map((e: Json) => [e.employee_name, каскад(e, grid.columns).необъяснено])
      .filter(([, rest]: [string, number]) => rest !== 0);
  };

  it('in every calculated sheet of the demo month, the administrative ones first', async () => {
    const sheets = await registry();
    expect(sheets[0]!.site_id).toBeNull();
    for (const sheet of sheets) expect({ sheet: sheet.id, off: await unexplained(`/api/v1/payroll/${sheet.id}`) }).toEqual({ sheet: sheet.id, off: [] });
  });

  it('names the difference when a template loses the column of a debt it withholds', async () => {
    const admin = await as('admin');
    const template = (await admin.get('/api/v1/payroll/templates/tpl-admin')).body;
    const columns = template.columns
      .filter((c: Json) => c.code !== 'tickets')
      .map((c: Json) => ({ column_code: c.code, is_visible: c.is_visible, title_override: c.title_override }));
    expect((await admin.put('/api/v1/payroll/templates/tpl-admin/columns', { columns, version: template.version })).status).toBe(200);
    const off = await unexplained('/api/v1/payroll/pr-2026-07-admin-le-1');
    expect(off).toEqual([['Козлова Светлана Андреевна', 200_000]]);
  });
});

describe('the form people sign', () => {
  const signing = async (id: string, login = 'findir') => {
    const answer = await (await as(login)).file(`/api/v1/payroll/${id}/export?form=signing`);
    expect(answer.status).toBe(200);
    return readWorkbook(answer.data)[0]!;
  };
  const line = (sheet: ReadSheet, first: string) => sheet.rows.find((r) => cellText(r[0]) === first)!;

  it('heads the paper with the requisites and the number, lays it landscape and sums it up', async () => {
    const grid = (await (await as('findir')).get('/api/v1/payroll/pr-2026-07-site-005')).body;
    const sheet = await signing('pr-2026-07-site-005');
    const text = sheet.rows.map((r) => r.map(cellText).join('|'));
    expect(sheet.landscape).toBe(true);
    expect(text.slice(0, 4)).toEqual([
      'Общество с ограниченной ответственностью «Зарн Охрана»',
      'ИНН 7701234567, КПП 770101001, ОГРН 1127746000001',
      '123022, г. Москва, ул. Складочная, д. 1, стр. 5',
      'р/с 40702810900000012345 в ПАО «Банк Развития», БИК 044525000, к/с 30101810400000000225',
    ]);
    expect(text).toContain(`Платёжная ведомость № ${grid.payroll.number} · ${grid.payroll.site_name} · ${grid.payroll.period_title}`);
    const head = line(sheet, 'ФИО').map(cellText);
    expect(head.slice(-2)).toEqual(['Дата', 'Подпись']);
    const people = sheet.rows.slice(sheet.rows.indexOf(line(sheet, 'ФИО')) + 1, sheet.rows.indexOf(line(sheet, 'Итого')));
    expect(people).toHaveLength(grid.employees.length);
    const total = line(sheet, 'Итого')[head.indexOf('К выдаче на руки')]!;
    expect(total).toEqual({ kind: 'number', value: rub(grid.totals.total_payout) });
    expect(text).toContain('Генеральный директор ____________ Орлов Дмитрий Андреевич');
    expect(text).toContain('Действует на основании Устава');
  });

  it('shows the withheld debt in its own column, and a draft says it has no number yet', async () => {
    const sheet = await signing('pr-2026-07-admin-le-1');
    const head = line(sheet, 'ФИО').map(cellText);
    const kozlova = line(sheet, 'Козлова Светлана Андреевна');
    expect(kozlova[head.indexOf('Оклад')]).toEqual({ kind: 'number', value: '45000.00' });
    expect(kozlova[head.indexOf('Билеты')]).toEqual({ kind: 'number', value: '2000.00' });
    expect(kozlova[head.indexOf('К выдаче на руки')]).toEqual({ kind: 'number', value: '43000.00' });
    const draft = await signing('pr-2026-07-site-001');
    expect(draft.rows.map((r) => cellText(r[0]))).toContain(
      `Платёжная ведомость без номера: номер ставится при утверждении · ${'Склад «Меридиан» на Складочной'} · июль 2026`,
    );
  });
});
