// The users module of the server interface: accounts, roles, an account's sites and service chats,
// invitation codes for the mobile app, one's own credentials and closing one's own account. One
// module, one namespace: import it as `* as users`.
// Decisions:
// - Roles, service chats and sites of an account are replaced whole by their calls (PUT with the
//   full list), so a role or chat taken away disappears at once.
// - `listRoles` answers a bare list, not a `ListResponse`; `deleteUser` and `deleteMyself` answer
//   204 with no content and the functions resolve without a value.
// - A pass phrase goes to the server and never comes back (`has_password` only); a full invitation
//   code is in exactly one answer (`InviteOut`, `BulkInviteOut`) and the functions keep no copy.
// - `changeMyCredentials` always sends `current_password`, even when only the name changes: a
//   computer left alone for a minute would otherwise mean a stolen account. Its answer is a new
//   sign-in of this device (`AuthResponse`), so the caller hands it to the session.
// - The writes of the settings and of one's own account that create or decide carry their form's
//   key (a new account, a removal, a code and its revoke, codes in bulk, one's own credentials,
//   closing one's own account): a retry after a lost answer once met «Это имя входа уже занято» for the account it
//   had just made, and a repeated change of one's own phrase would meet the old phrase refused.
//   Replaces of whole lists and edits of one field take none: repeating them changes nothing more.
// - Reads take the abort signal last; path parameters are percent-encoded; failures arrive as the
//   door's `ApiError` (a taken login in `fields.login`).
// - Every read, the bulk codes' printed answer and the new sign-in of one's own change are taken by
//   their record's shape (`conformAnswer`): an account without its roles once took the users block
//   down, and a deviating answer is never written to the stored cache.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import type { AuthResponse, ListResponse } from '@/shared/api/types';
import { authResponseShape } from './shapes/auth';
import { bulkInviteShape, roleListShape, userListShape } from './shapes/users';

const seg = encodeURIComponent;

export interface UserOut {
  id: string;
  login: string;
  display_name: string;
  is_active: boolean;
  employee_id?: string | null;
  employee_name?: string | null;
  roles: string[];
  site_ids: string[];
  site_names: string[];
  last_login_at?: string | null;
  created_at: string;
  /** The phrase itself never comes back. */
  has_password: boolean;
  /** Granted person by person; no role gives it. */
  cabinet_access: boolean;
  /** Service correspondence switched on: `assistant`, `avito`, `site_leads`; none by default. */
  bot_chats: string[];
  /** Issued, not used, not revoked, not expired. */
  invite_live: boolean;
  /** The last characters of the live code; the code itself is not stored. */
  invite_hint?: string | null;
  invite_expires_at?: string | null;
  /** Null: live. */
  archived_at?: string | null;
}

export interface UserIn {
  login: string;
  display_name: string;
  roles: string[];
  employee_id?: string | null;
  site_ids?: string[];
  /** The first pass phrase. */
  password?: string;
  /** Default false. */
  cabinet_access?: boolean;
}

export interface UserPatch {
  display_name?: string;
  /** Null unlinks. */
  employee_id?: string | null;
  is_active?: boolean;
  password?: string;
  cabinet_access?: boolean;
}

export interface RoleOut {
  code: string;
  title: string;
  short: string;
  scope: string;
  /** Decided by the server on its ladder of seniority; the screen keeps no copy of the ladder. */
  assignable: boolean;
}

export interface BulkInviteRow {
  user_id: string;
  display_name: string;
  login: string;
  /** The full code; null for a skipped person. */
  code: string | null;
  expires_at: string | null;
  skipped_reason: string | null;
}

export interface BulkInviteOut {
  issued: number;
  skipped: number;
  rows: BulkInviteRow[];
}

export interface InviteOut {
  /** Shown exactly once: the server keeps only a fingerprint. */
  code: string;
  code_hint: string;
  expires_at: string;
  issued_at: string;
  user_id: string;
  /** The same code as a sign-in link, built by the server. */
  link: string;
}

