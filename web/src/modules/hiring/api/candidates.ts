// The hiring service's candidates: the funnel list, one card, its stage, notes and tags, promotion
// to an employee, duplicates and the funnel analytics. One module, one namespace.
// Decisions:
// - Field names are the service's, underscores included: a field renamed on the client gives an
//   empty screen, so nothing here is translated or reshaped.
// - `hired` is a stage of the record but not of the stage-change body: it is set only by
//   promotion, which creates the employee card; a hired person without a card in the registry has
//   no tariff and no timesheet. The body's type leaves it out, so no caller can send it.
// - A candidate that was never checked against the blacklist has `blacklist_result` null: a
//   fourth state, never read as clear.
// - `createCandidate` answers 201 for a new person and 200 when the same person was found and the
//   application attached to that card; the caller tells them apart by `repeat`, not by the status,
//   which the door does not hand out.
// - Every call that creates or decides takes the form's idempotency key and refuses to leave
//   without it (a card, a stage, a note, tags, a promotion, a duplicate decision): a double press
//   or a repeat after a lost answer must not add a second history line or a second note. Reads
//   take the cache's abort signal; query parameters left undefined stay out of the address.
// - Every read is taken by its record's shape (`conformAnswer`, shapes in `./shapes`): a missing
//   list reads as empty and an answer that deviated is never written to the stored cache, so a
//   service one version off fails the rows it broke instead of the section.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { Kopecks, ListResponse } from '@/shared/api/types';
import { HIRING, seg } from './base';
import { CANDIDATE_STATUSES, type REJECTION_REASONS } from './codes';
import {
  briefListShape,
  candidateShape,
  duplicateReportShape,
  funnelShape,
  historyListShape,
  recruitersShape,
  reviewListShape,
  ticketShape,
} from './shapes/candidates';

export { CANDIDATE_STATUSES, REJECTION_REASONS } from './codes';

/** A read whose answer is taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

export type CandidateStatus = (typeof CANDIDATE_STATUSES)[number];

export function isCandidateStatus(value: unknown): value is CandidateStatus {
  return typeof value === 'string' && (CANDIDATE_STATUSES as readonly string[]).includes(value);
}

/** Every stage but `hired`, which only promotion sets. */
export type SettableStatus = Exclude<CandidateStatus, 'hired'>;
export const SETTABLE_STATUSES: readonly SettableStatus[] = CANDIDATE_STATUSES.filter(
  (s): s is SettableStatus => s !== 'hired',
);

export type RejectionReason = (typeof REJECTION_REASONS)[number];

/** The result of a blacklist check; null on a record means "never checked". */
export type CheckResult = 'clear' | 'exact' | 'possible';

export interface CandidateBrief {
  id: string;
  display_name: string;
  status: CandidateStatus;
  phone_normalized: string | null;
  city: string | null;
  region: string | null;
  owner_user_id: string | null;
  owner_name: string | null;
  blacklist_result: CheckResult | null;
  employee_id: string | null;
  /** Null for a card entered by hand. */
  first_seen_at: string | null;
  created_at: string;
  tags?: string[];
}

export interface ContactIn {
  kind: string;
  value: string;
}

/** Every field may be absent or null: "not asked", never "no". */
export interface Qualification {
  vahta_ready?: boolean | null;
  vahta_length_days?: number | null;
  license_present?: boolean | null;
  license_grade?: string | null;
  region_ready?: string | null;
  site_wanted?: string | null;
  schedule_wanted?: string | null;
  pay_expectation_kopecks?: Kopecks | null;
}

export interface CandidateApplicationOut {
  id: string;
  account_id: string | null;
  external_id: string;
  vacancy_external_id: string | null;
  external_chat_id: string | null;
  is_repeat: boolean;
  kind: string | null;
  received_at: string | null;
  created_at: string;
}

export interface NoteOut {
  id: string;
  body: string;
  author_user_id: string | null;
  author_name: string | null;
  created_at: string;
}

export interface CandidateStatusHistoryOut {
  id: string;
  candidate_id: string;
  /** Null for the entry that created the card. */
  status_from: CandidateStatus | null;
  status_to: CandidateStatus;
  reason: string | null;
  changed_by: string | null;
  changed_by_name: string | null;
  created_at: string;
}

export interface CandidateDuplicateHit {
  candidate_id: string;
  display_name: string;
  phone_normalized: string | null;
  city: string | null;
  status: CandidateStatus;
  /** `phone`: the normalised phone matched exactly; `fuzzy`: the names are alike. */
  matched_by: 'phone' | 'fuzzy';
  score: number;
  signals?: string[];
}

export interface CandidateDuplicateReport {
  found: boolean;
  hits?: CandidateDuplicateHit[];
}

