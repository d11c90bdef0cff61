// Holds the records the server interface reads against the contract's field tables: a field the
// contract lets be absent is optional in its record's shape (and a reader must take its absence as
// "not filled"), one it lets be null takes null, and nothing else is optional.
// Decisions:
// - The table is written from the contract, one row per record that lets a field be absent; a row
//   names where the record's shape is declared, so a reused shape is held once.
// - The records are walked from the exported shapes and from every contract table's answers, so a
//   new record with an optional field fails here until it has its row (the placing warning without
//   its hint was read as broken because nothing held readers to what the contract allows).
import { describe } from 'vitest';
import { CONTRACT_TABLES } from './tables';
import {
  contractAnswers,
  describeOptionalFields,
  exportedShapes,
  type RecordRow,
} from '@test/unit/record-fields';

const SHAPES = import.meta.glob<Record<string, unknown>>('../shapes/*.ts', { eager: true });

// record, where its shape is declared, may be absent, may be absent or null
const RECORDS: RecordRow[] = [
  ['PersonCardOut', 'accountable:PERSON_CARD', '', 'carried_to_debt'],
  ['IssueOut', 'accountable:ISSUE', '', 'issued_on'],
  ['AssistantAnswer', 'assistant:answerShape', '', 'link query_code note'],
  ['AssistantQuery', 'assistant:queryShape', 'hint', ''],
  [
    'AuditEntry',
    'audit:auditEntryShape',
    '',
    'user_id user_name entity_id entity_ref subject field old_value new_value basis request_id scope_note',
  ],
  ['UserPayload', 'auth:userPayloadShape', '', 'employee_id'],
  ['AuthResponse', 'auth:authResponseShape', 'demo_banner', ''],
  ['ArchiveMessage', 'chat-archive:ARCHIVE_MESSAGE', '', 'sent_at'],
  ['DebtOut', 'losses:debtShape', '', 'description schedule_value month_plan basis'],
  ['LossType', 'losses:lossTypeShape', '', 'debt_id'],
  ['FinalSettlementOut', 'losses:finalSettlementShape', '', 'reason'],
  ['LossesReportOut', 'losses:lossesReportShape', 'by_employee by_decider total_all_time', ''],
  ['DebtTypeNameOut', 'losses:debtTypeShape', '', 'default_schedule_value'],
  ['RepaymentOut', 'losses:repaymentShape', '', 'payroll_employee_id created_by'],
  ['OpeningBalancesOut', 'losses:openingBalancesShape', '', 'debts migrated_at total'],
  ['UniformItem', 'losses:uniformItemShape', 'is_active issues_count', 'price_since'],
  ['UniformPrice', 'losses:uniformPriceShape', 'cancelled', 'basis author cancel_reason'],
  ['UniformIssueOut', 'losses:uniformIssueShape', '', 'debt_id'],
  ['UniformLine', 'losses:uniformIssueShape.lines[]', '', 'uniform_item_id'],
  ['TicketState', 'losses:ticketShape', '', 'debt_id'],
  ['NotificationItem', 'notifications:notificationShape', '', 'body payload entity entity_id read_at'],
  ['SkippedOut', 'official:skippedShape', '', 'id'],
  ['MatchRowOut', 'official:matchShape.rows[]', 'candidates', ''],
  ['EmployeeCandidateOut', 'official:matchShape.rows[].candidates[]', '', 'status_title'],
  [
    'LegalEntityOut',
    'org:legalEntityShape',
    '',
    'kpp ogrn address bank_details signer_name signer_position signer_basis',
  ],
  ['CustomerOut', 'org:customerShape', '', 'inn industry region contact_person contact_phone'],
  ['ContractOut', 'org:contractShape', 'status_title site_ids', ''],
  ['PostOut', 'org:postShape', '', 'schedule_type_title'],
  [
    'ApplicationOut',
    'payouts:APPLICATION',
    '',
    'application_date bank_name card_last4 phone recipient_name bik corr_account settlement_account doc_file_id',
  ],
  ['FactOut', 'payouts:FACT', '', 'method_used last4 proof_file_id reversal_of_id reversal_basis'],
  [
    'PayrollOut',
    'payroll:PAYROLL',
    '',
    'site_city timesheet_status zero_reason blocked_reason norm_hours fact_hours official_period_id prepared_at approved_at second_approved_at paid_at',
  ],
  ['PayrollTemplateOut', 'payroll:TEMPLATE', 'columns', ''],
  [
    'PayrollRowOut',
    'payroll:ROW',
    'amounts',
    'accrued_before_penalty rate_mode rate_mode_title target_amount rate_change_basis rate_displayed',
  ],
  [
    'PayrollEmployeeOut',
    'payroll:EMPLOYEE',
    'explain amounts rows deduction_overrides month_siblings month_siblings_hidden',
    '',
  ],
  ['ExplainStepOut', 'payroll:EMPLOYEE.explain[]', 'direction', 'amount running_total'],
  ['PayrollGridOut', 'payroll:GRID', 'columns employees status_options', ''],
  ['EmployeePayrollsOut', 'payroll:EMPLOYEE_CARD', 'entities', ''],
  ['GenerateOut', 'payroll:GENERATE', 'sites', ''],
  ['RecalcOut', 'payroll:RECALC', 'review siblings_recalculated', ''],
  ['ReviewNoteOut', 'payroll:RECALC.review[]', 'notes', ''],
  ['RecalcPeriodOut', 'payroll:RECALC_PERIOD', 'rate_refreshed', ''],
  ['SiteTemplateOut', 'payroll:SITE_TEMPLATE', '', 'source source_title'],
  ['PayslipOut', 'payslip:payslipShape', '', 'total_note'],
  [
    'PayslipPart',
    'payslip:payslipShape.parts[]',
    'hours_filled calculated official_paid official_rest',
    'site_name number hours_norm not_counted',
  ],
  [
    'PayslipTariffLine',
    'payslip:payslipShape.parts[].tariff_lines[]',
    '',
    'post_name hours norm_hours rate period_amount exclusion_basis',
  ],
  ['PayslipDeduction', 'payslip:payslipShape.parts[].deductions[]', '', 'basis'],
  ['PayslipDebt', 'payslip:payslipShape.debts[]', 'schedule_note', 'description schedule_value note'],
  ['PayslipAdvancePayout', 'payslip:payslipShape.advances[].payouts[]', '', 'title'],
  ['PayslipPeriodOut', 'payslip:payslipPeriodShape', '', 'period advances_summary empty_reason'],
  ['PayslipPeriodPerson', 'payslip:payslipPeriodShape.person', '', 'fired_at'],
  [
    'PayslipPeriodBlock',
    'payslip:payslipPeriodShape.blocks[]',
    'advance_carried official_paid official_rest',
    'site_id site_name number hours norm_hours period_amount rate adjustment_note paid_note not_counted',
  ],
  [
    'PayslipPeriodGap',
    'payslip:payslipPeriodShape.gaps[]',
    'timesheet_hours_by_shifts',
    'site_id site_name hint timesheet_status norm_hours timesheet_hours entry_blocked_reason',
  ],
  ['PayslipPeriodStep', 'payslip:payslipPeriodShape.gaps[].step', '', 'site_id payroll_id'],
  [
    'PayslipPeriodAdvanceItem',
    'payslip:payslipPeriodShape.advances[]',
    '',
    'happened_on issued_by_name legal_entity_id',
  ],
  ['PayslipPeriodAdvancesSummary', 'payslip:payslipPeriodShape.advances_summary', '', 'note'],
  ['PayslipPeriodUniformLine', 'payslip:payslipPeriodShape.uniform[]', '', 'issued_on'],
  ['PayslipPeriodDebtLine', 'payslip:payslipPeriodShape.tickets[]', '', 'happened_on description'],
  ['PayslipPeriodFineLine', 'payslip:payslipPeriodShape.fines[]', '', 'site_name basis'],
  ['PayslipPeriodTotals', 'payslip:payslipPeriodShape.totals[]', '', 'hours'],
  ['PayslipPeriodWarning', 'payslip:payslipPeriodShape.warnings[]', '', 'period_year period_month'],
  ['AssignmentWarning', 'people:warningShape', '', 'hint'],
  ['DuplicateReport', 'people:duplicateReportShape', 'hits', ''],
  ['EmployeeOut', 'people:employeeShape', '', 'birth_date duplicate_warning'],
  ['AssignmentOut', 'people:assignmentShape', 'warnings', 'staffing site_active post_active'],
  ['RateChangeOut', 'people:rateChangeShape', '', 'old_norm_hours new_norm_hours basis'],
  [
    'IncompleteRateOut',
    'people:incompleteRateShape',
    '',
    'date_to period_amount norm_hours hourly_rate hours_fact suggested_period_amount suggested_norm_hours',
  ],
  ['StaffingGroup', 'reports:staffingGroupShape', '', 'norm_hours fact_hours deficit_hours'],
  [
    'StaffingOut',
    'reports:staffingShape',
    'by_customer by_legal_entity',
    'total_norm_hours total_fact_hours total_deficit_hours total_net_hours',
  ],
  [
    'SiteStaffing',
    'reports:staffingShape.items[]',
    '',
    'customer_name city percent norm_hours fact_hours deficit_hours',
  ],
  ['PayrollSummaryOut', 'reports:payrollSummaryShape', 'total_unknown_employees', ''],
  ['SitePayroll', 'reports:payrollSummaryShape.items[]', 'calculated unknown_employees', 'site_id site_name'],
  ['PayoutRegisterRow', 'reports:payoutRegisterShape.items[]', '', 'payout_last4 payout_method'],
  ['CashFlowReportOut', 'reports:cashFlowShape', '', 'issued_total issued_count returned_total left_total'],
  ['SettingOut', 'settings:settingShape', 'options', 'description'],
  [
    'UserOut',
    'users:userShape',
    '',
    'employee_id employee_name last_login_at invite_hint invite_expires_at archived_at',
  ],
  // answered by writes alone, declared in the contract table itself
  ['DecisionOut', 'losses › decideDebt sends the decision and its basis', '', 'loss_id'],
  [
    'OpeningBalanceRowOut',
    'losses › planOpeningBalances sends the sheet with the dry-run flag.rows[]',
    '',
    'employee_id employee_name reason',
  ],
];

describe('optional fields of the records read from the server', () => {
  describeOptionalFields(RECORDS, [...exportedShapes(SHAPES), ...contractAnswers(CONTRACT_TABLES)]);
});
