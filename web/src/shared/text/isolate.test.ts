// Direction isolation of server text: only text that could reorder its neighbours is wrapped.
import { describe, expect, it } from 'vitest';
import { isolate } from './isolate';

describe('isolate', () => {
  it.each([
    ['a plain Russian name', 'Иванов', 'Иванов'],
    ['a right-to-left override', 'Щит\u202Eплан', '\u2068Щит\u202Eплан\u2069'],
    ['Hebrew letters', 'שלום', '\u2068שלום\u2069'],
    ['nothing', null, null],
  ])('%s', (_n, text, out) => expect(isolate(text)).toBe(out));
});
