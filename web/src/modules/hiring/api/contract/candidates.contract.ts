// Contract rows of the hiring service's candidates: the funnel list, the card, creation with the
// form's key, stages, notes, tags, promotion, ticket compensation, duplicates and the analytics.
// Decisions:
// - Every call that creates or decides carries the form's key (a candidate, a stage, a note, tags,
//   a promotion, a duplicate decision); the patch, the merge and the reads carry none.
// - The stage body never carries `hired`; the duplicate decision sends `keep_id` null when not
//   given, so the service reads "no preference" rather than a missing field.
import { defineContract } from '@/shared/api/endpoints/contract/harness';
import * as c from '../candidates';
import {
  briefListShape,
  candidateShape,
  duplicateReportShape,
  funnelShape,
  historyListShape,
  mergeShape,
  noteShape,
  promoteShape,
  recruitersShape,
  reviewListShape,
  reviewShape,
  ticketShape,
} from '../shapes/candidates';

const P = '/api/v1/hiring';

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
      shape: briefListShape,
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
      shape: historyListShape,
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
      shape: promoteShape,
    },
    {
      name: 'fetchTicketCompensation reads the applied fact',
      call: (id, _key, signal) => c.fetchTicketCompensation(id.hired, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/candidates/${id.hired}/ticket-compensation`,
      shape: ticketShape,
    },
    {
      name: 'listDuplicateReviews asks by status',
      call: (_id, _key, signal) => c.listDuplicateReviews('pending', signal),
      signal: true,
      method: 'GET',
      path: `${P}/duplicates`,
      query: '?status=pending',
      shape: reviewListShape,
    },
    {
      name: 'searchDuplicates sends only the given fields',
      call: (_id, _key, signal) => c.searchDuplicates({ phone: '+7 912 000-11-22', exclude_id: 'x' }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/duplicates/search`,
      query: '?phone=%2B7%20912%20000-11-22&exclude_id=x',
      shape: duplicateReportShape,
    },
    {
      name: 'mergeCandidates sends both ids',
      call: (id) => c.mergeCandidates(id.candidate, id.other),
      method: 'POST',
      path: `${P}/duplicates/merge`,
      body: { keep_id: 'candidate/1 ?#', merge_id: 'other/1 ?#' },
      shape: mergeShape,
    },
    {
      name: 'decideDuplicate sends keep_id null when none is kept, with the form key',
      call: (id, key) => c.decideDuplicate(id.review, 'separate', null, key!),
      method: 'POST',
      path: (id) => `${P}/duplicates/${id.review}/decide`,
      idempotency: 'required',
      body: { decision: 'separate', keep_id: null },
      shape: reviewShape,
    },
    {
      name: 'fetchFunnel sends the period and the threshold',
      call: (_id, _key, signal) => c.fetchFunnel({ since: '2026-08-01', stuck_days: 14 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/analytics/funnel`,
      query: '?since=2026-08-01&stuck_days=14',
      shape: funnelShape,
    },
    {
      name: 'fetchRecruiterLoad sends the period',
      call: (_id, _key, signal) => c.fetchRecruiterLoad('2026-01-01', signal),
      signal: true,
      method: 'GET',
      path: `${P}/analytics/recruiters`,
      query: '?since=2026-01-01',
      shape: recruitersShape,
    },
  ],
});
