// Contract rows of the job board as the hiring service exposes it: accounts, credentials, keys,
// the exchange log, pulling applications, vacancies and their bulk edits.
// Decisions:
// - Creating an account, a vacancy or an upload file, placing a vacancy and applying a bulk edit
//   carry the form's key; the preview of the same edit, the refreshes and the pull carry none.
// - The secret goes exactly as typed, spaces included; the exchange log comes back without its
//   service details, whatever the service sends in them.
import { defineContract } from '@/shared/api/endpoints/contract/harness';
import { expect } from 'vitest';
import * as p from '../platform';
import {
  accountListShape,
  accountShape,
  bulkEditShape,
  exchangeListShape,
  pollShape,
  tokenShape,
  uploadShape,
  vacancyListShape,
  vacancyShape,
} from '../shapes/platform';

const P = '/api/v1/hiring';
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
      shape: accountListShape,
    },
    {
      name: 'createAccount sends the title and the note with the form key',
      call: (_id, key) => p.createAccount({ title: 'Уфа', note: null }, key!),
      method: 'POST',
      path: `${P}/accounts`,
      body: { title: 'Уфа', note: null },
      idempotency: 'required',
      shape: accountShape,
    },
    {
      name: 'setCredentials sends the secret exactly as typed',
      call: (id) =>
        p.setCredentials(id.account, 'company', { client_id: 'cli', client_secret: '  s3 cret ' }),
      method: 'PUT',
      path: (id) => `${P}/accounts/${id.account}/credentials/company`,
      body: { client_id: 'cli', client_secret: '  s3 cret ' },
      shape: accountShape,
    },
    {
      name: 'refreshToken issues the key of one set',
      call: (id) => p.refreshToken(id.account, 'employee'),
      method: 'POST',
      path: (id) => `${P}/accounts/${id.account}/credentials/employee/refresh`,
      shape: tokenShape,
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
      shape: exchangeListShape,
    },
    {
      name: 'pollApplications asks the job board for applications',
      call: (id) => p.pollApplications(id.account),
      method: 'POST',
      path: (id) => `${P}/accounts/${id.account}/applications/poll`,
      shape: pollShape,
    },
    {
      name: 'listVacancies asks by account and state',
      call: (_id, _key, signal) => p.listVacancies({ account_id: 'acc-001', state: 'published' }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/vacancies`,
      query: '?account_id=acc-001&state=published',
      shape: vacancyListShape,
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
      shape: vacancyShape,
    },
    {
      name: 'publishVacancy places a draft',
      call: (id, key) => p.publishVacancy(id.draft, key!),
      method: 'POST',
      path: (id) => `${P}/vacancies/${id.draft}/publish`,
      idempotency: 'required',
      shape: vacancyShape,
    },
    {
      name: 'refreshVacancyStatus asks the job board',
      call: (id) => p.refreshVacancyStatus(id.placed),
      method: 'POST',
      path: (id) => `${P}/vacancies/${id.placed}/refresh-status`,
      shape: vacancyShape,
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
      shape: bulkEditShape,
    },
    {
      name: 'buildBulkUpload names the account in the query',
      call: (id, key) => p.buildBulkUpload(id.account, key!),
      method: 'POST',
      path: `${P}/vacancies/bulk-uploads`,
      idempotency: 'required',
      query: '?account_id=account%2F1%20%3F%23',
      shape: uploadShape,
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
