// The official period drawn from answers of a server one version off: each row of the table spoils
// one field of a small sound sample (a row, a tranche, the totals, the review, the registry of
// periods: dropped, null, of another kind, a float or beyond 2^53, a record null, a list absent)
// and asks that the section stays up, prints no "undefined", "null" or "NaN", shows the marker
// where the field was, and draws the row beside it as usual.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection, траншКонтура } from '../test-kit';

giveGridABox();

let server: ScriptedServer;
beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  signIn(['core.official.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const ИТОГИ = {
  rows_count: 2,
  carried_in_rows: 0,
  unsettled_rows: 2,
  overpaid_rows: 0,
  unpaid_tranches: 1,
  refused_rows: 0,
  gross_official: 300_000,
  writ_amount: 0,
  payable: 300_000,
  paid: 0,
  planned: 100_000,
  carried_out: 0,
  balance: 300_000,
  unsettled_total: 300_000,
  overpaid_total: 0,
  unpaid_total: 100_000,
};
const ПЕРИОД = {
  id: 'op-1',
  title: '15.07.2026 — 14.08.2026',
  date_from: '2026-07-15',
  date_to: '2026-08-15',
  last_day: '2026-08-14',
  status: 'open',
  status_title: 'Открыт',
  payroll_year: 2026,
  payroll_month: 7,
  closed_at: null,
  closed_by_name: null,
  version: 1,
  totals: ИТОГИ,
  can_edit: false,
  blocked_reason: null,
};
const строка = (id: string, name: string, gross: number) => ({
  id,
  official_row_id: id,
  employee_id: `emp-${id}`,
  employee_name: name,
  gross_official: gross,
  writ_percent: null,
  writ_amount: 0,
  payable: gross,
  paid: 0,
  planned: 100_000,
  carried_out: 0,
  balance: gross,
  state: 'can_pay',
  state_title: 'Можно выплачивать',
  note: null,
  is_carried_in: false,
  carry_refused_basis: null,
  tranches: [траншКонтура({ id: `t-${id}`, kind: 'main', amount: 100_000, week_no: null })],
  flags: [],
  version: 1,
});
const БЕЛОВ = строка('or-1', 'Белов Андрей', 200_000);
const ОРЛОВ = строка('or-2', 'Орлов Геннадий', 100_000);
const СЕТКА = {
  period: ПЕРИОД,
  rows: [БЕЛОВ, ОРЛОВ],
  weeks: [1],
  states: [
    { code: 'can_pay', title: 'Можно выплачивать' },
    { code: 'paid', title: 'Выплачено' },
  ],
  rows_shown: 2,
  rows_total: 2,
  review: { nothing_to_check: false, unpaid_tranches: 1, unpaid_total: 100_000, summary: '' },
  can_edit: false,
  blocked_reason: null,
};

// Columns as laid out: 0 name, 1 gross, 2 percent, 3 writ, 4 payable, 5 main, 6 week 1, 7 paid,
// 8 planned, 9 balance, 10 state, 11 note.
const С = { имя: 0, полная: 1, основная: 5, остаток: 9, состояние: 10 } as const;
const ячейка = (r: number, c: number) =>
  screen.getByRole('grid').querySelector<HTMLElement>(`[data-cell="${r}:${c}"]`);
const маркер = (где: ParentNode | null, field?: string) =>
  где?.querySelector(field ? `[data-unreadable="${field}"]` : '[data-unreadable]') ?? null;
const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');
const орловЦел = () => {
  expect(ячейка(1, С.имя)).toHaveTextContent('Орлов Геннадий');
  expect(nb(ячейка(1, С.полная)?.textContent)).toBe('1 000');
};

const белов = (field: string, value: unknown) => ({ ...СЕТКА, rows: [broken(БЕЛОВ, field, value), ОРЛОВ] });

const CASES: [string, unknown, () => void][] = [
  [
    'a full sum with a fraction',
    белов('gross_official', 200_000.5),
    () => expect(маркер(ячейка(0, С.полная))).not.toBeNull(),
  ],
  [
    'a full sum beyond 2^53',
    белов('gross_official', 2 ** 53 + 2),
    () => expect(маркер(ячейка(0, С.полная))).not.toBeNull(),
  ],
  [
    'a full sum missing',
    белов('gross_official', DROP),
    () => expect(маркер(ячейка(0, С.полная))).not.toBeNull(),
  ],
  [
    'a balance as text',
    белов('balance', '200000'),
    () => expect(маркер(ячейка(0, С.остаток))).not.toBeNull(),
  ],
  [
    'a row without a name',
    белов('employee_name', null),
    () => expect(маркер(ячейка(0, С.имя))).not.toBeNull(),
  ],
  [
    'a row whose tranches are absent',
    белов('tranches', undefined),
    () => expect(nb(ячейка(0, С.основная)?.textContent)).toBe(''),
  ],
  [
    'a tranche that is null',
    белов('tranches', [null]),
    () => expect(маркер(ячейка(0, С.основная))).not.toBeNull(),
  ],
  [
    'a tranche with a fractional amount',
    белов('tranches', [траншКонтура({ kind: 'main', amount: 0.5 })]),
    () => expect(маркер(ячейка(0, С.основная))).not.toBeNull(),
  ],
  [
    'an unknown state without its title',
    { ...СЕТКА, rows: [broken(broken(БЕЛОВ, 'state', 'frozen'), 'state_title', null), ОРЛОВ] },
    () => expect(ячейка(0, С.состояние)).toHaveTextContent('frozen'),
  ],
  [
    'a row that is null',
    { ...СЕТКА, rows: [БЕЛОВ, null, ОРЛОВ] },
    () => expect(маркер(document.querySelector('[data-не-прочитаны]'))).not.toBeNull(),
  ],
  [
    'a paid total with a fraction',
    { ...СЕТКА, period: { ...ПЕРИОД, totals: { ...ИТОГИ, paid: 0.5 } } },
    () => expect(маркер(document.body, 'paid')).not.toBeNull(),
  ],
  [
    'totals that are absent',
    { ...СЕТКА, period: broken(ПЕРИОД, 'totals', DROP) },
    () => expect(маркер(document.body, 'totals')).not.toBeNull(),
  ],
  [
    'a review whose unpaid count is text',
    { ...СЕТКА, review: { ...СЕТКА.review, unpaid_tranches: '1' } },
    () => expect(маркер(document.querySelector('[data-разбор]'), 'unpaid_tranches')).not.toBeNull(),
  ],
  [
    'a review that is absent',
    broken(СЕТКА, 'review', DROP),
    () => expect(маркер(document.body)).not.toBeNull(),
  ],
  [
    'a state of the dictionary that is null',
    { ...СЕТКА, states: [null, СЕТКА.states[1]] },
    () => expect(ячейка(0, С.состояние)).toHaveTextContent('Можно выплачивать'),
  ],
  [
    'a count of rows as text',
    { ...СЕТКА, rows_total: '2' },
    () => expect(маркер(document.body, 'rows_total')).not.toBeNull(),
  ],
];

describe('the official period drawn from an answer one version off', () => {
  it.each(CASES)('%s fails only its own cell or figure', async (_name, answer, проверка) => {
    server.on('GET /api/v1/official/periods', list([ПЕРИОД]));
    server.on('GET /api/v1/official/periods/op-1/grid', answer);
    await renderSection('/payroll/official');
    await screen.findByRole('grid');
    await screen.findByText('Орлов Геннадий');
    await waitFor(проверка);
    орловЦел();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it.each<[string, unknown]>([
    ['without a title', broken(ПЕРИОД, 'title', null)],
    ['with a start that is no day', broken(ПЕРИОД, 'date_from', 20260715)],
    ['that is null', null],
  ])('a period of the registry %s is offered nowhere and named under the header', async (_name, spoiled) => {
    const СТАРЫЙ = { ...ПЕРИОД, id: 'op-0', title: '15.06.2026 — 14.07.2026', date_from: '2026-06-15' };
    server.on('GET /api/v1/official/periods', list([spoiled, СТАРЫЙ]));
    server.on('GET /api/v1/official/periods/op-0/grid', { ...СЕТКА, period: СТАРЫЙ });
    await renderSection('/payroll/official');
    await screen.findByText('Орлов Геннадий');
    expect(маркер(document.querySelector('[data-не-прочитаны]'))).not.toBeNull();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('draws the sound sample without a marker', async () => {
    server.on('GET /api/v1/official/periods', list([ПЕРИОД]));
    server.on('GET /api/v1/official/periods/op-1/grid', СЕТКА);
    await renderSection('/payroll/official');
    await screen.findByText('Орлов Геннадий');
    орловЦел();
    expect(document.querySelector('[data-unreadable]')).toBeNull();
  });
});
