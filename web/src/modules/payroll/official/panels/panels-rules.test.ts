// The rules of the row and writ-order panels as tables: which tranches the list shows and which
// buttons stand on them, the new tranche's idempotency key, the tranche sum, and the writ percent.
import { describe, expect, it } from 'vitest';
import type { TrancheOut } from '@/shared/api/endpoints/official';
import { процентДокумента } from './WritOrdersPanel';
import { ошибкаДатыВыплаты, ДАТА_ВЫПЛАТЫ } from './context';
import { видимыеТранши, ключТранша, можноПровести, можноСторно, суммаТранша, type ВводТранша } from './TranchesPanel';

const tranche = (
  id: string,
  over: Partial<Omit<TrancheOut, 'amount'>> & { amount?: number } = {},
): TrancheOut =>
  ({
    id,
    official_row_id: 'or-1',
    kind: 'main',
    week_no: null,
    label: id,
    amount: 100_000,
    paid_at: null,
    is_paid: false,
    is_reversed: false,
    reversal_of_id: null,
    reversal_basis: null,
    version: 1,
    ...over,
  }) as TrancheOut;

const PAID = '2026-08-01T09:00:00Z';
const список = [
  tranche('entered'),
  tranche('paid', { paid_at: PAID }),
  tranche('reversed-paid', { paid_at: PAID, is_reversed: true }),
  tranche('reversal-entered', { reversal_of_id: 'reversed-paid', amount: -100_000 }),
  tranche('reversed-old', { paid_at: PAID, is_reversed: true }),
  tranche('reversal-done', { reversal_of_id: 'reversed-old', amount: -100_000, paid_at: PAID }),
  tranche('carry', { kind: 'carry_over' }),
];

describe('the tranche list', () => {
  it('hides only carried-out reversal records, and shows them with the switch on', () => {
    const off = видимыеТранши(список, false);
    expect(off.видимые.map((t) => t.id)).not.toContain('reversal-done');
    expect(off).toMatchObject({ скрыто: 1 });
    expect(off.видимые.map((t) => t.id)).toContain('reversed-old');
    expect(off.видимые.map((t) => t.id)).toContain('reversal-entered');
    expect(видимыеТранши(список, true)).toMatchObject({ скрыто: 0 });
  });

  it.each([
    ['entered', true, true],
    ['paid', false, true],
    ['reversed-paid', false, false],
    ['reversal-entered', true, false],
    ['reversal-done', false, false],
    ['carry', false, false],
  ])('%s: «Провести» %s, «Сторно» %s', (id, pay, reverse) => {
    const t = список.find((x) => x.id === id)!;
    expect([можноПровести(t), можноСторно(t)]).toEqual([pay, reverse]);
  });
});

describe('the new tranche key', () => {
  const начало: ВводТранша = { вид: 'main', неделя: 1, сумма: '3 000', выдан: false };

  it('keeps the key for the same inputs and takes another for any change of the four', () => {
    expect(ключТранша('k1', { ...начало })).toBe(ключТранша('k1', начало));
    const keys = new Set([ключТранша('k1', начало)]);
    for (const правка of [{ вид: 'weekly' as const }, { неделя: 2 }, { сумма: '3000' }, { выдан: true }])
      keys.add(ключТранша('k1', { ...начало, ...правка }));
    expect(keys.size).toBe(5);
  });

  it('follows the form key the layer renews after a success, and stays a header value', () => {
    expect(ключТранша('k2', начало)).not.toBe(ключТранша('k1', начало));
    expect(ключТранша('k1', начало)).toMatch(/^k1\.[0-9a-f]{8}$/);
  });
});

describe('the payment date', () => {
  it.each([
    ['a whole day', '2026-08-15', '15.08.2026', null],
    ['an empty field', '', '', ДАТА_ВЫПЛАТЫ.пусто],
    ['a half-typed day', '', '15.08.20', ДАТА_ВЫПЛАТЫ.недописана],
    ['a day that does not exist', '', '31.02.2026', ДАТА_ВЫПЛАТЫ.недописана],
  ])('%s', (_name, iso, typed, error) => {
    expect(ошибкаДатыВыплаты(iso, typed)).toBe(error);
  });
});

describe('the tranche sum', () => {
  it.each([
    ['3 000', { ok: true, value: 300_000 }],
    ['1454,50', { ok: true, value: 145_500 }],
    ['0,40', { ok: false, error: 'Сумма транша строго больше нуля: транш на ноль ничего не гасит.' }],
    ['0', { ok: false, error: 'Сумма транша строго больше нуля: транш на ноль ничего не гасит.' }],
  ])('%s', (text, expected) => {
    expect(суммаТранша(text)).toEqual(expected);
  });

  it('refuses text that is no sum with the shared money words', () => {
    expect(суммаТранша('три тысячи')).toMatchObject({ ok: false, error: expect.stringContaining('цифрами') });
    expect(суммаТранша('')).toMatchObject({ ok: false });
  });
});

describe('the writ percent', () => {
  it.each([
    ['0', null],
    ['0,00', null],
    ['100', '100'],
    ['100.00', '100.00'],
    ['12,5', '12.5'],
    ['70', '70'],
    ['0.01', '0.01'],
    ['1e1', null],
    ['0x10', null],
    ['100.5', null],
    ['100.01', null],
    ['7%', null],
    ['-5', null],
    ['1000', null],
    ['12.345', null],
    ['', null],
  ])('%s → %s', (text, expected) => {
    expect(процентДокумента(text)).toBe(expected);
  });
});
