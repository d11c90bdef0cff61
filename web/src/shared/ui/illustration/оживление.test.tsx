// The animated pictures: the recolouring by brightness, and the gating that decides whether the
// player is downloaded at all (reduced motion, automation without the switch, still names).
import { render, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ОживлённаяКартинка } from './Оживлённая';
import { КЛЮЧ_ДВИЖЕНИЯ, загрузчики, можноОживить, перекрасить, разобратьЦвет } from './оживление';

const LINE: [number, number, number] = [0.1, 0.2, 0.3];
const ACCENT: [number, number, number] = [0.5, 0.4, 0.9];

describe('перекрасить', () => {
  it.each([
    [
      [0.05, 0.05, 0.06, 1],
      [...LINE, 1],
    ],
    [
      [0.14, 0.68, 0.16, 1],
      [...ACCENT, 1],
    ],
    [
      [0.1, 0.1, 0.1],
      [...ACCENT, 1],
    ],
    [
      [0.9, 0.1, 0.1, 0.5],
      [...ACCENT, 1],
    ],
  ])('a stroke %j becomes %j', (k, expected) => {
    const doc = { layers: [{ shapes: [{ ty: 'gr', it: [{ ty: 'st', c: { a: 0, k } }] }] }] };
    перекрасить(doc, LINE, ACCENT);
    expect(doc.layers[0]!.shapes[0]!.it[0]!.c.k).toEqual(expected);
  });

  it('recolours fills too and leaves animated colours and other items alone', () => {
    const doc = {
      a: [{ ty: 'fl', c: { k: [0, 0, 0, 1] } }],
      b: { ty: 'st', c: { a: 1, k: [{ t: 0, s: [0, 0, 0, 1] }] } },
      c: { ty: 'sh', c: { k: [0, 0, 0] } },
    };
    перекрасить(doc, LINE, ACCENT);
    expect(doc.a[0]!.c.k).toEqual([...LINE, 1]);
    expect(doc.b.c.k).toEqual([{ t: 0, s: [0, 0, 0, 1] }]);
    expect(doc.c.c.k).toEqual([0, 0, 0]);
  });

  it('reads computed colours from their rgb form', () => {
    expect(разобратьЦвет('rgb(82, 88, 102)')).toEqual([82 / 255, 88 / 255, 102 / 255]);
    expect(разобратьЦвет('rgba(255, 0, 0, 0.5)')).toEqual([1, 0, 0]);
    expect(разобратьЦвет('red')).toBeNull();
    expect(разобратьЦвет('')).toBeNull();
  });
});

function fakeWindow({
  reduce = false,
  webdriver = false,
  storage = {} as Record<string, string>,
  mediaThrows = false,
} = {}) {
  return {
    matchMedia: mediaThrows
      ? () => {
          throw new Error('no media');
        }
      : (q: string) => ({ matches: reduce && q.includes('reduce') }),
    navigator: { webdriver },
    localStorage: { getItem: (k: string) => storage[k] ?? null },
  } as unknown as Window;
}

describe('можноОживить', () => {
  it.each([
    ['an ordinary browser', {}, true],
    ['reduced motion', { reduce: true }, false],
    ['automation', { webdriver: true }, false],
    ['automation with the switch', { webdriver: true, storage: { [КЛЮЧ_ДВИЖЕНИЯ]: 'да' } }, true],
    ['automation with another value', { webdriver: true, storage: { [КЛЮЧ_ДВИЖЕНИЯ]: 'yes' } }, false],
    ['media queries that throw', { mediaThrows: true }, true],
  ])('%s: %s', (_, options, expected) => {
    expect(можноОживить(fakeWindow(options))).toBe(expected);
  });
});

function motion(reduce: boolean) {
  Object.defineProperty(window, 'matchMedia', {
    configurable: true,
    value: (q: string) => ({ matches: reduce && q.includes('reduce') }),
  });
}

describe('ОживлённаяКартинка', () => {
  afterEach(() => {
    motion(false);
    Object.defineProperty(window.navigator, 'webdriver', { value: false, configurable: true });
  });

  it('never loads the player for a still name or under reduced motion', async () => {
    const плеер = vi.spyOn(загрузчики, 'плеер');
    const документ = vi.spyOn(загрузчики, 'документ');
    render(<ОживлённаяКартинка имя="заметки" />);
    motion(true);
    render(<ОживлённаяКартинка имя="люди" />);
    await new Promise((r) => setTimeout(r, 0));
    expect(плеер).not.toHaveBeenCalled();
    expect(документ).not.toHaveBeenCalled();
  });

  it('under automation stays still unless the switch says "да"', async () => {
    motion(false);
    Object.defineProperty(window.navigator, 'webdriver', { value: true, configurable: true });
    const destroy = vi.fn();
    const loadAnimation = vi.fn(() => ({ destroy }));
    const плеер = vi.spyOn(загрузчики, 'плеер').mockResolvedValue({ loadAnimation });
    vi.spyOn(загрузчики, 'документ').mockResolvedValue({ layers: [{ ty: 'st', c: { k: [0, 0, 0, 1] } }] });
    render(<ОживлённаяКартинка имя="люди" />);
    await new Promise((r) => setTimeout(r, 0));
    expect(плеер).not.toHaveBeenCalled();

    localStorage.setItem(КЛЮЧ_ДВИЖЕНИЯ, 'да');
    const view = render(<ОживлённаяКартинка имя="люди" />);
    await waitFor(() => expect(loadAnimation).toHaveBeenCalledOnce());
    expect(loadAnimation).toHaveBeenCalledWith(
      expect.objectContaining({ renderer: 'svg', loop: false, autoplay: true }),
    );
    await waitFor(() => expect(view.container.querySelector('[data-оживление="идёт"]')).not.toBeNull());
    expect(view.container.querySelector('[data-картинка]')).toBeNull();
    view.unmount();
    expect(destroy).toHaveBeenCalledOnce();
  });

  it('keeps the still drawing when the player fails to load', async () => {
    motion(false);
    vi.spyOn(загрузчики, 'плеер').mockRejectedValue(new Error('chunk failed'));
    const view = render(<ОживлённаяКартинка имя="деньги" />);
    await new Promise((r) => setTimeout(r, 0));
    expect(view.container.querySelector('[data-картинка="деньги"]')).not.toBeNull();
  });
});
