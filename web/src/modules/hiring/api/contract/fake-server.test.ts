// @vitest-environment node
// Every row of the hiring service's tables, against the fake hiring service: each answer has
// exactly the record's keys and kinds, so the demo and the end-to-end tests speak the contract
// the calls are written against. The run holds every hiring right and the user directory's.
import { createFakeServer } from '@test/fake-server/server';
import { describeLive } from '@/shared/api/endpoints/contract/runners';
import { HIRING_CONTRACTS } from './tables';

const HIRING_PERMISSIONS = [
  'hiring.candidate.view',
  'hiring.candidate.funnel',
  'hiring.candidate.edit',
  'hiring.candidate.manage',
  'hiring.candidate.promote',
  'hiring.blacklist.view',
  'hiring.blacklist.review',
  'hiring.blacklist.check',
  'hiring.blacklist.edit',
  'hiring.blacklist.manage',
  'hiring.avito.view',
  'hiring.avito.manage_accounts',
  'hiring.avito.publish',
  'hiring.assistant.view',
  'hiring.assistant.operate',
  'hiring.assistant.configure',
  'core.user.view',
];

describeLive(HIRING_CONTRACTS, {
  permissions: HIRING_PERMISSIONS,
  start: () => createFakeServer({ seed: 1, today: '2026-08-14' }),
});
