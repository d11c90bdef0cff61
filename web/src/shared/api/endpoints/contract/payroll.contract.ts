// Contract rows of the payroll module: the pay sheets, their templates and every action on them.
// Decisions:
// - The three creating calls (generation, a single sheet, an added row) require a key; every
//   other row runs with the policy `none`, so a key sent by mistake (an old answer replayed for a
//   new recalculation) fails.
// - The four life-cycle steps are called without a body and must still send `{}`; the approval
//   row also carries `expected_total_payout` and `version`, the mark-paid row `paid_on`.
// - Registry filters are given in the caller's order and must come out in that order, `false`
//   included; the export sends `form` even for the default form.
// - The answers are checked against the very shapes the endpoint module reads them by.
import { decimalString, kopecks } from '@/shared/api/types';
import * as payroll from '../payroll';
import {
  EMPLOYEE,
  EMPLOYEE_CARD,
  GENERATE,
  GRID,
  PAYROLL,
  RECALC,
  RECALC_PERIOD,
  REGISTRY,
  ROW,
  SITE_TEMPLATE,
  TEMPLATE,
  TEMPLATE_LIST,
} from '../shapes/payroll';
import { defineContract, fileShape, resolvesFile } from './harness';
import { s } from '@/shared/api/shape';

const ids = {
  payroll: 'pr-2026-07-site-001',
  draftPayroll: 'pr-2026-07-site-001',
  reviewPayroll: 'pr-2026-07-site-003',
  approvedPayroll: 'pr-2026-07-site-005',
  employee: 'emp-0001',
  template: 'tpl-1',
  site: 'site-001',
  row: 'prr-2026-07-site-001-1',
  assignment: 'as-0001',
  legalEntity: 'le-1',
};

