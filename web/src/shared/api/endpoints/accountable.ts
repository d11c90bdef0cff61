// The accountable-money module of the server interface: the desk's summary figures, accountable
// persons with their balances and settings, cash issues, returns, transfers between persons,
// expense claims with receipts and their acceptance, reversals, expense categories, and the one
// file upload of the system (`uploadFile`). One module, one namespace: import it as
// `* as accountable`.
// Decisions:
// - Every sum is whole kopecks (`Kopecks`); nothing here is fractional. A person's balance comes
//   from the server after every operation (`balance_after`): a sum made on the client would
//   disagree with the server at the first reversal.
// - A summary figure is a `KpiOut` with three states, so "zero by calculation" and "nothing to
//   calculate with" never share a grey dash: the finance director decides on such a cell whether
//   to pay.
// - Every write that creates or decides carries the form's idempotency key (issue, return,
//   transfer, its confirmation and decline, claim, its decisions and bulk acceptance, reversals,
//   person settings, whose switch-off turns the balance into a debt): the functions take the key as
//   a required argument and the door refuses a call without one, so a press repeated after a lost
//   answer replays the first outcome instead of deciding twice. A claim accepted once answered its
//   repeat with «Отчёт уже разобран» and never said the acceptance had gone through.
// - Reversals, rejections and returns of a claim carry their text; the functions require it.
// - `claimStateOf` reads the state a refused decision found the claim in (`details.status`, else
//   the state code the server names in «…» of its hint), so the section can tell a repeat of a
//   decision that went through from a real refusal, and name the state by its title.
// - The upload is a request of its own, sent before the record that refers to the file, through the
//   door's `requestUpload`: the form gets no hand-written content type (a hand-written header loses
//   the multipart boundary, and the server answers that the file is missing although it is there).
// - The reads take the door's request options last (callers pass the abort signal there); the
//   writes take none. Every read is read by its record's shape (`shapes/accountable`): a claim
//   that came without its receipt list once took the claims queue down on `receipts[0]`.
// - `ошибкаДаты` recognises the refusal of a future date by the envelope's code, never by a field
//   name (a field's name is words for people and will change; the code is the contract).
import { request, requestUpload, type RequestOptions } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { Kopecks, ListResponse } from '@/shared/api/types';
import { ApiError } from '@/shared/errors/api-error';
import {
  ACCOUNTABLE_LEVELS,
  CASH_METHODS,
  CATEGORY_LIST,
  CLAIM,
  CLAIM_LIST,
  CLAIM_STATUSES,
  DASHBOARD,
  ISSUE_LIST,
  PERSON_CARD,
  PERSON_LIST,
  RETURN_LIST,
  TRANSFER_LIST,
  TRANSFER_STATUSES,
} from './shapes/accountable';

const seg = encodeURIComponent;

export { ACCOUNTABLE_LEVELS, CASH_METHODS, CLAIM_STATUSES, TRANSFER_STATUSES };

export type CashMethod = (typeof CASH_METHODS)[number];
export type AccountableLevel = (typeof ACCOUNTABLE_LEVELS)[number];
export type ClaimStatus = (typeof CLAIM_STATUSES)[number];

export function isClaimStatus(value: unknown): value is ClaimStatus {
  return typeof value === 'string' && (CLAIM_STATUSES as readonly string[]).includes(value);
}

export type TransferStatus = (typeof TRANSFER_STATUSES)[number];

/** The refusal of an operation dated in the future (issue, return, claim). */
export const КОД_ДАТА_В_БУДУЩЕМ = 'date_in_future';

/**
 * The text to show under the date field when `error` is the refusal of a future date: the
 * envelope's message, with its hint after a colon when there is one; otherwise nothing.
 */
export function ошибкаДаты(error: unknown): string | undefined {
  if (!ApiError.is(error) || error.code !== КОД_ДАТА_В_БУДУЩЕМ) return undefined;
  const { message, hint } = error.envelope;
  return hint ? `${message}: ${hint}` : message;
}

/** The refusals of a decision on a claim that is no longer in the state the decision needs. */
export const CLAIM_STATE_REFUSALS: readonly string[] = ['claim_not_submitted', 'claim_not_accepted'];

