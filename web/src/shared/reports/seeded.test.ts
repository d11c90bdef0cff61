// @vitest-environment node
// The money in the field against the seeded demo organisation: for every window and filter the
// fake server answers, the line's running balance, summed in whole kopecks, ends exactly at the
// change the server's totals give (issued − returned − spent), so the line and the formula row
// under it never disagree.
// Decision: this test drives the fake server in-process, as the contract test does (a test file,
// not product code).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { CashTrendOut } from '@/shared/api/endpoints/reports';
import { createFakeServer, type FakeServer } from '@test/fake-server/server';
import { измененияЗаПериод, ходОстатка } from './ДеньгиВПолях';

let server: FakeServer;
let token: string;

beforeAll(async () => {
  server = await createFakeServer({ port: 0, today: '2026-12-17' });
  const answer = await fetch(`${server.url}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ login: 'findir', password: 'zarn-findir' }),
  });
  token = ((await answer.json()) as { access_token: string }).access_token;
});
afterAll(() => server?.close());

describe('the seeded cash trend', () => {
  it.each(['days=30', 'days=31', 'days=7', 'days=366', 'days=30&legal_entity_id=le-1'])(
    'with %s ends the line at the change of the totals',
    async (query) => {
      const answer = await fetch(`${server.url}/api/v1/reports/cash-trend?${query}`, {
        headers: { Authorization: `Bearer ${token}` },
      });
      expect(answer.status).toBe(200);
      const data = (await answer.json()) as CashTrendOut;
      const line = ходОстатка(data.items);
      expect(line.length).toBeGreaterThan(0);
      expect(line.every((p) => Number.isSafeInteger(p.running))).toBe(true);
      expect(line.at(-1)!.running).toBe(измененияЗаПериод(data));
    },
  );
});
