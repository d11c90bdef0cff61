// The record shapes of the official module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - The grid is read by its shape also where a write answers it (loading rows, bulk states, bulk
//   payment, the writs): that answer is drawn like the read one, and a missing `tranches` list
//   once took the whole period's screen down.
// - Codes (`state`, `kind`, `flags`, `verdict`) are checked against the lists the product knows;
//   a code the server added later deviates, and the screen shows it raw in a neutral badge. The
//   lists are written here as records over the module's code types, not imported from it: the
//   module imports these shapes, and an import back would be a cycle; the record makes the
//   compiler refuse a code missing or extra.
import { s, type Shape } from '@/shared/api/shape';
import type * as official from '../official';

/** One of the codes of a closed list, the list given as a record over its type. */
const oneOf = <T extends string>(codes: Readonly<Record<T, true>>): Shape => s.literal(...Object.keys(codes));

const ROW_STATE: Readonly<Record<official.RowState, true>> = {
  can_pay: true,
  paid: true,
  check_details: true,
  via_cashbox: true,
  check_with_responsible: true,
};
const TRANCHE_KIND: Readonly<Record<official.TrancheKind, true>> = {
  main: true,
  weekly: true,
  carry_over: true,
};
const ROW_FLAG: Readonly<Record<official.RowFlag, true>> = {
  carried_in: true,
  overpaid: true,
  unpaid_tranches: true,
  carry_refused: true,
};
const MATCH_VERDICT: Readonly<Record<official.MatchVerdict, true>> = {
  exact: true,
  fuzzy: true,
  ambiguous: true,
  not_found: true,
};

export const totalsShape = s.object<official.OfficialTotalsOut>({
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

export const periodShape = s.object<official.OfficialPeriodOut>({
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
  totals: totalsShape,
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

export const trancheShape = s.object<official.TrancheOut>({
  id: s.text,
  official_row_id: s.text,
  kind: oneOf(TRANCHE_KIND),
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

export const rowShape = s.object<official.OfficialRowOut>({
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
  state: oneOf(ROW_STATE),
  state_title: s.text,
  note: s.nullable(s.text),
  is_carried_in: s.boolean,
  carried_from_period_id: s.nullable(s.text),
  carried_from_title: s.nullable(s.text),
  carry_refused_basis: s.nullable(s.text),
  flags: s.array(oneOf(ROW_FLAG)),
  review_reason: s.nullable(s.text),
  tranche_count: s.integer,
  version: s.integer,
  tranches: s.array(trancheShape),
});

export const skippedShape = s.object<official.SkippedOut>({
  id: s.optional(s.nullable(s.text)),
  label: s.text,
  reason: s.text,
});

export const reviewShape = s.object<official.ReviewPanelOut>({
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
});

export const gridShape = s.object<official.OfficialGridOut>({
  period: periodShape,
  rows: s.array(rowShape),
  weeks: s.array(s.integer, { nonEmpty: true }),
  states: s.array(s.object<official.StateOptionOut>({ code: s.text, title: s.text }), { nonEmpty: true }),
  rows_shown: s.integer,
  rows_total: s.integer,
  review: reviewShape,
  can_edit: s.boolean,
  blocked_reason: s.nullable(s.text),
});

export const writShape = s.object<official.WritOrderOut>({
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

export const closePreviewShape = s.object<official.ClosePreviewOut>({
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
});

export const reopenPreviewShape = s.object<official.ReopenPreviewOut>({
  carried_rows: s.integer,
  carried_total: s.kopecks,
  paid_rows: s.integer,
  paid_total: s.kopecks,
  paid_people: s.array(s.text),
  blockers: s.array(s.text),
  summary: s.text,
});

export const circuitShape = s.object<official.EmployeeCircuitOut>({
  employee_id: s.text,
  employee_name: s.text,
  rows: s.array(rowShape, { nonEmpty: true }),
  totals: totalsShape,
  writ_orders: s.array(writShape),
});

export const matchShape = s.object<official.MatchOut>({
  rows: s.array(
    s.object<official.MatchRowOut>({
      line: s.integer,
      raw_name: s.text,
      amount: s.nullable(s.kopecks),
      amount_error: s.nullable(s.text),
      verdict: oneOf(MATCH_VERDICT),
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
});

export const rowsLoadedShape = s.object<official.RowsLoadedOut>({
  loaded: s.integer,
  skipped: s.array(skippedShape),
  grid: gridShape,
});

export const bulkStateShape = s.object<official.BulkStateOut>({
  changed: s.integer,
  skipped: s.array(skippedShape),
  grid: gridShape,
});

export const bulkPayShape = s.object<official.BulkPayOut>({
  paid: s.integer,
  already_paid: s.integer,
  skipped: s.array(skippedShape),
  grid: gridShape,
});

export const periodListShape = s.list(periodShape);
export const writListShape = s.list(writShape, { mayBeEmpty: true });
