// The people module of the server interface: employees (register, register views, duplicate
// check, export, card, edit, state and its history, firing, documents, bulk state change) and
// their assignments (placing one person or a batch, transfer, close, extension, tariff changes one
// by one and in bulk, people on shift without an assignment, assignments with an incomplete tariff).
// One module, one namespace: import it as `* as people`.
// Decisions:
// - Records carry exactly the server's fields. A key marked optional (`?`) is missing when the role
//   may not see the field; null means "not filled". Screens test the key with `hasField`, never the
//   value: a card without `birth_date` must not offer to fill in a birth date the person may not see.
// - Query strings are built from a record written out in the server's order, never by passing the
//   caller's object through, so the order of keys on the wire does not depend on how a screen built
//   its filter; keys without a value are dropped by `queryString` ("?has_debt=undefined" would select
//   a wrong slice), while `has_debt: false` travels as "false".
// - Every path parameter is percent-encoded as one segment: an id holding "/" or "?" must not reach
//   another route.
// - Reads take the caller's abort signal last; writes and the export take none, so a closed panel
//   never cancels a write the server may already have made.
// - Every write that creates or decides (a card, a document, a state change one by one or in bulk,
//   firing, placing one person or a batch, closing, transfer, a tariff change) takes its form's
//   idempotency key and the door refuses the call without one: a repeat after a lost answer returns
//   the first outcome instead of a second record, or a 409 "already fired/closed" for a change that
//   went through. The edit of a card and the extension take none: both set values, and the
//   extension's confirmed repeat after a 409 is a different body.
// - An empty site id leaves `site_id` out of the query of `fetchOnShiftUnassigned` and
//   `fetchIncompleteRate`: an empty text would ask the server for the people of a site named "".
// - Every read's answer is read by its record's shape (./shapes/people): a missing list reads as
//   empty and an answer that deviated is kept out of the stored cache, so a server one version off
//   fails the rows it broke, not the screen, and not again at the next start.
// - No error handling here: failures arrive as the door's `ApiError` and callers decide by its code.
import { request, requestFile } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { DecimalString, Kopecks, ListResponse } from '@/shared/api/types';
import * as shapes from './shapes/people';

const seg = encodeURIComponent;

/** A read: the answer of `path` as its shape reads it. */
const read = async <T>(path: string, shape: Shape, what: string, signal?: AbortSignal): Promise<T> =>
  conformAnswer(shape, await request<T>(path, { signal }), what);

// ---------------------------------------------------------------------------------------------
// Employees
// ---------------------------------------------------------------------------------------------

/** Employee states, frozen by the server's database schema, in this order. */
export const EMPLOYEE_STATUSES = ['on_shift', 'between_shifts', 'reserve', 'leave', 'sick', 'fired'] as const;
export type EmployeeStatus = (typeof EMPLOYEE_STATUSES)[number];

export function isEmployeeStatus(value: unknown): value is EmployeeStatus {
  return typeof value === 'string' && (EMPLOYEE_STATUSES as readonly string[]).includes(value);
}

/** Document types, in this order. */
export const DOC_TYPES = ['passport', 'snils', 'inn', 'guard_license', 'medical_check'] as const;
export type DocType = (typeof DOC_TYPES)[number];

export interface DuplicateHit {
  employee_id: string;
  display_name: string;
  /** What matched: the person needs this more than the fact of a match. */
  matched_by: 'phone' | 'document';
}

export interface DuplicateReport {
  found: boolean;
  hits?: DuplicateHit[];
}

export interface EmployeeOut {
  id: string;
  display_name: string;
  last_name: string;
  first_name: string;
  middle_name: string | null;
  personnel_no: string | null;
  /** The one normalised form the server produces for the whole system. */
  phone_normalized: string | null;
  phone_extra: string | null;
  city: string | null;
  status: EmployeeStatus;
  hired_at: string | null;
  fired_at: string | null;
  employment_type_id: string | null;
  employment_type_title: string | null;
  site_id: string | null;
  site_name: string | null;
  region: string | null;
  /** 4, 5 or 6. */
  guard_category: number | null;
  has_debt: boolean;
  ticket_compensation_used: boolean;
  /** Personal data: missing for a role that may not see it. */
  birth_date?: string | null;
  /** Only in the answer to creating an employee. */
  duplicate_warning?: DuplicateReport | null;
}

