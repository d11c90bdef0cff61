// The month's summary drawn from answers of a server one version off: a field dropped, null, of
// another kind, a float or an amount beyond 2^53, a list absent. Each row of the table breaks one
// field of a small sound sample and asks that the section stays up (no crash screen), prints no
// "undefined", "null" or "NaN", and shows the marker where the field was; the other blocks draw.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection } from '../test-kit';

const AT = '2026-08-01T09:00:00Z';
const PATH = '/payroll/summary?f.period=2026-07';

const SHEET = {
  payroll_id: 'p1',
  site_id: 's1',
  site_name: 'Склад «Север»',
  legal_entity_id: 'le1',
  legal_entity_name: 'ООО «Щит»',
  status: 'approved',
  status_title: 'Утверждена',
  employees: 30,
  hours_fact: '3600',
  calculated: true,
  unknown_employees: 0,
  accrued: 10_000_000,
  official_total: 0,
  advance_total: 0,
  advance_withheld: 0,
  deductions_total: 400_000,
  total_payout: 9_600_000,
};
const SUMMARY = {
  period_year: 2026,
  period_month: 7,
  total_employees: 30,
  items: [SHEET],
  total_accrued: 10_000_000,
  total_official: 0,
  total_advance: 0,
  total_advance_withheld: 0,
  total_deductions: 400_000,
  total_payout: 9_600_000,
  generated_at: AT,
};
const SHORT_SITE = {
  site_id: 's1',
  site_name: 'Склад «Север»',
  customer_name: 'Логистика',
  city: 'Пермь',
  legal_entity_id: 'le1',
  legal_entity_name: 'ООО «Щит»',
  required: 10,
  assigned: 6,
  deficit: 4,
};
const GROUP = { key: 'c1', title: 'Логистика', sites: 1, required: 10, assigned: 6, deficit: 4 };
const STAFFING = {
  items: [SHORT_SITE],
  total_required: 10,
  total_assigned: 6,
  total_deficit: 4,
  understaffed_sites: 1,
  by_customer: [GROUP, { ...GROUP, key: 'c2', title: 'Порт', deficit: 0, assigned: 10 }],
  total_norm_hours: '720',
  total_fact_hours: '700',
  total_net_hours: '20',
  generated_at: AT,
};
const PAYOUT = {
  employee_id: 'e1',
  employee_name: 'Белов Андрей',
  legal_entity_id: 'le1',
  legal_entity_name: 'ООО «Щит»',
  total_payout: 3_000_000,
  payout_last4: '4417',
  is_paid: false,
};
const REGISTER = {
  period_year: 2026,
  period_month: 7,
  items: [PAYOUT, { ...PAYOUT, employee_id: 'e2', employee_name: 'Орлов Геннадий', is_paid: true }],
  total_employees: 2,
  paid_employees: 1,
  total_payout: 6_000_000,
  paid_total: 3_000_000,
  generated_at: AT,
};
const DEBT_TYPE = {
  debt_type: 'uniform',
  title: 'Форма',
  people: 3,
  debts: 4,
  initial_total: 900_000,
  outstanding_total: 500_000,
  repaid_in_period: 100_000,
};
const LEAVER = { employee_id: 'e9', employee_name: 'Кузнецов Олег', debts: 1, outstanding: 200_000 };
const DEBTS = {
  period_from: '2026-07-01',
  period_to: '2026-07-31',
  items: [DEBT_TYPE, { ...DEBT_TYPE, debt_type: 'tickets', title: 'Билеты', outstanding_total: 300_000 }],
  total_outstanding: 800_000,
  total_repaid: 100_000,
  leaving_with_debt: [LEAVER],
  generated_at: AT,
};
const LOSS = { loss_type: 'uniform', title: 'Форма', cases: 2, people: 2, amount: 700_000 };
const CUT = { key: 'e1', title: 'Белов Андрей', cases: 1, amount: 400_000 };
const LOSSES = {
  period_from: '2026-07-01',
  period_to: '2026-07-31',
  items: [LOSS],
  total_amount: 700_000,
  total_cases: 2,
  total_all_time: 1_500_000,
  by_employee: [CUT, { ...CUT, key: 'e2', title: 'Орлов Геннадий', amount: 300_000 }],
  by_decider: [],
  generated_at: AT,
};

