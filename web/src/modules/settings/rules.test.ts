// How a calculation rule is shown and what its save sends, by the kind and options the server sends.
import { describe, expect, it } from 'vitest';
import {
  безКавычек,
  включена,
  видНастройки,
  значениеДляОтправки,
  СУММА_ВЕЛИКА,
  СУММА_ПРАВИЛА,
  текстНастройки,
} from './rules';

const NBSP = '\u00a0';

describe('a calculation rule', () => {
  it.each([
    ['bool', [], 'переключатель'],
    ['bool', [{ value: 'a', title: 'A' }], 'переключатель'],
    ['string', [{ value: 'a', title: 'A' }], 'выбор'],
    ['int', [{ value: '1', title: 'Один' }], 'выбор'],
    ['string', [], 'поле'],
    ['money', undefined, 'поле'],
  ] as const)('%s with %j options is a %s', (value_kind, options, вид) => {
    expect(видНастройки({ value_kind, options: options ? [...options] : undefined })).toBe(вид);
  });

  it.each([
    ['true', true],
    ['TRUE', true],
    ['True', true],
    ['yes', false],
    ['1', false],
    ['false', false],
    ['', false],
  ])('a switch holding %j is on: %s', (value, on) => expect(включена(value)).toBe(on));

  it.each([
    ['"accepted"', 'accepted'],
    ['accepted', 'accepted'],
    ['""', ''],
    ['"a"b"', 'a"b'],
  ])('a choice reads %j as %j', (value, shown) => expect(безКавычек(value)).toBe(shown));

  it.each([
    ['money', '145450', `1${NBSP}455`],
    ['money', '100000', `1${NBSP}000`],
    ['money', 'около тысячи', 'около тысячи'],
    ['money', '1.5', '1.5'],
    ['int', '"40"', '40'],
    ['string', 'Зарн Охрана', 'Зарн Охрана'],
  ])('a %s field starts with %j shown as %j', (value_kind, value, text) => {
    expect(текстНастройки({ value_kind, value })).toBe(text);
  });

  it.each([
    ['money', `1${NBSP}455`, '145500'],
    ['money', '1454,50', '145500'],
    ['money', ' 12 000 ', '1200000'],
    ['money', '0', '0'],
    ['int', ' 40 ', '40'],
    ['int', '-5', '-5'],
    ['string', '  Зарн  ', 'Зарн'],
  ])('a %s field typed %j sends %j', (value_kind, typed, sent) => {
    expect(значениеДляОтправки({ value_kind }, typed)).toEqual({ ok: true, value: sent });
  });

  it.each([
    ['abc', СУММА_ПРАВИЛА],
    ['-5', СУММА_ПРАВИЛА],
    ['', СУММА_ПРАВИЛА],
    ['1e3', СУММА_ПРАВИЛА],
    ['99999999999999999999', СУММА_ВЕЛИКА],
  ])('a money field typed %j sends nothing and says what it takes', (typed, текст) => {
    expect(значениеДляОтправки({ value_kind: 'money' }, typed)).toEqual({ ok: false, текст });
  });
});
