// The four calls that create money records or sheets refuse to leave without an idempotency key:
// an empty key would let a double press or a repeat after a broken connection create a second
// batch of sheets, a second payout mark, a second tranche or a second month total.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { decimalString, kopecks } from '@/shared/api/types';
import { addTranche } from './official';
import { markPaid } from './payouts';
import { generatePayrolls } from './payroll';
import { setPersonMonthHours } from './timesheet';

afterEach(() => vi.unstubAllGlobals());

describe('required idempotency keys', () => {
  it.each([
    ['generatePayrolls', (key: string) => generatePayrolls({ year: 2026, month: 8 }, key)],
    ['markPaid', (key: string) => markPaid({ payroll_employee_id: 'pe-1', amount: kopecks(100) }, key)],
    ['addTranche', (key: string) => addTranche('or-1', { kind: 'main', amount: kopecks(100) }, key)],
    ['setPersonMonthHours', (key: string) => setPersonMonthHours('site-1', 'emp-1', { year: 2026, month: 7 }, decimalString('60.00'), key)],
  ])('%s sends nothing without a key', async (_name, call) => {
    const fetchStub = vi.fn();
    vi.stubGlobal('fetch', fetchStub);
    await expect(async () => call('')).rejects.toThrow(/ключ идемпотентности/);
    expect(fetchStub).not.toHaveBeenCalled();
  });
});
