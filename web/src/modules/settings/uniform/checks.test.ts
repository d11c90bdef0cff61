// The checks of the uniform catalog before sending: the order of refusals, the price read as
// whole roubles, the start day, the order field, the last row in force and the reason's length.
import { describe, expect, it } from 'vitest';
import type { UniformPrice } from '@/shared/api/endpoints/losses';
import { kopecks } from '@/shared/api/types';
import {
  ТЕКСТЫ,
  проверитьНовуюПозицию,
  проверитьПравку,
  проверитьПричину,
  проверитьСнятиеСтроки,
  проверитьЦену,
} from './checks';

const СЕГОДНЯ = '2026-12-16';
const годНазад = '2025-12-16';
const завтра = '2026-12-17';
const ок = { можно: true, название: 'Ботинки зимние', цена: '16 140', с: СЕГОДНЯ, сегодня: СЕГОДНЯ };

describe('a new uniform item', () => {
  it.each([
    ['no right comes first', { ...ок, можно: false, название: '' }, ТЕКСТЫ.новаяБезПрава],
    ['then the title', { ...ок, название: '   ', цена: 'abc' }, ТЕКСТЫ.новаяБезНазвания],
    ['then the price', { ...ок, цена: 'abc', с: '' }, ТЕКСТЫ.ценаНеЧисло],
    ['a zero price', { ...ок, цена: '0' }, ТЕКСТЫ.ценаНеЧисло],
    ['a price that rounds to zero', { ...ок, цена: '0,40' }, ТЕКСТЫ.ценаНеЧисло],
    ['then the date', { ...ок, с: '' }, ТЕКСТЫ.новаяБезДаты],
    ['a date of tomorrow', { ...ок, с: завтра }, ТЕКСТЫ.новаяВБудущем],
  ])('%s', (_name, ввод, отказ) => {
    expect(проверитьНовуюПозицию(ввод)).toEqual({ ok: false, отказ });
  });

  it('sends the trimmed title, whole roubles in kopecks and the start day, a year back allowed', () => {
    expect(проверитьНовуюПозицию({ ...ок, название: '  Куртка ', цена: '16 140,50', с: годНазад })).toEqual({
      ok: true,
      тело: { title: 'Куртка', price: kopecks(1_614_100), price_since: годНазад },
    });
  });
});

describe('an edit of an item', () => {
  it.each([
    ['', 0],
    ['0', 0],
    ['999', 999],
    [' 25 ', 25],
  ])('order %j is saved as %d', (порядок, sort_order) => {
    expect(проверитьПравку({ можно: true, название: 'Кепи', порядок })).toEqual({
      ok: true,
      тело: { title: 'Кепи', sort_order },
    });
  });

  it.each(['1000', '2,5', '-1', '1e2', 'десять'])('order %j is refused', (порядок) => {
    expect(проверитьПравку({ можно: true, название: 'Кепи', порядок })).toEqual({
      ok: false,
      отказ: ТЕКСТЫ.порядок,
    });
  });

  it('refuses without the right, then an erased title', () => {
    expect(проверитьПравку({ можно: false, название: '', порядок: 'x' })).toEqual({
      ok: false,
      отказ: ТЕКСТЫ.правкаБезПрава,
    });
    expect(проверитьПравку({ можно: true, название: ' ', порядок: 'x' })).toEqual({
      ok: false,
      отказ: ТЕКСТЫ.правкаБезНазвания,
    });
  });
});

describe('a new price', () => {
  it('may start in the future and leaves out an empty reason', () => {
    expect(проверитьЦену({ можно: true, цена: '4 200', с: завтра, почему: '  ' })).toEqual({
      ok: true,
      тело: { price: kopecks(420_000), effective_from: завтра },
    });
    expect(проверитьЦену({ можно: true, цена: '4200', с: СЕГОДНЯ, почему: ' новый договор ' })).toEqual({
      ok: true,
      тело: { price: kopecks(420_000), effective_from: СЕГОДНЯ, basis: 'новый договор' },
    });
  });

  it.each([
    [{ можно: false, цена: 'x', с: '', почему: '' }, ТЕКСТЫ.ценаБезПрава],
    [{ можно: true, цена: '0', с: '', почему: '' }, ТЕКСТЫ.ценаНеЧисло],
    [{ можно: true, цена: '100', с: '', почему: '' }, ТЕКСТЫ.ценаБезДаты],
  ])('refuses %j', (ввод, отказ) => expect(проверитьЦену(ввод)).toEqual({ ok: false, отказ }));
});

describe('withdrawing a price row', () => {
  const строка = (id: string, cancelled = false): UniformPrice => ({
    id,
    price: kopecks(100_000),
    effective_from: '2025-01-01',
    created_at: '2025-01-01T09:00:00Z',
    cancelled,
  });

  it('explains instead of opening when it is the only row in force', () => {
    expect(проверитьСнятиеСтроки(true, [строка('a'), строка('b', true)])).toEqual({
      ok: false,
      отказ: ТЕКСТЫ.единственнаяСтрока,
    });
    expect(проверитьСнятиеСтроки(true, [строка('a'), строка('b')]).ok).toBe(true);
    expect(проверитьСнятиеСтроки(false, [строка('a'), строка('b')])).toEqual({
      ok: false,
      отказ: ТЕКСТЫ.строкаБезПрава,
    });
  });

  it('needs four letters of reason', () => {
    expect(проверитьПричину(' абв ')).toEqual({ ok: false, отказ: ТЕКСТЫ.причина });
    expect(проверитьПричину(' абвг ')).toEqual({ ok: true, тело: 'абвг' });
  });
});
