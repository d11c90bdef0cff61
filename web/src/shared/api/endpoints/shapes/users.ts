// The record shapes of the users module's answers: one definition, read by the endpoint functions
// (a real server's answer, leniently, through `conformAnswer`) and by the contract table (the fake
// server's answers, strictly).
// Decisions:
// - The bulk codes' answer has its shape here too: it is drawn as the document to print, so a row
//   list that did not come must read as empty there, not fail the users block.
// - The role list is a bare list, never a list answer; its shape says so.
import { s } from '@/shared/api/shape';
import type * as users from '../users';

export const userShape = s.object<users.UserOut>({
  id: s.text,
  login: s.text,
  display_name: s.text,
  is_active: s.boolean,
  employee_id: s.optional(s.nullable(s.text)),
  employee_name: s.optional(s.nullable(s.string)),
  roles: s.array(s.text),
  site_ids: s.array(s.text),
  site_names: s.array(s.text),
  last_login_at: s.optional(s.nullable(s.moment)),
  created_at: s.moment,
  has_password: s.boolean,
  cabinet_access: s.boolean,
  bot_chats: s.array(s.literal('assistant', 'avito', 'site_leads')),
  invite_live: s.boolean,
  invite_hint: s.optional(s.nullable(s.string)),
  invite_expires_at: s.optional(s.nullable(s.moment)),
  archived_at: s.optional(s.nullable(s.moment)),
});

export const userListShape = s.list(userShape);

export const roleShape = s.object<users.RoleOut>({
  code: s.text,
  title: s.text,
  short: s.text,
  scope: s.text,
  assignable: s.boolean,
});

export const roleListShape = s.array(roleShape, { nonEmpty: true });

export const inviteShape = s.object<users.InviteOut>({
  code: s.text,
  code_hint: s.text,
  expires_at: s.moment,
  issued_at: s.moment,
  user_id: s.text,
  link: s.text,
});

export const bulkInviteShape = s.object<users.BulkInviteOut>({
  issued: s.integer,
  skipped: s.integer,
  rows: s.array(
    s.object<users.BulkInviteRow>({
      user_id: s.text,
      display_name: s.text,
      login: s.string,
      code: s.nullable(s.text),
      expires_at: s.nullable(s.moment),
      skipped_reason: s.nullable(s.text),
    }),
    { nonEmpty: true },
  ),
});

export const revokeShape = s.object<users.RevokeOut>({ revoked: s.integer, user_id: s.text });
