// Answers one server version off, drawn by the section's main screens: the register (a view by
// type of employment with its state tabs) and the card's overview, payslip, assignments, debts,
// access, documents, state history and payout details tabs. Each row of a table changes one field
// of a fixed, valid sample (dropped, null, the wrong type, float kopecks, 2^53, an unknown code, a
// list absent or empty, a field the contract lets be absent dropped) and the screen must stay up: no crash screen, no "undefined", "null" or
// "NaN" among its words, the marker where the bad field was and the good records beside it drawn
// as they came.
import { screen, waitFor } from '@testing-library/react';
import { useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DataBoundary } from '@/layout/DataBoundary';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveElementsSize } from '@test/unit/jsdom';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { EmployeeCard } from './card/EmployeeCard';
import { PeopleSection } from './PeopleSection';
import { peopleRouteAt } from './route';
import { debtOut, employeeOut, userOut } from './test-kit/fixtures';

giveElementsSize();

const DROP = Symbol('drop');
const FLOAT = 1234.5;
const BIG = 2 ** 53;
const CRASH = 'Экран не удалось показать';
const FELL = /Блок не удалось показать|Вкладку не удалось показать/;

type Answers = Record<string, unknown>;
/**
 * One row: what it changes, the answer it changes, the field's path in it, the new value, what the
 * screen then shows (the marker, or a text), and a text of a good record beside it that must still
 * be drawn (the table's own when absent).
 */
type Case = [
  name: string,
  route: string,
  path: string,
  value: unknown,
  expected: 'marker' | string,
  anchor?: string,
];

/** The answer with the value at `path` replaced (or the key removed for DROP). */
function changed(answers: Answers, route: string, path: string, value: unknown): Answers {
  const copy = structuredClone(answers);
  if (path === '') {
    copy[route] = value;
    return copy;
  }
  const keys = path.split('.');
  let at = copy[route] as Record<string, unknown>;
  for (const key of keys.slice(0, -1)) at = at[key] as Record<string, unknown>;
  const last = keys.at(-1)!;
  if (value === DROP) delete at[last];
  else at[last] = value;
  return copy;
}

let fetch: ScriptedServer;
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  fetch = scriptedServer();
});
afterEach(() => vi.unstubAllGlobals());

/**
 * Renders `element` at `path` over the answers, inside the section's own boundary, and waits until
 * the screen fell or drew `anchor` (and, when a marker is expected, the marker).
 */
async function draw(
  path: string,
  element: React.ReactNode,
  answers: Answers,
  anchor: string,
  marker: boolean,
) {
  for (const [route, answer] of Object.entries(answers)) fetch.on(route, answer);
  const view = renderAt(path, <DataBoundary resetKey={path}>{element}</DataBoundary>);
  await waitFor(() => {
    if (screen.queryByText(CRASH)) return;
    expect(view.container.textContent).toContain(anchor);
    if (marker) expect(screen.queryAllByText(UNREADABLE).length).toBeGreaterThan(0);
  });
  return view;
}

/** The screen stayed up and says nothing made of a missing value. */
function expectContained(container: HTMLElement, expected: 'marker' | string) {
  expect(screen.queryByText(CRASH)).toBeNull();
  expect(container.textContent).not.toMatch(FELL);
  expect(container.textContent).not.toMatch(/undefined|null|NaN/);
  if (expected === 'marker') expect(screen.getAllByText(UNREADABLE).length).toBeGreaterThan(0);
  else expect(container.textContent).toContain(expected);
}

// ---------------------------------------------------------------------------------------------
// The register
// ---------------------------------------------------------------------------------------------

const PEOPLE = 'GET /api/v1/employees';
const VIEWS = 'GET /api/v1/employees/views';
const register: Answers = {
  [PEOPLE]: list([
    employeeOut({
      id: 'e1',
      display_name: 'Петров Иван',
      status: 'on_shift',
      site_id: 's1',
      site_name: 'Склад',
      employment_type_id: 'et-1',
      has_debt: true,
    }),
    employeeOut({ id: 'e2', display_name: 'Сидоров Олег', status: 'reserve', employment_type_id: 'et-1' }),
    employeeOut({
      id: 'e3',
      display_name: 'Козлов Пётр',
      status: 'fired',
      fired_at: '2026-03-29',
      employment_type_id: 'et-1',
    }),
  ]),
  [VIEWS]: list(
    [
      { employment_type_id: 'et-1', title: 'Штатные', count: 3 },
      { employment_type_id: null, title: 'Без типа оформления', count: 2 },
    ],
    5,
  ),
};

