// Contract rows of the accountable-money module and the one upload.
// Decisions:
// - Every write that creates or decides carries the key: money records (issue, return, transfer,
//   its confirmation and decline, claim), decisions on claims singly and in bulk, reversals and the
//   person's settings; reversals and reasoned decisions always carry their text too.
// - The claims filter sends its statuses as a repeated key, never joined by commas.
// - The upload row checks the multipart fields and that no content type was written by hand.
// - The answers are checked against the very shapes the endpoint module reads them by.
import { kopecks } from '@/shared/api/types';
import * as accountable from '../accountable';
import {
  BULK_ACCEPT,
  CATEGORY_LIST,
  CLAIM,
  CLAIM_LIST,
  DASHBOARD,
  FILE,
  ISSUE,
  ISSUE_LIST,
  PERSON_CARD,
  PERSON_LIST,
  RETURN,
  RETURN_LIST,
  TRANSFER,
  TRANSFER_LIST,
} from '../shapes/accountable';
import { defineContract, FILE_PART } from './harness';

export default defineContract({
  module: 'accountable',
  helpers: ['isClaimStatus', 'ошибкаДаты', 'claimStateOf'],
  ids: {
    person: 'ap-01',
    receiver: 'ap-02',
    legalEntity: 'le-1',
    issue: 'iss-001',
    return: 'ret-001',
    transfer: 'tr-001',
    claim: 'cl-001',
    acceptedClaim: 'cl-002',
    category: 'cat-1',
    file: 'file-001',
  },
  cases: [
    {
      name: 'fetchDashboard sends the entity and the month as a pair',
      call: (id, _key, signal) =>
        accountable.fetchDashboard({ month: 8, year: 2026, legal_entity_id: id.legalEntity }, { signal }),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/dashboard',
      query: '?legal_entity_id=legalEntity%2F1%20%3F%23&year=2026&month=8',
      shape: DASHBOARD,
    },
    {
      name: 'fetchPersons passes the abort signal and sends the order',
      signal: true,
      call: (_id, _key, signal) =>
        accountable.fetchPersons({ order: 'amount', active_only: true, q: 'Иванов' }, { signal }),
      method: 'GET',
      path: '/api/v1/accountable/persons',
      query: '?q=%D0%98%D0%B2%D0%B0%D0%BD%D0%BE%D0%B2&active_only=true&order=amount',
      shape: PERSON_LIST,
    },
    {
      name: 'fetchPerson',
      call: (id, _key, signal) => accountable.fetchPerson(id.person, { signal }),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/accountable/persons/${id.person}`,
      shape: PERSON_CARD,
    },
    {
      name: 'updatePersonSettings removes the threshold with null',
      call: (id, key) => accountable.updatePersonSettings(id.person, { soft_limit: null }, key!),
      method: 'PATCH',
      path: (id) => `/api/v1/accountable/persons/${id.person}`,
      body: { soft_limit: null },
      idempotency: 'required',
      shape: PERSON_CARD,
    },
    {
      name: 'fetchMyAccountable',
      call: (id, _key, signal) => accountable.fetchMyAccountable({ signal }),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/me',
      skipLive: 'the contract account holds no employee card',
    },
    {
      name: 'fetchCategories',
      call: (id, _key, signal) => accountable.fetchCategories({ signal }),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/categories',
      shape: CATEGORY_LIST,
    },
    {
      name: 'fetchIssues sends the month and asks for the latest month when it is empty',
      call: (id, _key, signal) =>
        accountable.fetchIssues(
          { latest_if_empty: true, month: 8, year: 2026, person_id: id.person, with_reversed: false },
          { signal },
        ),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/issues',
      query: '?person_id=person%2F1%20%3F%23&with_reversed=false&year=2026&month=8&latest_if_empty=true',
      shape: ISSUE_LIST,
    },
    {
      name: 'fetchReturns',
      call: (id, _key, signal) =>
        accountable.fetchReturns({ with_reversed: true, person_id: id.person }, { signal }),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/returns',
      query: '?person_id=person%2F1%20%3F%23&with_reversed=true',
      shape: RETURN_LIST,
    },
    {
      name: 'fetchTransfers',
      call: (id, _key, signal) =>
        accountable.fetchTransfers({ status: 'pending', person_id: id.person }, { signal }),
      signal: true,
      method: 'GET',
      path: '/api/v1/accountable/transfers',
      query: '?person_id=person%2F1%20%3F%23&status=pending',
      shape: TRANSFER_LIST,
    },
    {
      name: 'fetchClaims repeats the status key for each state',
      signal: true,
      call: (id, _key, signal) =>
        accountable.fetchClaims(
          {
            q: 'бензин',
            status: ['submitted', 'accepted'],
            amount_from: kopecks(100_000),
            round_only: false,
            person_id: id.person,
          },
          { signal },
        ),
      method: 'GET',
      path: '/api/v1/accountable/claims',
      query:
        '?person_id=person%2F1%20%3F%23&status=submitted&status=accepted&amount_from=100000&round_only=false&q=%D0%B1%D0%B5%D0%BD%D0%B7%D0%B8%D0%BD',
      shape: CLAIM_LIST,
    },
    {
      name: 'fetchClaim',
      call: (id, _key, signal) => accountable.fetchClaim(id.claim, { signal }),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/accountable/claims/${id.claim}`,
      shape: CLAIM,
    },
    {
      name: 'registerIssue carries the key and an explicit empty purpose',
      call: (id, key) =>
        accountable.registerIssue(
          {
            accountable_person_id: id.person,
            legal_entity_id: id.legalEntity,
            amount: kopecks(1_500_000),
            method: 'cash',
            purpose: null,
            issued_at: '2026-08-01',
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/accountable/issues',
      body: {
        accountable_person_id: 'person/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        amount: 1_500_000,
        method: 'cash',
        purpose: null,
        issued_at: '2026-08-01',
      },
      idempotency: 'required',
      shape: ISSUE,
    },
    {
      name: 'reverseIssue sends the basis',
      call: (id, key) => accountable.reverseIssue(id.issue, 'Ошибочная выдача, деньги не передавались', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/issues/${id.issue}/reverse`,
      body: { basis: 'Ошибочная выдача, деньги не передавались' },
      idempotency: 'required',
      shape: ISSUE,
    },
    {
      name: 'registerReturn',
      call: (id, key) =>
        accountable.registerReturn(
          {
            accountable_person_id: id.person,
            amount: kopecks(50_000),
            method: 'transfer',
            returned_at: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/accountable/returns',
      body: { accountable_person_id: 'person/1 ?#', amount: 50_000, method: 'transfer', returned_at: null },
      idempotency: 'required',
      shape: RETURN,
    },
    {
      name: 'reverseReturn',
      call: (id, key) => accountable.reverseReturn(id.return, 'Возврат записан дважды', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/returns/${id.return}/reverse`,
      body: { basis: 'Возврат записан дважды' },
      idempotency: 'required',
      shape: RETURN,
    },
    {
      name: 'startTransfer',
      call: (id, key) =>
        accountable.startTransfer(
          {
            from_person_id: id.person,
            to_person_id: id.receiver,
            amount: kopecks(100_000),
            basis: null,
            confirm_immediately: true,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/accountable/transfers',
      body: {
        from_person_id: 'person/1 ?#',
        to_person_id: 'receiver/1 ?#',
        amount: 100_000,
        basis: null,
        confirm_immediately: true,
      },
      idempotency: 'required',
      shape: TRANSFER,
    },
    {
      name: 'confirmTransfer carries the key and no body',
      call: (id, key) => accountable.confirmTransfer(id.transfer, key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/transfers/${id.transfer}/confirm`,
      idempotency: 'required',
      shape: TRANSFER,
    },
    {
      name: 'declineTransfer sends the reason',
      call: (id, key) => accountable.declineTransfer(id.transfer, 'Деньги не получены', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/transfers/${id.transfer}/decline`,
      body: { reason: 'Деньги не получены' },
      idempotency: 'required',
      shape: TRANSFER,
    },
    {
      name: 'createClaim carries the key and the uploaded receipts',
      call: (id, key) =>
        accountable.createClaim(
          {
            accountable_person_id: id.person,
            expense_category_id: id.category,
            legal_entity_id: id.legalEntity,
            title: 'Бензин АИ-95',
            amount: kopecks(320_000),
            spent_at: null,
            recipient_employee_id: null,
            receipt_file_ids: [id.file],
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/accountable/claims',
      body: {
        accountable_person_id: 'person/1 ?#',
        expense_category_id: 'category/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        title: 'Бензин АИ-95',
        amount: 320_000,
        spent_at: null,
        recipient_employee_id: null,
        receipt_file_ids: ['file/1 ?#'],
      },
      idempotency: 'required',
      shape: CLAIM,
    },
    {
      name: 'acceptClaim carries the key and no body',
      call: (id, key) => accountable.acceptClaim(id.claim, key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/claims/${id.claim}/accept`,
      idempotency: 'required',
      shape: CLAIM,
    },
    {
      name: 'rejectClaim sends the reason',
      call: (id, key) => accountable.rejectClaim(id.claim, 'Чек не читается', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/claims/${id.claim}/reject`,
      body: { reason: 'Чек не читается' },
      idempotency: 'required',
      shape: CLAIM,
    },
    {
      name: 'returnClaim sends the reason',
      call: (id, key) => accountable.returnClaim(id.claim, 'Приложите второй чек', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/claims/${id.claim}/return`,
      body: { reason: 'Приложите второй чек' },
      idempotency: 'required',
      shape: CLAIM,
    },
    {
      name: 'reverseClaim sends the basis',
      call: (id, key) => accountable.reverseClaim(id.acceptedClaim, 'Принят по ошибке', key!),
      method: 'POST',
      path: (id) => `/api/v1/accountable/claims/${id.acceptedClaim}/reverse`,
      body: { basis: 'Принят по ошибке' },
      idempotency: 'required',
      shape: CLAIM,
    },
    {
      name: 'bulkAcceptClaims sends the ids as one field',
      call: (id, key) => accountable.bulkAcceptClaims([id.claim, id.acceptedClaim], key!),
      method: 'POST',
      path: '/api/v1/accountable/claims/bulk-accept',
      body: { claim_ids: ['claim/1 ?#', 'acceptedClaim/1 ?#'] },
      idempotency: 'required',
      shape: BULK_ACCEPT,
    },
    {
      name: 'uploadFile sends the file and its kind as a form with no hand-written content type',
      call: () =>
        accountable.uploadFile(
          new File([new Uint8Array([0x25, 0x50, 0x44, 0x46])], 'чек.pdf', { type: 'application/pdf' }),
          'payment_proof',
        ),
      method: 'POST',
      path: '/api/v1/files',
      form: { file: FILE_PART, kind: 'payment_proof' },
      shape: FILE,
    },
    {
      name: 'uploadFile takes a receipt by default',
      call: () =>
        accountable.uploadFile(
          new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], 'receipt.png', { type: 'image/png' }),
        ),
      method: 'POST',
      path: '/api/v1/files',
      form: { file: FILE_PART, kind: 'receipt' },
      shape: FILE,
    },
  ],
});