/**
 * Whether `key` is the record's own key. Absent means the field is not the person's to see; null
 * means it is not filled. An inherited key (from a prototype) is not the server's answer.
 */
export function hasField<T extends object>(record: T, key: PropertyKey): boolean {
  return Object.prototype.hasOwnProperty.call(record, key);
}

export interface EmployeeIn {
  last_name: string;
  first_name: string;
  middle_name?: string | null;
  birth_date?: string | null;
  /** Any form; the server normalises it. */
  phone?: string | null;
  phone_extra?: string | null;
  city?: string | null;
  personnel_no?: string | null;
  employment_type_id?: string | null;
  hired_at?: string | null;
  status?: EmployeeStatus;
  /** Sent at creation for the duplicate check; the server keeps it encrypted. */
  passport_series?: string | null;
  passport_number?: string | null;
}

/** Only the changed fields are sent. State, passport and dismissal are not edited here. */
export interface EmployeePatch {
  last_name?: string | null;
  first_name?: string | null;
  middle_name?: string | null;
  birth_date?: string | null;
  phone?: string | null;
  phone_extra?: string | null;
  city?: string | null;
  personnel_no?: string | null;
  employment_type_id?: string | null;
  hired_at?: string | null;
}

export interface EmploymentView {
  /** Null: the view of people without a type of employment. */
  employment_type_id: string | null;
  title: string;
  count: number;
}

export interface StatusChangeIn {
  status: EmployeeStatus;
  /** The order or application behind the change. */
  basis?: string | null;
}

export interface StatusHistoryOut {
  id: string;
  /** Null for the first state. */
  status_from: EmployeeStatus | null;
  status_to: EmployeeStatus;
  changed_at: string;
  /** Null when the system made the change. */
  changed_by: string | null;
  basis: string | null;
}

export interface FireIn {
  fired_at: string;
  /** The server refuses a dismissal without a reason. */
  reason: string;
}

export interface DocumentIn {
  doc_type: DocType;
  series?: string | null;
  number?: string | null;
  issued_by?: string | null;
  issued_at?: string | null;
  expires_at?: string | null;
  /** Only for `guard_license`, 4 to 6. */
  guard_category?: number | null;
}

export interface DocumentOut {
  id: string;
  employee_id: string;
  /** A `DocType` code. */
  doc_type: string;
  /** The server never returns a document number, only its last four characters. */
  number_last4: string | null;
  issued_by: string | null;
  issued_at: string | null;
  expires_at: string | null;
  guard_category: number | null;
  is_active: boolean;
}

export interface BulkStatusIn {
  employee_ids: string[];
  status: EmployeeStatus;
  basis?: string | null;
}

export interface BulkResult {
  updated: number;
  /** People outside the caller's scope, left untouched; the screen says how many. */
  skipped: number;
}

export interface EmployeesQuery {
  status?: EmployeeStatus;
  site_id?: string;
  legal_entity_id?: string;
  region?: string;
  guard_category?: number;
  has_debt?: boolean;
  employment_type_id?: string;
  /** Surname, first name, personnel number and phone. */
  q?: string;
  limit?: number;
  offset?: number;
}

export interface DuplicatesQuery {
  phone?: string;
  passport_series?: string;
  passport_number?: string;
  /** The card being edited, which would otherwise match itself. */
  exclude_id?: string;
}

/** The register's filter in the server's order, without paging. */
function filterQuery(p: EmployeesQuery) {
  return {
    status: p.status,
    site_id: p.site_id,
    legal_entity_id: p.legal_entity_id,
    region: p.region,
    guard_category: p.guard_category,
    has_debt: p.has_debt,
    employment_type_id: p.employment_type_id,
    q: p.q,
  };
}

