// The payroll areas' own test client: the areas' shared client (org-kit/test-client), handed out as
// its sign-in function, so a payroll test reads `await as('findir')`.
import type { FakeServer } from '../../server';
import { testClient } from '../../core/test-client';

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- tests read answers loosely
export type Json = any;

export function payrollClient(server: FakeServer) {
  return testClient(server).as;
}
