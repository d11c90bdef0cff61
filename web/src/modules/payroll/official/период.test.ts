// The period rules as tables: the proposal of the period to create and its label, the month
// shift across year ends, and which period an address shows for each state of the registry.
import { describe, expect, it } from 'vitest';
import type { OfficialPeriodOut } from '@/shared/api/endpoints/official';
import { выбратьПериод, подписьПредложения, предложитьПериод, сдвинуть } from './период';

const period = (id: string, date_from = '2026-07-15') => ({ id, date_from, title: id }) as OfficialPeriodOut;

describe('the proposal', () => {
  it.each([
    [
      'empty registry on 14.09.2026: the running period began in August',
      [],
      '2026-09-14',
      '15.08.2026 — 14.09.2026',
    ],
    ['empty registry on 15.09.2026: September', [], '2026-09-15', '15.09.2026 — 14.10.2026'],
    [
      'empty registry on 01.01.2027: December of the year before',
      [],
      '2027-01-01',
      '15.12.2026 — 14.01.2027',
    ],
    [
      'newest from 15.12.2026: January of the next year',
      [period('a', '2026-12-15')],
      '2026-08-01',
      '15.01.2027 — 14.02.2027',
    ],
    [
      'newest from 15.07.2026, whatever today',
      [period('a', '2026-07-15'), period('b', '2026-06-15')],
      '2030-01-20',
      '15.08.2026 — 14.09.2026',
    ],
  ])('%s', (_name, periods, today, label) => {
    expect(подписьПредложения(предложитьПериод(periods, today))).toBe(label);
  });

  it.each([
    [{ year: 2026, month: 12 }, 1, { year: 2027, month: 1 }],
    [{ year: 2026, month: 1 }, -1, { year: 2025, month: 12 }],
    [{ year: 2026, month: 3 }, -27, { year: 2023, month: 12 }],
    [{ year: 2026, month: 3 }, 0, { year: 2026, month: 3 }],
  ])('сдвинуть(%j, %i) = %j', (p, n, expected) => {
    expect(сдвинуть(p, n)).toEqual(expected);
  });
});

describe('which period is shown', () => {
  const items = [period('op-new'), period('op-old')];
  const answered = (list: OfficialPeriodOut[] | undefined, at = 100, failed = false) => ({
    items: list,
    failed,
    answeredAt: at,
  });

  it.each([
    ['no period named: the newest', null, answered(items), null, { вид: 'период', period: items[0] }],
    ['a named period present', 'op-old', answered(items), null, { вид: 'период', period: items[1] }],
    ['a named period missing, not yet looked for again', 'op-x', answered(items), null, { вид: 'ждём' }],
    [
      'a named period missing, the answer no newer than the one noted',
      'op-x',
      answered(items, 100),
      100,
      { вид: 'ждём' },
    ],
    [
      'a named period missing from a newer answer',
      'op-x',
      answered(items, 101),
      100,
      { вид: 'нет-такого', newest: items[0] },
    ],
    [
      'a named period that appeared in the newer answer',
      'op-x',
      answered([period('op-x'), ...items], 101),
      100,
      { вид: 'период', period: period('op-x') },
    ],
    ['an empty registry', null, answered([]), null, { вид: 'пусто' }],
    ['first load', null, answered(undefined, 0), null, { вид: 'ждём' }],
    [
      'a failed registry with nothing cached is never an empty one',
      null,
      answered(undefined, 0, true),
      null,
      { вид: 'сбой' },
    ],
    [
      'a failed registry with a cached answer still shows the cached period',
      'op-old',
      answered(items, 100, true),
      null,
      { вид: 'период', period: items[1] },
    ],
  ] as const)('%s', (_name, named, registry, lookedAt, expected) => {
    expect(выбратьПериод(named, registry, lookedAt)).toEqual(expected);
  });
});
