// Counted nouns and phone numbers as the screens show them.
import { describe, expect, it } from 'vitest';
import { formatPhone } from './phone';
import { countLabel, pluralRu, type PluralForms } from './plural';

const объект: PluralForms = ['объект', 'объекта', 'объектов'];

describe('pluralRu', () => {
  it.each([
    [1, 'объект'],
    [21, 'объект'],
    [101, 'объект'],
    [1001, 'объект'],
    [1.7, 'объект'],
    [2, 'объекта'],
    [3, 'объекта'],
    [4, 'объекта'],
    [22, 'объекта'],
    [-2, 'объекта'],
    [0, 'объектов'],
    [5, 'объектов'],
    [11, 'объектов'],
    [12, 'объектов'],
    [13, 'объектов'],
    [14, 'объектов'],
    [111, 'объектов'],
    [1011, 'объектов'],
    [-11, 'объектов'],
  ])('%d %s', (n, form) => {
    expect(pluralRu(n, объект)).toBe(form);
  });

  it('countLabel writes the number as given with a no-break space', () => {
    expect(countLabel(0, объект)).toBe('0\u00a0объектов');
    expect(countLabel(281, ['человек', 'человека', 'человек'])).toBe('281\u00a0человек');
    expect(countLabel(74, ['заявка', 'заявки', 'заявок'])).toBe('74\u00a0заявки');
    expect(countLabel(-3, объект)).toBe('-3\u00a0объекта');
  });
});

describe('formatPhone', () => {
  it.each([
    ['79990001122', '+7 999 000-11-22'],
    ['89990001122', '+7 999 000-11-22'],
    ['+7 (999) 000-11-22', '+7 999 000-11-22'],
    ['12345', '12345'],
    ['9990001122', '9990001122'],
    ['39990001122', '39990001122'],
    ['+44 20 7946 0958', '+44 20 7946 0958'],
    ['', ''],
    [null, null],
    [undefined, null],
  ])('%j gives %j', (value, shown) => {
    expect(formatPhone(value)).toBe(shown);
  });
});
