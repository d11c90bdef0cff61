// The record shapes of the people module's answers: an employee, the register views, the duplicate
// report, documents, the state history, assignments with their tariffs, tariff changes, people on
// shift without an assignment and assignments with an incomplete tariff. The endpoint module reads
// every answer of a read by them (`conformAnswer`), and its contract table checks the fake
// server's answers against the same definitions.
// Decisions:
// - The code lists are written here as records over their TypeScript types (`Record<Code, true>`),
//   not imported from the endpoint module: the endpoint module imports these shapes, and an import
//   back would be a cycle. The record makes the compiler refuse a code missing or extra, so the
//   list here cannot drift from the module's own.
// - A shape holds what the record declares and nothing about fixtures: how many items a fixture
//   must carry is the contract row's business.
import { s, type Shape } from '@/shared/api/shape';
import type {
  AssignmentOut,
  AssignmentWarning,
  DocType,
  DocumentOut,
  DuplicateHit,
  DuplicateReport,
  EmployeeOut,
  EmployeeStatus,
  EmploymentView,
  IncompleteRateListOut,
  IncompleteRateOut,
  OnShiftUnassignedListOut,
  OnShiftUnassignedOut,
  RateChangeOut,
  RateMode,
  StaffingDelta,
  StatusHistoryOut,
} from '../people';

/** One of the codes of a closed list, the list given as a record over its type. */
const одинИз = <T extends string>(коды: Readonly<Record<T, true>>): Shape => s.literal(...Object.keys(коды));

const STATUS: Readonly<Record<EmployeeStatus, true>> = {
  on_shift: true,
  between_shifts: true,
  reserve: true,
  leave: true,
  sick: true,
  fired: true,
};
const RATE_MODE: Readonly<Record<RateMode, true>> = { by_period: true, direct: true, by_target: true };
const DOC_TYPE: Readonly<Record<DocType, true>> = {
  passport: true,
  snils: true,
  inn: true,
  guard_license: true,
  medical_check: true,
};

const status = одинИз(STATUS);
export const rateModeShape = одинИз(RATE_MODE);

export const warningShape = s.object<AssignmentWarning>({
  code: s.literal('busy_elsewhere', 'blocking_debt', 'no_license'),
  message: s.text,
  hint: s.optional(s.nullable(s.string)),
});

export const staffingShape = s.object<StaffingDelta>({
  site_id: s.text,
  required: s.integer,
  assigned_before: s.integer,
  assigned_after: s.integer,
});

export const duplicateReportShape = s.object<DuplicateReport>({
  found: s.boolean,
  hits: s.optional(
    s.array(
      s.object<DuplicateHit>({
        employee_id: s.text,
        display_name: s.text,
        matched_by: s.literal('phone', 'document'),
      }),
    ),
  ),
});

export const employeeShape = s.object<EmployeeOut>({
  id: s.text,
  display_name: s.text,
  last_name: s.text,
  first_name: s.text,
  middle_name: s.nullable(s.string),
  personnel_no: s.nullable(s.string),
  phone_normalized: s.nullable(s.string),
  phone_extra: s.nullable(s.string),
  city: s.nullable(s.string),
  status,
  hired_at: s.nullable(s.date),
  fired_at: s.nullable(s.date),
  employment_type_id: s.nullable(s.text),
  employment_type_title: s.nullable(s.string),
  site_id: s.nullable(s.text),
  site_name: s.nullable(s.string),
  region: s.nullable(s.string),
  guard_category: s.nullable(s.literal(4, 5, 6)),
  has_debt: s.boolean,
  ticket_compensation_used: s.boolean,
  birth_date: s.optional(s.nullable(s.date)),
  duplicate_warning: s.optional(s.nullable(duplicateReportShape)),
});

export const employmentViewShape = s.object<EmploymentView>({
  employment_type_id: s.nullable(s.text),
  title: s.text,
  count: s.integer,
});

export const statusHistoryShape = s.object<StatusHistoryOut>({
  id: s.text,
  status_from: s.nullable(status),
  status_to: status,
  changed_at: s.moment,
  changed_by: s.nullable(s.text),
  basis: s.nullable(s.string),
});

