// Contract rows of the reports module: the management reports and their files.
// Decisions:
// - Queries keep the caller's order; the rows give the scope before or after the month on purpose.
// - Fallback file names write the month with two digits ("03.2026"), the cash-flow and
//   reconciliation files fall back to the door's "file".
// - `percent` of staffing and cash flow is a JSON number computed by the server; hours are decimal
//   text and may be null, never zero in their place.
// - The record shapes are the product's own (`../shapes/reports`), the ones the endpoints read by.
import * as reports from '../reports';
import {
  cashFlowShape,
  cashTrendShape,
  debtsReportShape,
  deductionsShape,
  payoutRegisterShape,
  payrollSummaryShape,
  payrollTrendShape,
  staffingShape,
} from '../shapes/reports';
import { defineContract, resolvesFile } from './harness';

const asFile = { file: { disposition: null } };

const table = defineContract({
  module: 'reports',
  helpers: ['monthStamp'],
  ids: { legalEntity: 'le-1', site: 'site-001', person: 'ap-001' },
  cases: [
    {
      name: 'fetchStaffing without arguments sends no query string',
      call: () => reports.fetchStaffing(),
      method: 'GET',
      path: '/api/v1/reports/staffing',
      shape: staffingShape,
    },
    {
      name: 'fetchStaffing sends the scope and the month in the caller order',
      call: (id) => reports.fetchStaffing({ site_id: id.site, year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/staffing',
      query: '?site_id=site%2F1%20%3F%23&year=2026&month=7',
    },
    {
      name: 'exportStaffing sends the month and falls back to its own name',
      call: () => reports.exportStaffing({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/staffing/export',
      query: '?year=2026&month=7',
      reply: asFile,
      result: resolvesFile('Укомплектованность.xlsx'),
    },
    {
      name: 'fetchPayrollSummary',
      call: (id) => reports.fetchPayrollSummary({ year: 2026, month: 7, legal_entity_id: id.legalEntity }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary',
      query: '?year=2026&month=7&legal_entity_id=legalEntity%2F1%20%3F%23',
      shape: payrollSummaryShape,
    },
    {
      name: 'fetchPayrollSummary of the whole company',
      call: () => reports.fetchPayrollSummary({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary',
      query: '?year=2026&month=7',
      shape: payrollSummaryShape,
    },
    {
      name: 'exportPayrollSummary falls back to the month with two digits',
      call: () => reports.exportPayrollSummary({ year: 2026, month: 3 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-summary/export',
      query: '?year=2026&month=3',
      reply: asFile,
      result: resolvesFile('Сводка 03.2026.xlsx'),
    },
    {
      name: 'fetchDeductions',
      call: () => reports.fetchDeductions({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/deductions',
      query: '?year=2026&month=7',
      shape: deductionsShape,
    },
    {
      name: 'fetchDebtsReport',
      call: () => reports.fetchDebtsReport({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/debts',
      query: '?year=2026&month=7',
      shape: debtsReportShape,
    },
    {
      name: 'exportDebts falls back to the month with two digits',
      call: (id) => reports.exportDebts({ year: 2026, month: 1, legal_entity_id: id.legalEntity }),
      method: 'GET',
      path: '/api/v1/reports/debts/export',
      query: '?year=2026&month=1&legal_entity_id=legalEntity%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('Реестр долгов 01.2026.xlsx'),
    },
    {
      name: 'fetchPayoutRegister',
      call: () => reports.fetchPayoutRegister({ year: 2026, month: 7 }),
      method: 'GET',
      path: '/api/v1/reports/payouts',
      query: '?year=2026&month=7',
      shape: payoutRegisterShape,
    },
    {
      name: 'exportPayoutRegister falls back to the month with two digits',
      call: () => reports.exportPayoutRegister({ year: 2025, month: 12 }),
      method: 'GET',
      path: '/api/v1/reports/payouts/export',
      query: '?year=2025&month=12',
      reply: asFile,
      result: resolvesFile('Реестр выплат 12.2025.xlsx'),
    },
    {
      name: 'fetchCashFlow sends latest_if_empty when asked',
      call: () => reports.fetchCashFlow({ year: 2026, month: 7, latest_if_empty: true }),
      method: 'GET',
      path: '/api/v1/reports/cash-flow',
      query: '?year=2026&month=7&latest_if_empty=true',
      shape: cashFlowShape,
    },
    {
      name: 'exportCashFlow falls back to the door default name',
      call: (id) => reports.exportCashFlow({ year: 2026, month: 7, accountable_person_id: id.person }),
      method: 'GET',
      path: '/api/v1/reports/cash-flow/export',
      query: '?year=2026&month=7&accountable_person_id=person%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('file'),
    },
    {
      name: 'fetchPayrollTrend',
      call: () => reports.fetchPayrollTrend({ year: 2026, month: 7, months: 6 }),
      method: 'GET',
      path: '/api/v1/reports/payroll-trend',
      query: '?year=2026&month=7&months=6',
      shape: payrollTrendShape,
    },
    {
      name: 'fetchCashTrend',
      call: () => reports.fetchCashTrend({ days: 10 }),
      method: 'GET',
      path: '/api/v1/reports/cash-trend',
      query: '?days=10',
      shape: cashTrendShape,
    },
    {
      name: 'exportReconciliation of one person falls back to the door default name',
      call: (id) => reports.exportReconciliation({ accountable_person_id: id.person }),
      method: 'GET',
      path: '/api/v1/reports/accountable/export',
      query: '?accountable_person_id=person%2F1%20%3F%23',
      reply: asFile,
      result: resolvesFile('file'),
    },
  ],
});

export default table;
