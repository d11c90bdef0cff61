// The section's field readers alone, without a screen: what each one takes, and what it refuses
// with the field failure a marker is drawn from.
// Decisions:
// - A name must be non-blank text; optional text reads absent, null or blank as none, and a value
//   of another kind as unreadable, never as missing.
// - Hours are read only as decimal text; a number is refused, however plausible.
// - Sums add whole kopecks only, and a sum that outgrows 2^53 fails like a bad term: the failure is
//   returned, not thrown, so a figure can show the marker beside the terms it could read.
// - A state reads as its title, else as its code; a record of a list only as an object; an id
//   only as non-empty text, so a key or tooltip never says "undefined".
// - Each refusal is checked to be the reader's own failure, not a TypeError, since only that one
//   names the field in the marker.
import { UnreadableField } from '@/shared/api/types';
import { describe, expect, it } from 'vitest';
import {
  idПоКлючу,
  запись,
  нужныйТекст,
  словоСостояния,
  сложить,
  суммой,
  текстИлиПрочерк,
  флаг,
  часы,
  часыИлиПрочерк,
} from './чтение';

describe('the field readers', () => {
  it('reads a name only as non-blank text', () => {
    expect(нужныйТекст('Белов', 'name')).toBe('Белов');
    for (const v of [undefined, null, '', '  ', 5, {}])
      expect(() => нужныйТекст(v, 'name')).toThrow(UnreadableField);
  });

  it('reads optional text as none when absent or blank, and refuses another kind', () => {
    expect(текстИлиПрочерк(undefined, 'f')).toBeNull();
    expect(текстИлиПрочерк(null, 'f')).toBeNull();
    expect(текстИлиПрочерк(' ', 'f')).toBeNull();
    expect(текстИлиПрочерк('Склад', 'f')).toBe('Склад');
    expect(() => текстИлиПрочерк(7, 'f')).toThrow(UnreadableField);
  });

  it('reads hours only as decimal text', () => {
    expect(часы('12.50', 'hours')).not.toMatch(/undefined|NaN/);
    expect(() => часы(12.5, 'hours')).toThrow(UnreadableField);
    expect(часыИлиПрочерк(null, 'hours')).toBe(часыИлиПрочерк(undefined, 'hours'));
  });

  it('adds up whole kopecks only, within the safe range', () => {
    expect(сложить([100, 250, 0], 'amount')).toEqual({ value: 350, сбой: null });
    expect(сложить([1.5], 'amount').сбой).toBeInstanceOf(UnreadableField);
    expect(сложить([Number.MAX_SAFE_INTEGER, 1], 'amount').сбой?.field).toBe('amount');
    expect(сложить([100, '5'], 'amount').сбой).toBeInstanceOf(UnreadableField);
    expect(() => суммой(0.5, 'amount')).toThrow(UnreadableField);
  });

  it('says a state by its title, else by its code', () => {
    expect(словоСостояния('Утверждена', 'approved', 'status')).toBe('Утверждена');
    expect(словоСостояния(undefined, 'archived', 'status')).toBe('archived');
    expect(() => словоСостояния(null, null, 'status')).toThrow(UnreadableField);
  });

  it('reads records, flags and ids whatever came', () => {
    expect(() => запись(null, 'rows')).toThrow(UnreadableField);
    expect(() => запись([], 'rows')).toThrow(UnreadableField);
    expect(() => флаг('yes', 'is_final')).toThrow(UnreadableField);
    expect(idПоКлючу(null, 'id')).toBeUndefined();
    expect(idПоКлючу({ id: 5 }, 'id')).toBeUndefined();
    expect(idПоКлючу({ id: 'r-1' }, 'id')).toBe('r-1');
  });
});