interface Answers {
  summary: unknown;
  staffing: unknown;
  register: unknown;
  debts: unknown;
  losses: unknown;
}
const SOUND: Answers = {
  summary: SUMMARY,
  staffing: STAFFING,
  register: REGISTER,
  debts: DEBTS,
  losses: LOSSES,
};

let server: ScriptedServer;
beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.dashboard.view', 'core.debt.view', 'core.loss.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function answer(a: Answers) {
  server.on('GET /api/v1/accountable/dashboard', { code: 'forbidden', message: 'нет' }, 403);
  server.on('GET /api/v1/reports/payroll-summary', a.summary);
  server.on('GET /api/v1/reports/payroll-trend', { items: [], months: 12, generated_at: AT });
  server.on('GET /api/v1/reports/staffing', a.staffing);
  server.on('GET /api/v1/reports/payouts', a.register);
  server.on('GET /api/v1/reports/debts', a.debts);
  server.on('GET /api/v1/debts/opening-balances', { migrated: true });
  server.on('GET /api/v1/reports/losses', a.losses);
}

type Case = [name: string, change: Partial<Answers>, expected: { marker: string } | { text: string }];

const with1 = <T extends object>(record: T, field: string, value: unknown) => broken(record, field, value);
const sheetWith = (field: string, value: unknown) => ({
  summary: { ...SUMMARY, items: [with1(SHEET, field, value)] },
});
const siteWith = (field: string, value: unknown) => ({
  staffing: { ...STAFFING, items: [with1(SHORT_SITE, field, value)] },
});
const payoutWith = (field: string, value: unknown) => ({
  register: { ...REGISTER, items: [with1(PAYOUT, field, value), REGISTER.items[1]] },
});
const debtTypeWith = (field: string, value: unknown) => ({
  debts: { ...DEBTS, items: [with1(DEBT_TYPE, field, value), DEBTS.items[1]] },
});
const leaverWith = (field: string, value: unknown) => ({
  debts: { ...DEBTS, leaving_with_debt: [with1(LEAVER, field, value)] },
});
const lossWith = (field: string, value: unknown) => ({
  losses: { ...LOSSES, items: [with1(LOSS, field, value)] },
});

