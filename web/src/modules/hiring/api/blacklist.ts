// The hiring service's shared blacklist: its entries, a check of a person against it, the gate,
// the journal of checks, the messenger exports and the proposals parsed from them. One module,
// one namespace.
// Decisions:
// - Lifting and erasure are two calls, never one with a flag: lifting keeps the entry with its
//   history and adds who, when and why; erasure removes the personal data for good at the
//   person's own request. The erasure's answer is not read.
// - A check always succeeds: the result is the answer, and the service has written its journal
//   row before answering (`check_log_id`). Blocking belongs to the gate, which no screen calls.
// - Parsing an export gives proposals only; nobody enters the list except by a decision on a
//   proposal.
// - Every call that creates or decides carries the form's idempotency key and refuses to leave
//   without it (an entry, a lift, an erasure, a check with its journal row, an export, its parse,
//   a decision on a proposal): a press repeated after a lost answer gets the first answer back
//   instead of a refusal for a thing already done, or a second journal row.
// - Records mirror the service's contract field by field; nothing is added on the client.
// - Every read is taken by its record's shape (`conformAnswer`, shapes in `./shapes`): a missing
//   list reads as empty and an answer that deviated is never written to the stored cache.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { ListResponse } from '@/shared/api/types';
import { HIRING, seg } from './base';
import type { CheckResult } from './candidates';
import type { BLACKLIST_REASONS } from './codes';

import {
  checkLogListShape,
  draftListShape,
  entryListShape,
  entryShape,
  importListShape,
} from './shapes/blacklist';

export { BLACKLIST_REASONS } from './codes';

/** A read whose answer is taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

export type { CheckResult } from './candidates';

export type BlacklistReason = (typeof BLACKLIST_REASONS)[number];
export type BlacklistStatus = 'active' | 'lifted';
export type DraftVerdict = 'pending' | 'to_blacklist' | 'note_only' | 'discarded';
export type CheckStage = 'application' | 'manual' | 'hire';
export type MessengerGroup = 'violators' | 'candidates';
export type ImportStatus = 'uploaded' | 'parsed' | 'reviewed' | 'failed';

/** Its personal members are empty once the person's data has been erased. */
export interface BlacklistEntryOut {
  id: string;
  status: BlacklistStatus;
  status_title: string;
  reason: string;
  reason_title: string;
  reason_note?: string | null;
  legal_basis: string;
  retention_until: string;
  created_at: string;
  added_by?: string | null;
  added_by_name?: string | null;
  last_name?: string | null;
  first_name?: string | null;
  middle_name?: string | null;
  birth_date?: string | null;
  phone_normalized?: string | null;
  passport_series?: string | null;
  passport_number?: string | null;
  guard_license_no?: string | null;
  region?: string | null;
  legal_entity_id?: string | null;
  former_employee_id?: string | null;
  lifted_at?: string | null;
  lifted_by?: string | null;
  lifted_by_name?: string | null;
  lifted_reason?: string | null;
}

export interface BlacklistEntryIn {
  reason: BlacklistReason;
  /** At least 3 characters on the service. */
  legal_basis: string;
  /** Required when `reason` is `other`. */
  reason_note: string | null;
  last_name: string | null;
  first_name: string | null;
  middle_name: string | null;
  birth_date: string | null;
  /** In any form; the service normalises it. */
  phone: string | null;
  passport_series: string | null;
  passport_number: string | null;
  guard_license_no: string | null;
  region: string | null;
  legal_entity_id?: string | null;
  former_employee_id?: string | null;
  /** Null: three years from the day of entry. */
  retention_until: string | null;
}

export interface BlacklistQuery {
  status?: string;
  region?: string;
  q?: string;
  limit?: number;
  offset?: number;
}

export interface BlacklistCheckIn {
  candidate_id?: string | null;
  last_name?: string | null;
  first_name?: string | null;
  middle_name?: string | null;
  birth_date?: string | null;
  phone?: string | null;
  passport_series?: string | null;
  passport_number?: string | null;
  guard_license_no?: string | null;
  region?: string | null;
  stage: CheckStage;
}

/** Already in the journal when it arrives. */
export interface BlacklistCheckOut {
  result: CheckResult;
  result_title: string;
  stage: string;
  /** Exact match: not moved on without the decision of the person responsible for the list. */
  blocks_promotion: boolean;
  /** Possible match: promotion needs an explicit confirmation. */
  confirmation_required: boolean;
  checked_at: string;
  check_log_id: string;
  message: string;
  next_action: string;
  candidate_id?: string | null;
  entry_id?: string | null;
  signal?: string | null;
  signal_title?: string | null;
  all_signals?: string[] | null;
  reason?: string | null;
  reason_title?: string | null;
  reason_note?: string | null;
}

/** A closed gate answers with a refusal, not with `allowed` false. */
export interface BlacklistGateOut {
  allowed: boolean;
  check: BlacklistCheckOut;
  confirmed?: boolean | null;
  message: string;
  next_action: string;
}

export interface BlacklistCheckLogOut {
  id: string;
  result: string;
  result_title: string;
  stage: string;
  stage_title: string;
  created_at: string;
  candidate_id?: string | null;
  entry_id?: string | null;
  checked_by?: string | null;
  checked_by_name?: string | null;
  signal?: string | null;
  signal_title?: string | null;
}

