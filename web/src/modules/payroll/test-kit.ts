// What the payroll section's tests share beyond the unit kit (@test/unit): the toast the last
// change declared, whether a change made a cached key stale, and the records several files build
// (a debt and the debt dictionaries, a timesheet month, a gap of the settlement, an official
// tranche, row and grid), and the frame of the tables that break one field of an answer at a time
// (`broken`, the section drawn under its boundary, the page's words). Imported only by tests.
import type { QueryClient } from '@tanstack/react-query';
import { createElement } from 'react';
import { DataBoundary } from '@/layout/DataBoundary';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import type {
  OfficialGridOut,
  OfficialRowOut,
  ReopenPreviewOut,
  TrancheOut,
} from '@/shared/api/endpoints/official';
import type { PayslipPeriodGap } from '@/shared/api/endpoints/payslip';
import type { GridOut, PeriodOut, TotalsOut } from '@/shared/api/endpoints/timesheet';
import { decimalString } from '@/shared/api/types';
import { ПодсказкиНаЭкране } from '@/shared/hints/Подсказка';
import { изМеты } from '@/shared/ui/toast/подтверждение';
import { list } from '@test/unit/answers';
import type { ScriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';

// ── Answers one version off ──────────────────────────────────────────────────────────────────

/** The words of the section's crash screen: never to be seen in a table of broken answers. */
export const CRASH = 'Экран не удалось показать';
/** Stands for a field dropped from the record. */
export const DROP = Symbol('drop');

/** The record with one field replaced, or dropped. */
export function broken<T extends object>(record: T, field: string, value: unknown): T {
  const copy = { ...record } as Record<string, unknown>;
  if (value === DROP) delete copy[field];
  else copy[field] = value;
  return copy as unknown as T;
}

/** Every text of the page a person or a screen reader meets. */
export function pageWords(): string {
  const labels = [...document.querySelectorAll('[aria-label],[title]')].map(
    (e) => `${e.getAttribute('aria-label') ?? ''} ${e.getAttribute('title') ?? ''}`,
  );
  return `${document.body.textContent ?? ''} ${labels.join(' ')}`;
}

/**
 * The section at `path` under the boundary every section screen has in the program, so a failure
 * that escapes a screen shows as the crash screen the tables look for.
 */
export async function renderSection(path: string) {
  const { PayrollSection } = await import('./PayrollSection');
  const page = createElement(DataBoundary, { resetKey: path, children: createElement(PayrollSection) });
  return renderAt(path, createElement(ПодсказкиНаЭкране, null, page));
}

/** The confirmation the last change declares, read from its variables and answer; null when silent. */
export function lastToast(client: QueryClient) {
  const m = client.getMutationCache().getAll().at(-1)!;
  return изМеты(m.options.meta, m.state.variables, m.state.data);
}

/** Whether the cached entry under the key was made stale. */
export function isStale(client: QueryClient, key: readonly unknown[]) {
  return client.getQueryState(key)?.isInvalidated;
}

// ── Records ──────────────────────────────────────────────────────────────────────────────────

/** Орлов's uniform debt: 3 000 ₽ left of 5 000 ₽, withheld at 1 000 ₽ a month. */
export const долг = (over: Partial<Record<keyof DebtOut, unknown>> = {}) =>
  ({
    id: 'd-1',
    employee_id: 'e-1',
    employee_name: 'Орлов Геннадий Петрович',
    legal_entity_id: 'le-1',
    debt_type: 'uniform',
    debt_type_title: 'Форма',
    description: null,
    initial_amount: 500_000,
    outstanding: 300_000,
    schedule_type: 'per_payroll',
    schedule_type_title: 'Сумма в месяц',
    schedule_value: 100_000,
    schedule_note: '1 000 ₽ в месяц',
    month_plan: 100_000,
    status: 'active',
    status_title: 'Действует',
    origin: 'Вручную',
    basis: null,
    created_at: '2026-05-01T10:00:00Z',
    is_blocking: true,
    ...over,
  }) as DebtOut;

/** What the debt screens read besides debts: the transfer flag, one legal entity, the kinds. */
export function словариДолгов(
  server: ScriptedServer,
  перенос: Record<string, unknown> = { migrated: false },
) {
  server.on('GET /api/v1/debts/opening-balances', перенос);
  server.on(
    'GET /api/v1/legal-entities',
    list([{ id: 'le-1', name: 'ООО «Зарн»', short_name: null, inn: null }]),
  );
  server.on(
    'GET /api/v1/debt-types',
    list([
      { code: 'tickets', title: 'Билеты', default_schedule_value: 200_000 },
      { code: 'uniform', title: 'Форма', default_schedule_value: 100_000 },
      { code: 'loan', title: 'Заём', default_schedule_value: null },
    ]),
  );
  server.on(
    'GET /api/v1/debt-schedule-types',
    list([
      {
        code: 'per_payroll',
        title: 'Сумма в месяц',
        value_kind: 'kopecks',
        value_label: 'Сумма в месяц',
        hint: '',
      },
      { code: 'full_at_once', title: 'Целиком', value_kind: 'none', value_label: '', hint: '' },
    ]),
  );
}

/** October's figures of a site: 720 h due, 707,5 h worked. */
export const итогиТабеля = (over: Partial<TotalsOut> = {}): TotalsOut => ({
  norm: decimalString('720'),
  norm_computed: null,
  norm_override: null,
  fact: decimalString('707.5'),
  shortfall: decimalString('12.5'),
  percent: decimalString('93.55'),
  days: 31,
  norm_per_day: decimalString('24'),
  has_any_shift: true,
  unknown_reason: null,
  ...over,
});

/** A draft October of site-1 kept shift by shift, version 7. */
export const периодТабеля = (over: Partial<PeriodOut> = {}): PeriodOut => ({
  id: 'ts-1',
  site_id: 'site-1',
  site_name: 'Склад «Меридиан»',
  year: 2026,
  month: 10,
  status: 'draft',
  entry_mode: 'by_shift',
  totals: итогиТабеля(),
  closed_at: null,
  closed_by_name: null,
  reopened_at: null,
  reopen_basis: null,
  note: null,
  note_author: null,
  note_at: null,
  version: 7,
  ...over,
});

/** The grid of that month with nobody in it. */
export const сеткаТабеля = (p: Partial<PeriodOut> = {}): GridOut => ({
  period: периодТабеля(p),
  days: [],
  rows: [],
  can_edit: true,
  blocked_reason: null,
});

/** A March with no timesheet on site s1, 240 h due. */
export const пробелРасчёта = (p: Record<string, unknown> = {}): PayslipPeriodGap =>
  ({
    kind: 'no_timesheet',
    period_year: 2026,
    period_month: 3,
    site_id: 's1',
    site_name: 'Склад',
    text: 'нет табеля',
    norm_hours: '240.00',
    step: { kind: 'open_timesheet', label: 'Открыть табель', site_id: 's1', year: 2026, month: 3 },
    ...p,
  }) as unknown as PayslipPeriodGap;

/** An official tranche of 3 000 ₽ entered and not yet paid. */
export const траншКонтура = (over: Partial<Record<keyof TrancheOut, unknown>> = {}) =>
  ({
    id: 't3',
    label: 'Неделя 3',
    kind: 'weekly',
    amount: 300_000,
    paid_at: null,
    is_reversed: false,
    reversal_of_id: null,
    reversal_basis: null,
    ...over,
  }) as TrancheOut;

/** Белов's row of the official period op-1: 10 000 ₽ to pay, one tranche entered. */
export const строкаКонтура = (over: Record<string, unknown> = {}) =>
  ({
    id: 'or-1',
    employee_id: 'e1',
    employee_name: 'Белов Андрей',
    payable: 1_000_000,
    paid: 0,
    planned: 300_000,
    balance: 1_000_000,
    carried_out: 0,
    tranche_count: 1,
    is_carried_in: false,
    carry_refused_basis: null,
    state: 'can_pay',
    review_reason: null,
    version: 3,
    tranches: [траншКонтура()],
    ...over,
  }) as unknown as OfficialRowOut;

/** The grid of op-1, editable, holding these rows. */
export const сеткаКонтура = (rows: OfficialRowOut[], over: Record<string, unknown> = {}) =>
  ({
    period: { id: 'op-1', title: '15.07.2026 — 14.08.2026', can_edit: true },
    rows,
    weeks: [1, 2, 3],
    states: [],
    can_edit: true,
    blocked_reason: null,
    ...over,
  }) as unknown as OfficialGridOut;

/** What reopening op-1 would undo: one carried row of 9 000 ₽, nobody paid from it. */
export const предпросмотрОткрытия = (over: Partial<ReopenPreviewOut> = {}) =>
  ({
    carried_rows: 1,
    carried_total: 900_000,
    paid_rows: 0,
    paid_total: 0,
    paid_people: [],
    blockers: [],
    summary: '',
    ...over,
  }) as ReopenPreviewOut;