const table = defineContract({
  module: 'payroll',
  helpers: ['isPayrollStatus'],
  ids,
  cases: [
    {
      name: 'fetchRegistry without a filter sends no query string',
      call: () => payroll.fetchRegistry(),
      method: 'GET',
      path: '/api/v1/payroll',
      shape: REGISTRY,
    },
    {
      name: 'fetchRegistry sends the filter in the caller order, false included',
      call: (id) =>
        payroll.fetchRegistry({
          year: 2026,
          month: 7,
          status: 'review',
          legal_entity_id: id.legalEntity,
          customer_id: undefined,
          administrative_only: false,
        }),
      method: 'GET',
      path: '/api/v1/payroll',
      query:
        '?year=2026&month=7&status=review&legal_entity_id=legalEntity%2F1%20%3F%23&administrative_only=false',
      shape: s.list(PAYROLL, { mayBeEmpty: true }),
    },
    {
      name: 'fetchGrid',
      call: (id) => payroll.fetchGrid(id.payroll),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}`,
      shape: GRID,
    },
    {
      name: 'fetchTemplates',
      call: () => payroll.fetchTemplates(),
      method: 'GET',
      path: '/api/v1/payroll/templates',
      shape: TEMPLATE_LIST,
    },
    {
      name: 'fetchTemplate',
      call: (id) => payroll.fetchTemplate(id.template),
      method: 'GET',
      path: (id) => `/api/v1/payroll/templates/${id.template}`,
      shape: TEMPLATE,
    },
    {
      name: 'fetchEmployeeCard sends the month',
      call: (id) => payroll.fetchEmployeeCard(id.employee, { year: 2026, month: 7 }),
      method: 'GET',
      path: (id) => `/api/v1/payroll/employees/${id.employee}`,
      query: '?year=2026&month=7',
      shape: EMPLOYEE_CARD,
    },
    {
      name: 'exportPayroll sends the default form and falls back to the door default name',
      call: (id) => payroll.exportPayroll(id.payroll),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}/export`,
      query: '?form=sheet',
      reply: { file: { disposition: null } },
      result: resolvesFile('file'),
    },
    {
      name: 'exportPayroll of the signing form keeps the server name',
      call: (id) => payroll.exportPayroll(id.payroll, 'signing'),
      method: 'GET',
      path: (id) => `/api/v1/payroll/${id.payroll}/export`,
      query: '?form=signing',
      reply: { file: { disposition: "attachment; filename*=UTF-8''%D0%92%D0%B5%D0%B4.xlsx" } },
      result: resolvesFile('Вед.xlsx'),
      shape: fileShape('Ведомость на подпись Склад «Меридиан» на Складочной 07.2026.xlsx'),
    },
    {
      name: 'createPayroll sends the administrative sheet with its salary rows and the form key',
      call: (id, key) =>
        payroll.createPayroll(
          {
            year: 2026,
            month: 8,
            site_id: null,
            legal_entity_id: id.legalEntity,
            salary_rows: [{ employee_id: id.employee, amount: kopecks(6_000_000), post_name: null }],
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/payroll',
      body: {
        year: 2026,
        month: 8,
        site_id: null,
        legal_entity_id: 'legalEntity/1 ?#',
        salary_rows: [{ employee_id: 'employee/1 ?#', amount: 6_000_000, post_name: null }],
      },
      idempotency: 'required',
      shape: PAYROLL,
    },
    {
      name: 'generatePayrolls carries the form key',
      call: (id, key) =>
        payroll.generatePayrolls({ year: 2026, month: 8, site_ids: [id.site], legal_entity_id: null }, key!),
      method: 'POST',
      path: '/api/v1/payroll/generate',
      body: { year: 2026, month: 8, site_ids: ['site/1 ?#'], legal_entity_id: null },
      idempotency: 'required',
      shape: GENERATE,
    },
    {
      name: 'recalculatePeriod sends no key',
      call: () => payroll.recalculatePeriod({ year: 2026, month: 7 }),
      method: 'POST',
      path: '/api/v1/payroll/recalculate-period',
      body: { year: 2026, month: 7 },
      shape: RECALC_PERIOD,
    },
    {
      name: 'setTemplateColumns sends the whole set in order with the version',
      call: (id) =>
        payroll.setTemplateColumns(id.template, {
          columns: [
            { column_code: 'hours', is_visible: true },
            { column_code: 'official_paid', is_visible: true, title_override: null },
          ],
          version: 1,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/templates/${id.template}/columns`,
      body: {
        columns: [
          { column_code: 'hours', is_visible: true },
          { column_code: 'official_paid', is_visible: true, title_override: null },
        ],
        version: 1,
      },
      shape: TEMPLATE,
    },
    {
      name: 'setSiteTemplate returns the site to its type template with null',
      call: (id) => payroll.setSiteTemplate(id.site, { payroll_template_id: null }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/sites/${id.site}/template`,
      body: { payroll_template_id: null },
      shape: SITE_TEMPLATE,
    },
    {
      name: 'setCells sends the person cells with the calculation version',
      call: (id) =>
        payroll.setCells(id.payroll, id.employee, {
          cells: [
            { column_code: 'bonus', amount: kopecks(500_000), basis: null },
            { column_code: 'fine', amount: kopecks(100_000), basis: 'Опоздание на смену 03.07' },
          ],
          version: null,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/cells`,
      body: {
        cells: [
          { column_code: 'bonus', amount: 500_000, basis: null },
          { column_code: 'fine', amount: 100_000, basis: 'Опоздание на смену 03.07' },
        ],
        version: null,
      },
      shape: EMPLOYEE,
    },
    {
      name: 'setDeductionOverride sends a null amount to return to the schedule',
      call: (id) =>
        payroll.setDeductionOverride(id.payroll, id.employee, 'uniform/x', {
          amount: null,
          basis: 'Вернуть по графику',
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/deductions/uniform%2Fx`,
      body: { amount: null, basis: 'Вернуть по графику' },
      skipLive: 'the sample column code is not a seeded deduction',
    },
    {
      name: 'setDeductionOverride of a seeded debt kind',
      call: (id) =>
        payroll.setDeductionOverride(id.payroll, id.employee, 'uniform', {
          amount: kopecks(0),
          basis: 'Не удерживать в этом месяце',
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/${id.payroll}/employees/${id.employee}/deductions/uniform`,
      body: { amount: 0, basis: 'Не удерживать в этом месяце' },
      shape: EMPLOYEE,
    },
    {
      name: 'recalculate sends no body',
      call: (id) => payroll.recalculate(id.payroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.payroll}/recalculate`,
      shape: RECALC,
    },
    {
      name: 'updateRow sends hours as decimal text and the exclusion basis',
      call: (id) =>
        payroll.updateRow(id.row, {
          hours: decimalString('168.00'),
          is_excluded: false,
          exclusion_basis: null,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/rows/${id.row}`,
      body: { hours: '168.00', is_excluded: false, exclusion_basis: null },
      shape: ROW,
    },
    {
      name: 'setRowRate sends the recovery tariff with its basis',
      call: (id) =>
        payroll.setRowRate(id.row, {
          basis: 'Возмещение недостачи',
          rate_mode: 'by_target',
          target_amount: kopecks(5_000_000),
          hourly_rate: null,
        }),
      method: 'PUT',
      path: (id) => `/api/v1/payroll/rows/${id.row}/rate`,
      body: {
        basis: 'Возмещение недостачи',
        rate_mode: 'by_target',
        target_amount: 5_000_000,
        hourly_rate: null,
      },
      shape: ROW,
    },
    {
      name: 'addRow takes the tariff from the assignment and carries the form key',
      call: (id, key) =>
        payroll.addRow(
          id.payroll,
          { employee_id: id.employee, assignment_id: id.assignment, hours: null },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.payroll}/rows`,
      body: { employee_id: 'employee/1 ?#', assignment_id: 'assignment/1 ?#', hours: null },
      idempotency: 'required',
      shape: ROW,
    },
    {
      name: 'submitPayroll sends {} without a body given',
      call: (id) => payroll.submitPayroll(id.draftPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.draftPayroll}/submit`,
      body: {},
      shape: PAYROLL,
    },
    {
      name: 'secondApprovePayroll sends {} without a body given',
      call: (id) => payroll.secondApprovePayroll(id.reviewPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/second-approve`,
      body: {},
      shape: PAYROLL,
    },
    {
      name: 'approvePayroll sends {} without a body given',
      call: (id) => payroll.approvePayroll(id.reviewPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/approve`,
      body: {},
      skipLive: 'the seeded review sheet waits for its second approval',
    },
    {
      name: 'approvePayroll sends the total the person saw and the version',
      call: (id) =>
        payroll.approvePayroll(id.reviewPayroll, { version: 3, expected_total_payout: kopecks(123_456_00) }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.reviewPayroll}/approve`,
      body: { version: 3, expected_total_payout: 12_345_600 },
    },
    {
      name: 'markPayrollPaid sends {} without a body given',
      call: (id) => payroll.markPayrollPaid(id.approvedPayroll),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/mark-paid`,
      body: {},
      shape: PAYROLL,
    },
    {
      name: 'markPayrollPaid sends the transfer day',
      call: (id) => payroll.markPayrollPaid(id.approvedPayroll, { paid_on: '2026-08-10' }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/mark-paid`,
      body: { paid_on: '2026-08-10' },
    },
    {
      name: 'returnPayrollToWork sends the basis',
      call: (id) =>
        payroll.returnPayrollToWork(id.approvedPayroll, { basis: 'Неверные часы у двух охранников' }),
      method: 'POST',
      path: (id) => `/api/v1/payroll/${id.approvedPayroll}/return-to-work`,
      body: { basis: 'Неверные часы у двух охранников' },
      shape: PAYROLL,
    },
  ],
});

export default table;