describe('the register by type of employment with its state tabs', () => {
  it.each<Case>([
    ['the sample as sent', PEOPLE, 'items.0.city', 'Тула', 'Петров Иван'],
    ['a name dropped', PEOPLE, 'items.0.display_name', DROP, 'marker'],
    ['a name null', PEOPLE, 'items.0.display_name', null, 'marker'],
    ['a name as a number', PEOPLE, 'items.0.display_name', 17, 'marker'],
    ['a city as a number', PEOPLE, 'items.0.city', 12, 'marker'],
    ['a site name as a list', PEOPLE, 'items.0.site_name', ['Склад'], 'marker'],
    ['an unknown state, shown as its code', PEOPLE, 'items.0.status', 'vacation', 'vacation'],
    ['a state null', PEOPLE, 'items.0.status', null, 'marker'],
    ['a dismissal date as a number', PEOPLE, 'items.2.fired_at', 20260329, 'marker'],
    ['a person null', PEOPLE, 'items.0', null, 'marker'],
    ['the rows absent', PEOPLE, 'items', DROP, 'Под этот отбор людей нет'],
    ['the rows null', PEOPLE, 'items', null, 'Под этот отбор людей нет'],
    ['the rows empty', PEOPLE, 'items', [], 'Под этот отбор людей нет'],
    ['the total absent', PEOPLE, 'total', DROP, 'Петров Иван'],
    ['the total as text', PEOPLE, 'total', '3', 'Петров Иван'],
    ['the total a float', PEOPLE, 'total', 2.5, 'Петров Иван'],
    ['the slice moment absent', PEOPLE, 'generated_at', DROP, 'Петров Иван'],
    ['a view count as text', VIEWS, 'items.0.count', '3', 'marker'],
    ['a view count null', VIEWS, 'items.1.count', null, 'marker'],
    ['a view title null', VIEWS, 'items.0.title', null, 'marker'],
    ['the views total a float', VIEWS, 'total', FLOAT, 'marker'],
    ['the views absent', VIEWS, 'items', DROP, 'Петров Иван'],
  ])('%s', async (_name, route, path, value, expected, anchor = 'Сидоров Олег') => {
    signIn(['core.employee.view', 'core.employee.edit']);
    const { container } = await draw(
      '/people/type-et-1?f.status=all',
      <PeopleSection view="employees" />,
      changed(register, route, path, value),
      expected === 'marker' ? anchor : expected,
      expected === 'marker',
    );
    expectContained(container, expected);
  });
});

// ---------------------------------------------------------------------------------------------
// The card
// ---------------------------------------------------------------------------------------------

const CARD = 'GET /api/v1/employees/emp-9';
const SETTLEMENT = 'GET /api/v1/employees/emp-9/final-settlement';
const PAYSLIP = 'GET /api/v1/payslip/emp-9';
const ASSIGNMENTS = 'GET /api/v1/employees/emp-9/assignments';
const MONTHS = 'GET /api/v1/timesheets/employees/emp-9/months';
const DEBTS = 'GET /api/v1/employees/emp-9/debts';
const TICKET = 'GET /api/v1/employees/emp-9/ticket';
const UNIFORM = 'GET /api/v1/employees/emp-9/uniform';
const USERS = 'GET /api/v1/users';
const ROLES = 'GET /api/v1/users/roles';
const DEVICES = 'GET /api/v1/users/u-9/devices';

