// The records the section's component tests build their answers from, each whole with plain
// values a test overrides; the rest of what they share is the unit kit (@test/unit).
// Decisions:
// - One builder a record: a test names only what it is about, so a new field of the record is
//   added here once instead of in every test's copy.
import type { DebtOut } from '@/shared/api/endpoints/losses';
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import type { UserOut } from '@/shared/api/endpoints/users';
import { kopecks } from '@/shared/api/types';

export const employeeOut = (over: Partial<EmployeeOut> = {}) =>
  ({
    id: 'emp-9',
    display_name: 'Петров Иван',
    last_name: 'Петров',
    first_name: 'Иван',
    middle_name: 'Ильич',
    personnel_no: 'ТН-9',
    phone_normalized: '+79001112233',
    phone_extra: null,
    city: 'Тула',
    status: 'reserve',
    hired_at: '2025-02-03',
    fired_at: null,
    employment_type_id: null,
    employment_type_title: null,
    site_id: null,
    site_name: null,
    region: null,
    guard_category: null,
    has_debt: false,
    ticket_compensation_used: false,
    ...over,
  }) as EmployeeOut;

export const assignmentOut = (over: Partial<AssignmentOut> = {}) =>
  ({
    id: 'as-1',
    employee_id: 'emp-9',
    employee_name: 'Петров Иван',
    site_id: 's1',
    site_name: 'Склад',
    post_id: 'p1',
    post_name: 'КПП-1',
    date_from: '2026-03-01',
    date_to: '2026-08-31',
    rate_mode: 'direct',
    hourly_rate: '200',
    site_active: true,
    post_active: true,
    ...over,
  }) as AssignmentOut;

export const debtOut = (over: Partial<DebtOut> = {}): DebtOut => ({
  id: 'd-1',
  employee_id: 'emp-9',
  employee_name: 'Петров И. И.',
  legal_entity_id: 'le-1',
  debt_type: 'uniform',
  debt_type_title: 'Форма',
  initial_amount: kopecks(500_000),
  outstanding: kopecks(300_000),
  schedule_type: 'per_payroll',
  schedule_type_title: 'С выплаты',
  schedule_note: '1 000 ₽ с каждой выплаты',
  status: 'active',
  status_title: 'Действует',
  origin: 'Вручную',
  created_at: '2026-08-01',
  is_blocking: true,
  ...over,
});

export const userOut = (over: Partial<UserOut> = {}) =>
  ({
    id: 'u-9',
    login: 'петров.и.и',
    display_name: 'Петров И. И.',
    is_active: true,
    employee_id: 'emp-9',
    roles: ['guard'],
    site_ids: [],
    site_names: [],
    created_at: '2026-01-01T10:00:00Z',
    has_password: false,
    cabinet_access: false,
    bot_chats: [],
    invite_live: false,
    last_login_at: null,
    ...over,
  }) as UserOut;
