// Contract rows of the job board as the hiring service exposes it: accounts, credentials, keys,
// the exchange log, pulling applications, vacancies and their bulk edits.
// Decisions:
// - Creating an account, a vacancy or an upload file, placing a vacancy and applying a bulk edit
//   carry the form's key; the preview of the same edit, the refreshes and the pull carry none.
// - The secret goes exactly as typed, spaces included; the exchange log comes back without its
//   service details, whatever the service sends in them.
import { defineContract } from '@/shared/api/endpoints/contract/harness';
import { s } from '@/shared/api/shape';
import { expect } from 'vitest';
import * as p from '../platform';

const P = '/api/v1/hiring';
const kind = s.literal('company', 'employee');
const state = s.literal('draft', 'publishing', 'published', 'rejected', 'archived');

const account = s.object<p.AccountOut>({
  id: s.text,
  title: s.text,
  external_user_id: s.nullable(s.text),
  is_active: s.boolean,
  note: s.nullable(s.string),
  created_at: s.moment,
  credentials: s.array(
    s.object<p.CredentialOut>({
      kind,
      kind_title: s.text,
      configured: s.boolean,
      token_alive: s.boolean,
      token_valid_until: s.optional(s.nullable(s.moment)),
      refreshed_at: s.optional(s.nullable(s.moment)),
      refresh_count: s.optional(s.integer),
    }),
  ),
  can_message: s.boolean,
  can_publish: s.boolean,
});

const line = s.object<p.ExchangeLine>({
  id: s.text,
  account_id: s.nullable(s.text),
  kind: s.nullable(kind),
  direction: s.literal('out', 'in'),
  operation: s.text,
  http_status: s.nullable(s.integer),
  duration_ms: s.nullable(s.integer),
  error_code: s.nullable(s.text),
  created_at: s.moment,
});

const vacancy = s.object<p.VacancyOut>({
  id: s.text,
  account_id: s.text,
  title: s.text,
  body: s.text,
  city: s.text,
  region: s.nullable(s.string),
  workplace: s.nullable(s.string),
  key_kind: kind,
  external_id: s.nullable(s.text),
  state,
  state_title: s.text,
  processing_status: s.nullable(s.string),
  moderation_status: s.nullable(s.text),
  moderation_status_title: s.nullable(s.text),
  moderation_note: s.nullable(s.string),
  published_at: s.nullable(s.moment),
  created_at: s.moment,
});

const upload = s.object<p.BulkUploadOut>({
  id: s.text,
  account_id: s.text,
  state: s.text,
  feed_url: s.text,
  vacancy_count: s.integer,
  requested_at: s.optional(s.nullable(s.moment)),
  report: s.optional(s.nullable(s.record(s.unknown))),
});

const bulk: p.BulkEditIn = {
  account_id: 'acc-001',
  vacancy_ids: null,
  city: null,
  title: null,
  body: null,
  workplace: null,
  find: '45/45',
  replace: '50/50',
  apply: false,
};