const card: Answers = {
  [CARD]: employeeOut({
    display_name: 'Петров Иван Ильич',
    status: 'fired',
    fired_at: '2026-08-10',
    employment_type_id: 'et-1',
    employment_type_title: 'Штатные',
    site_id: 'site-1',
    site_name: 'Склад «Меридиан»',
    region: 'Москва',
    guard_category: 5,
    birth_date: '1984-05-17',
  }),
  [SETTLEMENT]: {
    employee_id: 'emp-9',
    is_fired: true,
    blocked: true,
    pending: [{ loss_type: 'uniform', title: 'Форма', cases: 1, people: 1, amount: 300_000, debt_id: 'd-1' }],
    decided: 0,
  },
  'GET /api/v1/debts/opening-balances': { migrated: true },
  [PAYSLIP]: {
    employee_id: 'emp-9',
    employee_name: 'Петров Иван Ильич',
    period_year: 2026,
    period_month: 7,
    parts: [
      {
        payroll_id: 'pr-1',
        payroll_employee_id: 'pe-1',
        legal_entity_id: 'le-1',
        legal_entity_name: 'ООО «Щит»',
        site_name: 'Склад «Меридиан»',
        status: 'approved',
        number: '14',
        hours_fact: '168',
        hours_norm: '176',
        accruals_total: 4_200_000,
        official_total: 1_500_000,
        advance_total: 500_000,
        total_payout: 1_900_000,
        zeroed_by_cascade: false,
        unexplained: 0,
        tariff_lines: [],
        deductions: [{ column_code: 'uniform', column_title: 'Форма', amount: 300_000 }],
      },
    ],
    debts: [
      {
        debt_type: 'uniform',
        debt_type_title: 'Форма',
        initial_amount: 600_000,
        outstanding: 300_000,
      },
    ],
    advances: [
      {
        period_year: 2026,
        period_month: 7,
        amount: 500_000,
        legal_entity_name: 'ООО «Щит»',
        payouts: [{ happened_on: '2026-07-15', amount: 500_000 }],
      },
    ],
    total_note: 'Юрлица платят отдельно.',
  },
  [ASSIGNMENTS]: list([
    {
      id: 'as-1',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      post_id: 'p1',
      post_name: 'КПП-1',
      site_id: 's1',
      site_name: 'Склад',
      legal_entity_id: 'le-1',
      date_from: '2026-03-01',
      date_to: null,
      rate_mode: 'by_period',
      period_amount: 8_500_000,
      norm_hours: '558',
      hourly_rate: '152.329749',
      target_amount: null,
      site_active: true,
      post_active: true,
    },
    {
      id: 'as-2',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      post_id: 'p2',
      post_name: 'Пост 2',
      site_id: 's2',
      site_name: 'Офис',
      legal_entity_id: 'le-1',
      date_from: '2026-01-01',
      date_to: '2026-02-28',
      rate_mode: 'direct',
      period_amount: null,
      norm_hours: null,
      hourly_rate: '200',
      target_amount: null,
      site_active: true,
      post_active: true,
    },
  ]),
  [MONTHS]: list([
    {
      year: 2026,
      month: 7,
      period_title: 'Июль 2026',
      site_id: 's1',
      site_name: 'Склад',
      status: 'closed',
      hours: '168',
      shifts: 14,
      absences: 1,
      shift_type: 'day',
    },
    {
      year: 2026,
      month: 6,
      period_title: 'Июнь 2026',
      site_id: 's1',
      site_name: 'Склад',
      status: 'closed',
      hours: '120',
      shifts: 10,
      absences: 0,
      shift_type: null,
    },
  ]),
  [DEBTS]: list([
    debtOut({ id: 'd-1', description: 'Куртка зимняя', created_at: '2026-08-01T10:00:00Z' }),
    debtOut({
      id: 'd-2',
      debt_type: 'ticket',
      debt_type_title: 'Билет',
      description: 'Билет до Москвы',
      created_at: '2026-07-01T10:00:00Z',
    }),
  ]),
  [TICKET]: {
    employee_id: 'emp-9',
    has_ticket: true,
    debt_id: 'd-2',
    price: 1_000_000,
    outstanding: 500_000,
    compensation_used: false,
    compensation_applied: true,
    compensation_amount: 500_000,
    deduct_at_once: false,
    left_early: false,
    reason_confirmed: false,
    explanation: 'Билет удерживается по графику.',
  },
  [UNIFORM]: list([
    {
      id: 'ui-1',
      employee_id: 'emp-9',
      legal_entity_id: 'le-1',
      issued_at: '2026-08-01T10:00:00Z',
      total_amount: 600_000,
      debt_id: 'd-1',
      lines: [
        { id: 'l-1', uniform_item_id: 'it-1', title: 'Куртка', quantity: 2, price: 300_000, amount: 600_000 },
      ],
    },
  ]),
  [USERS]: list([
    userOut({ roles: ['guard'], invite_live: true, invite_expires_at: '2026-09-01T10:00:00Z' }),
  ]),
  [ROLES]: [{ code: 'guard', title: 'Охранник', short: 'Охр', scope: 'own', assignable: true }],
  [DEVICES]: [
    {
      id: 'dev-1',
      platform: 'android',
      app_version: '2.4.1',
      device_name: 'samsung SM-A546E',
      is_active: true,
      registered_at: '2026-08-01T10:00:00Z',
      last_seen_at: '2026-08-14T10:00:00Z',
    },
    {
      id: 'dev-2',
      platform: 'ios',
      app_version: '2.4.0',
      device_name: null,
      is_active: true,
      registered_at: '2026-08-01T10:00:00Z',
      last_seen_at: '2026-08-14T10:00:00Z',
    },
  ],
};

