// The record shapes of the hiring service's blacklist answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decision: the shapes live beside the endpoint modules and not in the contract table: the product
// reads its answers by them, and a second set of checks per screen would drift from the first.
import { s } from '@/shared/api/shape';
import type * as b from '../blacklist';
import { BLACKLIST_REASONS } from '../codes';

const result = s.literal('clear', 'exact', 'possible');

export const entryShape = s.object<b.BlacklistEntryOut>({
  id: s.text,
  status: s.literal('active', 'lifted'),
  status_title: s.text,
  reason: s.literal(...BLACKLIST_REASONS),
  reason_title: s.text,
  reason_note: s.optional(s.nullable(s.string)),
  legal_basis: s.text,
  retention_until: s.date,
  created_at: s.moment,
  added_by: s.optional(s.nullable(s.text)),
  added_by_name: s.optional(s.nullable(s.string)),
  last_name: s.optional(s.nullable(s.string)),
  first_name: s.optional(s.nullable(s.string)),
  middle_name: s.optional(s.nullable(s.string)),
  birth_date: s.optional(s.nullable(s.date)),
  phone_normalized: s.optional(s.nullable(s.text)),
  passport_series: s.optional(s.nullable(s.string)),
  passport_number: s.optional(s.nullable(s.string)),
  guard_license_no: s.optional(s.nullable(s.string)),
  region: s.optional(s.nullable(s.string)),
  legal_entity_id: s.optional(s.nullable(s.text)),
  former_employee_id: s.optional(s.nullable(s.text)),
  lifted_at: s.optional(s.nullable(s.moment)),
  lifted_by: s.optional(s.nullable(s.text)),
  lifted_by_name: s.optional(s.nullable(s.string)),
  lifted_reason: s.optional(s.nullable(s.string)),
});

export const checkShape = s.object<b.BlacklistCheckOut>({
  result,
  result_title: s.text,
  stage: s.text,
  blocks_promotion: s.boolean,
  confirmation_required: s.boolean,
  checked_at: s.moment,
  check_log_id: s.text,
  message: s.text,
  next_action: s.text,
  candidate_id: s.optional(s.nullable(s.text)),
  entry_id: s.optional(s.nullable(s.text)),
  signal: s.optional(s.nullable(s.text)),
  signal_title: s.optional(s.nullable(s.text)),
  all_signals: s.optional(s.nullable(s.array(s.text))),
  reason: s.optional(s.nullable(s.text)),
  reason_title: s.optional(s.nullable(s.text)),
  reason_note: s.optional(s.nullable(s.string)),
});

export const checkLogShape = s.object<b.BlacklistCheckLogOut>({
  id: s.text,
  result,
  result_title: s.text,
  stage: s.literal('application', 'manual', 'hire'),
  stage_title: s.text,
  created_at: s.moment,
  candidate_id: s.optional(s.nullable(s.text)),
  entry_id: s.optional(s.nullable(s.text)),
  checked_by: s.optional(s.nullable(s.text)),
  checked_by_name: s.optional(s.nullable(s.string)),
  signal: s.optional(s.nullable(s.text)),
  signal_title: s.optional(s.nullable(s.text)),
});

export const importShape = s.object<b.MessengerImportOut>({
  id: s.text,
  group_kind: s.literal('violators', 'candidates'),
  status: s.literal('uploaded', 'parsed', 'reviewed', 'failed'),
  messages_total: s.integer,
  drafts_total: s.integer,
  pending: s.integer,
  created_at: s.moment,
  file_id: s.optional(s.nullable(s.text)),
  started_by: s.optional(s.nullable(s.text)),
  started_by_name: s.optional(s.nullable(s.string)),
  erase_after: s.optional(s.nullable(s.date)),
  protocol: s.optional(s.nullable(s.string)),
});

export const draftShape = s.object<b.BlacklistDraftOut>({
  id: s.text,
  verdict: s.literal('pending', 'to_blacklist', 'note_only', 'discarded'),
  verdict_title: s.text,
  created_at: s.moment,
  import_id: s.optional(s.nullable(s.text)),
  source_employee_id: s.optional(s.nullable(s.text)),
  raw_text: s.optional(s.nullable(s.string)),
  full_name: s.optional(s.nullable(s.string)),
  phone_normalized: s.optional(s.nullable(s.text)),
  suggested_reason: s.optional(s.nullable(s.text)),
  suggested_reason_title: s.optional(s.nullable(s.text)),
  model_note: s.optional(s.nullable(s.string)),
  entry_id: s.optional(s.nullable(s.text)),
  decided_by: s.optional(s.nullable(s.text)),
  decided_by_name: s.optional(s.nullable(s.string)),
  decided_at: s.optional(s.nullable(s.moment)),
});

export const gateShape = s.object<b.BlacklistGateOut>({
  allowed: s.boolean,
  check: checkShape,
  confirmed: s.optional(s.nullable(s.boolean)),
  message: s.text,
  next_action: s.text,
});

export const entryListShape = s.list(entryShape);
export const checkLogListShape = s.list(checkLogShape);
export const importListShape = s.list(importShape);
export const draftListShape = s.list(draftShape);
