// The grid rows made from a grid answer, and the exact sum of what a column shows.
import { describe, expect, it } from 'vitest';
import type { PayrollEmployeeOut, PayrollRowOut } from '@/shared/api/endpoints/payroll';
import { kopecks } from '@/shared/api/types';
import { flattenEmployees, sumShown } from './rows';

const row = (id: string) => ({ id }) as PayrollRowOut;
const person = (id: string, rows?: PayrollRowOut[]) => ({ id, rows }) as PayrollEmployeeOut;

describe('flattenEmployees', () => {
  it('gives nothing for no people, an absent list included', () => {
    expect(flattenEmployees([])).toEqual([]);
    expect(flattenEmployees(undefined)).toEqual([]);
  });

  it('gives one row per tariff row in the server order, person values on the first only', () => {
    const a = person('pe-a', [row('r3'), row('r1'), row('r2')]);
    const b = person('pe-b', [row('r9')]);
    const rows = flattenEmployees([a, b]);
    expect(rows.map((r) => [r.id, r.isFirstOfEmployee, r.rowsOfEmployee, r.indexInEmployee])).toEqual([
      ['r3', true, 3, 1],
      ['r1', false, 3, 2],
      ['r2', false, 3, 3],
      ['r9', true, 1, 1],
    ]);
    expect(rows[1]!.employee).toBe(a);
    expect(rows[1]!.row).toBe(a.rows![1]);
  });

  it.each([
    ['no rows', []],
    ['rows absent', undefined],
  ])('keeps a person with %s as one row keyed by the calculation', (_name, rows) => {
    const [only] = flattenEmployees([person('pe-a', rows)]);
    expect(only).toMatchObject({
      id: 'pe-a',
      isFirstOfEmployee: true,
      rowsOfEmployee: 0,
      indexInEmployee: 1,
    });
    expect(only!.row).toBeUndefined();
  });
});

describe('sumShown', () => {
  const rows = flattenEmployees([person('pe-a', [row('r1'), row('r2')]), person('pe-b')]);
  it.each([
    ['all unknown', () => null, 0],
    [
      'whole kopecks exactly',
      (r: { id: string }) =>
        r.id === 'r1' ? kopecks(9_007_199_254_740_000) : r.id === 'r2' ? kopecks(991) : null,
      9_007_199_254_740_991,
    ],
    ['unknown counting as nothing', (r: { id: string }) => (r.id === 'r2' ? null : kopecks(150)), 300],
  ])('%s', (_name, amount, sum) => {
    expect(sumShown(rows, amount)).toBe(sum);
  });
});
