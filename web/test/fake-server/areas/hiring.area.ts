// The fake hiring service under /api/v1/hiring: candidates and duplicates, the shared blacklist
// with its checks, messenger exports and proposals, the job-board accounts and vacancies, the
// assistant's conversations, settings and phrase library, all from one seeded store.
// Decisions:
// - One store for the whole service, since its parts read each other (a check reads candidates
//   and entries, pulling applications creates candidates); the routes live by part in
//   `hiring-kit/`.
// - Keyed creations and decisions (candidates, stages, notes, tags, duplicate verdicts,
//   promotion, blacklist entries, checks, lifts, erasures, exports and proposals, accounts,
//   vacancies, publication, bulk edits and files, the assistant's messages, verdicts and library)
//   are replayed by the core from successful answers only, status included (201 for a new
//   candidate, 200 for a repeat), so a double press is done once and a failed attempt can be
//   repeated with the same key.
// - Its seed reads the people area's store (a hired candidate is a person working there), so it
//   depends on it; a promotion creates the employee in that store (`hiring-kit/people.ts`). The
//   owners are the demo users by their fixed ids.
import { defineArea } from '../core/area';
import { blacklistRoutes } from './hiring-kit/blacklist';
import { candidateRoutes } from './hiring-kit/candidates';
import { dialogRoutes } from './hiring-kit/dialogs';
import { platformRoutes } from './hiring-kit/platform';
import { seedHiring } from './hiring-kit/seed';

export default defineArea({
  name: 'hiring',
  dependsOn: ['people'],
  seed({ state, rng }) {
    state.init('hiring', seedHiring(state, rng));
  },
  routes(router) {
    candidateRoutes(router);
    blacklistRoutes(router);
    platformRoutes(router);
    dialogRoutes(router);
  },
});