/**
 * The state a refused decision found the claim in: `details.status` when the server gives it, else
 * the state code it names in «…» of its hint; undefined for any other failure.
 */
export function claimStateOf(error: unknown): ClaimStatus | undefined {
  if (!ApiError.is(error) || !CLAIM_STATE_REFUSALS.includes(error.code)) return undefined;
  const status = error.envelope.details?.status;
  if (isClaimStatus(status)) return status;
  for (const m of (error.envelope.hint ?? '').matchAll(/«([^»]+)»/g)) if (isClaimStatus(m[1])) return m[1];
  return undefined;
}

export interface BalanceOut {
  /** Posted issues plus incoming transfers; a return does not reduce it. */
  issued: Kopecks;
  written_off: Kopecks;
  confirmed: Kopecks;
  under_review: Kopecks;
  rejected: Kopecks;
  /** The balance shown large on the desk; may be below zero. */
  unconfirmed_balance: Kopecks;
  not_reported: Kopecks;
  in_transit_out: Kopecks;
  in_transit_in: Kopecks;
  /** The person spent more than received: normal, never an error. */
  company_owes: boolean;
  explanation: string;
}

export interface PersonOut {
  id: string;
  employee_id: string;
  employee_name: string;
  level: AccountableLevel;
  is_active: boolean;
  /** A warning threshold, never a ban. */
  soft_limit: Kopecks | null;
  over_soft_limit: boolean;
  balance: BalanceOut;
  /** Null: nothing open. */
  oldest_unreported_days: number | null;
}

export interface PersonCardOut extends PersonOut {
  invariant_ok: boolean;
  invariant_text: string;
  invariant_delta: Kopecks;
  /** Only in the answer to switching accountability off. */
  carried_to_debt?: Kopecks | null;
}

export interface PersonSettingsIn {
  /** Null removes the threshold; an absent key leaves it. */
  soft_limit?: Kopecks | null;
  is_active?: boolean;
  basis?: string;
}

export type KpiOut =
  | {
      state: 'value';
      amount: Kopecks | null;
      count: number | null;
      reason: string | null;
      expected_from: null;
    }
  | { state: 'zero'; amount: Kopecks | null; count: number | null; reason: string; expected_from: null }
  | { state: 'unknown'; amount: null; count: null; reason: string; expected_from: string };

export interface AgeBucketOut {
  code: 'fresh' | 'week' | 'month' | 'stale';
  title: string;
  amount: Kopecks;
  people: number;
}

export interface DashboardOut {
  unconfirmed_total: KpiOut;
  people_with_balance: KpiOut;
  debts_total: KpiOut;
  debts_to_withhold: KpiOut;
  understaffed_sites: KpiOut;
  understaffed_hours: KpiOut;
  payable_total: KpiOut;
  /** Adds up to `unconfirmed_total`; empty when accountable money is not open to the role. */
  unconfirmed_by_age: AgeBucketOut[];
  period_from: string;
  period_to: string;
  /** The month in words ("Август 2026"). */
  period_title: string;
  generated_at: string;
}

export interface CategoryOut {
  id: string;
  code: string;
  title: string;
  kind: 'expense' | 'transfer';
  /** A claim of this category cannot be accepted without a recipient. */
  needs_recipient: boolean;
  creates_debt: boolean;
  creates_debt_type: string | null;
  link_to_advance: boolean;
  sort_order: number;
  is_active: boolean;
}

export interface IssueOut {
  id: string;
  accountable_person_id: string;
  employee_name: string;
  legal_entity_id: string;
  number: string | null;
  amount: Kopecks;
  method: CashMethod;
  purpose: string | null;
  status: 'posted' | 'reversed';
  /** Stored in UTC. */
  issued_at: string;
  /** The day in the sites' time zone; absent or null for a record made without a zone. */
  issued_on?: string | null;
  reversal_of_id: string | null;
  reversal_basis: string | null;
  created_at: string;
  balance_after: Kopecks | null;
  /** The threshold was passed: the issue is posted all the same. */
  warning: string | null;
  idempotent_replay: boolean;
}

export interface ReturnOut {
  id: string;
  accountable_person_id: string;
  employee_name: string;
  amount: Kopecks;
  method: CashMethod;
  returned_at: string;
  created_at: string;
  balance_after: Kopecks | null;
  warning: string | null;
  idempotent_replay: boolean;
  status: 'posted' | 'reversed';
  reversal_of_id: string | null;
  reversal_basis: string | null;
}

