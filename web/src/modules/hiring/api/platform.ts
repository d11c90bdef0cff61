// The job board as the hiring service exposes it: the company's accounts with their two credential
// sets, the exchange log, pulling applications, and the vacancies with their bulk edits. The
// interface never calls the job board itself; everything here goes to the organisation's server.
// Decisions:
// - A secret goes to the service and never comes back: a credential set answers only whether it
//   is stored and how its key lives. `setCredentials` sends the secret exactly as typed.
// - The exchange log's `payload` (service details) is dropped as it arrives: it is never shown,
//   and whatever it carries must not sit in the cache kept in local storage for a day.
// - There is no call for one account: the card takes its account from the list answer.
// - Creating an account, a vacancy or an upload file, placing a vacancy and applying a bulk edit
//   carry the form's idempotency key and refuse to leave without it: the job board blocks an
//   account for repeats, and an edit applied twice replaces twice. A preview of a bulk edit, a
//   refresh of a key or a status and a pull of applications change nothing twice and carry none.
// - The bulk edit's record keeps the service's Russian field names (`было`, `станет`, `помеха`,
//   `применено`), which are its wire contract; there is no second copy under other names.
// - Every read is taken by its record's shape (`conformAnswer`, shapes in `./shapes`): a missing
//   list reads as empty and an answer that deviated is never written to the stored cache. The
//   exchange log is read after its service details are dropped, so the mark that keeps a deviating
//   answer out of the stored cache stands on the very object the cache receives.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { ListResponse } from '@/shared/api/types';
import { HIRING, seg } from './base';
import { accountListShape, exchangeListShape, vacancyListShape } from './shapes/platform';

/** A read whose answer is taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

export type KeyKind = 'company' | 'employee';

export interface CredentialOut {
  kind: KeyKind;
  kind_title: string;
  configured: boolean;
  token_alive: boolean;
  /** Absent or null: no key has been issued yet. */
  token_valid_until?: string | null;
  refreshed_at?: string | null;
  /** Absent counts as 0. */
  refresh_count?: number;
}

export interface AccountOut {
  id: string;
  title: string;
  external_user_id: string | null;
  is_active: boolean;
  note: string | null;
  created_at: string;
  credentials: CredentialOut[];
  /** The company key is stored. */
  can_message: boolean;
  /** At least one set is stored. */
  can_publish: boolean;
}

export interface TokenOut {
  kind: KeyKind;
  kind_title: string;
  token_valid_until: string;
  refresh_count: number;
}

/** One line of the exchange log, as the service sends it; it holds no personal data. */
export interface ExchangeOut {
  id: string;
  account_id: string | null;
  kind: KeyKind | null;
  direction: 'out' | 'in';
  operation: string;
  http_status: number | null;
  duration_ms: number | null;
  error_code: string | null;
  payload: Record<string, unknown> | null;
  created_at: string;
}

/** A log line as the interface keeps it: without the service details. */
export type ExchangeLine = Omit<ExchangeOut, 'payload'>;

export interface PollResultOut {
  fetched: number;
  candidates_created: number;
  repeat_applications: number;
  candidate_ids: string[];
}

export type VacancyState = 'draft' | 'publishing' | 'published' | 'rejected' | 'archived';

export interface VacancyOut {
  id: string;
  account_id: string;
  title: string;
  body: string;
  city: string;
  region: string | null;
  workplace: string | null;
  key_kind: KeyKind;
  external_id: string | null;
  state: VacancyState;
  state_title: string;
  processing_status: string | null;
  moderation_status: string | null;
  moderation_status_title: string | null;
  moderation_note: string | null;
  published_at: string | null;
  created_at: string;
}

export interface VacancyIn {
  account_id: string;
  title: string;
  body: string;
  city: string;
  region?: string | null;
  workplace?: string | null;
  site_id?: string | null;
  key_kind?: KeyKind;
}

/** An empty (null) field leaves that part of the ads unchanged. */
export interface BulkEditIn {
  account_id: string;
  vacancy_ids: string[] | null;
  city: string | null;
  title: string | null;
  body: string | null;
  workplace: string | null;
  find: string | null;
  replace: string | null;
  /** False: a preview, nothing changes. */
  apply: boolean;
}

export interface BulkEditRow {
  id: string;
  title: string;
  city: string;
  state: VacancyState;
  было: string;
  станет: string;
  меняется: boolean;
  /** Why this ad cannot be changed; null: it can. */
  помеха: string | null;
  применено: boolean;
}

