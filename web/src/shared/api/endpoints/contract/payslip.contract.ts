// Contract rows of the payslip module: the payslip of a month and the settlement document.
// Decisions:
// - The settlement's bounds always leave in the document's order (year_from, month_from, year_to,
//   month_to) whatever order the caller wrote them in, and absent bounds are not sent at all, so
//   the server chooses them; the export passes the same bounds the screen had.
// - The rate of a block is a JSON number in the shape (the server's format); money keys are kopecks.
// - The shapes of both documents live beside the endpoint module (../shapes/payslip), which reads
//   real answers by them.
import * as payslip from '../payslip';
import { defineContract, resolvesFile } from './harness';
import { payslipPeriodShape, payslipShape } from '../shapes/payslip';

const table = defineContract({
  module: 'payslip',
  ids: { employee: 'emp-0001' },
  cases: [
    {
      name: 'fetchPayslip sends the month',
      call: (id) => payslip.fetchPayslip(id.employee, { year: 2026, month: 7 }),
      method: 'GET',
      path: (id) => `/api/v1/payslip/${id.employee}`,
      query: '?year=2026&month=7',
      shape: payslipShape,
    },
    {
      name: 'exportPayslip falls back to the door default name',
      call: (id) => payslip.exportPayslip(id.employee, { year: 2026, month: 7 }),
      method: 'GET',
      path: (id) => `/api/v1/payslip/${id.employee}/export`,
      query: '?year=2026&month=7',
      reply: { file: { disposition: null } },
      result: resolvesFile('file'),
    },
    {
      name: 'fetchPayslipPeriod without bounds lets the server choose',
      call: (id) => payslip.fetchPayslipPeriod(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/payslip/${id.employee}/period`,
      shape: payslipPeriodShape,
    },
    {
      name: 'fetchPayslipPeriod sends the bounds in the document order',
      call: (id) =>
        payslip.fetchPayslipPeriod(id.employee, {
          month_to: 7,
          year_to: 2026,
          month_from: 5,
          year_from: 2026,
        }),
      method: 'GET',
      path: (id) => `/api/v1/payslip/${id.employee}/period`,
      query: '?year_from=2026&month_from=5&year_to=2026&month_to=7',
      shape: payslipPeriodShape,
    },
    {
      name: 'exportPayslipPeriod sends the shown bounds and falls back to the door default name',
      call: (id) =>
        payslip.exportPayslipPeriod(id.employee, {
          year_from: 2026,
          month_from: 5,
          year_to: 2026,
          month_to: 7,
        }),
      method: 'GET',
      path: (id) => `/api/v1/payslip/${id.employee}/period/export`,
      query: '?year_from=2026&month_from=5&year_to=2026&month_to=7',
      reply: { file: { disposition: null } },
      result: resolvesFile('file'),
    },
  ],
});

export default table;