export interface RevokeOut {
  /** Zero: there was nothing to revoke. */
  revoked: number;
  user_id: string;
}

export interface CredentialsIn {
  current_password: string;
  login?: string;
  password?: string;
  device_kind?: 'web' | 'desktop';
}

export interface UsersQuery {
  q?: string;
  active_only?: boolean;
  /** Removed accounts are listed only with it. */
  include_archived?: boolean;
}

export function listUsers(params: UsersQuery = {}, signal?: AbortSignal): Promise<ListResponse<UserOut>> {
  const query = queryString({
    q: params.q,
    active_only: params.active_only,
    include_archived: params.include_archived,
  });
  return request<ListResponse<UserOut>>(`/api/v1/users${query}`, { signal }).then((answer) =>
    conformAnswer(userListShape, answer, 'listUsers'),
  );
}

export function listRoles(signal?: AbortSignal): Promise<RoleOut[]> {
  return request<RoleOut[]>('/api/v1/users/roles', { signal }).then((answer) =>
    conformAnswer(roleListShape, answer, 'listRoles'),
  );
}

/** The settings form gives its key; the access procedure of the people section sends none yet. */
export function createUser(body: UserIn, idempotencyKey: string): Promise<UserOut> {
  return request('/api/v1/users', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function patchUser(userId: string, body: UserPatch): Promise<UserOut> {
  return request(`/api/v1/users/${seg(userId)}`, { method: 'PATCH', body });
}

/** Takes the account out of every list, frees its login and kills any live code. */
export async function deleteUser(userId: string, idempotencyKey: string): Promise<void> {
  await request<void>(`/api/v1/users/${seg(userId)}`, {
    method: 'DELETE',
    idempotencyKey,
    keyRequired: true,
  });
}

export function setUserRoles(userId: string, roles: string[]): Promise<UserOut> {
  return request(`/api/v1/users/${seg(userId)}/roles`, { method: 'PUT', body: { roles } });
}

export function setUserBotChats(userId: string, botChats: string[]): Promise<UserOut> {
  return request(`/api/v1/users/${seg(userId)}/bot-chats`, { method: 'PUT', body: { bot_chats: botChats } });
}

export function setUserSites(userId: string, siteIds: string[]): Promise<UserOut> {
  return request(`/api/v1/users/${seg(userId)}/sites`, { method: 'PUT', body: { site_ids: siteIds } });
}

/** Every full code is in this answer once and never again. */
export function issueInvitesBulk(userIds: string[], idempotencyKey: string): Promise<BulkInviteOut> {
  return request<BulkInviteOut>('/api/v1/users/invites', {
    method: 'POST',
    body: { user_ids: userIds },
    idempotencyKey,
    keyRequired: true,
  }).then((answer) => conformAnswer(bulkInviteShape, answer, 'issueInvitesBulk'));
}

/** Issuing also kills the person's earlier codes. */
export function issueInvite(userId: string, idempotencyKey: string): Promise<InviteOut> {
  return request(`/api/v1/users/${seg(userId)}/invite`, {
    method: 'POST',
    idempotencyKey,
    keyRequired: true,
  });
}

export function revokeInvite(userId: string, idempotencyKey: string): Promise<RevokeOut> {
  return request(`/api/v1/users/${seg(userId)}/invite/revoke`, {
    method: 'POST',
    idempotencyKey,
    keyRequired: true,
  });
}

/** Ends every sign-in of the person on every device; answers a new sign-in of this one. */
export function changeMyCredentials(body: CredentialsIn, idempotencyKey: string): Promise<AuthResponse> {
  return request<AuthResponse>('/api/v1/users/me/credentials', {
    method: 'PATCH',
    body,
    idempotencyKey,
    keyRequired: true,
  }).then((answer) => conformAnswer(authResponseShape, answer, 'changeMyCredentials'));
}

/** Needs no right: a person disposes of their own access. */
export async function deleteMyself(idempotencyKey: string): Promise<void> {
  await request<void>('/api/v1/users/me', { method: 'DELETE', idempotencyKey, keyRequired: true });
}
