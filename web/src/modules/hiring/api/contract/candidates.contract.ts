// Contract rows of the hiring service's candidates: the funnel list, the card, creation with the
// form's key, stages, notes, tags, promotion, ticket compensation, duplicates and the analytics.
// Decisions:
// - Every call that creates or decides carries the form's key (a candidate, a stage, a note, tags,
//   a promotion, a duplicate decision); the patch, the merge and the reads carry none.
// - The stage body never carries `hired`; the duplicate decision sends `keep_id` null when not
//   given, so the service reads "no preference" rather than a missing field.
import { s } from '@/shared/api/shape';
import { defineContract } from '@/shared/api/endpoints/contract/harness';
import * as c from '../candidates';

const P = '/api/v1/hiring';

const status = s.literal(...c.CANDIDATE_STATUSES);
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

const hit = s.object<c.CandidateDuplicateHit>({
  candidate_id: s.text,
  display_name: s.text,
  phone_normalized: s.nullable(s.text),
  city: s.nullable(s.text),
  status,
  matched_by: s.literal('phone', 'fuzzy'),
  score: s.number,
  signals: s.optional(s.array(s.string)),
});
const report = s.object<c.CandidateDuplicateReport>({ found: s.boolean, hits: s.optional(s.array(hit)) });

const historyShape = s.object<c.CandidateStatusHistoryOut>({
  id: s.text,
  candidate_id: s.text,
  status_from: s.nullable(status),
  status_to: status,
  reason: s.nullable(s.string),
  changed_by: s.nullable(s.text),
  changed_by_name: s.nullable(s.string),
  created_at: s.moment,
});
const noteShape = s.object<c.NoteOut>({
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
  rejection_reason: s.nullable(s.literal(...c.REJECTION_REASONS)),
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
  duplicate_warning: s.optional(s.nullable(report)),
  repeat: s.optional(s.boolean),
});

