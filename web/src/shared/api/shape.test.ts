// The lenient reading of a server's answer: lists that are absent, null or not lists read as empty,
// everything else as it came, each deviation told; an answer that deviated is not stored.
import { describe, expect, it, vi } from 'vitest';
import { answerPersistable } from './не-хранить';
import { conformAnswer, s } from './shape';

const claim = s.object<{ id: unknown; amount: unknown; receipts: unknown; note?: unknown; state: unknown }>({
  id: s.text,
  amount: s.kopecks,
  receipts: s.array(s.object<{ file_id: unknown }>({ file_id: s.text })),
  note: s.optional(s.nullable(s.string)),
  state: s.literal('submitted', 'accepted'),
});
const claims = s.list(claim, { mayBeEmpty: true });

const good = { id: 'c-1', amount: 100, receipts: [{ file_id: 'f-1' }], state: 'submitted' };

describe('conform', () => {
  it.each([
    ['a missing list', { ...good, receipts: undefined }, { ...good, receipts: [] }, 1],
    ['a null list', { ...good, receipts: null }, { ...good, receipts: [] }, 1],
    ['a string where a list belongs', { ...good, receipts: 'f-1' }, { ...good, receipts: [] }, 1],
    ['a float kopeck amount, kept for the row to refuse', { ...good, amount: 1.5 }, { ...good, amount: 1.5 }, 1],
    ['an unknown state, kept for its raw badge', { ...good, state: 'frozen' }, { ...good, state: 'frozen' }, 1],
    ['a field of a newer server', { ...good, extra: 1 }, { ...good, extra: 1 }, 0],
    ['an absent optional note', good, good, 0],
  ])('%s', (_name, input, output, problems) => {
    const c = claim.conform(input, 'claim');
    expect(c.value).toEqual(output);
    expect(c.problems).toHaveLength(problems);
  });

  it('repairs inside a list answer and copies only what it repaired', () => {
    const other = { ...good, id: 'c-2' };
    const answer = { items: [{ ...good, receipts: null }, other], total: 2, generated_at: '2026-12-01T10:00:00Z' };
    const c = claims.conform(answer, 'answer');
    expect((c.value as typeof answer).items[0]!.receipts).toEqual([]);
    expect((c.value as typeof answer).items[1]).toBe(other);
    expect(claims.conform({ items: [], total: 0, generated_at: '2026-12-01T10:00:00Z' }, 'a').problems).toEqual([]);
  });
});

describe('conformAnswer', () => {
  it('keeps an answer that deviated out of storage, and a fitting one in', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const fine = conformAnswer(claims, { items: [good], total: 1, generated_at: '2026-12-01T10:00:00Z' });
    const odd = conformAnswer(claims, { items: [{ ...good, amount: 2 ** 53 }], total: 1, generated_at: '2026-12-01T10:00:00Z' });
    expect(answerPersistable(fine)).toBe(true);
    expect(answerPersistable(odd)).toBe(false);
    expect(answerPersistable({ pages: [fine, odd] })).toBe(false);
  });
});
