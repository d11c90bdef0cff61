// The people module's own helpers: `hasField` tells a field the person may not see (absent) from
// one that is not filled (null), and `isEmployeeStatus` accepts only the frozen codes.
import { describe, expect, it } from 'vitest';
import { hasField, isEmployeeStatus, type EmployeeOut } from './people';

describe('hasField', () => {
  const card = { id: 'emp-1', birth_date: null } as unknown as EmployeeOut;
  const hidden = { id: 'emp-2' } as unknown as EmployeeOut;
  const inherited = Object.create({ birth_date: '1990-01-01' }) as EmployeeOut;

  it.each([
    ['an own key holding null', card, true],
    ['a missing key', hidden, false],
    ['a key only on the prototype', inherited, false],
  ])('is %s → %s', (_what, record, expected) => {
    expect(hasField(record, 'birth_date')).toBe(expected);
  });

  it('works on a record parsed from JSON, whose null survives and whose absence stays absent', () => {
    const parsed = JSON.parse('[{"birth_date":null},{}]') as EmployeeOut[];
    expect(parsed.map((e) => hasField(e, 'birth_date'))).toEqual([true, false]);
  });
});

describe('isEmployeeStatus', () => {
  it.each([
    ['on_shift', true],
    ['fired', true],
    ['Fired', false],
    ['', false],
    [null, false],
    ['toString', false],
  ])('%j → %s', (value, expected) => {
    expect(isEmployeeStatus(value)).toBe(expected);
  });
});