const CARD_RIGHTS = ['core.employee.view', 'core.employee.edit', 'core.debt.view', 'core.user.view'];

function CardAtAddress() {
  const l = useLocation();
  const route = peopleRouteAt(l.pathname, l.search)!;
  return <EmployeeCard employeeId={route.rowId!} route={route} />;
}

async function drawTab(tab: string, [, route, path, value, expected, anchor]: Case, defaultAnchor: string) {
  signIn(CARD_RIGHTS);
  const { container } = await draw(
    `/people/employees/r/emp-9?tab=${tab}`,
    <CardAtAddress />,
    changed(card, route, path, value),
    expected === 'marker' ? (anchor ?? defaultAnchor) : expected,
    expected === 'marker',
  );
  expectContained(container, expected);
}

describe('the card overview', () => {
  it.each<Case>([
    ['the sample as sent', CARD, 'city', 'Тула', 'Тула'],
    ['the name null in the header', CARD, 'display_name', null, 'marker'],
    ['the phone as a number', CARD, 'phone_normalized', 79001112233, 'marker'],
    ['a city as a number', CARD, 'city', 12, 'marker', 'ТН-9'],
    ['the category dropped', CARD, 'guard_category', DROP, 'marker'],
    ['the category as text', CARD, 'guard_category', '5', 'marker'],
    ['the hiring date as a number', CARD, 'hired_at', 20250203, 'marker'],
    ['the birth date as an object', CARD, 'birth_date', { d: 1 }, 'marker'],
    ['the region as a number', CARD, 'region', 77, 'marker'],
    ['the employment type title as a number', CARD, 'employment_type_title', 3, 'marker'],
    ['the personnel number as a list', CARD, 'personnel_no', ['ТН-9'], 'marker'],
    ['the site name as a number', CARD, 'site_name', 5, 'marker'],
    ['an unknown state, shown as its code', CARD, 'status', 'vacation', 'vacation'],
    ['a pending debt in float kopecks', SETTLEMENT, 'pending.0.amount', FLOAT, 'marker'],
    ['a pending debt beyond 2^53', SETTLEMENT, 'pending.0.amount', BIG, 'marker'],
    ['the pending debts absent', SETTLEMENT, 'pending', DROP, 'Кто это'],
    ['the pending title null', SETTLEMENT, 'pending.0.title', null, 'marker'],
  ])('%s', (...row) => drawTab('overview', row, 'Тула'));
});

describe('the card payslip', () => {
  it.each<Case>([
    ['the sample as sent', PAYSLIP, 'total_note', 'Юрлица платят отдельно.', 'Сколько ещё должен'],
    [
      'the parts absent, read as a month without a calculation',
      PAYSLIP,
      'parts',
      DROP,
      'За этот месяц расчёта нет',
    ],
    [
      'the parts null, read as a month without a calculation',
      PAYSLIP,
      'parts',
      null,
      'За этот месяц расчёта нет',
    ],
    ['the debts absent', PAYSLIP, 'debts', DROP, 'ООО «Щит»'],
    ['the advances a text', PAYSLIP, 'advances', 'нет', 'ООО «Щит»'],
    ['the accrual in float kopecks', PAYSLIP, 'parts.0.accruals_total', FLOAT, 'marker'],
    ['the payout beyond 2^53', PAYSLIP, 'parts.0.total_payout', BIG, 'marker', 'Начислено'],
    ['the official part as text', PAYSLIP, 'parts.0.official_total', '100', 'marker'],
    ['the advance null', PAYSLIP, 'parts.0.advance_total', null, 'marker'],
    ['the hours as a number', PAYSLIP, 'parts.0.hours_fact', 168, 'marker'],
    ['a deduction as text', PAYSLIP, 'parts.0.deductions.0.amount', '3000', 'marker'],
    ['a deduction title null', PAYSLIP, 'parts.0.deductions.0.column_title', null, 'Форма'],
    ['the remainder of a debt in float kopecks', PAYSLIP, 'debts.0.outstanding', FLOAT, 'marker'],
    ['an advance of no year', PAYSLIP, 'advances.0.period_year', DROP, 'marker'],
    ['an advance payout in float kopecks', PAYSLIP, 'advances.0.payouts.0.amount', FLOAT, 'marker'],
    ['the name null', PAYSLIP, 'employee_name', null, 'marker'],
    ['the legal entity null', PAYSLIP, 'parts.0.legal_entity_name', null, 'marker'],
    ['the note as a number', PAYSLIP, 'total_note', 5, 'marker'],
    ['the unexplained rest null', PAYSLIP, 'parts.0.unexplained', null, 'marker'],
  ])('%s', (...row) => drawTab('payslip', row, 'К выплате'));
});

