// Contract rows of the users module: accounts, roles, service chats, sites, invitation codes, one's
// own credentials and account.
// Decisions:
// - The role list is a bare list, and the two removals answer 204: their functions resolve with
//   nothing.
// - Roles, chats and sites go as whole lists under their own field.
// - The writes that create or decide carry the form's key (a removal, codes in bulk, one's own
//   credentials and account); a new account sends the key it is given (the people section's
//   access procedure gives none yet).
// - The record shapes are the product's own (`../shapes/users`), the ones the endpoints read by.
import * as users from '../users';
import {
  bulkInviteShape,
  inviteShape,
  revokeShape,
  roleListShape,
  userListShape,
  userShape,
} from '../shapes/users';
import { defineContract, noContentShape, resolvesEmpty } from './harness';

export default defineContract({
  module: 'users',
  ids: { user: 'u-senior', employee: 'emp-0010', site: 'site-001' },
  cases: [
    {
      name: 'listUsers sends the search and both switches',
      call: (id, _key, signal) =>
        users.listUsers({ include_archived: true, active_only: false, q: 'зайцев' }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/users',
      query: '?q=%D0%B7%D0%B0%D0%B9%D1%86%D0%B5%D0%B2&active_only=false&include_archived=true',
      shape: userListShape,
    },
    {
      name: 'listRoles answers a bare list',
      call: (id, _key, signal) => users.listRoles(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/users/roles',
      reply: {
        json: [{ code: 'hr', title: 'Отдел кадров', short: 'Кадры', scope: 'все', assignable: true }],
      },
      result: (roles) => {
        if (!Array.isArray(roles)) throw new Error('the role list must stay a bare list');
      },
      shape: roleListShape,
    },
    {
      name: 'createUser',
      call: (id, key) =>
        users.createUser(
          {
            login: 'kassa',
            display_name: 'Касса Казань',
            roles: ['field_manager'],
            employee_id: null,
            site_ids: [id.site],
            cabinet_access: true,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/users',
      body: {
        login: 'kassa',
        display_name: 'Касса Казань',
        roles: ['field_manager'],
        employee_id: null,
        site_ids: ['site/1 ?#'],
        cabinet_access: true,
      },
      idempotency: 'required',
      shape: userShape,
    },
    {
      name: 'patchUser unlinks the employee with null',
      call: (id) => users.patchUser(id.user, { employee_id: null, cabinet_access: false }),
      method: 'PATCH',
      path: (id) => `/api/v1/users/${id.user}`,
      body: { employee_id: null, cabinet_access: false },
      shape: userShape,
    },
    {
      name: 'deleteUser answers no content',
      call: (id, key) => users.deleteUser(id.user, key!),
      method: 'DELETE',
      path: (id) => `/api/v1/users/${id.user}`,
      idempotency: 'required',
      reply: { status: 204 },
      result: resolvesEmpty,
      shape: noContentShape,
    },
    {
      name: 'setUserRoles replaces the roles whole',
      call: (id) => users.setUserRoles(id.user, ['field_manager', 'timekeeper']),
      method: 'PUT',
      path: (id) => `/api/v1/users/${id.user}/roles`,
      body: { roles: ['field_manager', 'timekeeper'] },
      shape: userShape,
    },
    {
      name: 'setUserBotChats sends an empty list to switch every chat off',
      call: (id) => users.setUserBotChats(id.user, []),
      method: 'PUT',
      path: (id) => `/api/v1/users/${id.user}/bot-chats`,
      body: { bot_chats: [] },
      shape: userShape,
    },
    {
      name: 'setUserSites',
      call: (id) => users.setUserSites(id.user, [id.site]),
      method: 'PUT',
      path: (id) => `/api/v1/users/${id.user}/sites`,
      body: { site_ids: ['site/1 ?#'] },
      shape: userShape,
    },
    {
      name: 'issueInvitesBulk',
      call: (id, key) => users.issueInvitesBulk([id.user], key!),
      method: 'POST',
      path: '/api/v1/users/invites',
      body: { user_ids: ['user/1 ?#'] },
      idempotency: 'required',
      shape: bulkInviteShape,
    },
    {
      name: 'issueInvite sends no body',
      call: (id, key) => users.issueInvite(id.user, key!),
      method: 'POST',
      path: (id) => `/api/v1/users/${id.user}/invite`,
      idempotency: 'required',
      shape: inviteShape,
    },
    {
      name: 'revokeInvite sends no body',
      call: (id, key) => users.revokeInvite(id.user, key!),
      method: 'POST',
      path: (id) => `/api/v1/users/${id.user}/invite/revoke`,
      idempotency: 'required',
      shape: revokeShape,
    },
    {
      name: 'changeMyCredentials always sends the current phrase',
      call: (_id, key) =>
        users.changeMyCredentials(
          { current_password: 'zarn-senior', password: 'новая-фраза-2026', device_kind: 'desktop' },
          key!,
        ),
      method: 'PATCH',
      path: '/api/v1/users/me/credentials',
      body: { current_password: 'zarn-senior', password: 'новая-фраза-2026', device_kind: 'desktop' },
      idempotency: 'required',
      skipLive: 'answers a new sign-in of the signed-in account; the sign-in area checks that answer',
    },
    {
      name: 'deleteMyself answers no content',
      call: (_id, key) => users.deleteMyself(key!),
      method: 'DELETE',
      path: '/api/v1/users/me',
      idempotency: 'required',
      reply: { status: 204 },
      result: resolvesEmpty,
      skipLive: 'would close the account the live run signs in with',
    },
  ],
});