export default defineContract({
  module: 'platform',
  ids: { account: 'acc-001', draft: 'vac-005', placed: 'vac-001', upload: 'upl-1' },
  cases: [
    {
      name: 'listAccounts reads the accounts',
      call: (_id, _key, signal) => p.listAccounts(signal),
      signal: true,
      method: 'GET',
      path: `${P}/accounts`,
      shape: s.list(account),
    },
    {
      name: 'createAccount sends the title and the note with the form key',
      call: (_id, key) => p.createAccount({ title: 'Уфа', note: null }, key!),
      method: 'POST',
      path: `${P}/accounts`,
      body: { title: 'Уфа', note: null },
      idempotency: 'required',
      shape: account,
    },
    {
      name: 'setCredentials sends the secret exactly as typed',
      call: (id) =>
        p.setCredentials(id.account, 'company', { client_id: 'cli', client_secret: '  s3 cret ' }),
      method: 'PUT',
      path: (id) => `${P}/accounts/${id.account}/credentials/company`,
      body: { client_id: 'cli', client_secret: '  s3 cret ' },
      shape: account,
    },
    {
      name: 'refreshToken issues the key of one set',
      call: (id) => p.refreshToken(id.account, 'employee'),
      method: 'POST',
      path: (id) => `${P}/accounts/${id.account}/credentials/employee/refresh`,
      shape: s.object<p.TokenOut>({
        kind,
        kind_title: s.text,
        token_valid_until: s.moment,
        refresh_count: s.integer,
      }),
    },
    {
      name: 'fetchExchangeLog sends the limit and drops the service details',
      call: (id, _key, signal) => p.fetchExchangeLog(id.account, 100, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/accounts/${id.account}/exchange-log`,
      query: '?limit=100',
      reply: {
        json: {
          items: [{ id: 'x', payload: { token: 'секрет' }, operation: 'token' }],
          total: 1,
          generated_at: '2026-08-14T10:00:00Z',
        },
      },
      result: (answer) => expect(JSON.stringify(answer)).not.toContain('payload'),
      shape: s.list(line),
    },
    {
      name: 'pollApplications asks the job board for applications',
      call: (id) => p.pollApplications(id.account),
      method: 'POST',
      path: (id) => `${P}/accounts/${id.account}/applications/poll`,
      shape: s.object<p.PollResultOut>({
        fetched: s.integer,
        candidates_created: s.integer,
        repeat_applications: s.integer,
        candidate_ids: s.array(s.text),
      }),
    },
    {
      name: 'listVacancies asks by account and state',
      call: (_id, _key, signal) => p.listVacancies({ account_id: 'acc-001', state: 'published' }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/vacancies`,
      query: '?account_id=acc-001&state=published',
      shape: s.list(vacancy),
    },
    {
      name: 'createVacancy sends the draft with the form key',
      call: (_id, key) =>
        p.createVacancy(
          {
            account_id: 'acc-001',
            title: 'Охранник',
            body: 'Новый текст',
            city: 'Курган',
            region: null,
            workplace: null,
            key_kind: 'employee',
          },
          key!,
        ),
      method: 'POST',
      path: `${P}/vacancies`,
      body: {
        account_id: 'acc-001',
        title: 'Охранник',
        body: 'Новый текст',
        city: 'Курган',
        region: null,
        workplace: null,
        key_kind: 'employee',
      },
      idempotency: 'required',
      shape: vacancy,
    },
    {
      name: 'publishVacancy places a draft',
      call: (id, key) => p.publishVacancy(id.draft, key!),
      method: 'POST',
      path: (id) => `${P}/vacancies/${id.draft}/publish`,
      idempotency: 'required',
      shape: vacancy,
    },
    {
      name: 'refreshVacancyStatus asks the job board',
      call: (id) => p.refreshVacancyStatus(id.placed),
      method: 'POST',
      path: (id) => `${P}/vacancies/${id.placed}/refresh-status`,
      shape: vacancy,
    },
    {
      name: 'bulkEditVacancies applies the previewed edit with the form key',
      call: (_id, key) => p.bulkEditVacancies({ ...bulk, apply: true }, key!),
      method: 'POST',
      path: `${P}/vacancies/bulk-edit`,
      idempotency: 'required',
      body: { ...bulk, apply: true },
      skipLive: 'the live run previews the same edit on the row below; an apply changes the seed',
    },
    {
      name: 'bulkEditVacancies previews the whole edit without a key',
      call: () => p.bulkEditVacancies(bulk),
      method: 'POST',
      path: `${P}/vacancies/bulk-edit`,
      body: bulk,
      shape: s.object<p.BulkEditOut>({
        items: s.array(
          s.object<p.BulkEditRow>({
            id: s.text,
            title: s.text,
            city: s.text,
            state,
            было: s.string,
            станет: s.string,
            меняется: s.boolean,
            помеха: s.nullable(s.text),
            применено: s.boolean,
          }),
          { nonEmpty: true },
        ),
        total: s.integer,
        меняется: s.integer,
        с_помехой: s.integer,
        применено: s.integer,
        применяли: s.boolean,
      }),
    },
    {
      name: 'buildBulkUpload names the account in the query',
      call: (id, key) => p.buildBulkUpload(id.account, key!),
      method: 'POST',
      path: `${P}/vacancies/bulk-uploads`,
      idempotency: 'required',
      query: '?account_id=account%2F1%20%3F%23',
      shape: upload,
    },
    {
      name: 'requestBulkUpload asks for the report of one file',
      call: (id) => p.requestBulkUpload(id.upload),
      method: 'POST',
      path: (id) => `${P}/vacancies/bulk-uploads/${id.upload}/request`,
      skipLive: 'the file is built by an earlier call; no screen asks for its report',
    },
  ],
});
