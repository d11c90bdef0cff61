// The virtual modules of the kit page's build: the seeded reports taken from the demo server
// (see демо-отчёты.ts).
declare module 'virtual:демо-отчёты' {
  import type { DashboardOut } from '@/shared/api/endpoints/accountable';
  import type {
    CashFlowReportOut,
    CashTrendOut,
    DebtsReportOut,
    DeductionsReportOut,
    PayrollTrendOut,
    StaffingOut,
  } from '@/shared/api/endpoints/reports';

  const отчёты: {
    день: string;
    деньгиВПолях: CashTrendOut;
    стол: DashboardOut;
    стоимость: PayrollTrendOut;
    расходы: CashFlowReportOut;
    расходыПрошлые: CashFlowReportOut;
    долги: DebtsReportOut;
    удержания: DeductionsReportOut;
    укомплектованность: StaffingOut;
  };
  export default отчёты;
}