export const documentShape = s.object<DocumentOut>({
  id: s.text,
  employee_id: s.text,
  doc_type: одинИз(DOC_TYPE),
  number_last4: s.nullable(s.string),
  issued_by: s.nullable(s.string),
  issued_at: s.nullable(s.date),
  expires_at: s.nullable(s.date),
  guard_category: s.nullable(s.integer),
  is_active: s.boolean,
});

export const assignmentShape = s.object<AssignmentOut>({
  id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  post_id: s.text,
  post_name: s.text,
  site_id: s.text,
  site_name: s.text,
  legal_entity_id: s.text,
  date_from: s.date,
  date_to: s.nullable(s.date),
  rate_mode: rateModeShape,
  period_amount: s.nullable(s.kopecks),
  norm_hours: s.nullable(s.decimal),
  hourly_rate: s.nullable(s.decimal),
  target_amount: s.nullable(s.kopecks),
  warnings: s.optional(s.array(warningShape)),
  staffing: s.optional(s.nullable(staffingShape)),
  site_active: s.optional(s.nullable(s.boolean)),
  post_active: s.optional(s.nullable(s.boolean)),
});

export const rateChangeShape = s.object<RateChangeOut>({
  id: s.text,
  assignment_id: s.text,
  effective_from: s.date,
  rate_mode: rateModeShape,
  old_hourly_rate: s.nullable(s.decimal),
  new_hourly_rate: s.nullable(s.decimal),
  old_period_amount: s.nullable(s.kopecks),
  new_period_amount: s.nullable(s.kopecks),
  target_amount: s.nullable(s.kopecks),
  old_norm_hours: s.optional(s.nullable(s.decimal)),
  new_norm_hours: s.optional(s.nullable(s.decimal)),
  changed_at: s.moment,
  changed_by: s.nullable(s.string),
  basis: s.optional(s.nullable(s.string)),
});

export const onShiftShape = s.object<OnShiftUnassignedOut>({
  employee_id: s.text,
  employee_name: s.text,
  assignment_id: s.nullable(s.text),
  site_id: s.nullable(s.text),
  post_id: s.nullable(s.text),
  site_name: s.nullable(s.string),
  post_name: s.nullable(s.string),
  date_from: s.nullable(s.date),
  date_to: s.nullable(s.date),
  extend_blocked_reason: s.nullable(s.string),
  next_action: s.nullable(s.string),
});

export const onShiftListShape = (options: { nonEmpty?: boolean } = {}) =>
  s.object<OnShiftUnassignedListOut>({
    on_date: s.date,
    items: s.array(onShiftShape, options),
    total: s.integer,
    sites: s.integer,
    summary: s.text,
  });

export const incompleteRateShape = s.object<IncompleteRateOut>({
  assignment_id: s.text,
  employee_id: s.text,
  employee_name: s.text,
  site_id: s.text,
  site_name: s.text,
  post_name: s.text,
  date_from: s.date,
  date_to: s.optional(s.nullable(s.date)),
  rate_mode: rateModeShape,
  rate_mode_title: s.text,
  period_amount: s.optional(s.nullable(s.kopecks)),
  norm_hours: s.optional(s.nullable(s.decimal)),
  hourly_rate: s.optional(s.nullable(s.decimal)),
  hours_fact: s.optional(s.nullable(s.decimal)),
  suggested_period_amount: s.optional(s.nullable(s.kopecks)),
  suggested_norm_hours: s.optional(s.nullable(s.decimal)),
  missing: s.text,
});

export const incompleteRateListShape = (options: { nonEmpty?: boolean } = {}) =>
  s.object<IncompleteRateListOut>({
    year: s.integer,
    month: s.integer,
    items: s.array(incompleteRateShape, options),
    total: s.integer,
    employees: s.integer,
    sites: s.integer,
    summary: s.text,
  });

/** The list answers of the module's reads. */
export const employeeListShape = s.list(employeeShape, { mayBeEmpty: true });
export const employmentViewListShape = s.list(employmentViewShape, { mayBeEmpty: true });
export const statusHistoryListShape = s.list(statusHistoryShape, { mayBeEmpty: true });
export const documentListShape = s.list(documentShape, { mayBeEmpty: true });
export const assignmentListShape = s.list(assignmentShape, { mayBeEmpty: true });
export const rateChangeListShape = s.list(rateChangeShape, { mayBeEmpty: true });
