// Contract rows of the official module: periods, the grid, rows, tranches, writ orders, pasting,
// closing and reopening, and the export.
// Decisions:
// - The calls that create a record (a period, a tranche, a reversing record, a writ order) require
//   a key; every other row checks that none is sent.
// - The payment moment travels even when it is empty (`paid_at: null`), and a pasted amount
//   travels as the text the person pasted, never parsed on the client.
// - The export falls back to "Официальный контур {title}.xlsx" with the period's title.
// - The record shapes are the product's own (`../shapes/official`), the ones the endpoints read by.
import { decimalString, kopecks } from '@/shared/api/types';
import * as official from '../official';
import {
  bulkPayShape,
  bulkStateShape,
  circuitShape,
  closePreviewShape,
  gridShape,
  matchShape,
  periodListShape,
  periodShape,
  reopenPreviewShape,
  rowShape,
  rowsLoadedShape,
  trancheShape,
  writListShape,
  writShape,
} from '../shapes/official';
import { defineContract, resolvesFile } from './harness';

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
      shape: periodListShape,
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
      shape: closePreviewShape,
    },
    {
      name: 'fetchReopenPreview',
      call: (id) => official.fetchReopenPreview(id.closedPeriod),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.closedPeriod}/reopen-preview`,
      shape: reopenPreviewShape,
    },
    {
      name: 'fetchEmployeeCircuit',
      call: (id) => official.fetchEmployeeCircuit(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/official/employees/${id.employee}`,
      shape: circuitShape,
    },
    {
      name: 'fetchWritOrders sends the person and the active switch',
      call: (id) => official.fetchWritOrders({ employee_id: id.employee, active_only: true }),
      method: 'GET',
      path: '/api/v1/official/writ-orders',
      query: '?employee_id=employee%2F1%20%3F%23&active_only=true',
      shape: writListShape,
    },
    {
      name: 'createPeriod sends the month',
      call: (_id, key) => official.createPeriod({ year: 2026, month: 9 }, key!),
      method: 'POST',
      path: '/api/v1/official/periods',
      body: { year: 2026, month: 9 },
      idempotency: 'required',
      shape: periodShape,
    },
    {
      name: 'upsertRows sends whole rows with their nulls',
      call: (id) =>
        official.upsertRows(id.period, [
          {
            employee_id: id.employee,
            gross_official: kopecks(5_525_226),
            writ_percent: decimalString('25.00'),
            state: null,
            note: null,
          },
        ]),
      method: 'PUT',
      path: (id) => `/api/v1/official/periods/${id.period}/rows`,
      body: {
        rows: [
          {
            employee_id: 'employee/1 ?#',
            gross_official: 5_525_226,
            writ_percent: '25.00',
            state: null,
            note: null,
          },
        ],
      },
      shape: rowsLoadedShape,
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
      body: {
        lines: [
          { name: 'Иванов И.', amount: '51 869,40' },
          { name: 'Петров', amount: '' },
        ],
      },
      shape: matchShape,
    },
    {
      name: 'importRows',
      call: (id) =>
        official.importRows(id.period, [{ employee_id: id.employee, gross_official: kopecks(4_000_000) }]),
      method: 'POST',
      path: (id) => `/api/v1/official/periods/${id.period}/rows/import`,
      body: { rows: [{ employee_id: 'employee/1 ?#', gross_official: 4_000_000 }] },
      shape: rowsLoadedShape,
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
      shape: bulkStateShape,
    },
    {
      name: 'addTranche carries the key and an entered tranche without a moment',
      call: (id, key) =>
        official.addTranche(
          id.row,
          { kind: 'weekly', amount: kopecks(1_000_000), week_no: 3, paid_at: null },
          key!,
        ),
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
      shape: bulkPayShape,
    },
    {
      name: 'reverseTranche sends the basis',
      call: (id, key) => official.reverseTranche(id.tranche, 'Выплачено дважды', key!),
      method: 'POST',
      path: (id) => `/api/v1/official/tranches/${id.tranche}/reverse`,
      body: { basis: 'Выплачено дважды' },
      idempotency: 'required',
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
      call: (id, key) =>
        official.createWritOrder(
          {
            employee_id: id.employee,
            percent: decimalString('25.00'),
            basis: 'Исполнительный лист',
            date_from: '2026-08-01',
            date_to: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/official/writ-orders',
      idempotency: 'required',
      body: {
        employee_id: 'employee/1 ?#',
        percent: '25.00',
        basis: 'Исполнительный лист',
        date_from: '2026-08-01',
        date_to: null,
      },
      shape: writShape,
    },
    {
      name: 'exportOfficialPeriod falls back to the period title',
      call: (id) => official.exportOfficialPeriod(id.period, '15.07.2026 — 14.08.2026'),
      method: 'GET',
      path: (id) => `/api/v1/official/periods/${id.period}/export`,
      reply: { file: { disposition: null } },
      result: resolvesFile('Официальный контур 15.07.2026 — 14.08.2026.xlsx'),
    },
  ],
});

export default table;
