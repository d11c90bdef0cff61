// The fake hiring service under /api/v1/hiring: candidates and duplicates, the shared blacklist
// with its checks, messenger exports and proposals, job-board accounts and vacancies, the
// assistant's conversations, settings and phrase library, all from one seeded store.
// Decisions:
// - One store for the whole service, since its parts read each other; routes live by part in
//   `hiring-kit/`.
// - Keyed creations and decisions are replayed by the core from successful answers only, status
//   included (201 new, 200 repeat), so a double press is done once and a failure can be retried.
// - Its seed reads the people area's store (a hired candidate works there), so it depends on it;
//   a promotion creates the employee there (`hiring-kit/people.ts`). Owners are demo users.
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
