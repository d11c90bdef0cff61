// The rules of the people on shift without an assignment: what a panel id names, who missed an
// October timesheet, whose assignment ended long ago (with and without a month), who can be
// extended, and the groups with "Назначений не было" last.
import { describe, expect, it } from 'vitest';
import type { OnShiftUnassignedOut } from '@/shared/api/endpoints/people';
import {
  БЕЗ_НАЗНАЧЕНИЙ,
  кончилосьДавно,
  можноПродлить,
  неПопали,
  опознавательОбъекта,
  поОбъектам,
  разобратьОпознаватель,
} from './не-попали';

const OCTOBER = { year: 2026, month: 10 };

function row(
  id: string,
  date_to: string | null,
  extra: Partial<OnShiftUnassignedOut> = {},
): OnShiftUnassignedOut {
  return {
    employee_id: `e-${id}`,
    employee_name: `Человек ${id}`,
    assignment_id: date_to === null && extra.assignment_id === undefined ? null : `as-${id}`,
    site_id: 'site-1',
    site_name: 'Склад',
    post_id: 'p',
    post_name: 'КПП',
    date_from: '2026-01-01',
    date_to,
    extend_blocked_reason: null,
    next_action: null,
    ...extra,
  };
}

describe('the panel id', () => {
  it.each([
    ['all', null, null],
    ['', null, null],
    ['2026-10', null, OCTOBER],
    ['2026-10~', null, OCTOBER],
    ['2026-10~site-7', 'site-7', OCTOBER],
    ['2026-13~site-7', 'site-7', null],
    ['1999-10', null, null],
    ['осень', null, null],
  ])('%j names site %j and month %j', (id, siteId, месяц) => {
    expect(разобратьОпознаватель(id)).toEqual({ siteId, месяц });
  });

  it('is built as month, tilde, site, and read back', () => {
    const id = опознавательОбъекта(OCTOBER, 'site-7');
    expect(id).toBe('2026-10~site-7');
    expect(разобратьОпознаватель(id)).toEqual({ siteId: 'site-7', месяц: OCTOBER });
  });
});

describe('October', () => {
  const rows = [
    row('ended-31', '2026-10-31'),
    row('ended-30', '2026-10-30'),
    row('ended-sep-01', '2026-09-01'),
    row('ended-aug-31', '2026-08-31'),
    row('never', null, {
      site_id: null,
      site_name: null,
      extend_blocked_reason: 'Назначений не было ни разу',
    }),
  ];

  it('lists only assignments that ended before the 31st, and nobody without an assignment', () => {
    expect(неПопали(rows, OCTOBER).map((r) => r.employee_id)).toEqual([
      'e-ended-30',
      'e-ended-sep-01',
      'e-ended-aug-31',
    ]);
    expect(неПопали(rows, null)).toHaveLength(5);
  });

  it.each([
    ['2026-10-30', false],
    ['2026-09-01', false],
    ['2026-08-31', true],
  ])('an end on %s is long ago: %s', (date_to, давно) => {
    expect(кончилосьДавно(row('x', date_to), OCTOBER, '2026-12-17')).toBe(давно);
  });

  it('measures long ago from today without a month, the day clamped to the shorter month', () => {
    expect(кончилосьДавно(row('x', '2026-02-28'), null, '2026-03-31')).toBe(false);
    expect(кончилосьДавно(row('x', '2026-02-27'), null, '2026-03-31')).toBe(true);
    expect(кончилосьДавно(row('x', null), null, '2026-03-31')).toBe(false);
  });

  it('extends only rows with an assignment and no blocking reason', () => {
    expect(rows.map(можноПродлить)).toEqual([true, true, true, true, false]);
    expect(можноПродлить(row('closed', '2026-10-01', { extend_blocked_reason: 'Объект закрыт' }))).toBe(
      false,
    );
  });
});

describe('groups by site', () => {
  it('keep the server’s order, titled by the first row’s site, with no assignment last', () => {
    const groups = поОбъектам([
      row('never', null, { site_id: null, site_name: null }),
      row('a', '2026-10-01', { site_id: 's-2', site_name: 'Терминал' }),
      row('b', '2026-10-02'),
      row('c', '2026-10-03', { site_id: 's-2', site_name: 'Терминал' }),
    ]);
    expect(groups.map((g) => [g.title, g.rows.map((r) => r.employee_id)])).toEqual([
      ['Терминал', ['e-a', 'e-c']],
      ['Склад', ['e-b']],
      [БЕЗ_НАЗНАЧЕНИЙ, ['e-never']],
    ]);
  });
});