/** A transfer of cash between accountable persons (not the people module's transfer to a post). */
export interface TransferOut {
  id: string;
  from_person_id: string;
  to_person_id: string;
  from_employee_name: string;
  to_employee_name: string;
  amount: Kopecks;
  status: TransferStatus;
  basis: string | null;
  transferred_at: string;
  confirmed_at: string | null;
  confirmed_by: string | null;
  declined_at: string | null;
  decline_reason: string | null;
  created_at: string;
  sender_balance_after: Kopecks | null;
  receiver_balance_after: Kopecks | null;
  idempotent_replay: boolean;
}

export interface ReceiptOut {
  id: string;
  expense_claim_id: string;
  file_id: string;
  /** Fetched with the token. */
  url: string;
  thumb_url: string;
  fiscal_fingerprint: string | null;
  fiscal_sum: Kopecks | null;
  fiscal_at: string | null;
  uploaded_at: string;
}

export interface ClaimOut {
  id: string;
  accountable_person_id: string;
  person_name: string;
  expense_category_id: string;
  category_code: string;
  category_title: string;
  legal_entity_id: string;
  site_id: string | null;
  recipient_employee_id: string | null;
  recipient_name: string | null;
  title: string;
  amount: Kopecks;
  spent_at: string | null;
  status: ClaimStatus;
  no_receipt: boolean;
  receipts: ReceiptOut[];
  submitted_at: string | null;
  accepted_at: string | null;
  decided_at: string | null;
  decided_by: string | null;
  reject_reason: string | null;
  supersedes_claim_id: string | null;
  reversal_of_id: string | null;
  reversal_basis: string | null;
  created_at: string;
  debt_id: string | null;
  debt_annulled: boolean;
  /** Already withheld on the annulled debt: this money does not come back by itself. */
  debt_repaid: Kopecks | null;
  advance_linked: boolean;
  balance_after: Kopecks | null;
  /** A warning, not a refusal: the claim is posted. */
  warning: string | null;
  idempotent_replay: boolean;
}

/** What an uploaded file is for; one call serves all three with one size limit and one list of formats. */
export type FileKind = 'receipt' | 'document' | 'payment_proof';

export interface FileOut {
  id: string;
  kind: string;
  mime_type: string | null;
  size_bytes: number | null;
  original_name: string | null;
  uploaded_at: string;
  url: string;
  thumb_url: string;
  /** The same file was uploaded before; the earlier record is returned. */
  deduplicated: boolean;
}

export interface BulkAcceptOut {
  accepted: number;
  accepted_amount: Kopecks;
  skipped: number;
  /** Claim id → why it was skipped; a skip is never swallowed. */
  skipped_reasons: Record<string, string>;
  debts_created: number;
}

export interface PersonsQuery {
  legal_entity_id?: string;
  q?: string;
  active_only?: boolean;
  /** Absent: the server orders by age. */
  order?: 'age' | 'amount';
}

/** The period goes as a pair; a year without a month is ignored by the server. */
export interface DashboardQuery {
  legal_entity_id?: string;
  year?: number;
  month?: number;
}

export interface IssuesQuery {
  person_id?: string;
  with_reversed?: boolean;
  year?: number;
  month?: number;
  legal_entity_id?: string;
  /** Only when the person chose no month: an empty month answers the latest earlier one. */
  latest_if_empty?: boolean;
}

export interface ReturnsQuery {
  person_id?: string;
  with_reversed?: boolean;
}

export interface TransfersQuery {
  person_id?: string;
  status?: string;
}

export interface ClaimsQuery {
  person_id?: string;
  /** Sent as a repeated key. */
  status?: string[];
  no_receipt?: boolean;
  amount_from?: Kopecks;
  /** Multiples of a thousand roubles: a reference filter, not an accusation. */
  round_only?: boolean;
  category_id?: string;
  legal_entity_id?: string;
  with_reversed?: boolean;
  q?: string;
}

export interface IssueListOut {
  items: IssueOut[];
  total: number;
  generated_at: string;
  /** Issues in force only; reversed ones never count, even when listed. */
  total_amount: Kopecks;
  /** Null when no month was asked. */
  period_from: string | null;
  period_to: string | null;
}

