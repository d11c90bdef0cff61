// Hours summed, compared and shown exactly: the tables of the display and the noun, and a sum over
// ten thousand random two-decimal values against an independent BigInt sum.
import { describe, expect, it } from 'vitest';
import { diffHours, formatHours, hoursWord, moreHours, sameHours, sumHours, typedHours } from './format';

const shown = (s: string) => s.replace(/ /g, '\u00a0').replace(/~/g, '\u2212');

describe('sums and differences', () => {
  it.each([
    [['12.1', '24.2'], '36.3'],
    [[], '0'],
    [['12.10', '1'], '13.10'],
    [['0.5', '-1'], '-0.5'],
    [[' 63.5 ', '558.'], '621.5'],
    [['99999999999999999999.99', '0.01'], '100000000000000000000.00'],
  ])('sumHours(%j) is %j', (values, expected) => expect(sumHours(values)).toBe(expected));

  it('equals an exact sum over 10 000 random two-decimal values', () => {
    let expected = 0n;
    const values: string[] = [];
    for (let i = 0; i < 10_000; i++) {
      const hundredths = BigInt(Math.floor(Math.random() * 100_000));
      expected += hundredths;
      values.push(`${hundredths / 100n}.${String(hundredths % 100n).padStart(2, '0')}`);
    }
    const whole = expected / 100n;
    expect(sumHours(values)).toBe(`${whole}.${String(expected % 100n).padStart(2, '0')}`);
  });

  it.each([
    ['372', '400.5', '-28.5'],
    ['400.5', '372', '28.5'],
    ['0.1', '0.1', '0.0'],
  ])('diffHours(%j, %j) is %j', (a, b, expected) => expect(diffHours(a, b)).toBe(expected));

  it.each([
    ['558', '558.0', true, false],
    ['372', '372.0', true, false],
    ['400', '372.0', false, true],
    ['-1', '0', false, false],
  ])('%j against %j: same %s, more %s', (a, b, same, more) => {
    expect(sameHours(a, b)).toBe(same);
    expect(moreHours(a, b)).toBe(more);
  });

  it.each(['1,5', '1e2', 'x', '.5'])('throws on %j', (value) => {
    expect(() => sumHours(['1', value])).toThrow(`часы передаются десятичной строкой, получено «${value}»`);
  });
});

describe('display', () => {
  it.each([
    ['558.00', '558'],
    ['63.50', '63,5'],
    ['1800', '1 800'],
    ['0.00', '0'],
    ['-0.5', '~0,5'],
    ['12345.25', '12 345,25'],
    [null, '—'],
    ['', '—'],
  ])('formatHours(%j) is %j', (value, expected) => expect(formatHours(value)).toBe(shown(expected)));

  it.each([
    ['1', 'час'],
    ['21', 'час'],
    ['11', 'часов'],
    ['12', 'часов'],
    ['111', 'часов'],
    ['22', 'часа'],
    ['5', 'часов'],
    ['0', 'часов'],
    ['63.5', 'часа'],
    ['2.0', 'часа'],
    ['-1', 'час'],
  ])('hoursWord(%j) is %j', (value, word) => expect(hoursWord(value)).toBe(word));
});

describe('typed hours on the wire', () => {
  it.each([
    ['7,5', '7.5'],
    [' 12 ', '12'],
    ['150.25', '150.25'],
    ['0', '0'],
  ])('%j goes as %j', (typed, wire) => expect(typedHours(typed)).toBe(wire));

  it.each(['Н', '1e2', '', '7,5,5'])('throws on %j, which no check lets through', (typed) => {
    expect(() => typedHours(typed)).toThrow();
  });
});

describe('hours a server one version off sent', () => {
  const words = /^часы передаются десятичной строкой, получено «.+»$/;
  const refusal = (f: () => unknown) => {
    try {
      f();
    } catch (error) {
      return error;
    }
    return null;
  };

  it.each([
    ['a JSON number', 3600],
    ['a float', 7.5],
    ['a flag', true],
    ['a record', { hours: '8' }],
    ['a list', ['8']],
    ['a record without a prototype', Object.create(null) as object],
    ['text that is no decimal', '8 ч'],
  ])('%s is refused in words by every function, never shown and never a TypeError', (_, value) => {
    for (const f of [
      () => formatHours(value),
      () => moreHours(value as string, '0'),
      () => sameHours('0', value as string),
      () => diffHours(value as string, '1'),
      () => sumHours(['1', value as string]),
      () => hoursWord(value as string),
    ]) {
      const error = refusal(f);
      expect(error).toBeInstanceOf(Error);
      expect(error).not.toBeInstanceOf(TypeError);
      expect((error as Error).message).toMatch(words);
    }
  });

  it.each([null, undefined, '', '   '])('%j is missing and shows the dash', (value) => {
    expect(formatHours(value)).toBe('—');
  });

  it('a typed value that is not text is refused in words', () => {
    expect(() => typedHours(undefined as unknown as string)).toThrow(words);
  });
});
