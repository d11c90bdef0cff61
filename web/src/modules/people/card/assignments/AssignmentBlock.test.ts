// Which actions an assignment offers: decided by its end date and the two rights, never by whether
// it is live today.
import { describe, expect, it } from 'vitest';
import type { AssignmentOut } from '@/shared/api/endpoints/people';
import { действует, действияНазначения } from './AssignmentBlock';

const a = (patch: Partial<AssignmentOut>) =>
  ({
    site_name: 'Склад',
    post_name: 'КПП-1',
    site_active: true,
    post_active: true,
    ...patch,
  }) as AssignmentOut;
const working = { status: 'on_shift', fired_at: null } as const;
const all = { правка: true, тариф: true };

describe('the actions of an assignment', () => {
  it.each([
    [
      'ending after today: live, only the extension',
      a({ date_to: '2099-01-31' }),
      working,
      all,
      ['extend', 'rate'],
    ],
    [
      'open-ended: transfer and close, no extension',
      a({ date_to: null }),
      working,
      all,
      ['transfer', 'close', 'rate'],
    ],
    [
      'closed long ago on a closed site: only the tariff',
      a({ date_to: '2020-01-31', site_active: false }),
      working,
      all,
      ['rate'],
    ],
    ['a removed post', a({ date_to: '2020-01-31', post_active: false }), working, all, ['rate']],
    [
      'fired on the last day',
      a({ date_to: '2026-08-31' }),
      { status: 'fired', fired_at: '2026-08-31' } as const,
      all,
      ['rate'],
    ],
    [
      'fired later than the end',
      a({ date_to: '2026-08-31' }),
      { status: 'fired', fired_at: '2026-09-10' } as const,
      all,
      ['extend', 'rate'],
    ],
    [
      'without the tariff right',
      a({ date_to: null }),
      working,
      { правка: true, тариф: false },
      ['transfer', 'close'],
    ],
    [
      'with the tariff right only, on a closed one',
      a({ date_to: '2020-01-31' }),
      working,
      { правка: false, тариф: true },
      ['rate'],
    ],
  ])('%s', (_name, assignment, employee, права, expected) => {
    expect(действияНазначения(assignment, employee, права)).toEqual(expected);
  });

  it('counts a future or open-ended assignment as live, one ended yesterday as closed', () => {
    expect([null, '2026-08-15', '2026-08-14'].map((date_to) => действует({ date_to }, '2026-08-15'))).toEqual(
      [true, true, false],
    );
  });
});