export interface MessengerImportOut {
  id: string;
  group_kind: MessengerGroup;
  status: ImportStatus;
  messages_total: number;
  drafts_total: number;
  pending: number;
  created_at: string;
  file_id?: string | null;
  started_by?: string | null;
  started_by_name?: string | null;
  erase_after?: string | null;
  protocol?: string | null;
}

export interface BlacklistDraftOut {
  id: string;
  verdict: DraftVerdict;
  verdict_title: string;
  created_at: string;
  import_id?: string | null;
  source_employee_id?: string | null;
  raw_text?: string | null;
  full_name?: string | null;
  phone_normalized?: string | null;
  suggested_reason?: string | null;
  suggested_reason_title?: string | null;
  model_note?: string | null;
  entry_id?: string | null;
  decided_by?: string | null;
  decided_by_name?: string | null;
  decided_at?: string | null;
}

/** The other members go only with `to_blacklist`; the other two outcomes send the verdict alone. */
export interface DraftDecisionIn {
  verdict: Exclude<DraftVerdict, 'pending'>;
  /** Required for `to_blacklist`. */
  legal_basis?: string | null;
  /** Null: the reason the model proposed. */
  reason?: BlacklistReason | null;
  /** Null: the service puts the source message into the entry. */
  reason_note?: string | null;
  region?: string | null;
}

export interface DraftsQuery {
  import_id?: string;
  verdict?: string;
  limit?: number;
  offset?: number;
}

export function listBlacklist(
  params: BlacklistQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<BlacklistEntryOut>> {
  const query = queryString({
    status: params.status,
    region: params.region,
    q: params.q,
    limit: params.limit,
    offset: params.offset,
  });
  return read(entryListShape, 'listBlacklist', request(`${HIRING}/blacklist${query}`, { signal }));
}

export function getBlacklistEntry(id: string, signal?: AbortSignal): Promise<BlacklistEntryOut> {
  return read(entryShape, 'getBlacklistEntry', request(`${HIRING}/blacklist/${seg(id)}`, { signal }));
}

export function createBlacklistEntry(
  body: BlacklistEntryIn,
  idempotencyKey: string,
): Promise<BlacklistEntryOut> {
  return request(`${HIRING}/blacklist`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function liftBlacklistEntry(
  id: string,
  reason: string,
  idempotencyKey: string,
): Promise<BlacklistEntryOut> {
  return request(`${HIRING}/blacklist/${seg(id)}/lift`, {
    method: 'POST',
    body: { reason },
    idempotencyKey,
    keyRequired: true,
  });
}

/** The answer is not read: after it the entry can no longer be read either. */
export async function eraseBlacklistEntry(id: string, reason: string, idempotencyKey: string): Promise<void> {
  await request<unknown>(`${HIRING}/blacklist/${seg(id)}/erasure`, {
    method: 'POST',
    body: { reason },
    idempotencyKey,
    keyRequired: true,
  });
}

export function checkBlacklist(body: BlacklistCheckIn, idempotencyKey: string): Promise<BlacklistCheckOut> {
  return request(`${HIRING}/blacklist/check`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function gateCandidate(
  candidateId: string,
  stage: CheckStage = 'hire',
  confirmed = false,
): Promise<BlacklistGateOut> {
  return request(`${HIRING}/blacklist/gate`, {
    method: 'POST',
    body: { candidate_id: candidateId, stage, confirmed },
  });
}

export function listChecks(
  params: { candidate_id?: string; limit?: number } = {},
  signal?: AbortSignal,
): Promise<ListResponse<BlacklistCheckLogOut>> {
  const query = queryString({ candidate_id: params.candidate_id, limit: params.limit });
  return read(checkLogListShape, 'listChecks', request(`${HIRING}/blacklist/checks${query}`, { signal }));
}

export function listImports(signal?: AbortSignal): Promise<ListResponse<MessengerImportOut>> {
  return read(importListShape, 'listImports', request(`${HIRING}/blacklist/imports`, { signal }));
}

export function createImport(
  groupKind: MessengerGroup,
  fileId: string | null,
  idempotencyKey: string,
): Promise<MessengerImportOut> {
  return request(`${HIRING}/blacklist/imports`, {
    method: 'POST',
    body: { group_kind: groupKind, file_id: fileId },
    idempotencyKey,
    keyRequired: true,
  });
}

/** `text` null parses the export's stored file (refused when there is none). */
export function parseImport(
  importId: string,
  text: string | null,
  idempotencyKey: string,
): Promise<MessengerImportOut> {
  return request(`${HIRING}/blacklist/imports/${seg(importId)}/parse`, {
    method: 'POST',
    body: { text },
    idempotencyKey,
    keyRequired: true,
  });
}

export function listDrafts(
  params: DraftsQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<BlacklistDraftOut>> {
  const query = queryString({
    import_id: params.import_id,
    verdict: params.verdict,
    limit: params.limit,
    offset: params.offset,
  });
  return read(draftListShape, 'listDrafts', request(`${HIRING}/blacklist/drafts${query}`, { signal }));
}

export function decideDraft(
  draftId: string,
  body: DraftDecisionIn,
  idempotencyKey: string,
): Promise<BlacklistDraftOut> {
  return request(`${HIRING}/blacklist/drafts/${seg(draftId)}/decision`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}