const CASES: Case[] = [
  // «Сколько стоит месяц»
  [
    'an accrued total with a fraction of a kopeck',
    { summary: { ...SUMMARY, total_accrued: 10_000_000.5 } },
    { marker: 'total_accrued' },
  ],
  [
    'a payout total beyond 2^53',
    { summary: { ...SUMMARY, total_payout: 2 ** 53 } },
    { marker: 'total_payout' },
  ],
  [
    'a count of people that came as text',
    { summary: { ...SUMMARY, total_employees: '30' } },
    { marker: 'total_employees' },
  ],
  ['a sheet whose hours came as a number', sheetWith('hours_fact', 3600), { marker: 'hours_fact' }],
  ['a sheet whose people are missing', sheetWith('employees', DROP), { marker: 'employees' }],
  ['a sheet whose site name came as a number', sheetWith('site_name', 7), { marker: 'site_name' }],
  ['a sheet whose payout came as null', sheetWith('total_payout', null), { marker: 'total_payout' }],
  [
    'a summary without its sheets',
    { summary: { ...SUMMARY, items: undefined } },
    { text: 'За этот месяц ведомостей нет' },
  ],
  // «Где не хватает людей»
  [
    'a shortage that came as null',
    { staffing: { ...STAFFING, total_deficit: null } },
    { marker: 'total_deficit' },
  ],
  [
    'a count of short sites that came as text',
    { staffing: { ...STAFFING, understaffed_sites: '1' } },
    { marker: 'understaffed_sites' },
  ],
  ['a short site without a name', siteWith('site_name', null), { marker: 'site_name' }],
  ['required people beyond 2^53', siteWith('required', 2 ** 53), { marker: 'required' }],
  ['a shortage of one and a half people', siteWith('deficit', 1.5), { marker: 'deficit' }],
  [
    'a customer group without a title',
    { staffing: { ...STAFFING, by_customer: [with1(GROUP, 'title', null), STAFFING.by_customer[1]] } },
    { marker: 'title' },
  ],
  [
    'net hours that came as a number',
    { staffing: { ...STAFFING, total_net_hours: 20 } },
    { marker: 'total_net_hours' },
  ],
  [
    'a staffing report without its sites',
    { staffing: { ...STAFFING, items: null } },
    { text: 'Объектов пока нет' },
  ],
  // «Кому перевести»
  [
    'a register total with a fraction',
    { register: { ...REGISTER, total_payout: 6_000_000.25 } },
    { marker: 'total_payout' },
  ],
  [
    'a paid total that came as text',
    { register: { ...REGISTER, paid_total: '3000000' } },
    { marker: 'paid_total' },
  ],
  ['a payee without a name', payoutWith('employee_name', null), { marker: 'employee_name' }],
  ['a payout beyond 2^53', payoutWith('total_payout', 2 ** 53), { marker: 'total_payout' }],
  ['a payee whose entity is missing', payoutWith('legal_entity_name', DROP), { marker: 'legal_entity_name' }],
  [
    'a register without its rows',
    { register: { ...REGISTER, items: 'none' } },
    { text: 'Переводить пока нечего' },
  ],
  // «Долги сотрудников»
  ['a debt type without its count of people', debtTypeWith('people', DROP), { marker: 'people' }],
  ['a debt type whose title came as null', debtTypeWith('title', null), { marker: 'title' }],
  [
    'a debt type whose remainder has a fraction',
    debtTypeWith('outstanding_total', 500_000.5),
    { marker: 'outstanding_total' },
  ],
  [
    'a remainder of all debts that came as null',
    { debts: { ...DEBTS, total_outstanding: null } },
    { marker: 'total_outstanding' },
  ],
  [
    'a month withholding that came as text',
    { debts: { ...DEBTS, total_repaid: '100000' } },
    { marker: 'total_repaid' },
  ],
  ['a leaver without a name', leaverWith('employee_name', null), { marker: 'employee_name' }],
  ['a leaver whose debt is beyond 2^53', leaverWith('outstanding', 2 ** 53), { marker: 'outstanding' }],
  [
    'leavers that came as null',
    { debts: { ...DEBTS, leaving_with_debt: null } },
    { text: 'решать не по кому' },
  ],
  // «Невозвратные потери»
  [
    'a lost total with a fraction',
    { losses: { ...LOSSES, total_amount: 700_000.5 } },
    { marker: 'total_amount' },
  ],
  [
    'a count of cases that came as text',
    { losses: { ...LOSSES, total_cases: 'два' } },
    { marker: 'total_cases' },
  ],
  ['a loss type without its people', lossWith('people', DROP), { marker: 'people' }],
  [
    'a person of the cut without a name',
    { losses: { ...LOSSES, by_employee: [with1(CUT, 'title', null), LOSSES.by_employee[1]] } },
    { marker: 'title' },
  ],
  [
    'a cut that came absent',
    { losses: { ...LOSSES, by_decider: undefined } },
    { text: 'Решений в этом месяце не принимали' },
  ],
];

describe('the summary drawn from an answer one version off', () => {
  it.each(CASES)('%s: the section stays up with the marker in place', async (_name, change, expected) => {
    answer({ ...SOUND, ...change });
    await renderSection(PATH);
    await screen.findAllByText('Невозвратные потери за месяц');
    if ('text' in expected) await screen.findAllByText(expected.text);
    else
      await waitFor(() =>
        expect(document.querySelector(`[data-unreadable="${expected.marker}"]`)).not.toBeNull(),
      );
    await waitFor(() => expect(document.querySelector('[data-скелет]')).toBeNull());
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(document.querySelector('[data-block-unreadable]')).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('draws the sound sample without a marker', async () => {
    answer(SOUND);
    await renderSection(PATH);
    await screen.findByText('Кузнецов Олег');
    await waitFor(() => expect(document.querySelector('[data-скелет]')).toBeNull());
    expect(document.querySelector('[data-unreadable]')).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });
});
