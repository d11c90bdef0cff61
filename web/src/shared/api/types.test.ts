// @vitest-environment jsdom
// Money and decimals enter only through their guards, field readers refuse with the field named;
// query strings and idempotency keys.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { newIdempotencyKey, keyRenewsAfter } from './idempotency';
import { queryString } from './query';
import { render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { RecordBoundary } from '@/shared/ui/unreadable';
import {
  decimalString,
  kopecks,
  readCount,
  readFlag,
  readList,
  readOptionalText,
  readText,
  unreadableField,
  UnreadableValue,
} from './types';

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

describe('a refusal of a bad value', () => {
  // JSON gives objects whose own keys shadow what a string conversion calls.
  const поддельный = JSON.parse('{"toString": 1, "valueOf": 2}') as never;

  it.each([
    ['kopecks', () => kopecks(поддельный, 'amount'), /^копейки передаются целым числом, получено \{"toString":1/],
    ['decimalString', () => decimalString(поддельный, 'rate'), /^дробная величина передаётся десятичной строкой/],
  ])('%s refuses an object with its own toString in its own words, naming the field', (_name, read, words) => {
    let caught: unknown;
    try {
      read();
    } catch (error) {
      caught = error;
    }
    expect(caught).toBeInstanceOf(UnreadableValue);
    expect((caught as Error).message).toMatch(words);
    expect(unreadableField(caught)).toMatch(/^(amount|rate)$/);
  });

  it('is caught by the row that draws it, which shows the marker with the field', () => {
    const Сумма = () => createElement('span', null, kopecks(1.5, 'amount'));
    const метка = (e: unknown) => createElement('i', { 'data-field': unreadableField(e) }, 'метка');
    render(
      createElement(
        'div',
        null,
        createElement(RecordBoundary, { record: 'c-1', fallback: метка, children: createElement(Сумма) }),
        createElement('span', null, 'соседняя строка'),
      ),
    );
    expect(screen.getByText('метка')).toHaveAttribute('data-field', 'amount');
    expect(screen.getByText('соседняя строка')).toBeInTheDocument();
  });

  it('is named by the marker a boundary draws by itself, from the refusal', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const Имя = () => createElement('span', null, readText(42, 'display_name'));
    render(createElement(RecordBoundary, { record: 'u-1', children: createElement(Имя) }));
    const marker = document.querySelector<HTMLElement>('[data-unreadable]')!;
    expect(marker.dataset.unreadable).toBe('display_name');
    expect(marker.title).toMatch(/^Поле «display_name», запись u-1: /);
    vi.restoreAllMocks();
  });

  it.each([
    ['text that is missing', () => readText(undefined, 'title'), 'поля нет'],
    ['text that came null', () => readText(null, 'title'), 'пришло пустое значение'],
    ['text that came blank', () => readText('  ', 'title'), 'пришёл пустой текст'],
    ['optional text that came as a number', () => readOptionalText(42, 'note'), 'пришло число 42'],
    ['a count beyond 2^53', () => readCount(2 ** 53, 'total'), 'пришло число 9007199254740992'],
    ['a count with a fraction', () => readCount(1.5, 'total'), 'пришло число 1.5'],
    ['a count that came as text', () => readCount('2', 'total'), 'пришёл текст «2»'],
    ['a flag that came as a record', () => readFlag({}, 'is_active'), 'пришла запись'],
  ])('%s is refused with the field and words free of "null" and "undefined"', (_name, read, words) => {
    expect(read).toThrow(UnreadableValue);
    expect(read).toThrow(words);
  });

  it('reads sound values and repairs only what nothing could mean otherwise', () => {
    expect(readText('Касса', 'title')).toBe('Касса');
    expect([readOptionalText(undefined, 'n'), readOptionalText(null, 'n'), readOptionalText(' ', 'n')]).toEqual([
      null,
      null,
      null,
    ]);
    expect(readCount(0, 'total')).toBe(0);
    expect(readFlag(false, 'f')).toBe(false);
    expect([readList(undefined), readList(null), readList('x' as never), readList(['a'])]).toEqual([[], [], [], ['a']]);
  });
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
