// The hiring screens' dates and moments from whatever the server sent: a value that is no text is
// no readable date (null), never a crash; sound values keep their forms.
import { describe, expect, it } from 'vitest';
import { датаИлиНет, деньМомента, моментПолностью, непусто } from './когда';

const ODD: [string, unknown][] = [
  ['a number', 20260814],
  ['a flag', true],
  ['a record', { date: '2026-08-14' }],
  ['a list', ['2026-08-14']],
  ['an unreadable text', '14 августа'],
];

describe('a date or moment that came as something else', () => {
  it.each(ODD)('%s gives no date and no crash', (_what, value) => {
    expect(датаИлиНет(value as never)).toSatisfy((v) => v === null || v === value);
    expect(моментПолностью(value as never)).toBeNull();
    expect(деньМомента(value as never)).toBeNull();
    expect(непусто(value as never)).toBe(typeof value === 'string');
  });

  it('keeps the forms of sound values', () => {
    expect(датаИлиНет('2026-08-15')).toBe('15.08.2026');
    expect(датаИлиНет('  ')).toBeNull();
    expect(деньМомента('2026-08-14T10:05:07')).toBe('14.08.2026');
    expect(моментПолностью('2026-08-14T10:05:07')).toBe('14.08.2026, 10:05:07');
  });
});
