// The record shapes of the hiring service's candidate answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - The shapes live beside the endpoint modules and not in the contract table: the product reads
//   its answers by them, and a second set of checks per screen would drift from the first.
// - A list answer has its shape here too (`…ListShape`), so the endpoints and the table wrap the
//   same record the same way.
import { s } from '@/shared/api/shape';
import type * as c from '../candidates';
import { CANDIDATE_STATUSES, REJECTION_REASONS } from '../codes';

const status = s.literal(...CANDIDATE_STATUSES);
const result = s.nullable(s.literal('clear', 'exact', 'possible'));

export const briefFields = {
  id: s.text,
  display_name: s.text,
  status,
  phone_normalized: s.nullable(s.text),
  city: s.nullable(s.text),
  region: s.nullable(s.text),
  owner_user_id: s.nullable(s.text),
  owner_name: s.nullable(s.text),
  blacklist_result: result,
  employee_id: s.nullable(s.text),
  first_seen_at: s.nullable(s.moment),
  created_at: s.moment,
  tags: s.optional(s.array(s.string)),
};
export const briefShape = s.object<c.CandidateBrief>(briefFields);

const hitShape = s.object<c.CandidateDuplicateHit>({
  candidate_id: s.text,
  display_name: s.text,
  phone_normalized: s.nullable(s.text),
  city: s.nullable(s.text),
  status,
  matched_by: s.literal('phone', 'fuzzy'),
  score: s.number,
  signals: s.optional(s.array(s.string)),
});
export const duplicateReportShape = s.object<c.CandidateDuplicateReport>({
  found: s.boolean,
  hits: s.optional(s.array(hitShape)),
});

export const historyShape = s.object<c.CandidateStatusHistoryOut>({
  id: s.text,
  candidate_id: s.text,
  status_from: s.nullable(status),
  status_to: status,
  reason: s.nullable(s.string),
  changed_by: s.nullable(s.text),
  changed_by_name: s.nullable(s.string),
  created_at: s.moment,
});

export const noteShape = s.object<c.NoteOut>({
  id: s.text,
  body: s.text,
  author_user_id: s.nullable(s.text),
  author_name: s.nullable(s.string),
  created_at: s.moment,
});

export const candidateShape = s.object<c.CandidateOut>({
  ...briefFields,
  last_name: s.nullable(s.string),
  first_name: s.nullable(s.string),
  middle_name: s.nullable(s.string),
  birth_date: s.nullable(s.date),
  phone_raw: s.nullable(s.string),
  guard_license_no: s.nullable(s.string),
  account_id: s.nullable(s.text),
  source_vacancy_id: s.nullable(s.text),
  source_recruiter_user_id: s.nullable(s.text),
  source_recruiter_name: s.nullable(s.string),
  rejection_reason: s.nullable(s.literal(...REJECTION_REASONS)),
  rejection_note: s.nullable(s.string),
  blacklist_checked_at: s.nullable(s.moment),
  application_file_id: s.nullable(s.text),
  hired_at: s.nullable(s.date),
  merged_into_id: s.nullable(s.text),
  merged_from: s.optional(s.array(s.text)),
  extra_contacts: s.optional(s.array(s.object<c.ContactIn>({ kind: s.text, value: s.text }))),
  qualification: s.optional(
    s.nullable(
      s.object<c.Qualification>({
        vahta_ready: s.optional(s.nullable(s.boolean)),
        vahta_length_days: s.optional(s.nullable(s.integer)),
        license_present: s.optional(s.nullable(s.boolean)),
        license_grade: s.optional(s.nullable(s.string)),
        region_ready: s.optional(s.nullable(s.string)),
        site_wanted: s.optional(s.nullable(s.string)),
        schedule_wanted: s.optional(s.nullable(s.string)),
        pay_expectation_kopecks: s.optional(s.nullable(s.kopecks)),
      }),
    ),
  ),
  applications: s.optional(
    s.array(
      s.object<c.CandidateApplicationOut>({
        id: s.text,
        account_id: s.nullable(s.text),
        external_id: s.text,
        vacancy_external_id: s.nullable(s.text),
        external_chat_id: s.nullable(s.text),
        is_repeat: s.boolean,
        kind: s.nullable(s.string),
        received_at: s.nullable(s.moment),
        created_at: s.moment,
      }),
    ),
  ),
  notes: s.optional(s.array(noteShape)),
  status_history: s.optional(s.array(historyShape)),
  dialog_id: s.optional(s.nullable(s.text)),
  dialog_status: s.optional(s.nullable(s.text)),
  duplicate_warning: s.optional(s.nullable(duplicateReportShape)),
  repeat: s.optional(s.boolean),
});