export interface CandidateOut extends CandidateBrief {
  last_name: string | null;
  first_name: string | null;
  middle_name: string | null;
  birth_date: string | null;
  phone_raw: string | null;
  guard_license_no: string | null;
  account_id: string | null;
  source_vacancy_id: string | null;
  source_recruiter_user_id: string | null;
  source_recruiter_name: string | null;
  rejection_reason: RejectionReason | null;
  rejection_note: string | null;
  blacklist_checked_at: string | null;
  application_file_id: string | null;
  hired_at: string | null;
  merged_into_id: string | null;
  merged_from?: string[];
  extra_contacts?: ContactIn[];
  qualification?: Qualification | null;
  applications?: CandidateApplicationOut[];
  notes?: NoteOut[];
  status_history?: CandidateStatusHistoryOut[];
  dialog_id?: string | null;
  dialog_status?: string | null;
  /** Only in the answer that creates the card. */
  duplicate_warning?: CandidateDuplicateReport | null;
  /** True: the application was attached to an existing card; no new card appeared. */
  repeat?: boolean;
}

export interface CandidatesQuery {
  status?: string;
  owner_user_id?: string;
  city?: string;
  tag?: string;
  q?: string;
  limit?: number;
  offset?: number;
}

export interface CandidateIn {
  last_name?: string | null;
  first_name?: string | null;
  middle_name?: string | null;
  birth_date?: string | null;
  /** In any form: the service normalises it with one function for the whole system. */
  phone?: string | null;
  city?: string | null;
  region?: string | null;
  guard_license_no?: string | null;
  owner_user_id?: string | null;
  source_recruiter_user_id?: string | null;
  source_vacancy_id?: string | null;
  tags?: string[] | null;
  extra_contacts?: ContactIn[] | null;
  qualification?: Qualification | null;
}

export type CandidatePatch = Omit<CandidateIn, 'tags' | 'source_recruiter_user_id' | 'source_vacancy_id'>;

export interface CandidateStatusChangeIn {
  status: SettableStatus;
  /** The words that go into the history. */
  reason: string | null;
  /** Required with `rejected`. */
  rejection_reason: RejectionReason | null;
}

export interface PromoteIn {
  employment_type_id: string | null;
  hired_at: string | null;
  /** Attached elsewhere; the promotion dialog leaves it out of the body altogether. */
  application_file_id?: string | null;
  /** HR's confirmation for hiring without the application. */
  hr_confirmation: string | null;
}

export interface PromoteOut {
  candidate: CandidateOut;
  employee_id: string;
  /** A repeat of the same attempt: the same employee, no second one. */
  replay: boolean;
}

export interface TicketCompensationOut {
  employee_id: string;
  candidate_id?: string | null;
  amount_kopecks: Kopecks;
  applied_at: string;
  applied_by?: string;
  note?: string;
}

export type DuplicateReviewStatus = 'pending' | 'merged' | 'separate';

export interface DuplicateReviewOut {
  id: string;
  left: CandidateBrief;
  right: CandidateBrief;
  score: number | null;
  signals?: string[];
  status: DuplicateReviewStatus;
  decided_by: string | null;
  decided_by_name: string | null;
  decided_at: string | null;
  created_at: string;
}

export interface MergeOut {
  kept: CandidateOut;
  merged_id: string;
  by_rule: 'phone' | 'manual';
  moved_applications: number;
  moved_notes: number;
}

export interface DuplicateSearchQuery {
  phone?: string;
  last_name?: string;
  first_name?: string;
  middle_name?: string;
  birth_date?: string;
  city?: string;
  exclude_id?: string;
}

export interface FunnelStageOut {
  status: CandidateStatus;
  status_title: string;
  count: number;
  reached: number;
  stuck: number;
  avg_days?: number | null;
  max_days?: number | null;
}

export interface ConversionOut {
  from_status: CandidateStatus;
  from_title: string;
  to_status: CandidateStatus;
  to_title: string;
  reached_from: number;
  reached_to: number;
  /** A fraction; null or absent when nobody reached the source stage. */
  rate?: number | null;
}

export interface StuckCandidateOut {
  candidate_id: string;
  last_name?: string | null;
  first_name?: string | null;
  status: CandidateStatus;
  status_title: string;
  days: number;
  owner_user_id?: string | null;
  owner_name?: string | null;
}

export interface FunnelOut {
  stages: FunnelStageOut[];
  conversions: ConversionOut[];
  stuck_candidates: StuckCandidateOut[];
  stuck_days: number;
  generated_at: string;
  since?: string | null;
  note?: string;
}

export interface RecruiterLoadOut {
  /** Null: the row of candidates without an owner. */
  user_id?: string | null;
  user_name?: string | null;
  total: number;
  in_work: number;
  hired: number;
  rejected: number;
  hired_share?: number | null;
  avg_days_to_hire?: number | null;
}

export interface RecruitersOut {
  items: RecruiterLoadOut[];
  total: number;
  generated_at: string;
  since?: string | null;
  note?: string;
}