export interface BulkEditOut {
  items: BulkEditRow[];
  total: number;
  меняется: number;
  с_помехой: number;
  применено: number;
  /** The answer is of an applied edit, not of a preview. */
  применяли: boolean;
}

export interface BulkUploadOut {
  id: string;
  account_id: string;
  state: string;
  feed_url: string;
  vacancy_count: number;
  requested_at?: string | null;
  report?: Record<string, unknown> | null;
}

export interface BulkUploadRequestOut {
  id: string;
  state: string;
  requested_at: string;
  accepted: number;
  rejected: number;
  report: Record<string, unknown>;
}

export function listAccounts(signal?: AbortSignal): Promise<ListResponse<AccountOut>> {
  return read(accountListShape, 'listAccounts', request(`${HIRING}/accounts`, { signal }));
}

export function createAccount(
  body: { title: string; note: string | null },
  idempotencyKey: string,
): Promise<AccountOut> {
  return request(`${HIRING}/accounts`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function setCredentials(
  accountId: string,
  kind: KeyKind,
  body: { client_id: string; client_secret: string },
): Promise<AccountOut> {
  return request(`${HIRING}/accounts/${seg(accountId)}/credentials/${seg(kind)}`, { method: 'PUT', body });
}

export function refreshToken(accountId: string, kind: KeyKind): Promise<TokenOut> {
  return request(`${HIRING}/accounts/${seg(accountId)}/credentials/${seg(kind)}/refresh`, { method: 'POST' });
}

/** A log line without the service details; anything that is no record stays as it came. */
function безДеталей(line: unknown): unknown {
  if (typeof line !== 'object' || line === null || Array.isArray(line)) return line;
  const { payload: _payload, ...rest } = line as Record<string, unknown>;
  return rest;
}

export async function fetchExchangeLog(
  accountId: string,
  limit: number,
  signal?: AbortSignal,
): Promise<ListResponse<ExchangeLine>> {
  const answer = await request<ListResponse<ExchangeOut>>(
    `${HIRING}/accounts/${seg(accountId)}/exchange-log${queryString({ limit })}`,
    { signal },
  );
  const items: unknown = (answer as { items?: unknown } | null)?.items;
  const lines = Array.isArray(items) ? items.map(безДеталей) : items;
  const stripped = { ...answer, items: lines } as ListResponse<ExchangeLine>;
  return conformAnswer(exchangeListShape, stripped, 'fetchExchangeLog');
}

export function pollApplications(accountId: string): Promise<PollResultOut> {
  return request(`${HIRING}/accounts/${seg(accountId)}/applications/poll`, { method: 'POST' });
}

export function listVacancies(
  params: { account_id?: string; state?: string } = {},
  signal?: AbortSignal,
): Promise<ListResponse<VacancyOut>> {
  return read(
    vacancyListShape,
    'listVacancies',
    request(`${HIRING}/vacancies${queryString({ account_id: params.account_id, state: params.state })}`, {
      signal,
    }),
  );
}

export function createVacancy(body: VacancyIn, idempotencyKey: string): Promise<VacancyOut> {
  return request(`${HIRING}/vacancies`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function publishVacancy(vacancyId: string, idempotencyKey: string): Promise<VacancyOut> {
  return request(`${HIRING}/vacancies/${seg(vacancyId)}/publish`, {
    method: 'POST',
    idempotencyKey,
    keyRequired: true,
  });
}

export function refreshVacancyStatus(vacancyId: string): Promise<VacancyOut> {
  return request(`${HIRING}/vacancies/${seg(vacancyId)}/refresh-status`, { method: 'POST' });
}

/** An applying edit (`apply` true) needs the form's key; a preview goes without one. */
export function bulkEditVacancies(body: BulkEditIn, idempotencyKey?: string): Promise<BulkEditOut> {
  return request(`${HIRING}/vacancies/bulk-edit`, {
    method: 'POST',
    body,
    ...(body.apply ? { idempotencyKey, keyRequired: true } : {}),
  });
}

export function buildBulkUpload(accountId: string, idempotencyKey: string): Promise<BulkUploadOut> {
  return request(`${HIRING}/vacancies/bulk-uploads${queryString({ account_id: accountId })}`, {
    method: 'POST',
    idempotencyKey,
    keyRequired: true,
  });
}

export function requestBulkUpload(uploadId: string): Promise<BulkUploadRequestOut> {
  return request(`${HIRING}/vacancies/bulk-uploads/${seg(uploadId)}/request`, { method: 'POST' });
}