export function listEmployees(
  params: EmployeesQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<EmployeeOut>> {
  const query = queryString({ ...filterQuery(params), limit: params.limit, offset: params.offset });
  return read(`/api/v1/employees${query}`, shapes.employeeListShape, 'listEmployees', signal);
}

export function listEmploymentViews(signal?: AbortSignal): Promise<ListResponse<EmploymentView>> {
  return read('/api/v1/employees/views', shapes.employmentViewListShape, 'listEmploymentViews', signal);
}

export function checkDuplicates(params: DuplicatesQuery, signal?: AbortSignal): Promise<DuplicateReport> {
  const query = queryString({
    phone: params.phone,
    passport_series: params.passport_series,
    passport_number: params.passport_number,
    exclude_id: params.exclude_id,
  });
  return read(`/api/v1/employees/duplicates${query}`, shapes.duplicateReportShape, 'checkDuplicates', signal);
}

/**
 * The register as a workbook, built by the server from the slice on screen: the open state tab
 * travels as `status` with the whole filter; paging is not forwarded.
 */
export function exportEmployees(params: EmployeesQuery = {}) {
  return requestFile(`/api/v1/employees/export${queryString(filterQuery(params))}`, {}, 'Сотрудники.xlsx');
}

/** Answers the created card with `duplicate_warning`: a duplicate warns and never forbids. */
export function createEmployee(body: EmployeeIn, idempotencyKey: string): Promise<EmployeeOut> {
  return request('/api/v1/employees', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function getEmployee(employeeId: string, signal?: AbortSignal): Promise<EmployeeOut> {
  return read(`/api/v1/employees/${seg(employeeId)}`, shapes.employeeShape, 'getEmployee', signal);
}

export function patchEmployee(employeeId: string, body: EmployeePatch): Promise<EmployeeOut> {
  return request(`/api/v1/employees/${seg(employeeId)}`, { method: 'PATCH', body });
}

export function changeEmployeeStatus(
  employeeId: string,
  body: StatusChangeIn,
  idempotencyKey: string,
): Promise<EmployeeOut> {
  return request(`/api/v1/employees/${seg(employeeId)}/status`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function listStatusHistory(
  employeeId: string,
  signal?: AbortSignal,
): Promise<ListResponse<StatusHistoryOut>> {
  return read(
    `/api/v1/employees/${seg(employeeId)}/status-history`,
    shapes.statusHistoryListShape,
    'listStatusHistory',
    signal,
  );
}

export function fireEmployee(employeeId: string, body: FireIn, idempotencyKey: string): Promise<EmployeeOut> {
  return request(`/api/v1/employees/${seg(employeeId)}/fire`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

/** A role without the right to documents gets a refusal, never an empty list. */
export function listDocuments(employeeId: string, signal?: AbortSignal): Promise<ListResponse<DocumentOut>> {
  return read(
    `/api/v1/employees/${seg(employeeId)}/documents`,
    shapes.documentListShape,
    'listDocuments',
    signal,
  );
}

export function addDocument(
  employeeId: string,
  body: DocumentIn,
  idempotencyKey: string,
): Promise<DocumentOut> {
  return request(`/api/v1/employees/${seg(employeeId)}/documents`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function bulkStatus(body: BulkStatusIn, idempotencyKey: string): Promise<BulkResult> {
  return request('/api/v1/employees/bulk-status', {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

// ---------------------------------------------------------------------------------------------
// Assignments and tariffs
// ---------------------------------------------------------------------------------------------

/**
 * Tariff modes of this module. The hourly rate is typed by a person only in `direct`; in the other
 * two the server computes it from the pair and returns it ready.
 */
export const RATE_MODES = ['by_period', 'direct', 'by_target'] as const;
export type RateMode = (typeof RATE_MODES)[number];

export interface AssignmentWarning {
  code: 'busy_elsewhere' | 'blocking_debt' | 'no_license';
  message: string;
  hint?: string | null;
}

export interface StaffingDelta {
  site_id: string;
  required: number;
  assigned_before: number;
  assigned_after: number;
}

export interface AssignmentOut {
  id: string;
  employee_id: string;
  employee_name: string;
  post_id: string;
  post_name: string;
  site_id: string;
  site_name: string;
  legal_entity_id: string;
  date_from: string;
  /** The last day, inclusive; null: open-ended. */
  date_to: string | null;
  rate_mode: RateMode;
  period_amount: Kopecks | null;
  norm_hours: DecimalString | null;
  /** Six decimals, computed by the server except in `direct`. */
  hourly_rate: DecimalString | null;
  target_amount: Kopecks | null;
  warnings?: AssignmentWarning[];
  staffing?: StaffingDelta | null;
  /** Null or absent: unknown (an answer that does not come from the card's list). */
  site_active?: boolean | null;
  post_active?: boolean | null;
}

interface TariffFields {
  rate_mode?: RateMode;
  period_amount?: Kopecks | null;
  norm_hours?: DecimalString | null;
  hourly_rate?: DecimalString | null;
  target_amount?: Kopecks | null;
  fact_hours_for_target?: DecimalString | null;
}

interface PlacementFields extends TariffFields {
  post_id: string;
  legal_entity_id: string;
  date_from: string;
  date_to?: string | null;
  declared_shift_days?: 45 | 60 | null;
  is_first_shift?: boolean;
}

export interface AssignmentIn extends PlacementFields {
  employee_id: string;
}

/** One tariff for the whole batch: the tariff belongs to the post. */
export interface BulkAssignmentIn extends PlacementFields {
  employee_ids: string[];
}

export interface BulkAssignmentRow {
  employee_id: string;
  employee_name: string;
  assignment_id: string | null;
  warnings: AssignmentWarning[];
  /** Filled when the person could not be placed. */
  skipped_reason: string | null;
}

export interface BulkAssignmentOut {
  created: number;
  skipped: number;
  rows: BulkAssignmentRow[];
  staffing: StaffingDelta;
}

/** Moving a person to another post (not the accountable module's transfer of cash). */
export interface TransferIn {
  post_id: string;
  date_from: string;
  /** Empty keeps the legal entity. */
  legal_entity_id?: string | null;
  basis?: string | null;
}

export interface RateChangeIn {
  effective_from: string;
  /** Required, at least one character: no tariff change without a written reason. */
  basis: string;
  /** Empty keeps the mode. */
  rate_mode?: RateMode | null;
  period_amount?: Kopecks | null;
  target_amount?: Kopecks | null;
  norm_hours?: DecimalString | null;
  hourly_rate?: DecimalString | null;
  fact_hours_for_target?: DecimalString | null;
}

export interface RateChangeOut {
  id: string;
  assignment_id: string;
  effective_from: string;
  rate_mode: RateMode;
  old_hourly_rate: DecimalString | null;
  new_hourly_rate: DecimalString | null;
  old_period_amount: Kopecks | null;
  new_period_amount: Kopecks | null;
  target_amount: Kopecks | null;
  /** Older entries have none: norms were not stored then. */
  old_norm_hours?: DecimalString | null;
  new_norm_hours?: DecimalString | null;
  changed_at: string;
  changed_by: string | null;
  basis?: string | null;
}

export interface ExtendIn {
  /** The new last day; null: no end date. */
  date_to: string | null;
  basis?: string | null;
  /** The person really works on two posts (the second press after `busy_elsewhere`). */
  confirm_busy_elsewhere?: boolean;
}

/** The refusal of an extension that overlaps another post, confirmed by a second press. */
export const ЗАНЯТ_НА_ДРУГОМ_ПОСТУ = 'busy_elsewhere';

export interface BulkExtendIn {
  assignment_ids: string[];
  date_to: string | null;
  basis?: string | null;
}

export interface ExtendSkipped {
  assignment_id: string;
  /** Surname, first name and site, to find the row by eye. */
  label: string;
  reason: string;
}
export type BulkRateSkipped = ExtendSkipped;

export interface BulkExtendOut {
  extended: number;
  skipped: ExtendSkipped[];
  summary: string;
}

export interface OnShiftUnassignedOut {
  employee_id: string;
  employee_name: string;
  assignment_id: string | null;
  site_id: string | null;
  post_id: string | null;
  site_name: string | null;
  post_name: string | null;
  date_from: string | null;
  date_to: string | null;
  extend_blocked_reason: string | null;
  next_action: string | null;
}

export interface OnShiftUnassignedListOut {
  /** The server's today. */
  on_date: string;
  items: OnShiftUnassignedOut[];
  total: number;
  sites: number;
  summary: string;
}

export interface IncompleteRateOut {
  assignment_id: string;
  employee_id: string;
  employee_name: string;
  site_id: string;
  site_name: string;
  post_name: string;
  date_from: string;
  date_to?: string | null;
  /** A `RateMode` code. */
  rate_mode: string;
  rate_mode_title: string;
  period_amount?: Kopecks | null;
  norm_hours?: DecimalString | null;
  hourly_rate?: DecimalString | null;
  /** Hours by the timesheet this month; the norm is never derived from it. */
  hours_fact?: DecimalString | null;
  /** A suggestion, never filled in by itself. */
  suggested_period_amount?: Kopecks | null;
  suggested_norm_hours?: DecimalString | null;
  missing: string;
}

export interface IncompleteRateListOut {
  year: number;
  month: number;
  items: IncompleteRateOut[];
  total: number;
  employees: number;
  sites: number;
  summary: string;
}

export interface BulkRateItemIn {
  assignment_id: string;
  rate_mode?: string;
  period_amount?: Kopecks | null;
  target_amount?: Kopecks | null;
  norm_hours?: DecimalString | null;
  hourly_rate?: DecimalString | null;
  fact_hours_for_target?: DecimalString | null;
}

export interface BulkRateIn {
  effective_from: string;
  basis: string;
  items: BulkRateItemIn[];
}

export interface BulkRateOut {
  applied: number;
  skipped: BulkRateSkipped[];
  summary: string;
}

const siteFilter = (siteId: string | null | undefined) => (siteId ? siteId : undefined);

export function listEmployeeAssignments(
  employeeId: string,
  signal?: AbortSignal,
): Promise<ListResponse<AssignmentOut>> {
  return read(
    `/api/v1/employees/${seg(employeeId)}/assignments`,
    shapes.assignmentListShape,
    'listEmployeeAssignments',
    signal,
  );
}

export function createAssignment(body: AssignmentIn, idempotencyKey: string): Promise<AssignmentOut> {
  return request('/api/v1/assignments', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function createAssignmentsBulk(
  body: BulkAssignmentIn,
  idempotencyKey: string,
): Promise<BulkAssignmentOut> {
  return request('/api/v1/assignments/bulk', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

/** Closes an open-ended assignment on its last day. */
export function closeAssignment(
  assignmentId: string,
  dateTo: string,
  idempotencyKey: string,
): Promise<AssignmentOut> {
  return request(`/api/v1/assignments/${seg(assignmentId)}/close`, {
    method: 'POST',
    body: { date_to: dateTo },
    idempotencyKey,
    keyRequired: true,
  });
}

/**
 * Gives the same assignment a new last day. No key: the server accepts a repeat with the same day
 * without a second journal entry. Refused with 409 `busy_elsewhere` when the added days overlap
 * another post; the caller sends the same body with `confirm_busy_elsewhere` on the second press.
 */
export function extendAssignment(assignmentId: string, body: ExtendIn): Promise<AssignmentOut> {
  return request(`/api/v1/assignments/${seg(assignmentId)}/extend`, { method: 'POST', body });
}

export function extendAssignmentsBulk(body: BulkExtendIn): Promise<BulkExtendOut> {
  return request('/api/v1/assignments/extend/bulk', { method: 'POST', body });
}

export function fetchOnShiftUnassigned(
  params: { siteId?: string | null } = {},
  signal?: AbortSignal,
): Promise<OnShiftUnassignedListOut> {
  const query = queryString({ site_id: siteFilter(params.siteId) });
  return read(
    `/api/v1/assignments/on-shift-unassigned${query}`,
    shapes.onShiftListShape(),
    'fetchOnShiftUnassigned',
    signal,
  );
}

/** Answers the new assignment; the old one is closed. */
export function transferAssignment(
  assignmentId: string,
  body: TransferIn,
  idempotencyKey: string,
): Promise<AssignmentOut> {
  return request(`/api/v1/assignments/${seg(assignmentId)}/transfer`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function changeRate(
  assignmentId: string,
  body: RateChangeIn,
  idempotencyKey: string,
): Promise<RateChangeOut> {
  return request(`/api/v1/assignments/${seg(assignmentId)}/rate-change`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function listRateChanges(
  assignmentId: string,
  signal?: AbortSignal,
): Promise<ListResponse<RateChangeOut>> {
  return read(
    `/api/v1/assignments/${seg(assignmentId)}/rate-changes`,
    shapes.rateChangeListShape,
    'listRateChanges',
    signal,
  );
}

export function fetchIncompleteRate(
  params: { year: number; month: number; siteId?: string | null },
  signal?: AbortSignal,
): Promise<IncompleteRateListOut> {
  const query = queryString({ year: params.year, month: params.month, site_id: siteFilter(params.siteId) });
  return read(
    `/api/v1/assignments/incomplete-rate${query}`,
    shapes.incompleteRateListShape(),
    'fetchIncompleteRate',
    signal,
  );
}

/** No key: a repeat with the same numbers is written again, as the tariff history should. */
export function changeRateBulk(body: BulkRateIn): Promise<BulkRateOut> {
  return request('/api/v1/assignments/rate-changes/bulk', { method: 'POST', body });
}
