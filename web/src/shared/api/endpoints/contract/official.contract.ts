// Contract rows of the official module: periods, the grid, rows, tranches, writ orders, pasting,
// closing and reopening, and the export.
// Decisions:
// - A tranche is the one money record here: its row requires a key; every other row checks that
//   none is sent.
// - The payment moment travels even when it is empty (`paid_at: null`), and a pasted amount
//   travels as the text the person pasted, never parsed on the client.
// - The export falls back to "Официальный контур {title}.xlsx" with the period's title.
import { expect } from 'vitest';
import { decimalString, kopecks } from '@/shared/api/types';
import * as official from '../official';
import { defineContract } from './harness';
import { s } from './shape';

const totals = s.object<official.OfficialTotalsOut>({
  rows_count: s.integer,
  carried_in_rows: s.integer,
  unsettled_rows: s.integer,
  overpaid_rows: s.integer,
  unpaid_tranches: s.integer,
  refused_rows: s.integer,
  gross_official: s.kopecks,
  writ_amount: s.kopecks,
  payable: s.kopecks,
  paid: s.kopecks,
  planned: s.kopecks,
  carried_out: s.kopecks,
  balance: s.kopecks,
  unsettled_total: s.kopecks,
  overpaid_total: s.kopecks,
  unpaid_total: s.kopecks,
});

