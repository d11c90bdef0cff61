// The hours of a post against its guards, and the readers of the two typed fields.
import { describe, expect, it } from 'vitest';
import { охранниковИзВвода, часыКакЧисло, часыЧислом, лишниеЧасыПоста } from './post-hours';

describe('лишниеЧасыПоста', () => {
  it.each<[string, number, string | null]>([
    [
      '36',
      1,
      '36 часов в сутки при одном охраннике, а в сутках всего 24 часа. Проверьте часы поста или число охранников.',
    ],
    ['24.00', 1, null],
    ['24', 1, null],
    [
      '63,5',
      2,
      '63,5 часа в сутки при 2\u00a0охранниках, а вместе они отстоят за сутки самое большее 48 часов. Проверьте часы поста или число охранников.',
    ],
    [
      '505',
      21,
      '505 часов в сутки при 21\u00a0охраннике, а вместе они отстоят за сутки самое большее 504 часа. Проверьте часы поста или число охранников.',
    ],
    [
      '24.000001',
      1,
      expect.stringContaining('24,000001 часа в сутки при одном охраннике') as unknown as string,
    ],
    ['abc', 1, null],
    ['1e2', 1, null],
    ['30', 0, null],
    ['30', 1.5, null],
    ['', 1, null],
  ])('%s hours, %s guards', (hours, guards, text) => {
    expect(лишниеЧасыПоста(hours, guards)).toEqual(text);
  });
});

describe('typed fields', () => {
  it.each([
    [' 63,5 ', '63.5', true],
    ['12', '12', true],
    ['1,5,5', '1.5,5', false],
    ['0x10', '0x10', false],
    ['.5', '.5', false],
  ])('hours %j read as %j', (typed, read, decimal) => {
    expect(часыКакЧисло(typed)).toBe(read);
    expect(часыЧислом(typed)).toBe(decimal);
  });

  it.each([
    ['1', 1],
    [' 3 ', 3],
    ['0', null],
    ['', null],
    ['1.5', null],
    ['1e1', null],
    ['-2', null],
  ])('guards %j → %s', (typed, n) => expect(охранниковИзВвода(typed)).toBe(n));
});
