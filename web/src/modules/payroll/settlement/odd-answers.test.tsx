// The settlement document drawn from answers of a server one version off: each row of the table
// spoils one field of a small sound sample (a month's block, a legal entity's total, the person,
// the period, a gap, a warning, a reason, a note, a row of a sub-table: dropped, null, of another
// kind, an amount as a float or as text, hours as a number, a state the program does not know, a
// record null) and asks that the section stays up, prints no "undefined", "null" or "NaN", shows
// the marker where the field was, and draws the part beside it as usual.
import { screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection, пробелРасчёта } from '../test-kit';

let server: ScriptedServer;
beforeEach(() => {
  sessionStorage.clear();
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  signIn(['core.payroll.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const деньги = {
  accrued: 6_000_000,
  bonus: 0,
  accruals_total: 6_000_000,
  advance: 500_000,
  official_total: 0,
  tickets: 0,
  training: 0,
  fine: 0,
  uniform: 0,
  other_deductions: 0,
  deductions_total: 0,
  adjustment: 0,
  paid: 0,
  overpaid: 0,
};
const блок = (id: string, month: number, site: string) => ({
  ...деньги,
  payroll_id: id,
  payroll_employee_id: `pe-${id}`,
  period_year: 2026,
  period_month: month,
  site_id: `s-${id}`,
  site_name: site,
  legal_entity_id: 'le-1',
  legal_entity_name: 'ООО «Зарн Охрана»',
  number: `ВД-${month}`,
  status: 'approved',
  status_title: 'Утверждена',
  is_final: true,
  hours: '240.00',
  norm_hours: null,
  period_amount: null,
  rate: 250,
  total_payout: 5_500_000,
  remaining: 5_500_000,
  payouts: [],
  calculated: true,
  zeroed_by_cascade: false,
  tariff_lines: [],
  accrual_extras: [],
  deductions: [],
});
const ФЕВРАЛЬ = блок('pr-2', 2, 'Офис');
const МАРТ = блок('pr-3', 3, 'Склад');
const ИТОГ = {
  ...деньги,
  accrued: 12_000_000,
  accruals_total: 12_000_000,
  advance: 1_000_000,
  legal_entity_id: 'le-1',
  legal_entity_name: 'ООО «Зарн Охрана»',
  blocks: 2,
  hours: '480.00',
  to_issue: 11_000_000,
  remaining: 11_000_000,
  remaining_unapproved: 0,
};
const ПРОБЕЛ = пробелРасчёта({ period_month: 1, site_name: 'Склад', hint: 'Табель сдаёт табельщик.' });
const АВАНС = {
  claim_id: 'c-1',
  happened_on: '2026-03-05',
  amount: 500_000,
  title: 'Аванс',
  issued_by_name: 'Кассир',
  legal_entity_id: 'le-1',
  after_period: false,
};
const ДОЛГ = {
  debt_id: 'd-1',
  debt_type: 'ticket',
  debt_type_title: 'Билет',
  happened_on: '2026-02-10',
  amount: 300_000,
  outstanding: 100_000,
  status: 'active',
  status_title: 'Удерживается',
  description: 'Билет до объекта',
};
const ФОРМА = {
  debt_id: 'd-2',
  title: 'Куртка',
  issued_on: '2026-02-01',
  price: 200_000,
  amount: 200_000,
  quantity: 1,
};
const ШТРАФ = { period_year: 2026, period_month: 3, site_name: 'Склад', amount: 50_000, basis: 'Опоздание' };
const ДОКУМЕНТ = {
  person: {
    employee_id: 'e1',
    name: 'Архипов Ильдар',
    status: 'active',
    status_title: 'Работает',
    fired_at: null,
  },
  period: { year_from: 2026, month_from: 1, year_to: 2026, month_to: 3, months: 3, is_default: true },
  blocks: [ФЕВРАЛЬ, МАРТ],
  gaps: [ПРОБЕЛ],
  advances: [АВАНС],
  advances_summary: { issued: 500_000, counted: 500_000, difference: 0, note: null },
  uniform: [ФОРМА],
  tickets: [ДОЛГ],
  training: [],
  fines: [ШТРАФ],
  debts: [],
  totals: [ИТОГ],
  warnings: [
    { code: 'late_sheet', text: 'Ведомость за март сдана поздно', period_year: 2026, period_month: 3 },
  ],
  notes: ['Суммы в рублях'],
  is_preliminary: true,
  preliminary_reasons: ['Табель за январь не сдан'],
  empty_reason: null,
};

const маркер = (где: ParentNode | null, field?: string) =>
  где?.querySelector(field ? `[data-unreadable="${field}"]` : '[data-unreadable]') ?? null;
const месяц = (id: string) => document.querySelector<HTMLElement>(`[data-блок="${id}"]`);
/** The row (or card) standing where a month's block was drawn. */
const местоБлока = (n: number) =>
  document.querySelector('[data-таблица-блоков] tbody, [data-карточки-блоков]')?.children[n] ?? null;
const итогЮрлица = () => document.querySelector<HTMLElement>('[data-итог-юрлица]');
const таблица = (name: string) => screen.getByRole('table', { name });
const февральЦел = () => {
  expect(месяц('pr-2')).toHaveTextContent('Офис');
  expect(месяц('pr-2')).toHaveTextContent('60 000');
};

const с = (field: string, value: unknown) => broken(ДОКУМЕНТ, field, value);
const март = (field: string, value: unknown) => с('blocks', [ФЕВРАЛЬ, broken(МАРТ, field, value)]);
const итогС = (field: string, value: unknown) => с('totals', [broken(ИТОГ, field, value)]);

const CASES: [string, unknown, () => void][] = [
  [
    'a month sum sent as a float',
    март('accrued', 60_000.5),
    () => expect(маркер(месяц('pr-3'), 'accrued')).not.toBeNull(),
  ],
  [
    'a month sum sent as text',
    март('remaining', '5500000'),
    () => expect(маркер(месяц('pr-3'), 'remaining')).not.toBeNull(),
  ],
  ['hours sent as a number', март('hours', 240), () => expect(маркер(месяц('pr-3'), 'hours')).not.toBeNull()],
  ['a rate sent as text', март('rate', 'abc'), () => expect(маркер(месяц('pr-3'), 'rate')).not.toBeNull()],
  [
    'a site name that is a number',
    март('site_name', 7),
    () => expect(маркер(месяц('pr-3'), 'site_name')).not.toBeNull(),
  ],
  [
    'a state of a newer server without its title',
    с('blocks', [ФЕВРАЛЬ, broken(broken(МАРТ, 'status', 'archived'), 'status_title', DROP)]),
    () => expect(месяц('pr-3')).toHaveTextContent('archived'),
  ],
  [
    'a sheet number that is a record',
    март('number', { n: 1 }),
    () => expect(маркер(месяц('pr-3'), 'number')).not.toBeNull(),
  ],
  [
    'a month without its sheet',
    март('payroll_id', DROP),
    () => expect(маркер(местоБлока(1), 'payroll_id')).not.toBeNull(),
  ],
  [
    'a flag of another kind',
    март('is_final', 'yes'),
    () => expect(маркер(местоБлока(1), 'is_final')).not.toBeNull(),
  ],
  [
    'a reason not counted that is a number',
    с('blocks', [ФЕВРАЛЬ, { ...МАРТ, is_final: false, calculated: false, not_counted: 5 }]),
    () => expect(маркер(document.body, 'not_counted')).not.toBeNull(),
  ],
  [
    'a month that is null',
    с('blocks', [ФЕВРАЛЬ, null]),
    () => expect(маркер(document.querySelector('[data-не-прочитаны]'), 'legal_entity_id')).not.toBeNull(),
  ],
  [
    'a total to issue sent as a float',
    итогС('to_issue', 110_000.25),
    () => expect(маркер(итогЮрлица(), 'to_issue')).not.toBeNull(),
  ],
  [
    'a total paid that is absent',
    итогС('paid', DROP),
    () => expect(маркер(итогЮрлица(), 'paid')).not.toBeNull(),
  ],
  [
    'a total without its entity name',
    с('totals', [broken(ИТОГ, 'legal_entity_name', null)]),
    () => expect(маркер(document.querySelector('[data-не-прочитаны]'), 'legal_entity_name')).not.toBeNull(),
  ],
  [
    'a person without a name',
    с('person', { ...ДОКУМЕНТ.person, name: null }),
    () => expect(маркер(screen.getByRole('heading', { level: 1 }), 'name')).not.toBeNull(),
  ],
  [
    'a person that is null',
    с('person', null),
    () => expect(маркер(screen.getByRole('heading', { level: 1 }), 'person')).not.toBeNull(),
  ],
  [
    'a day of firing that is a number',
    с('person', { ...ДОКУМЕНТ.person, fired_at: 20260331 }),
    () => expect(маркер(screen.getByRole('heading', { level: 1 }), 'fired_at')).not.toBeNull(),
  ],
  [
    'a period with a thirteenth month',
    с('period', { ...ДОКУМЕНТ.period, month_to: 13 }),
    () => expect(маркер(screen.getByRole('heading', { level: 1 }), 'month_to')).not.toBeNull(),
  ],
  [
    'a gap that is null',
    с('gaps', [null, ПРОБЕЛ]),
    () => {
      const пробелы = document.querySelector<HTMLElement>('[data-пробелы]');
      expect(маркер(пробелы, 'gaps')).not.toBeNull();
      expect(пробелы).toHaveTextContent('Не хватает данных (2)');
      expect(пробелы).toHaveTextContent('Январь 2026');
    },
  ],
  [
    'a gap without its step',
    с('gaps', [broken(ПРОБЕЛ, 'step', null)]),
    () => expect(маркер(document.querySelector('[data-пробелы]'), 'step')).not.toBeNull(),
  ],
  [
    'a gap hint that is a number',
    с('gaps', [broken(ПРОБЕЛ, 'hint', 3)]),
    () => expect(маркер(document.querySelector('[data-пробелы]'), 'hint')).not.toBeNull(),
  ],
  [
    'a warning without its text',
    с('warnings', [{ code: 'late_sheet', text: null }]),
    () => expect(маркер(document.querySelector('[data-плашка="внимание"]'), 'text')).not.toBeNull(),
  ],
  [
    'a warning that is null',
    с('warnings', [null]),
    () => expect(маркер(document.querySelector('[data-плашка="внимание"]'), 'text')).not.toBeNull(),
  ],
  [
    'a reason of a preliminary total that is a number',
    с('preliminary_reasons', [4]),
    () =>
      expect(
        маркер(document.querySelector('[data-плашка="предварительно"]'), 'preliminary_reasons'),
      ).not.toBeNull(),
  ],
  [
    'a note that is a record',
    с('notes', [{ t: 'x' }]),
    () => expect(маркер(screen.getByRole('region', { name: 'Как читать расчёт' }), 'notes')).not.toBeNull(),
  ],
  [
    'an advance sent as a float',
    с('advances', [{ ...АВАНС, amount: 5_000.5 }]),
    () => {
      const т = таблица('Авансы по датам');
      expect(маркер(т.querySelector('tbody'), 'amount')).not.toBeNull();
      expect(маркер(т.querySelector('tfoot'), 'amount')).not.toBeNull();
    },
  ],
  [
    'an advance that is null',
    с('advances', [АВАНС, null]),
    () => {
      const т = таблица('Авансы по датам');
      expect(маркер(т.querySelector('tbody'))).not.toBeNull();
      expect(т.querySelector('tbody')).toHaveTextContent('Кассир');
    },
  ],
  [
    'a difference of the advances sent as text',
    с('advances_summary', { issued: 500_000, counted: 500_000, difference: '0' }),
    () => expect(маркер(document.querySelector('[data-сверка-авансов]'), 'difference')).not.toBeNull(),
  ],
  [
    'a ticket still to withhold sent as text',
    с('tickets', [{ ...ДОЛГ, outstanding: '1000' }]),
    () => expect(маркер(таблица('Билеты'), 'outstanding')).not.toBeNull(),
  ],
  [
    'a ticket state of a newer server without its title',
    с('tickets', [{ ...ДОЛГ, status: 'frozen', status_title: null }]),
    () => expect(таблица('Билеты')).toHaveTextContent('frozen'),
  ],
  [
    'a quantity of uniform sent as a float',
    с('uniform', [{ ...ФОРМА, quantity: 1.5 }]),
    () => expect(маркер(таблица('Выданная форма'), 'quantity')).not.toBeNull(),
  ],
  [
    'a basis of a fine that is a number',
    с('fines', [{ ...ШТРАФ, basis: 9 }]),
    () => expect(маркер(таблица('Штрафы по ведомостям'), 'basis')).not.toBeNull(),
  ],
];

describe('the settlement drawn from an answer one version off', () => {
  it.each(CASES)('%s fails only its own place', async (_name, answer, проверка) => {
    server.on('GET /api/v1/payslip/e1/period', answer);
    await renderSection('/payroll/settlement?f.employee=e1');
    await screen.findAllByText('Другой человек');
    await waitFor(() => expect(screen.getAllByRole('heading', { level: 1 }).length).toBe(1));
    await waitFor(проверка);
    if (месяц('pr-2')) февральЦел();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('an empty document whose person has no name says so with the marker', async () => {
    server.on('GET /api/v1/payslip/e1/period', {
      ...ДОКУМЕНТ,
      blocks: [],
      gaps: [],
      advances: [],
      uniform: [],
      tickets: [],
      fines: [],
      totals: [],
      person: { ...ДОКУМЕНТ.person, name: 5 },
      empty_reason: 7,
    });
    await renderSection('/payroll/settlement?f.employee=e1');
    const пусто = await waitFor(() => {
      const e = document.querySelector<HTMLElement>('[data-пусто="нечего"]');
      expect(e).not.toBeNull();
      return e!;
    });
    expect(пусто).toHaveTextContent('Считать пока нечего');
    expect(маркер(пусто, 'name')).not.toBeNull();
    expect(маркер(пусто, 'empty_reason')).not.toBeNull();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('draws the sound sample without a marker', async () => {
    server.on('GET /api/v1/payslip/e1/period', ДОКУМЕНТ);
    await renderSection('/payroll/settlement?f.employee=e1');
    await screen.findByRole('heading', { name: /Расчёт: Архипов Ильдар/ });
    февральЦел();
    expect(месяц('pr-3')).toHaveTextContent('Склад');
    expect(within(итогЮрлица()!).getAllByText(/110 000/).length).toBeGreaterThan(0);
    expect(document.querySelector('[data-unreadable]')).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });
});
