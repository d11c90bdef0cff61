// The answers of the payout and pay-sheet writes are read by their record's shape, as the reads
// are: a list that came broken reads as empty, so a result line drawn from it never trips over it,
// and a deviating figure is told (on the console) while the answer itself still arrives, so the
// screen can say the write went through and mark the figure it cannot read.
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import * as payouts from './payouts';
import * as payroll from './payroll';

let warned: unknown[][] = [];
function answer(json: unknown) {
  vi.stubGlobal(
    'fetch',
    vi.fn(
      async () =>
        new Response(JSON.stringify(json), { status: 200, headers: { 'Content-Type': 'application/json' } }),
    ),
  );
}

beforeEach(() => {
  warned = [];
  vi.spyOn(console, 'warn').mockImplementation((...args: unknown[]) => void warned.push(args));
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

it.each([
  [
    'a bulk mark whose rows came as null',
    () => payouts.markPaidBulk({ payroll_id: 'S' }),
    { created: 3, skipped: 0, total_amount: 4_500_000.5, rows: null },
    (a: payouts.BulkFactOut) => [a.rows, a.total_amount],
    [[], 4_500_000.5],
  ],
  [
    'a recalculation whose review came as a number',
    () => payroll.recalculate('S'),
    {
      payroll_id: 'S',
      employees: 1,
      rows: 1,
      accrued: 100,
      total_payout: 100,
      config_version: 'р-1',
      summary: 'Готово',
      review: 2,
    },
    (a: payroll.RecalcOut) => [a.review, a.summary],
    [[], 'Готово'],
  ],
  [
    'a period recalculation without its sheets',
    () => payroll.recalculatePeriod({ year: 2026, month: 8 }),
    { year: 2026, month: 8, summary: 'Готово' },
    (a: payroll.RecalcPeriodOut) => [a.sheets, a.reasons],
    [[], []],
  ],
] as const)('%s reads with the list repaired and the deviation told', async (_n, write, json, pick, expected) => {
  answer(json);
  const got = await (write as () => Promise<unknown>)();
  expect((pick as (a: unknown) => unknown)(got)).toEqual(expected);
  expect(warned.length).toBeGreaterThan(0);
});