export function listCandidates(
  params: CandidatesQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<CandidateBrief>> {
  const query = queryString({
    status: params.status,
    owner_user_id: params.owner_user_id,
    city: params.city,
    tag: params.tag,
    q: params.q,
    limit: params.limit,
    offset: params.offset,
  });
  return read(briefListShape, 'listCandidates', request(`${HIRING}/candidates${query}`, { signal }));
}

export function getCandidate(id: string, signal?: AbortSignal): Promise<CandidateOut> {
  return read(candidateShape, 'getCandidate', request(`${HIRING}/candidates/${seg(id)}`, { signal }));
}

export function createCandidate(body: CandidateIn, idempotencyKey: string): Promise<CandidateOut> {
  return request(`${HIRING}/candidates`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function patchCandidate(id: string, body: CandidatePatch): Promise<CandidateOut> {
  return request(`${HIRING}/candidates/${seg(id)}`, { method: 'PATCH', body });
}

export function changeCandidateStatus(
  id: string,
  body: CandidateStatusChangeIn,
  idempotencyKey: string,
): Promise<CandidateOut> {
  return request(`${HIRING}/candidates/${seg(id)}/status`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

/** Newest first. */
export function listStatusHistory(
  id: string,
  signal?: AbortSignal,
): Promise<ListResponse<CandidateStatusHistoryOut>> {
  return read(
    historyListShape,
    'listStatusHistory',
    request(`${HIRING}/candidates/${seg(id)}/status-history`, { signal }),
  );
}

export function addNote(id: string, text: string, idempotencyKey: string): Promise<NoteOut> {
  return request(`${HIRING}/candidates/${seg(id)}/notes`, {
    method: 'POST',
    body: { body: text },
    idempotencyKey,
    keyRequired: true,
  });
}

/** Adds to the card's set; no call removes a tag. */
export function addTags(id: string, tags: readonly string[], idempotencyKey: string): Promise<CandidateOut> {
  return request(`${HIRING}/candidates/${seg(id)}/tags`, {
    method: 'POST',
    body: { tags },
    idempotencyKey,
    keyRequired: true,
  });
}

export function promoteCandidate(id: string, body: PromoteIn, idempotencyKey: string): Promise<PromoteOut> {
  return request(`${HIRING}/candidates/${seg(id)}/promote`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

/** 404 when no compensation was applied. */
export function fetchTicketCompensation(id: string, signal?: AbortSignal): Promise<TicketCompensationOut> {
  return read(
    ticketShape,
    'fetchTicketCompensation',
    request(`${HIRING}/candidates/${seg(id)}/ticket-compensation`, { signal }),
  );
}

export function listDuplicateReviews(
  status: DuplicateReviewStatus,
  signal?: AbortSignal,
): Promise<ListResponse<DuplicateReviewOut>> {
  return read(
    reviewListShape,
    'listDuplicateReviews',
    request(`${HIRING}/duplicates${queryString({ status })}`, { signal }),
  );
}

export function searchDuplicates(
  params: DuplicateSearchQuery,
  signal?: AbortSignal,
): Promise<CandidateDuplicateReport> {
  const query = queryString({
    phone: params.phone,
    last_name: params.last_name,
    first_name: params.first_name,
    middle_name: params.middle_name,
    birth_date: params.birth_date,
    city: params.city,
    exclude_id: params.exclude_id,
  });
  return read(
    duplicateReportShape,
    'searchDuplicates',
    request(`${HIRING}/duplicates/search${query}`, { signal }),
  );
}

export function mergeCandidates(keepId: string, mergeId: string): Promise<MergeOut> {
  return request(`${HIRING}/duplicates/merge`, {
    method: 'POST',
    body: { keep_id: keepId, merge_id: mergeId },
  });
}

export function decideDuplicate(
  reviewId: string,
  decision: 'merge' | 'separate',
  keepId: string | null,
  idempotencyKey: string,
): Promise<DuplicateReviewOut> {
  return request(`${HIRING}/duplicates/${seg(reviewId)}/decide`, {
    method: 'POST',
    body: { decision, keep_id: keepId },
    idempotencyKey,
    keyRequired: true,
  });
}

export function fetchFunnel(
  params: { since?: string; stuck_days?: number } = {},
  signal?: AbortSignal,
): Promise<FunnelOut> {
  const query = queryString({ since: params.since, stuck_days: params.stuck_days });
  return read(funnelShape, 'fetchFunnel', request(`${HIRING}/analytics/funnel${query}`, { signal }));
}

export function fetchRecruiterLoad(since?: string, signal?: AbortSignal): Promise<RecruitersOut> {
  return read(
    recruitersShape,
    'fetchRecruiterLoad',
    request(`${HIRING}/analytics/recruiters${queryString({ since })}`, { signal }),
  );
}
