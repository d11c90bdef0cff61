// What the hiring section's component tests share beyond the unit kit (@test/unit): the recruiter
// who signs in (the screens name and leave out "oneself"), and the scripted server under the
// hiring service's base, so a route names only its own part ("GET /candidates").
// Imported only by tests.
import type { UserPayload } from '@/shared/api/types';
import { scriptedServer, type Routes } from '@test/unit/fetch';

/** The hiring service's base; a route that starts with /api/ names another service in full. */
export const HIRING = '/api/v1/hiring';

/** The scripted server with routes read under the hiring base; undo with `vi.unstubAllGlobals()`. */
export const hiringServer = (routes: Routes = {}) => scriptedServer(routes, { base: HIRING });

/** The person every hiring test signs in as: the recruiter the screens call "oneself". */
export const RECRUITER: Partial<UserPayload> = {
  id: 'u-recruiter',
  display_name: 'Морозова Ирина Павловна',
  login: 'recruiter',
  roles: ['recruiter'],
};
