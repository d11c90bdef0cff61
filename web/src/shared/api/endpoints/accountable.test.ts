// The accountable module's own helpers: `ошибкаДаты` recognises the refusal of a future date by
// its code alone and writes it for the date field; `isClaimStatus` accepts only the claim states.
import { describe, expect, it } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { isClaimStatus, ошибкаДаты } from './accountable';

describe('ошибкаДаты', () => {
  const refusal = (extra: object = {}) =>
    new ApiError({ code: 'date_in_future', message: 'Дата выдачи не может быть в будущем', ...extra }, 422);

  it.each([
    [
      'the refusal with a hint',
      refusal({ hint: 'сегодня 14.08.2026' }),
      'Дата выдачи не может быть в будущем: сегодня 14.08.2026',
    ],
    ['the refusal without a hint', refusal(), 'Дата выдачи не может быть в будущем'],
    ['the refusal with an empty hint', refusal({ hint: '' }), 'Дата выдачи не может быть в будущем'],
    [
      'the same words under another code',
      new ApiError({ code: 'validation_error', message: 'Дата в будущем', fields: { issued_at: 'x' } }, 422),
      undefined,
    ],
    [
      'a network failure',
      new ApiError({ code: 'network_error', message: 'ответ от сервера не пришёл' }, null),
      undefined,
    ],
    ['a plain error', new Error('date_in_future'), undefined],
    ['nothing', undefined, undefined],
  ])('of %s', (_what, error, expected) => {
    expect(ошибкаДаты(error)).toBe(expected);
  });

  it('accepts an error made by another copy of the error type', () => {
    const copy = {
      name: 'ApiError',
      status: 422,
      envelope: { code: 'date_in_future', message: 'Нельзя', hint: 'завтра' },
      code: 'date_in_future',
    };
    expect(ошибкаДаты(copy)).toBe('Нельзя: завтра');
  });
});

describe('isClaimStatus', () => {
  it('accepts the six states and nothing else', () => {
    expect(['draft', 'submitted', 'accepted', 'rejected', 'returned', 'reversed'].every(isClaimStatus)).toBe(
      true,
    );
    expect([undefined, 'pending', 'ACCEPTED', 7].some(isClaimStatus)).toBe(false);
  });
});