export interface IssueIn {
  accountable_person_id: string;
  legal_entity_id: string;
  amount: Kopecks;
  method: CashMethod;
  purpose?: string | null;
  /** Empty or absent: now. */
  issued_at?: string | null;
}

export interface ReturnIn {
  accountable_person_id: string;
  amount: Kopecks;
  method: CashMethod;
  returned_at?: string | null;
}

export interface TransferIn {
  from_person_id?: string;
  to_person_id: string;
  amount: Kopecks;
  basis?: string | null;
  /** A transfer that already happened, recorded for both sides in one action. */
  confirm_immediately?: boolean;
}

export interface ClaimIn {
  accountable_person_id?: string;
  expense_category_id: string;
  legal_entity_id: string;
  title: string;
  amount: Kopecks;
  /** Empty: the day of filing. */
  spent_at?: string | null;
  site_id?: string | null;
  recipient_employee_id?: string | null;
  no_receipt?: boolean;
  /** Files uploaded before. */
  receipt_file_ids?: string[];
}

/** A read: the answer of `path`, read by its record's shape and named `what` in what deviated. */
async function read<T>(shape: Shape, path: string, what: string, options?: RequestOptions): Promise<T> {
  return conformAnswer(shape, await request<T>(path, options), what);
}

export function fetchDashboard(params: DashboardQuery = {}, options?: RequestOptions): Promise<DashboardOut> {
  const query = queryString({
    legal_entity_id: params.legal_entity_id,
    year: params.year,
    month: params.month,
  });
  return read(DASHBOARD, `/api/v1/accountable/dashboard${query}`, 'dashboard', options);
}

export function fetchPersons(
  params: PersonsQuery = {},
  options?: RequestOptions,
): Promise<ListResponse<PersonOut>> {
  const query = queryString({
    legal_entity_id: params.legal_entity_id,
    q: params.q,
    active_only: params.active_only,
    order: params.order,
  });
  return read(PERSON_LIST, `/api/v1/accountable/persons${query}`, 'persons', options);
}

export function fetchPerson(personId: string, options?: RequestOptions): Promise<PersonCardOut> {
  return read(PERSON_CARD, `/api/v1/accountable/persons/${seg(personId)}`, 'person', options);
}

