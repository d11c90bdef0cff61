// The record shapes of the session answers (sign-in, the demonstration, refresh, the signed-in
// person), by which the endpoint functions read a real server's answer leniently.
// Decision: the person's lists (roles, permissions, hidden fields) are read through the shape, so
// an answer one version off that lacks one reads it as empty instead of failing the sign-in or the
// frame on a spread of nothing; the name and the sign-in name stay as they came and every screen
// that shows them reads them as text.
// - A token is a secret: its shape reports a deviation without the value, so a token of another
//   kind is never written to the console by the lenient reading's report.
import { s } from '@/shared/api/shape';
import type { AuthResponse, UserPayload } from '../../types';

export const userPayloadShape = s.object<UserPayload>({
  id: s.text,
  display_name: s.text,
  login: s.text,
  employee_id: s.optional(s.nullable(s.text)),
  roles: s.array(s.text),
  permissions: s.array(s.text),
  hidden_fields: s.array(s.text),
});

const token = s.custom((value, at) =>
  typeof value === 'string' && value !== '' ? [] : [`${at}: expected a token as non-empty text`],
);

export const authResponseShape = s.object<AuthResponse>({
  access_token: token,
  refresh_token: token,
  expires_in: s.number,
  min_app_version: s.string,
  demo_banner: s.optional(s.boolean),
  user: userPayloadShape,
});