describe('the card assignments', () => {
  it.each<Case>([
    ['the sample as sent', ASSIGNMENTS, 'items.0.site_name', 'Склад', 'КПП-1'],
    ['the assignments absent', ASSIGNMENTS, 'items', DROP, 'Человек не стоит ни на одном объекте'],
    ['a period amount in float kopecks', ASSIGNMENTS, 'items.0.period_amount', FLOAT, 'marker'],
    ['a rate as a number', ASSIGNMENTS, 'items.0.hourly_rate', 152.33, 'marker'],
    ['a norm as a number', ASSIGNMENTS, 'items.0.norm_hours', 558, 'marker'],
    ['an unknown tariff mode, shown as its code', ASSIGNMENTS, 'items.1.rate_mode', 'hourly', 'hourly'],
    ['a start as a number', ASSIGNMENTS, 'items.0.date_from', 20260301, 'marker'],
    ['the last day dropped', ASSIGNMENTS, 'items.1.date_to', DROP, 'marker', 'КПП-1'],
    ['a site name null', ASSIGNMENTS, 'items.0.site_name', null, 'marker'],
    ['an assignment null', ASSIGNMENTS, 'items.0', null, 'marker'],
    ['the months absent, read as none', MONTHS, 'items', DROP, 'Часов пока нет'],
    ['the hours of a month as a number', MONTHS, 'items.0.hours', 168, 'marker', 'Июнь 2026'],
    ['the shifts of a month as text', MONTHS, 'items.0.shifts', '14', 'marker', 'Июнь 2026'],
    ['the absences of a month null', MONTHS, 'items.0.absences', null, 'marker', 'Июнь 2026'],
    ['the title of a month null', MONTHS, 'items.0.period_title', null, 'marker', 'Июнь 2026'],
  ])('%s', (...row) => drawTab('assignments', row, 'Пост 2'));
});

describe('the card debts', () => {
  it.each<Case>([
    ['the sample as sent', DEBTS, 'items.0.description', 'Куртка зимняя', 'Куртка зимняя'],
    ['the debts absent', DEBTS, 'items', DROP, 'Долгов нет'],
    ['a remainder in float kopecks', DEBTS, 'items.0.outstanding', FLOAT, 'marker'],
    ['an amount beyond 2^53', DEBTS, 'items.0.initial_amount', BIG, 'marker'],
    ['a state null', DEBTS, 'items.0.status', null, 'marker'],
    ['an unknown state, shown as its code', DEBTS, 'items.0.status', 'frozen', 'frozen'],
    ['a creation moment as a number', DEBTS, 'items.0.created_at', 1754042400, 'marker'],
    ['a schedule note null', DEBTS, 'items.0.schedule_note', null, 'marker'],
    ['a description as a number', DEBTS, 'items.0.description', 7, 'marker'],
    ['the ticket remainder in float kopecks', TICKET, 'outstanding', FLOAT, 'marker'],
    ['the compensation as text', TICKET, 'compensation_amount', '5000', 'marker'],
    ['the ticket explanation null', TICKET, 'explanation', null, 'marker'],
    ['the issued lines absent', UNIFORM, 'items.0.lines', DROP, 'Билет до Москвы'],
    ['an issue total in float kopecks', UNIFORM, 'items.0.total_amount', FLOAT, 'marker'],
    ['an issued quantity as text', UNIFORM, 'items.0.lines.0.quantity', '2', 'marker'],
    ['an issue moment null', UNIFORM, 'items.0.issued_at', null, 'marker'],
  ])('%s', (...row) => drawTab('debts', row, 'Билет до Москвы'));
});