export function updatePersonSettings(
  personId: string,
  body: PersonSettingsIn,
  idempotencyKey: string,
): Promise<PersonCardOut> {
  return request(`/api/v1/accountable/persons/${seg(personId)}`, {
    method: 'PATCH',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function fetchMyAccountable(options?: RequestOptions): Promise<PersonCardOut> {
  return read(PERSON_CARD, '/api/v1/accountable/me', 'my accountable card', options);
}

export function fetchCategories(options?: RequestOptions): Promise<ListResponse<CategoryOut>> {
  return read(CATEGORY_LIST, '/api/v1/accountable/categories', 'categories', options);
}

export function fetchIssues(params: IssuesQuery = {}, options?: RequestOptions): Promise<IssueListOut> {
  const query = queryString({
    person_id: params.person_id,
    with_reversed: params.with_reversed,
    year: params.year,
    month: params.month,
    legal_entity_id: params.legal_entity_id,
    latest_if_empty: params.latest_if_empty,
  });
  return read(ISSUE_LIST, `/api/v1/accountable/issues${query}`, 'issues', options);
}

export function fetchReturns(
  params: ReturnsQuery = {},
  options?: RequestOptions,
): Promise<ListResponse<ReturnOut>> {
  const query = queryString({ person_id: params.person_id, with_reversed: params.with_reversed });
  return read(RETURN_LIST, `/api/v1/accountable/returns${query}`, 'returns', options);
}

export function fetchTransfers(
  params: TransfersQuery = {},
  options?: RequestOptions,
): Promise<ListResponse<TransferOut>> {
  const query = queryString({ person_id: params.person_id, status: params.status });
  return read(TRANSFER_LIST, `/api/v1/accountable/transfers${query}`, 'transfers', options);
}

export function fetchClaims(
  params: ClaimsQuery = {},
  options?: RequestOptions,
): Promise<ListResponse<ClaimOut>> {
  const query = queryString({
    person_id: params.person_id,
    status: params.status,
    no_receipt: params.no_receipt,
    amount_from: params.amount_from,
    round_only: params.round_only,
    category_id: params.category_id,
    legal_entity_id: params.legal_entity_id,
    with_reversed: params.with_reversed,
    q: params.q,
  });
  return read(CLAIM_LIST, `/api/v1/accountable/claims${query}`, 'claims', options);
}

export function fetchClaim(claimId: string, options?: RequestOptions): Promise<ClaimOut> {
  return read(CLAIM, `/api/v1/accountable/claims/${seg(claimId)}`, 'claim', options);
}

/** A POST that creates or decides: it carries the form's key, and the door refuses it without one. */
function keyed<T>(path: string, body: unknown, idempotencyKey: string): Promise<T> {
  return request(path, {
    method: 'POST',
    ...(body === undefined ? {} : { body }),
    idempotencyKey,
    keyRequired: true,
  });
}

export function registerIssue(body: IssueIn, idempotencyKey: string): Promise<IssueOut> {
  return keyed('/api/v1/accountable/issues', body, idempotencyKey);
}

/** Answers the reversing record; the reversed issue stays visible as `reversed`. */
export function reverseIssue(issueId: string, basis: string, idempotencyKey: string): Promise<IssueOut> {
  return keyed(`/api/v1/accountable/issues/${seg(issueId)}/reverse`, { basis }, idempotencyKey);
}

export function registerReturn(body: ReturnIn, idempotencyKey: string): Promise<ReturnOut> {
  return keyed('/api/v1/accountable/returns', body, idempotencyKey);
}

export function reverseReturn(returnId: string, basis: string, idempotencyKey: string): Promise<ReturnOut> {
  return keyed(`/api/v1/accountable/returns/${seg(returnId)}/reverse`, { basis }, idempotencyKey);
}

export function startTransfer(body: TransferIn, idempotencyKey: string): Promise<TransferOut> {
  return keyed('/api/v1/accountable/transfers', body, idempotencyKey);
}

export function confirmTransfer(transferId: string, idempotencyKey: string): Promise<TransferOut> {
  return keyed(`/api/v1/accountable/transfers/${seg(transferId)}/confirm`, undefined, idempotencyKey);
}

export function declineTransfer(
  transferId: string,
  reason: string,
  idempotencyKey: string,
): Promise<TransferOut> {
  return keyed(`/api/v1/accountable/transfers/${seg(transferId)}/decline`, { reason }, idempotencyKey);
}

export function createClaim(body: ClaimIn, idempotencyKey: string): Promise<ClaimOut> {
  return keyed('/api/v1/accountable/claims', body, idempotencyKey);
}

export function acceptClaim(claimId: string, idempotencyKey: string): Promise<ClaimOut> {
  return keyed(`/api/v1/accountable/claims/${seg(claimId)}/accept`, undefined, idempotencyKey);
}

export function rejectClaim(claimId: string, reason: string, idempotencyKey: string): Promise<ClaimOut> {
  return keyed(`/api/v1/accountable/claims/${seg(claimId)}/reject`, { reason }, idempotencyKey);
}

export function returnClaim(claimId: string, reason: string, idempotencyKey: string): Promise<ClaimOut> {
  return keyed(`/api/v1/accountable/claims/${seg(claimId)}/return`, { reason }, idempotencyKey);
}

export function reverseClaim(claimId: string, basis: string, idempotencyKey: string): Promise<ClaimOut> {
  return keyed(`/api/v1/accountable/claims/${seg(claimId)}/reverse`, { basis }, idempotencyKey);
}

/** Accepts what it can and names every skipped claim with its reason. */
export function bulkAcceptClaims(claimIds: string[], idempotencyKey: string): Promise<BulkAcceptOut> {
  return keyed('/api/v1/accountable/claims/bulk-accept', { claim_ids: claimIds }, idempotencyKey);
}

/**
 * The one upload: a multipart form with `file` and `kind`. Uploading the same file again answers the
 * earlier record with `deduplicated` true.
 */
export function uploadFile(file: Blob, kind: FileKind = 'receipt'): Promise<FileOut> {
  const form = new FormData();
  form.append('file', file);
  form.append('kind', kind);
  return requestUpload('/api/v1/files', form);
}