const periodShape = s.object<official.OfficialPeriodOut>({
  id: s.text,
  date_from: s.date,
  date_to: s.date,
  last_day: s.date,
  title: s.text,
  payroll_year: s.integer,
  payroll_month: s.integer,
  status: s.literal('open', 'closed'),
  status_title: s.text,
  closed_at: s.nullable(s.moment),
  closed_by_name: s.nullable(s.text),
  version: s.integer,
  totals,
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

const trancheShape = s.object<official.TrancheOut>({
  id: s.text,
  official_row_id: s.text,
  kind: s.literal(...official.TRANCHE_KINDS),
  week_no: s.nullable(s.integer),
  label: s.text,
  amount: s.kopecks,
  paid_at: s.nullable(s.moment),
  is_paid: s.boolean,
  is_reversed: s.boolean,
  reversal_of_id: s.nullable(s.text),
  reversal_basis: s.nullable(s.text),
  version: s.integer,
});

const rowShape = s.object<official.OfficialRowOut>({
  id: s.text,
  official_period_id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  employee_status: s.nullable(s.text),
  gross_official: s.kopecks,
  writ_percent: s.nullable(s.decimal),
  writ_amount: s.kopecks,
  payable: s.kopecks,
  paid: s.kopecks,
  planned: s.kopecks,
  carried_out: s.kopecks,
  balance: s.kopecks,
  state: s.literal(...official.ROW_STATES),
  state_title: s.text,
  note: s.nullable(s.text),
  is_carried_in: s.boolean,
  carried_from_period_id: s.nullable(s.text),
  carried_from_title: s.nullable(s.text),
  carry_refused_basis: s.nullable(s.text),
  flags: s.array(s.literal(...official.ROW_FLAGS)),
  review_reason: s.nullable(s.text),
  tranche_count: s.integer,
  version: s.integer,
  tranches: s.array(trancheShape),
});

const skipped = s.object<official.SkippedOut>({ id: s.optional(s.nullable(s.text)), label: s.text, reason: s.text });

const gridShape = s.object<official.OfficialGridOut>({
  period: periodShape,
  rows: s.array(rowShape),
  weeks: s.array(s.integer, { nonEmpty: true }),
  states: s.array(s.object<official.StateOptionOut>({ code: s.text, title: s.text }), { nonEmpty: true }),
  rows_shown: s.integer,
  rows_total: s.integer,
  review: s.object<official.ReviewPanelOut>({
    carried_in_rows: s.integer,
    overpaid_rows: s.integer,
    unpaid_tranches: s.integer,
    refused_rows: s.integer,
    no_details_rows: s.integer,
    carried_in_total: s.kopecks,
    overpaid_total: s.kopecks,
    unpaid_total: s.kopecks,
    refused_total: s.kopecks,
    nothing_to_check: s.boolean,
    summary: s.text,
  }),
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

const writShape = s.object<official.WritOrderOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  percent: s.decimal,
  document_number: s.nullable(s.text),
  basis: s.text,
  date_from: s.date,
  date_to: s.nullable(s.date),
  is_active: s.boolean,
});

const loaded = s.object<official.RowsLoadedOut>({ loaded: s.integer, skipped: s.array(skipped), grid: gridShape });

const table = defineContract({
  module: 'official',
  helpers: ['isRowState'],
  ids: {
    period: 'op-2026-07',
    closedPeriod: 'op-2026-06',
    row: 'or-2026-07-1',
    tranche: 'ot-2026-07-1-1',
    unpaidTranche: 'ot-2026-07-2-1',
    employee: 'emp-0001',
  },
  cases: [
    {
      name: 'fetchPeriods sends the year',
      call: () => official.fetchPeriods({ year: 2026 }),
      method: 'GET',
      path: '/api/v1/official/periods',
      query: '?year=2026',
      shape: s.list(periodShape),
    },
    {
      name: 'fetchPeriods without a year sends no query string',
      call: () => official.fetchPeriods(),
      method: 'GET',
      path: '/api/v1/official/periods',
    },
    {
      name: 'fetchGrid sends the state and the search',
      call: (id) => official.fetchGrid(id.period, { state: 'can_pay', q: 'Ив' }),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.period}/grid`,
      query: '?state=can_pay&q=%D0%98%D0%B2',
      shape: gridShape,
    },
    {
      name: 'fetchClosePreview',
      call: (id) => official.fetchClosePreview(id.period),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.period}/close-preview`,
      shape: s.object<official.ClosePreviewOut>({
        rows_total: s.integer,
        settled_rows: s.integer,
        carry_rows: s.integer,
        carry_people: s.integer,
        refused_rows: s.integer,
        overpaid_rows: s.integer,
        unpaid_tranches: s.integer,
        carry_total: s.kopecks,
        refused_total: s.kopecks,
        overpaid_total: s.kopecks,
        unpaid_total: s.kopecks,
        next_period_id: s.nullable(s.text),
        next_period_title: s.text,
        blockers: s.array(s.text),
        summary: s.text,
      }),
    },
    {
      name: 'fetchReopenPreview',
      call: (id) => official.fetchReopenPreview(id.closedPeriod),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.closedPeriod}/reopen-preview`,
      shape: s.object<official.ReopenPreviewOut>({
        carried_rows: s.integer,
        carried_total: s.kopecks,
        paid_rows: s.integer,
        paid_total: s.kopecks,
        paid_people: s.array(s.text),
        blockers: s.array(s.text),
        summary: s.text,
      }),
    },
    {
      name: 'fetchEmployeeCircuit',
      call: (id) => official.fetchEmployeeCircuit(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/official/employees/${id.employee}`,
      shape: s.object<official.EmployeeCircuitOut>({
        employee_id: s.text,
        employee_name: s.text,
        rows: s.array(rowShape, { nonEmpty: true }),
        totals,
        writ_orders: s.array(writShape),
      }),
    },
    {
      name: 'fetchWritOrders sends the person and the active switch',
      call: (id) => official.fetchWritOrders({ employee_id: id.employee, active_only: true }),
      method: 'GET',
      path: '/api/v1/official/writ-orders',
      query: '?employee_id=employee%2F1%20%3F%23&active_only=true',
      shape: s.list(writShape, { mayBeEmpty: true }),
    },
    {
      name: 'createPeriod sends the month',
      call: () => official.createPeriod({ year: 2026, month: 9 }),
      method: 'POST',
      path: '/api/v1/official/periods',
      body: { year: 2026, month: 9 },
      shape: periodShape,
    },
    {
      name: 'upsertRows sends whole rows with their nulls',
      call: (id) =>
        official.upsertRows(id.period, [
          { employee_id: id.employee, gross_official: kopecks(5_525_226), writ_percent: decimalString('25.00'), state: null, note: null },
        ]),
      method: 'PUT',
      path: (id) => `/api/v1/official/periods/${id.period}/rows`,
      body: { rows: [{ employee_id: 'employee/1 ?#', gross_official: 5_525_226, writ_percent: '25.00', state: null, note: null }] },
      shape: loaded,
    },
    {
      name: 'matchNames sends the pasted amounts as text',
      call: (id) =>
        official.matchNames(id.period, [
          { name: 'Иванов И.', amount: '51 869,40' },
          { name: 'Петров', amount: '' },
        ]),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/rows/match`,
      body: { lines: [{ name: 'Иванов И.', amount: '51 869,40' }, { name: 'Петров', amount: '' }] },
      shape: s.object<official.MatchOut>({
        rows: s.array(
          s.object<official.MatchRowOut>({
            line: s.integer,
            raw_name: s.text,
            amount: s.nullable(s.kopecks),
            amount_error: s.nullable(s.text),
            verdict: s.literal(...official.MATCH_VERDICTS),
            employee_id: s.nullable(s.text),
            employee_name: s.nullable(s.text),
            note: s.nullable(s.text),
            candidates: s.optional(
              s.array(
                s.object<official.EmployeeCandidateOut>({
                  employee_id: s.text,
                  employee_name: s.text,
                  status: s.nullable(s.text),
                  status_title: s.optional(s.nullable(s.text)),
                }),
              ),
            ),
          }),
          { nonEmpty: true },
        ),
        exact_count: s.integer,
        fuzzy_count: s.integer,
        ambiguous_count: s.integer,
        not_found_count: s.integer,
        ready_count: s.integer,
        ready_total: s.kopecks,
        summary: s.text,
      }),
    },
    {
      name: 'importRows',
      call: (id) => official.importRows(id.period, [{ employee_id: id.employee, gross_official: kopecks(4_000_000) }]),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/rows/import`,
      body: { rows: [{ employee_id: 'employee/1 ?#', gross_official: 4_000_000 }] },
      shape: loaded,
    },
    {
      name: 'applyWrits sends no body',
      call: (id) => official.applyWrits(id.period),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/apply-writs`,
      shape: gridShape,
    },
    {
      name: 'setRowWrit sends null to remove the withholding',
      call: (id) => official.setRowWrit(id.row, null, 1),
      method: 'PUT',
      path: (id) => `/api/v1/official/rows/${id.row}/writ`,
      body: { percent: null, version: 1 },
      shape: rowShape,
    },
    {
      name: 'setRowState sends the state and the version',
      call: (id) => official.setRowState(id.row, 'via_cashbox', 1),
      method: 'PUT',
      path: (id) => `/api/v1/official/rows/${id.row}/state`,
      body: { state: 'via_cashbox', version: 1 },
      shape: rowShape,
    },
    {
      name: 'setStates sends the row ids',
      call: (id) => official.setStates(id.period, [id.row], 'check_details'),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/states`,
      body: { row_ids: ['row/1 ?#'], state: 'check_details' },
      shape: s.object<official.BulkStateOut>({ changed: s.integer, skipped: s.array(skipped), grid: gridShape }),
    },
    {
      name: 'addTranche carries the key and an entered tranche without a moment',
      call: (id, key) => official.addTranche(id.row, { kind: 'weekly', amount: kopecks(1_000_000), week_no: 3, paid_at: null }, key!),
      method: 'POST',
      path: (id) => `/api/v1/official/rows/${id.row}/tranches`,
      body: { kind: 'weekly', amount: 1_000_000, week_no: 3, paid_at: null },
      idempotency: 'required',
      shape: trancheShape,
    },
    {
      name: 'payTranche sends paid_at null when no moment is given',
      call: (id) => official.payTranche(id.unpaidTranche),
      method: 'POST',
      path: (id) => `/api/v1/official/tranches/${id.unpaidTranche}/pay`,
      body: { paid_at: null },
      shape: trancheShape,
    },
    {
      name: 'payTranches sends the ids and the moment',
      call: (id) => official.payTranches(id.period, [id.unpaidTranche, id.tranche], '2026-08-10T09:00:00Z'),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/tranches/pay`,
      body: { tranche_ids: ['unpaidTranche/1 ?#', 'tranche/1 ?#'], paid_at: '2026-08-10T09:00:00Z' },
      shape: s.object<official.BulkPayOut>({
        paid: s.integer,
        already_paid: s.integer,
        skipped: s.array(skipped),
        grid: gridShape,
      }),
    },
    {
      name: 'reverseTranche sends the basis',
      call: (id) => official.reverseTranche(id.tranche, 'Выплачено дважды'),
      method: 'POST',
      path: (id) => `/api/v1/official/tranches/${id.tranche}/reverse`,
      body: { basis: 'Выплачено дважды' },
      shape: trancheShape,
    },
    {
      name: 'refuseCarry sends the basis and the version',
      call: (id) => official.refuseCarry(id.row, 'Уволен, расчёт закрыт', 1),
      method: 'POST',
      path: (id) => `/api/v1/official/rows/${id.row}/refuse-carry`,
      body: { basis: 'Уволен, расчёт закрыт', version: 1 },
      shape: rowShape,
    },
    {
      name: 'closePeriod sends the version',
      call: (id) => official.closePeriod(id.period, 2),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/close`,
      body: { version: 2 },
      skipLive: 'the seeded period has a blocker until its rows are sorted out',
    },
    {
      name: 'reopenPeriod sends the version and the basis',
      call: (id) => official.reopenPeriod(id.closedPeriod, 5, 'Ошибка в сумме'),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.closedPeriod}/reopen`,
      body: { version: 5, basis: 'Ошибка в сумме' },
    },
    {
      name: 'createWritOrder sends the order with its optional keys',
      call: (id) =>
        official.createWritOrder({
          employee_id: id.employee,
          percent: decimalString('25.00'),
          basis: 'Исполнительный лист',
          date_from: '2026-08-01',
          date_to: null,
        }),
      method: 'POST',
      path: '/api/v1/official/writ-orders',
      body: { employee_id: 'employee/1 ?#', percent: '25.00', basis: 'Исполнительный лист', date_from: '2026-08-01', date_to: null },
      shape: writShape,
    },
    {
      name: 'exportOfficialPeriod falls back to the period title',
      call: (id) => official.exportOfficialPeriod(id.period, '15.07.2026 — 14.08.2026'),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.period}/export`,
      reply: { file: { disposition: null } },
      result: (file) =>
        expect((file as { filename: string }).filename).toBe('Официальный контур 15.07.2026 — 14.08.2026.xlsx'),
    },
  ],
});

export default table;