const review = s.object<c.DuplicateReviewOut>({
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

const personBody = {
  last_name: 'Осипов',
  first_name: 'Глеб',
  middle_name: null,
  phone: '8 912 555 44 33',
  city: 'Пермь',
  region: null,
  guard_license_no: null,
  birth_date: '1990-05-01',
};

export default defineContract({
  module: 'candidates',
  ids: { candidate: 'cand-001', hired: 'cand-004', other: 'cand-005', review: 'dup-001' },
  helpers: ['isCandidateStatus'],
  cases: [
    {
      name: 'listCandidates sends every filter and the search, paging only when asked',
      call: (_id, _key, signal) =>
        c.listCandidates(
          {
            status: 'new',
            owner_user_id: 'u-recruiter',
            city: 'Пермь',
            tag: 'звонить в понедельник',
            q: 'сид',
            limit: 20,
          },
          signal,
        ),
      signal: true,
      method: 'GET',
      path: `${P}/candidates`,
      query:
        '?status=new&owner_user_id=u-recruiter&city=%D0%9F%D0%B5%D1%80%D0%BC%D1%8C&tag=%D0%B7%D0%B2%D0%BE%D0%BD%D0%B8%D1%82%D1%8C%20%D0%B2%20%D0%BF%D0%BE%D0%BD%D0%B5%D0%B4%D0%B5%D0%BB%D1%8C%D0%BD%D0%B8%D0%BA&q=%D1%81%D0%B8%D0%B4&limit=20',
      shape: s.list(briefShape),
    },
    {
      name: 'getCandidate reads one card',
      call: (id, _key, signal) => c.getCandidate(id.candidate, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/candidates/${id.candidate}`,
      shape: candidateShape,
    },
    {
      name: 'createCandidate sends the body with the form key',
      call: (_id, key) => c.createCandidate(personBody, key!),
      method: 'POST',
      path: `${P}/candidates`,
      body: personBody,
      idempotency: 'required',
      shape: candidateShape,
    },
    {
      name: 'patchCandidate sends only what changes',
      call: (id) => c.patchCandidate(id.candidate, { city: 'Тюмень' }),
      method: 'PATCH',
      path: (id) => `${P}/candidates/${id.candidate}`,
      body: { city: 'Тюмень' },
      shape: candidateShape,
    },
    {
      name: 'changeCandidateStatus sends the stage, the words and the reason',
      call: (id, key) =>
        c.changeCandidateStatus(
          id.candidate,
          {
            status: 'rejected',
            reason: 'не вышел на связь',
            rejection_reason: 'unreachable',
          },
          key!,
        ),
      method: 'POST',
      path: (id) => `${P}/candidates/${id.candidate}/status`,
      idempotency: 'required',
      body: { status: 'rejected', reason: 'не вышел на связь', rejection_reason: 'unreachable' },
      shape: candidateShape,
    },
    {
      name: 'listStatusHistory reads the stage history',
      call: (id, _key, signal) => c.listStatusHistory(id.candidate, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/candidates/${id.candidate}/status-history`,
      shape: s.list(historyShape),
    },
    {
      name: 'addNote sends the text as body',
      call: (id, key) => c.addNote(id.candidate, 'перезвонить', key!),
      method: 'POST',
      path: (id) => `${P}/candidates/${id.candidate}/notes`,
      idempotency: 'required',
      body: { body: 'перезвонить' },
      shape: noteShape,
    },
    {
      name: 'addTags sends the list',
      call: (id, key) => c.addTags(id.candidate, ['Пермь', 'вахта'], key!),
      method: 'POST',
      path: (id) => `${P}/candidates/${id.candidate}/tags`,
      idempotency: 'required',
      body: { tags: ['Пермь', 'вахта'] },
      shape: candidateShape,
    },
    {
      name: 'promoteCandidate sends the body with the form key',
      call: (id, key) =>
        c.promoteCandidate(
          id.candidate,
          {
            employment_type_id: null,
            hired_at: '2026-08-14',
            application_file_id: null,
            hr_confirmation: 'по договору',
          },
          key!,
        ),
      method: 'POST',
      path: (id) => `${P}/candidates/${id.candidate}/promote`,
      body: {
        employment_type_id: null,
        hired_at: '2026-08-14',
        application_file_id: null,
        hr_confirmation: 'по договору',
      },
      idempotency: 'required',
      shape: s.object<c.PromoteOut>({ candidate: candidateShape, employee_id: s.text, replay: s.boolean }),
    },
    {
      name: 'fetchTicketCompensation reads the applied fact',
      call: (id, _key, signal) => c.fetchTicketCompensation(id.hired, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/candidates/${id.hired}/ticket-compensation`,
      shape: s.object<c.TicketCompensationOut>({
        employee_id: s.text,
        candidate_id: s.optional(s.nullable(s.text)),
        amount_kopecks: s.kopecks,
        applied_at: s.moment,
        applied_by: s.optional(s.text),
        note: s.optional(s.string),
      }),
    },
    {
      name: 'listDuplicateReviews asks by status',
      call: (_id, _key, signal) => c.listDuplicateReviews('pending', signal),
      signal: true,
      method: 'GET',
      path: `${P}/duplicates`,
      query: '?status=pending',
      shape: s.list(review),
    },
    {
      name: 'searchDuplicates sends only the given fields',
      call: (_id, _key, signal) => c.searchDuplicates({ phone: '+7 912 000-11-22', exclude_id: 'x' }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/duplicates/search`,
      query: '?phone=%2B7%20912%20000-11-22&exclude_id=x',
      shape: report,
    },
    {
      name: 'mergeCandidates sends both ids',
      call: (id) => c.mergeCandidates(id.candidate, id.other),
      method: 'POST',
      path: `${P}/duplicates/merge`,
      body: { keep_id: 'candidate/1 ?#', merge_id: 'other/1 ?#' },
      shape: s.object<c.MergeOut>({
        kept: candidateShape,
        merged_id: s.text,
        by_rule: s.literal('phone', 'manual'),
        moved_applications: s.integer,
        moved_notes: s.integer,
      }),
    },
    {
      name: 'decideDuplicate sends keep_id null when none is kept, with the form key',
      call: (id, key) => c.decideDuplicate(id.review, 'separate', null, key!),
      method: 'POST',
      path: (id) => `${P}/duplicates/${id.review}/decide`,
      idempotency: 'required',
      body: { decision: 'separate', keep_id: null },
      shape: review,
    },
    {
      name: 'fetchFunnel sends the period and the threshold',
      call: (_id, _key, signal) => c.fetchFunnel({ since: '2026-08-01', stuck_days: 14 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/analytics/funnel`,
      query: '?since=2026-08-01&stuck_days=14',
      shape: s.object<c.FunnelOut>({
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
        stuck_days: s.integer,
        generated_at: s.moment,
        since: s.optional(s.nullable(s.date)),
        note: s.optional(s.string),
      }),
    },
    {
      name: 'fetchRecruiterLoad sends the period',
      call: (_id, _key, signal) => c.fetchRecruiterLoad('2026-01-01', signal),
      signal: true,
      method: 'GET',
      path: `${P}/analytics/recruiters`,
      query: '?since=2026-01-01',
      shape: s.object<c.RecruitersOut>({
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
      }),
    },
  ],
});
