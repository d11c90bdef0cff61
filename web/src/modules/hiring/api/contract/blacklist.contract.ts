// Contract rows of the hiring service's blacklist: entries, lifting and erasure, the check and the
// gate, the journal of checks, messenger exports and proposals.
// Decisions:
// - Only the creation of an entry carries the form's key; a check, a decision, a lift and an
//   erasure carry none.
// - The erasure's answer is not read: the function resolves with nothing whatever the service
//   sends, so no screen comes to rely on its members.
import { defineContract, noContentShape, resolvesEmpty } from '@/shared/api/endpoints/contract/harness';
import * as b from '../blacklist';
import {
  checkLogListShape,
  checkShape,
  draftListShape,
  draftShape,
  entryListShape,
  entryShape,
  gateShape,
  importListShape,
  importShape,
} from '../shapes/blacklist';

const P = '/api/v1/hiring';
const newEntry: b.BlacklistEntryIn = {
  reason: 'absence',
  legal_basis: 'Согласие на обработку, п. 4.2',
  reason_note: null,
  last_name: 'Карпов',
  first_name: 'Семён',
  middle_name: null,
  birth_date: null,
  phone: '8 912 008 80 01',
  passport_series: null,
  passport_number: null,
  guard_license_no: null,
  region: 'Пермский край',
  retention_until: null,
};

export default defineContract({
  module: 'blacklist',
  ids: { entry: 'bl-002', candidate: 'cand-002', clear: 'cand-001', draft: 'dr-001', import: 'imp-001' },
  cases: [
    {
      name: 'listBlacklist sends the filters and the search',
      call: (_id, _key, signal) =>
        b.listBlacklist({ status: 'active', region: 'Пермский', q: 'шилов' }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/blacklist`,
      query:
        '?status=active&region=%D0%9F%D0%B5%D1%80%D0%BC%D1%81%D0%BA%D0%B8%D0%B9&q=%D1%88%D0%B8%D0%BB%D0%BE%D0%B2',
      shape: entryListShape,
    },
    {
      name: 'getBlacklistEntry reads one entry',
      call: (id, _key, signal) => b.getBlacklistEntry(id.entry, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/blacklist/${id.entry}`,
      shape: entryShape,
    },
    {
      name: 'createBlacklistEntry sends the body with the form key',
      call: (_id, key) => b.createBlacklistEntry(newEntry, key!),
      method: 'POST',
      path: `${P}/blacklist`,
      body: newEntry,
      idempotency: 'required',
      shape: entryShape,
    },
    {
      name: 'liftBlacklistEntry sends the reason',
      call: (id, key) => b.liftBlacklistEntry(id.entry, 'ошибка в данных', key!),
      method: 'POST',
      path: (id) => `${P}/blacklist/${id.entry}/lift`,
      idempotency: 'required',
      body: { reason: 'ошибка в данных' },
      shape: entryShape,
    },
    {
      name: 'eraseBlacklistEntry sends the reason and reads nothing of the answer',
      call: (id, key) => b.eraseBlacklistEntry(id.entry, 'по требованию человека', key!),
      method: 'POST',
      path: (id) => `${P}/blacklist/${id.entry}/erasure`,
      idempotency: 'required',
      body: { reason: 'по требованию человека' },
      reply: { json: { erased: true } },
      result: resolvesEmpty,
      shape: noContentShape,
    },
    {
      name: 'checkBlacklist sends the candidate and the stage alone',
      call: (id, key) => b.checkBlacklist({ candidate_id: id.candidate, stage: 'manual' }, key!),
      method: 'POST',
      path: `${P}/blacklist/check`,
      idempotency: 'required',
      body: { candidate_id: 'candidate/1 ?#', stage: 'manual' },
      shape: checkShape,
    },
    {
      name: 'gateCandidate defaults to promotion without a confirmation',
      call: (id) => b.gateCandidate(id.clear),
      method: 'POST',
      path: `${P}/blacklist/gate`,
      body: { candidate_id: 'clear/1 ?#', stage: 'hire', confirmed: false },
      shape: gateShape,
    },
    {
      name: 'listChecks asks for one candidate with the limit',
      call: (_id, _key, signal) => b.listChecks({ candidate_id: 'cand-002', limit: 200 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/blacklist/checks`,
      query: '?candidate_id=cand-002&limit=200',
      shape: checkLogListShape,
    },
    {
      name: 'listImports reads the exports',
      call: (_id, _key, signal) => b.listImports(signal),
      signal: true,
      method: 'GET',
      path: `${P}/blacklist/imports`,
      shape: importListShape,
    },
    {
      name: 'createImport sends the group and no file',
      call: (_id, key) => b.createImport('violators', null, key!),
      method: 'POST',
      path: `${P}/blacklist/imports`,
      idempotency: 'required',
      body: { group_kind: 'violators', file_id: null },
      shape: importShape,
    },
    {
      name: 'parseImport sends the pasted text',
      call: (id, key) => b.parseImport(id.import, 'Карпов Семён не вышел, 8 912 008 80 01', key!),
      method: 'POST',
      path: (id) => `${P}/blacklist/imports/${id.import}/parse`,
      idempotency: 'required',
      body: { text: 'Карпов Семён не вышел, 8 912 008 80 01' },
      shape: importShape,
    },
    {
      name: 'listDrafts asks by export and verdict with the limit',
      call: (_id, _key, signal) =>
        b.listDrafts({ import_id: 'imp-001', verdict: 'pending', limit: 500 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/blacklist/drafts`,
      query: '?import_id=imp-001&verdict=pending&limit=500',
      shape: draftListShape,
    },
    {
      name: 'decideDraft sends the decision',
      call: (id, key) =>
        b.decideDraft(
          id.draft,
          {
            verdict: 'to_blacklist',
            legal_basis: 'Приказ № 12',
            reason: null,
            reason_note: null,
            region: null,
          },
          key!,
        ),
      method: 'POST',
      path: (id) => `${P}/blacklist/drafts/${id.draft}/decision`,
      idempotency: 'required',
      body: {
        verdict: 'to_blacklist',
        legal_basis: 'Приказ № 12',
        reason: null,
        reason_note: null,
        region: null,
      },
      shape: draftShape,
    },
  ],
});
