// Money and decimals enter only through their guards; query strings and idempotency keys.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { newIdempotencyKey, keyRenewsAfter } from './idempotency';
import { queryString } from './query';
import { decimalString, kopecks } from './types';

describe('kopecks and decimal strings', () => {
  it.each([1.5, Number.NaN, Number.POSITIVE_INFINITY, 2 ** 53])('kopecks refuses %s', (value) => {
    expect(() => kopecks(value)).toThrow(`копейки передаются целым числом, получено ${String(value)}`);
  });
  it.each([0, -250, 123_456_789])('kopecks accepts %s', (value) => expect(kopecks(value)).toBe(value));

  it.each(['1,5', '.5', '1.', '1e2', '0x10', ' 1', '', '+1'])('decimalString refuses %j', (value) => {
    expect(() => decimalString(value)).toThrow(
      `дробная величина передаётся десятичной строкой, получено «${value}»`,
    );
  });
  it.each(['-0.25', '152.329749', '0', '12'])('decimalString accepts %s', (value) =>
    expect(decimalString(value)).toBe(value),
  );
});

describe('queryString', () => {
  it.each([
    [{ a: undefined, b: null }, ''],
    [{ s: ['x', null, 'y'], n: 0, f: false }, '?s=x&s=y&n=0&f=false'],
    [{ q: 'Иван & Co', 'f.site': 's/1' }, '?q=%D0%98%D0%B2%D0%B0%D0%BD%20%26%20Co&f.site=s%2F1'],
    [{ status: [] }, ''],
  ])('%j gives %j', (params, expected) => expect(queryString(params)).toBe(expected));
});

describe('newIdempotencyKey', () => {
  afterEach(() => vi.unstubAllGlobals());
  it('is a random UUID where the platform offers one', () => {
    const a = newIdempotencyKey();
    expect(a).toMatch(/^[0-9a-f-]{36}$/);
    expect(newIdempotencyKey()).not.toBe(a);
  });
  it('falls back to zarn-time-random without a UUID source', () => {
    vi.stubGlobal('crypto', {});
    const key = newIdempotencyKey();
    expect(key.startsWith('zarn-')).toBe(true);
    expect(key.split('-')).toHaveLength(3);
  });
});

describe('keyRenewsAfter', () => {
  const err = (status: number | null) => new ApiError({ code: 'x', message: 'x' }, status);
  it.each([
    ['no answer', err(null), false],
    ['a server failure', err(502), false],
    ['a field refusal', err(422), true],
    ['a conflict: the first request may still be processed under this key', err(409), false],
    ['a rights refusal', err(403), true],
    ['something that is no server answer', new Error('x'), false],
  ])('%s', (_name, error, renew) => expect(keyRenewsAfter(error)).toBe(renew));
});
