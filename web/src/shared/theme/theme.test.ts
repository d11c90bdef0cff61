// @vitest-environment jsdom
// The stored theme is read as the start page reads it, applying it sets exactly the class `dark`
// and the colour scheme, and the system setting is followed live only while "система" is chosen.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { применитьТему, выбраннаяТема, выбратьТему, следитьЗаСистемой, type Тема } from '.';

class Запрос extends EventTarget {
  matches = false;
  переключить(на: boolean) {
    this.matches = на;
    this.dispatchEvent(new Event('change'));
  }
}
let система: Запрос;
const корень = () => document.documentElement;
const тёмный = () => корень().classList.contains('dark');

beforeEach(() => {
  система = new Запрос();
  vi.stubGlobal('matchMedia', () => система);
  корень().classList.remove('dark');
  корень().style.colorScheme = '';
});
afterEach(() => vi.unstubAllGlobals());

describe('the stored choice', () => {
  it.each([
    ['тёмная', 'тёмная'],
    ['светлая', 'светлая'],
    ['система', 'система'],
    ['dark', 'система'],
    ['', 'система'],
    [null, 'система'],
  ])('%j reads as %s', (stored, choice) => {
    if (stored !== null) localStorage.setItem('zarn.theme', stored);
    expect(выбраннаяТема()).toBe(choice);
  });

  it('with storage unavailable, choosing dark still darkens at once and a reload follows the system', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(() => выбратьТему('тёмная')).not.toThrow();
    expect(тёмный()).toBe(true);
    expect(выбраннаяТема()).toBe('система');
  });

  it('stores the Russian word', () => {
    выбратьТему('светлая');
    expect(localStorage.getItem('zarn.theme')).toBe('светлая');
  });
});

describe('applying', () => {
  it.each<[Тема, boolean, boolean]>([
    ['тёмная', false, true],
    ['светлая', true, false],
    ['система', true, true],
    ['система', false, false],
  ])('%s with a dark system %s shows dark: %s', (тема, тёмнаяСистема, dark) => {
    система.matches = тёмнаяСистема;
    применитьТему(тема);
    expect(тёмный()).toBe(dark);
    expect(корень().style.colorScheme).toBe(dark ? 'dark' : 'light');
  });

  it('follows a system change live only while the choice is "система"', () => {
    let выбор: Тема = 'система';
    const стоп = следитьЗаСистемой(() => выбор);
    система.переключить(true);
    expect(тёмный()).toBe(true);
    система.переключить(false);
    expect(тёмный()).toBe(false);

    выбор = 'светлая';
    система.переключить(true);
    expect(тёмный()).toBe(false);

    выбор = 'система';
    стоп();
    система.переключить(true);
    expect(тёмный()).toBe(false);
  });
});