describe('the card access', () => {
  it.each<Case>([
    ['the sample as sent', USERS, 'items.0.login', 'петров.и.и', 'петров.и.и'],
    ['the roles of the account null, read as none', USERS, 'items.0.roles', null, 'ролей нет'],
    ['the login null', USERS, 'items.0.login', null, 'marker'],
    ['the last sign-in as a number', USERS, 'items.0.last_login_at', 1754042400, 'marker'],
    ['the link term as a number', USERS, 'items.0.invite_expires_at', 1754042400, 'marker'],
    ['the accounts absent, read as an empty list', USERS, 'items', DROP, 'Учётной записи у человека нет'],
    ['the roles answer not a list: a role is named by its code', ROLES, '', { items: [] }, 'guard'],
    ['the phones answer null', DEVICES, '', null, 'Телефон ещё не сообщил «Зарну» свой адрес'],
    ['a phone platform null, told as a device', DEVICES, '0.platform', null, 'Устройство', 'iPhone'],
    ['a phone version as a number', DEVICES, '0.app_version', 2.4, 'marker', 'iPhone'],
    ['a phone name as a number', DEVICES, '0.device_name', 7, 'marker', 'iPhone'],
    ['a phone moment null, told as not recorded', DEVICES, '0.last_seen_at', null, 'не записано'],
  ])('%s', (...row) => drawTab('access', row, 'Последний вход'));
});

const DOCUMENTS = 'GET /api/v1/employees/emp-9/documents';
const HISTORY = 'GET /api/v1/employees/emp-9/status-history';
const APPLICATIONS = 'GET /api/v1/payouts/applications';
const FACTS = 'GET /api/v1/payouts/facts';

const records: Answers = {
  [CARD]: card[CARD],
  [DOCUMENTS]: list([
    {
      id: 'doc-1',
      employee_id: 'emp-9',
      doc_type: 'guard_license',
      number_last4: '4321',
      issued_by: 'Росгвардия',
      issued_at: '2024-02-01',
      expires_at: '2029-02-01',
      guard_category: 5,
      is_active: true,
    },
    {
      id: 'doc-2',
      employee_id: 'emp-9',
      doc_type: 'passport',
      number_last4: '9876',
      issued_by: 'ОВД Тверской',
      issued_at: '2010-05-17',
      expires_at: null,
      guard_category: null,
      is_active: true,
    },
  ]),
  [HISTORY]: list([
    {
      id: 'sh-2',
      status_from: 'reserve',
      status_to: 'fired',
      changed_at: '2026-08-10T09:00:00Z',
      changed_by: 'u-hr',
      basis: 'Приказ № 12',
    },
    {
      id: 'sh-1',
      status_from: null,
      status_to: 'reserve',
      changed_at: '2026-03-01T09:00:00Z',
      changed_by: null,
      basis: 'Принят по договору',
    },
  ]),
  [APPLICATIONS]: list([
    {
      id: 'ap-2',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      method: 'card',
      application_date: '2026-08-01',
      bank_name: 'Банк «Север»',
      card_last4: '1234',
      is_active: true,
      created_at: '2026-08-01T10:00:00Z',
    },
    {
      id: 'ap-1',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      method: 'sbp',
      application_date: '2026-03-01',
      phone: '+79001112233',
      is_active: false,
      created_at: '2026-03-01T10:00:00Z',
    },
  ]),
  [FACTS]: list([
    {
      id: 'f-1',
      payroll_employee_id: 'pe-1',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      amount: 1_900_000,
      paid_at: '2026-08-05',
      method_used: 'card',
      last4: '1234',
    },
    {
      id: 'f-2',
      payroll_employee_id: 'pe-0',
      employee_id: 'emp-9',
      employee_name: 'Петров Иван Ильич',
      amount: 1_500_000,
      paid_at: '2026-07-05',
      method_used: 'sbp',
      last4: '2233',
    },
  ]),
};

async function drawRecordsTab(
  tab: string,
  [, route, path, value, expected, anchor]: Case,
  defaultAnchor: string,
) {
  signIn([...CARD_RIGHTS, 'core.payout.view', 'core.payout.edit']);
  const { container } = await draw(
    `/people/employees/r/emp-9?tab=${tab}`,
    <CardAtAddress />,
    changed(records, route, path, value),
    expected === 'marker' ? (anchor ?? defaultAnchor) : expected,
    expected === 'marker',
  );
  expectContained(container, expected);
}

