// @vitest-environment node
// Every row of every contract table, called against the fake server with the table's seeded ids:
// the answer must have the row's shape (exactly the record's keys, money as whole kopecks,
// decimals as decimal text, dates as year-month-day), so the fixtures behind the demo and the
// end-to-end tests speak the same contract as the endpoint functions.
// Decisions:
// - The run signs in as one account that holds every permission, by a token of its own, so that
//   shapes are checked whole; hiding fields from a role is tested by the areas' own tests.
// - The data is reset after each writing row: a row that closes an assignment or fires a person
//   must not change what the next row sees.
// - This test drives the fake server in-process, the one place product-side code reaches into
//   web/test (a test file, not product code).
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { setAccessTokenGetter } from '@/shared/api/client';
// eslint-disable-next-line import/no-restricted-paths -- the contract test drives the fake server
import { createFakeServer, type FakeServer } from '../../../../../test/fake-server/server';
import { shapeErrors } from './shape';
import { CONTRACT_TABLES } from './tables';

const TOKEN = 'contract-test-token';

/** Every permission code the interface knows, so every answer comes whole. */
const ALL_PERMISSIONS = [
  'core.accountable.claim_accept',
  'core.accountable.claim_create',
  'core.accountable.claim_reject',
  'core.accountable.issue',
  'core.accountable.return',
  'core.accountable.reverse',
  'core.accountable.transfer',
  'core.accountable.view',
  'core.audit.view',
  'core.audit.view_own',
  'core.chat_archive.view',
  'core.content_report.manage',
  'core.dashboard.view',
  'core.debt.decide',
  'core.debt.edit',
  'core.debt.view',
  'core.debt.write_off',
  'core.dictionary.edit',
  'core.dictionary.manage',
  'core.dictionary.view',
  'core.employee.edit',
  'core.employee.view',
  'core.loss.view',
  'core.official.close_period',
  'core.official.edit',
  'core.official.reopen_period',
  'core.official.reverse_tranche',
  'core.official.view',
  'core.payout.edit',
  'core.payout.mark_fact',
  'core.payout.reverse',
  'core.payroll.approve',
  'core.payroll.edit',
  'core.payroll.mark_paid',
  'core.payroll.reverse_approval',
  'core.payroll.second_approve',
  'core.payroll.submit',
  'core.payroll.view',
  'core.payslip.view_own',
  'core.rate.edit',
  'core.rate.view',
  'core.report.export',
  'core.report.view',
  'core.role.assign',
  'core.setting.edit',
  'core.setting.view',
  'core.timesheet.close',
  'core.timesheet.edit',
  'core.timesheet.reopen',
  'core.timesheet.view',
  'core.user.access',
  'core.user.delete',
  'core.user.invite',
  'core.user.manage',
  'core.user.view',
];

let server: FakeServer;
const realFetch = globalThis.fetch;

beforeAll(async () => {
  server = await createFakeServer({ seed: 1, today: '2026-08-14' });
  const seeded = server.router.authenticator;
  server.router.setAuthenticator((token) =>
    token === TOKEN
      ? {
          id: 'contract-user',
          login: 'contract',
          display_name: 'Проверка контракта',
          employee_id: null,
          roles: ['management'],
          permissions: ALL_PERMISSIONS,
          hidden_fields: [],
        }
      : seeded(token),
  );
  // The door sends to the configured address; every request goes to this server instead.
  vi.stubGlobal('fetch', (input: RequestInfo | URL, init?: RequestInit) => {
    const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
    return realFetch(`${server.url}${url.pathname}${url.search}`, init);
  });
  setAccessTokenGetter(() => TOKEN);
});

afterAll(async () => {
  vi.unstubAllGlobals();
  await server?.close();
});

// Reads leave the data as it was; only a row after a write needs a fresh copy (a reset rebuilds
// every area's seed, which is the slow part of this test).
let dirty = true;
beforeEach(() => {
  if (dirty) server.reset();
  dirty = false;
});

describe.each(CONTRACT_TABLES.map((t) => [t.module, t] as const))(
  'fake server answers %s',
  (_module, table) => {
    const rows = table.cases
      .filter((row) => row.shape && !row.skipLive)
      .map((row) => [row.name, row] as const);
    it.each(rows)('%s', async (_name, row) => {
      const ids = { ...table.ids, ...row.liveIds } as Record<string, string>;
      dirty = row.method !== 'GET';
      const answer = await row.call(
        ids,
        row.idempotency && row.idempotency !== 'none' ? `live-${row.name}` : undefined,
      );
      expect(shapeErrors(row.shape!, answer).slice(0, 12)).toEqual([]);
    });
  },
);