export const reviewShape = s.object<c.DuplicateReviewOut>({
  id: s.text,
  left: briefShape,
  right: briefShape,
  score: s.nullable(s.number),
  signals: s.optional(s.array(s.string)),
  status: s.literal('pending', 'merged', 'separate'),
  decided_by: s.nullable(s.text),
  decided_by_name: s.nullable(s.string),
  decided_at: s.nullable(s.moment),
  created_at: s.moment,
});

export const promoteShape = s.object<c.PromoteOut>({
  candidate: candidateShape,
  employee_id: s.text,
  replay: s.boolean,
});

export const ticketShape = s.object<c.TicketCompensationOut>({
  employee_id: s.text,
  candidate_id: s.optional(s.nullable(s.text)),
  amount_kopecks: s.kopecks,
  applied_at: s.moment,
  applied_by: s.optional(s.text),
  note: s.optional(s.string),
});

export const mergeShape = s.object<c.MergeOut>({
  kept: candidateShape,
  merged_id: s.text,
  by_rule: s.literal('phone', 'manual'),
  moved_applications: s.integer,
  moved_notes: s.integer,
});

export const funnelShape = s.object<c.FunnelOut>({
  stages: s.array(
    s.object<c.FunnelStageOut>({
      status,
      status_title: s.text,
      count: s.integer,
      reached: s.integer,
      stuck: s.integer,
      avg_days: s.optional(s.nullable(s.number)),
      max_days: s.optional(s.nullable(s.number)),
    }),
  ),
  conversions: s.array(
    s.object<c.ConversionOut>({
      from_status: status,
      from_title: s.text,
      to_status: status,
      to_title: s.text,
      reached_from: s.integer,
      reached_to: s.integer,
      rate: s.optional(s.nullable(s.number)),
    }),
  ),
  stuck_candidates: s.array(
    s.object<c.StuckCandidateOut>({
      candidate_id: s.text,
      last_name: s.optional(s.nullable(s.string)),
      first_name: s.optional(s.nullable(s.string)),
      status,
      status_title: s.text,
      days: s.integer,
      owner_user_id: s.optional(s.nullable(s.text)),
      owner_name: s.optional(s.nullable(s.string)),
    }),
  ),
  stuck_days: s.number,
  generated_at: s.moment,
  since: s.optional(s.nullable(s.date)),
  note: s.optional(s.string),
});

export const recruitersShape = s.object<c.RecruitersOut>({
  items: s.array(
    s.object<c.RecruiterLoadOut>({
      user_id: s.optional(s.nullable(s.text)),
      user_name: s.optional(s.nullable(s.string)),
      total: s.integer,
      in_work: s.integer,
      hired: s.integer,
      rejected: s.integer,
      hired_share: s.optional(s.nullable(s.number)),
      avg_days_to_hire: s.optional(s.nullable(s.number)),
    }),
  ),
  total: s.integer,
  generated_at: s.moment,
  since: s.optional(s.nullable(s.date)),
  note: s.optional(s.string),
});

export const briefListShape = s.list(briefShape);
export const historyListShape = s.list(historyShape);
export const reviewListShape = s.list(reviewShape);