describe('the card documents', () => {
  it.each<Case>([
    ['the sample as sent', DOCUMENTS, 'items.0.issued_by', 'Росгвардия', 'Росгвардия'],
    ['the documents absent', DOCUMENTS, 'items', DROP, 'Документов'],
    ['an unknown type, shown as its code', DOCUMENTS, 'items.0.doc_type', 'visa', 'visa'],
    ['a category as text', DOCUMENTS, 'items.0.guard_category', '5', 'marker'],
    ['an issue day as a number', DOCUMENTS, 'items.0.issued_at', 20240201, 'marker'],
    ['a last day as a moment of another form', DOCUMENTS, 'items.0.expires_at', '1 февраля', 'marker'],
    ['the number ending as a number', DOCUMENTS, 'items.0.number_last4', 4321, 'marker'],
    ['the issuer as an object', DOCUMENTS, 'items.0.issued_by', { name: 'x' }, 'marker'],
    ['a document null', DOCUMENTS, 'items.0', null, 'marker'],
  ])('%s', (...row) => drawRecordsTab('documents', row, 'ОВД Тверской'));
});

describe('the card state history', () => {
  it.each<Case>([
    ['the sample as sent', HISTORY, 'items.0.basis', 'Приказ № 12', 'Приказ № 12'],
    ['the history absent', HISTORY, 'items', DROP, 'Статус ни разу не менялся'],
    ['an unknown state, shown as its code', HISTORY, 'items.0.status_to', 'vacation', 'vacation'],
    ['a moment as a number', HISTORY, 'items.0.changed_at', 1754042400, 'marker', 'Приказ № 12'],
    ['a moment of another form', HISTORY, 'items.0.changed_at', '10 августа', 'marker', 'Приказ № 12'],
    ['a basis as an object', HISTORY, 'items.0.basis', { text: 'x' }, 'marker'],
    ['a record null', HISTORY, 'items.0', null, 'marker'],
  ])('%s', (...row) => drawRecordsTab('history', row, 'Принят по договору'));
});

describe('the card payout details', () => {
  it.each<Case>([
    ['the sample as sent', APPLICATIONS, 'items.0.bank_name', 'Банк «Север»', 'Банк «Север»'],
    ['the applications not a list, read as none', APPLICATIONS, 'items', 'нет', 'Реквизитов пока нет'],
    ['an unknown method, shown as its code', APPLICATIONS, 'items.0.method', 'cash', 'cash'],
    ['a card ending as a number', APPLICATIONS, 'items.0.card_last4', 1234, 'marker'],
    ['a bank as a number', APPLICATIONS, 'items.0.bank_name', 7, 'marker', 'карта ···· 1234'],
    [
      'a bank absent, as the contract lets it',
      APPLICATIONS,
      'items.0.bank_name',
      DROP,
      'банк в заявлении не указан',
    ],
    [
      'an application day absent, as the contract lets it',
      APPLICATIONS,
      'items.0.application_date',
      DROP,
      'дата в заявлении не проставлена',
    ],
    ['an application day as a number', APPLICATIONS, 'items.1.application_date', 20260301, 'marker'],
    ['a scan as a number', APPLICATIONS, 'items.0.doc_file_id', 5, 'marker'],
    ['an application null', APPLICATIONS, 'items.1', null, 'marker'],
    ['the marks not a list, read as none', FACTS, 'items', { a: 1 }, 'Отметок о выплатах ещё нет'],
    ['a mark in float kopecks', FACTS, 'items.0.amount', FLOAT, 'marker', '05.07.2026'],
    ['a mark beyond 2^53', FACTS, 'items.0.amount', BIG, 'marker', '05.07.2026'],
    ['a payment day as a number', FACTS, 'items.0.paid_at', 20260805, 'marker', '05.07.2026'],
    ['a payment day of another form', FACTS, 'items.0.paid_at', '5 августа', 'marker', '05.07.2026'],
    ['a mark null', FACTS, 'items.0', null, 'marker', '05.07.2026'],
  ])('%s', (...row) => drawRecordsTab('payouts', row, 'Банк «Север»'));
});
