// A name put into a sentence of ours: isolated when it could reorder its neighbours, no name when
// the server sent no text.
import { describe, expect, it } from 'vitest';
import { nameInText } from './names';

describe('nameInText', () => {
  it.each([
    ['a plain name as it is', 'Склад на Окружной', 'Склад на Окружной'],
    ['a right-to-left override closed at its own end', 'Щит\u202Eплан', '\u2068Щит\u202Eплан\u2069'],
    ['null as no name', null, null],
    ['a number as no name', 42, null],
    ['a blank text as no name', '  ', null],
  ])('%s', (_n, name, out) => expect(nameInText(name)).toBe(out));
});
