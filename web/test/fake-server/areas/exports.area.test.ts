// @vitest-environment node
// Every spreadsheet the fake server exports, read back as a spreadsheet program reads it: dates are
// date cells in one format, money, hours, rates and counts are numbers, and no text cell holds a
// date or a number written as words, so a saved register sorts by day and sums a column.
import { describe, expect, it } from 'vitest';
import { DATE_FORMAT } from '../core/xlsx';
import { serverForTests } from '../core/test-client';
import { cellText, readWorkbook, type ReadCell, type ReadSheet } from '../core/xlsx-read';

const fake = serverForTests();

const JULY = 'year=2026&month=7';

/** Export, and the headers of its columns that must hold dates and numbers (when filled). */
const EXPORTS: [string, string, { dates?: string[]; numbers?: string[] }][] = [
  ['the people register', '/api/v1/employees/export', { dates: ['Принят', 'Уволен'] }],
  ['staffing', `/api/v1/reports/staffing/export?${JULY}`, { numbers: ['Нужно', 'Стоит', 'Нехватка', 'Норма, ч', 'Факт, ч', 'Нехватка, ч'] }],
  ['the payroll summary', `/api/v1/reports/payroll-summary/export?${JULY}`, { numbers: ['Людей', 'Часы', 'Начислено', 'К выплате'] }],
  ['the debts register', `/api/v1/reports/debts/export?${JULY}`, { numbers: ['Людей', 'Долгов', 'Остаток', 'Погашено за месяц'] }],
  ['the payout register', `/api/v1/reports/payouts/export?${JULY}`, { numbers: ['Сумма'] }],
  ['cash flow with the issue register', `/api/v1/reports/cash-flow/export?${JULY}`, { dates: ['День'], numbers: ['Сумма', 'Заявок'] }],
  ['the general reconciliation act', '/api/v1/reports/accountable/export', { dates: ['День'], numbers: ['Выдано', 'Потрачено'] }],
  ['a personal reconciliation act', '/api/v1/reports/accountable/export?accountable_person_id=ap-01', { dates: ['День'] }],
  ['a pay sheet', '/api/v1/payroll/pr-2026-07-site-001/export', { numbers: ['Отработано часов', 'Ставка, ₽/ч', 'Начислено по тарифу', 'К выдаче на руки'] }],
  ['a pay sheet to sign', '/api/v1/payroll/pr-2026-07-site-005/export?form=signing', { numbers: ['Отработано часов', 'Ставка, ₽/ч', 'К выдаче на руки'] }],
  ['the official period', '/api/v1/official/periods/op-2026-07/export', { numbers: ['Начислено официально', 'Удержание, %', 'К выплате'] }],
  ['a payslip', `/api/v1/payslip/emp-0001/export?${JULY}`, {}],
  ['a settlement', '/api/v1/payslip/emp-0001/period/export', { numbers: ['Начислено', 'К выплате', 'Осталось'] }],
];

/** A text that a spreadsheet would have wanted as a date or a number. */
const LOOKS_TYPED = /^(\d{4}-\d{2}-\d{2}|\d{2}\.\d{2}\.\d{4}|-?\d+(?:[.,]\d+)?)$/;

/** The cells under a header, in the table that header row starts. */
function column(sheet: ReadSheet, header: string): ReadCell[] {
  const at = sheet.rows.findIndex((r) => r.some((c) => cellText(c) === header));
  if (at < 0) return [];
  const index = sheet.rows[at]!.findIndex((c) => cellText(c) === header);
  const below: ReadCell[] = [];
  for (const row of sheet.rows.slice(at + 1)) {
    if (row.length === 0) break;
    const cell = row[index];
    if (cell && cellText(row[0]) !== 'Итого') below.push(cell);
  }
  return below;
}

describe('exports hold real cells', () => {
  it.each(EXPORTS)('%s', async (_name, path, { dates = [], numbers = [] }) => {
    const answer = await (await fake.as('findir')).file(path);
    expect(answer.status).toBe(200);
    const sheets = readWorkbook(answer.data);
    const cells = sheets.flatMap((s) => s.rows.flat()).filter((c): c is ReadCell => c !== null);
    expect(cells.filter((c) => c.kind === 'text' && LOOKS_TYPED.test(c.text.trim()))).toEqual([]);
    expect(cells.filter((c) => c.kind === 'date' && c.format !== DATE_FORMAT)).toEqual([]);
    for (const header of [...dates, ...numbers]) {
      const found = sheets.map((s) => column(s, header)).find((c) => c.length > 0) ?? [];
      expect({ header, filled: found.length > 0 }).toEqual({ header, filled: true });
      const kind = dates.includes(header) ? 'date' : 'number';
      expect({ header, kinds: [...new Set(found.map((c) => c.kind))] }).toEqual({ header, kinds: [kind] });
    }
  });

  it('writes a day as that day, money to the kopeck and hours as they were entered', async () => {
    const findir = await fake.as('findir');
    const employee = (await findir.get('/api/v1/employees/emp-0001')).body;
    const people = readWorkbook((await findir.file('/api/v1/employees/export')).data)[0]!;
    const ivanov = people.rows.find((r) => cellText(r[0]) === employee.display_name)!;
    expect(ivanov[7]).toEqual({ kind: 'date', day: employee.hired_at, format: DATE_FORMAT });

    const grid = (await findir.get('/api/v1/payroll/pr-2026-07-site-001')).body;
    const sheet = readWorkbook((await findir.file('/api/v1/payroll/pr-2026-07-site-001/export')).data)[0]!;
    const head = sheet.rows[0]!.map(cellText);
    const person = grid.employees.find((e: { rows: unknown[] }) => e.rows.length > 0);
    const line = sheet.rows.find((r) => cellText(r[0]) === person.employee_name)!;
    const row = person.rows[0];
    if (row.hours !== null) expect(line[head.indexOf('Отработано часов')]).toEqual({ kind: 'number', value: row.hours });
    expect(line[head.indexOf('Начислено по тарифу')]).toEqual({
      kind: 'number',
      value: `${Math.trunc(row.accrued / 100)}.${String(row.accrued % 100).padStart(2, '0')}`,
    });
  });
});
